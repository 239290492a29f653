/*
 * Reacts to focus moving between the controls of a form, and adds helpers for extremes, sibling
 * folders, control names and the user's scale. ConnectFocusHooks passes the application's focus
 * signal first to OnControlLostFocus for the control left, then to OnControlGotFocus, which
 * colours, scrolls, selects and shows the hint. Both sides meet WarnPrintOnlyEdit in
 * g_reminderShown, which holds the reminder back until ResetReminder is called or the focus leaves
 * a control that is not a text box.
 */
#include "foundation/ui/zavUtilitiesAdd.h"
#include "foundation/ui/BoundBoxes.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/ui/ClassifierCalls.h"
#include "foundation/ui/FormOptions.h"
#include "foundation/ui/Scrolling.h"
#include "foundation/ui/mdlAPIUtils.h"
#include "foundation/ui/mdlColors.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/mdlFormUtilitiesScale.h"
#include "foundation/ui/mdlStatusLine.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollArea>

#include <cmath>
#include <limits>
#include <optional>

namespace zavUtilitiesAdd {
namespace {

bool g_reminderShown = false;

QString boxText(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->toPlainText();
    return QString();
}

bool isDocumentWindow(const QWidget *form)
{
    return form && qobject_cast<QMdiSubWindow *>(form->parentWidget());
}

bool mainWindowEnabled(const QWidget *form)
{
    // A document window is judged by the main window round its MDI area, any other form by its own
    // window. The form must not be null.
    const auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
    const QMdiArea *area = sub ? sub->mdiArea() : nullptr;
    return area ? area->window()->isEnabled() : form->window()->isEnabled();
}

void scrollIntoView(QWidget *control, const QWidget *form)
{
    // The walk ends at the form's parent, so the form itself may be the scroll area. Only the
    // nearest area is moved.
    for (QWidget *w = control->parentWidget(); w && w != form->parentWidget(); w = w->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(w)) {
            area->ensureWidgetVisible(control);
            return;
        }
    }
}

bool dataChanged(const QWidget *control)
{
    // A "DataChanged" property set on the control outranks the modified flag of the Qt editor.
    if (control->property("DataChanged").isValid())
        return control->property("DataChanged").toBool();
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->isModified();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->document()->isModified();
    return false;
}

int caretOf(const QWidget *control)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(control))
        return line->cursorPosition();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(control))
        return text->textCursor().position();
    return 0;
}

void setCaret(QWidget *control, int caret)
{
    if (auto *line = qobject_cast<QLineEdit *>(control)) {
        line->setCursorPosition(caret);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(control)) {
        QTextCursor cursor = text->textCursor();
        // characterCount includes the closing paragraph mark: "abc" counts 4, so the caret may
        // stand at 3 at most. A position past the end would be refused by the cursor.
        cursor.setPosition(std::min(caret, text->document()->characterCount() - 1));
        text->setTextCursor(cursor);
    }
}

std::optional<double> asInt16(const QVariant &value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || std::isnan(number))
        return std::nullopt;
    // Rounding comes before the range test: 32767.4 passes as 32767, while 32767.5 becomes 32768
    // and is refused.
    const double whole = std::round(number);
    if (whole < std::numeric_limits<qint16>::min() || whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return whole;
}

QVariant extremeOf(const QVariantList &values, bool largest)
{
    if (values.isEmpty())
        return QVariant();
    QVariant best = values.first();
    for (qsizetype i = 1; i < values.size(); ++i) {
        // Values that are no number or do not fit 16 bits are passed over: the largest of 5, "x",
        // 40000 and 7 is 7. The chosen value is returned as it was given, not in its rounded form.
        const std::optional<double> next = asInt16(values.at(i));
        bool ok = false;
        const double current = best.toDouble(&ok);
        if (next && ok && (largest ? *next > current : *next < current))
            best = values.at(i);
    }
    return best;
}

} // namespace

void ApplyFocusColors(QWidget *control, bool active)
{
    mdlColors::ApplyControlStateColors(control, active);
}

void OnControlGotFocus()
{
    QWidget *control = QApplication::focusWidget();
    QWidget *form = mdlFormUtilities::FormOf(control);
    if (!control || !form)
        return;
    mdlAPIUtils::SetEditUpperCase(control, gAlwaysUpCase);
    scrollIntoView(control, form);
    // The active colours are for document windows, and only while the main window is enabled.
    if (mainWindowEnabled(form) && isDocumentWindow(form))
        ApplyFocusColors(control, true);
    // Numeric text is selected even when gSelectTextOnFocus is off, so typing replaces the number.
    if (mdlFormUtilities::IsTextBox(control)
        && (gSelectTextOnFocus || mdlDecimalInString::IsNumericText(boxText(control))))
        SelectAllText(control);
    mdlStatusLine::ShowActiveControlHint();
}

