// The transit declaration form over a declaration of 999 goods items in an
// archive made from the program's schema (offscreen): opening the form,
// moving from item to item as the main window's goods buttons do (save,
// move, the form follows), and saving after a change.
// Run by hand: build/ci/bench/bench_tdform
#include "../tests/support/TestDocumentHost.h"

#include "forms/declaration/TdFormGeneral.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point start)
{
    // The duration is taken as a double in milliseconds, so parts of a millisecond are kept
    // instead of being cut off to whole ticks.
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

const QString kNd = QStringLiteral("10005000/211226/07/00001");
constexpr int kItems = 999;

// Writes one header and kItems goods rows that share the number kNd. Both sides of the key must
// match, as the session opened later finds the goods by that number.
void fill(Database &db)
{
    db.executeScript(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, G022, G032) VALUES (?, 'ТР', 'REG', 'sender', ?)"),
                     {kNd, (kItems + 4) / 3});
    // One transaction holds all the goods rows, so they are committed together and not row by row.
    db.executeScript(QStringLiteral("BEGIN"));
    auto rows = Recordset::open(db, QStringLiteral("QENDOP"), Recordset::Table);
    for (int i = 1; i <= kItems; ++i) {
        rows->addNew();
        rows->setValue(QStringLiteral("ND"), kNd);
        rows->setValue(QStringLiteral("G32"), i);
        // The first sheet takes one item and each further sheet three: item 1 gives 5 / 3 = 1,
        // items 2 to 4 give 2, item 5 gives 3. The last item, 999, gives 1003 / 3 = 334, the sheet
        // count stored in G032.
        rows->setValue(QStringLiteral("G031"), (i + 4) / 3);
        rows->setValue(QStringLiteral("G032"), (kItems + 4) / 3);
        // The code carries the item number, so each row has its own: item 7 gets 8400000007. The
        // check after the moves relies on this.
        rows->setValue(QStringLiteral("G33"), QStringLiteral("84%1").arg(i, 8, 10, QLatin1Char('0')));
        rows->setValue(QStringLiteral("G312"), QStringLiteral("Товар %1").arg(i));
        rows->update();
    }
    db.executeScript(QStringLiteral("COMMIT"));
}

} // namespace

int main(int argc, char **argv)
{
    // Qt reads the platform and the XDG folders while the application object is set up, so these
    // variables must be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir; // settings and data of this run stay in here
    for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    const QString path = dir.filePath(QStringLiteral("QEN.db"));
    SchemaTemplates::createFromScript(QStringLiteral("QEN"), path);
    gArchiveDb = std::make_unique<Database>();
    gArchiveDb->open(path, {false, false, true});
    fill(*gArchiveDb);

    TestDocumentHost host {2, kNd}; // the main window: the declaration is the current one
    // Points at the goods rows held by the session. The moves below shift this recordset, and the
    // form is then told to follow it.
    Recordset *goods = nullptr;
    auto openGoods = [&] { goods = CurrentDocument::OpenSession(2, kNd)->goods(); };

    auto start = Clock::now();
    openGoods();
    const double goodsMs = msSince(start);
    start = Clock::now();
    auto form = std::make_unique<TdFormGeneral>();
    const double buildMs = msSince(start);
    start = Clock::now();
    form->resize(800, 600);
    form->show();
    form->Form_Activate();
    const double openMs = msSince(start);

    start = Clock::now();
    // Starts at 2 because the form already shows item 1, which makes 998 moves. Saving comes
    // before the move, while the boxes still show the item being left.
    for (int i = 2; i <= kItems; ++i) {
        form->OnSave();
        goods->moveNext();
        form->Goods_Reposition();
    }
    const double moveMs = msSince(start) / (kItems - 1);
    // After the last move the box must show 8400000999. Reading it here, once the time is taken,
    // keeps the check out of the figure.
    const bool followed = qobject_cast<QLineEdit *>(form->control(QStringLiteral("tTnvedCode")))->text()
        == QStringLiteral("84%1").arg(kItems, 8, 10, QLatin1Char('0'));

    auto *box = qobject_cast<QLineEdit *>(form->control(QStringLiteral("tTnvedCode")));
    box->setText(QStringLiteral("8501"));
    // QLineEdit::setText clears the modified flag, so the flag is set again to make the new text
    // count as typed by the user.
    box->setModified(true);
    start = Clock::now();
    form->OnSave();
    const double saveMs = msSince(start);

    std::printf("goods rows read by the main window (%d items): %8.2f ms\n", kItems, goodsMs);
    std::printf("page built (every box and label):            %8.2f ms\n", buildMs);
    std::printf("form loaded, shown and activated:            %8.2f ms\n", openMs);
    std::printf("moving to the next item (save, move, show):  %8.3f ms per item%s\n", moveMs,
                followed ? "" : "  (boxes did not follow!)");
    std::printf("saving after a change of one goods box:      %8.2f ms\n", saveMs);
    // The form goes first, then the session it shows, then the database under both.
    form->close();
    form.reset();
    CurrentDocument::CloseSession();
    gArchiveDb.reset();
    return followed ? 0 : 1;
}
