// Shift+F9 on the last goods item of a TIR carnet of 999 items in Tir_XxForm (offscreen): the
// boxes the system database lists for the form take the values of item 1. The archive holds
// 100,000 declarations, one of them of 999 goods items with five box-44 rows, two box-40 rows
// and a reverse-page text each, so the goods and sub-tables are of a broker's size. Beside it
// the bare statements that read the same values of item 1.
// Run by hand: bench/run-all listed_boxes
#include "BareStatement.h"
#include "BenchArchive.h"
#include "../tests/support/TestDocumentHost.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "forms/pages/Tir_XxForm.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "rules/filling/mdlEditAutoRequest.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kDeclarations = 100000;
constexpr int kItems = 999;
constexpr int kRuns = 15;
const QString kCarnet = QStringLiteral("10210000/191226/0000001");

void exec(sqlite3 *db, const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", error ? error : "?");
        sqlite3_free(error);
    }
}

// The declarations with an item each, the large declaration's items and their rows, the carnet
// whose item 1 holds every listed box.
void fill(sqlite3 *db)
{
    exec(db, "BEGIN");
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
             "INSERT INTO QENPRIM (ND, TypeQEN, G07) SELECT printf('D%06d', i), 'ЭК', printf('R%06d', i) FROM n");
    exec(db, "INSERT INTO QENDOP (ND, G32, G33, G312) SELECT ND, 1, '8471300000', 'Товар' FROM QENPRIM");
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
             "INSERT INTO QENDOP (ND, G32, G33, G312) SELECT 'D000001', i, '8471300000', 'Товар ' || i FROM n");
    exec(db, "WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 5) "
             "INSERT INTO QenDopPresDocs (ND, G32, NPP, DocCode, DocNum) "
             "SELECT ND, G32, j, '04021', 'ИНВ-' || G32 || '-' || j FROM QENDOP, k WHERE ND = 'D000001'");
    exec(db, "WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 2) "
             "INSERT INTO GTD40 (ND, G32, DocCode, G402) SELECT ND, G32, '09', 'ДТ-' || G32 || '-' || j "
             "FROM QENDOP, k WHERE ND = 'D000001'");
    exec(db, "INSERT INTO GTDBACK (ND, G32, GRAPH_NO, TEXT) SELECT ND, G32, '31', 'Оборот товара ' || G32 "
             "FROM QENDOP WHERE ND = 'D000001'");
    exec(db, "INSERT INTO jTIR_XX (ND, JournalType, N_MDP) VALUES ('10210000/191226/0000001', 0, '1')");
    exec(db, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 999) "
             "INSERT INTO jGDS_XX (ND, G32, G33, G312) SELECT '10210000/191226/0000001', i, '8471300000', "
             "'Товар ' || i FROM n");
    exec(db, "UPDATE jGDS_XX SET InvoiceDate = '2026-12-01 00:00:00', InvoiceNum = 'INV-1', KODS_PT = '643', "
             "KODS_ABC2 = 'RU', G221 = '840', G221_BUK = 'USD', DELIV_PPP = '10005020', G442REGNU = 'REG-1', "
             "PrecedDocCode = '09013', G40T = 'ДТ', G40 = '10005020/011226/0001234', G405 = '1' WHERE G32 = 1");
    exec(db, "COMMIT");
}

// The listed boxes of the form, as the system database lists them.
QStringList listedBoxes(const QString &form)
{
    QStringList fields;
    std::unique_ptr<Recordset> rs = Recordset::open(
        *gSystemDb, QStringLiteral("SELECT FieldName FROM AutoGrafaPrilTir1 WHERE FormName = ?"), Recordset::Snapshot,
        {form});
    for (; rs && !rs->isEOF(); rs->moveNext())
        fields << rs->value(0).toString();
    return fields;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    bench::offscreenHome(dir);
    QApplication app(argc, argv);
    gWorkPlace = QStringLiteral("07");
    const QString system = dir.filePath(QStringLiteral("SYSQEN.db"));
    SchemaTemplates::createFromScript(QStringLiteral("SYSQEN"), system);
    bench::openArchiveIn(dir);
    gSystemDb = std::make_unique<Database>();
    gSystemDb->open(system);
    fill(gArchiveDb->handle());

    TestDocumentHost host {5, kCarnet};
    DocumentSession *session = CurrentDocument::OpenSession(5, kCarnet);
    auto form = std::make_unique<Tir_XxForm>();
    form->resize(800, 600);
    form->show();
    QApplication::processEvents();
    session->goToGoods(kItems);
    form->Goods_Reposition();
    const QStringList fields = listedBoxes(form->objectName());
    QList<QLineEdit *> boxes;
    for (const QString &field : fields)
        if (auto *box = qobject_cast<QLineEdit *>(form->FindGrafa(field)))
            boxes << box;

    std::vector<double> ours, bare;
    int filled = 0;
    sqlite3 *db = gArchiveDb->handle();
    std::vector<std::unique_ptr<bench::Bare>> reads;
    for (const QString &field : fields)
        reads.push_back(std::make_unique<bench::Bare>(
            db, QStringLiteral("SELECT [%1] FROM [jGDS_XX] WHERE ND = ?1 ORDER BY G32 LIMIT 1").arg(field)));
    bench::Bare list(gSystemDb->handle(), "SELECT FieldName FROM AutoGrafaPrilTir1 WHERE FormName = ?1");
    for (int run = 0; run < kRuns; ++run) {
        for (QLineEdit *box : boxes)
            box->clear();
        form->OnSave(); // the item as the user left it: Shift+F9 finds nothing typed to save
        ours.push_back(bench::timedMs([&] { mdlEditAuto::AutoFillListedGrafas(form.get()); }));
        filled = 0;
        for (QLineEdit *box : boxes)
            filled += box->text().isEmpty() ? 0 : 1;
        bare.push_back(bench::timedMs([&] {
            list.text(1, form->objectName()).run();
            for (auto &read : reads)
                read->text(1, kCarnet).run();
        }));
    }
    const double oursMs = bench::median(ours);
    const double bareMs = bench::median(bare);
    std::printf("Shift+F9 on item %d of %d in an archive of %d declarations: %d listed boxes, %d filled on the form\n",
                kItems, kItems, kDeclarations, int(fields.size()), filled);
    std::printf("the form %.2f ms, bare statements %.2f ms\n", oursMs, bareMs);
    bench::goal("Shift+F9 on a page form of 999 goods items, against bare reads of item 1", oursMs, bareMs, 2);
    form->close();
    form.reset();
    CurrentDocument::CloseSession();
    gSystemDb.reset();
    gArchiveDb.reset();
    return 0;
}
