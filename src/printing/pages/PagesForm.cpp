/*
 * Asks the user which pages to print and returns them as one string of numbers with commas between
 * and around them. ask() sets the page count, runs the dialog and reads PagesString, which the OK
 * handler fills and the cancel handler clears. An empty string therefore means that no pages were
 * chosen. The window also switches the mouse pointer between normal and busy as it gains and loses
 * activation.
 */
#include "printing/pages/PagesForm.h"

#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/zavUtilitiesPages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

using Answerers = DialogSeam::Answerers<PagesForm>;

PagesForm::PagesForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PagesForm"));
    setModal(true);
    buildLayout();
}

PagesForm::~PagesForm() = default;

void PagesForm::setAnswerer(Answerer answerer) { Answerers::install(std::move(answerer)); }

void PagesForm::buildLayout()
{
    setWindowTitle(QStringLiteral("Страницы"));
    auto *frame = new QGroupBox(this);
    auto *grid = new QVBoxLayout(frame);
    // Both radio buttons have the same parent, so Qt keeps them exclusive: checking one clears the
    // other, and the code below only ever calls setChecked(true).
    optPages[0] = new QRadioButton(QStringLiteral("все"), frame);
    optPages[1] = new QRadioButton(QStringLiteral("номера"), frame);
    txtPages = new QLineEdit(frame);
    lblPagesTotal = new QLabel(frame);
    lblHint = new QLabel(QStringLiteral("Введите номера и/или диапазоны страниц, разделенные запятыми. Например: 1,3,5-12"), frame);
    lblHint->setWordWrap(true);
    for (int i = 0; i < 2; ++i)
        optPages[i]->setObjectName(QStringLiteral("optPages_%1").arg(i));
    txtPages->setObjectName(QStringLiteral("txtPages"));
    lblPagesTotal->setObjectName(QStringLiteral("lblPagesTotal"));
    grid->addWidget(optPages[0]);
    auto *numbers = new QHBoxLayout;
    numbers->addWidget(optPages[1]);
    numbers->addWidget(txtPages, 1);
    numbers->addWidget(lblPagesTotal);
    grid->addLayout(numbers);
    grid->addWidget(lblHint);
    optPages[0]->setChecked(true);

    cmdOK = new QPushButton(QStringLiteral("ОК"), this);
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdOK->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    txtPages->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText(), so text set by code would
    // leave the chosen option alone.
    connect(txtPages, &QLineEdit::textEdited, this, [this] { optPages[1]->setChecked(true); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void PagesForm::showPagesTotal()
{
    // A count below 1 shows nothing; 12 pages show as "(12)".
    lblPagesTotal->setText(PagesCount >= 1 ? QStringLiteral("(") + QString::number(PagesCount) + QLatin1Char(')') : QString());
}

// The option and the typed text are not reset here, so a form used again opens with the last
// choice.
QString PagesForm::ask(short pagesCount, const QString &caption)
{
    PagesCount = pagesCount;
    PagesString.clear(); // a dialog closed by its window's button is a cancel
    setWindowTitle(caption);
    showPagesTotal();
    zavUtilities::SetMousePointer(zavUtilities::PointerDefault);
    Answerers::run(*this);
    return PagesString;
}

bool PagesForm::event(QEvent *e)
{
    // While the dialog is active the user needs the normal pointer; when another window takes
    // over, the busy one comes back. The event still goes on to QDialog.
    if (e->type() == QEvent::WindowActivate) {
        showPagesTotal();
        zavUtilities::SetMousePointer(zavUtilities::PointerDefault);
    } else if (e->type() == QEvent::WindowDeactivate) {
        zavUtilities::BusyCursor();
    }
    return QDialog::event(e);
}

bool PagesForm::eventFilter(QObject *watched, QEvent *e)
{
    // A click into the field chooses "номера" before anything is typed. The press is then handed
    // to the base filter and not swallowed here.
    if (watched == txtPages && e->type() == QEvent::MouseButtonPress)
        optPages[1]->setChecked(true);
    return QDialog::eventFilter(watched, e);
}

void PagesForm::cmdOK_Click()
{
    QString list;
    const QString typed = txtPages->text().trimmed();
    // "номера" with an empty field counts as all pages. For PagesCount = 3 the list becomes
    // "1,2,3".
    if (optPages[1]->isChecked() && !typed.isEmpty()) {
        if (zavUtilities::ExpandPageList(typed, list, PagesCount, true, false, false) != zavUtilities::PageListOk)
            return; // the parser said what is wrong; the dialog stays open
    } else {
        QStringList every;
        for (int page = 1; page <= PagesCount; ++page)
            every << QString::number(page);
        list = every.join(QLatin1Char(','));
    }
    // The outer commas make each number searchable: in ",1,11," a search for ",1," finds page 1
    // and not 11. With a page count of 0 the list is empty and the result looks like a cancel.
    PagesString = list.isEmpty() ? QString() : QLatin1Char(',') + list + QLatin1Char(',');
    // PagesString must be set before this, because accept() ends the dialog and ask() then returns
    // the string.
    accept();
    QCoreApplication::processEvents();
}

void PagesForm::cmdCancel_Click()
{
    PagesString.clear();
    reject();
    QCoreApplication::processEvents();
}
