#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTemporaryDir;

// "Загрузка курсов валют из Интернет": the settings of the download (kept under
// MAIN\ВАЛЮТА\Загрузка из Интернет) and the download run: the central bank's
// daily and monthly XML lists, or one rate bulletin from a file server folder.
class CurrencyFromINetForm : public QDialog
{
    Q_OBJECT
public:
    struct Settings
    {
        bool UseToday = true;
        QDate RatesDate;
        bool CbServer = false;
        bool EnsureMonthly = false;
        QString ServerAddress;
        int FileNameFormat = 0; // 0 valDDMM.txt, 1 valYY-MM-DD.txt
        bool SaveFile = false;
        bool DontShowBeforeLoading = false;
    };
    static QString CentralBankAddress(); // https://www.cbr.ru/

    explicit CurrencyFromINetForm(QWidget *parent = nullptr);
    ~CurrencyFromINetForm() override;

    // The settings window; always false (OK saves the settings).
    static bool Config();
    // Downloads and loads the rates of vDate (today when invalid); true when loaded.
    static bool LoadFile(const QDate &vDate, bool bForceSilentMode, bool bHideFileNotFound);
    using Answerer = std::function<void(CurrencyFromINetForm &)>;
    static void setAnswerer(Answerer answerer);

    void LoadSettings();
    void SaveSettings() const;
    void ShowSettings();
    // OK: reads and checks the controls; false (with the message) keeps the window open.
    bool ReadControls();
    bool DownloadRates(bool hideNotFound);
    QString CbrQuery(bool daily) const;
    QString RateFileNameFor(const QDate &date, bool exact) const;
    bool FindListedRateFile(const QDate &date, QString &name) const;
    bool LoadFTPDirInfo(bool &cancelled);
    // Whether the monthly list is fetched before the daily one.
    bool MonthlyWanted() const;

    Settings settings;
    bool Confirmed = false;
    QString DirListing;

    QRadioButton *optDate_0 = nullptr;
    QRadioButton *optDate_1 = nullptr;
    QLineEdit *tDate_0 = nullptr;
    QCheckBox *chkCBAlwaysCheckMonthly = nullptr;
    QRadioButton *optServer_0 = nullptr;
    QRadioButton *optServer_1 = nullptr;
    QLineEdit *txtRemoteServer = nullptr;
    QRadioButton *optFileNameFormat_0 = nullptr;
    QRadioButton *optFileNameFormat_1 = nullptr;
    QCheckBox *chkSaveFile = nullptr;
    QLabel *lblDir = nullptr;
    QPushButton *cmdFind = nullptr;
    QCheckBox *chkDontShowBeforeLoading = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void serverChosen(bool centralBank);
    bool downloadOne(const QString &name, const QString &path, bool hideNotFound, bool &goOn);
    QString downloadFolder();

    std::unique_ptr<QTemporaryDir> m_temp;
};
