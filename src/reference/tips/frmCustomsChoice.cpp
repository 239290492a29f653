/*
 * Builds and runs a small modal list from which the user picks one customs office. The caller adds
 * the lines with addOffice, runs showModal, then checks the dialog result and reads
 * selectedCounter. The button and a double click on a line both end in accept.
 */
#include "reference/tips/frmCustomsChoice.h"

#include "foundation/ui/DialogSeam.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using Seam = DialogSeam::Answerers<frmCustomsChoice>;

} // namespace

frmCustomsChoice::frmCustomsChoice(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCustomsChoice"));
    setWindowTitle(QStringLiteral("Выбор таможен"));
    TipsList = new QListWidget(this);
    TipsList->setObjectName(QStringLiteral("TipsList"));
    Command1 = new QPushButton(QStringLiteral("ОK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TipsList);
    layout->addWidget(Command1, 0, Qt::AlignRight);
    resize(520, 220);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(TipsList, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void frmCustomsChoice::addOffice(const QString &line, qint64 counter)
{
    auto *item = new QListWidgetItem(line, TipsList);
    item->setData(Qt::UserRole, counter);
    // The first line added becomes current, so accepting at once returns that office and not 0.
    if (TipsList->count() == 1)
        TipsList->setCurrentRow(0);
}

int frmCustomsChoice::count() const
{
    return TipsList->count();
}

qint64 frmCustomsChoice::selectedCounter() const
{
    const QListWidgetItem *item = TipsList->currentItem();
    // A current line need not be selected, so both are checked before its Counter is read.
    return item && item->isSelected() ? item->data(Qt::UserRole).toLongLong() : 0;
}

void frmCustomsChoice::showModal()
{
    Seam::run(*this);
}

void frmCustomsChoice::setAnswerer(Answerer answerer)
{
    Seam::install(std::move(answerer));
}
