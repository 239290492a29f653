/*
 * Asks for a password and keeps asking until it is accepted or the user gives up. OK hands the
 * typed text and Pass to a check shared by all forms and closes the dialog only when that check
 * agrees. The check therefore has to be installed before the form is of use, and callers read
 * isCancel afterwards.
 */
#include "foundation/ui/frmPassword.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/DialogSeam.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

frmPassword::Check &installedCheck()
{
    static frmPassword::Check check;
    return check;
}

} // namespace

frmPassword::frmPassword(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPassword"));
    setModal(true);
    buildLayout();
}

frmPassword::~frmPassword() = default;

void frmPassword::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<frmPassword>::install(std::move(answerer));
}

void frmPassword::setPasswordCheck(Check check)
{
    installedCheck() = std::move(check);
}

void frmPassword::buildLayout()
{
    setWindowTitle(QStringLiteral("Введите пароль"));
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Введите пароль для входа в программу"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setEchoMode(QLineEdit::Password);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    Command1_0 = new QPushButton(QStringLiteral("OK"), this);
    Command1_0->setObjectName(QStringLiteral("Command1_0"));
    Command1_0->setDefault(true);
    Command1_1 = new QPushButton(QStringLiteral("Отмена"), this);
    Command1_1->setObjectName(QStringLiteral("Command1_1"));
    buttons->addWidget(Command1_0);
    buttons->addWidget(Command1_1);
    layout->addLayout(buttons);
    connect(Command1_0, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1_1, &QPushButton::clicked, this, [this] { Command1_Click(1); });
}

void frmPassword::Command1_Click(int index)
{
    // Button 0 is OK; any other index cancels without running the check.
    if (index != 0) {
        isCancel = true;
        reject();
        return;
    }
    const Check check = installedCheck();
    // An empty check is tested first, since calling an empty std::function throws. Upper-casing
    // the input makes its letter case irrelevant.
    if (check && check(Text1->text().toUpper(), Pass)) {
        isCancel = false;
        accept();
        return;
    }
    MsgBox(QStringLiteral("Набранный пароль входа неверен. Повторите."), MessageSeam::Critical);
    // The dialog stays open with the rejected text selected, so the next keystroke replaces it.
    Text1->selectAll();
    Text1->setFocus();
}

void frmPassword::ShowModal()
{
    // Escape and the window's close button bypass Command1_Click, so cancelled must be the state
    // from the start.
    isCancel = true;
    DialogSeam::Answerers<frmPassword>::run(*this);
}
