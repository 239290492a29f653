/*
 * Prepares a small declaration set for disk exchange tests and builds the raw bytes of its
 * records. The same layout is stated three times: as DBF columns, as DiskFieldMaps rows and as the
 * order of fields in mainRecord and goodsRecord. The three have to change together, since a DBF
 * record has no separators and one wrong width shifts every field after it. The overridden hooks
 * of ExchangeFolderHome put the workplace, the field maps and the empty templates in place.
 */
#pragma once

#include "archive/dbf/DbfTables.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "documents/kinds/CurrentDocument.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/CodePage.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/UtilitiesSettings.h"
#include "shell/settings/clsCustProgVer.h"

#include "ExchangeFolderHome.h"

#include "support/DbfFixture.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>

// A system data folder with the templates of the declaration set (journal 0,
// format 400) in a small layout made for the tests, the system data with
// that layout, an archive made from its schema, workplace "01", customs post
// 10210000 and the journal of declarations current. Today is 21 December 2026.
class DiskSetHome : public ExchangeFolderHome
{
protected:
    using Column = DbfFixture::Column;

    // DECL01: registration number, date, a code, an amount with decimals, a
    // flag, a long text of 600 characters and the goods count.
    static QList<Column> mainColumns()
    {
        // A text wider than 255 splits its width over the size and decimals bytes, low byte first:
        // 600 = 2 * 256 + 88 gives size 88 and decimals 2.
        return {{"G07", 'C', 30, 0}, {"G542", 'D', 8, 0}, {"G011", 'C', 2, 0}, {"G06", 'N', 10, 2},
                {"ONLYONEGDS", 'L', 1, 0}, {"G022", 'C', 600 & 0xFF, 600 >> 8}, {"G05", 'N', 3, 0}};
    }
    // DOBL01: registration number, item, weight, a long description and box 44's text.
    static QList<Column> goodsColumns()
    {
        // The width 300 is split the same way: 256 + 44 gives size 44 and decimals 1.
        return {{"G07", 'C', 30, 0}, {"G32", 'N', 3, 0}, {"G35", 'N', 12, 3}, {"G312", 'C', 300 & 0xFF, 300 >> 8},
                {"ADDG44", 'C', 20, 0}};
    }

    void beforeDatabases() override
    {
        Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\USER")),
                             QStringLiteral("WorkPlace"), QStringLiteral("01"));
    }

    void withSystemData() override
    {
        // The existing rows of both maps go first, so that only the small layout remains. Widths
        // are whole numbers here, 600 and 300, not split into two bytes as in the file's columns.
        // G07 of DOBL is the one row whose last value is NULL.
        ASSERT_TRUE(system.executeScript(QStringLiteral(
            "DELETE FROM DiskFieldMaps WHERE MapName IN ('DECL', 'DOBL');"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 1, 'G07', 'C', 30, 0, 'G07');"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 2, 'G542', 'D', 8, 0, 'G542');"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 3, 'G011', 'C', 2, 0, 'G011');"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 4, 'G06', 'N', 10, 2, 'G06');"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 5, 'ONLYONEGDS', 'L', 1, 0, 'OnlyOneGds');"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 6, 'G022', 'C', 600, 0, 'G022');"
            "INSERT INTO DiskFieldMaps VALUES ('DECL', 7, 'G05', 'N', 3, 0, 'G05');"
            "INSERT INTO DiskFieldMaps VALUES ('DOBL', 1, 'G07', 'C', 30, 0, NULL);"
            "INSERT INTO DiskFieldMaps VALUES ('DOBL', 2, 'G32', 'N', 3, 0, 'G32');"
            "INSERT INTO DiskFieldMaps VALUES ('DOBL', 3, 'G35', 'N', 12, 3, 'G35');"
            "INSERT INTO DiskFieldMaps VALUES ('DOBL', 4, 'G312', 'C', 300, 0, 'G312');"
            "INSERT INTO DiskFieldMaps VALUES ('DOBL', 5, 'ADDG44', 'C', 20, 0, 'AddG44');")));
    }

    void afterDatabases() override
    {
        // The templates hold columns and no records, and their extension is the format number.
        DbfFixture::write(systemDir + QStringLiteral("/DECL01.400"), DbfFixture::image(mainColumns(), {}));
        DbfFixture::write(systemDir + QStringLiteral("/DOBL01.400"), DbfFixture::image(goodsColumns(), {}));
    }

    void setOption(const char *name, const QString &value)
    {
        Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\QENOptions")),
                             QString::fromLatin1(name), value);
    }

    // Fields of fixed width as the file stores them.
    static QByteArray text(const QString &value, int width) { return CodePage::toCp866(value).leftJustified(width, ' ', true); }
    // Unlike text, this does not cut a value that is too long, so the caller must keep it within
    // the width: number("1.00", 10) gives six blanks and the four characters.
    static QByteArray number(const char *value, int width) { return QByteArray(value).rightJustified(width, ' '); }

    // The leading blank marks the record as not deleted. The date and the flag go in without
    // padding, so they must be exactly 8 characters (20261220) and 1 character. The record is then
    // 1 + 30 + 8 + 2 + 10 + 1 + 600 + 3 = 655 bytes.
    static QByteArray mainRecord(const QString &g07, const char *date, const QString &g011, const char *g06,
                                 const char *flag, const QString &g022, const char *g05)
    {
        return QByteArray(" ") + text(g07, 30) + QByteArray(date) + text(g011, 2) + number(g06, 10) + flag
               + text(g022, 600) + number(g05, 3);
    }
    // Builds 1 + 30 + 3 + 12 + 300 + 20 = 366 bytes in the order of goodsColumns. A goods record
    // belongs to its declaration through g07, so both records need the same number.
    static QByteArray goodsRecord(const QString &g07, const char *g32, const char *g35, const QString &g312,
                                  const QString &g44)
    {
        return QByteArray(" ") + text(g07, 30) + number(g32, 3) + number(g35, 12) + text(g312, 300) + text(g44, 20);
    }

    // The table name is joined into the SQL as it stands, so it has to be a plain identifier.
    int archiveCount(const char *table) const
    {
        return archiveValue(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table)).toInt();
    }
};
