#include "forms/declaration/TdFormBoxEvents.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "documents/boxes/clsFormExtTextBoxes.h"
#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/mdlStatusLine.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/mdlDecimalInString.h"
#include "foundation/text/zavUtilitiesDates.h"
#include "foundation/text/zavUtilitiesNumbers.h"
#include "foundation/ui/FormOptions.h"
#include "shell/settings/ConfigClass.h"
#include "foundation/ui/Scrolling.h"
#include "foundation/ui/frmAskParams.h"
#include "foundation/ui/mdlFormUtilities.h"
#include "foundation/ui/zavUtilitiesAdd.h"
#include "foundation/ui/zavUtilitiesControls.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "forms/commands/mdlButtonsEdit.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "reference/info/mdlInfo.h"
#include "reference/tips/mdlClassificatorTips.h"
#include "rules/filling/mdlEditAutoFill.h"
#include "rules/totals/mdlEditAutoTotals.h"
#include "rules/numbers/TransportNumbers.h"
#include "rules/offices/DestinationCustoms.h"
#include "rules/values/mdlEditAutoValues.h"
// the reference number's uniqueness
#include "forms/commands/BoxChecks.h"
#include "shell/databases/ProgramDatabases.h"
#include "forms/commands/UtilitiesBoxTable.h"
#include "rules/twins/HeaderFills.h"
#include "rules/twins/TwinCodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>

#include <functional>

