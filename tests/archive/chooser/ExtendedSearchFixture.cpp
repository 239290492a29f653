/*
 * Builds a fresh archive for each test from the QEN schema script in a temporary folder and fills
 * it with a few documents. The database is owned by the global gArchiveDb, which program code can
 * reach, while db is a plain pointer to the same object for use in tests. The sample texts are
 * chosen to overlap, so a search has to tell fields, sections and regimes apart; tests compare
 * against these exact values and row counts.
 */
#include "ExtendedSearchFixture.h"

#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

void ArchiveFixture::SetUp()
{
    const QString file = home.filePath(QStringLiteral("QEN.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), file));
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(file));
    db = gArchiveDb.get();
    // Lock tests depend on this value: a lock from "00" counts as our own.
    gWorkPlace = QStringLiteral("00");

    // nd(1) gets this day in G542 and nd(2) the next one. nd(3) has no date but mentions
    // 21.12.2026 in its text, so a date search must look in both kinds of field.
    const QDateTime day(QDate(2026, 12, 21), QTime(0, 0));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G022, G542) VALUES (?1, 'ТР', ?2, ?3)"),
                            {nd(1), QStringLiteral("ООО «Рыба» склад 1250"), day}));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G022, G542) VALUES (?1, 'ИМ', ?2, ?3)"),
                            {nd(2), QStringLiteral("O'Brien РЫБАКОВ"), day.addDays(1)}));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G022) VALUES (?1, 'ТР', ?2)"),
                            {nd(3), QStringLiteral("скидка 50*% до 21.12.2026")}));
    // The 1250 in G35 repeats the number inside the sender text of nd(1), giving one number search
    // two matches.
    const QString goods = QStringLiteral("INSERT INTO QENDOP (ND, G32, G33, G312, G35) VALUES (?1, ?2, ?3, ?4, ?5)");
    ASSERT_TRUE(db->execute(goods, {nd(1), 1, QStringLiteral("8703231900"), QStringLiteral("автомобили\r\nлегковые"), 1250}));
    ASSERT_TRUE(db->execute(goods, {nd(1), 2, QStringLiteral("0302110000"), QStringLiteral("рыба свежая"), 10}));
    ASSERT_TRUE(db->execute(goods, {nd(2), 1, QStringLiteral("8703231900"), QStringLiteral("автомобиль"), 900}));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO GTD44 (ND, G32, G441, G442) VALUES (?1, 1, '02011', 'CMR 77')"),
                            {nd(1)}));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO GTD44 (ND, G32, G441, G442) VALUES (?1, 2, '02011', 'CMR 78')"),
                            {nd(1)}));
    // Both carnets contain "рыба" and differ in JournalType, so only the regime condition can
    // separate them.
    const QString tir = QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType, G022) VALUES (?1, ?2, ?3)");
    ASSERT_TRUE(db->execute(tir, {QStringLiteral("T/0"), 0, QStringLiteral("рыба экспорт")}));
    ASSERT_TRUE(db->execute(tir, {QStringLiteral("T/1"), 1, QStringLiteral("рыба импорт")}));
    const QString tirGoods = QStringLiteral("INSERT INTO jGDS_XX (ND, G32, InvoiceNum) VALUES (?1, 1, 'счёт рыба')");
    ASSERT_TRUE(db->execute(tirGoods, {QStringLiteral("T/0")}));
    ASSERT_TRUE(db->execute(tirGoods, {QStringLiteral("T/1")}));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO I15_HEADER (IE015ID) VALUES ('X/1')")));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO I15_HEADER (IE015ID) VALUES ('X/2')")));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO I15_SEAL (IE015ID, SEALID) VALUES ('X/2', 'пломба 77')")));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO I15_CARGO (IE015ID, ITEMNUMBER, COMCODE) VALUES ('X/2', 1, '8703')")));
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO I15_PACK (IE015ID, ITEMNUMBER, ID) VALUES ('X/2', 1, 1)")));
}

void ArchiveFixture::TearDown()
{
    // Cleared first, because the reset destroys the object it points to.
    db = nullptr;
    gArchiveDb.reset();
}

int ArchiveFixture::count(const QString &sql) const
{
    const auto rs = Recordset::open(*db, sql, Recordset::Snapshot);
    // -1 marks a failed or empty query, so it can't be mistaken for a count of zero.
    return rs && rs->hasCurrent() ? rs->value(0).toInt() : -1;
}

void ArchiveFixture::insertDeclaration(int n, const QString &sender)
{
    // A failed assertion leaves this helper only; the calling test carries on, marked as failed.
    ASSERT_TRUE(db->execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G022) VALUES (?1, 'ТР', ?2)"), {nd(n), sender}));
}
