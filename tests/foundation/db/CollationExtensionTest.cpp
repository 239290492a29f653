/*
 * Checks that the collations in a loadable SQLite extension order and equate texts as the
 * program's own comparison does. Each test opens its own in-memory connection, loads the extension
 * into it, and reads the answers back as strings from the first column of a query. One test sorts
 * the same words in SQL and in C++ and expects the same sequence; the other evaluates single
 * comparisons under JETNOCASE and FIRMNAME.
 */
#include "foundation/db/JetFunctions.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <sqlite3.h>

#include <gtest/gtest.h>

namespace {

struct Closer
{
    void operator()(sqlite3 *db) const { sqlite3_close(db); }
};
using Connection = std::unique_ptr<sqlite3, Closer>;

// A plain SQLite connection, as the sqlite3 shell opens one, with the program's extension loaded.
Connection withExtension()
{
    sqlite3 *db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // Takes ownership before the loading is tried, so the handle is closed on every way out.
    Connection connection(db);
    // SQLite refuses to load extensions until this is switched on for the connection.
    sqlite3_enable_load_extension(db, 1);
    char *error = nullptr;
    EXPECT_EQ(sqlite3_load_extension(db, ZILMOR_COLLATION_EXTENSION, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // On success the pointer is still null, which sqlite3_free accepts.
    sqlite3_free(error);
    return connection;
}

QStringList column(sqlite3 *db, const char *sql)
{
    QStringList values;
    sqlite3_stmt *statement = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // A statement that failed to prepare stays null: the loop is skipped and the list comes back
    // empty. The text must be copied here, since SQLite drops its buffer at the next step.
    while (statement && sqlite3_step(statement) == SQLITE_ROW)
        values << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    return values;
}

} // namespace

// The extension sorts a text column as the program sorts the same texts: case ignored, Cyrillic included,
// ё right after е, Latin before Cyrillic.
TEST(CollationExtension, SortsATextColumnAsTheProgramCompares)
{
    const Connection db = withExtension();
    QStringList words = {QStringLiteral("ёж"),    QStringLiteral("Ель"),   QStringLiteral("еда"),  QStringLiteral("Жук"),
                         QStringLiteral("ЁЛКА"),  QStringLiteral("елка"),  QStringLiteral("apple"), QStringLiteral("Banana"),
                         QStringLiteral("Ábaco"), QStringLiteral("10210"), QStringLiteral("яма"),   QStringLiteral("Яблоко")};
    ASSERT_EQ(sqlite3_exec(db.get(), "CREATE TABLE t (x TEXT COLLATE JETNOCASE)", nullptr, nullptr, nullptr), SQLITE_OK);
    for (const QString &word : words) {
        const QByteArray sql = "INSERT INTO t VALUES ('" + word.toUtf8() + "')";
        ASSERT_EQ(sqlite3_exec(db.get(), sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    // A stable sort leaves equal words in insertion order, which the query matches by adding rowid
    // to its ORDER BY.
    std::stable_sort(words.begin(), words.end(),
                     [](const QString &a, const QString &b) { return JetFunctions::compareTexts(a, b) < 0; });
    EXPECT_EQ(column(db.get(), "SELECT x FROM t ORDER BY x, rowid"), words);
    // No COLLATE is written here: the comparison takes JETNOCASE from the declaration of column x.
    EXPECT_EQ(column(db.get(), "SELECT x FROM t WHERE x = 'ЁЛКА' ORDER BY rowid"),
              (QStringList {QStringLiteral("ЁЛКА")})); // ё is not е
    EXPECT_EQ(column(db.get(), "SELECT count(*) FROM t WHERE x = 'ЕЛКА'"), QStringList {QStringLiteral("1")});
}

TEST(CollationExtension, ComparesAsTheProgramDoes)
{
    const Connection db = withExtension();
    // COLLATE binds to the one operand before it, so a query with two comparisons names the
    // collation twice. The results are SQLite's own 1 and 0, read as text.
    const struct
    {
        const char *sql;
        const char *result;
    } cases[] = {
        {"SELECT 'Ёлка' = 'ёЛКА' COLLATE JETNOCASE", "1"},
        {"SELECT 'ёлка' = 'елка' COLLATE JETNOCASE", "0"},
        {"SELECT 'ёлка' > 'елка' COLLATE JETNOCASE AND 'ёлка' < 'жук' COLLATE JETNOCASE", "1"},
        {"SELECT 'ООО Вектор-М.' = 'ооо,вектор-м' COLLATE FIRMNAME", "1"},
        {"SELECT 'ООО Вектор' = 'ООО Вектор-М' COLLATE FIRMNAME", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(column(db.get(), c.sql), QStringList {QString::fromUtf8(c.result)}) << c.sql;
}
