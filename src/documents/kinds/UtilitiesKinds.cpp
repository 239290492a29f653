/*
 * Answers questions about document kinds: their tables, key and date columns, forms and transit
 * direction, and builds SQL fragments from the answers. Most lookups by kind first pass the number
 * through CurrentDocument::Resolve and then read the KindTable row or compare with a kind
 * constant. Other functions work on the current document, close the document forms or judge a file
 * name chosen by the user.
 */
#include "documents/kinds/UtilitiesKinds.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/KindTable.h"
#include "documents/kinds/mdlCU2011.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "documents/session/DocumentHost.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/zavUtilitiesForms.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/databases/ProgramDatabases.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace Utilities {

namespace {

QString text(const char *utf8) { return QString::fromUtf8(utf8); }

// Null for a kind without a row, so callers test the pointer before reading a name from it.
const KindInfo *infoOf(int kind) { return KindTable::find(CurrentDocument::Resolve(kind)); }

} // namespace

QString DocumentTableName(int kind, bool goods)
{
    const KindInfo *info = infoOf(kind);
    return info ? text(goods ? info->goodsTable : info->headerTable) : QString();
}

// The pointer forms write the resolved kind back to the caller, then call the plain int form with
// it.
QString DocumentTableName(int *kind, bool goods)
{
    *kind = CurrentDocument::Resolve(*kind);
    return DocumentTableName(*kind, goods);
}

QString KeyFieldName(int kind)
{
    return CurrentDocument::Resolve(kind) == gcDeclTrKD ? QStringLiteral("IE015ID") : QStringLiteral("ND");
}

QString KeyFieldName(int *kind)
{
    *kind = CurrentDocument::Resolve(*kind);
    return KeyFieldName(*kind);
}

QString DocumentDateField(int kind)
{
    return CurrentDocument::Resolve(kind) == gcDeclTrKD ? QStringLiteral("DH_DATE") : QStringLiteral("G542");
}

// The result may be a comma-separated list of several columns, as for kinds 5 to 8, so it can't be
// used as a single column name. A kind without a row gets G07.
QString RegistrationNumberFields(int kind)
{
    const KindInfo *info = infoOf(kind);
    return info ? text(info->registrationFields) : QStringLiteral("G07");
}

QString RegistrationNumberFields(int *kind)
{
    *kind = CurrentDocument::Resolve(*kind);
    return RegistrationNumberFields(*kind);
}

// The number is looked up as given, without Resolve, so the caller must pass an actual kind. Kind
// 100 has a row but an empty name here.
QString LastNumberValueName(int kind)
{
    const KindInfo *info = KindTable::find(kind);
    return info ? text(info->lastNumberName) : QString();
}

// Several kinds can share a table, so the answer is one representative kind: QENDOP gives gcDeclEx
// although kinds 0 to 3 and 100 all use it. The literals in the list must be upper case, since the
// name is upper-cased before comparing.
int DocIdFromTableName(const QString &table, int defaultKind)
{
    const QString name = table.toUpper();
    static const struct { const char *header; const char *goods; int kind; } tables[] = {
        {"QENPRIM", "QENDOP", gcDeclEx},   {"I15_HEADER", "I15_CARGO", gcDeclTrKD}, {"JTIR_XX", "JGDS_XX", gcTirEx},
        {"JTIR6", "JGDS6", gcTir6},        {"JPRIL6", "JPGDS6", gcPril6},           {"JPRIL8", "JPGDS8", gcPril8},
    };
    for (const auto &t : tables)
        if (name == QLatin1String(t.header) || name == QLatin1String(t.goods))
            return t.kind;
    return defaultKind;
}

// Kind 12 has a form here although KindTable has no row for it. Callers must expect an empty name
// for the two kinds below.
QString DocumentFormName(int kind)
{
    if (kind == 12)
        return QStringLiteral("GTD_OUTForm");
    if (kind == gcPMtt6 || kind == gcDeclTrKD)
        return {};
    return mdlGoods::ActiveDocumentFormName(kind);
}