namespace {

// The control arrays whose boxes react; GrB1 has no reactions at all.
const char *const kBoxArrays[] {
    "Gr01", "Gr06", "Gr18", "Gr21", "Gr22", "Gr23", "Gr34", "Gr40", "Gr50", "Gr52", "Gr53", "Gr54", "GrA",
    "RefNumber", "tCar", "tCountry", "tCountryCode", "tDate", "tExporter", "tGoods", "tImporter", "tList",
    "tNumeric", "tPrice", "tRailwayStation", "tTnvedCode", "tTransporter", "tUnitCode", "tWeight",
};

// Boxes 31.6.1 and 44: the tooltip counts their characters.
const QStringList kCountedGoodsFields {QStringLiteral("G3161"), QStringLiteral("G443"), QStringLiteral("G444NSD"),
                                       QStringLiteral("G445")};

const QDate kCustomsUnionRulesFrom(2011, 7, 1);

bool checking() { return gChecking; }

bool is(const QString &field, const char *name) { return field.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; }

QString boxText(const QWidget *box)
{
    if (auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (auto *text = qobject_cast<const QPlainTextEdit *>(box))
        return text->toPlainText();
    return QString();
}

// Queued window events run first, so that a choice dialog or the next box's
// entering has happened before the boxes are read.
void letPendingEventsRun() { QCoreApplication::processEvents(); }

// The number of the box on the blank ("35" for G35), or the column itself when it has none.
QString boxCaption(const QString &field)
{
    static const QRegularExpression numbered(QStringLiteral("^G(\\d\\d)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = numbered.match(field);
    return match.hasMatch() ? match.captured(1) : field;
}

// A text with no number in it is a typo: it stays as typed and the user is told,
// rather than the box turning it into 0. False for such a text.
bool holdsNumber(QWidget *box)
{
    if (!zavUtilities::HoldsNoNumber(boxText(box)))
        return true;
    MsgBox(QStringLiteral("Должно быть число в поле '") + boxCaption(BoundBoxes::column(box))
               + QStringLiteral("'!"),
           MessageSeam::Exclamation);
    return false;
}

bool normaliseNumber(QWidget *box)
{
    if (!holdsNumber(box))
        return false;
    bool changed = false;
    return zavUtilities::NormaliseNumericControl(box, false, changed);
}

// The boxes of amounts, weights and counts take only the keys of a number.
bool isNumberArray(const char *array)
{
    return qstrcmp(array, "tNumeric") == 0 || qstrcmp(array, "tPrice") == 0 || qstrcmp(array, "tWeight") == 0;
}

// Reformatting a date the user typed ("150324" as "15.03.2024") keeps it a change to save.
void keepChangeMark(QWidget *box, const std::function<void()> &reformat)
{
    const bool changed = BoundBoxes::changed(box);
    reformat();
    if (changed)
        BoundBoxes::setChanged(box, true);
}

// The date as the form saves it: a year the century rule puts in the 2000s is never left as 19yy.
void showCentury(QWidget *box)
{
    auto *line = qobject_cast<QLineEdit *>(box);
    const QDate date = line ? DateUtilities::DateFromText(line->text()) : QDate();
    const QString shown = DateUtilities::NormaliseDateCentury(date, QStringLiteral("String")).toString();
    if (!shown.isEmpty() && shown != line->text())
        line->setText(shown);
}

bool windowWide(const QFocusEvent *event)
{
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

// A digit, or a letter "А" to "Я" after upper-casing: the user is typing a name to look up.
bool isTypedKey(const QKeyEvent *event)
{
    const QString typed = event->text();
    if (typed.size() != 1)
        return false;
    const QChar c = typed.at(0).toUpper();
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QChar(0x0410) && c <= QChar(0x042F));
}

} // namespace

TdFormBoxEvents::TdFormBoxEvents(TdFormGeneral *form) : QObject(form), m_form(form)
{
    attach();
    form->installEventFilter(this);
    // Connected after the form's own focus hooks, so this runs after them.
    connect(qApp, &QApplication::focusChanged, this, &TdFormBoxEvents::onFocusChanged);
}

void TdFormBoxEvents::attach()
{
    for (const char *array : kBoxArrays) {
        const QHash<int, QWidget *> boxes = m_form->controlArray(QString::fromLatin1(array));
        for (QWidget *box : boxes) {
            m_arrays.insert(box, QString::fromLatin1(array));
            box->installEventFilter(this);
            if (isNumberArray(array))
                box->setProperty(mdlFormUtilities::NumericKeysOnlyProperty, true);
            if (auto *line = qobject_cast<QLineEdit *>(box)) {
                connect(line, &QLineEdit::textChanged, this, [this, box, array] { changed(box, QString::fromLatin1(array)); });
            } else if (auto *text = qobject_cast<QPlainTextEdit *>(box)) {
                // The mouse of a box of several lines goes to its viewport.
                m_viewports.insert(text->viewport(), box);
                text->viewport()->installEventFilter(this);
                connect(text, &QPlainTextEdit::textChanged, this, [this, box, array] { changed(box, QString::fromLatin1(array)); });
            }
        }
    }
    for (QWidget *w : m_form->controlArray(QStringLiteral("Check1")))
        if (auto *check = qobject_cast<QCheckBox *>(w)) {
            connect(check, &QCheckBox::clicked, this, [] { zavUtilitiesAdd::OnControlGotFocus(); });
        }
    // Ticking or clearing "the carrier holds the transit permit" fills the principal's boxes.
    if (auto *check = qobject_cast<QCheckBox *>(GrafaClass(m_form).FindCheckBox(QStringLiteral("FAGENTDRIV"))))
        connect(check, &QCheckBox::clicked, this, [this] {
            if (m_form->IsLoaded)
                mdlEditAuto::FillPrincipal(m_form);
        });
    if (auto *check = qobject_cast<QCheckBox *>(box(QStringLiteral("chkOnlyOneGds"))))
        connect(check, &QCheckBox::clicked, this, &TdFormBoxEvents::onlyOneGoodsClicked);
}

bool TdFormBoxEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_form) {
        // The remembered carrier INN starts as the loaded one.
        if (event->type() == QEvent::Show && !m_innLoaded && m_form->IsLoaded) {
            m_carrierInn = GrafaUtilities::GetGrafaText(QStringLiteral("INN_DRIVER"), m_form);
            m_innLoaded = true;
        } else if (event->type() == QEvent::Hide && !m_form->IsLoaded) {
            m_innLoaded = false;
        }
        return false;
    }
    if (QWidget *owner = m_viewports.value(watched)) {
        if (event->type() == QEvent::MouseButtonDblClick)
            doubleClick(owner, m_arrays.value(owner));
        return false;
    }
    const auto found = m_arrays.constFind(watched);
    if (found == m_arrays.cend())
        return false;
    auto *box = static_cast<QWidget *>(watched);
    const QString &array = found.value();
    switch (event->type()) {
    case QEvent::FocusIn:
        if (!windowWide(static_cast<QFocusEvent *>(event)))
            gotFocus(box, array);
        return false;
    case QEvent::FocusOut:
        // Whatever tidies the box's text on leaving keeps the user's change a change to save.
        if (!windowWide(static_cast<QFocusEvent *>(event)))
            keepChangeMark(box, [this, box, &array] { leaving(box, array); });
        return false;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // F5 is the main window's command for the list behind the box: the box itself takes no F5.
        if (key->key() == Qt::Key_F5 && key->modifiers() == Qt::NoModifier)
            return true;
        keyPressed(box, array, key);
        return keyDown(box, array, key);
    }
    case QEvent::KeyRelease:
        return keyUp(box, array, static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonDblClick:
        doubleClick(box, array);
        return false;
    default:
        return false;
    }
}

void TdFormBoxEvents::onFocusChanged(QWidget *old, QWidget *now)
{
    // A focus that goes to another window or comes back from one is no box change.
    const bool sameWindow = old && now && old->window() == now->window();
    if (!sameWindow)
        return;
    if (const auto left = m_arrays.constFind(old); left != m_arrays.cend())
        leftAfterCommon(old, left.value());
    if (const auto entered = m_arrays.constFind(now); entered != m_arrays.cend())
        gotFocusAfterCommon(now, entered.value());
}

// --- entering ---

void TdFormBoxEvents::gotFocus(QWidget *box, const QString &array)
{
    if (array == QLatin1String("tNumeric"))
        Scrolling::ScrollToActiveControl(box, m_form);
    else if (array == QLatin1String("tDate"))
        keepChangeMark(box, [box] { DateUtilities::DateBoxLostFocus(box); });
    PendingError::clear();
}

void TdFormBoxEvents::gotFocusAfterCommon(QWidget *box, const QString &array)
{
    if (array == QLatin1String("Gr01") || array == QLatin1String("Gr06")) {
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setSelection(0, int(line->text().size()));
        return;
    }
    if (array != QLatin1String("GrA"))
        return;
    const QString field = BoundBoxes::column(box);
    if (!is(field, "GA1") && !is(field, "GA2") && !is(field, "A_PLACE"))
        return;
    QWidget *licence = m_form->FindGrafa(QStringLiteral("A_NLIC"));
    if (!text("GA3").trimmed().isEmpty() && licence && licence->isHidden())
        mdlStatusLine::SetStatusText(mdlStatusLine::GetStatusText() + QStringLiteral(", F9 - автозаполнение"));
    PendingError::clear();
}

// --- keys ---

void TdFormBoxEvents::keyPressed(QWidget *, const QString &array, QKeyEvent *event)
{
    if (array == QLatin1String("tCountry") || array == QLatin1String("Gr53"))
        m_typedKey = isTypedKey(event);
}

bool TdFormBoxEvents::keyDown(QWidget *, const QString &array, QKeyEvent *event)
{
    if (array == QLatin1String("tGoods") && !(event->modifiers() & Qt::ShiftModifier))
        zavUtilitiesAdd::WarnPrintOnlyEdit(ConfigClass::DoWarnUserAboutTableF5);
    return false;
}

bool TdFormBoxEvents::keyUp(QWidget *box, const QString &array, QKeyEvent *event)
{
    if (event->isAutoRepeat())
        return false;
    if (array == QLatin1String("Gr53") && is(BoundBoxes::column(box), "G53"))
        return customsTipsKeyUp(box, event->key());
    if (array == QLatin1String("tCountry"))
        countryTipsKeyUp(box, m_form->controlArray(array).key(box, -1), event->key());
    return false;
}

// After a typed letter or digit the tips are shown under the box and the typed text looked up.
void TdFormBoxEvents::followTyping(QWidget *box, TipsRoutine show, TipsRoutine find)
{
    if (!m_typedKey)
        return;
    if (!tipsShown())
        show(m_form, box);
    find(m_form, box);
    m_typedKey = false;
}

bool TdFormBoxEvents::customsTipsKeyUp(QWidget *box, int key)
{
    followTyping(box, mdlClassificatorTips::ShowCustomsTips, mdlClassificatorTips::FindCustomsTip);
    bool swallowed = false;
    if (tipsShown()) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mdlClassificatorTips::ResolveCustomsBox(m_form, box, m_form->FindGrafa(QStringLiteral("G531")));
            letPendingEventsRun();
            hideTips();
            swallowed = true;
        } else if (key == Qt::Key_Escape) {
            hideTips();
            swallowed = true;
        }
    }
    PendingError::clear();
    return swallowed;
}

