#pragma once

#include "foundation/ui/DialogSeam.h"

#include <QDialog>

#include <array>
#include <memory>

class ChoiceDocForm;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Recordset;

// "Поиск писем": finds the letters of the chooser's letter list by a vehicle
// or wagon number, or by a document number, of their SMGS, CMR, internal
// railway waybill or export instruction, newest letter first; "Поиск далее"
// walks the finds and the letter list follows each one.
class FindLetterForm : public QDialog
{
public:
    explicit FindLetterForm(ChoiceDocForm &chooser);
    ~FindLetterForm() override;

    // The chooser's letter list (its letter id column DOC_ID).
    Recordset *rsSource = nullptr;

    std::array<QRadioButton *, 2> optChoice {};
    QLineEdit *txtTrNum = nullptr;
    QLineEdit *txtNNum = nullptr;
    QGroupBox *fTrPrim = nullptr;
    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QGroupBox *Frame3 = nullptr;
    // Of each group: the document number (0) and the vehicle number (1).
    std::array<QLabel *, 2> txtSMGS {};
    std::array<QLabel *, 2> txtCMR {};
    std::array<QLabel *, 2> txtIntRWB {};
    std::array<QLabel *, 2> txtExpInstr {};
    QPushButton *cmdFind = nullptr;
    QPushButton *cmdExit = nullptr;

    void cmdFind_Click();
    void ShowModal() { DialogSeam::Answerers<FindLetterForm>::run(*this); }
    using Answerer = DialogSeam::Answerers<FindLetterForm>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<FindLetterForm>::install(std::move(answerer)); }

private:
    struct Search;
    void buildLayout();
    void newSearch();
    void nextFind();
    void showFirstActive();
    void closeSearches();

    ChoiceDocForm &m_chooser;
    std::array<std::unique_ptr<Search>, 4> m_searches;
};

// The service-menu search of the letters of the chooser.
void FindLetter(ChoiceDocForm &chooser);