void OnControlLostFocus(QWidget *Control)
{
    if (!Control)
        return;
    QWidget *form = mdlFormUtilities::FormOf(Control);
    ClassifierCalls *classifiers = classifierCalls();
    // The box is checked only if its content changed and its form is still the active one; moving
    // to another form skips the check.
    if (gChecking && form && form == mdlFormUtilities::ActiveForm() && dataChanged(Control) && classifiers)
        classifiers->checkBox(form, Control);
    ApplyFocusColors(Control, false);
    if (mdlFormUtilities::IsTextBox(Control))
        return;
    g_reminderShown = false;
}

void ConnectFocusHooks(QWidget *form)
{
    if (!form)
        return;
    // The form is the connection's context object, so the connection ends with it and the captured
    // pointer is not used afterwards. Call this once for a form: a second call adds a second
    // connection, and both handlers would run twice.
    QObject::connect(qApp, &QApplication::focusChanged, form, [form](QWidget *old, QWidget *now) {
        if (old && mdlFormUtilities::FormOf(old) == form)
            OnControlLostFocus(old);
        if (now && mdlFormUtilities::FormOf(now) == form)
            OnControlGotFocus();
    });
}

void WarnPrintOnlyEdit(bool &warn)
{
    if (!warn || g_reminderShown)
        return;
    QWidget *control = QApplication::focusWidget();
    const bool fromTable = control && control->property("Tag").toString().contains(QLatin1String("F5"));
    // The reminder is for boxes whose Tag names F5, except those bound to a column that starts
    // with "G27" in any letter case.
    if (fromTable && !BoundBoxes::column(control).startsWith(QLatin1String("G27"), Qt::CaseInsensitive)) {
        // The message takes the focus, and when it comes back OnControlGotFocus may select the
        // whole text, which the next key would replace. Putting the caret back also drops that
        // selection.
        const int caret = caretOf(control);
        bool dontShowAgain = false;
        ErrorHandle::ExtMsgBox(QString(),
                               QStringLiteral("НАПОМИНАНИЕ  Текст этой графы формируется из таблицы, которая "
                                              "вызывается клавишей F5. Изменяя этот текст, вы изменяете только "
                                              "печатный вид. Чтобы изменения повлияли на электронный вид, следует "
                                              "изменять графу через таблицу."),
                               64, true, QStringLiteral("С&ведения"), &dontShowAgain,
                               QStringLiteral("Не показывать это предупреждение в дальнейшем"));
        setCaret(control, caret);
        if (dontShowAgain)
            warn = false;
    }
    // Set even when the control needed no reminder, so further edits return at the first test.
    g_reminderShown = true;
}

bool ReminderShown()
{
    return g_reminderShown;
}

void ResetReminder()
{
    g_reminderShown = false;
}

void SelectAllText(QWidget *Control)
{
    if (auto *line = qobject_cast<QLineEdit *>(Control))
        line->setSelection(0, static_cast<int>(line->text().size()));
    else if (auto *text = qobject_cast<QPlainTextEdit *>(Control))
        text->selectAll();
}

QString FindSiblingDirectory(const QString &Name)
{
    const QString program = QDir::cleanPath(zavUtilities::SystemDirectory());
    // The process's working directory changes here and stays at the program's folder when nothing
    // is found; on success it moves on to the folder found.
    QDir::setCurrent(program);
    QDir candidate(program);
    if (!candidate.isRoot())
        candidate.cdUp();
    const QString path = candidate.filePath(Name);
    if (Name.isEmpty() || !QFileInfo(path).isDir())
        return QString();
    if (!QDir::setCurrent(path)) {
        ErrorHandle::ShowErrorMessage(QStringLiteral("при поиске каталога ") + Name);
        return QString();
    }
    // With the program in C:/app/bin, the name "data" gives "C:/app/data/", with the closing
    // slash.
    return QDir(path).absolutePath() + QLatin1Char('/');
}

QVariant MaxOf(const QVariantList &Values)
{
    return extremeOf(Values, true);
}

QVariant MinOf(const QVariantList &Values)
{
    return extremeOf(Values, false);
}

QString ControlPathName(const QWidget *Control)
{
    if (!Control)
        return QString();
    const QWidget *form = mdlFormUtilities::FormOf(const_cast<QWidget *>(Control));
    int index = -1;
    const QString name = mdlFormUtilities::ControlBaseName(Control, &index);
    QString path = (form ? form->objectName() : QString()) + name;
    // An index of 2 adds "(2)"; the initial -1 stands for a control without an index and adds
    // nothing.
    if (index >= 0)
        path += QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
    return path;
}

void ApplyUserScale(QWidget *Form)
{
    // Scaling goes first, so the scroll panes are laid out over the new geometry. With a scale of
    // 0 nothing is resized, yet the panes are still laid out.
    mdlFormUtilities::ResizeFormToUserScale(Form, gUserScale, false, QString());
    if (Form)
        Scrolling::LayoutScrollPanes(Form);
}

} // namespace zavUtilitiesAdd
