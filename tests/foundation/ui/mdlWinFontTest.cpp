/*
 * Checks that installing the barcode font fails with its own message for each of two causes, a
 * missing fonts folder and a file that is no font.
 */
#include "foundation/ui/mdlWinFont.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(mdlWinFontTest, BarcodeFontNeedsTheFontsFolderAndAGoodFile)
{
    TempHome home;
    ScriptedAnswerer answers;
    EXPECT_FALSE(mdlWinFont::InstallBarcodeFont());
    const QString fonts = home.path() + QStringLiteral("/data/fonts");
    ASSERT_TRUE(QDir().mkpath(fonts));
    QFile bad(fonts + QStringLiteral("/code128bWinLarge.ttf"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a font");
    bad.close();
    // The folder and the file now exist, so this second try gets past the location check and fails
    // on the content, naming the file.
    EXPECT_FALSE(mdlWinFont::InstallBarcodeFont());
    EXPECT_EQ(answers.texts(),
              (QStringList{QStringLiteral("Не удалось установить шрифт для штрих-кода: не найдено расположение шрифтов "),
                           QStringLiteral("Не удалось установить шрифт для штрих-кода: неуспешный результат для "
                                          "code128bWinLarge.ttf")}));
}
