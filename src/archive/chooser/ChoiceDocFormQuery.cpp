// The queries of the journal chooser: the journal of each kind and the lists
// of the other purposes, in the Jet dialect of the database layer.
#include "archive/chooser/ChoiceDocForm.h"

#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/zavUtilitiesDBSql.h"

namespace {

QString s(const char *text)
{
    // Aliases such as Режим are Cyrillic, so the literals must be read as UTF-8; Latin-1 would
    // garble the column names.
    return QString::fromUtf8(text);
}

// "First(X) as First_X" for each name, joined by ", ".
QString firstOf(const QStringList &names)
{
    // The First_ prefix is the one MayPrefixedFieldName puts before a name the query does not
    // return as it stands, so the two must change together.
    QStringList items;
    for (const QString &name : names)
        items << QStringLiteral("First(%1) as First_%1").arg(name);
    return items.join(QStringLiteral(", "));
}

// Empty entries are skipped, so a caller can pass an empty string for a filter that is off. If
// nothing is left the SQL would end in a bare WHERE; the callers therefore pass at least one fixed
// condition.
QString andJoined(const QStringList &conditions)
{
    QStringList present;
    for (const QString &condition : conditions)
        if (!condition.isEmpty())
            present << condition;
    return present.join(QStringLiteral(" AND "));
}

QString declarationJournal(const ChoiceDocForm::JournalQuery &q)
{
    QString list = s("EdPiStatus.*, QENPRIM.ND, ");
    if (q.withExternal)
        list += s("QENPRIM.ExternalND, ");
    list += s("QENPRIM.N_BLANK, QENPRIM.G07, ");
    if (q.kind == gcDeclAllTD)
        list += s("QENPRIM.G011 AS Режим, ");
    list += s("G442, QENPRIM.G022, G082, M021, M081, FAGENTNAME, G05, G312, G35, G42, InvcCostCode, "
              "QENDOP.G3161, QENDOP.G3160, G181, G542, IsTemplate, DeclContractNum, DeclContractDate, "
              "DeclAccountsNum, G15, G17B, PrincipalPersSurname, G503, G504, STATIONOFF");
    if (q.allowMail)
        list += s(", PreDecl");
    // The join repeats a document for each goods row and this condition keeps the first: goods
    // numbered 1, 2 and 3 give one line. A document without goods has Null in G32, and NOT Null >
    // 1 is not true, so the IS NULL part is needed to keep it listed.
    QStringList where {s("(NOT QENDOP.G32 > 1 OR QENDOP.G32 IS NULL)")};
    if (q.onlyTemplates)
        where << s("IsTemplate");
    // gcDeclAllTD gets no TypeQEN condition, so its journal mixes the types and carries the Режим
    // column instead.
    if (IsTransitDeclarationKind(q.kind))
        where << s("(TypeQEN = ") + zavUtilitiesDB::QuoteSqlText(mdlGoods::TransitTypeCode(q.kind)) + s(")");
    return s("SELECT DISTINCTROW ") + list +
           s(" FROM (QENPRIM LEFT JOIN QENDOP ON QENPRIM.ND = QENDOP.ND) LEFT JOIN EdPiStatus ON "
             "QENPRIM.DeclGuid = EdPiStatus.DeclGuid WHERE ") +
           andJoined(where);
}

QString tirJournal(const ChoiceDocForm::JournalQuery &q)
{
    QString list = s("EdPiStatus.*, jTIR_XX.ND, ");
    if (q.withExternal)
        list += s("ExternalND, ");
    list += s("jTIR_XX.JournalType, N_MDP, W_LIST_NO, jTIR_XX.G022, jTIR_XX.G082, G501, jTIR_XX.G05, "
              "G312, G35, G42, G221_BUK, G542, N_TR");
    const QStringList where {q.onlyTemplates ? s("IsTemplate") : QString(),
                             s("jTIR_XX.JournalType = ") + mdlGoods::KindFilterValue(q.kind),
                             s("(NOT jGDS_XX.G32 > 1 OR jGDS_XX.G32 IS NULL)")};
    // G32 <= 1 stands in the join as well as in WHERE: a carnet whose goods all have higher
    // numbers then joins to Null and stays listed, while WHERE alone would drop it. The sort takes
    // the last four characters of ND as text, so a number ending in 0120 comes before one ending
    // in 0119, whatever stands in front.
    return s("SELECT DISTINCTROW ") + list +
           s(" FROM (jTIR_XX LEFT JOIN jGDS_XX ON (jTIR_XX.ND = jGDS_XX.ND AND jGDS_XX.G32 <= 1)) LEFT JOIN "
             "EdPiStatus ON jTIR_XX.DeclGuid = EdPiStatus.DeclGuid WHERE ") +
           andJoined(where) + s(" ORDER BY RIGHT(jTIR_XX.ND, 4) DESC, jGDS_XX.G32");
}

// Both kinds share jPRIL6 and jPGDS6, and TransitCase separates them. The field list holds plain
// columns here, so one line per document comes from the G32 condition and not from grouping.
QString destinationJournal(const ChoiceDocForm::JournalQuery &q)
{
    const QStringList where {q.onlyTemplates ? s("IsTemplate") : QString(),
                             s("TransitCase = ") + zavUtilitiesDB::QuoteSqlText(q.kind == gcPril6 ? s("В") : s("М")),
                             s("(NOT jPGDS6.G32 > 1 OR jPGDS6.G32 IS NULL)")};
    return s("SELECT ") + ChoiceDocForm::JournalFieldList(q.kind, q.withExternal, q.shipName) +
           s(" FROM jPRIL6 LEFT JOIN jPGDS6 ON jPRIL6.ND = jPGDS6.ND WHERE ") + andJoined(where) +
           s(" ORDER BY RIGHT(jPRIL6.ND, 4) DESC");
}

// Grouping by the header's ND gives one line per document however many goods rows join to it. Jet
// then accepts the other columns only inside an aggregate, which is why JournalFieldList wraps
// them in First() for these kinds; a field added there without it makes the query fail.
QString groupedJournal(const ChoiceDocForm::JournalQuery &q)
{
    const QString header = Utilities::DocumentTableName(q.kind, false);
    const QString goods = Utilities::DocumentTableName(q.kind, true);
    QString sql = s("SELECT ") + ChoiceDocForm::JournalFieldList(q.kind, q.withExternal, q.shipName) + s(" FROM ") +
                  header + s(" LEFT JOIN ") + goods + s(" ON ") + header + s(".ND = ") + goods + s(".ND");
    if (q.onlyTemplates)
        sql += s(" WHERE IsTemplate");
    return sql + s(" GROUP BY ") + header + s(".ND ORDER BY RIGHT(") + header + s(".ND, 4) DESC, First(") + goods +
           s(".G32)");
}

} // namespace

