/*
 * Builds a small modal dialog and carries its answers between the widgets and three public fields.
 * The caller fills the fields and calls ShowModal, which loads them into the widgets, runs the
 * dialog through DialogSeam and leaves the answers in the same fields. The two flags are taken
 * over however the dialog ends, the count only by the OK button.
 */
#include "foundation/ui/ProcForm.h"

#include "foundation/text/mdlDecimalInString.h"

#include "foundation/ui/ArrowCursor.h"
#include "foundation/ui/DialogSeam.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

ProcForm::ProcForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProcForm"));
    setModal(true);
    buildLayout();
}

ProcForm::~ProcForm() = default;

void ProcForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<ProcForm>::install(std::move(answerer));
}

void ProcForm::buildLayout()
{
    setWindowTitle(QStringLiteral("Расчет процедур"));
    auto *layout = new QVBoxLayout(this);
    chkDbl = new QCheckBox(QStringLiteral("Процедуры в двойном размере"), this);
    chkDbl->setObjectName(QStringLiteral("chkDbl"));
    layout->addWidget(chkDbl);
    auto *row = new QHBoxLayout;
    chkVagons = new QCheckBox(QStringLiteral("Учитывать количество ж/д накладных ("), this);
    chkVagons->setObjectName(QStringLiteral("chkVagons"));
    txtCount = new QLineEdit(this);
    txtCount->setObjectName(QStringLiteral("txtCount"));
    lblPieces = new QLabel(QStringLiteral("шт.)"), this);
    lblPieces->setObjectName(QStringLiteral("Label1"));
    row->addWidget(chkVagons);
    row->addWidget(txtCount);
    row->addWidget(lblPieces);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOK = new QPushButton(QStringLiteral("ОК"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    buttons->addWidget(cmdOK);
    layout->addLayout(buttons);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void ProcForm::Load()
{
    // A count below 1 shows as an empty box rather than as 0 or a negative number.
    txtCount->setText(CountDocs < 1 ? QString() : QString::number(CountDocs));
    chkDbl->setChecked(IsDblProc);
    chkVagons->setChecked(ToChkVagons);
}

void ProcForm::cmdOK_Click()
{
    // Half away from zero, kept within the 16-bit range of the count.
    const double number = std::round(mdlDecimalInString::LeadingNumber(txtCount->text()));
    // Clamping comes before the cast because a double outside the qint16 range has no defined
    // conversion: 2.5 becomes 3, 40000 becomes 32767.
    CountDocs = qint16(std::clamp(number, -32768.0, 32767.0));
    accept();
}

void ProcForm::done(int result)
{
    // Read before the base class closes the dialog, for acceptance and rejection alike.
    IsDblProc = chkDbl->isChecked();
    ToChkVagons = chkVagons->isChecked();
    QDialog::done(result);
}

void ProcForm::ShowModal()
{
    ArrowCursor arrow;
    Load();
    DialogSeam::Answerers<ProcForm>::run(*this);
    // Read once more, so the fields match the boxes even when the run ended without a call of
    // done().
    IsDblProc = chkDbl->isChecked();
    ToChkVagons = chkVagons->isChecked();
}
