#include "DiskSetHome.h"

#include "platform/dbf/DbfFile.h"

namespace {

const QString kNd1 = QStringLiteral("10210000/211226/0000001");

// Set files as other programs write them: the page named by a .cpg file
// beside a table whose language byte names none, memo texts in a FoxPro .FPT
// file, a text column wider than 255 with its width in bytes 16 and 17. Each
// is read through "Прочитать с диска" and gives the archive what the loader
// reads from the same file.
class DiskSetOtherProgramsTest : public DiskSetHome
{
protected:
    struct Case
    {
        const char *name;
        const char *table;  // archive table
        const char *column; // and its column, the file's column of the same name
        const char *file;   // the set file that holds it
    };

    static QByteArray text(const QString &value, int width, CodePage::Page page)
    {
        return CodePage::encode(value, page).leftJustified(width, ' ', true);
    }

    QByteArray mainImage(const QString &g022, CodePage::Page page, int languageByte)
    {
        return DbfFixture::image(mainColumns(),
                                 {QByteArray(" ") + text(kNd1, 30, page) + "20261220" + text(QStringLiteral("ЭК"), 2, page)
                                  + number("1.00", 10) + "F" + text(g022, 600, page) + number("1", 3)},
                                 languageByte);
    }

    QByteArray goodsImage() { return DbfFixture::image(goodsColumns(), {goodsRecord(kNd1, "1", "1", QStringLiteral("Болты"), {})}); }

    // The goods file of FoxPro 2 (0xF5: the memo's block number as text) or
    // Visual FoxPro (0x30: in four bytes, after 263 bytes of the header's
    // own) whose description is a memo in DOBL01.FPT.
    void writeFoxProGoods(char version, const QString &description)
    {
        const bool visual = version == 0x30;
        QByteArray image = DbfFixture::image({{"G07", 'C', 30, 0}, {"G32", 'N', 3, 0}, {"G312", 'M', visual ? 4 : 10, 0}},
                                             {}, 0x65);
        image.chop(2); // the terminator and the end byte
        image[0] = version;
        image += char(0x0D);
        if (visual)
            image += QByteArray(263, '\0');
        DbfFixture::putWord(image, 8, int(image.size()));
        image[4] = 1;
        image += QByteArray(" ") + text(kNd1, 30, CodePage::Page::Cp866) + number("1", 3)
                 + (visual ? QByteArray("\x08\0\0\0", 4) : number("8", 10)) + char(0x1A);
        DbfFixture::write(inFolder(QStringLiteral("DOBL01.DBF")), image);
        DbfFixture::write(inFolder(QStringLiteral("DOBL01.FPT")),
                          DbfFixture::foxMemo({DbfFixture::foxBlock(1, CodePage::toCp866(description))}));
    }

    void expectReadAsLoaded(const Case &c)
    {
        ASSERT_TRUE(mdlReadWrite::ReadDocsFromDisk({kNd1}, folder, QStringLiteral("DECL01.DBF"))) << c.name;
        DbfFile loaded;
        ASSERT_TRUE(loaded.load(inFolder(QString::fromLatin1(c.file)))) << c.name;
        const int column = loaded.columnIndex(QString::fromLatin1(c.column));
        ASSERT_GE(column, 0) << c.name;
        const QString expected = loaded.value(0, column).toString();
        EXPECT_FALSE(expected.trimmed().isEmpty()) << c.name;
        EXPECT_EQ(archiveValue(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.column), QLatin1String(c.table)))
                      .toString(),
                  expected.trimmed())
            << c.name;
    }
};

TEST_F(DiskSetOtherProgramsTest, ACpgFileNamesThePageOfATableWithoutALanguageByte)
{
    DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")),
                      mainImage(QStringLiteral("Иванов Пётр"), CodePage::Page::Cp1251, 0));
    DbfFixture::write(inFolder(QStringLiteral("DECL01.cpg")), "1251\n");
    DbfFixture::write(inFolder(QStringLiteral("DOBL01.DBF")), goodsImage());
    expectReadAsLoaded({"cpg", "QENPRIM", "G022", "DECL01.DBF"});
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G022 FROM QENPRIM")).toString(), QStringLiteral("Иванов Пётр"));
}

TEST_F(DiskSetOtherProgramsTest, AFoxProMemoIsReadFromItsFptFile)
{
    DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")), mainImage(QStringLiteral("Иванов"), CodePage::Page::Cp866, 0x26));
    for (const char version : {char(0xF5), char(0x30)}) {
        ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("DELETE FROM QENDOP; DELETE FROM QENPRIM")));
        writeFoxProGoods(version, QStringLiteral("Болты стальные, ") + QString(300, QChar(0x0416)));
        expectReadAsLoaded({version == 0x30 ? "Visual FoxPro" : "FoxPro 2", "QENDOP", "G312", "DOBL01.DBF"});
        EXPECT_EQ(archiveValue(QStringLiteral("SELECT LENGTH(G312) FROM QENDOP")).toInt(), 316) << int(version);
    }
}

TEST_F(DiskSetOtherProgramsTest, AClipperTextWiderThan255KeepsItsWholeWidth)
{
    const QString wide = QStringLiteral("Начало ") + QString(250, QChar(0x0416)) + QStringLiteral(" середина ")
                         + QString(300, QLatin1Char('x')) + QStringLiteral(" конец");
    ASSERT_LE(wide.size(), 600);
    DbfFixture::write(inFolder(QStringLiteral("DECL01.DBF")), mainImage(wide, CodePage::Page::Cp866, 0x26));
    DbfFixture::write(inFolder(QStringLiteral("DOBL01.DBF")), goodsImage());
    expectReadAsLoaded({"clipper", "QENPRIM", "G022", "DECL01.DBF"});
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G022 FROM QENPRIM")).toString(), wide);
}

} // namespace
