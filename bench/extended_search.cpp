// The extended search for a goods code over 100,000 transit declarations
// (200,000 goods rows) against bare SQLite doing the same work: the search
// goes section by section and, within a section, field by field, so for each
// section one pass over every text column learns which columns hold the text
// (with SQLite's own folded Like), then the first row of the first such column
// in the section's order is read; the sections after the first that matches
// are not read. Also shown: the one query a person would write for that code
// alone. Processor time, median of five runs.
// Run by hand: bench_extended_search (offscreen is fine).
#include "archive/chooser/ExtendedSearchForm.h"
#include "archive/chooser/ExtendedSearchHost.h"
#include "archive/chooser/ExtendedSearchJournal.h"
#include "foundation/db/Database.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/db/JetFunctions.h"
#include "shell/commands/SchemaTemplates.h"

#include "BenchClock.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kDeclarations = 100000;
const QString kCode = QStringLiteral("8544429007");

double ms(const std::function<void()> &work)
{
    const double start = bench::cpuMs();
    work();
    return bench::cpuMs() - start;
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

// Which text columns of the table hold the text anywhere, in one pass.
QStringList columnsWithText(sqlite3 *db, const char *table, const QStringList &columns)
{
    QStringList sums;
    for (const QString &c : columns)
        sums << QStringLiteral("Sum(\"%1\" LIKE '%%2%')").arg(c, kCode);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, QStringLiteral("SELECT %1 FROM %2").arg(sums.join(QStringLiteral(", ")), QLatin1String(table))
                               .toUtf8().constData(), -1, &st, nullptr);
    QStringList holding;
    if (sqlite3_step(st) == SQLITE_ROW) {
        for (int i = 0; i < columns.size(); ++i)
            if (sqlite3_column_int64(st, i) != 0)
                holding << columns.at(i);
    }
    sqlite3_finalize(st);
    return holding;
}

// Section by section, the columns holding the text, then the first matching
// row of the first of them in the section's order.
double bareAllColumns(const QString &file, QString &found)
{
    sqlite3 *db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    JetFunctions::registerTextCollation(db);
    const double t = ms([&] {
        found.clear();
        for (const char *table : {"QENPRIM", "QENDOP"}) {
            const QStringList holding = columnsWithText(db, table, textColumns(db, table));
            if (holding.isEmpty())
                continue;
            found = firstRow(db, QStringLiteral("SELECT ND FROM %1 WHERE \"%2\" LIKE '%%3%' ORDER BY ND LIMIT 1")
                                     .arg(QLatin1String(table), holding.first(), kCode));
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
    std::vector<double> mine, all, one, next;
    QString a, b, c;
    for (int run = 0; run < 5; ++run) {
        double n = 0;
        mine.push_back(ours(file, a, n));
        next.push_back(n);
        all.push_back(bareAllColumns(file, b));
        one.push_back(bareOneColumn(file, c));
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("%-44s %10s %s\n", "work", "ms", "found");
    std::printf("%-44s %10.1f %s\n", "extended search, first match", median(mine), qPrintable(a));
    std::printf("%-44s %10.1f\n", "extended search, \"Следующий\" to the end", median(next));
    std::printf("%-44s %10.1f %s\n", "bare SQLite, section by section", median(all), qPrintable(b));
    std::printf("%-44s %10.1f %s\n", "bare SQLite, G33 alone", median(one), qPrintable(c));
    bench::goal("extended search, first match over 100,000 declarations", median(mine), median(all), 1.2);
    return a == b ? 0 : 1;
}
