/*
 * Checks how the phrase that sends a reader to the reverse side or a supplement is found in box
 * text, removed and added, and how vehicles and header values are read from the archive. The
 * phrase tests work on plain strings and need no database. The archive tests go through the global
 * gArchiveDb, which the fixture opens on a fresh QEN.db before each test and closes afterwards, so
 * rows of one test do not reach another.
 */
#include "rules/boxtext/UtilitiesBoxText.h"

#include "support/TempHome.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"

#include <gtest/gtest.h>

namespace {

QString u(const char *text) { return QString::fromUtf8(text); }

TEST(AppendixReference, ReverseSideAndSupplementPhrasesAreFoundInAnyWritingAndRemoved)
{
    struct Case
    {
        const char *text;
        const char *reference; // the first reference found, "" for none
        const char *removed;   // the text once every reference is gone
    };
    // The comma or space before the phrase counts as part of the reference, so "CMR 5, см. оборот"
    // becomes "CMR 5" without a trailing comma. "смесь на доске" starts with the same two letters
    // and must not match.
    const Case cases[] = {
        {"CMR 5, см. оборот", ", см. оборот", "CMR 5"},
        {"CMR 5 СМ.ОБОРОТ", " СМ.ОБОРОТ", "CMR 5"},
        {"А123ВС, СМ. ДОП. № _ НА _ Л.", ", СМ. ДОП. № _ НА _ Л.", "А123ВС"},
        {"А123ВС,см.доп.№1на2л.", ",см.доп.№1на2л.", "А123ВС"},
        {"см доп N 12 на 3 л", "см доп N 12 на 3 л", ""},
        {"смесь на доске", "", "смесь на доске"},
        {"А123ВС", "", "А123ВС"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utilities::FirstAppendixReference(u(c.text)), u(c.reference));
        EXPECT_EQ(Utilities::RemoveAppendixReferences(u(c.text)), u(c.removed));
    }
    // One call removes references of both kinds. Each takes the space before it along, and the
    // space before Y stays, which gives "X Y".
    EXPECT_EQ(Utilities::RemoveAppendixReferences(u("X см. оборот Y см.доп.№_на_л.")), u("X Y"));
}

TEST(AppendixReference, ThePhraseJoinsTheTextOnceWithACommaOrALineBreak)
{
    EXPECT_EQ(Utilities::WithAppendixPhrase(u("А123ВС"), false), u("А123ВС, СМ. ДОП. № _ НА _ Л."));
    // A comma already at the end is reused, not doubled.
    EXPECT_EQ(Utilities::WithAppendixPhrase(u("А123ВС,"), false), u("А123ВС, СМ. ДОП. № _ НА _ Л."));
    // With no text before it the phrase gets no separator.
    EXPECT_EQ(Utilities::WithAppendixPhrase(QString(), false), u("СМ. ДОП. № _ НА _ Л."));
    EXPECT_EQ(Utilities::WithAppendixPhrase(u("А123ВС"), true), u("А123ВС\nСМ. ДОП. № _ НА _ Л."));
}

// Declaration "D1" in a fresh archive, none of its forms loaded.
class BoxTextArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString qen = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), qen));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(qen));
    }
    // gArchiveDb is global, so it is closed here, before the fixture's home is destroyed.
    void TearDown() override { gArchiveDb.reset(); }
    void run(const char *sql, const QVariantList &values = {})
    {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(gArchiveDb->execute(u(sql), values)) << sql;
    }

    TempHome home;
};

TEST_F(BoxTextArchive, VehiclesAreCountedFromTheListElseFromTheBoxText)
{
    run("INSERT INTO QENPRIM (ND, G181, G211) VALUES ('D1', ?, ?), ('D2', '', '')",
        {u("А123ВС, В456ОР"), u("СМ. ДОП. № 1 НА 1 Л.")});
    EXPECT_EQ(Utilities::CountTransportMeans(QStringLiteral("D1"), QStringLiteral("18")), 2);
    // A box that holds nothing but a reference has no vehicles.
    EXPECT_EQ(Utilities::CountTransportMeans(QStringLiteral("D1"), QStringLiteral("21")), 0);
    EXPECT_EQ(Utilities::CountTransportMeans(QStringLiteral("D1"), QStringLiteral("18"), u("А1, В2, С3")), 3);
    EXPECT_EQ(Utilities::CountTransportMeans(QStringLiteral("D1"), QStringLiteral("18"), u("см. оборот")), 0);
    // A null text passed explicitly gives 0, unlike an omitted one, which falls back to the stored
    // box.
    EXPECT_EQ(Utilities::CountTransportMeans(QStringLiteral("D1"), QStringLiteral("18"), QString()), 0);

    // Rows of the list count, blank numbers and the other group's rows do not.
    run("INSERT INTO GTDDKD (ND, NGR, NTRANS) VALUES ('D1', '18', 'А1'), ('D1', '18', '  '), ('D1', '18', NULL), "
        "('D1', '21', 'П1'), ('D2', '18', 'Б1')");
    // The list outranks the box text: one filled number counts, although G181 still names two
    // vehicles.
    EXPECT_EQ(Utilities::CountTransportMeans(QStringLiteral("D1"), QStringLiteral("18")), 1);
    EXPECT_EQ(Utilities::CountTransportMeans(QStringLiteral("D1"), QStringLiteral("21")), 1);
}

TEST_F(BoxTextArchive, AHeaderValueOfAnyDocumentIsReadWithItsNumberBound)
{
    run("INSERT INTO QENPRIM (ND, G013) VALUES ('D1', 'ИМ'), (?, 'ЭК')", {u("X' OR '1'='1")});
    EXPECT_EQ(Utilities::DeclarationG013(0, QStringLiteral("D1")), u("ИМ"));
    EXPECT_EQ(Utilities::DeclarationG013(3, u("X' OR '1'='1")), u("ЭК"));
    EXPECT_EQ(Utilities::DeclarationG013(0, QStringLiteral("D9")), QString());
    // D1 exists, yet a first argument of 5 does not read it from QENPRIM, as 0 and 3 do.
    EXPECT_EQ(Utilities::DeclarationG013(5, QStringLiteral("D1")), QString());
    EXPECT_TRUE(Utilities::GetDocumentFieldValue(0, QStringLiteral("D1"), QStringLiteral("NOSUCH"), false).isNull());
}

} // namespace
