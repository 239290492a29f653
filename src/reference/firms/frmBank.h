#pragma once

#include "foundation/db/DataControl.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Банковские реквизиты": the bank accounts of one firm (by its INN) of
// VRK.db, added, edited, browsed and deleted, one of them chosen; or, asked
// for a passport number, the firm's deal passports with their banks.
class frmBank : public QDialog
{
    Q_OBJECT
public:
    explicit frmBank(QWidget *parent = nullptr);
    ~frmBank() override;

    QString ID;        // in: the firm's INN; empty: nothing may be edited
    QString NPassport; // in: not empty asks for the deal passports; out: the chosen passport
    QString DPassport;
    QString OKPO, BankName, Address, Account, CurrencyCode;
    qint32 BankID = 0;
    bool OK = false;

    // Loads the rows for ID and NPassport and shows the dialog modally.
    void ShowModal();
    using Answerer = std::function<void(frmBank &)>;
    static void setAnswerer(Answerer answerer);

    void Load();
    bool passportMode() const { return m_passportMode; }
    void cmdAdd_Click();
    void cmdDelete_Click();
    void cmdOK_Click();
    void MovePrevious();
    void MoveNext();
    void ChoosePassport(int index);

    QList<QLineEdit *> tBank; // 0 to 5
    QLabel *lblID = nullptr;
    QLabel *Label2_0 = nullptr;
    QComboBox *Combo1 = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdDelete = nullptr;
    QPushButton *cmdOK = nullptr;
    QList<QPushButton *> sscArrow;
    DataControl &data() { return m_data; }

    // F4 or a double click on a box of an account: the currency's classifier for the currency
    // box, the bank classifier for the others; the chosen values go into the boxes.
    void Classif(QLineEdit *box);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void fillPassports();
    void openRows();
    void showRow();
    void writeRow();
    void setEditing(bool on);
    QStringList columns() const;
    void unload();

    DataControl m_data;
    bool m_passportMode = false;
    bool m_loaded = false;
    bool m_unloaded = false;
};