bool UnloadDocumentForms()
{
    const QStringList names {mdlTdFormFormSetter::GetTdFormName(), QStringLiteral("IE15Form"),
                             QStringLiteral("Tir_XxForm"),        QStringLiteral("Tir6Form"),
                             QStringLiteral("Pril6Form"),         QStringLiteral("Pril8Form"),
                             QStringLiteral("GTD_OUTForm")};
    for (const QString &name : names) {
        // Forms that are not loaded and visible are left alone.
        if (!zavUtilities::IsFormLoadedVisible(name))
            continue;
        QWidget *form = zavUtilities::FindLoadedForm(name);
        // The document window goes with its form; one the form kept open (a value to correct) stays.
        if (form && form->close())
            if (auto *window = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
                window->hide();
    }
    // The answer comes from the windows still open, not from the close results, so a form that
    // refused to close can be noticed by the caller.
    return !zavUtilities::IsMdiChildOpen();
}

QVariant CurrentND() { return QVariant(CurrentDocument::ND()); }

int MainFormDocId()
{
    const int kind = CurrentDocument::DocId();
    // Without a document host, having no document is reported as 0; with one, gcNoDoc itself is
    // returned.
    return kind == gcNoDoc && !documentHost() ? 0 : kind;
}

QString CurrentTransitDirectionCode()
{
    const int kind = CurrentDocument::DocId();
    switch (kind) {
    case gcTirEx:
    case gcPril8: return QStringLiteral("ЭК");
    case gcTirIm: return QStringLiteral("ИМ");
    case gcTirTr: return QStringLiteral("ТР");
    case gcTirPr: return QStringLiteral("ВТ");
    default: break;
    }
    // The kinds in the switch have fixed codes; these get theirs from mdlGoods, and the remaining
    // kinds have no direction.
    if (IsTransitDeclarationKind(kind) || kind == gcPril6 || kind == gcTir6 || kind == gcPMtt6)
        return mdlGoods::TransitDirectionCode(kind);
    return {};
}

bool IsImportDocument() { return CurrentTransitDirectionCode() == QStringLiteral("ИМ"); }

// Also true when the current document has no direction at all, so it does not prove that the
// document is an export or transit one.
bool IsNotImportDocument() { return !IsImportDocument(); }

// Table names match in any letter case; tables other than these two give an empty text.
QString TableKeyField(const QString &table)
{
    if (table.compare(QLatin1String("jTIR_XX_CSGNT"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Counter");
    if (table.compare(QLatin1String("QenDopPresDocs"), Qt::CaseInsensitive) == 0)
        return mdlCU2011::PresDocsOrderBy();
    return {};
}

// Goods rows are on the left, so one without a header row stays in the result with null header
// columns. For QENDOP, QENPRIM and key ND the text is QENDOP LEFT JOIN QENPRIM ON QENPRIM.ND =
// QENDOP.ND.
QString GoodsHeaderJoin(int kind)
{
    CurrentDocument::Resolve(kind);
    const int current = CurrentDocument::DocId();
    const QString goods = DocumentTableName(current, true);
    const QString header = DocumentTableName(current, false);
    const QString key = KeyFieldName(current);
    return goods + QStringLiteral(" LEFT JOIN ") + header + QStringLiteral(" ON ") + header + QLatin1Char('.') + key
        + QStringLiteral(" = ") + goods + QLatin1Char('.') + key;
}

// Lists the distinct two-character pieces at positions 13 and 14 of the document numbers.
QString WorkplaceListSql()
{
    return QStringLiteral("SELECT DISTINCT MID(ND,13,2) as WP FROM ") + DocumentTableName(gcNoDoc, false);
}

bool IsDeclarationDbfFile(const QString &fileTitle, bool quiet)
{
    if (fileTitle.isEmpty())
        return false;
    bool accepted = false;
    const int point = fileTitle.indexOf(QLatin1Char('.'));
    // The name is split at its first point, which must have at least one character before it; a
    // title with no point is refused.
    if (point >= 1) {
        const QString base = fileTitle.left(point).toUpper();
        const QString extension = fileTitle.mid(point + 1).toUpper();
        const QString names = QStringLiteral("DECL01,DECL02,DECL03,DECL03,DOBL01,DOBL02,DOBL03,DOBL04,PRIL6,TIR6,"
                                             "TIR_EK,TIR_IM,TIR_TR,TIR_PR,PRIL8,GTD_OUT,PGDS6,PGDS8,GDS_OUT,BDC_OUT,"
                                             "GDS6,GDS_EX,GDS_IM,GDS_TR,GDS_PR,PRILT,PGDST,PBDCOUT,PBDCT")
            + gVrkHeadFile;
        const QString extensions = QStringLiteral("DBF,") + gVrkHeadExt;
        // Either the base name or the extension is enough. The empty extension is excluded because
        // contains finds an empty text in any string, which would let a title ending in its point
        // pass.
        accepted = names.contains(base, Qt::CaseInsensitive)
            || (!extension.isEmpty() && extensions.contains(extension, Qt::CaseInsensitive));
    }
    // An empty title has already returned false above, without this message even when quiet is
    // false.
    if (!accepted && !quiet)
        MsgBox(QStringLiteral("Выбранный файл не соответствует формату DBF."), MessageSeam::Exclamation);
    return accepted;
}

} // namespace Utilities
