#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;

// The workstation's own firm: name, address, statistical and tax codes, the
// broker licence and the rouble and currency bank accounts. Kept in the
// settings under MAIN\USER, MAIN\RUB and MAIN\CURRENCY, and shown in the text
// boxes UserInfo_0 .. UserInfo_16 of the settings dialog's page
// "Пользователь". Getters and setters never touch the settings; destroying
// an object that has read its fields writes them back. The program's one
// instance is written by the shutdown instead, while the settings are
// certainly still those of this run.
class ARMUserClass
{
public:
    ARMUserClass() = default;
    ~ARMUserClass();
    ARMUserClass(const ARMUserClass &) = delete;
    ARMUserClass &operator=(const ARMUserClass &) = delete;

    // The form whose UserInfo boxes LoadTextBoxes and SaveTextBoxes use; none drops it.
    void SetForm(QWidget *fo) { m_form = fo; }
    void setSaveOnDestroy(bool save) { m_saveOnDestroy = save; }
    // Writes every field; nothing when the fields were never read (they would empty the settings).
    void SaveUserConfig();
    void ReadUserConfig();
    void LoadTextBoxes();
    void SaveTextBoxes();

    QString FirmName() const { return sFirm; }
    void setFirmName(const QString &value) { sFirm = value; }
    QString FirmAdress() const { return sAdress; }
    void setFirmAdress(const QString &value) { sAdress = value; }
    QString UserName() const { return sUserName; }
    void setUserName(const QString &value) { sUserName = value; }
    QString Place() const { return sPlace; }
    void setPlace(const QString &value) { sPlace = value; }
    QString OKPO() const { return sOKPO; }
    void setOKPO(const QString &value) { sOKPO = value; }
    QString Code() const { return sCode; }
    void setCode(const QString &value) { sCode = value; }
    QString SOATO() const { return sSOATO; }
    void setSOATO(const QString &value) { sSOATO = value; }
    QString BrokerCode() const { return sBrokerCode; }
    void setBrokerCode(const QString &value) { sBrokerCode = value; }
    QString BrokerDate() const { return sBrokerDate; }
    void setBrokerDate(const QString &value) { sBrokerDate = value; }
    QString RBankName() const { return sRBankName; }
    QString VBankName() const { return sVBankName; }
    QString RBankAdress() const { return sRBankAdress; }
    QString VBankAdress() const { return sVBankAdress; }
    QString RBankOKPO() const { return sRBankOKPO; }
    QString VBankOKPO() const { return sVBankOKPO; }
    QString RAccount() const { return sRAccount; }
    QString VAccount() const { return sVAccount; }
    QString INN() const { return sINN; }
    void setINN(const QString &value) { sINN = value; }

    QString sINN, sOKPO, sFirm, sAdress, sCode, sSOATO, sBrokerCode, sBrokerDate, sUserName, sPlace;
    QString sRBankOKPO, sRBankName, sRBankAdress, sRAccount;
    QString sVBankOKPO, sVBankName, sVBankAdress, sVAccount;

private:
    struct Item
    {
        const char *key;   // below the program's root
        const char *value; // value name
        QString ARMUserClass::*field;
        int box; // index of the UserInfo box; -1 for none
    };
    static const Item kItems[];

    QLineEdit *box(int index) const;
    bool BoxesDiffer() const;

    QPointer<QWidget> m_form;
    bool m_loaded = false;
    bool m_saveOnDestroy = true;
};

// The program's one instance, made on first use; the shutdown writes it to the settings.
ARMUserClass &ARMUser();