void TdFormBoxEvents::countryTipsKeyUp(QWidget *box, int index, int key)
{
    followTyping(box, mdlClassificatorTips::ShowCountryTips, mdlClassificatorTips::FindCountryTip);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget *codeBox = m_form->control(QStringLiteral("tCountryCode_%1").arg(index));
        // The letters box of the country is the numeric box's column with "_ABC2".
        QWidget *abc2Box = codeBox ? m_form->FindGrafa(BoundBoxes::column(codeBox) + QStringLiteral("_ABC2")) : nullptr;
        mdlClassificatorTips::AcceptTip(m_form, box, codeBox, abc2Box);
        hideTips();
    }
    PendingError::clear();
}

// --- changes, clicks, double clicks ---

void TdFormBoxEvents::changed(QWidget *box, const QString &array)
{
    const QString field = BoundBoxes::column(box);
    if (array == QLatin1String("tGoods")) {
        if (kCountedGoodsFields.contains(field, Qt::CaseInsensitive))
            zavUtilities::ShowCharCountTip(box);
    } else if (array == QLatin1String("tTransporter")) {
        // Only the user's typing forgets the forwarder chosen from the firms.
        if (is(field, "FAGENTNAME") && box->hasFocus())
            m_form->ExpeditorIdMemo = 0;
    }
}