// Serves the builders that take their columns from here; declaration and TIR journals write their
// own list and get an empty string. ND is qualified because the joined goods table has one too.
// shipName matters for gcPril8 alone.
QString ChoiceDocForm::JournalFieldList(int kind, bool withExternal, bool shipName)
{
    const QString header = Utilities::DocumentTableName(kind, false);
    switch (kind) {
    case gcPril6:
        return header + s(".ND,") + (withExternal ? s("ExternalND,") : QString()) +
               s("TransitCase,G07,G082,G083,G05,G312,G542");
    case gcPMtt6:
        return header + s(".ND,") + (withExternal ? s("ExternalND,") : QString()) +
               s("TransitCase,G07,G082,G083,G022,G023,G05,G312,G542");
    case gcTir6:
        return header + s(".ND,") + (withExternal ? s("First(ExternalND) AS First_ExternalND,") : QString()) +
               firstOf({s("N_MDP"), s("G082"), s("G501"), s("G05"), s("G312"), s("G542"), s("N_TR")});
    case gcPril8:
        return header + s(".ND,") + (withExternal ? s("First(ExternalND) AS First_ExternalND,") : QString()) +
               firstOf({s("G07"), s("G022"), s("G05"), s("G312"), s("G542"), s("DATA_OFF"), s("N_LOADREQ"),
                        s("D_LOADREQ"), s("NTRANS")}) +
               (shipName ? s(", First(SHIPNAME) as First_SHIPNAME") : QString());
    case gcDeclTrKD:
        return s("IE015ID AS ND,IE015ID,") + (withExternal ? s("ExternalIE015ID AS ExternalND,") : QString()) +
               s("CNORNAME,CNEENAME,DH_TTLGOOD,DH_DATE");
    default:
        return {};
    }
}

