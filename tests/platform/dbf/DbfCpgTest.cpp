/*
 * Checks how the code page of a table's text is found, first from bare .cpg texts, then by loading
 * real tables from disk. The second test writes one Cyrillic word in a known page and expects it
 * back through DbfFile, so a wrong choice of page shows as a wrong word.
 */
#include "platform/dbf/DbfCodePage.h"
#include "platform/dbf/DbfFile.h"

#include "foundation/text/CodePage.h"

#include "support/DbfFixture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <QDir>

#include <optional>

namespace {

using Page = CodePage::Page;

TEST(DbfCpgTest, TheTextsWritersPutInCpgFilesNameTheirPage)
{
    struct Case { const char *text; std::optional<Page> page; };
    // The page number must stand whole at the end of the text: "12510" and "CP 1251 X" name
    // nothing. LDID numbers are decimal language bytes, so 201 is 0xC9 and 38 is 0x26.
    const Case cases[] = {
        {"866", Page::Cp866},          {"1251", Page::Cp1251},       {"CP866", Page::Cp866},
        {"cp1251\r\n", Page::Cp1251},  {"ANSI 1251", Page::Cp1251},  {"OEM 866", Page::Cp866},
        {"Windows-1251", Page::Cp1251}, {"IBM866", Page::Cp866},     {" 1251 ", Page::Cp1251},
        {"LDID/201", Page::Cp1251},    {"LDID/38", Page::Cp866},     {"UTF-8", std::nullopt},
        {"1252", std::nullopt},        {"ANSI", std::nullopt},       {"", std::nullopt},
        {"LDID/3", std::nullopt},      {"12510", std::nullopt},      {"CP 1251 X", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DbfCodePage::pageNamedByCpgText(c.text), c.page) << c.text;
}

// A table in 1251 whose language byte is empty, as GDAL writes it with the
// page in a .cpg file beside it: the .cpg file decides; a language byte
// that names a page still does; with neither the setting's page holds.
TEST(DbfCpgTest, ALoadedTableIsReadInThePageOfItsCpgFile)
{
    TempHome home;
    // With 866 as the setting, the rows written in 1251 can read back right only through their
    // .cpg file.
    DbfCodePage::setDefaultPage(Page::Cp866);
    const QString word = QStringLiteral("Клён");
    struct Case { int languageByte; const char *cpgName; const char *cpg; Page written; };
    const Case cases[] = {
        {0x00, "DECL01.cpg", "1251", Page::Cp1251},
        {0x00, "decl01.CPG", "ANSI 1251\n", Page::Cp1251},
        {0x00, "DECL01.cpg", "CP866", Page::Cp866},
        {0x00, nullptr, nullptr, Page::Cp866},
        {0x26, "DECL01.cpg", "1251", Page::Cp866},
        {0x00, "OTHER.cpg", "1251", Page::Cp866},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cpg ? c.cpg : "no .cpg");
        // A new folder for each case keeps the .cpg file of an earlier one out of sight.
        const QDir folder(home.filePath(QString::number(++n)));
        QDir().mkpath(folder.path());
        const QString table = folder.filePath(QStringLiteral("DECL01.DBF"));
        // The leading space is the flag of a live record; four letters at one byte each fill the
        // column.
        DbfFixture::write(table, DbfFixture::image({{"NAME", 'C', 4, 0}}, {" " + CodePage::encode(word, c.written)},
                                                   c.languageByte));
        if (c.cpgName)
            DbfFixture::write(folder.filePath(QString::fromLatin1(c.cpgName)), c.cpg);
        DbfFile file;
        ASSERT_TRUE(file.load(table));
        EXPECT_EQ(file.value(0, 0).toString(), word);
        EXPECT_EQ(quint8(file.headerBytes().at(DbfCodePage::LanguageByteOffset)), c.languageByte)
            << "the header stays as read";
    }
    DbfCodePage::forgetDefaultPage();
}

} // namespace
