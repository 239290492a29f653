#pragma once

#include "reference/currency/CalcCurrencies.h"
#include "reference/currency/CalculatorEngine.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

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
class frmCalculator : public QDialog
{
public:
    explicit frmCalculator(QWidget *parent = nullptr);
    ~frmCalculator() override;

    QString CodeIn;
    QString CodeOut;
    double NumIn = 0;
    double NumOut = 0;
    bool OK = false;

    // Takes the number of the active text box or grid, shows the window and
    // on "В графу" writes the result back into that box.
    void ShowCalculator();
    // Loads and shows the window modally (or hands it to the test's answerer).
    void ShowModal();
    double RecalcUnit(int IdUnitGroup, double dFrom, int IdUnitFrom, int IdUnitTo, int iRoundTo) const;
    QString UnitName(int IdUnitGroup, int IdUnit) const;

    using Answerer = std::function<void(frmCalculator &)>;
    static void setAnswerer(Answerer answerer);

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdChangeCurrencyDate_Click();
    void cmdAction_Click(int index);
    void cmdCalc_Click(int index);
    void cmdReset_Click();
    void cmdInvert_Click();

    const QList<CalcCurrency> &currencies() const { return m_currencies; }

    // Calculator
    QLabel *lblHistory = nullptr;
    QLineEdit *tNumeric = nullptr;
    QPushButton *cmdAction[4] {};
    QPushButton *cmdCalc[2] {};
    QPushButton *cmdReset = nullptr;
    QPushButton *cmdInvert = nullptr;
    // Currencies
    QLineEdit *tSumma[2] {};
    QComboBox *cmbCurrency[2] {};
    QLineEdit *tCours[2] {};
    QLineEdit *tZa[2] {};
    QLabel *lblABR[2] {};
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

    void buildLayout();
    QWidget *buildCalculatorFrame();
    QWidget *buildCurrencyFrame();
    QWidget *buildUnitTabs();
    void Form_Load();
    void FillCurrencyCombo();
    void FillUnitTabs();
    void SaveSettings();

    void showEngine();
    void afterEvaluation(CalculatorEngine::Outcome outcome);
    bool displayKey(int key, const QString &text);
    bool previewKey(QObject *watched, int key, const QString &text);
    bool numberBoxKey(QLineEdit *box, int key, const QString &text, Qt::KeyboardModifiers modifiers);
    bool currencyListKey(QComboBox *list, const QString &text);

    void CurrencyChosen(int side);
    void RecalcCurrency();
    void RecalcUnits(int tab);
    int tabOf(QObject *widget) const;

    CalculatorEngine m_calc {CalculatorEngine::Style::Converter};
    QList<CalcCurrency> m_currencies;
    QDate m_ratesDate;
    Area m_lastArea = Area::None;
    int m_lastTab = 0;
    bool m_loaded = false;
    bool m_recalculating = false;
    QString m_search;
    QList<QLineEdit *> m_numberBoxes;
};
