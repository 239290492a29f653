/*
 * Supplies print tests with known inputs: paths into the shipped print folder, rows of the report
 * catalogue, and a new archive filled with fixed records. An Archive is built first and its ok
 * flag checked; runFill then executes a stored fill query on its database, while queryValues
 * prepares the values to bind when a stored query is opened as a recordset. Catalogue rows come
 * from a separate system database and stay cached for the life of the process, so they do not
 * depend on an archive.
 */
#include "PrintData.h"

#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace PrintData {

// Climbs from the executable's folder towards the root and stops at the first folder that holds
// resources/print/JEP/RES/LYD. Testing the deep path rather than resources alone passes over an
// unrelated folder of that name. The application object must already exist, since
// applicationDirPath needs it, and the root itself is not tested.
QString resources()
{
    // The test program lies in the build tree under the source tree.
    for (QDir dir(QCoreApplication::applicationDirPath()); !dir.isRoot(); dir.cdUp()) {
        if (QFileInfo(dir.filePath(QStringLiteral("resources/print/JEP/RES/LYD"))).isDir())
            return dir.filePath(QStringLiteral("resources"));
    }
    // A null string means that the climb reached the root without a match; reportFolder and
    // formFolder append their fixed tails to it all the same.
    return QString();
}
QString reportFolder() { return resources() + QStringLiteral("/print/JEP/RES/FJEPL/RPT/"); }
QString formFolder() { return resources() + QStringLiteral("/print/JEP/RES/LYD/"); }

namespace {

// Reads one catalogue row and the names of its queries. The id is the entry number plus 200, so
// entry 5 is ReportId 205. A failed open or a missing row gives a default Entry, whose found is
// false.
Entry readEntry(Database &sys, int entry)
{
    Entry e;
    const int id = 200 + entry;
    auto main = Recordset::open(sys, QStringLiteral("SELECT * FROM ReportsInfo_Main WHERE ReportId = %1").arg(id),
                                Recordset::Snapshot);
    if (!main || main->isEOF())
        return e;
    e.found = true;
    e.title = main->value(QStringLiteral("Title")).toString();
    e.report = main->value(QStringLiteral("JEPName")).toString();
    e.form = main->value(QStringLiteral("LYDName")).toString();
    e.toArc = main->value(QStringLiteral("ToArc")).toBool();
    e.keyField = main->value(QStringLiteral("KeyField")).toString();
    // Rows with the same QueryId are put in order by Counter, which keeps the list stable; a
    // caller may rely on the position of a query in it.
    auto queries = Recordset::open(
        sys, QStringLiteral("SELECT QueryName FROM ReportsInfo_Queries WHERE ReportId = %1 ORDER BY QueryId, Counter").arg(id),
        Recordset::Snapshot);
    // The condition is worked out before the first pass and again after each moveNext, so a
    // recordset that did not open or is empty leaves the list empty.
    for (bool more = queries && !queries->isEOF(); more; more = queries->moveNext() && !queries->isEOF())
        e.queries << queries->value(0).toString();
    return e;
}

} // namespace

Entry catalogueEntry(int entry)
{
    // The system database is made from its script once and its catalogue kept.
    static const QHash<int, Entry> catalogue = [] {
        // Runs on the first call only. If the template does not open, the empty hash is kept and
        // each later call gets an Entry with found false; there is no second attempt.
        QHash<int, Entry> all;
        Database sys;
        if (SchemaTemplates::open(QStringLiteral("SYSQEN"), sys)) {
            // Entries 0 to 38 are read, that is ReportId 200 to 238. An id without a row is still
            // inserted, with found false.
            for (int i = 0; i < 39; ++i)
                all.insert(i, readEntry(sys, i));
        }
        return all;
    }();
    // A number outside the range read above gives a default Entry, the same answer as for a
    // missing row.
    return catalogue.value(entry);
}

