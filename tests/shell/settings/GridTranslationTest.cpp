/*
 * Checks how the columns of a grid over a DBF-like table get captions such as "G33 (meaning)" from
 * ARM_TI_Translation. The file name is reduced to the name under which files share their
 * translations, the rows of that name are matched to the fields, and the captions are rewritten.
 * GridTranslation replaces the shipped rows with a few known ones and then builds database,
 * recordset and grid in that order. ShippedTranslations leaves the rows alone and checks that they
 * cover the list of disk files.
 */
#include "shell/settings/QENAndVRKUtils.h"

#include "VersionTableHome.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/errors/PendingError.h"
#include "shell/app/UtilitiesShell.h"

using namespace QENAndVRKUtils;

namespace {

// A system database with translations of the goods files and the destination
// page, and a grid over a small table of columns as a DBF file has them.
class GridTranslation : public VersionTableHome
{
protected:
    void SetUp() override
    {
        VersionTableHome::SetUp();
        // G33 stands under three file names with different meanings, so a lookup that ignored
        // FILENAME would be noticed. The text of the DECL row must not turn up in a caption.
        const char *rows[][3] = {
            {"DOBL", "G33", "Код товара"},
            {"DOBL", "G312", "Наименование товара"},
            {"PRIL6", "G33", "Код по ТН ВЭД"},
            {"DECL", "G33", "не та таблица"},
        };
        ASSERT_TRUE(gSystemDb->executeScript(QStringLiteral("DELETE FROM ARM_TI_Translation"))); // the shipped rows
        for (const auto &row : rows)
            ASSERT_TRUE(gSystemDb->executeScript(
                QStringLiteral("INSERT INTO ARM_TI_Translation (FILENAME, FieldName, Translation) VALUES (?1, ?2, ?3)"),
                {QString::fromUtf8(row[0]), QString::fromUtf8(row[1]), QString::fromUtf8(row[2])}));
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(files.open(home.filePath(QStringLiteral("files.db")), create));
        // The first column is in small letters while the translations say G33, so a field has to
        // be found without regard to letter case.
        ASSERT_TRUE(files.executeScript(QStringLiteral("CREATE TABLE goods (g33 VARCHAR(10), G312 TEXT, ND VARCHAR(50))")));
        data.database = &files;
        data.recordset = Recordset::open(files, QStringLiteral("SELECT * FROM goods"));
        ASSERT_TRUE(data.recordset && data.recordset->isOpen());
        grid.setDataSource(&data);
        for (const QString &name : data.recordset->fieldNames())
            grid.addColumn(name, name);
    }

    void TearDown() override
    {
        // The grid lets go of the data before the recordset is released, so it is not left bound
        // to rows that are gone.
        grid.setDataSource(nullptr);
        data.recordset.reset();
        VersionTableHome::TearDown();
    }

    QStringList captions()
    {
        QStringList list;
        for (int i = 0; i < grid.ColumnCount(); ++i)
            list << grid.Columns(i).Caption();
        return list;
    }

    // The order matters: members are destroyed in reverse, so the grid goes before the data it
    // shows, and the data before the database it points to.
    Database files;
    DataControl data;
    TDBGrid grid;
};

} // namespace

