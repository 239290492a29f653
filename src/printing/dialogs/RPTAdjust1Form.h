#pragma once

#include <QDialog>
#include <QMap>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Настройка печати": the printer, and one printed form opened in the form
// adjustment, restored from the distribution, or all forms renewed.
class RPTAdjust1Form : public QDialog
{
    Q_OBJECT
public:
    explicit RPTAdjust1Form(QWidget *parent = nullptr);
    ~RPTAdjust1Form() override;

    // Opens the dialog modally (through the dialog seam) and restores the
    // default printer as its unload says.
    static void Show();
    using Answerer = std::function<void(RPTAdjust1Form &)>;
    static void setAnswerer(Answerer answerer);

    void Load();
    void Unload();
    // Catalogue index of the chosen form, -1 when none is chosen.
    int SelectedReportIndex() const;
    bool busy() const { return m_busy; }

    void cmdAdjustJEP_Click();
    void cmdRestore_Click();
    void cmdRenewJEP_Click();
    void cmdSelectPrinter_Click();

    QMap<int, QRadioButton *> optDoc; // by option number
    QLabel *PrinterName = nullptr;
    QToolButton *cmdSelectPrinter = nullptr;
    QCheckBox *chkSavePrnAsDefault = nullptr;
    QPushButton *cmdAdjustJEP = nullptr;
    QPushButton *cmdRestore = nullptr;
    QPushButton *cmdRenewJEP = nullptr;
    QPushButton *cmdExit = nullptr;

public:
    void reject() override; // "Закрыть" and the window's close; nothing while a form is adjusted

private:
    void buildControls();

    bool m_busy = false;
    bool m_unloaded = false;
};
