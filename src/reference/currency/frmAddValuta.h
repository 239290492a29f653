#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPushButton;

// "Добавить валюту": adds a currency to the workplace's list, or renames one already in it.
class frmAddValuta : public QDialog
{
    Q_OBJECT
public:
    explicit frmAddValuta(QWidget *parent = nullptr);

    using Answerer = std::function<void(frmAddValuta &)>;
    static void setAnswerer(Answerer answerer);

    bool OK = false;
    QString sCode;

    QLineEdit *txtCode = nullptr;
    QLineEdit *txtName = nullptr;
    QLineEdit *txtABR = nullptr;
    QPushButton *cmdClassif = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    void cmdOK_Click();
    // The name and letter code of the typed code from the currency classifier.
    void cmdClassif_Click();
};

namespace mdlValuta {
// Shows the dialog modally; true after OK, the code added or changed in code.
bool ShowAddValuta(QString &code);
} // namespace mdlValuta
