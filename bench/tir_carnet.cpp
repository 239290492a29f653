// The TIR carnet window over an archive of 10,000 carnets made from the program's schema
// (offscreen), side by side with bare prepared statements on the same rows: opening a carnet
// of the old style (its consignments made from the header at every opening, as nothing is
// saved) into Tir_XxForm, saving after one changed box (with the write-back of the old
// header fields), and the write-back after a changed consignment; for 999 and for 99 goods
// items in 10 consignments, to show the work grows with the goods and nothing else.
// Run by hand: bench/run-all tir_carnet
#include "BareStatement.h"
#include "BenchArchive.h"
#include "../tests/support/TestDocumentHost.h"

#include "documents/kinds/ArchiveSessions.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/session/DocumentSession.h"
#include "forms/pages/Tir_XxForm.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/BoundBoxes.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The size of the archive around the four carnets that are measured; it must be at least 4 for
// them to exist.
constexpr int kCarnets = 10000;
// Serves both as the number of waybills the goods are spread over and as the number of
// consignments the session is expected to make.
constexpr int kConsignments = 10;
// Openings per timed run. The time is divided by this count, so the figures are for one opening.
constexpr int kRepeats = 10;
constexpr int kSaves = 30;
// Each run measures both sizes once, and the medians are taken over these runs.
constexpr int kRuns = 5;

// Carnets 1 and 2: old style, 999 and 99 items (opened); 3 and 4: the same with their
// consignments stored (saved); every other carnet has two items.
QString ndOf(int i) { return QStringLiteral("10210000/191226/%1").arg(i, 7, 10, QLatin1Char('0')); }
// Gives 999 items to carnets 1 and 3, 99 to carnets 2 and 4 and two to all others. With 10000
// carnets that is 2 * 999 + 2 * 99 + 9996 * 2 = 22188 goods rows.
int itemsOf(int carnet) { return carnet == 1 || carnet == 3 ? 999 : carnet == 2 || carnet == 4 ? 99 : 2; }

using bench::Bare;

