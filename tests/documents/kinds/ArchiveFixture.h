#pragma once

#include "ArchiveSchema.h"
#include "CurrentDocumentFixture.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

// A working archive with the document tables in a temporary home, made the
// program's archive database for the test.
class ArchiveFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db")), {false, false, true}));
        QString schema = QString::fromUtf8(kArchiveSchema);
        if (!withCascades()) {
            schema.remove(QRegularExpression(QStringLiteral(",\\s*FOREIGN KEY \\(ND, G32\\) REFERENCES \\w+ \\(ND, G32\\)[A-Z ]*")));
            schema.remove(QRegularExpression(QStringLiteral(" REFERENCES \\w+ \\(ND\\) ON DELETE CASCADE ON UPDATE CASCADE")));
        }
        ASSERT_TRUE(gArchiveDb->executeScript(schema));
        m_savedWorkPlace = gWorkPlace;
        gWorkPlace = QStringLiteral("07");
    }
    void TearDown() override
    {
        gWorkPlace = m_savedWorkPlace;
        gArchiveDb.reset();
    }

    // The archive's keys carry sub-table rows along; the code must not rely on them.
    virtual bool withCascades() const { return true; }

    Database &db() { return *gArchiveDb; }

    void run(const QString &sql, const QVariantList &values = {})
    {
        ASSERT_TRUE(db().executeScript(sql, values)) << sql.toStdString();
    }

    QVariant value(const QString &sql) { return zavUtilitiesDB::SqlSelectValue(db(), sql, true); }
    int count(const QString &sql) { return value(sql).toInt(); }

    // The G32 numbers of a table's rows of a document, in order, with the given column after each.
    QString rows(const QString &table, const QString &nd, const QString &column)
    {
        QStringList out;
        auto rs = Recordset::open(db(), QStringLiteral("SELECT G32, ") + column + QStringLiteral(" FROM ") + table
                                      + QStringLiteral(" WHERE ND=? ORDER BY G32, ") + column,
                                  Recordset::Snapshot, {nd});
        for (rs->moveFirst(); !rs->isEOF(); rs->moveNext())
            out << rs->value(0).toString() + QLatin1Char(':') + rs->value(1).toString();
        return out.join(QLatin1Char(' '));
    }

    // A transit declaration with items 1..count, each with one row in every per-item sub-table
    // naming its item ("i1", "i2" ...), one QENBACK, GTDDKD and carrier-driver row.
    void addDeclaration(const QString &nd, const QString &typeQen, int count)
    {
        run(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, G542, G05, G032, Status, ExternalND, DeclGuid,"
                           " DeclContractNum, N_BLANK) VALUES (?, ?, 'REG', '2026-12-01 00:00:00', ?, 1, 3, 'EXT',"
                           " 'GUID', 'C-1', 'B-1')"),
            {nd, typeQen, count});
        for (int i = 1; i <= count; ++i) {
            const QString tag = QStringLiteral("i%1").arg(i);
            run(QStringLiteral("INSERT INTO QENDOP (ND, G32, G031, G33, G312, G3160, G40, G441) "
                               "VALUES (?, ?, 1, ?, ?, 'inh31', 'inh40', 'inh44')"),
                {nd, i, QStringLiteral("CODE%1").arg(i % 3), tag});
            for (const char *table : {"GTD40 (ND, G32, G401)", "GTD44 (ND, G32, G441)", "GTDBACK (ND, G32, TEXT)",
                                      "QENDOPPACK (ND, G32, PACK)", "QenDopPresDocs (ND, G32, DOC)",
                                      "GTDAVTO (ND, G32, VIN)"})
                run(QStringLiteral("INSERT INTO ") + QString::fromLatin1(table) + QStringLiteral(" VALUES (?, ?, ?)"),
                    {nd, i, tag});
        }
        run(QStringLiteral("INSERT INTO QENBACK (ND, TEXT) VALUES (?, 'back')"), {nd});
        run(QStringLiteral("INSERT INTO GTDDKD (ND, G32, DOC) VALUES (?, NULL, 'dkd')"), {nd});
        run(QStringLiteral("INSERT INTO QenCarrierDrivers (ND, NAME) VALUES (?, 'driver')"), {nd});
    }

    TempHome home;

private:
    QString m_savedWorkPlace;
};