void TdFormBoxEvents::doubleClick(QWidget *box, const QString &array)
{
    if (array == QLatin1String("RefNumber"))
        return;
    const QString field = BoundBoxes::column(box);
    // Boxes 18.1, 21.1, 31.8, 31.3 and the goods description open the list behind them.
    if ((array == QLatin1String("Gr18") && is(field, "G181")) || (array == QLatin1String("Gr21") && is(field, "G211"))
        || (array == QLatin1String("tGoods") && (is(field, "G318") || is(field, "G313") || is(field, "AddG312")))) {
        Utilities::GrafaTableDialog(m_form, box, m_form->TovNumber());
        return;
    }
    if (array == QLatin1String("tTransporter")) {
        const QScopedValueRollback<bool> choosing(gChoiceInProgress, true);
        mdlButtons::ChooseForDeclarationBox(m_form, QString());
    } else {
        mdlButtons::ChooseForDeclarationBox(m_form, QString());
    }
    PendingError::clear();
}

void TdFormBoxEvents::onlyOneGoodsClicked(bool checked)
{
    if (!m_form->IsLoaded || m_inOnlyOneGoods)
        return;
    auto *check = qobject_cast<QCheckBox *>(box(QStringLiteral("chkOnlyOneGds")));
    if (!checked) {
        if (MsgBox(QStringLiteral("Пересчитать итоги количества, стоимости и веса товаров?"),
                   MessageSeam::YesNo | MessageSeam::Question)
            == MessageSeam::Yes)
            for (const char *field : {"G05", "G35_NTF", "G222"})
                mdlEditAuto::AutoFillGrafa(m_form, QString::fromLatin1(field), false);
        PendingError::clear();
        return;
    }
    m_form->OnSave();
    Recordset *goods = CurrentDocument::Goods();
    const int count = goods && goods->isOpen() ? goods->recordCount() : 0;
    if (count < 2) {
        MsgBox(QStringLiteral("Не забудьте заполнить\n-- общее количество товаров в партии в графу 5,\n"
                              "-- общий вес товаров,\n-- общую стоимость товаров в графу 22."),
               MessageSeam::Information);
        PendingError::clear();
        return;
    }
    // Unchecked while the totals are counted again; checked again once only the heaviest item is left.
    const QScopedValueRollback<bool> guard(m_inOnlyOneGoods, true);
    check->setChecked(false);
    if (mdlEditAuto::KeepHeaviestGoods(m_form)) {
        check->setChecked(true);
    } else {
        MsgBox(QStringLiteral("Перед включением режима декларирования партии одним товаром с наибольшим весом\n"
                              "удалите все товары, кроме одного."),
               MessageSeam::Exclamation);
    }
    PendingError::clear();
}

// --- leaving ---

