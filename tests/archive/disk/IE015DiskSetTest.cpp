// The IE015 declaration's set of twelve files written and read back.
#include "ShippedSetHome.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "archive/disk/mdlReadWriteWrite.h"
#include "foundation/db/Recordset.h"

namespace {

// Sends one IE015 declaration from the archive to twelve DBF files and back, and compares the two
// documents in the archive table by table. The declaration is inserted by SQL under the number
// below; reading the files adds a second document under the next free number and leaves the first
// in place. Counters and numbers differ between the two, so the comparison leaves them out. The
// link from a country limitation to its guarantee is such a counter and is checked by joins of its
// own. The other tests write over existing files and read limitations that have no matching
// guarantee.
const QString kOld = QStringLiteral("00000000000001");

// The archive tables behind the set, one for each of the twelve files. The round trip goes through
// them all, so each needs at least one row from addDeclaration().
const char *const kTables[] = {"I15_HEADER", "I15_CARGO", "I15_CUSTOMS", "I15_SEAL", "I15_GARANT", "I15_CNTRY_LIM",
                               "I15_CONT", "I15_PACK", "I15_DOC", "I15_ADMIN_REF", "I15_SPEC_COND", "I15_CARGO_SENS"};

class IE015DiskSetTest : public ShippedSetHome
{
protected:
    void SetUp() override
    {
        ShippedSetHome::SetUp();
        kind = 15;
    }

    // A declaration with two goods items and rows in every sub-table; its
    // country limitation belongs to the second of two guarantees.
    void addDeclaration()
    {
        // The four parties cover the ways a tax code can be filled: the consignor has INN and KPP,
        // the consignee KPP alone, the principal INN alone and the authorised consignee neither.
        exec(QStringLiteral(
            "INSERT INTO I15_HEADER (ID, IE015ID, ExternalIE015ID, DH_DATE, DPRTCUSTID, DSTNCUSTID, DH_DSTCNTR, DH_EXPCNT,"
            " DH_VRKPLCE, DH_INLANDT, DH_DPRTID, DH_CONTAIN, DH_LOADLST, DH_TTLGRSS, TNETMASS, DH_PCKTTL, DH_TTLGOOD,"
            " GRNT_COUNT, NUMB_SEALS, CNORNAME, CNORCITY, CNORCNTRY, CNORINN, CNORKPP, CNEENAME, CNEEINN, CNEEKPP,"
            " PRCPNAME, PRCPINN, PRCPKPP, ACNSEEINN, ACNSEEKPP, REPR_NAME)"
            " VALUES (1, ?1, 'EXT-7', '2026-12-20 00:00:00', '10012020', '10216100', 'RU', 'LT', 'Склад №3', '30',"
            " 'А123ВС39', -1, 2, 1234.5678, 1000.25, 17, 2, 2, 3, 'ООО \"Янтарь\"', 'Калининград', 'RU',"
            " '3906000001', '390601001', 'UAB Vilnius', '', '123456789', 'ЗАО Перевозчик', '7707083893', '', '',"
            " '', 'Иванов И.И.')"),
             {kOld});
        // Item 1 has a description of 700 letters, far beyond the 254 characters of a DBF
        // character column, and it must come back whole. Item 2 has a short code whose leading
        // zero has to survive. The gross masses are 100.125 and 200.25.
        for (int item : {1, 2})
            exec(QStringLiteral("INSERT INTO I15_CARGO (IE015ID, ITEMNUMBER, COMCODE, GOODSDESC, GROSSMASS, NETMASS,"
                                " DISPCNTRY, CNT_COUNT, PACK_COUNT, CNORNAME, CNEEINN, CNEEKPP)"
                                " VALUES (?1, ?2, ?3, ?4, ?5, 1.5, 'RU', 1, 2, 'Отправитель', '3906000001', '390601001')"),
                 {kOld, item, item == 1 ? QStringLiteral("8703231981") : QStringLiteral("0102"),
                  QString(item == 1 ? 700 : 5, QChar(0x0416)), item * 100.125});
        exec(QStringLiteral("INSERT INTO I15_CUSTOMS (IE015ID, REFNUM) VALUES (?1, 'LT000001'), (?1, 'LT000002')"), {kOld});
        exec(QStringLiteral("INSERT INTO I15_SEAL (IE015ID, SEALID) VALUES (?1, 'ПЛ-1')"), {kOld});
        // The second GRNID is in small letters while the limitation below names it "G-B", so the
        // link can be found again only if case is ignored.
        exec(QStringLiteral("INSERT INTO I15_GARANT (ID, IE015ID, TYPECODE, GRNID, CNT_I15RC, NOTVALID) VALUES"
                            " (40, ?1, '1', 'G-A', 'RU', 0), (41, ?1, '2', 'g-b', 'LT', -1)"),
             {kOld});
        exec(QStringLiteral("INSERT INTO I15_CNTRY_LIM (IE015ID, ID_GARANT, GRNID, COUNTRY) VALUES (?1, 41, 'G-B', 'BY')"),
             {kOld});
        exec(QStringLiteral("INSERT INTO I15_CONT (IE015ID, ITEMNUMBER, CONTNUM) VALUES (?1, 1, 'MSKU1234567'),"
                            " (?1, 2, 'MSKU7654321')"),
             {kOld});
        exec(QStringLiteral("INSERT INTO I15_PACK (IE015ID, ITEMNUMBER, MARKS, PACKKIND, NUMPACKS, NUMPIECES)"
                            " VALUES (?1, 2, 'б/м', 'PK', 3, 0)"),
             {kOld});
        exec(QStringLiteral("INSERT INTO I15_DOC (IE015ID, ITEMNUMBER, DOCTYPE, DOCREF, COMPLINFO)"
                            " VALUES (?1, 1, '380', 'INV-1', 'от 01.12.2026')"),
             {kOld});
        exec(QStringLiteral("INSERT INTO I15_ADMIN_REF (IE015ID, ITEMNUMBER, DOCTYPE, DOCREF) VALUES (?1, 1, '09013', 'ГТД')"),
             {kOld});
        exec(QStringLiteral("INSERT INTO I15_SPEC_COND (IE015ID, ITEMNUMBER, ADDINFO, ADDINFOCODE, EXPFROMEC,"
                            " EXPFROMCOUNTRY) VALUES (?1, 2, 'Особые', 'DG0', -1, 'DE')"),
             {kOld});
        exec(QStringLiteral("INSERT INTO I15_CARGO_SENS (IE015ID, ITEMNUMBER, CODE, SENSQTY) VALUES (?1, 1, '1', 12.5)"),
             {kOld});
    }