// Declares the placeholders that the query text mentions as Text parameters and executes it with
// their values. An unknown query name returns false before anything is executed.
bool runFill(Database &db, const QString &queryName, const QMap<QString, QString> &placeholders)
{
    if (!db.queryExists(queryName))
        return false;
    const QString sql = db.querySql(queryName);
    QStringList declared;
    QVariantList values;
    for (auto it = placeholders.cbegin(); it != placeholders.cend(); ++it) {
        // A placeholder that the query does not use is left out of both lists, so a caller can
        // pass one full map to different queries. The match ignores case.
        if (!sql.contains(it.key(), Qt::CaseInsensitive))
            continue;
        // Name and value are appended in the same pass, so the two lists stay parallel. QMap
        // iterates in key order: with [WP] and [DclNumber] both in use, the prefix is "PARAMETERS
        // [DclNumber] Text, [WP] Text; " and the number comes first in values.
        declared << it.key() + QStringLiteral(" Text");
        values << it.value();
    }
    const QString statement = declared.isEmpty() ? sql
                                                 : QStringLiteral("PARAMETERS ") + declared.join(QStringLiteral(", "))
                                                       + QStringLiteral("; ") + sql;
    return db.execute(statement, values);
}

namespace {

bool exec(Database &db, const QString &sql, const QVariantList &values)
{
    return db.execute(sql, values);
}

} // namespace

