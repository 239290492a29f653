/*
 * Lets the user pick one date from the rate archive. The constructor asks mdlValuta for the
 * archived dates and fills the combo box through DatesList. The buttons leave either the chosen
 * text or an empty string in ValDate, which ChooseDate returns after DialogSeam has run the
 * window. The text must stay in the dd.MM.yyyy form, because ValutaForm::FromArchive parses it
 * back with that format.
 */
#include "reference/currency/ValDatesForm.h"

#include "reference/currency/mdlValuta.h"

#include "foundation/ui/DialogSeam.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>

void ValDatesForm::setAnswerer(Answerer answerer)
{
    DialogSeam::Answerers<ValDatesForm>::install(std::move(answerer));
}

QString ValDatesForm::ChooseDate()
{
    ValDatesForm form;
    DialogSeam::Answerers<ValDatesForm>::run(form);
    return form.ValDate;
}

// With Saturday the 2nd archived and the 3rd and 4th not, the entries are 4, 3, 2. A Sunday or
// Monday for which archived() is true is skipped here: it has its own place in dates and would
// otherwise be listed twice.
QStringList ValDatesForm::DatesList(const QList<QDate> &dates, const std::function<bool(const QDate &)> &archived)
{
    QStringList entries;
    const auto add = [&entries](const QDate &d) { entries << d.toString(QStringLiteral("dd.MM.yyyy")); };
    for (const QDate &d : dates) {
        if (d.dayOfWeek() == Qt::Saturday) {
            if (!archived(d.addDays(2)))
                add(d.addDays(2));
            if (!archived(d.addDays(1)))
                add(d.addDays(1));
        }
        add(d);
    }
    return entries;
}

ValDatesForm::ValDatesForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ValDatesForm"));
    setWindowTitle(QStringLiteral("Архив валют"));
    lblInfo = new QLabel(QStringLiteral("Есть сведения по датам:"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    comboValList = new QComboBox(this);
    comboValList->setObjectName(QStringLiteral("comboValList"));
    cmdRead = new QPushButton(QStringLiteral("Извлечь из архива"), this);
    cmdRead->setObjectName(QStringLiteral("cmdRead"));
    cmdCancel = new QPushButton(QStringLiteral("Отмена"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdRead);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo);
    layout->addWidget(comboValList);
    layout->addLayout(buttons);
    connect(cmdRead, &QPushButton::clicked, this, [this] {
        ValDate = comboValList->currentText();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        ValDate.clear();
        reject();
    });

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<QDate> dates = mdlValuta::ArchiveDates();
    // With no dates cmdRead is disabled, so ValDate can only stay empty and the caller reads
    // nothing.
    if (dates.isEmpty()) {
        comboValList->setEnabled(false);
        cmdRead->setEnabled(false);
        lblInfo->setText(QStringLiteral("Архив валюты пуст"));
    } else {
        // A set, so that the two lookups for each Saturday don't scan the whole list.
        const QSet<QDate> archived(dates.cbegin(), dates.cend());
        comboValList->addItems(DatesList(dates, [&archived](const QDate &d) { return archived.contains(d); }));
        comboValList->setCurrentIndex(0);
    }
    QApplication::restoreOverrideCursor();
}
