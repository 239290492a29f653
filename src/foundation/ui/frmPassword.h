#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

// The login password prompt. The caller sets Pass (the stored, protected
// form of the expected password), shows the form and reads isCancel.
class frmPassword : public QDialog
{
public:
    explicit frmPassword(QWidget *parent = nullptr);
    ~frmPassword() override;

    QString Pass;
    bool isCancel = true;

    QLineEdit *Text1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *Command1_0 = nullptr; // OK
    QPushButton *Command1_1 = nullptr; // Отмена

    void ShowModal();
    void Command1_Click(int index);

    // Compares the typed password (upper-cased) with its stored form. The
    // settings code installs it; with none installed no password matches.
    using Check = std::function<bool(const QString &typedUpper, const QString &stored)>;
    static void setPasswordCheck(Check check);

    using Answerer = std::function<void(frmPassword &)>;
    static void setAnswerer(Answerer answerer);

private:
    void buildLayout();
};
