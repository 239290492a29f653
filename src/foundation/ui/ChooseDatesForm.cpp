/*
 * Asks for a period and a workplace and leaves the answer in DateFrom, DateTo, WP and OK.
 * ShowModal clears OK and calls Load, which lists the workplaces found in ArchiveDb and puts today
 * in both date boxes, so ArchiveDb has to be set beforehand. Command1_Click writes the answer only
 * once both dates have passed the check. An event filter serves the form's keys and the focus
 * changes of the date boxes.
 */
#include "foundation/ui/ChooseDatesForm.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/system/Clock.h"
#include "foundation/text/DateBoxFilter.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/mdlCalendar.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <set>

namespace {

// Text that is not a date gives an invalid QDate, so callers must test isValid.
QDate boxDate(const QLineEdit *box)
{
    const QString text = box->text().trimmed();
    return DateUtilities::IsValidDateVariant(text) ? DateUtilities::DateFromText(text) : QDate();
}

} // namespace

ChooseDatesForm::ChooseDatesForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ChooseDatesForm"));
    setModal(true);
    buildLayout();
}

ChooseDatesForm::~ChooseDatesForm() = default;

void ChooseDatesForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<ChooseDatesForm>::install(std::move(answerer));
}

void ChooseDatesForm::buildLayout()
{
    setWindowTitle(QStringLiteral("Параметры для отбора ГТД"));
    auto *layout = new QVBoxLayout(this);
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Период"), this));
    const QString captions[] = {QStringLiteral("с"), QStringLiteral("по")};
    for (int i = 0; i < 2; ++i) {
        period->addWidget(new QLabel(captions[i], this));
        tDate[i] = new QLineEdit(this);
        tDate[i]->setObjectName(QStringLiteral("tDate_%1").arg(i));
        tDate[i]->setMaxLength(DateUtilities::DateTextLength);
        DateBoxFilter::install(tDate[i]);
        tDate[i]->installEventFilter(this);
        period->addWidget(tDate[i]);
    }
    layout->addLayout(period);
    auto *frame = new QGroupBox(QStringLiteral("Искать"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto *grid = new QGridLayout(frame);
    optWP[0] = new QRadioButton(QStringLiteral("По рабочему месту №"), frame);
    optWP[1] = new QRadioButton(QStringLiteral("По всем рабочим местам"), frame);
    cmbWP = new QComboBox(frame);
    cmbWP->setObjectName(QStringLiteral("cmbWP"));
    for (int i = 0; i < 2; ++i) {
        optWP[i]->setObjectName(QStringLiteral("optWP_%1").arg(i));
        grid->addWidget(optWP[i], i, 0);
    }
    // Load does not touch this choice, so a form object shown again keeps the option the user
    // picked last.
    optWP[0]->setChecked(true);
    grid->addWidget(cmbWP, 0, 1);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    const QString names[] = {QStringLiteral("ОК"), QStringLiteral("Отмена")};
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(names[i], this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
        buttons->addWidget(Command1[i]);
    }
    layout->addLayout(buttons);
    // The form filters its own events, which is how eventFilter gets the key presses that reach
    // the form and passes them to formKey.
    installEventFilter(this);
}

QString ChooseDatesForm::WorkPlaceOfNumber(const QString &nd)
{
    // "12345/010203/07" gives "07"; a number without a slash, or with nothing after the last one,
    // gives an empty string, which loadWorkPlaces leaves out.
    const qsizetype slash = nd.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : nd.mid(slash + 1, 2);
}

void ChooseDatesForm::Load()
{
    loadWorkPlaces();
    const QString today = Clock::today().toString(QStringLiteral("dd.MM.yy"));
    for (QLineEdit *box : tDate)
        box->setText(today);
}

// The workplace of each number is read from its last part, so archives of
// 5- and 8-digit customs codes give the same workplaces.
void ChooseDatesForm::loadWorkPlaces()
{
    cmbWP->clear();
    // Without an archive, or when the query fails, the list stays empty and the form still opens.
    if (!ArchiveDb)
        return;
    std::unique_ptr<Recordset> numbers;
    if (!zavUtilitiesDB::OpenRecordsetSafe(*ArchiveDb, numbers, QStringLiteral("SELECT DISTINCT ND FROM AllDocuments"),
                                           QStringLiteral("при загрузке выбора дат"), false, Recordset::Snapshot))
        return;
    // DISTINCT works on whole numbers, and many of them share a workplace; the set drops those
    // repeats and also sorts the list.
    std::set<QString> places;
    for (; numbers && !numbers->isEOF(); numbers->moveNext()) {
        const QString place = WorkPlaceOfNumber(numbers->value(0).toString());
        if (!place.isEmpty())
            places.insert(place);
    }
    for (const QString &place : places)
        cmbWP->addItem(place);
    // The program's own workplace is preselected. When the archive has no documents of it,
    // findText gives -1 and the combo box stays on its first item.
    const int current = cmbWP->findText(AppDatabases::workPlace());
    if (current >= 0)
        cmbWP->setCurrentIndex(current);
}

void ChooseDatesForm::ShowModal()
{
    // Cleared before each run, so a form closed without its buttons does not report the OK of an
    // earlier run.
    OK = false;
    Load();
    DialogSeam::Answerers<ChooseDatesForm>::run(*this);
}

void ChooseDatesForm::Command1_Click(int index)
{
    if (index != 0) {
        OK = false;
        reject();
        return;
    }
    // A wrong date shows a message and returns without closing, so the user can correct it. The
    // result fields are set together further down, after both checks, and a failed attempt
    // therefore changes none of them.
    const QDate from = boxDate(tDate[0]);
    if (!from.isValid()) {
        // The last letter of this text is a Latin "a", as the users know it.
        MsgBox(QStringLiteral("Неверна первая датa."), MessageSeam::Information);
        return;
    }
    const QDate to = boxDate(tDate[1]);
    if (!to.isValid()) {
        MsgBox(QStringLiteral("Неверна вторая дата."), MessageSeam::Information);
        return;
    }
    DateFrom = from;
    DateTo = to;
    WP = optWP[0]->isChecked() ? cmbWP->currentText() : QStringLiteral("*");
    OK = true;
    accept();
}

bool ChooseDatesForm::formKey(int key, Qt::KeyboardModifiers modifiers)
{
    // Returning false lets Insert travel on after the mode is switched. Shift+Insert, the usual
    // paste key, does not switch it.
    if (key == Qt::Key_Insert && !(modifiers & Qt::ShiftModifier)) {
        QENDeclarations::SetOverwriteMode(!QENDeclarations::IsOverwriteMode());
        return false;
    }
    if (key == Qt::Key_F4) {
        // The key event arrives at the form, so the box the calendar is meant for is found through
        // the focus.
        mdlCalendar::CalendarForControl(focusWidget());
        return true;
    }
    return false;
}

bool ChooseDatesForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    switch (event->type()) {
    case QEvent::KeyPress: {
        // The boxes leave Insert and F4 to the form.
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only key presses that reach the form itself are handled here; those still addressed to a
        // box go on to it unchanged.
        if (watched == this)
            return formKey(key->key(), key->modifiers());
        break;
    }
    case QEvent::FocusIn:
        if (box)
            DateUtilities::DateBoxLostFocus(box);
        break;
    case QEvent::FocusOut:
        // A box that is no longer visible, as when the form has been hidden, is not validated on
        // losing the focus.
        if (box && box->isVisible())
            DateUtilities::ValidateDateBox(box, QString());
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
