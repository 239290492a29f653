/*
 * Builds a modal dialog at run time from parallel lists, one labelled text box per parameter, and
 * hands back the entered texts. The caller fills the lists first and then calls ShowModal, which
 * creates the widgets and runs the form through DialogSeam. The parameter lists count from 0,
 * while Label1 and Text1 start with a null element, so box i belongs to list entry i - 1. OK
 * checks the boxes in order and replaces RetCollection only when all pass; Cancel leaves it alone.
 * InputBox wraps the whole sequence for a single parameter.
 */
#include "foundation/ui/frmAskParams.h"
#include "foundation/ui/BoundBoxes.h"

#include "foundation/db/JetLikePattern.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/ProgramTitle.h"
#include "foundation/text/DateBoxFilter.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/ClassifierCalls.h"
#include "foundation/ui/mdlCalendar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

bool isLike(const QString &text, const QString &pattern)
{
    return JetLikePattern(pattern).matches(text);
}

// A text rule fails when it is not empty and the text is not Like it; a list
// fails when the text is Like none of its patterns; no rule never fails.
bool passesRule(const QString &text, const QVariant &rule)
{
    if (!rule.isValid() || rule.isNull())
        return true;
    if (rule.typeId() == QMetaType::QStringList || rule.typeId() == QMetaType::QVariantList) {
        // An empty list holds no pattern to match and so rejects every text, whereas an empty
        // pattern text accepts every one.
        for (const QString &pattern : rule.toStringList())
            if (isLike(text, pattern))
                return true;
        return false;
    }
    const QString pattern = rule.toString();
    return pattern.isEmpty() || isLike(text, pattern);
}

} // namespace

frmAskParams::frmAskParams(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAskParams"));
    setModal(true);
}

frmAskParams::~frmAskParams() = default;

void frmAskParams::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmAskParams>::install(std::move(answerer));
}

bool frmAskParams::IsDateParameter(const QString &name)
{
    const QString upper = name.toUpper();
    const qsizetype at = upper.indexOf(QStringLiteral("ДАТА"));
    if (at < 0)
        return false;
    const qsizetype next = at + 4;
    // Skips the four letters just found and looks at what follows: "ДАТА" and "Дата ввоза" count
    // as dates, "ДАТА1" does not. Only the first occurrence is examined.
    return next >= upper.size() || !upper.at(next).isLetterOrNumber();
}

