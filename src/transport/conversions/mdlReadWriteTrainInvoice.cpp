/*
 * Builds one transit declaration from a wagon recordset and the invoices of its package, inside a
 * single ConversionWrite. The header comes first, copied from a sample or made from the current
 * wagon row; then the invoices supply the goods, and the wagon pass adds containers, waybills, the
 * wagon list and totals to what it finds in QENDOP. That order matters, because the wagon pass
 * keeps goods rows that exist before it starts. A return ahead of the final commit leaves the
 * write uncommitted.
 */
#include "transport/conversions/mdlReadWriteTrainInvoice.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "documents/kinds/mdlGoodsItems.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlGoodsSaveAs.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/mdlDecimalInString.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionFields.h"
#include "transport/conversions/ConversionWrite.h"
#include "transport/conversions/mdlReadWriteInvoice.h"
#include "transport/conversions/mdlReadWriteRailDoc.h"
#include "transport/conversions/mdlReadWriteTrain.h"

namespace mdlReadWrite {

namespace {

const QString kPlace = QStringLiteral("ConvertVagonsAndInvoiceToQen");

// Gives -1 when there is no document host; newFromWagons then falls back to journal 1.
int currentJournal()
{
    return documentHost() ? documentHost()->DocId() : -1;
}

// The journal of the sample becomes the main window's; -1 when its kind cannot be read.
int takeSampleJournal(const QString &sampleNd)
{
    const auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT TypeQEN FROM QENPRIM WHERE ND = ?"),
                                    Recordset::Snapshot, {sampleNd});
    const int kind = rs && rs->hasCurrent()
        ? mdlGoods::TransitKindFromCode(ConversionFields::text(*rs, QStringLiteral("TypeQEN")), -1)
        : -1;
    // A failed read counts as an unknown kind, so its error is dropped and the conversion goes on.
    PendingError::clear();
    if (kind != -1 && documentHost())
        documentHost()->setDocId(kind);
    // Tests the window's journal, not the sample's kind: a sample of unknown kind passes without a
    // message while the window has a journal of its own.
    if (currentJournal() == -1)
        MsgBox(QStringLiteral("Не удалось определить журнал образца декларации"), MessageSeam::Exclamation);
    return kind;
}

QString copySample(const QString &sampleNd, const QString &keepNd)
{
    const int kind = takeSampleJournal(sampleNd);
    // A kept number wins. Otherwise the new number is drawn from the sample's journal, or from the
    // window's when the sample's kind is -1.
    const QString target = keepNd.isEmpty() ? NewDeclarationNumber(kind == -1 ? currentJournal() : kind) : keepNd;
    const QString nd = target.isEmpty() ? QString() : mdlGoods::SaveDocumentAs(sampleNd, target, true, true);
    PendingError::clear();
    // Has to run before the package's invoices are converted into this copy, since it works on the
    // goods rows of nd as they stand.
    if (!nd.isEmpty())
        ClearInvoiceDataInDeclCargoes(nd);
    return nd;
}

QString newFromWagons(Recordset &wagons, const QString &keepNd)
{
    QString nd = keepNd;
    // A kept number needs its header row before the wagon data can go into it. With an empty nd
    // this step is skipped and ConvertTrainDocMainToQEN hands the new number back through nd.
    if (!nd.isEmpty() && !EnsureDeclarationHeader(nd, currentJournal() == -1 ? 1 : currentJournal(), true))
        return QString();
    if (!ConvertTrainDocMainToQEN(wagons, nd, false))
        return QString();
    return nd;
}

// The sample's goods the invoices did not reach, removed when the user wants; the rest numbered anew.
void dropSampleGoodsWithoutInvoice(const QString &nd)
{
    const auto counts = Recordset::open(*gArchiveDb,
                                        QStringLiteral("SELECT Count(*), Count(G444NCD) FROM QENDOP WHERE ND = ?"),
                                        Recordset::Snapshot, {nd});
    const int all = counts && counts->hasCurrent() ? counts->value(0).toInt() : 0;
    const int withInvoice = counts && counts->hasCurrent() ? counts->value(1).toInt() : 0;
    // Count(G444NCD) skips nulls: with 5 rows and 3 numbers the user is asked about the other 2.
    // With 0 numbers the DELETE below would empty the declaration, and with 5 it would find
    // nothing. A failed count gives 0 and also ends here.
    if (withInvoice == 0 || withInvoice == all)
        return;
    if (MsgBox(QStringLiteral("Удалить из декларации оставшиеся образцовые товары, которых нет в данных инвойсах?"),
               MessageSeam::YesNo | MessageSeam::Question)
        != MessageSeam::Yes)
        return;
    if (!ArchiveStatement(QStringLiteral("DELETE FROM QENDOP WHERE ND = ? AND G444NCD IS NULL"), {nd},
                          QStringLiteral("при удалении товаров без номера инвойса")))
        return;
    // The deletion can leave gaps such as 1, 3, 4; reading by G32 hands the remaining goods over
    // in their old order.
    auto goods = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENDOP WHERE ND = ? ORDER BY G32"),
                                 Recordset::Dynaset, {nd});
    if (!goods) {
        ErrorHandle::ShowPendingError(QStringLiteral("при выборке товаров для перенумерации"));
        return;
    }
    mdlGoods::RenumberGoods(*goods, currentJournal());
}

