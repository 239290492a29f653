#pragma once

#include "foundation/ui/DialogSeam.h"
#include "reference/currency/CalculatorWindow.h"

#include <QDate>
#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// "Калькулятор/конвертер": a four-function calculator, a converter of a sum
// between two of the workplace's currencies (at their current rates or the
// archive's rates of a chosen day) and converters of length, mass and volume.
// "В графу" puts the number of the area used last into the box that was
// active when the window was opened.
class frmCalculator : public CalculatorWindow
{
public:
    explicit frmCalculator(QWidget *parent = nullptr);

    // Takes the number of the active text box or grid, shows the window and
    // on "В графу" writes the result back into that box.
    void ShowCalculator();
    // Loads and shows the window modally (or hands it to the test's answerer).
    void ShowModal()
    {
        Form_Load();
        DialogSeam::Answerers<frmCalculator>::run(*this);
    }
    double RecalcUnit(int IdUnitGroup, double dFrom, int IdUnitFrom, int IdUnitTo, int iRoundTo) const;
    QString UnitName(int IdUnitGroup, int IdUnit) const;

    using Answerer = DialogSeam::Answerers<frmCalculator>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<frmCalculator>::install(std::move(answerer)); }

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdChangeCurrencyDate_Click();

    // Currencies
    QComboBox *cmbCurrency[2] {};
    QLabel *lblCurrencyDate = nullptr;
    QPushButton *cmdChangeCurrencyDate = nullptr;
    // Units
    QTabWidget *TabUnits = nullptr;
    QLineEdit *tUnitCount[6] {};
    QComboBox *cmbUnit[6] {};
    QCheckBox *chkUnitRound[3] {};
    QLineEdit *tUnitRound[3] {};
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Area { None, Display, Sum, Units };

    QWidget *buildCurrencyFrame();
    QWidget *buildUnitTabs();
    void Form_Load();
    void FillCurrencyCombo();
    void FillUnitTabs();
    void SaveSettings();

    void afterEvaluation(CalculatorEngine::Outcome outcome) override;
    void engineShown() override;
    bool previewKey(QObject *watched, int key, const QString &text);
    bool numberBoxKey(QLineEdit *box, int key, const QString &text, Qt::KeyboardModifiers modifiers);

    void CurrencyChosen(int side);
    void RecalcCurrency();
    void RecalcUnits(int tab);
    int tabOf(QObject *widget) const;

    QDate m_ratesDate;
    Area m_lastArea = Area::None;
    int m_lastTab = 0;
    bool m_loaded = false;
    bool m_recalculating = false;
    QList<QLineEdit *> m_numberBoxes;
};
