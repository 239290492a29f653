/*
 * Turns chosen letters into one declaration and keeps the letters' own records. ConvertFromLetter
 * first settles all questions in lettersToConvert, then convertLetters writes every accepted
 * letter into the same declaration, and only after its commit are the letters marked through
 * SetLetterResultDoc. The number travels in the shared gLastAddedNd: empty means that none has
 * been made yet, or that the writing failed. The transport database has to stay open until the
 * last letter is marked.
 */
#include "transport/letters/mdlLetters.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "documents/kinds/mdlButtonsDocument.h"
#include "documents/session/DocumentHost.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/zavUtilitiesObjects.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/LetterSettings.h"
#include "transport/conversions/ConversionDeclaration.h"
#include "transport/conversions/ConversionFields.h"
#include "transport/conversions/ConversionWrite.h"
#include "transport/conversions/mdlReadWriteInvoice.h"
#include "transport/conversions/mdlReadWriteRailDoc.h"
#include "transport/conversions/mdlReadWriteUnify.h"
#include "transport/conversions/mdlReadWriteWaybill.h"
#include "transport/trains/NaturListForm.h"

#include <QDateTime>
#include <QList>
#include <QStringList>

namespace mdlReadWrite {

namespace {

// Cuts what is too long and fills up what is too short: with a width of 5, "AB12" gets one blank
// at the end and "1234567" becomes "12345".
QString fixed(const QString &text, int width)
{
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

// A null or invalid column leaves id untouched, so the -1 set by ClearLetterInfo goes on meaning
// that the letter has no such document.
void takeId(const Recordset &rs, const QString &column, qint32 &id)
{
    const QVariant v = ConversionFields::value(rs, column);
    if (!v.isNull() && v.isValid())
        id = v.toInt();
}

// The two settings of the station and country texts, off while letters are converted.
class PartyTextsOff
{
public:
    // Both settings are read in the initialisers, before the body switches them off; the
    // destructor puts them back on whichever way the scope is left. The same function name reads
    // without an argument and writes with one.
    PartyTextsOff() : m_station(ConfigClass::AddStationInfoAfterAddr()), m_country(ConfigClass::AddCountryInfoBeforeName())
    {
        ConfigClass::AddStationInfoAfterAddr(false);
        ConfigClass::AddCountryInfoBeforeName(false);
    }
    ~PartyTextsOff()
    {
        ConfigClass::AddStationInfoAfterAddr(m_station);
        ConfigClass::AddCountryInfoBeforeName(m_country);
    }

private:
    bool m_station, m_country;
};

// A statement of the letter tables in the database error dialog: false when the user gave up.
bool letterStatement(Database &db, const QString &sql, const QVariantList &values)
{
    // Repeats the statement for as long as the user chooses to retry. Skip returns true although
    // the statement was not carried out, so the caller goes on with its next step.
    while (!db.execute(sql, values)) {
        const int answer = ErrorHandle::HandleDbError(QString(), true);
        PendingError::clear();
        if (answer == ErrorHandle::Skip)
            return true;
        if (answer != ErrorHandle::Retry)
            return false;
    }
    return true;
}

// The first shipping document of the letter fills the header.
void convertShippingDocument(const PostLetterInfo &letter, const QString &nd)
{
    // The order of the tests is the priority: a letter with SmgsId 5 and CmrId 12 uses the SMGS
    // and ignores the CMR. Ids below 1 count as absent. The conversions' results aren't looked at,
    // so a letter without a usable shipping document still counts as converted from its invoice.
    if (letter.SmgsId >= 1)
        ConvertRailDocToGTD(17, nd, letter.SmgsId);
    else if (letter.BaggageId >= 1)
        ConvertCmrAirBaggageToGTD(32, nd, letter.BaggageId);
    else if (letter.IntRwbId >= 1)
        ConvertRailDocToGTD(28, nd, letter.IntRwbId);
    else if (letter.ExpInstId >= 1)
        ConvertRailDocToGTD(29, nd, letter.ExpInstId);
    else if (letter.CmrId >= 1)
        ConvertCmrAirBaggageToGTD(30, nd, letter.CmrId);
}

// The chosen letters that can make a declaration (the others are told), and
// the merging length asked at the first of them; none when it was cancelled.
QList<PostLetterInfo> lettersToConvert(const QStringList &ids, int &codeLen)
{
    QList<PostLetterInfo> letters;
    for (const QString &id : ids) {
        PostLetterInfo letter;
        letter.LetterId = id.toInt();
        if (!LoadLetter(letter))
            continue;
        // InvoiceNd is filled up with blanks to its fixed width even when there is no invoice, so
        // it must be trimmed before the test.
        if (letter.InvoiceNd.trimmed().isEmpty()) {
            MsgBox(QStringLiteral("Письмо ") + letter.FileName
                       + QStringLiteral(" не содержит инвойс и не может быть преобразовано в транзитную декларацию"),
                   MessageSeam::Information);
            continue;
        }
        // The list is empty only until the first usable letter is appended, so the question comes
        // once, and not at all when no letter qualifies. -1 can stand for cancelling because the
        // dialog's own lengths are 0, 10, 6 and 4.
        if (letters.isEmpty())
            codeLen = AskUnifyCargoCodeLen(-1, -1);
        // Cancelling gives up the whole selection, not just this letter.
        if (codeLen == -1)
            return {};
        letters << letter;
    }
    return letters;
}

// The letters into one new declaration gLastAddedNd in one archive transaction
// (begun once the questions are answered, so that no other workstation waits
// on them); the names of the letters converted, none when nothing was written.
QStringList convertLetters(const QList<PostLetterInfo> &letters, int codeLen, int kind)
{
    if (letters.isEmpty())
        return {};
    ConversionWrite write(QStringLiteral(" ConvertFromLetter "));
    if (!write.begun())
        return {};
    QStringList converted;
    for (const PostLetterInfo &letter : letters) {
        // The number is made for the first letter and reused for the rest, which is what gathers
        // them into one declaration. This relies on the caller having cleared gLastAddedNd; an old
        // number would be taken for the target.
        if (gLastAddedNd.isEmpty())
            gLastAddedNd = NewDeclarationNumber(kind);
        // Breaks instead of returning, so letters completed earlier still reach the commit: if the
        // third of three fails here, the first two names are returned.
        if (gLastAddedNd.isEmpty() || !EnsureDeclarationHeader(gLastAddedNd, kind, false, letter.FileName))
            break;
        ConvertInvoiceToGTD(gLastAddedNd, letter.InvoiceNd.trimmed(), codeLen, -1, 0, 0);
        convertShippingDocument(letter, gLastAddedNd);
        if (!EnsureOneGoodsRow(gLastAddedNd, kind))
            break;
        converted << letter.FileName;
    }
    // Clearing the number keeps the caller from opening a declaration that was not stored.
    if (converted.isEmpty() || !write.commit()) {
        gLastAddedNd.clear();
        return {};
    }
    return converted;
}

} // namespace

// LetterId is deliberately left alone, because LoadLetter calls this first and then searches by
// it.
void ClearLetterInfo(PostLetterInfo &letter)
{
    letter.FileName.clear();
    letter.No = QString(5, QLatin1Char(' '));
    letter.InvoiceNd = QString(23, QLatin1Char(' '));
    letter.CmrId = letter.SmgsId = letter.BaggageId = letter.IntRwbId = letter.ExpInstId = -1;
}

// Starts from cleared fields, so values of a letter loaded earlier into the same structure can't
// survive. Each null column keeps its cleared value: blanks for the texts of fixed width, -1 for
// the ids.
bool LoadLetter(PostLetterInfo &letter)
{
    ClearLetterInfo(letter);
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (!transp)
        return false;
    const auto rs = Recordset::open(*transp, QStringLiteral("Письмо"), Recordset::Snapshot, {letter.LetterId});
    if (!rs || !rs->hasCurrent()) {
        ErrorHandle::ShowPendingError();
        return false;
    }
    using ConversionFields::value;
    if (!value(*rs, QStringLiteral("FileName")).isNull())
        letter.FileName = ConversionFields::text(*rs, QStringLiteral("FileName"));
    if (!value(*rs, QStringLiteral("INVOICE_ND")).isNull())
        letter.InvoiceNd = fixed(ConversionFields::text(*rs, QStringLiteral("INVOICE_ND")), 23);
    takeId(*rs, QStringLiteral("CMR_ID"), letter.CmrId);
    takeId(*rs, QStringLiteral("SMGS_ID"), letter.SmgsId);
    takeId(*rs, QStringLiteral("Baggage_ID"), letter.BaggageId);
    takeId(*rs, QStringLiteral("INTRWB_ID"), letter.IntRwbId);
    takeId(*rs, QStringLiteral("EXPINST_ID"), letter.ExpInstId);
    if (!value(*rs, QStringLiteral("No")).isNull())
        letter.No = fixed(ConversionFields::text(*rs, QStringLiteral("No")), 5);
    ErrorHandle::ShowPendingError();
    return true;
}

// A text id is kept in DOC_ID_TEXT and a whole number in DOC_ID_NUM. For a variant of another type
// no result row is written, and only the letter's status changes.
void SetLetterResultDoc(const QString &fileName, int docType, const QVariant &docId)
{
    const QString name = fileName.trimmed();
    Database *transp = QENDeclarations::GetTranspDatabase();
    if (name.isEmpty() || docType < 0 || !docId.isValid() || docId.isNull() || !transp)
        return;
    const bool isText = docId.typeId() == QMetaType::QString;
    if (isText || docId.typeId() == QMetaType::Int || docId.typeId() == QMetaType::Short || docId.typeId() == QMetaType::LongLong) {
        const QVariant id = isText ? QVariant(docId.toString().trimmed()) : QVariant(docId.toLongLong());
        // An empty text or a negative number ends the call before any statement, so the letter
        // isn't marked either.
        if (isText ? id.toString().isEmpty() : id.toLongLong() < 0)
            return;
        const QString column = isText ? QStringLiteral("DOC_ID_TEXT") : QStringLiteral("DOC_ID_NUM");
        // Deleting the same combination before inserting it keeps a repeated call from adding a
        // second row. The column name is one of the two literals above; the values are bound.
        if (!letterStatement(*transp, QStringLiteral("DELETE FROM POST_LETTER_RES_DOCS WHERE FILENAME = ? AND ") + column
                                          + QStringLiteral(" = ? AND DOC_TYPE = ?"),
                             {name, id, docType}))
            return;
        if (!letterStatement(*transp, QStringLiteral("INSERT INTO POST_LETTER_RES_DOCS (FILENAME, ") + column
                                          + QStringLiteral(", DOC_TYPE, RECORD_DATE) VALUES (?, ?, ?, ?)"),
                             {name, id, docType, QDateTime(Clock::today(), QTime(0, 0))}))
            return;
    }
    letterStatement(*transp, QStringLiteral("UPDATE POST_LETTER SET Status = 2 WHERE FILENAME = ?"), {name});
}

// partyTexts is created first and therefore destroyed last, so the two settings stay off through
// the whole conversion, whatever its outcome.
void ConvertFromLetter()
{
    PartyTextsOff partyTexts;
    QENDeclarations::ReopenTranspDatabase(false);
    gLastAddedNd.clear();
    ChoiceDocFormRuns::DocumentSelection selection;
    selection.purpose = 7;
    selection.kind = mdlButtons::CurrentKind();
    selection.isGtd = false;
    ChoiceDocForm chooser(ChoiceDocFormRuns::ChooserParent());
    // The lambda holds the chooser by reference; that works because the chooser is also the
    // connection's context and lives to the end of this function.
    QObject::connect(&chooser, &ChoiceDocForm::trainListWanted, &chooser, [&chooser] { NaturListForm::ShowModal(&chooser); });
    ChoiceDocFormRuns::ChooseDocumentSelection(chooser, selection);
    ErrorHandle::ShowPendingError(QStringLiteral(" ConvertFromLetter "));
    if (!selection.choice.isEmpty() && !selection.selectedNd.isEmpty()) {
        zavUtilities::BusyCursorGuard busy;
        const int kind = mdlButtons::CurrentKind();
        int codeLen = 0;
        const QList<PostLetterInfo> letters = lettersToConvert(selection.selectedNd, codeLen);
        const QStringList converted = convertLetters(letters, codeLen, kind);
        // Runs after the commit inside convertLetters, so a letter is never marked for a
        // declaration that was not stored; when that failed the list is empty. These updates are
        // separate from the archive transaction.
        for (const QString &fileName : converted) {
            SetLetterResultDoc(fileName, 0, gLastAddedNd);
            mdlLetters::SetLastConvertedLetter(fileName);
        }
        if (!gLastAddedNd.isEmpty() && documentHost())
            documentHost()->OpenDocumentInJournal(kind, gLastAddedNd);
    }
    // Must follow the loop, since SetLetterResultDoc fetches the transport database again for each
    // letter.
    QENDeclarations::CloseTranspDatabase();
}

} // namespace mdlReadWrite
