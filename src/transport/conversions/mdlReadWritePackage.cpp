/*
 * Builds a transit declaration from a package of transport documents, or opens the one already
 * made. openOrCreate settles which of the two is needed; a build goes to CreateDeclFromPackage,
 * which runs ConvertPackageDocsToGTD for the invoices and then for the SMGS. Both passes take the
 * same nd by reference, so the number given in the first pass is the one the second pass adds to.
 * Questions to the user are asked before a pass starts writing, and their refusals gather in
 * gCancelledByUser, which OpenOrCreateDeclByPackage resets at the start and reads at the end.
 */
#include "transport/conversions/mdlReadWritePackage.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "reference/info/mdlInfo.h"
#include "shell/settings/ConfigClass.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionFields.h"
#include "transport/conversions/ConversionWrite.h"
#include "transport/conversions/mdlReadWriteInvoice.h"
#include "transport/conversions/mdlReadWriteRailDoc.h"
#include "transport/conversions/mdlReadWriteUnify.h"
#include "transport/links/mdlRolvex.h"

#include <QStringList>

namespace mdlReadWrite {

namespace {

const QString kRussia = QStringLiteral("643");

// Whether the user answered a question of the present package conversion with No or Cancel.
bool gCancelledByUser = false;

// Whether the user will have a new declaration for the package in place of nd, which is not in the archive.
bool createInstead(const QString &nd)
{
    const bool yes = MsgBox(QStringLiteral("Транзитная декларация ") + nd
                                + QStringLiteral(" не найдена. Создать новую по данному пакету?"),
                            MessageSeam::YesNo | MessageSeam::Question)
        == MessageSeam::Yes;
    // The flag is only raised here, so a later Yes does not wipe out an earlier refusal in the
    // same conversion.
    gCancelledByUser = gCancelledByUser || !yes;
    return yes;
}

// Goes from station to country letters and from letters to the numeric code. A station without a
// known country gives "", which TransitTypeByCountries treats as an unknown country.
QString stationCountry(const QString &station)
{
    QString name;
    const QString letters = mdlInfo::GetStationCountry(station);
    return letters.isEmpty() ? QString() : mdlInfo::GetCountryByAbc2(letters, name);
}

// The journal of a new declaration from the package's first SMGS: its countries' transit type.
int journalOfPackage(Database &transp, qint32 packageId)
{
    // The lowest PackageContent.ID decides when the package holds several SMGS, since one row is
    // read.
    const auto smgs = Recordset::open(transp,
                                      QStringLiteral("SELECT SMGS.G3_1, SMGS.G8_3 FROM PackageContent INNER JOIN SMGS ON "
                                                     "SMGS.DOC_ID = Val(PackageContent.DOC_ID) WHERE PackageContent.Package_ID = ? "
                                                     "AND PackageContent.doc_type = 1 ORDER BY PackageContent.ID"),
                                      Recordset::Snapshot, {packageId});
    // Without an SMGS both codes stay empty, so TransitTypeByCountries returns the default "ТР"
    // passed below.
    QString departure, destination;
    if (smgs && smgs->hasCurrent()) {
        departure = stationCountry(ConversionFields::text(*smgs, QStringLiteral("G3_1")).trimmed());
        destination = stationCountry(ConversionFields::text(*smgs, QStringLiteral("G8_3")).trimmed());
    }
    // A failed query or lookup also ends in the default type, so its error must not linger and be
    // taken for that of a later step.
    PendingError::clear();
    return mdlGoods::TransitKindFromCode(TransitTypeByCountries(departure, destination, QStringLiteral("ТР")), 2);
}

void openDeclaration(int kind, const QString &nd)
{
    if (DocumentHost *host = documentHost())
        host->OpenDocumentInJournal(kind, nd);
}

} // namespace

QString PackageDocTypeName(int docType)
{
    switch (docType) {
    case 1: return QStringLiteral("СМГС");
    case 2: return QStringLiteral("Инвойс");
    default: return QString();
    }
}

// The order of the tests decides the result: 643 to 643 is "ПР", 643 to anything else, even "", is
// "ЭК", 398 to 643 is "ИМ", and 398 to 156 is "ТР".
QString TransitTypeByCountries(const QString &departureCountry, const QString &destinationCountry,
                               const QString &defaultType)
{
    if (departureCountry == kRussia)
        return destinationCountry == kRussia ? QStringLiteral("ПР") : QStringLiteral("ЭК");
    // 112 counts like Russia as a destination but not as a departure: 398 to 112 is "ИМ", while
    // 112 to 398 is "ТР".
    if (destinationCountry == kRussia || destinationCountry == QLatin1String("112"))
        return QStringLiteral("ИМ");
    // A code shorter than three characters means an unknown country. The test comes after the
    // Russian ones because there one known country can be enough.
    if (departureCountry.size() < 3 || destinationCountry.size() < 3)
        return defaultType;
    return QStringLiteral("ТР");
}

bool ConvertPackageDocsToGTD(qint32 packageId, int docType, QString &nd)
{
    if (packageId == 0) {
        MsgBox(QStringLiteral("Номер пакета не определён (0)."), MessageSeam::Exclamation);
        return false;
    }
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!transp || !transp->tableExists(QStringLiteral("Package"))) {
        MsgBox(QStringLiteral("Пакет не найден (") + QString::number(packageId) + QStringLiteral(")."), MessageSeam::Exclamation);
        return false;
    }
    QString docId;
    // Captures by reference, so the message shows nd and docId as they are at the moment of
    // failure; docId is still empty before the loop.
    const auto fail = [&] {
        ErrorHandle::ShowPendingError(QStringLiteral("при конвертировании в транзитную декларацию ") + nd
                                      + QStringLiteral(" из пакета ") + QString::number(packageId)
                                      + QStringLiteral(" из документа ") + docId + QStringLiteral(" типа ")
                                      + QString::number(docType));
        return false;
    };
    std::unique_ptr<Recordset> rows;
    if (!zavUtilitiesDB::OpenRecordsetSafe(*transp, rows,
                                           QStringLiteral("SELECT Package.Name, PackageContent.DOC_ID FROM Package INNER JOIN "
                                                          "PackageContent ON Package.ID = PackageContent.Package_ID WHERE "
                                                          "PackageContent.Package_ID = ? AND PackageContent.doc_type = ? "
                                                          "ORDER BY PackageContent.ID"),
                                           QStringLiteral("при выборке документа из пакета"), false, Recordset::Snapshot,
                                           false, {packageId, docType})
        || !rows)
        return false;
    // In the invoice pass this false also keeps CreateDeclFromPackage from starting the SMGS pass.
    // It is not counted as a cancellation.
    if (!rows->hasCurrent()) {
        MsgBox(QStringLiteral("Документ ") + PackageDocTypeName(docType) + QStringLiteral(" не найден в данном пакете"),
               MessageSeam::Information);
        return false;
    }
    const bool invoices = docType == 2;
    // The length is asked once and holds for all invoices of the package. Rail documents need
    // none, and their 0 cannot be mistaken for the -1 of a cancelled question.
    const int codeLen = invoices ? AskUnifyCargoCodeLen(-1, packageId) : 0;
    if (codeLen == -1) {
        gCancelledByUser = true;
        return false;
    }
    const QString name = ConversionFields::text(*rows, QStringLiteral("Name"));
    // A number found in no journal is dropped on Yes, so the code below treats the case as a new
    // declaration.
    if (!nd.isEmpty() && mdlButtons::GetDeclarationJournal(nd, false) == -1) {
        if (!createInstead(nd))
            return false;
        nd.clear();
    }
    // An existing declaration keeps its own journal; the countries of the package decide for a new
    // one alone.
    int journal = nd.isEmpty() ? journalOfPackage(*transp, packageId) : mdlButtons::GetDeclarationJournal(nd, false);
    DocumentHost *host = documentHost();
    // The document on screen is saved before the host is switched to the other journal.
    if (host && host->DocId() != journal) {
        Utilities::SaveCurrentDocumentIgnoringErrors();
        host->setDocId(journal);
    }
    ConversionWrite write(QStringLiteral("ConvertPackageDocsToGTD"));
    if (!write.begun())
        return false;
    if (nd.isEmpty())
        nd = NewDeclarationNumber(journal);
    // The header must exist before the loop, because the rail conversion gives up when it finds
    // none to edit.
    if (nd.isEmpty() || !EnsureDeclarationHeader(nd, journal, true, name))
        return fail();
    const int invoiceNoMode = ConfigClass::InvoiceNumToTdecl44() ? 0 : -1;
    for (; !rows->isEOF(); rows->moveNext()) {
        docId = ConversionFields::text(*rows, QStringLiteral("DOC_ID"));
        // The -1 leaves the parties alone, as they come from the SMGS pass. Invoice ids are passed
        // as text, SMGS ids as numbers, and 17 is the SMGS kind of the rail conversion.
        if (invoices)
            ConvertInvoiceToGTD(nd, docId, codeLen, -1, invoiceNoMode, 0);
        else
            ConvertRailDocToGTD(17, nd, docId.trimmed().toInt());
    }
    // The rail conversion updates goods rows but inserts none, so at least one has to be there
    // before the SMGS pass.
    if (invoices && !EnsureOneGoodsRow(nd, journal))
        return fail();
    return write.commit() || fail();
}