QString ChoiceDocForm::BuildJournalSql(const JournalQuery &query, bool *statusJoin)
{
    const int kind = query.kind;
    const bool declarations = IsTransitDeclarationKind(kind) || kind == gcDeclAllTD;
    // True for the journals that select EdPiStatus.*, so it must stay in step with the builders
    // chosen below. A null pointer skips it.
    if (statusJoin)
        *statusJoin = declarations || IsTirCarnetKind(kind);
    if (declarations)
        return declarationJournal(query);
    if (IsTirCarnetKind(kind))
        return tirJournal(query);
    if (IsDestinationPagesKind(kind))
        return destinationJournal(query);
    if (kind == gcTir6 || kind == gcPril8)
        return groupedJournal(query);
    if (kind == gcDeclTrKD)
        return s("SELECT ") + JournalFieldList(kind, query.withExternal) + s(", IsTemplate FROM I15_HEADER") +
               (query.onlyTemplates ? s(" WHERE IsTemplate") : QString()) + s(" ORDER BY ID DESC");
    return {};
}

QString ChoiceDocForm::ListSqlOfPurpose(int purpose)
{
    switch (purpose) {
    // The inner joins and G32 < 2 leave out a declaration without goods rows, unlike the journals
    // above. Jet's + yields Null when either side is Null, so Режим is blank unless both G011 and
    // G012 are filled.
    case PurposeFromVrkDecl:
        return s("SELECT DISTINCTROW DECLPRIM.ND, ALLDOCUMENTS.G07, DECLPRIM.G011 + ' ' + DECLPRIM.G012 As Режим, "
                 "DECLPRIM.G022, DECLPRIM.G082, DECLPRIM.G05, DECLDOP.G312, DECLDOP.G42 FROM ALLDOCUMENTS INNER JOIN "
                 "(DECLPRIM INNER JOIN DECLDOP ON DECLPRIM.ND = DECLDOP.ND) ON ALLDOCUMENTS.ND = DECLPRIM.ND "
                 "WHERE DECLDOP.G32 < 2 ORDER BY RIGHT(DECLPRIM.ND, 4) DESC");
    case PurposeFromVrkTransit:
        return s("SELECT ND, G07, POL_NAIM, POL_ADR, G05, G312, G542 FROM PRIL61 WHERE G32 = 1 OR G32 IS NULL "
                 "ORDER BY RIGHT(ND, 4) DESC");
    case PurposeFromVrkTir:
        return s("SELECT ND, N_MDP, POL_NAIM, POL_ADR, G05, G312, G542 FROM TIR6 WHERE G32 = 1 OR G32 IS NULL "
                 "ORDER BY RIGHT(ND, 4) DESC");
    case PurposeFromSmgs:
        return s("SELECT DISTINCTROW DOC_ID, DOC_N, G1_1, G5_1, G3, G14 FROM SMGS ORDER BY DOC_ID DESC");
    case PurposeFromCmr:
        return s("SELECT DISTINCTROW DOC_ID, DOC_N, G21_2, G1_1, G2_1, G3_2, G4_2 FROM CMR ORDER BY DOC_ID DESC");
    case PurposeFromAirWaybill:
        return s("SELECT DISTINCTROW DOC_ID, DOC_N, EXEC_D, EXP_NAME, IMP_NAME FROM AIR_WAYBILL ORDER BY DOC_ID DESC");
    case PurposeFromTrain:
        return s("SELECT DOC_ID, DOC_N, TRAIN, TRAIN_D, C_FROM_N, ST_FROM_N, C_TO_N, ST_TO_N FROM TRAINS "
                 "ORDER BY DOC_ID DESC");
    default:
        return {};
    }
}