    // The columns of a table that a copy keeps, in table order: all but the
    // counters, the number and what a new document gets of its own.
    QString keptColumns(const char *table) const
    {
        QStringList names;
        SqliteStatement st(gArchiveDb->handle(), QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table)));
        const QStringList own = {"ID", "IE015ID", "ID_GARANT", "DeclGuid", "Status", "MODIFIED_D", "IsTemplate"};
        while (st.step())
            if (!own.contains(st.value(1).toString()))
                names << st.value(1).toString();
        return names.join(QLatin1Char(','));
    }

    QStringList rowsOf(const char *table, const QString &number) const
    {
        // Sorting by all the compared columns makes the order independent of the counters, so two
        // documents are equal when they hold the same rows, however these were inserted.
        return archiveRows(QStringLiteral("SELECT %1 FROM %2 WHERE IE015ID = ?1 ORDER BY %1")
                               .arg(keptColumns(table), QLatin1String(table)),
                           {number});
    }
};

TEST_F(IE015DiskSetTest, ADeclarationWithEverySubTableIsWrittenAndReadBackUnderANewNumber)
{
    addDeclaration();
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({kOld}, folder));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Запись на диск завершена"));
    const QStringList files = QDir(folder).entryList(QDir::Files);
    EXPECT_EQ(files.size(), 12) << files.join(QLatin1Char(' ')).toStdString();
    // The parties' tax codes travel as INN "\" KPP.
    EXPECT_EQ(fileColumn(QStringLiteral("I15HEAD.DBF"), QStringLiteral("CNORTINID")), QStringList {"3906000001\\390601001"});
    // A missing INN leaves the separator in front and a missing KPP leaves it at the end, so the
    // reader can tell which half it has. With both missing, as in AUTHCNSEE below, no separator is
    // written.
    EXPECT_EQ(fileColumn(QStringLiteral("I15HEAD.DBF"), QStringLiteral("CNEETINID")), QStringList {"\\123456789"});
    EXPECT_EQ(fileColumn(QStringLiteral("I15HEAD.DBF"), QStringLiteral("PRCPTINID")), QStringList {"7707083893\\"});
    EXPECT_EQ(fileColumn(QStringLiteral("I15HEAD.DBF"), QStringLiteral("AUTHCNSEE")), QStringList {""});
    EXPECT_EQ(fileColumn(QStringLiteral("I15CUST.DBF"), QStringLiteral("REFNUM")), (QStringList {"LT000001", "LT000002"}));

    // The original is still in the archive, so the document read back has to take a new number,
    // and the two can then be compared side by side.
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kOld}, folder, QStringLiteral("I15HEAD.DBF")));
    const QString fresh = mdlReadWrite::gDiskReadND;
    ASSERT_EQ(fresh, QStringLiteral("00000000000002"));
    for (const char *table : kTables) {
        SCOPED_TRACE(table);
        const QStringList old = rowsOf(table, kOld);
        // Two empty lists would be equal as well, so a table without rows must fail here.
        EXPECT_FALSE(old.isEmpty());
        EXPECT_EQ(rowsOf(table, fresh), old);
    }
    // The country limitation is tied to the new document's guarantee "G-B" (case ignored).
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT g.GRNID FROM I15_CNTRY_LIM l JOIN I15_GARANT g ON g.ID = l.ID_GARANT"
                                          " AND g.IE015ID = l.IE015ID WHERE l.IE015ID = ?1"),
                           {fresh}).toString(),
              QStringLiteral("g-b"));
    // The guarantees read back have counters of their own, so the stored 41 could not simply be
    // copied: the link has to be found through GRNID.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM I15_GARANT WHERE IE015ID = ?1 AND ID IN (40, 41)"), {fresh})
                  .toInt(),
              0);
}