bool CreateDeclFromPackage(qint32 packageId, QString &nd)
{
    const QString path = mdlRolvex::GetTrainDatabasePath();
    if (path.isEmpty() || !QENDeclarations::OpenTranspDatabaseFile(path, true))
        return false;
    // Cleared first, so that after a failed build it does not still name an earlier declaration.
    gLastAddedNd.clear();
    bool result = ConvertPackageDocsToGTD(packageId, 2, nd);
    const bool invoicesDone = result;
    if (result)
        result = ConvertPackageDocsToGTD(packageId, 1, nd);
    // Looked up after the passes, because nd may have received its number in them.
    const int journal = mdlButtons::GetDeclarationJournal(nd, false);
    // A failed SMGS pass is accepted if the invoice pass succeeded and the declaration is in the
    // archive. Had the invoice pass failed, the build counts as failed.
    if (!result && invoicesDone && journal != -1) {
        // The goods are there without the SMGS's header: the user is told and works on it.
        MsgBox(QStringLiteral("Декларация ") + nd + QStringLiteral(" создана без данных СМГС"), MessageSeam::Information);
        result = true;
    } else if (!result) {
        MsgBox(QStringLiteral("Декларация не создана"), MessageSeam::Information);
    }
    if (result) {
        // The link between package and declaration is set before the document opens, as in
        // openOrCreate.
        mdlRolvex::gDocPackageId() = packageId;
        mdlRolvex::gDocPackageNd() = nd;
        gLastAddedNd = nd;
        openDeclaration(journal, nd);
    }
    // Each path after the opening of the database ends here; a return added in between would leave
    // the border station's file open.
    QENDeclarations::CloseTranspDatabase();
    return result;
}

// An empty declNd leads to a build, a found one is opened, and a missing one is built anew if the
// user agrees.
static bool openOrCreate(qint32 packageId, QString &declNd)
{
    int journal = -1;
    if (!declNd.isEmpty()) {
        journal = mdlButtons::GetDeclarationJournal(declNd, false);
        if (journal == -1 && createInstead(declNd))
            declNd.clear();
    }
    if (declNd.isEmpty())
        return CreateDeclFromPackage(packageId, declNd);
    // Reached with -1 when the user refused a replacement: declNd is then still filled but has no
    // journal to open.
    if (journal == -1)
        return false;
    mdlRolvex::gDocPackageId() = packageId;
    mdlRolvex::gDocPackageNd() = declNd;
    openDeclaration(journal, declNd);
    return true;
}

bool OpenOrCreateDeclByPackage(qint32 packageId, QString &declNd, bool *Cancelled)
{
    gCancelledByUser = false;
    const bool done = openOrCreate(packageId, declNd);
    // A refusal is reported only together with a failure, so a true result never comes with
    // *Cancelled set.
    if (Cancelled)
        *Cancelled = !done && gCancelledByUser;
    return done;
}

} // namespace mdlReadWrite