QString ChoiceDocForm::LetterListSql(bool naturFilter, bool unprocessedOnly, const QString &workPlace)
{
    QString from = s("(((POST_LETTER LEFT JOIN POST_SENDER ON POST_LETTER.SENDER_ID = POST_SENDER.Code) "
                     "LEFT JOIN POST_SENDER AS RECEIVER ON POST_LETTER.RECIVER_ID = RECEIVER.Code) "
                     "LEFT JOIN InvoicePrim ON POST_LETTER.ND = InvoicePrim.ND) "
                     "LEFT JOIN SMGS ON POST_LETTER.SMGS_ID = SMGS.DOC_ID");
    QStringList where;
    // The joins so far become the left side of an inner join, which drops letters whose file name
    // is not in the list of this workplace. With both filters on, the two conditions are tied by
    // "and"; with neither, the where clause is left out.
    if (naturFilter) {
        from = s("(") + from + s(") INNER JOIN NATUR_LIST ON POST_LETTER.FILENAME = NATUR_LIST.FILENAME");
        where << s("NATUR_LIST.WORKPLACE = ") + zavUtilitiesDB::QuoteSqlText(workPlace);
    }
    if (unprocessedOnly)
        where << s("POST_LETTER.Status <> 2");
    return s("SELECT DISTINCTROW POST_LETTER.ID AS DOC_ID, POST_LETTER.FILENAME, POST_SENDER.Name AS SEND_NAME, "
             "POST_LETTER.SENDED_DATE, POST_LETTER.RECIVED_DATE, POST_LETTER.ND, InvoicePrim.InvoiceNo, "
             "InvoicePrim.InvoiceDate, InvoicePrim.G022, POST_LETTER.SMGS_ID, SMGS.DOC_N, SMGS.G1_1, InvoicePrim.G092, "
             "SMGS.G5_1, SMGS.G3, SMGS.G8_1, POST_LETTER.DIRECT, POST_LETTER.Status FROM ") +
           from + (where.isEmpty() ? QString() : s(" where ") + where.join(s(" and "))) +
           s(" ORDER BY POST_LETTER.ID DESC");
}

// Purposes and journal kinds share one range of results: some conversion lists return their
// purpose number, so a new one must not coincide with a kind. The purpose wins: PurposeFromLetter
// gives 20 whatever the kind, while PurposeOpen with kind 12 gives gcPril8.
int ChoiceDocForm::DisplayKind(int purpose, int kind)
{
    switch (purpose) {
    case PurposeFromVrkDecl: return 50;
    case PurposeFromVrkTransit: return gcPril6;
    case PurposeFromVrkTir: return gcTir6;
    case PurposeFromLetter: return 20;
    case PurposeFromSmgs:
    case PurposeFromCmr:
    case PurposeFromAirWaybill:
    case PurposeFromTrain: return purpose;
    case PurposeTirDestination: return gcTir6;
    default: return kind == 12 || kind == 13 ? gcPril8 : kind;
    }
}

// With the columns ND and First_G07, "nd" comes back as "nd", in the caller's spelling, and "G07"
// becomes "First_G07". The prefixed name itself is not looked up.
QString ChoiceDocForm::MayPrefixedFieldName(const QString &fieldName, const QStringList &fields)
{
    for (const QString &field : fields)
        if (field.compare(fieldName, Qt::CaseInsensitive) == 0)
            return fieldName;
    return s("First_") + fieldName;
}

// Journal 12 gives G07 and journal 6 gives N_MDP. A number outside the listed ranges and constants
// gives an empty string, which the caller has to tell from a field name.
QString ChoiceDocForm::DiskKeyField(int journal)
{
    if ((journal >= 0 && journal <= 3) || journal == 9 || (journal >= 11 && journal <= 14))
        return s("G07");
    if (journal == gcDeclTrKD)
        return s("IE015ID");
    if (journal == 50)
        return s("ND");
    if ((journal >= 5 && journal <= 8) || journal == gcTir6)
        return s("N_MDP");
    return {};
}
