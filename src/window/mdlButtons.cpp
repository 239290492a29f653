#include "window/mdlButtons.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/zavUtilitiesForms.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/numbering/SaveAs.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "printing/dialogs/PrintForm.h"
#include "printing/dialogs/mdlPrintCommon.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/QENMDIForm.h"
#include "shell/app/UtilitiesShell.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

namespace mdlButtons {

namespace {

const QString tab = QStringLiteral("\t");

QENMDIForm *mainForm()
{
    return QENMDIForm::MainForm();
}

bool canOpen(const QString &nd, int docId)
{
    return gArchiveDb && mdlGoods::CanOpenDocument(*gArchiveDb, nd, true, true, docId);
}

void showError(const QString &place)
{
    ErrorHandle::ShowPendingError(place);
}

// The chosen tag of an options dialog, or an empty text when it was cancelled.
QString chooseTag(const QString &title, const QStringList &captions, const QStringList &tags, int preset)
{
    const QVariant answer = GetOptionFromOptionsDialog(true, captions.size(), captions.join(tab), title, QString(), 1,
                                                       tags.join(tab), true, QString::number(preset));
    return answer.toString();
}

int tirKindToTransitKind(int kind)
{
    return kind >= 5 && kind <= 8 ? kind - 5 : -1;
}

} // namespace

void CloseCurrentJournal()
{
    if (QENMDIForm *form = mainForm())
        form->setDocId(-1);
}

void SwitchJournal(int DocId)
{
    QENMDIForm *form = mainForm();
    if (!form || form->DocId() == DocId)
        return;
    CloseCurrentJournal();
    form->setDocId(DocId);
}

void OpenJournalLastDoc(int DocId)
{
    SwitchJournal(DocId);
    if (QENMDIForm *form = mainForm())
        form->mnuFileOpen_Click(1);
}

bool OpenDocumentSelect()
{
    ChoiceDocFormRuns::DocumentChoice choice;
    choice.kind = CurrentKind();
    choice.choice = CurrentNd();
    choice.purpose = 0;
    choice.isGtd = false;
    ChoiceDocFormRuns::ChooseDocument(choice);
    showError(QStringLiteral("OpenDocumentSelect"));
    if (choice.choice.isEmpty())
        return false;
    if (!canOpen(choice.choice, choice.kind)) {
        showError(QStringLiteral("OpenDocumentSelect"));
        return false;
    }
    SwitchJournal(choice.kind);
    if (QENMDIForm *form = mainForm())
        form->setND(choice.choice);
    showError(QStringLiteral("OpenDocumentSelect"));
    return true;
}

bool OpenDocument(const QString &ND, int &Journal)
{
    QENMDIForm *form = mainForm();
    if (!form)
        return false;
    if (ND == form->ND() && form->DocId() >= 0 && form->DocId() <= 3) {
        QWidget *shown = mdlGoods::DocumentFormOfKind(form->DocId());
        if (!shown || !shown->isVisible()) {
            form->SetMDIData();
            form->ShowForm();
        }
        showError(QString());
        return true;
    }
    if (Journal == -1)
        Journal = GetDeclarationJournal(ND, true);
    if (Journal == -1)
        return false;
    SwitchJournal(Journal);
    form->setND(ND);
    form->SetMDIData();
    form->ShowForm();
    showError(QString());
    return true;
}

bool OpenDeclaration(const QString &ND, int Journal)
{
    if (ND.isEmpty())
        return false;
    int journal = Journal == -1 ? 1 : Journal;
    const bool opened = OpenDocumentInJournal(ND, journal, true);
    showError(QStringLiteral("при открытии декларации ") + ND + QStringLiteral(" журнала ") + QString::number(journal));
    return opened;
}

bool OpenDocumentInJournal(const QString &ND, int &Journal, bool FindJournal)
{
    QENMDIForm *form = mainForm();
    if (!form)
        return false;
    if (ND == form->ND() && form->DocId() != -1) {
        QWidget *shown = mdlGoods::DocumentFormOfKind(form->DocId());
        if (!shown || !shown->isVisible())
            form->ShowDocument();
        return true;
    }
    if (FindJournal)
        Journal = mdlGoods::DetectDocumentJournalId(ND, Journal, true);
    if (Journal == -1)
        return false;
    SwitchJournal(Journal);
    form->OpenLastDoc(ND);
    return true;
}

void SaveDocumentAs()
{
    QENMDIForm *form = mainForm();
    if (!form)
        return;
    const QString previous = form->ND();
    SaveCurrentDocument();
    const bool copied = ShowSaveAsDialog();
    showError(QString());
    if (!copied)
        return;
    zavUtilities::BusyCursorGuard busy;
    if (!canOpen(form->ND(), form->DocId())) {
        form->setND(previous);
    } else {
        form->SetMDIData();
        RefreshActiveDocForm();
    }
    showError(QString());
}

void MoveTirToJournal()
{
    QENMDIForm *form = mainForm();
    if (!form || !gArchiveDb)
        return;
    SaveCurrentDocument();
    // Several letters of these captions are Latin look-alikes, as stored.
    const QStringList captions {QStringLiteral("Экcпopт"), QStringLiteral("Импopт"), QStringLiteral("Tpaнзит"),
                                QStringLiteral("Пpoчиe виды дocтaвки")};
    const QString tag = chooseTag(QStringLiteral("Выбор журнала Таможня отправления МДП"), captions,
                                  {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")},
                                  form->DocId());
    if (tag.isEmpty())
        return;
    const int kind = tag.toInt();
    const QString nd = form->ND();
    {
        zavUtilities::BusyCursorGuard busy;
        if (!zavUtilitiesDB::ExecuteSqlSafe(*gArchiveDb, QStringLiteral("UPDATE jTIR_XX SET JournalType = ? WHERE ND = ?"),
                                            QStringLiteral("MoveDocumentToJournal"),
                                            {QString::number(tirKindToTransitKind(kind)), nd}))
            return;
    }
    SwitchJournal(kind);
    form->OpenLastDoc(nd);
}

void PrintDocument()
{
    SaveCurrentDocument();
    if (mdlPrintCommon::IsPrinterInstalled(true))
        PrintForm::Show(1);
    PendingError::clear();
}

} // namespace mdlButtons
