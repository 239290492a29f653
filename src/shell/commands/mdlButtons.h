#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QWidget;

// True while an edit command of the main window fills or copies boxes: the box-leaving
// rules skip their checks and recalculations meanwhile.
extern bool gEditAutoActive;

// The command routines behind the "Документ" menu and the toolbar: switching
// the journal, opening, saving, saving under a new number, moving a document
// to another journal and printing. Other subsystems and automation clients
// open documents through them too.
namespace mdlButtons {

// The main window's current kind and document number (-1 and empty without a main window).
int CurrentKind();
QString CurrentNd();

void CloseCurrentJournal();
// Closes the open journal first when another one is asked for; the same journal keeps its document.
void SwitchJournal(int DocId);
void OpenJournalLastDoc(int DocId);
// The active document window saves itself (its OnSave).
void SaveCurrentDocument();
void RefreshActiveDocForm();

// The journal chooser for the current journal; true when a document was chosen and may be opened
// (then the main window's journal and number are set to it).
bool OpenDocumentSelect();
// Opens ND in Journal (-1: the declaration journal that holds it) without the opening check.
bool OpenDocument(const QString &ND, int &Journal);
bool OpenDeclaration(const QString &ND, int Journal);
bool OpenDocumentInJournal(const QString &ND, int &Journal, bool FindJournal);
// The declaration kind 0 to 3 of ND, -1 when it is not in the archive.
int GetDocIdDeclXX(const QString &ND, bool ShowMsg);

void SaveDocumentAs();
// Moves the current declaration to the journal of another declaration kind (DocId -1: ask which).
void MoveDocumentToJournal(bool Ask, bool Confirm, int &DocId);
bool SelectJournalDeclXx(int &Journal);
void MoveTirToJournal();
// The options dialog of the twelve journals; DocId itself when cancelled.
int SelectJournal(int DocId);
void PrintDocument();

// --- commands on the focused box of a document window ---

// F4, F5, F9, Shift+F9 and F8 (Index 0 to 4) handed to the rule or picker of the current kind.
void EditAutoCommand(QWidget *Form, int Index);
// "Сумма по товарам": the focused box's column summed over its records.
void ShowGoodsSum(QWidget *Form);
// "Копировать во все товары": the current goods item's value of the box into every goods item.
void SpreadToAllGoods(QWidget *Form, QWidget *&Box, bool Quiet);
// "Копировать в другие документы...": chosen boxes into chosen documents of the journal.
void OnPunchData(QWidget *Form, QWidget *&Box);
// "Закрыть графу" (Hide) empties and hides the box, "Исключить графу" locks it.
void CloseGrafa(QWidget *Form, bool Hide);
// A right click on a group frame of a page form offers to reopen a closed box under the point.
void DocFormMouseUp(int Button, int Shift, int X, int Y, QWidget *Form, const QString &ContainerName, int Index);

// --- leaving the boxes of a document form ---

// Leaving a box of box 22 of a declaration form: the twin code, the document currency and, for a
// changed currency, the offer to take it as the currency of every goods item's invoice value.
void OnLostFocusG221(QWidget *Box);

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
bool WriteToDisk(const QStringList &Nds, bool ReuseSettings, bool MoreFollow);
// The name of each document's XML file (keyed by archive number) from its transport documents.
QMap<QString, QString> CollectWaybillFileNames(const QStringList &Nds);
// Splits the numbers by the declaration journal each belongs to, kinds in the order first met.
void GroupNdsByJournal(const QStringList &Nds, QList<QStringList> &Groups, QList<int> &Journals);
// "Сводка по выделенным": weights, customs value and containers of the selected export documents.
void OnSummarySelected(const QStringList &SelectedNd);
// The remembered folder of the disk write; empty until the first write and after a cancelled dialog.
QString RememberedWriteFolder();

// Puts these routines into the main window's command hooks.
void installDocumentCommands();

} // namespace mdlButtons