void TdFormBoxEvents::leaving(QWidget *box, const QString &array)
{
    const QString field = BoundBoxes::column(box);
    if (array == QLatin1String("Gr01")) {
        leaveBox1(box, field);
    } else if (array == QLatin1String("Gr18")) {
        leaveTransport(box, field, "G182");
        mdlEditAuto::OnLostFocusTwinCodes(box);
    } else if (array == QLatin1String("Gr21")) {
        leaveTransport(box, field, "G213");
        mdlEditAuto::OnLostFocusTwinCodes(box);
    } else if (array == QLatin1String("Gr34")) {
        mdlEditAuto::OnLostFocusTwinCodes(box);
    } else if (array == QLatin1String("Gr22")) {
        mdlButtons::OnLostFocusG221(box);
    } else if (array == QLatin1String("Gr23") || array == QLatin1String("tList")) {
        normaliseNumber(box);
    } else if (array == QLatin1String("tCountryCode")) {
        mdlEditAuto::OnLostFocusTwinCodes(box);
        ErrorHandle::ShowPendingError(QStringLiteral("при выходе из поля"));
    } else if (array == QLatin1String("Gr40")) {
        leaveBox40(box, field);
    } else if (array == QLatin1String("Gr50")) {
        letPendingEventsRun();
    } else if (array == QLatin1String("Gr53")) {
        leaveBox53(box, field);
    } else if (array == QLatin1String("Gr54")) {
        if (is(field, "REG_TIME"))
            zavUtilities::NormaliseTimeControl(box);
    } else if (array == QLatin1String("tCountry")) {
        hideTips();
    } else if (array == QLatin1String("tDate")) {
        leaveDate(box, field);
    } else if (array == QLatin1String("tNumeric")) {
        leaveNumeric(box);
    } else if (array == QLatin1String("tPrice")) {
        leavePrice(box);
    } else if (array == QLatin1String("tTnvedCode")) {
        leaveCommodityCode(box);
    } else if (array == QLatin1String("tGoods")) {
        if (is(field, "G3161") && checking())
            Utilities::CheckContainerNumbers(boxText(box));
    } else if (array == QLatin1String("tTransporter")) {
        leaveTransporter(box, field);
    } else if (array == QLatin1String("tWeight")) {
        leaveWeight(box);
    } else if (array == QLatin1String("RefNumber")) {
        leaveUniqueNumber(box, QStringLiteral("Справочный номер"));
    } else if (array == QLatin1String("tExporter") && is(field, "N_BLANK")) {
        leaveUniqueNumber(box, QStringLiteral("Номер бланка"));
    }
    PendingError::clear();
}

// With the correctness check on, a changed reference or blank number another document holds asks for a new one.
void TdFormBoxEvents::leaveUniqueNumber(QWidget *box, const QString &caption)
{
    if (!checking() || !BoundBoxes::changed(box) || !gArchiveDb)
        return;
    const auto *line = qobject_cast<const QLineEdit *>(box);
    const qint32 maxLength = line && line->maxLength() < 32767 ? line->maxLength() : 0;
    mdlEditAuto::CheckUniqueRefNumber(*gArchiveDb, m_form->DocId(), m_form->ND(), box, caption, maxLength, QString(),
                                      QString());
}

// The country, the station and the place of delivery are checked against the office of destination once left.
void TdFormBoxEvents::leftAfterCommon(QWidget *box, const QString &array)
{
    const QString field = BoundBoxes::column(box);
    if (array == QLatin1String("tCountryCode") && is(field, "G17C_ABC2")) {
        ErrorHandle::ShowPendingError(QStringLiteral("при выходе из поля"));
        checkDestinationOffice();
    } else if ((array == QLatin1String("tRailwayStation") && is(field, "RAILWAYST"))
               || (array == QLatin1String("GrA") && is(field, "GA3"))) {
        checkDestinationOffice();
    }
    PendingError::clear();
}

// Station, place of delivery and office of destination that the classifier does not pair are warned of.
void TdFormBoxEvents::checkDestinationOffice()
{
    if (checking() && formIsActive())
        mdlEditAuto::CheckDestinationCustoms(text("G17C_ABC2"), text("RAILWAYST"), text("GA3"), text("G531"));
}

void TdFormBoxEvents::leaveBox1(QWidget *box, const QString &field)
{
    if (!BoundBoxes::changed(box))
        return;
    letPendingEventsRun();
    int kind = -1;
    const QString code = boxText(box).toUpper();
    if (is(field, "G011"))
        kind = mdlGoods::DocumentKindFromCode2(code);
    else if (is(field, "G0131") && code.compare(mdlGoods::TransitProcedureCode(2), Qt::CaseInsensitive) == 0)
        kind = 2;
    if (kind < 0 && !is(field, "G011"))
        return;
    mdlButtons::MoveDocumentToJournal(false, true, kind);
}

