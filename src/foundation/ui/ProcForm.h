#pragma once

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the number of documents a procedure count covers, and whether
// the procedures count double and the railway bills count.
class ProcForm : public QDialog
{
public:
    explicit ProcForm(QWidget *parent = nullptr);
    ~ProcForm() override;

    qint16 CountDocs = 0;
    bool IsDblProc = false;
    bool ToChkVagons = false;

    QLineEdit *txtCount = nullptr;
    QCheckBox *chkDbl = nullptr;
    QCheckBox *chkVagons = nullptr;
    QLabel *lblPieces = nullptr;
    QPushButton *cmdOK = nullptr;

    void Load();
    void ShowModal();
    void cmdOK_Click();

    using Answerer = std::function<void(ProcForm &)>;
    static void setAnswerer(Answerer answerer);

protected:
    void done(int result) override;

private:
    void buildLayout();
};