TEST_F(IE015DiskSetTest, WritingAgainReplacesTheDocumentInEveryFile)
{
    addDeclaration();
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({kOld}, folder));
    // Changes one row between the two writes, so the file shows whether the old rows were
    // replaced.
    exec(QStringLiteral("UPDATE I15_CUSTOMS SET REFNUM = 'BY000009' WHERE REFNUM = 'LT000002'"));
    // Both answers are queued before the second write, in the order of the questions.
    answers.push(MessageSeam::No);  // keep the old files
    answers.push(MessageSeam::Yes); // and update the documents in them
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({kOld}, folder));
    // Two rows and not four: the document's earlier rows are gone from the file, and LT000002 with
    // them.
    EXPECT_EQ(fileColumn(QStringLiteral("I15CUST.DBF"), QStringLiteral("REFNUM")), (QStringList {"LT000001", "BY000009"}));
    EXPECT_EQ(fileColumn(QStringLiteral("I15CONT.DBF"), QStringLiteral("CONTNUM")).size(), 2);
    EXPECT_EQ(fileColumn(QStringLiteral("I15HEAD.DBF"), QStringLiteral("IE015ID")), QStringList {kOld});
}

TEST_F(IE015DiskSetTest, ALimitationWithoutItsGuaranteeIsLeftUnlinked)
{
    addDeclaration();
    // The first row has a valid ID_GARANT but a GRNID that no guarantee bears. The second has
    // neither, and pairs with the guarantee added below, whose GRNID is empty.
    exec(QStringLiteral("INSERT INTO I15_CNTRY_LIM (IE015ID, ID_GARANT, GRNID, COUNTRY) VALUES (?1, 40, 'NONE', 'KZ'),"
                        " (?1, NULL, NULL, 'UA')"),
         {kOld});
    exec(QStringLiteral("INSERT INTO I15_GARANT (ID, IE015ID, TYPECODE, GRNID) VALUES (42, ?1, '3', '')"), {kOld});
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({kOld}, folder));
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kOld}, folder, QStringLiteral("I15HEAD.DBF")));
    const QString fresh = mdlReadWrite::gDiskReadND;
    // The one whose GRNID no guarantee of the document has keeps no stale id.
    EXPECT_EQ(archiveRows(QStringLiteral("SELECT l.COUNTRY, IFNULL(g.TYPECODE, IFNULL(l.ID_GARANT, '-')) FROM I15_CNTRY_LIM l"
                                         " LEFT JOIN I15_GARANT g ON g.ID = l.ID_GARANT AND g.IE015ID = l.IE015ID"
                                         " WHERE l.IE015ID = ?1 ORDER BY l.COUNTRY"),
                          {fresh}),
              (QStringList {"BY|2", "KZ|-", "UA|3"}));
}

} // namespace