void TdFormBoxEvents::leaveTransport(QWidget *box, const QString &field, const char *numberField)
{
    if (checking() && (is(field, "G181") || is(field, "G211")))
        Utilities::CheckWagonNumbers(boxText(box), text("G251"));
    // Box 18's number is always normalised, box 21's only when it holds something.
    const bool number = is(field, numberField) && (is(field, "G182") || !boxText(box).isEmpty());
    if (number)
        normaliseNumber(box);
}

void TdFormBoxEvents::leaveBox40(QWidget *box, const QString &field)
{
    letPendingEventsRun();
    QWidget *now = QApplication::focusWidget();
    QWidget *typeBox = m_form->FindGrafa(QStringLiteral("PrecedDocType"));
    QWidget *numberBox = m_form->FindGrafa(QStringLiteral("G40"));
    const bool typeEmpty = boxText(typeBox).trimmed().isEmpty();
    const bool numberEmpty = boxText(numberBox).trimmed().isEmpty();
    QString message;
    if (is(field, "G40")) {
        if (typeEmpty && !numberEmpty && now != typeBox)
            message = QStringLiteral("Не указан тип документа.");
        else if (!typeEmpty && numberEmpty)
            message = QStringLiteral("Не указан номер документа.");
    } else if ((is(field, "G40T") || is(field, "PrecedDocType")) && formIsActive()) {
        const bool empty = boxText(box).trimmed().isEmpty();
        if (!empty && numberEmpty && now != numberBox)
            message = QStringLiteral("Не указан номер документа.");
        else if (empty && !numberEmpty)
            message = QStringLiteral("Не указан тип документа.");
    }
    if (!message.isEmpty())
        MsgBox(message, MessageSeam::Exclamation);
}

void TdFormBoxEvents::leaveBox53(QWidget *box, const QString &field)
{
    if (is(field, "G531")) {
        checkDestinationOffice();
        const QString name = mdlInfo::GetCustomsName(boxText(box)).trimmed();
        if (!name.isEmpty())
            GrafaUtilities::SetGrafaText(name, QStringLiteral("G53"), m_form);
    }
    if (tipsShown() && m_form->IsLostFocus)
        hideTips();
}

// A date that is no date is shown to the user, who stays in the box with the text as typed.
void TdFormBoxEvents::leaveDate(QWidget *box, const QString &field)
{
    const bool returning = m_refusedDate && m_refusedDate != box;
    if (DateUtilities::ValidateDateBox(box, field.mid(1, 2), DateUtilities::RefusedDate::Kept)) {
        showCentury(box);
        return;
    }
    // Only one box at a time calls the user back, so that two wrong dates never toss the focus.
    if (returning)
        return;
    m_refusedDate = box;
    QTimer::singleShot(0, this, [this] {
        if (m_refusedDate && m_refusedDate->isVisible() && m_refusedDate->isEnabled())
            m_refusedDate->setFocus(Qt::OtherFocusReason);
        m_refusedDate = nullptr;
    });
}

// The places of an item changed by the user count box 6 again.
void TdFormBoxEvents::leaveNumeric(QWidget *box)
{
    letPendingEventsRun();
    const bool typed = BoundBoxes::changed(box);
    normaliseNumber(box);
    if (!gEditAutoActive && typed && is(BoundBoxes::column(box), "G311")) {
        BoundBoxes::setChanged(box, true); // the count saves the form: the places go with it
        mdlEditAuto::AutoGrafa06(true);
    }
}

// The invoice value of an item changed by the user totals box 22; its customs value box 12.
void TdFormBoxEvents::leavePrice(QWidget *box)
{
    const bool typed = BoundBoxes::changed(box);
    if (normaliseNumber(box))
        ErrorHandle::ShowPendingError();
    if (gEditAutoActive)
        return;
    if (typed)
        BoundBoxes::setChanged(box, true); // the totals save the form: the amount goes with it
    const QString field = BoundBoxes::column(box);
    if (is(field, "G42") && typed)
        mdlEditAuto::AutoFillGrafa(m_form, QStringLiteral("G222"), true);
    else if (is(field, "G45"))
        mdlEditAuto::AutoFillGrafa(m_form, QStringLiteral("G12"), false);
}

