/*
 * Checks the fields that are converted by rules instead of being copied from a column of the same
 * name. The fixture replaces the layout of the main file with four columns and supplies an empty
 * template to match. The test writes two declarations, compares the file's bytes, empties the
 * archive's headers and reads the same file back, so both directions of the rules are covered.
 */
#include "DiskSetHome.h"

#include "archive/disk/mdlReadWriteWrite.h"

namespace {

// The main file with the flag code and the driver columns that the field
// rules fill: ONCE_ADM as 1 / 2, the driver of road transport (code "30").
class DiskSetRulesTest : public DiskSetHome
{
protected:
    static QList<Column> ruleColumns()
    {
        return {{"G07", 'C', 30, 0}, {"G251", 'C', 2, 0}, {"ONCE_ADM", 'N', 1, 0}, {"DRIVER_FIO", 'C', 20, 0}};
    }
    void SetUp() override
    {
        DiskSetHome::SetUp();
        // The flag is global, so it is saved before the ASSERT below can leave SetUp; TearDown
        // runs even then and puts it back.
        keptUpperCase = gUpperCase;
        gUpperCase = false;
        // The last value names the archive column; NULL marks the two fields that have no column
        // to copy from.
        ASSERT_TRUE(system.executeScript(QStringLiteral(
            "DELETE FROM DiskFieldMaps WHERE MapName = 'DECL';"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 1, 'G07', 'C', 30, 0, 'G07');"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 2, 'G251', 'C', 2, 0, 'G251');"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 3, 'ONCE_ADM', 'N', 1, 0, NULL);"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 4, 'DRIVER_FIO', 'C', 20, 0, NULL);")));
        // The template has to agree with the layout above in names, types and widths.
        DbfFixture::write(systemDir + QStringLiteral("/DECL01.400"), DbfFixture::image(ruleColumns(), {}));
    }
    void TearDown() override
    {
        gUpperCase = keptUpperCase;
        DiskSetHome::TearDown();
    }
    bool keptUpperCase = false;

    static QByteArray record(const QString &g07, const char *once, const QString &driver)
    {
        // The record is the space of an undeleted row, then 30, 2, 1 and 20 characters, as in
        // ruleColumns.
        return QByteArray(" ") + text(g07, 30) + "30" + once + text(driver, 20);
    }
};

TEST_F(DiskSetRulesTest, FlagCodesAndDriversGoBothWays)
{
    // No G07 is given, so the archive number goes into the file and comes back as G07.
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral(
        "INSERT INTO QENPRIM (ND, TypeQEN, G251, ONCE_ADM, FIO_DRIVER) VALUES ('A1', 'ЭК', '30', -1, 'Петров П.П.'),"
        " ('A2', 'ЭК', '30', 0, NULL)")));
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({QStringLiteral("A1"), QStringLiteral("A2")}, folder));
    // The archive's true, -1, is written as 1, and 0 is written as 2.
    const QByteArray expected = DbfFixture::image(ruleColumns(), {record(QStringLiteral("A1"), "1", QStringLiteral("Петров П.П.")),
                                                                  record(QStringLiteral("A2"), "2", QString())});
    EXPECT_EQ(DbfFixture::read(inFolder(QStringLiteral("DECL01.DBF"))).toHex(' '), expected.toHex(' '));

    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("DELETE FROM QENPRIM")));
    ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({QStringLiteral("A1"), QStringLiteral("A2")}, folder, QStringLiteral("DECL01.DBF")));
    SqliteStatement st(gArchiveDb->handle(), QStringLiteral("SELECT G07, ONCE_ADM, FIO_DRIVER FROM QENPRIM ORDER BY Counter"));
    QStringList rows;
    while (st.step())
        rows.append(st.value(0).toString() + QLatin1Char('/') + st.value(1).toString() + QLatin1Char('/') + st.value(2).toString());
    // Reading reverses the codes: 1 gives -1 and 2 gives 0. A missing driver goes out as blanks
    // and comes back empty.
    EXPECT_EQ(rows, (QStringList {QStringLiteral("A1/-1/Петров П.П."), QStringLiteral("A2/0/")}));
}

} // namespace