// The packaging of the goods from the package's SMGS, when it has one.
void packagingFromSmgs(qint32 package, const QString &nd)
{
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (package == 0 || !transp || !transp->tableExists(QStringLiteral("PackageContent")))
        return;
    // Val turns PackageContent.DOC_ID into a number for the join. When the package has several
    // such documents, the one with the lowest PackageContent.ID is used.
    const auto smgs = Recordset::open(*transp,
                                      QStringLiteral("SELECT SMGS.DOC_ID FROM PackageContent INNER JOIN SMGS ON SMGS.DOC_ID = "
                                                     "Val(PackageContent.DOC_ID) WHERE PackageContent.Package_ID = ? AND "
                                                     "PackageContent.doc_type = 1 ORDER BY PackageContent.ID"),
                                      Recordset::Snapshot, {package});
    PendingError::clear();
    if (smgs && smgs->hasCurrent())
        ConvertSMGSPackagingToQEN(*transp, smgs->value(0).toInt(), nd);
}

} // namespace

bool ConvertVagonsAndInvoiceToQen(Recordset &wagons, bool perWagon, int unifyLength, const QString &sampleNd,
                                  const QString &keepNd)
{
    if (!wagons.isOpen() || !wagons.hasCurrent() || !gArchiveDb)
        return false;
    gLastAddedNd.clear();
    const bool sample = !sampleNd.isEmpty();
    ConversionWrite write(kPlace);
    if (!write.begun())
        return false;
    QString nd = sample ? copySample(sampleNd, keepNd) : newFromWagons(wagons, keepNd);
    if (nd.isEmpty()) {
        PendingError::clear();
        MsgBox(QStringLiteral("Не удалось создать новую декларацию."), MessageSeam::Exclamation);
        return false;
    }
    // Read from the current row and used for the whole declaration. It must be taken before the
    // wagon pass, which without perWagon leaves the recordset at its end.
    const qint32 package =
        qint32(mdlDecimalInString::ToDouble(ConversionFields::value(wagons, QStringLiteral("DocPackageId"))));
    const int invoiceNoMode = ConfigClass::InvoiceNumToTdecl44() ? 0 : -1;
    if (!ConvertPackageInvoicesToGTD(package, nd, unifyLength, invoiceNoMode, sample ? -1 : 0))
        return false;
    if (sample)
        dropSampleGoodsWithoutInvoice(nd);
    // The argument true keeps the weights, packages and descriptions of the invoice goods. If the
    // invoices gave no goods, the pass builds rows from the wagons instead.
    if (!ConvertTrainDocVagonsToQEN(wagons, nd, sample, perWagon, true, currentJournal()))
        return false;
    if (!sample && ConfigClass::SmgsPackageName())
        packagingFromSmgs(package, nd);
    if (!write.commit())
        return false;
    // Set here for each way nd can arise: a copy, a kept number or a new one.
    gLastAddedNd = nd;
    return true;
}

} // namespace mdlReadWrite
