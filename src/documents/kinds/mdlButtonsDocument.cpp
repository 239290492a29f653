/*
 * Runs the document commands against the active document window and the main window's kind and
 * number. Saving and refreshing call a member of the active child window by name, so the form
 * classes need not be known here, and a failed save is left as the pending error. Moving a
 * declaration saves it first, rewrites the type codes in its header, then switches the main window
 * to the new kind and shows the document again. The journal choices come from option dialogs whose
 * tags are kind numbers.
 */
#include "documents/kinds/mdlButtonsDocument.h"

#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsOpening.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "foundation/ui/OptionsDialog.h"
#include "foundation/ui/zavUtilitiesForms.h"
#include "shell/databases/ProgramDatabases.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMetaObject>

namespace mdlButtons {

namespace {

QWidget *activeChildForm()
{
    DocumentHost *host = documentHost();
    QMdiArea *area = host ? host->documentArea() : nullptr;
    if (!area)
        return nullptr;
    QMdiSubWindow *sub = area->activeSubWindow();
    // With no subwindow active, the top of the stacking order is taken instead, which is the last
    // entry of that list.
    if (!sub) {
        const auto list = area->subWindowList(QMdiArea::StackingOrder);
        sub = list.isEmpty() ? nullptr : list.last();
    }
    return sub ? sub->widget() : nullptr;
}

// Calls a member of the active document window by its name; false when there is none.
bool callActiveChild(const char *member)
{
    // The call reaches a form only when it declares the member as a slot or as invokable;
    // otherwise the answer is false.
    QWidget *child = activeChildForm();
    return child && QMetaObject::invokeMethod(child, member);
}

bool canOpen(const QString &nd, int docId)
{
    return gArchiveDb && mdlGoods::CanOpenDocument(*gArchiveDb, nd, true, true, docId);
}

} // namespace

int CurrentKind()
{
    DocumentHost *host = documentHost();
    return host ? host->DocId() : -1;
}

QString CurrentNd()
{
    DocumentHost *host = documentHost();
    return host ? host->ND() : QString();
}

// The result of the call is not handed back; a failed save shows in the pending error, which
// SaveOpenDocument reads.
void SaveCurrentDocument()
{
    if (zavUtilities::IsMdiChildOpen())
        callActiveChild("OnSave");
}

void RefreshActiveDocForm()
{
    if (zavUtilities::IsMdiChildOpen())
        callActiveChild("DataRefresh");
    PendingError::clear(); // a refresh that fails leaves the form as it was
}

// DocId goes in and out: -1 with Ask starts from the current kind, and the dialog writes the kind
// chosen. With Confirm, a given kind equal to the current one ends the command with nothing done,
// while a different one is confirmed first and, with Ask, can still be changed in the dialog.
// Without Confirm the warning is skipped.
void MoveDocumentToJournal(bool Ask, bool Confirm, int &DocId)
{
    DocumentHost *host = documentHost();
    if (!host || !gArchiveDb)
        return;
    bool go = false;
    if (DocId == -1 && Ask) {
        DocId = host->DocId();
        go = true;
    } else if (DocId != -1 && Confirm && DocId != host->DocId()) {
        const QString text = QStringLiteral("Указан тип декларации, соответствующий другому журналу. "
                                            "Рекомендуется перенести декларацию в соответствующий журнал ")
                             + mdlGoods::DocumentKindTitle(DocId);
        go = MsgBox(text, MessageSeam::OkCancel | MessageSeam::Exclamation) != MessageSeam::Cancel;
    }
    if (go || !Confirm)
        go = Ask ? SelectJournalDeclXx(DocId) : true;
    if (!go)
        return;
    // The form's entries go to the archive before the header's type columns are rewritten, because
    // the document is shown again afterwards.
    SaveCurrentDocument();
    zavUtilities::BusyCursorGuard busy;
    const QString type = mdlGoods::TransitTypeCode(DocId);
    if (type.isEmpty()) {
        MsgBox(QStringLiteral("Не определён журнал результата (") + QString::number(DocId) + QStringLiteral(")."),
               MessageSeam::Exclamation);
        return;
    }
    const QString nd = host->ND();
    if (!zavUtilitiesDB::ExecuteSqlSafe(*gArchiveDb,
                                        QStringLiteral("UPDATE QENPRIM SET TypeQEN = ?, G011 = ?, G0131 = ? WHERE ND = ?"),
                                        QStringLiteral("MoveDocumentToJournal"),
                                        {type, mdlGoods::TransitDirectionCode(DocId), mdlGoods::TransitProcedureCode(DocId),
                                         nd}))
        return;
    // Kind and number are both set before ShowDocument, which takes no arguments and so has to
    // work from the host's own state.
    host->setDocId(DocId);
    host->setND(nd);
    if (canOpen(nd, -1))
        host->ShowDocument();
    ErrorHandle::ShowPendingError(QStringLiteral("MoveDocumentToJournal"));
}

int SelectJournal(int DocId)
{
    // This is the order of the entries in the dialog. The tag comes back, not the position, so the
    // tenth entry answers 14.
    static const int kinds[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 14, 10, 11};
    QStringList captions;
    QStringList tags;
    for (int kind : kinds) {
        captions << mdlGoods::DocumentKindTitle(kind);
        tags << QString::number(kind);
    }
    const QString tag = GetOptionFromOptionsDialog(true, int(captions.size()), captions.join(QLatin1Char('\t')),
                                                   QStringLiteral("Выбор журнала"), QString(), 1,
                                                   tags.join(QLatin1Char('\t')), true, QString::number(DocId))
                            .toString();
    PendingError::clear();
    return tag.isEmpty() ? DocId : tag.toInt();
}

bool SelectJournalDeclXx(int &Journal)
{
    // The "T" of "TД" and "TР" is the Latin capital T, as the stored texts have it.
    const QStringList captions {QStringLiteral("Таможня отправления - TД - ЭК"), QStringLiteral("Таможня отправления - TД - ИМ"),
                                QStringLiteral("Таможня отправления - TД - TР"),
                                QStringLiteral("Таможня отправления - TД - ВТ, ТС")};
    const QString tags = QStringList {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}
                             .join(QLatin1Char('\t'));
    const QString tag = GetOptionFromOptionsDialog(true, int(captions.size()), captions.join(QLatin1Char('\t')),
                                                   QStringLiteral("Выбор журнала"), QString(), 1, tags, true,
                                                   QString::number(Journal))
                            .toString();
    ErrorHandle::ShowPendingError(QStringLiteral("SelectJournalDeclXx"));
    // On cancel Journal is left as it was.
    if (tag.isEmpty())
        return false;
    Journal = tag.toInt();
    return true;
}

int GetDeclarationJournal(const QString &ND, bool ShowMsg)
{
    int result = -1;
    if (!ND.isEmpty() && gArchiveDb) {
        std::unique_ptr<Recordset> rs;
        if (zavUtilitiesDB::OpenRecordsetSafe(*gArchiveDb, rs, QStringLiteral("SELECT TypeQEN FROM QENPRIM WHERE ND = ?"),
                                              QStringLiteral("GetDeclarationJournal"), true, Recordset::Snapshot, false, {ND})
            && rs && rs->hasCurrent())
            result = mdlGoods::TransitKindFromCode(rs->value(QStringLiteral("TypeQEN")).toString(), -1);
    }
    // A failed read is dropped and answered like a missing row, with -1 and the same message.
    PendingError::clear();
    if (result == -1 && ShowMsg)
        MsgBox(QStringLiteral("Декларация № ") + ND + QStringLiteral(" не найдена в архиве."), MessageSeam::Information);
    return result;
}

} // namespace mdlButtons

namespace Utilities {

bool SaveOpenDocument()
{
    mdlButtons::SaveCurrentDocument();
    // Success is judged by the pending error alone, so with no window open and nothing pending the
    // answer is true.
    return !PendingError::isSet();
}

void SaveCurrentDocumentIgnoringErrors()
{
    SaveOpenDocument();
    PendingError::clear();
}

} // namespace Utilities