void TdFormBoxEvents::leaveCommodityCode(QWidget *box)
{
    const QString code = boxText(box).trimmed();
    if (!formIsActive() || code.isEmpty())
        return;
    if (checking()) {
        Recordset *goods = m_form->Data1.recordset.get();
        const int g32 = goods && goods->hasCurrent() ? goods->value(QStringLiteral("G32")).toInt() : m_form->TovNumber();
        mdlGoods::FindGoodsWithCode(g32, code);
        ErrorHandle::ShowPendingError();
        mdlRJDeclarations::CheckTnvedCode(code, true, Clock::today());
        ErrorHandle::ShowPendingError();
    }
}

void TdFormBoxEvents::leaveTransporter(QWidget *box, const QString &field)
{
    letPendingEventsRun();
    if (m_form->clsExtTextBoxes()->IsTextBoxInClass(field))
        return;
    if (is(field, "CNTRYDRIVE")) {
        if (checking() && !gChoiceInProgress && boxText(box).trimmed().size() < 3)
            MsgBox(QStringLiteral("Поле 'Код страны перевозчика' должно быть обязательно заполнено."),
                   MessageSeam::Exclamation);
    } else if (is(field, "INN_DRIVER") && checking()) {
        confirmCarrierInn(box);
    }
}

void TdFormBoxEvents::confirmCarrierInn(QWidget *box)
{
    const QString inn = boxText(box);
    if (inn == m_carrierInn || inn.trimmed().isEmpty())
        return;
    QString answer;
    InputBox(answer, QString(), QStringLiteral("Подтвердите, пожалуйста, введенный код ИНН"), QStringLiteral("ИНН"));
    if (answer == inn || answer.isEmpty())
        m_carrierInn = answer;
    else
        MsgBox(QStringLiteral("При вводе кода ИНН допущена ошибка"), MessageSeam::Exclamation);
}

void TdFormBoxEvents::leaveWeight(QWidget *box)
{
    letPendingEventsRun();
    // Rounding writes the box: whether the user changed it is read first.
    const bool typed = BoundBoxes::changed(box);
    if (!normaliseNumber(box))
        return;
    QString signedOn = text("G542");
    const bool cuRules = DateUtilities::ParseDateText(signedOn, Clock::today()) >= kCustomsUnionRulesFrom;
    mdlEditAuto::CheckRoundWeightControl(box, cuRules);
    auto *gross = qobject_cast<QLineEdit *>(m_form->control(QStringLiteral("tWeight_0")));
    auto *net = qobject_cast<QLineEdit *>(m_form->control(QStringLiteral("tWeight_1")));
    if (gross && net && mdlDecimalInString::ToDouble(net->text()) > mdlDecimalInString::ToDouble(gross->text())
        && MsgBox(QStringLiteral("Вес брутто меньше веса нетто!\nПоменять местами?"),
                  MessageSeam::YesNo | MessageSeam::Question)
            == MessageSeam::Yes) {
        const QString oldGross = mdlDecimalInString::NumberToLocaleText(mdlDecimalInString::ToDouble(gross->text()));
        gross->setText(net->text());
        net->setText(oldGross);
        gross->setModified(true);
        net->setModified(true);
    }
    // The weight of an item changed by the user totals box 35 or 38.
    const QString field = BoundBoxes::column(box);
    if (gEditAutoActive || !typed)
        return;
    BoundBoxes::setChanged(box, true); // the total saves the form: the rounded weight goes with it
    if (is(field, "G35"))
        mdlEditAuto::AutoGrafaTotalWeight(true);
    else if (is(field, "NETTO"))
        mdlEditAuto::AutoGrafaTotalNetWeight(true);
}

// --- helpers ---

bool TdFormBoxEvents::formIsActive() const { return mdlFormUtilities::ActiveForm() == m_form; }

bool TdFormBoxEvents::tipsShown() const
{
    QWidget *tips = box(QStringLiteral("FrameTips"));
    return tips && !tips->isHidden();
}

void TdFormBoxEvents::hideTips()
{
    mdlClassificatorTips::HideTips(m_form);
}

QString TdFormBoxEvents::text(const char *field) const
{
    return GrafaUtilities::GetGrafaText(QString::fromLatin1(field), m_form);
}

QWidget *TdFormBoxEvents::box(const QString &name) const { return m_form->control(name); }
