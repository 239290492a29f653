/*
 * Asks for a start date and an optional end date in a modal dialog. ShowModal clears OK and hands
 * control to DialogSeam; the OK button turns the boxes into dd.MM.yyyy texts, stores them in
 * sDateFrom and sDateTo and sets OK. After a cancel OK is still false, so it has to be checked
 * before the two texts are used. The check box switches the end date on and off by enabling its
 * controls.
 */
#include "foundation/ui/BetweenDateForm.h"

#include "foundation/system/Clock.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/mdlCalendar.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// The typed text is brought to one notation; an invalid date comes out as empty text.
QString dateBoxText(QLineEdit *box, const QDate &today)
{
    QString text = box->text();
    return DateUtilities::ParseDateText(text, today).toString(QStringLiteral("dd.MM.yyyy"));
}

} // namespace

BetweenDateForm::BetweenDateForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BetweenDateForm"));
    setModal(true);
    buildLayout();
    const QString today = Clock::today().toString(QStringLiteral("dd.MM.yyyy"));
    for (QLineEdit *box : tDate)
        box->setText(today);
}

BetweenDateForm::~BetweenDateForm() = default;

void BetweenDateForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<BetweenDateForm>::install(std::move(answerer));
}

void BetweenDateForm::buildLayout()
{
    setWindowTitle(QStringLiteral("Выборка по дате"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("с"), this), 0, 0);
    chkDateTill = new QCheckBox(QStringLiteral("по"), this);
    chkDateTill->setObjectName(QStringLiteral("chkDateTill"));
    chkDateTill->setChecked(true);
    layout->addWidget(chkDateTill, 1, 0);
    for (int i = 0; i < 2; ++i) {
        tDate[i] = new QLineEdit(this);
        tDate[i]->setObjectName(QStringLiteral("tDate_%1").arg(i));
        tDate[i]->setMaxLength(DateUtilities::DateTextLength);
        tDate[i]->installEventFilter(this);
        Command1[i] = new QPushButton(QStringLiteral("..."), this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        // Otherwise a focused "..." button would take the Enter key away from OK.
        Command1[i]->setAutoDefault(false);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { mdlCalendar::CalendarForControl(tDate[i]); });
        layout->addWidget(tDate[i], i, 1);
        layout->addWidget(Command1[i], i, 2);
    }
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    layout->addWidget(cmdOk, 2, 1, 1, 2);
    connect(cmdOk, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(chkDateTill, &QCheckBox::toggled, this, [this] { chkDateTill_Click(); });
}

void BetweenDateForm::chkDateTill_Click()
{
    const bool till = chkDateTill->isChecked();
    tDate[1]->setEnabled(till);
    Command1[1]->setEnabled(till);
}

bool BetweenDateForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The selection waits for the event loop, since the mouse press that brought the focus
        // would clear it again; with box as context, the call lapses if the box is destroyed
        // first.
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box)
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

void BetweenDateForm::ShowModal()
{
    // Cleared first, so a reused form that is closed without OK doesn't report its previous
    // answer.
    OK = false;
    DialogSeam::Answerers<BetweenDateForm>::run(*this);
}

void BetweenDateForm::cmdOk_Click()
{
    // One reading of the day serves both boxes, even when midnight passes between them.
    const QDate today = Clock::today();
    sDateFrom = dateBoxText(tDate[0], today);
    // The enabled state set by chkDateTill_Click decides: a switched-off end date gives empty
    // text, whatever the box still shows.
    sDateTo = tDate[1]->isEnabled() ? dateBoxText(tDate[1], today) : QString();
    OK = true;
    accept();
}
