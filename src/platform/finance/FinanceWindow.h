#pragma once

#include "platform/finance/FinanceData.h"

#include "foundation/ui/DialogSeam.h"

#include <QDialog>

class QTableWidget;
class QTabWidget;

// The window of the finance program: the contracts (number, date, firm) and
// accounts (number, bank, currency) entered and kept in its folder, or one of
// the two lists to choose from.
class FinanceWindow : public QDialog
{
public:
    enum Mode { Edit, ChooseContract, ChooseAccount };

    FinanceWindow(Mode mode, const QString &folder, QWidget *parent = nullptr);

    // Loads the book; false (said) when the folder's data cannot be read or, to choose, are missing.
    bool Load();
    void ShowModal() { DialogSeam::Answerers<FinanceWindow>::run(*this); }
    using Answerer = DialogSeam::Answerers<FinanceWindow>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<FinanceWindow>::install(std::move(answerer)); }

    // To choose: the row whose number is this one is current.
    void preselect(const QString &number);

    QTableWidget *contracts() const { return m_contracts; }
    QTableWidget *accounts() const { return m_accounts; }
    QTabWidget *tabs() const { return m_tabs; }

    void addRow();
    void removeRow();
    // Edit: the rows checked and written; false (said) when a row is not sound.
    bool saveBook();
    void choose();

    bool OK = false;
    FinanceData::Contract chosenContract;
    FinanceData::Account chosenAccount;

private:
    QTableWidget *currentTable() const;
    void fill();

    Mode m_mode;
    QString m_folder;
    FinanceData::Book m_book;
    QTabWidget *m_tabs = nullptr;
    QTableWidget *m_contracts = nullptr;
    QTableWidget *m_accounts = nullptr;
};