QString frmAskParams::DescribeValue(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("пустое значение");
    // True for a text made of blanks alone, whatever their number; the empty text has been dealt
    // with above.
    if (text.count(QLatin1Char(' ')) == text.size())
        return QStringLiteral("пробел");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString frmAskParams::RetValue(const QString &name) const
{
    // With duplicate names the first one wins. An unknown name, or a RetCollection shorter than
    // cParams, gives an empty text.
    for (int i = 0; i < cParams.size(); ++i)
        if (cParams.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return RetCollection.value(i);
    return QString();
}

void frmAskParams::Load()
{
    if (!sTitle.isEmpty())
        setWindowTitle(sTitle);
    else
        setWindowTitle(sPreface.isEmpty() ? QStringLiteral("Уточните следующие сведения")
                                          : ProgramTitle());
    // The widgets are created from the lists as they stand now, so later changes to the lists do
    // not reach the boxes. A widget takes only one layout, so a form object is meant to be loaded
    // once.
    buildLayout();
}

void frmAskParams::buildLayout()
{
    auto *layout = new QVBoxLayout(this);
    // Ties the dialog to the size its contents ask for; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    if (!sPreface.isEmpty()) {
        lblPreface = new QLabel(sPreface, this);
        lblPreface->setObjectName(QStringLiteral("lblPreface"));
        lblPreface->setWordWrap(true);
        layout->addWidget(lblPreface);
    }
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(Frame1);
    // The null element 0 lets the loop below append box i at index i.
    Label1 = {nullptr};
    Text1 = {nullptr};
    QWidget *previous = nullptr;
    for (int i = 1; i <= cParams.size(); ++i) {
        const QString name = cParams.at(i - 1);
        // value() gives an empty tip when cParamsTips is shorter than cParams; the limits, rules
        // and initial values are read the same way, so those lists may be left short.
        const QString tip = cParamsTips.value(i - 1);
        auto *label = new QLabel(tip.isEmpty() ? name : name + QStringLiteral(" (") + tip + QLatin1Char(')'), Frame1);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        auto *box = new QLineEdit(Frame1);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        BoundBoxes::bind(box, name);
        if (cParamsMaxLength.value(i - 1) > 0)
            box->setMaxLength(cParamsMaxLength.value(i - 1));
        // The length limit is already in force here, so a longer initial value is cut to fit it.
        box->setText(RetCollection.value(i - 1));
        box->setCursorPosition(int(box->text().size()));
        if (IsDateParameter(name))
            DateBoxFilter::install(box);
        // Qt calls the filter installed last first, so this form sees the events of the box before
        // filters installed on it earlier.
        box->installEventFilter(this);
        grid->addWidget(label, i - 1, 0);
        grid->addWidget(box, i - 1, 1);
        if (previous)
            setTabOrder(previous, box);
        previous = box;
        Label1 << label;
        Text1 << box;
    }
    layout->addWidget(Frame1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Отмена"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

bool frmAskParams::eventFilter(QObject *watched, QEvent *event)
{
    // An object that is no line edit casts to null and finds the null element 0, and a foreign
    // line edit gives -1; the test below turns both away.
    const int i = int(Text1.indexOf(qobject_cast<QLineEdit *>(watched)));
    if (i < 1)
        return QDialog::eventFilter(watched, event);
    const bool date = IsDateParameter(cParams.value(i - 1));
    if (event->type() == QEvent::FocusIn && date) {
        DateUtilities::DateBoxLostFocus(Text1.at(i)); // a short date completed, the mask shown
    } else if (event->type() == QEvent::FocusOut && date && isActiveWindow()) {
        // The active-window condition skips this check when focus is lost because another window
        // came to the front.
        DateUtilities::ValidateDateBox(Text1.at(i), QStringLiteral("Дата"));
    } else if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F4 && !(key->modifiers() & Qt::ShiftModifier)) {
            // F4 is consumed here, while Shift+F4 passes on to the box.
            OpenPicker(i);
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        OpenPicker(i);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString frmAskParams::ClassifObjectName(int i) const
{
    // For the name "Код" and the context id "7" the result is ";;Код_7"; without a context id it
    // is ";;Код".
    QString name = QStringLiteral(";;") + cParams.value(i - 1);
    if (!sClassifContextId.isEmpty())
        name += QLatin1Char('_') + sClassifContextId;
    return name;
}

void frmAskParams::OpenPicker(int i)
{
    // An index out of range, like the unused element 0, gives null and ends the call before
    // cParams is read with at().
    QLineEdit *box = Text1.value(i);
    if (!box)
        return;
    if (IsDateParameter(cParams.at(i - 1))) {
        const QString picked = mdlCalendar::ShowCalendar();
        // A picker result that is not a valid date leaves the box as it was. The conversion to
        // text is made only for boxes limited to exactly ten characters.
        if (DateUtilities::IsValidDateVariant(picked))
            box->setText(box->maxLength() == 10 ? DateUtilities::DateVariantToText(picked) : picked);
    } else if (ClassifierCalls *classifiers = classifierCalls()) {
        classifiers->callByName(this, true, true, ClassifObjectName(i));
    }
    box->setFocus();
}

bool frmAskParams::validateBox(int i)
{
    QLineEdit *box = Text1.at(i);
    // Checked again although leaving the box does so too: Enter presses the default button without
    // moving the focus. The text is read only afterwards, so that it is the one the date check
    // leaves behind.
    if (IsDateParameter(cParams.at(i - 1)))
        DateUtilities::ValidateDateBox(box, QStringLiteral("Дата"));
    const QString text = box->text();
    if (passesRule(text, cParamsLikeValidatingRule.value(i - 1)))
        return true;
    const QString label = Label1.at(i)->text();
    // The pieces join with "ведено" below: an empty label gives "Введено", the label "Код" gives
    // "В "Код" введено".
    const QString where = label.isEmpty() ? QStringLiteral("В")
                                          : QStringLiteral("В \"") + label + QStringLiteral("\" в");
    MsgBox(where + QStringLiteral("ведено недопустимое значение ") + DescribeValue(text) + QStringLiteral(". Исправьте."),
           MessageSeam::Exclamation);
    box->setFocus();
    return false;
}

void frmAskParams::OKButton_Click()
{
    // The first failing box stops the pass and keeps the dialog open; RetCollection still holds
    // the initial values then.
    for (int i = 1; i < Text1.size(); ++i)
        if (!validateBox(i))
            return;
    RetCollection.clear();
    for (int i = 1; i < Text1.size(); ++i)
        RetCollection << Text1.at(i)->text();
    IsOK = true;
    accept();
}

void frmAskParams::CancelButton_Click()
{
    IsOK = false;
    reject();
}

void frmAskParams::ShowModal()
{
    // Escape or closing the window rejects the dialog without passing through CancelButton_Click,
    // so the answer has to be false from the start.
    IsOK = false;
    Load();
    DialogSeam::Answerers<frmAskParams>::run(*this);
}

bool InputBox(QString &sValue, const QString &ssTitle, const QString &ssPreface, const QString &ssParam, int iiMaxLen,
              const QString &ssTip, const QVariant &vValidationRule, const QString &ssClassifContextId)
{
    frmAskParams form;
    form.sTitle = ssTitle;
    form.sPreface = ssPreface;
    form.cParams = {ssParam};
    form.cParamsTips = {ssTip};
    form.cParamsMaxLength = {iiMaxLen};
    form.cParamsLikeValidatingRule = {vValidationRule};
    form.sClassifContextId = ssClassifContextId;
    form.RetCollection = {sValue};
    form.ShowModal();
    // After Cancel sValue keeps the value it came in with.
    if (form.IsOK)
        sValue = form.RetValue(ssParam);
    return form.IsOK;
}
