// A writer for the crash test: saves documents into the database named on the
// command line, one transaction each (a header through Database::execute and
// its goods through a recordset), and prints the number of every document once
// it is committed. It runs until it is killed, or for at most ten seconds.
// With "--shared" it uses the journal of an archive shared on a network folder.
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

const int goodsPerDocument = 20;

int lastDocument(Database &db)
{
    auto rs = Recordset::open(db, QStringLiteral("SELECT Max(DocNo) AS Last FROM QENPRIM"), Recordset::Snapshot);
    return rs && rs->hasCurrent() ? rs->value(0).toInt() : 0;
}

bool addGood(Recordset &goods, int doc, int row)
{
    return goods.addNew() && goods.setValue(QStringLiteral("DocNo"), doc) && goods.setValue(QStringLiteral("G32"), row)
        && goods.setValue(QStringLiteral("G31"), QStringLiteral("Товар %1 документа %2").arg(row).arg(doc))
        && goods.setValue(QStringLiteral("G38"), row * 1.25) && goods.update();
}

bool saveDocument(Database &db, Recordset &goods, int doc)
{
    if (!db.beginTrans())
        return false;
    bool ok = db.execute(QStringLiteral("INSERT INTO QENPRIM (DocNo, ND, G07) VALUES (?1, ?2, ?3)"),
                         {doc, QStringLiteral("10130010/211226/%1").arg(doc, 7, 10, QLatin1Char('0')),
                          QDateTime(QDate(2026, 12, 21), QTime(10, doc % 60))});
    for (int row = 1; ok && row <= goodsPerDocument; ++row)
        ok = addGood(goods, doc, row);
    if (!ok) {
        db.rollback();
        return false;
    }
    return db.commitTrans();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    Database::setSharedOnNetwork(argc > 2 && qstrcmp(argv[2], "--shared") == 0);
    Database db;
    if (!db.open(QString::fromLocal8Bit(argv[1])))
        return 3;
    auto goods = Recordset::open(db, QStringLiteral("SELECT * FROM QENDOP WHERE DocNo = 0"));
    if (!goods)
        return 4;
    QElapsedTimer running;
    running.start();
    for (int doc = lastDocument(db) + 1; running.elapsed() < 10000; ++doc) {
        if (!saveDocument(db, *goods, doc)) {
            std::fprintf(stderr, "%d %s\n", PendingError::number(), qPrintable(PendingError::description()));
            return 5;
        }
        std::printf("%d\n", doc);
        std::fflush(stdout);
    }
    return 0;
}
