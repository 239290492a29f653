#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Сохранить документ под новым номером": shows the number under which the
// open document will be copied (a number taken from the journal's counter;
// the user may type another free one) and makes the copy on OK.
class SaveAs : public QDialog
{
public:
    explicit SaveAs(QWidget *parent = nullptr);

    // True when no copy is to be made (cancelled, or no number could be had).
    bool NoSaveAs = true;

    // Takes the new number; without one NoSaveAs is set.
    void Load();
    // Runs the dialog (or the test's answerer) unless Load found no number;
    // true when the copy was made.
    bool ShowModal();
    void cmdOK_Click();
    void cmdCancel_Click();

    QString NewNumber() const { return m_newNd; }

    QLabel *lblNewNDCaption = nullptr;
    QLineEdit *txtNewND = nullptr;
    QCheckBox *chkSaveDop = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

    using Answerer = std::function<void(SaveAs &)>;
    static void setAnswerer(Answerer answerer);

private:
    void buildLayout();
    bool newNumberFree(const QString &nd);

    int m_kind = -1;
    QString m_newNd;
    bool m_copied = false;
};

// The save-as dialog: copies the current document under a new number and makes it current;
// false when the user cancelled or nothing was copied.
bool ShowSaveAsDialog();
