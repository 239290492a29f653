#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/chooser/mdlButtonsSummary.h"
#include "archive/export/CustDbfParamsDialog.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "forms/commands/mdlButtonsEdit.h"

class QWidget;

// The command routines behind the "Документ" menu and the toolbar: switching
// the journal, opening, saving, saving under a new number, moving a document
// to another journal and printing. Other subsystems and automation clients
// open documents through them too.
namespace mdlButtons {

void CloseCurrentJournal();
// Closes the open journal first when another one is asked for; the same journal keeps its document.
void SwitchJournal(int DocId);
void OpenJournalLastDoc(int DocId);

// The journal chooser for the current journal; true when a document was chosen and may be opened
// (then the main window's journal and number are set to it).
bool OpenDocumentSelect();
// Opens ND in Journal (-1: the declaration journal that holds it) without the opening check.
bool OpenDocument(const QString &ND, int &Journal);
bool OpenDeclaration(const QString &ND, int Journal);
bool OpenDocumentInJournal(const QString &ND, int &Journal, bool FindJournal);

void SaveDocumentAs();
void MoveTirToJournal();
// Saves the document and shows its print form (printing).
void PrintDocument();

// --- choosing, writing and summarising several documents ---

// The journal chooser for another subsystem: true when a choice was made (then nTypeArcDoc is the
// journal the user ended in); OutValues are the chosen rows' values of FieldNames in any case.
bool ChooseDocuments(int PurposeOfSelection, int &nTypeArcDoc, bool IsGTD, QList<QVariantMap> &OutValues,
                     const QStringList &FieldNames);
// The same, handing back the marked numbers.
bool ChooseDocumentNds(int PurposeOfSelection, int &nTypeArcDoc, bool IsGTD, QStringList &Nds);
// What "Записать на диск" writes: the open document after its check before writing (it is saved
// and becomes the only document to write), else the documents chosen in the journal chooser.
bool WriteDocuments_Before(QStringList &SelectedNd);
// Writes the documents as a DBF file set or as customs XML files into the folder chosen in the
// write dialog. ReuseSettings takes the folder of the previous write without the dialog (a later
// group of a grouped write, always DBF); MoreFollow tells the writer that more groups follow.
// False when nothing was written; *Cancelled tells whether the user cancelled the write dialog.
bool WriteToDisk(const QStringList &Nds, bool ReuseSettings, bool MoreFollow, bool *Cancelled = nullptr);
// The name of each document's XML file (keyed by archive number) from its transport documents.
QMap<QString, QString> CollectWaybillFileNames(const QStringList &Nds);
// Splits the numbers by the declaration journal each belongs to, kinds in the order first met.
void GroupNdsByJournal(const QStringList &Nds, QList<QStringList> &Groups, QList<int> &Journals);
// Writes declarations to disk journal by journal, each group through WriteToDisk with the first
// group's settings; a number not found in the archive is told before anything is written (with
// several groups the user may go on). The main window's journal is set back after. Written: the
// numbers of the groups written.
void WriteDeclarationsByJournal(const QStringList &Nds, QStringList &Written);
// The remembered folder of the disk write; empty until the first write and after a cancelled dialog.
QString RememberedWriteFolder();

// The steps of the disk write that the archive does. Each starts as the archive's own routine;
// a test puts its own in. An empty dialog step asks only for the folder and writes DBF.
struct DiskWriteSteps
{
    std::function<bool(const QString &caption, CustDbfParamsDialog::CustDbfParams &params)> ShowCustDbfParams;
    std::function<bool(const QStringList &nds, const QString &folder, bool moreFollow)> WriteDocsToDisk;

    DiskWriteSteps();
};
DiskWriteSteps &diskWriteSteps();

} // namespace mdlButtons
