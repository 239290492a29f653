#pragma once

#include "exchange/converter/clsZavConvXsl.h"
#include "foundation/text/CodePage.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// A program folder of its own with the converter's files written by the test.
class ConverterFilesHome : public ::testing::Test
{
protected:
    void TearDown() override { ReleaseZavConvXsl(); }

    QString xsdDir() const { return home.filePath(QStringLiteral("program/XSD_SCHEMES")); }
    QString convIni() const { return xsdDir() + QStringLiteral("/XSL_SCHEMES/conv.ini"); }

    // Writes a file in code page 1251, making its folder.
    static void write(const QString &path, const QString &text)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(CodePage::toCp1251(text));
    }

    void writeQndocs(const QString &text) { write(xsdDir() + QStringLiteral("/qndocs.ini"), text); }
    void writeConv(const QString &text) { write(convIni(), text); }

    TempHome home;
    ScriptedAnswerer answers;
};
