#include "ProgramHome.h"

#include "shell/app/UtilitiesDatabaseFiles.h"

#include <QString>

#include <sqlite3.h>

namespace {

// What the sqlite3 shell answers to a query of the archive: the first column of the rows, or the error.
QString query(const QString &file, const char *sql, bool loadCollations)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return QStringLiteral("cannot open");
    }
    QString answer;
    char *error = nullptr;
    if (loadCollations) {
        sqlite3_enable_load_extension(db, 1);
        if (sqlite3_load_extension(db, ZILMOR_COLLATION_EXTENSION, nullptr, &error) != SQLITE_OK)
            answer = QString::fromUtf8(error ? error : "not loaded");
        sqlite3_free(error);
    }
    sqlite3_stmt *statement = nullptr;
    if (answer.isEmpty() && sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK)
        answer = QString::fromUtf8(sqlite3_errmsg(db));
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        answer += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))) + QLatin1Char(';');
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return answer;
}

} // namespace

using ArchiveInSqliteTools = ProgramHome;

// Support staff read a broker's archive with SQLite's own tools: with the program's collations loaded
// (".load zilmor-collation"), a query that sorts and compares text columns answers as the program would.
TEST_F(ArchiveInSqliteTools, TheArchiveIsQueriedWithTheCollationsLoaded)
{
    const QString nd = newDocument(0);
    trigger("cmdSave");
    closeDocumentWindows();
    const QString archive = Utilities::WorkingArchivePath();
    const char *sql = "SELECT ND FROM QENPRIM WHERE ND >= '' ORDER BY ND";
    EXPECT_EQ(query(archive, sql, false), QStringLiteral("no such collation sequence: JETNOCASE"));
    EXPECT_EQ(query(archive, sql, true), nd + QLatin1Char(';'));
}