// Creates QEN.db from the script and fills it table by table. Each step runs only while ok holds,
// so the first failed insert stops the rest and leaves ok false; rows inserted before it stay in
// the file. Tests must check ok before they use db.
Archive::Archive(const QString &folder, int goods)
{
    const QString path = QDir(folder).filePath(QStringLiteral("QEN.db"));
    // Returning here leaves ok at its initial false. The file has to be created before it can be
    // opened, and || keeps that order.
    if (!SchemaTemplates::createFromScript(QStringLiteral("QEN"), path) || !db.open(path))
        return;
    const QString nd = declarationNd();
    // The values are matched to the columns by position: 28 columns, ?1 to ?28, 28 values. A new
    // column needs all three changed together. The 21st value, G05, is goods, the number of QENDOP
    // rows added below. A QDateTime with a valid date and a null QTime means midnight.
    ok = exec(db,
              QStringLiteral("INSERT INTO QENPRIM (ND, G07, G542, CODELNP_O, SMELLED, SMELLEDATE, SMELLEDNAM, G022, G023, "
                             "G082, G083, G501, G502, FIO_DRIVER, PASS_DRIVER, G181, G182, G15C, G17C, NUM_PLOM, G05, G06, "
                             "G35_NTF, G221, G222, G53, G531, PRIM) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                             "?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28)"),
              {nd, QStringLiteral("10001020/261226/0004567"), QDateTime(QDate(2026, 12, 26), QTime()),
               QStringLiteral("10001020"), QStringLiteral("10001020/271226/0000123"),
               QDateTime(QDate(2026, 12, 27), QTime()), QStringLiteral("Иванов И. И."), QStringLiteral("ООО \"Ромашка\""),
               QStringLiteral("Москва, ул. Лесная, 5"), QStringLiteral("Müller GmbH"), QStringLiteral("Berlin, Hauptstr. 1"),
               QStringLiteral("ООО Перевозчик"), QStringLiteral("Тверь, ул. Новая, 2"), QStringLiteral("Петров П. П."),
               QStringLiteral("4510 123456"), QStringLiteral("А123ВС77/АВ1234"), QStringLiteral("643"), QStringLiteral("643"),
               QStringLiteral("276"), QStringLiteral("СТ 1234567"), goods, 12.0, 2400.5, QStringLiteral("EUR"), 15000.0,
               QStringLiteral("10216100"), QStringLiteral("Т/П Брест"), QStringLiteral("без замечаний")});
    // The numbers are derived from k so that items can be told apart on a sheet. Item 12 gets G33
    // "847130002", G35 1012.5, NETTO 912, G315 120 and G42 1200. Taking k % 10 keeps the code at
    // nine characters from item 10 on, and the line break in G312 gives a text of two lines.
    for (int k = 1; ok && k <= goods; ++k)
        ok = exec(db,
                  QStringLiteral("INSERT INTO QENDOP (ND, G32, G33, G312, G311, G35, NETTO, G315, G317, G42) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"),
                  {nd, k, QStringLiteral("84713000%1").arg(k % 10), QStringLiteral("Товар %1\r\nноутбуки").arg(k),
                   QString::number(k), 1000.0 + k + 0.5, 900.0 + k, 10.0 * k, QStringLiteral("796"), 100.0 * k});
    ok = ok && exec(db, QStringLiteral("INSERT INTO GTDDKD (ND, NGR, VIDTRANS, NTRANS, G212) VALUES (?1, ?2, ?3, ?4, ?5)"),
                    {nd, QStringLiteral("1"), QStringLiteral("31"), QStringLiteral("А123ВС77"), QStringLiteral("643")});
    const QString tir = carnetNd();
    // JournalType 5 and G05 2 are written into the statement, so 29 columns take only 27 bound
    // values. G05 must stay equal to the number of jGDS_XX rows inserted below, and G222, 52000,
    // is twice their G42 of 26000.
    ok = ok && exec(db,
                    QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType, MDPLetters, N_MDP, W_LIST_NO, G542, KODT_OTPR, "
                                   "TAM_OTPR, SMELLED, G022, G023, G082, G083, G501, G502, CNTRYDRIVE, HOLDERIDN, DRIVER_FIO, "
                                   "N_TR, N_TRAILER, TC_COUNTRY, G15C, G17C, NUM_PLOM, G05, G35_NTF, G222, G53, CUST_REG_N) "
                                   "VALUES (?1, 5, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, "
                                   "?19, ?20, ?21, ?22, ?23, 2, ?24, ?25, ?26, ?27)"),
                    {tir, QStringLiteral("XA"), QStringLiteral("12345678"), QStringLiteral("3"),
                     QDateTime(QDate(2026, 12, 20), QTime()), QStringLiteral("10001020"), QStringLiteral("Т/П Московский"),
                     QStringLiteral("A-77"), QStringLiteral("ЗАО Отправитель"), QStringLiteral("Москва"),
                     QStringLiteral("Kowalski Sp."), QStringLiteral("Warszawa"), QStringLiteral("ООО Тягач"),
                     QStringLiteral("Рязань, ул. Полевая, 9"), QStringLiteral("643"), QStringLiteral("RUS/123/45"),
                     QStringLiteral("Сидоров С. С."), QStringLiteral("Е001КХ62"), QStringLiteral("АА7777"),
                     QStringLiteral("643"), QStringLiteral("643"), QStringLiteral("616"), QStringLiteral("TIR 998877"),
                     3300.0, 52000.0, QStringLiteral("10216100"), QStringLiteral("10001020/201226/MDP0001")});
    // Item 1 weighs 1100 gross and 900 net, item 2 weighs 2100 and 1800, so the gross weights add
    // up to 3200.
    for (int k = 1; ok && k <= 2; ++k)
        ok = exec(db,
                  QStringLiteral("INSERT INTO jGDS_XX (ND, G32, G33, G312, G311, G35, NetWeight, G315, G317C, G318, G42) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"),
                  {tir, k, QStringLiteral("940360000%1").arg(k), QStringLiteral("Мебель, партия %1").arg(k),
                   QString::number(10 * k), 1000.0 * k + 100, 900.0 * k, 5.0 * k, QStringLiteral("166"),
                   QStringLiteral("б/м"), 26000.0});
    // Number 2 is inserted before number 1, so the order of insertion differs from the order of
    // NPP, and INV-7 has no date.
    ok = ok && exec(db, QStringLiteral("INSERT INTO jTIR_XX_DOCS (ND, NPP, DocNum, DocDate) VALUES (?1, 2, ?2, NULL)"),
                    {tir, QStringLiteral("INV-7")})
        && exec(db, QStringLiteral("INSERT INTO jTIR_XX_DOCS (ND, NPP, DocNum, DocDate) VALUES (?1, 1, ?2, ?3)"),
                {tir, QStringLiteral("CMR 123"), QDateTime(QDate(2026, 12, 19), QTime())});
    // Another declaration and another carnet, which no form of the first ones may take.
    const QString other = QStringLiteral("01-000009-01"), otherCarnet = QStringLiteral("01-000010-01");
    // These rows reuse item number 1 and differ from the wanted ones by their key. A query that
    // lost its key condition would show it: the carnet's gross weight would become 3207 instead of
    // 3200. otherCarnet also serves as the key of the foreign I15 rows.
    ok = ok && exec(db, QStringLiteral("INSERT INTO QENPRIM (ND, G07) VALUES (?1, ?2)"), {other, QStringLiteral("ЧУЖАЯ")})
        && exec(db, QStringLiteral("INSERT INTO QENDOP (ND, G32, G312) VALUES (?1, 1, ?2)"), {other, QStringLiteral("чужой")})
        && exec(db, QStringLiteral("INSERT INTO GTDDKD (ND, NTRANS) VALUES (?1, ?2)"), {other, QStringLiteral("чужой")})
        && exec(db, QStringLiteral("INSERT INTO jTIR_XX (ND, N_MDP) VALUES (?1, ?2)"), {otherCarnet, QStringLiteral("ЧУЖАЯ")})
        && exec(db, QStringLiteral("INSERT INTO jGDS_XX (ND, G32, G35) VALUES (?1, 1, 7)"), {otherCarnet})
        && exec(db, QStringLiteral("INSERT INTO jTIR_XX_DOCS (ND, NPP, DocNum) VALUES (?1, 3, ?2)"), {otherCarnet, QStringLiteral("чужой")})
        && exec(db, QStringLiteral("INSERT INTO I15_HEADER (IE015ID) VALUES (?1)"), {otherCarnet})
        && exec(db, QStringLiteral("INSERT INTO I15_CARGO (IE015ID, ITEMNUMBER, GROSSMASS) VALUES (?1, 1, 7)"), {otherCarnet});
    // The I15 tables are keyed by IE015ID and not by ND, so a query on them takes ie015Id() as its
    // number.
    ok = ok && exec(db, QStringLiteral("INSERT INTO I15_HEADER (IE015ID, DH_DATE, CNORNAME, CNORCITY) VALUES (?1, ?2, ?3, ?4)"),
                    {ie015Id(), QDateTime(QDate(2026, 12, 24), QTime()), QStringLiteral("АО Янтарь"), QStringLiteral("Калининград")});
    // Item 2 gets 8 packs, 100 gross and 90 net; both items together weigh 150 gross.
    for (int k = 1; ok && k <= 2; ++k)
        ok = exec(db,
                  QStringLiteral("INSERT INTO I15_CARGO (IE015ID, ITEMNUMBER, COMCODE, GOODSDESC, PACK_COUNT, GROSSMASS, NETMASS) "
                                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"),
                  {ie015Id(), k, QStringLiteral("0302110000"), QStringLiteral("Рыба, партия %1").arg(k), 4 * k, 50.0 * k, 45.0 * k});
}

// Takes the parameter list from the translated query, so the values come out in the translator's
// order and their count fits the query. A query without parameters gives an empty list.
QVariantList queryValues(Database &db, const QString &query, const QString &nd, const QString &workplace)
{
    QVariantList values;
    for (const QString &p : JetSql::translate(db.querySql(query)).parameters) {
        // Brackets are stripped before the comparison, so [WP], WP and wp are all taken as the
        // workplace.
        const QString bare = QString(p).remove(u'[').remove(u']');
        values << (bare.compare(QLatin1String("WP"), Qt::CaseInsensitive) == 0 ? workplace : nd);
    }
    return values;
}

} // namespace PrintData
