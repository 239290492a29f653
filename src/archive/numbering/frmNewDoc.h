#pragma once

#include <QDate>
#include <QDialog>
#include <QString>

#include <array>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Создание нового документа": the journal of the new document, how it is
// made, the customs post and the date of its number, and the options of the
// chosen way. The creation itself reads the public members after the dialog
// has closed.
class frmNewDoc : public QDialog
{
public:
    static constexpr int ModeNewDoc = 0;   // "НОВЫЙ документ"
    static constexpr int ModeFromArc = 1;  // "По ОБРАЗЦУ"
    static constexpr int ModeFromMxr = 2;  // "На основе ДО1 (Борхан)"
    static constexpr int ModeFromVrk = 3;  // "На основе ДТ (Кварнис)"
    static constexpr int ModeFromTir6 = 4; // "На основе TIR6"

    // Reads the five stored options.
    explicit frmNewDoc(QWidget *parent = nullptr);
    // Writes the five options back.
    ~frmNewDoc() override;

    // Set by the opener: the warehouse program is installed, so its way is offered.
    bool MxrInstalled = false;

    bool IsOK = false;
    int FromType = -1;
    bool IsWithDop = false;
    bool UseRefNumFromSample = false;
    bool GroupTnved = false;
    bool FilterDoc44 = false;
    bool FilterDup44 = false;
    bool FilterDup40 = false;
    QDate NewDate;
    QString NewNDCustCode;

    // The chosen journal (a document kind, -1 none).
    int Journal() const { return m_journal; }
    void SetJournal(int kind);
    void UpdateSourceOptions();

    // Fills the boxes and chooses the main window's kind; runs the dialog
    // (or the test's answerer); true when closed with OK.
    void Load();
    bool ShowModal();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLineEdit *txtJournal = nullptr;
    QPushButton *cmdJournal = nullptr;
    QLineEdit *txtCustCode = nullptr;
    QLineEdit *tDate = nullptr;
    std::array<QRadioButton *, 5> optFromType {};
    QCheckBox *chkWithDop = nullptr;
    QCheckBox *chkUseRefNum = nullptr;
    QCheckBox *chkGroupTnved = nullptr;
    QCheckBox *chkFilterDoc44 = nullptr;
    QCheckBox *chkFilterDup = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    // What the dialog asks of the customs XML converter, which sits above it; an empty entry counts as "no".
    struct Services
    {
        std::function<bool(int kind)> isConvAvailable;         // the kind's declaration files can be read
    };
    static Services &services();

    using Answerer = std::function<void(frmNewDoc &)>;
    static void setAnswerer(Answerer answerer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void optFromType_Click(int index);
    void chooseJournal();
    void chooseCustomsOffice();
    int checkedWay() const;
    void readOptions();
    void writeOptions() const;

    int m_journal = -1;
    bool m_loaded = false;
};
