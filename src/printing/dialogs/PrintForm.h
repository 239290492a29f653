#pragma once

#include "printing/host/PrintJob.h"

#include <QDialog>
#include <QMap>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

// "Печать": the printed forms of the current document, ticked and printed one
// after the other (with the blank, on screen or on the printer) through the
// report object, on the printer chosen for printing.
class PrintForm : public QDialog
{
    Q_OBJECT
public:
    explicit PrintForm(QWidget *parent = nullptr);
    ~PrintForm() override;

    // The print command: shows the dialog modally (through the dialog seam).
    static void Show(int showMode);
    using Answerer = std::function<void(PrintForm &)>;
    static void setAnswerer(Answerer answerer);

    // The form numbers of the dialog in ascending order, and those printed with a blank.
    static const QList<int> &FormNumbers();
    static bool HasBlankBox(int form);
    // Whether form exists for a document of kind with archive number nd
    // (the supplement's reverse-side text is written anew).
    static bool IsFormAvailable(int form, int kind, const QString &nd);

    int ShowMode = 0;
    // Prints one form; False when its catalogue entry is not enabled or the run failed.
    bool PrintJEPDoc(int DocId, bool PrintWithBlank, bool ToWin, int Booklet);
    // The print job of a form of the dialog with its recordsets bound; nullopt when the form is
    // not printable or its preparation failed (said).
    std::optional<PrintJob> PrepareJob(int DocId, bool PrintWithBlank, bool ToWin);

    void Load();
    void Unload();
    // Ticking a form box ticks its with-blank box and the other way round.
    void SyncFormOptions(int form, bool fromBlankBox);
    void StoreSettings(bool save);
    void cmdPrint_Click();
    void PrintTickedForms();
    void cmdSelectPrinter_Click();
    void PrinterName_Change();

    QMap<int, QCheckBox *> chkDoc;    // by form number
    QMap<int, QCheckBox *> WithBlank; // forms 0, 1 and 7
    QList<QRadioButton *> optToWin;   // "Просмотр", "Печать"
    QLabel *PrinterName = nullptr;
    QToolButton *cmdSelectPrinter = nullptr;
    QCheckBox *chkSavePrnAsDefault = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void buildControls();
    void setPrinterName(const QString &name);
    QString formTitle(int form) const;
    bool isPrintable(const QCheckBox *box) const;
    // Names the PDF files the run wrote (one message), when it wrote any.
    void tellWrittenFiles();
    // Says which goods descriptions the ticked forms cannot hold whole, before they print.
    void warnOfCutDescriptions() const;
    // True when nothing failed while a job was prepared or run; else the failure is said.
    static bool preparedWell(const QString &title);

    int m_booklet = -1;
    bool m_unloaded = false;
};
