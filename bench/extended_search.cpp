// The extended search for a goods code over 100,000 transit declarations
// (200,000 goods rows) against bare SQLite doing the same work: one pass over
// every searchable column of the header table and of the goods table; and
// against the one query a person would write for that code alone. Best of
// three runs. Run by hand: bench_extended_search (offscreen is fine).
#include "archive/chooser/ExtendedSearchForm.h"
#include "archive/chooser/ExtendedSearchHost.h"
#include "archive/chooser/ExtendedSearchJournal.h"
#include "foundation/db/Database.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/db/JetFunctions.h"
#include "shell/commands/SchemaTemplates.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kDeclarations = 100000;
constexpr int kRuns = 3;
const QString kCode = QStringLiteral("8544429007");

double ms(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

QString nd(int n)
{
    return QStringLiteral("10005020/211226/00/%1").arg(n, 6, 10, QLatin1Char('0'));
}

void fill(const QString &file)
{
    SchemaTemplates::createFromScript(QStringLiteral("QEN"), file);
    Database db;
    db.open(file);
    db.beginTrans();
    for (int i = 0; i < kDeclarations; ++i) {
        db.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G022, G082, G07, G542, G15) "
                                        "VALUES (?1, 'ТР', ?2, ?3, ?4, '2026-12-21 00:00:00', 'РОССИЯ')"),
                         {nd(i), QStringLiteral("ООО ОТПРАВИТЕЛЬ %1").arg(i % 500), QStringLiteral("ПОЛУЧАТЕЛЬ %1").arg(i % 300),
                          QStringLiteral("10005020/211226/%1").arg(i, 7, 10, QLatin1Char('0'))});
        for (int g = 1; g <= 2; ++g) {
            const bool target = i == kDeclarations * 9 / 10 && g == 2;
            db.executeScript(QStringLiteral("INSERT INTO QENDOP (ND, G32, G33, G312, G35) VALUES (?1, ?2, ?3, ?4, ?5)"),
                             {nd(i), g, target ? kCode : QStringLiteral("870323%1").arg(i % 10000, 4, 10, QLatin1Char('0')),
                              QStringLiteral("ТОВАР НОМЕР %1").arg(i), i * 1.5});
        }
    }
    db.commitTrans();
}

class Host : public ExtendedSearchHost
{
public:
    Database *db = nullptr;
    QString found;
    void InitExtendedSearch(Database *&DBSearch, QList<clsExtendedSearch> &Tables) override
    {
        DBSearch = db;
        Tables = ExtendedSearchJournal::SectionsForKind(2);
    }
    void OnExtendedSearchMatchFound(const QString &, const QString &, const QString &,
                                    const QVariantList &values) override
    {
        found = values.value(0).toString();
    }
};

double ours(const QString &file, QString &found, double &next)
{
    Database db;
    db.open(file);
    Host host;
    host.db = &db;
    ExtendedSearchForm form;
    form.ParentForm = &host;
    form.Load();
    form.txtSearch->setText(kCode);
    const double t = ms([&] { form.cmdSearch_Click(); });
    found = host.found;
    next = ms([&] { form.cmdSearch_Click(); }); // no further match: to the end of the goods
    return t;
}

QStringList textColumns(sqlite3 *db, const char *table)
{
    QStringList names;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("PRAGMA table_info(%1)").arg(QLatin1String(table)).toUtf8().constData(), -1, &st,
                       nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString type = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))).toUpper();
        if (type.contains(QLatin1String("CHAR")) || type.startsWith(QLatin1String("TEXT")))
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    }
    sqlite3_finalize(st);
    return names;
}

QString firstRow(sqlite3 *db, const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr);
    QString result;
    if (sqlite3_step(st) == SQLITE_ROW)
        result = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return result;
}

// Every text column of both tables in one pass each, with SQLite's own Like.
double bareAllColumns(const QString &file, QString &found)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    JetFunctions::registerTextCollation(db);
    const double t = ms([&] {
        for (const char *table : {"QENPRIM", "QENDOP"}) {
            QStringList tests;
            for (const QString &c : textColumns(db, table))
                tests << QStringLiteral("\"%1\" LIKE '%%2%'").arg(c, kCode);
            found = firstRow(db, QStringLiteral("SELECT ND FROM %1 WHERE %2 ORDER BY ND LIMIT 1")
                                     .arg(QLatin1String(table), tests.join(QStringLiteral(" OR "))));
            if (!found.isEmpty())
                break;
        }
    });
    sqlite3_close(db);
    return t;
}

double bareOneColumn(const QString &file, QString &found)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    JetFunctions::registerTextCollation(db);
    const double t = ms([&] {
        found = firstRow(db, QStringLiteral("SELECT ND FROM QENDOP WHERE G33 LIKE '%%1%' ORDER BY ND LIMIT 1").arg(kCode));
    });
    sqlite3_close(db);
    return t;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MessageSeam::setAnswerer([](const MessageSeam::Request &) {
        return MessageSeam::Answer {};
    });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("QEN.db"));
    std::printf("filling %d declarations ...\n", kDeclarations);
    fill(file);
    double mine = 1e18, all = 1e18, one = 1e18, next = 1e18;
    QString a, b, c;
    for (int run = 0; run < kRuns; ++run) {
        double n = 0;
        mine = std::min(mine, ours(file, a, n));
        next = std::min(next, n);
        all = std::min(all, bareAllColumns(file, b));
        one = std::min(one, bareOneColumn(file, c));
    }
    std::printf("%-44s %10s %s\n", "work", "ms", "found");
    std::printf("%-44s %10.1f %s\n", "extended search, first match", mine, qPrintable(a));
    std::printf("%-44s %10.1f\n", "extended search, \"Следующий\" to the end", next);
    std::printf("%-44s %10.1f %s\n", "bare SQLite, every text column of both", all, qPrintable(b));
    std::printf("%-44s %10.1f %s\n", "bare SQLite, G33 alone", one, qPrintable(c));
    std::printf("ratio to every-column pass: %.2f\n", mine / all);
    return 0;
}
