// What an import declaration's files get beyond its mapped columns.
#include "ShippedSetHome.h"

#include "archive/disk/mdlReadWriteWrite.h"

namespace {

class DeclarationWriteRulesTest : public ShippedSetHome
{
protected:
    void SetUp() override
    {
        ShippedSetHome::SetUp();
        kind = 1;
        gCustVerDost->Initialize(QStringLiteral("ДОСТ"), QStringLiteral("DOST_VERSIONS"), QStringLiteral("518"),
                                 QStringLiteral("DiskTest518"));
    }
};

TEST_F(DeclarationWriteRulesTest, BoxTwentyOneTheRegistrationNumberAndThePackagesOfAnImport)
{
    gUpperCase = true; // "Переводить в верхний регистр", as a new workstation has it
    const QString nd = QStringLiteral("10210000/201226/0100001");
    exec(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G011, G07, G05, G181, G182_ABC2, G183, G211)"
                        " VALUES (?1, 'ИМ', 'ИМ', '10210000/201226/0001234', 2, 'A111AA39', 'RU', '1', NULL)"),
         {nd});
    exec(QStringLiteral("INSERT INTO QENDOP (ND, G32, G442REGNU, G318, G311, G313) VALUES"
                        " (?1, 1, 'REG-1', 'PK-2, CT-3', '5', 'без марок'), (?1, 2, 'REG-2', 'xx', '1', 'x')"),
         {nd});
    exec(QStringLiteral("INSERT INTO QENDOPPACK (ND, G32, NPP, G318, G314, G313) VALUES"
                        " (?1, 2, 2, 'PL', 1, 'м2'), (?1, 2, 1, 'BX', 4, 'м1')"),
         {nd});
    ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({nd}, folder));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Запись на диск завершена"));
    // Box 21 left empty takes box 18's vehicle and its country.
    EXPECT_EQ(fileColumn(QStringLiteral("DECL02.DBF"), QStringLiteral("G211")), QStringList {"A111AA39"});
    EXPECT_EQ(fileColumn(QStringLiteral("DECL02.DBF"), QStringLiteral("G212_ABC2")), QStringList {"RU"});
    EXPECT_EQ(fileColumn(QStringLiteral("DECL02.DBF"), QStringLiteral("G213")), QStringList {"1"});
    // The first item's registration number of its box-44 document.
    EXPECT_EQ(fileColumn(QStringLiteral("DECL02.DBF"), QStringLiteral("G442REGNU")), QStringList {"REG-1"});
    // Packages: from the item's own texts, or from its package rows in their order (upper-cased, as set).
    EXPECT_EQ(fileColumn(QStringLiteral("DOBL02.DBF"), QStringLiteral("G318")), (QStringList {"PK;CT", "BX;PL"}));
    EXPECT_EQ(fileColumn(QStringLiteral("DOBL02.DBF"), QStringLiteral("G314")), (QStringList {"2;3", "4;1"}));
    EXPECT_EQ(fileColumn(QStringLiteral("DOBL02.DBF"), QStringLiteral("G313")), (QStringList {"БЕЗ МАРОК", "М1;М2"}));
}

} // namespace

namespace {

class SingleItemPartyTest : public ShippedSetHome
{
protected:
    void SetUp() override
    {
        ShippedSetHome::SetUp();
        kind = 1;
    }
    void useFormat(const char *version)
    {
        gCustVerDost->Initialize(QStringLiteral("ДОСТ"), QStringLiteral("DOST_VERSIONS"), QString::fromLatin1(version),
                                 QStringLiteral("DiskTest") + QString::fromLatin1(version));
    }
};

} // namespace

// A party declared as its one heaviest item is written as one item from
// format 516 on; a header the archive left without its date or count gets
// them as a new document would.
TEST_F(SingleItemPartyTest, TheFileCountsOneItemForASingleItemPartyFromFormat516)
{
    struct Case
    {
        const char *format;
        bool singleItem;
        QStringList g05;
    };
    const Case cases[] = {
        {"516", true, {"1"}},
        {"516", false, {"3"}},
        {"515", true, {"3"}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.singleItem ? " single" : " items"));
        useFormat(c.format);
        const QString nd = QStringLiteral("10210000/201226/010000") + QString::number(++n);
        exec(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G011, G05, OnlyOneGds) VALUES (?1, 'ИМ', 'ИМ', 3, ?2)"),
             {nd, c.singleItem});
        exec(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES (?1, 1), (?1, 2), (?1, 3)"), {nd});
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        ASSERT_TRUE(mdlReadWrite::WriteDocsToDisk({nd}, folder));
        EXPECT_EQ(fileColumn(QStringLiteral("DECL02.DBF"), QStringLiteral("G05")), c.g05);
        // The archive left the declaration's date empty: the file carries the day of writing.
        const QStringList day = fileColumn(QStringLiteral("DECL02.DBF"), QStringLiteral("G542"));
        ASSERT_EQ(day.size(), 1);
        EXPECT_FALSE(day.first().trimmed().isEmpty());
    }
}