TEST(DiskFileNames, TheGoodsFilesOfTheDeclarationsAndTwoDestinationFilesShareTranslations)
{
    // Only DOBL01 to DOBL04 become DOBL, while DOBL05 keeps its own name. The match is exact in
    // letter case ("dobl01" stays as it is), so callers have to pass capitals to get the shared
    // name.
    const char *cases[][2] = {
        {"DOBL01", "DOBL"}, {"DOBL02", "DOBL"}, {"DOBL03", "DOBL"}, {"DOBL04", "DOBL"}, {"DOBL05", "DOBL05"},
        {"PMTT6", "PRIL6"}, {"MGDS6", "PGDS6"}, {"DECL01", "DECL01"},  {"dobl01", "dobl01"}, {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(NormalizeDiskFileName(QString::fromLatin1(c[0])), QString::fromLatin1(c[1])) << c[0];
}

TEST_F(GridTranslation, ColumnsGetTheirMeaningsByTheFilesSharedName)
{
    struct Case
    {
        const char *fileName;
        QStringList expected;
    };
    const Case cases[] = {
        {"DOBL03.DBF", {"G33 (Код товара)", "G312 (Наименование товара)", "ND"}},
        // Names in small letters and without an extension are the same file.
        {"dobl01", {"G33 (Код товара)", "G312 (Наименование товара)", "ND"}},
        {"PMTT6.DBF", {"G33 (Код по ТН ВЭД)", "G312", "ND"}},
    };
    for (const Case &c : cases) {
        // A caption left from an earlier file must not survive. In the PMTT6 case G312 has no
        // translation, yet it has to become the bare field name and not stay "old".
        for (int i = 0; i < grid.ColumnCount(); ++i)
            grid.Columns(i).setCaption(QStringLiteral("old"));
        SetGridCaptionsFromTranslation(data, grid, QString::fromUtf8(c.fileName));
        EXPECT_EQ(captions(), c.expected) << c.fileName;
    }
}

TEST_F(GridTranslation, AFileWithoutTranslationsKeepsItsCaptions)
{
    // The caption "g33" stays in small letters, where the translating path would have written
    // "G33"; this shows that the captions were not touched at all. DOBL05 is here because the DOBL
    // rows do not apply to it.
    for (const char *fileName : {"TIR_EK.DBF", "DOBL05.DBF", "OTHER"}) {
        SetGridCaptionsFromTranslation(data, grid, QString::fromLatin1(fileName));
        EXPECT_EQ(captions(), QStringList({"g33", "G312", "ND"})) << fileName;
    }
}

TEST_F(GridTranslation, AGridWithoutSomeColumnAndAMissingTableAreNoFailure)
{
    // The grid shows only two of the recordset's columns.
    TDBGrid narrow;
    narrow.setDataSource(&data);
    narrow.addColumn(QStringLiteral("G312"), QStringLiteral("G312"));
    narrow.addColumn(QStringLiteral("ND"), QStringLiteral("ND"));
    Utilities::TranslateGridCaptions(narrow, data, QStringLiteral("DOBL01.DBF"));
    EXPECT_EQ(narrow.Columns(0).Caption(), QStringLiteral("G312 (Наименование товара)"));
    EXPECT_EQ(narrow.Columns(1).Caption(), QStringLiteral("ND"));
    // This grid is local while the data belongs to the fixture, so the link is cut before the grid
    // goes out of scope.
    narrow.setDataSource(nullptr);

    // A system database of an older make has no translations at all.
    ASSERT_TRUE(gSystemDb->executeScript(QStringLiteral("DROP TABLE ARM_TI_Translation")));
    Utilities::TranslateGridCaptions(grid, data, QStringLiteral("DOBL01.DBF"));
    EXPECT_EQ(captions(), QStringList({"g33", "G312", "ND"}));
    // A missing table is an expected state, so it may leave neither a pending error nor a message
    // box behind.
    EXPECT_FALSE(PendingError::isSet());
    EXPECT_TRUE(answers.shown().isEmpty());
}

namespace {

// Deletes nothing after the common set-up, so its queries see the translations as they are
// shipped.
class ShippedTranslations : public VersionTableHome
{
};

} // namespace

TEST_F(ShippedTranslations, EveryFileOfTheDiskSetsHasTheMeaningsOfItsColumns)
{
    auto files = Recordset::open(*gSystemDb, QStringLiteral("SELECT DISTINCT DefName FROM DiskFilesInfo"), Recordset::Snapshot);
    ASSERT_TRUE(files);
    int checked = 0;
    // An empty list skips the loop altogether and leaves the counter at 0, which the check after
    // the loop then reports.
    for (bool more = files->moveFirst(); more && !files->isEOF(); more = files->moveNext(), ++checked) {
        const QString name = NormalizeDiskFileName(files->value(0).toString()).toUpper();
        const QString base = name.startsWith(QLatin1String("DOBL")) ? QStringLiteral("DOBL") : name;
        auto rows = Recordset::open(*gSystemDb, QStringLiteral("SELECT * FROM ARM_TI_Translation WHERE FILENAME = ?"),
                                    Recordset::Snapshot, {base});
        ASSERT_TRUE(rows);
        EXPECT_GT(rows->recordCount(), 1) << name.toStdString();
    }
    // Adding a name to DiskFilesInfo or removing one means changing this number too.
    EXPECT_EQ(checked, 40);
    // Spot checks of the wording, since the loop above only counts rows. The last one is a field
    // of TIR_EK, a name that the emptied table of GridTranslation does not know.
    const char *expected[][3] = {
        {"I15HEAD", "DPRTCUSTID", "Таможня отправления"},
        {"I15CARGO", "COMCODE", "Код по ТН ВЭД"},
        {"DBRHEAD", "G071", "Код таможенного органа регистрации"},
        {"TIR_EK", "ND", "Архивный номер"},
    };
    for (const auto &row : expected) {
        auto rs = Recordset::open(*gSystemDb, QStringLiteral("SELECT Translation FROM ARM_TI_Translation WHERE FILENAME = ? "
                                                             "AND FieldName = ?"),
                                  Recordset::Snapshot, {QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
        ASSERT_TRUE(rs && rs->moveFirst()) << row[1];
        EXPECT_EQ(rs->value(0).toString(), QString::fromUtf8(row[2]));
    }
}
