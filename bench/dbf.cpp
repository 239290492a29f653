// The DBF layer on a goods file of 1,000 declarations x 20 goods: writing
// every cell, reading every cell, the split and join copies, and the round
// trip through a database table. Run by hand: build/ci/bench/bench_dbf [documents]
#include "archive/dbf/DbfTables.h"
#include "archive/dbf/DbfUtilities.h"
#include "platform/dbf/DbfFile.h"

#include "foundation/db/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Written with every document, so the default 1,000 documents make 20,000 records; the goods loop
// and the reserve call both depend on it.
const int goodsPerDocument = 20;

// The order matters: the fill loop in main addresses columns by position, so column 3 is G31 and
// column 8 is G07. Moving an entry means renumbering the setValue calls. G31 is 600 characters
// wide, beyond the 254 that a classic dBASE character field holds, which gives the split and join
// steps a field to work on.
const QList<DbfColumn> columns = {
    {QStringLiteral("ND"), 'C', 30, 0},   {QStringLiteral("G32"), 'N', 3, 0},   {QStringLiteral("G33"), 'C', 10, 0},
    {QStringLiteral("G31"), 'C', 600, 0}, {QStringLiteral("G35"), 'N', 14, 3}, {QStringLiteral("G38"), 'N', 14, 3},
    {QStringLiteral("G42"), 'N', 17, 2},  {QStringLiteral("G41"), 'C', 3, 0},   {QStringLiteral("G07"), 'D', 8, 0},
    {QStringLiteral("PRIZ"), 'L', 1, 0},  {QStringLiteral("G34"), 'C', 3, 0},   {QStringLiteral("G46"), 'N', 17, 2},
};

// Returns the time since the previous call and restarts the timer, so consecutive calls cut the
// run into adjoining phases. Work done between two calls, setup included, lands in the later
// figure.
double seconds(QElapsedTimer &timer)
{
    const double s = double(timer.nsecsElapsed()) / 1e9;
    timer.restart();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int documents = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir dir;
    const QString goods = dir.filePath(QStringLiteral("DECL02.DBF"));
    const QString work = dir.filePath(QStringLiteral("TEMP1.DBF"));
    const QString back = dir.filePath(QStringLiteral("BACK.DBF"));
    // 33 characters repeated 15 times give 495, so the left(600) below keeps the whole text and
    // the cell is not filled to its width.
    const QString description = QStringLiteral("Товар, описание на русском языке ").repeated(15);

    QElapsedTimer timer;
    timer.start();
    DbfFile file = DbfFile::create(columns, CodePage::Page::Cp866);
    file.reserve(documents * goodsPerDocument);
    for (int d = 0; d < documents; ++d) {
        for (int g = 1; g <= goodsPerDocument; ++g) {
            const int row = file.appendBlankRecord();
            // The document number is padded to seven digits: d = 7 gives 10005020/211226/0000007,
            // 23 characters in a column of 30.
            file.setValue(row, 0, QStringLiteral("10005020/211226/%1").arg(d, 7, 10, QLatin1Char('0')));
            file.setValue(row, 1, g);
            file.setValue(row, 2, QStringLiteral("8471300000"));
            file.setValue(row, 3, description.left(600));
            file.setValue(row, 4, 1234.567 + g);
            file.setValue(row, 5, 1000.5 + g);
            file.setValue(row, 6, 98765.43 * g);
            file.setValue(row, 7, QStringLiteral("796"));
            file.setValue(row, 8, QDate(2026, 12, 21));
            file.setValue(row, 9, g % 2 == 0);
            file.setValue(row, 10, QStringLiteral("RU"));
            file.setValue(row, 11, 555.55);
        }
    }
    file.save(goods);
    std::printf("write %d records, every cell:  %.3f s\n", file.recordCount(), seconds(timer));

    DbfFile read;
    read.load(goods);
    // Summing the text lengths uses every value that is read, and the printed total shows whether
    // two runs read the same amount.
    qint64 characters = 0;
    for (int row = 0; row < read.recordCount(); ++row)
        for (int c = 0; c < read.columns().size(); ++c)
            characters += read.value(row, c).toString().size();
    std::printf("read every cell (%lld characters): %.3f s\n", characters, seconds(timer));

    // The steps from here on form a chain: the working copy made here is the input of the join and
    // of the table load, so the order cannot change.
    DbfUtilities::MakeWorkingDbf(goods, work);
    std::printf("split copy:                     %.3f s\n", seconds(timer));
    DbfUtilities::JoinLongFields(work, back);
    std::printf("join copy:                      %.3f s\n", seconds(timer));

    // Creating the database falls into the figure for loading the table, because the timer was
    // last restarted after the join.
    Database db;
    Database::Options create;
    create.create = true;
    db.open(dir.filePath(QStringLiteral("BUF.db")), create);
    DbfTables::LoadDbfIntoTable(db, QStringLiteral("TEMP1"), work);
    std::printf("working copy into a table:      %.3f s\n", seconds(timer));
    // Both path arguments name the working copy, which is why this comes last: nothing below needs
    // that file as the split left it.
    DbfTables::SaveTableToDbf(db, QStringLiteral("TEMP1"), work, work);
    std::printf("table back into the file:       %.3f s\n", seconds(timer));
    return 0;
}