void exec(sqlite3 *db, const char *sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Waybill w of a carnet: its goods are items i with i % 10 == w, of consignee slot w % 3 + 1.
void fill(sqlite3 *db)
{
    // One transaction spans the whole archive, so the rows are not committed one at a time.
    exec(db, "BEGIN");
    Bare header(db, "INSERT INTO jTIR_XX (ND, JournalType, N_MDP, G022, INN, G082, INNR, G082S, GINNS, G082T, GINNT) "
                    "VALUES (?1, 0, ?2, 'Отправитель', '7701000001', 'Получатель 1', '7702000001', 'Получатель 2', "
                    "'7703000001', 'Получатель 3', '7704000001')");
    Bare goods(db, "INSERT INTO jGDS_XX (ND, G32, N_RECEIVER, N_TTH, G33, G312) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    Bare consignment(db, "INSERT INTO jTIR_XX_CSGNT (ND, N_TD, G022, G082) VALUES (?1, ?2, 'Отправитель', ?3)");
    for (int c = 1; c <= kCarnets; ++c) {
        const QString nd = ndOf(c);
        header.text(1, nd).text(2, QString::number(c)).run();
        for (int i = 1; i <= itemsOf(c); ++i) {
            // The slot depends on the waybill alone, so a waybill never spreads over two
            // consignees. Items 1, 2 and 3 go to waybills 1, 2 and 3 and to slots 2, 3 and 1; item
            // 10 goes to waybill 0 and slot 1. Waybills 0, 3, 6 and 9 therefore share slot 1,
            // while slots 2 and 3 get three waybills each.
            const int waybill = i % kConsignments;
            goods.text(1, nd).number(2, i).number(3, waybill % 3 + 1).text(4, QStringLiteral("CMR-%1").arg(waybill));
            goods.text(5, QStringLiteral("84%1").arg(i, 8, 10, QLatin1Char('0'))).text(6, QStringLiteral("Товар %1").arg(i));
            goods.run();
        }
        // Only the carnets used for saving get stored consignments. Carnets 1 and 2 must stay
        // without them, or opening these would no longer include making them. N_TD repeats the
        // goods' N_TTH, which is the key the write-back joins on.
        if (c == 3 || c == 4)
            for (int w = 0; w < kConsignments; ++w)
                consignment.text(1, nd).text(2, QStringLiteral("CMR-%1").arg(w)).text(3, QStringLiteral("Получатель %1").arg(w)).run();
    }
    exec(db, "COMMIT");
}

// Returns the rowid in the first row of the result, or 0 when there is none. The statement must
// select the rowid first and take the number as its only parameter.
sqlite3_int64 rowidOf(sqlite3 *db, const char *sql, const QString &nd)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const QByteArray utf8 = nd.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text.
    sqlite3_bind_text(st, 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    const sqlite3_int64 row = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    return row;
}

// The write-back of the three slots as the session runs it.
QString writeBack(int slot)
{
    // One entry for each consignee slot, each a list of header columns set from a row of
    // consignment columns. The parenthesis before SELECT stays open here and is closed after LIMIT
    // 1 below. The order of the two lists must agree, as values are paired by position. Only the
    // first entry also writes the consignor's fields.
    static const char *const sets[] = {
        "(G022, G023, OGRN, INN, ITN, Csgnor_PostalCode, Csgnor_Region, Csgnor_City, Csgnor_StreetHouse, "
        "Csgnor_CountryCode, G082, G083, OGRNR, INNR, KPP_RECEIV, ITNR, ITN_RECEIV, Csgnee1_PostalCode, Csgnee1_Region, "
        "Csgnee1_City, Csgnee1_StreetHouse, Csgnee1_CountryCode) = (SELECT c.G022, c.G023, c.OGRN, c.INN, c.ITN, "
        "c.Csgnor_PostalCode, c.Csgnor_Region, c.Csgnor_City, c.Csgnor_StreetHouse, c.Csgnor_CountryCode, c.G082, c.G083, "
        "c.OGRNR, c.INNR, c.KPP_RECEIV, c.ITNR, c.ITN_RECEIV, c.Csgnee_PostalCode, c.Csgnee_Region, c.Csgnee_City, "
        "c.Csgnee_StreetHouse, c.Csgnee_CountryCode",
        "(G082S, G083S, GINNS, GKPPS, Csgnee2_PostalCode, Csgnee2_Region, Csgnee2_City, Csgnee2_StreetHouse, "
        "Csgnee2_CountryCode) = (SELECT c.G082, c.G083, c.INNR, c.KPP_RECEIV, c.Csgnee_PostalCode, c.Csgnee_Region, "
        "c.Csgnee_City, c.Csgnee_StreetHouse, c.Csgnee_CountryCode",
        "(G082T, G083T, GINNT, GKPPT, Csgnee3_PostalCode, Csgnee3_Region, Csgnee3_City, Csgnee3_StreetHouse, "
        "Csgnee3_CountryCode) = (SELECT c.G082, c.G083, c.INNR, c.KPP_RECEIV, c.Csgnee_PostalCode, c.Csgnee_Region, "
        "c.Csgnee_City, c.Csgnee_StreetHouse, c.Csgnee_CountryCode"};
    // Slot 0 also takes goods with no consignee number or with one other than 2 and 3, so no item
    // falls outside the three slots. Slots 1 and 2 stand for the numbers 2 and 3. The NULL test is
    // needed because NOT IN gives NULL, not true, for a NULL number.
    const QString condition = slot == 0 ? QStringLiteral("(g.N_RECEIVER IS NULL OR g.N_RECEIVER NOT IN (2, 3))")
                                        : QStringLiteral("g.N_RECEIVER = %1").arg(slot + 1);
    // Used twice, in the subquery that delivers the values and in EXISTS, so both look at the same
    // rows. The reference to jTIR_XX.ND ties them to the header being updated.
    const QString from = QStringLiteral(" FROM jGDS_XX g JOIN jTIR_XX_CSGNT c ON c.ND = g.ND AND c.N_TD = g.N_TTH "
                                        "WHERE g.ND = jTIR_XX.ND AND ")
        + condition;
    // The consignment of the lowest goods item in the slot supplies the values. In carnet 3 these
    // are items 3, 1 and 2, so slots 0, 1 and 2 take CMR-3, CMR-1 and CMR-2. Without EXISTS, a
    // slot with no matching consignment would have its header fields set to NULL, as an empty
    // subquery yields NULL for every column.
    return QStringLiteral("UPDATE jTIR_XX SET ") + QString::fromLatin1(sets[slot]) + from
        + QStringLiteral(" ORDER BY g.G32, c.Counter LIMIT 1) WHERE ND = ?1 AND EXISTS (SELECT 1") + from
        + QLatin1Char(')');
}

// Milliseconds for one operation, in pairs of the program's side and the bare statements doing the
// matching work.
struct Figures
{
    double open = 0, bareOpen = 0, saveOne = 0, bareSaveOne = 0, writeBack = 0, bareWriteBack = 0;
};

// Measures one size: oldCarnet for opening, savedCarnet for the two kinds of saving. The form,
// session and host are reused from run to run, so each part first points the host at its carnet
// and loads it. The saves change the stored rows, which is harmless to later runs because the
// number of rows stays the same.
Figures measure(Tir_XxForm &form, DocumentSession &session, TestDocumentHost &host, int oldCarnet, int savedCarnet)
{
    sqlite3 *db = gArchiveDb->handle();
    Figures f;
    // Opening: the session reads the carnet and makes its consignments, the window shows it.
    const QString oldNd = ndOf(oldCarnet);
    // The host must name the carnet before the session loads it and the form shows it, so all
    // three agree on the current document.
    host.nd = oldNd;
    f.open = bench::timedMs([&] {
        for (int k = 0; k < kRepeats; ++k) {
            session.load(ArchiveSessions::KindRecord(5), oldNd);
            form.DataRefresh();
        }
    }) / kRepeats;
    // Guards the figure: an opening that made no consignments, or another number of them, would
    // have timed less work. It has to come before the session loads the other carnet.
    if (!session.consignmentsMade() || session.subTable(DocumentSession::CarnetConsignments)->recordCount() != kConsignments)
        std::printf("the consignments were not made!\n");
    // The statements are set up before the clock starts, so the bare figure covers only binding
    // and running them.
    Bare header(db, "SELECT rowid, * FROM jTIR_XX WHERE ND = ?1");
    Bare goods(db, "SELECT rowid, * FROM jGDS_XX WHERE ND = ?1 ORDER BY G32");
    Bare consignments(db, "SELECT rowid, * FROM jTIR_XX_CSGNT WHERE ND = ?1 ORDER BY Counter");
    // Lists the waybills of the first consignee slot in the order of their lowest goods item, with
    // the same condition as slot 0 of the write-back. For carnet 1 the result is CMR-3, CMR-6,
    // CMR-9 and CMR-0, whose first items are 3, 6, 9 and 10.
    Bare slot1(db, "SELECT g.N_TTH FROM jGDS_XX g WHERE g.ND = ?1 AND (g.N_RECEIVER IS NULL OR g.N_RECEIVER NOT IN (2, 3)) "
                   "GROUP BY g.N_TTH ORDER BY MIN(g.G32)");
    Bare slot2(db, "SELECT g.N_TTH FROM jGDS_XX g WHERE g.ND = ?1 AND g.N_RECEIVER = 2 GROUP BY g.N_TTH ORDER BY MIN(g.G32)");
    Bare slot3(db, "SELECT g.N_TTH FROM jGDS_XX g WHERE g.ND = ?1 AND g.N_RECEIVER = 3 GROUP BY g.N_TTH ORDER BY MIN(g.G32)");
    Bare docs(db, "SELECT rowid, * FROM jTIR_XX_DOCS WHERE ND = ?1 ORDER BY NPP, Counter");
    f.bareOpen = bench::timedMs([&] {
        for (int k = 0; k < kRepeats; ++k)
            for (Bare *st : {&header, &goods, &consignments, &slot1, &slot2, &slot3, &docs})
                st->text(1, oldNd).run();
    }) / kRepeats;

    // Saving one changed box of a carnet whose consignments are stored: the box and the stamp,
    // the write-back, in one transaction.
    const QString nd = ndOf(savedCarnet);
    host.nd = nd;
    session.load(ArchiveSessions::KindRecord(5), nd);
    form.DataRefresh();
    // The cast gives null for anything but a line edit, and box is used below without a test, so
    // PRIM must be one on this form.
    auto *box = qobject_cast<QLineEdit *>(form.FindGrafa(QStringLiteral("PRIM")));
    // The row is looked up once, outside the timed part, and the bare updates then address it by
    // rowid.
    const sqlite3_int64 headerRow = rowidOf(db, "SELECT rowid FROM jTIR_XX WHERE ND = ?1", nd);
    Bare begin(db, "BEGIN");
    Bare commit(db, "COMMIT");
    Bare update(db, "UPDATE jTIR_XX SET PRIM = ?1, MODIFIED_D = '2026-12-19 00:00:00' WHERE rowid = ?2");
    Bare back1(db, writeBack(0)), back2(db, writeBack(1)), back3(db, writeBack(2));
    // Runs the three slots in order on the saved carnet. It opens no transaction of its own; the
    // callers put it between begin and commit, together with the change that led to it.
    auto bareWriteBack = [&] {
        for (Bare *st : {&back1, &back2, &back3})
            st->text(1, nd).run();
    };
    // Counted up by both sides and never set back, so each save writes a text not used before: the
    // first turn writes 1 from the window and 2 from the bare side, the next 3 and 4.
    int typed = 0;
    double spent = 0, bareSpent = 0;
    for (int k = 0; k < kSaves; ++k) {
        box->setText(QStringLiteral("осмотр %1").arg(++typed));
        // Text set from code does not count as typed, so the box is marked as changed before the
        // save. Both steps stay outside the timed call.
        BoundBoxes::setChanged(box, true);
        spent += bench::timedMs([&] { form.OnSave(); });
        // The two sides take turns on the same row, so a slower spell of the machine falls on
        // both.
        bareSpent += bench::timedMs([&] {
            begin.run();
            update.text(1, QStringLiteral("осмотр %1").arg(++typed)).number(2, headerRow).run();
            bareWriteBack();
            commit.run();
        });
    }
    f.saveOne = spent / kSaves;
    f.bareSaveOne = bareSpent / kSaves;

    // The write-back after a changed consignment: the consignment row, the stamp and the three statements.
    Recordset *rows = session.subTable(DocumentSession::CarnetConsignments);
    // ORDER BY Counter makes this the carnet's first consignment; rowidOf reads only the first
    // row.
    const sqlite3_int64 consignmentRow = rowidOf(db, "SELECT rowid FROM jTIR_XX_CSGNT WHERE ND = ?1 ORDER BY Counter", nd);
    Bare updateConsignment(db, "UPDATE jTIR_XX_CSGNT SET G082 = ?1 WHERE rowid = ?2");
    Bare stamp(db, "UPDATE jTIR_XX SET MODIFIED_D = '2026-12-19 00:00:00' WHERE rowid = ?1");
    // Both sums start again for the second kind of save, while typed runs on, so the consignee
    // names are new each time as well.
    spent = bareSpent = 0;
    for (int k = 0; k < kSaves; ++k) {
        spent += bench::timedMs([&] {
            session.saveSubTableRow(DocumentSession::CarnetConsignments, rows->bookmarkAt(0),
                                    {{QStringLiteral("G082"), QStringLiteral("Получатель %1").arg(++typed)}});
        });
        // The consignment, the header's stamp and the three slots share one transaction, so the
        // bare side commits once for each change.
        bareSpent += bench::timedMs([&] {
            begin.run();
            updateConsignment.text(1, QStringLiteral("Получатель %1").arg(++typed)).number(2, consignmentRow).run();
            stamp.number(1, headerRow).run();
            bareWriteBack();
            commit.run();
        });
    }
    f.writeBack = spent / kSaves;
    f.bareWriteBack = bareSpent / kSaves;
    return f;
}

// Takes the median of each field by itself, so the six figures of the result may come from
// different runs. A field added to Figures must be added to this list too, or it stays 0.
Figures medians(const std::vector<Figures> &runs)
{
    Figures m;
    for (double Figures::*field : {&Figures::open, &Figures::bareOpen, &Figures::saveOne, &Figures::bareSaveOne,
                                   &Figures::writeBack, &Figures::bareWriteBack}) {
        std::vector<double> times;
        for (const Figures &f : runs)
            times.push_back(f.*field);
        m.*field = bench::median(times);
    }
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    // Comes before the application object, which reads its surroundings when it is made.
    bench::offscreenHome(dir);
    QApplication app(argc, argv);
    gWorkPlace = QStringLiteral("07");
    bench::openArchiveIn(dir);
    fill(gArchiveDb->handle());

    // The host, the session and the window are made once and stay open through all runs; measure
    // switches them from carnet to carnet.
    TestDocumentHost host {5, ndOf(1)};
    DocumentSession *session = CurrentDocument::OpenSession(5, host.nd);
    auto form = std::make_unique<Tir_XxForm>();
    form->resize(800, 600);
    form->show();

    std::vector<Figures> largeRuns, smallRuns;
    // The large and the small carnets are measured in turn within each run, so both sizes see the
    // same conditions.
    for (int run = 0; run < kRuns; ++run) {
        largeRuns.push_back(measure(*form, *session, host, 1, 3));
        smallRuns.push_back(measure(*form, *session, host, 2, 4));
    }
    const Figures large = medians(largeRuns);
    const Figures small = medians(smallRuns);
    std::printf("                                  999 items            99 items\n");
    std::printf("                              window     bare      window     bare  (ms)\n");
    std::printf("opening (consignments made)  %8.2f %8.2f    %8.2f %8.2f\n", large.open, large.bareOpen, small.open,
                small.bareOpen);
    std::printf("saving one changed box       %8.2f %8.2f    %8.2f %8.2f\n", large.saveOne, large.bareSaveOne,
                small.saveOne, small.bareSaveOne);
    std::printf("write-back after a consignment %6.2f %8.2f    %8.2f %8.2f\n", large.writeBack, large.bareWriteBack,
                small.writeBack, small.bareWriteBack);
    // The last argument is the factor allowed over the reference: here the window may take up to
    // twice the bare time.
    bench::goal("TIR carnet: opening 999 items with the consignments made, against bare SELECTs", large.open,
                large.bareOpen, 2);
    bench::goal("TIR carnet: saving one changed box with the write-back, against bare statements", large.saveOne,
                large.bareSaveOne, 2);
    bench::goal("TIR carnet: the write-back after a changed consignment, against bare statements", large.writeBack,
                large.bareWriteBack, 2);
    // About 10.09, the growth expected if the work is in proportion to the goods. If 99 items
    // opened in 1 ms, the goal for 999 would be 2 * 10.09, or about 20.2 ms.
    const double scale = 999.0 / 99.0;
    bench::goal("TIR carnet: opening 999 items against 99 items times 999/99", large.open, small.open * scale, 2);
    bench::goal("TIR carnet: saving with the write-back, 999 items against 99 times 999/99", large.saveOne,
                small.saveOne * scale, 2);
    // The window is destroyed before the session it shows, and the session is closed before the
    // archive.
    form->close();
    form.reset();
    CurrentDocument::CloseSession();
    gArchiveDb.reset();
    return 0;
}
