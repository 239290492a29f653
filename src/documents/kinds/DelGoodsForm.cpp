/*
 * Asks whether to delete the current goods item or a range of items, and leaves the answer in
 * public fields. ShowModal presets a cancel, Command1_Click checks the input and stores the
 * choice, and the dialog's result then decides whether the cancel stands. The caller reads
 * isCancel first, then DelCurrGoods, and the range only when both are false.
 */
#include "documents/kinds/DelGoodsForm.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/DialogSeam.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The number a box's text begins with, rounded to a whole number; 0 when there is none.
int leadingNumber(const QString &text)
{
    // Takes an optional sign and a decimal part after a point or a comma, and ignores what
    // follows: "12,5 kg" is read as 12.5 and rounded to 13, "5-7" gives 5, and "abc" gives 0.
    static const QRegularExpression number(QStringLiteral("^\\s*[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    QString digits = m.captured(0).trimmed();
    digits.replace(QLatin1Char(','), QLatin1Char('.'));
    const double value = digits.toDouble();
    // Limited to the 16-bit range before rounding, so the later casts to qint16 cannot wrap: 40000
    // becomes 32767.
    return value > 32767 ? 32767 : value < -32768 ? -32768 : int(std::lround(value));
}

} // namespace

DelGoodsForm::DelGoodsForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DelGoodsForm"));
    setWindowTitle(QStringLiteral("Удаление товаров"));
    buildLayout();
    optGoods_0->setChecked(true);
    optGoods_Click();
}

void DelGoodsForm::buildLayout()
{
    optGoods_0 = new QRadioButton(QStringLiteral("Текущий товар"), this);
    optGoods_0->setObjectName(QStringLiteral("optGoods_0"));
    optGoods_1 = new QRadioButton(QStringLiteral("Несколько товаров"), this);
    optGoods_1->setObjectName(QStringLiteral("optGoods_1"));
    txtFrom = new QLineEdit(QStringLiteral("1"), this);
    txtFrom->setObjectName(QStringLiteral("txtFrom"));
    // Starts empty, which leadingNumber reads as 0, so a range is refused until the user fills
    // this box.
    txtTo = new QLineEdit(this);
    txtTo->setObjectName(QStringLiteral("txtTo"));
    Command1_0 = new QPushButton(QStringLiteral("ОК"), this);
    Command1_0->setObjectName(QStringLiteral("Command1_0"));
    Command1_0->setDefault(true);
    Command1_1 = new QPushButton(QStringLiteral("Отмена"), this);
    Command1_1->setObjectName(QStringLiteral("Command1_1"));

    auto *range = new QGridLayout;
    range->addWidget(new QLabel(QStringLiteral("C"), this), 0, 0);
    range->addWidget(txtFrom, 0, 1);
    range->addWidget(new QLabel(QStringLiteral("По"), this), 0, 2);
    range->addWidget(txtTo, 0, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1_0);
    buttons->addWidget(Command1_1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(optGoods_0);
    layout->addWidget(optGoods_1);
    layout->addLayout(range);
    layout->addLayout(buttons);

    // One connection covers both buttons: radio buttons of one parent exclude each other, so
    // choosing either toggles optGoods_0.
    connect(optGoods_0, &QRadioButton::toggled, this, [this] { optGoods_Click(); });
    connect(Command1_0, &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1_1, &QPushButton::clicked, this, [this] { Command1_Click(1); });
}

void DelGoodsForm::optGoods_Click()
{
    const bool several = optGoods_1->isChecked();
    txtFrom->setEnabled(several);
    txtTo->setEnabled(several);
}

void DelGoodsForm::Command1_Click(int index)
{
    if (index == 1) {
        isCancel = true;
        reject();
        return;
    }
    if (optGoods_0->isChecked()) {
        DelCurrGoods = true;
        accept();
        return;
    }
    int from = leadingNumber(txtFrom->text());
    int to = leadingNumber(txtTo->text());
    // Text without a number arrives here as 0 and is refused together with zero and negative
    // numbers; the dialog stays open for a correction.
    if (from < 1 || to < 1) {
        MsgBox(QStringLiteral("Некорректные номера товаров"), MessageSeam::Information);
        return;
    }
    // A range typed backwards is accepted: 7 to 3 becomes 3 to 7, so FromGoods is never above
    // ToGoods.
    if (to < from)
        std::swap(from, to);
    FromGoods = qint16(from);
    ToGoods = qint16(to);
    DelCurrGoods = false;
    accept();
}

void DelGoodsForm::ShowModal()
{
    // A dialog closed without a choice is a cancel.
    isCancel = true;
    // Clears the choice of an earlier run of the same object. FromGoods and ToGoods are not reset
    // and have a meaning only after an accepted range.
    DelCurrGoods = false;
    DialogSeam::Answerers<DelGoodsForm>::run(*this);
    if (result() == QDialog::Accepted)
        isCancel = false;
}

void DelGoodsForm::setAnswerer(Answerer answerer) { DialogSeam::Answerers<DelGoodsForm>::install(std::move(answerer)); }
