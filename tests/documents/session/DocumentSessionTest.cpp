#include "forms/declaration/TdFormFixture.h"
#include "StatementLog.h"

#include "documents/kinds/ArchiveSessions.h"
#include "support/StandInDocumentWindow.h"

#include "documents/kinds/mdlGoodsItems.h"
#include "foundation/errors/PendingError.h"

#include <QLabel>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>

namespace {

std::string joined(const QStringList &list) { return list.join(QLatin1Char('\n')).toStdString(); }

} // namespace

// The session of the fixture's declaration of five goods items (stored out of their order).
class DocumentSessionTest : public TdFormFixture
{
protected:
    void SetUp() override
    {
        TdFormFixture::SetUp();
        addDeclaration(5);
        run(QStringLiteral("UPDATE QENDOP SET G32 = -G32"));
        run(QStringLiteral("UPDATE QENDOP SET G32 = 6 + G32")); // items 5 4 3 2 1 in the order stored
        openGoods();
    }

    Recordset::Bookmark bookmarkOf(int g32)
    {
        auto copy = goods->clone();
        copy->findFirst(QStringLiteral("G32=") + QString::number(g32));
        return copy->bookmark();
    }
};

TEST_F(DocumentSessionTest, HoldsTheRowsOfItsDocumentAndMovesAmongItsGoodsInBoxOrder)
{
    ASSERT_TRUE(session->header());
    EXPECT_EQ(session->header()->value(QStringLiteral("ND")).toString(), QString::fromLatin1(Nd));
    EXPECT_EQ(session->goodsCount(), 5);
    EXPECT_EQ(session->currentGoods(), 1);
    QSignalSpy moved(session.get(), &DocumentSession::goodsMoved);
    struct Move { int move; int current; bool told; };
    for (const Move m : {Move {DocumentSession::NextGoods, 2, true}, Move {DocumentSession::LastGoods, 5, true},
                         Move {DocumentSession::NextGoods, 5, false}, Move {DocumentSession::PreviousGoods, 4, true},
                         Move {DocumentSession::FirstGoods, 1, true}, Move {DocumentSession::PreviousGoods, 1, false}}) {
        session->moveGoods(m.move);
        EXPECT_EQ(session->currentGoods(), m.current) << m.move;
        ASSERT_EQ(moved.size(), m.told ? 1 : 0) << m.move;
        if (m.told) {
            EXPECT_EQ(moved.takeLast().at(0).toInt(), m.current) << m.move;
        }
    }
    EXPECT_TRUE(session->goToGoods(3));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.takeLast().at(0).toInt(), 3);
    EXPECT_FALSE(session->goToGoods(9));
    EXPECT_EQ(session->currentGoods(), 3);
    EXPECT_TRUE(moved.isEmpty());

    // A number the archive does not have: no header row, no goods, no failure.
    DocumentSession other(*gArchiveDb);
    EXPECT_TRUE(other.load(ArchiveSessions::KindRecord(2), QStringLiteral("нет такого")));
    EXPECT_EQ(other.header(), nullptr);
    EXPECT_EQ(other.goodsCount(), 0);
}

TEST_F(DocumentSessionTest, ASaveWritesTheChangedColumnsOfEachRowOnceWithTheStampInOneTransaction)
{
    QSignalSpy saved(session.get(), &DocumentSession::saved);
    StatementLog log(*gArchiveDb);
    ASSERT_TRUE(session->save());
    EXPECT_TRUE(log.writes().isEmpty());
    EXPECT_TRUE(saved.isEmpty());

    session->setHeaderValue(QStringLiteral("G06"), 7);
    session->setHeaderValue(QStringLiteral("G06"), 8); // the last value of a column counts
    session->setGoodsValue(bookmarkOf(2), QStringLiteral("G33"), QStringLiteral("8501"));
    session->setGoodsValue(bookmarkOf(2), QStringLiteral("G312"), QStringLiteral("Станки"));
    session->setGoodsValue(bookmarkOf(4), QStringLiteral("G33"), QStringLiteral("7308"));
    session->moveGoods(DocumentSession::NextGoods);
    ASSERT_TRUE(session->save());
    const QStringList writes = log.writes();
    ASSERT_EQ(writes.size(), 5) << joined(writes);
    EXPECT_TRUE(writes.first().startsWith(QStringLiteral("BEGIN")));
    EXPECT_EQ(log.updates().filter(QStringLiteral("\"QENDOP\"")).size(), 2) << joined(writes);
    EXPECT_EQ(log.updates().filter(QStringLiteral("\"G312\"")).size(), 1) << joined(writes);
    EXPECT_TRUE(writes.at(3).startsWith(QStringLiteral("UPDATE \"QENPRIM\" SET")));
    EXPECT_TRUE(writes.at(3).contains(QStringLiteral("\"G06\" = 8")) && writes.at(3).contains(QStringLiteral("MODIFIED_D")))
        << writes.at(3).toStdString();
    EXPECT_EQ(writes.last(), QStringLiteral("COMMIT"));
    EXPECT_EQ(saved.size(), 1);
    EXPECT_EQ(session->currentGoods(), 2); // the save leaves the current item where it was
    EXPECT_EQ(value(QStringLiteral("SELECT G33 || G312 FROM QENDOP WHERE G32=2")).toString(), QStringLiteral("8501Станки"));
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM QENDOP WHERE G32=4")).toString(), QStringLiteral("7308"));
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM QENDOP WHERE G32=3")).toString(), QStringLiteral("8400000003"));
    EXPECT_EQ(session->header()->value(QStringLiteral("G06")).toInt(), 8); // the views see what was saved

    log.clear();
    ASSERT_TRUE(session->save()); // the changes were written: nothing is left
    EXPECT_TRUE(log.writes().isEmpty());
}

// Values found missing at showing wait for a change: a save with nothing else writes nothing,
// the first change takes them with it (a change of the same column winning), and re-reading drops them.
TEST_F(DocumentSessionTest, WaitingValuesAreWrittenOnlyWithTheFirstChange)
{
    StatementLog log(*gArchiveDb);
    session->setWaitingHeaderValue(QStringLiteral("G15C_ABC2"), QStringLiteral("CN"));
    session->setWaitingHeaderValue(QStringLiteral("G17C_ABC2"), QStringLiteral("RU"));
    session->setWaitingGoodsValue(bookmarkOf(3), QStringLiteral("G34_ABC2"), QStringLiteral("DE"));
    EXPECT_FALSE(session->hasChanges());
    ASSERT_TRUE(session->save());
    EXPECT_TRUE(log.writes().isEmpty()) << joined(log.writes());
    EXPECT_TRUE(value(QStringLiteral("SELECT MODIFIED_D FROM QENPRIM")).isNull());

    session->setHeaderValue(QStringLiteral("G17C_ABC2"), QStringLiteral("BY"));
    ASSERT_TRUE(session->save());
    EXPECT_EQ(value(QStringLiteral("SELECT G15C_ABC2 || G17C_ABC2 FROM QENPRIM")).toString(), QStringLiteral("CNBY"));
    EXPECT_EQ(value(QStringLiteral("SELECT G34_ABC2 FROM QENDOP WHERE G32=3")).toString(), QStringLiteral("DE"));
    EXPECT_FALSE(session->hasWaitingValues());

    session->setWaitingHeaderValue(QStringLiteral("G15C_ABC2"), QStringLiteral("KZ"));
    session->reloadHeader();
    session->setHeaderValue(QStringLiteral("G06"), 9);
    ASSERT_TRUE(session->save());
    EXPECT_EQ(value(QStringLiteral("SELECT G15C_ABC2 || CAST(G06 AS INTEGER) FROM QENPRIM")).toString(), QStringLiteral("CN9"));
}

TEST_F(DocumentSessionTest, ARowHoldingAValueItsColumnCannotHoldIsLeftAndTheOthersAreWritten)
{
    session->setHeaderValue(QStringLiteral("G05"), 40000); // box 5 holds at most 32767
    session->setHeaderValue(QStringLiteral("G06"), 12);
    session->setGoodsValue(bookmarkOf(1), QStringLiteral("G33"), QStringLiteral("8501"));
    DocumentSession::SaveOutcome outcome;
    ASSERT_TRUE(session->save(&outcome));
    EXPECT_TRUE(outcome.headerRefused);
    EXPECT_TRUE(outcome.goodsRefused.isEmpty());
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM")).toInt(), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM QENDOP WHERE G32=1")).toString(), QStringLiteral("8501"));
    EXPECT_FALSE(value(QStringLiteral("SELECT MODIFIED_D FROM QENPRIM")).isNull()); // the document did change
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DocumentSessionTest, ClosingFreesTheDocumentsLockAndTellsTheViews)
{
    ASSERT_TRUE(session->lock(false));
    EXPECT_EQ(value(QStringLiteral("SELECT ND FROM NET_LOCKS WHERE WorkPlace='07'")).toString(), QString::fromLatin1(Nd));
    session->setHeaderValue(QStringLiteral("G06"), 12);
    QSignalSpy closed(session.get(), &DocumentSession::closed);
    session->close();
    EXPECT_EQ(closed.size(), 1);
    EXPECT_FALSE(session->isLocked());
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM NET_LOCKS")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM")).toInt(), 5); // unsaved changes are dropped
}

// A session reads and writes the database it was made for and nothing else: one
// made without locks takes none, and the program's archive, its rows and its
// lock table stay as they were. Each kind's rows are found by its own key.
TEST_F(DocumentSessionTest, ASessionWorksOnItsOwnDatabaseOnly)
{
    ASSERT_TRUE(session->lock(false));
    const QString nd = QString::fromLatin1(Nd);
    const QString path = home.filePath(QStringLiteral("OTHER.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), path));
    Database other;
    ASSERT_TRUE(other.open(path, {false, false, true}));
    for (const QString &sql : {QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G06) VALUES (?1, 'ТР', 9)"),
                               QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES (?1, 1), (?1, 2)"),
                               QStringLiteral("INSERT INTO I15_HEADER (IE015ID) VALUES (?1)")})
        ASSERT_TRUE(other.executeScript(sql, {nd})) << sql.toStdString();
    {
        DocumentSession elsewhere(other);
        ASSERT_TRUE(elsewhere.load(ArchiveSessions::KindRecord(2), nd));
        ASSERT_TRUE(elsewhere.header());
        EXPECT_EQ(elsewhere.header()->value(QStringLiteral("G06")).toInt(), 9);
        EXPECT_EQ(elsewhere.goodsCount(), 2);
        EXPECT_FALSE(elsewhere.isLocked());
        EXPECT_FALSE(elsewhere.lock(false));
        elsewhere.setHeaderValue(QStringLiteral("G06"), 10);
        ASSERT_TRUE(elsewhere.save());
        // The IE015 declaration: its header by its own number, its goods (none yet).
        ASSERT_TRUE(elsewhere.load(ArchiveSessions::KindRecord(15), nd));
        EXPECT_TRUE(elsewhere.header());
        EXPECT_TRUE(elsewhere.hasGoods());
        EXPECT_EQ(elsewhere.goodsCount(), 0);
    }
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(other, QStringLiteral("SELECT G06 FROM QENPRIM"), true).toInt(), 10);
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(other, QStringLiteral("SELECT count(*) FROM NET_LOCKS"), true).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT G06 FROM QENPRIM")).toInt(), 5);
    EXPECT_EQ(value(QStringLiteral("SELECT ND FROM NET_LOCKS WHERE WorkPlace='07'")).toString(), nd);
}

// A session of the program's archive that was closed and opened again since
// frees nothing in the archive open now and takes no lock there.
TEST_F(DocumentSessionTest, ASessionOfAnArchiveClosedSinceLeavesTheLocksOfTheNextOne)
{
    ASSERT_TRUE(session->lock(false));
    std::unique_ptr<Database> before = std::move(gArchiveDb);
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db")), {false, false, true}));
    session->close();
    EXPECT_FALSE(session->lock(false));
    EXPECT_EQ(value(QStringLiteral("SELECT ND FROM NET_LOCKS WHERE WorkPlace='07'")).toString(),
              QString::fromLatin1(Nd));
    goods = nullptr;
    session.reset();
}

// The main window holds no goods rows: its goods labels show the session's, while the document's
// window is in front, and follow its signals.
TEST_F(DocumentSessionTest, TheMainWindowsGoodsLabelsFollowTheSessionsGoodsOperations)
{
    session.reset();
    goods = nullptr;
    {
        QENMDIForm main;
        main.setDocId(2);
        main.setND(QString::fromLatin1(Nd));
        main.SetMDIData();
        auto label = [&main](const char *name) { return main.findChild<QLabel *>(QString::fromLatin1(name))->text(); };
        DocumentSession *current = CurrentDocument::Session();
        ASSERT_TRUE(current);
        EXPECT_EQ(label("lblCountGoods"), QString()); // no document window shows it yet
        showStandInDocumentWindow(main.mdiArea(), 2, QString::fromLatin1(Nd));
        EXPECT_EQ(label("lblCountGoods"), QStringLiteral("5"));
        EXPECT_EQ(label("lblCurrGoods"), QStringLiteral("1"));
        QSignalSpy added(current, &DocumentSession::goodsAdded);
        QSignalSpy removed(current, &DocumentSession::goodsRemoved);

        current->moveGoods(DocumentSession::LastGoods);
        EXPECT_EQ(label("lblCurrGoods"), QStringLiteral("5"));
        main.item(QStringLiteral("cmdTovar_2"))->trigger(); // the window's own button moves the session
        EXPECT_EQ(current->currentGoods(), 4);
        EXPECT_EQ(label("lblCurrGoods"), QStringLiteral("4"));

        ASSERT_TRUE(mdlGoods::AddBlankGoodsItem());
        ASSERT_EQ(added.size(), 1);
        EXPECT_EQ(added.first().at(0).toInt(), 6);
        EXPECT_EQ(label("lblCountGoods"), QStringLiteral("6"));
        EXPECT_EQ(label("lblCurrGoods"), QStringLiteral("6"));

        ASSERT_TRUE(mdlGoods::RemoveCargo(false, 2, 3, 0));
        ASSERT_EQ(removed.size(), 2);
        EXPECT_EQ(removed.at(0).at(0).toInt(), 2);
        EXPECT_EQ(removed.at(1).at(0).toInt(), 3);
        EXPECT_EQ(label("lblCountGoods"), QStringLiteral("4"));
        EXPECT_EQ(label("lblCurrGoods"), QStringLiteral("2")); // the item after the removed ones, renumbered

        main.setDocId(-1); // leaving the journal closes the session
        EXPECT_EQ(CurrentDocument::Session(), nullptr);
        EXPECT_EQ(label("lblCountGoods"), QString());
    }
    CurrentDocument::CloseSession();
}

// The sub-table rows: read with the document, the presented documents of one
// goods item at a time, written by the save in its one transaction.
TEST_F(DocumentSessionTest, HoldsTheSubTableRowsAndSavesThemWithTheDocument)
{
    const QString nd = QString::fromLatin1(Nd);
    run(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('другая', 'ТР'); INSERT INTO QENDOP (ND, G32) VALUES ('другая', 1)"));
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum) VALUES "
                       "(?, 1, 2, 7, 'b'), (?, 1, 1, 2, 'a'), (?, 3, 1, 2, 'c'), ('другая', 1, 1, 2, 'x')"),
        {nd, nd, nd});
    run(QStringLiteral("INSERT INTO QenCarrierDrivers (ND, NPP, PersonName) VALUES (?, 1, 'Иванов'), ('другая', 1, 'x')"),
        {nd});
    QSignalSpy changed(session.get(), &DocumentSession::subTableChanged);
    openGoods();
    EXPECT_EQ(changed.size(), 2);
    auto shown = [this](DocumentSession::SubTable table, const char *field) {
        QStringList out;
        Recordset *rows = session->subTable(table);
        for (int i = 0; rows && i < rows->recordCount(); ++i)
            out << rows->valueAt(i, rows->fieldIndex(QString::fromLatin1(field))).toString();
        return out.join(QLatin1Char(','));
    };
    EXPECT_EQ(session->presentedDocumentsItem(), 1);
    EXPECT_EQ(shown(DocumentSession::PresentedDocuments, "DocNum"), QStringLiteral("a,b")); // in the order of box 44
    EXPECT_EQ(shown(DocumentSession::CarrierDrivers, "PersonName"), QStringLiteral("Иванов"));
    ASSERT_TRUE(session->readPresentedDocuments(3));
    EXPECT_EQ(shown(DocumentSession::PresentedDocuments, "DocNum"), QStringLiteral("c"));

    // A value its column cannot hold leaves that row as it was; the other rows are written.
    Recordset *drivers = session->subTable(DocumentSession::CarrierDrivers);
    Recordset *docs = session->subTable(DocumentSession::PresentedDocuments);
    session->setSubTableValue(DocumentSession::CarrierDrivers, drivers->bookmarkAt(0), QStringLiteral("PersonName"),
                              QStringLiteral("Сидоров"));
    EXPECT_FALSE(session->saveSubTableRow(DocumentSession::PresentedDocuments, docs->bookmarkAt(0),
                                          {{QStringLiteral("DocNum"), QStringLiteral("d")},
                                           {QStringLiteral("LineNumber"), 40000}}));
    EXPECT_EQ(PendingError::number(), 3016);
    PendingError::clear();
    EXPECT_EQ(value(QStringLiteral("SELECT DocNum FROM QenDopPresDocs WHERE G32=3")).toString(), QStringLiteral("c"));
    EXPECT_EQ(value(QStringLiteral("SELECT PersonName FROM QenCarrierDrivers WHERE NPP=1 AND ND=?"), {nd}).toString(),
              QStringLiteral("Сидоров"));
    EXPECT_FALSE(session->hasChanges());

    // Another kind of document has neither table.
    DocumentSession other(*gArchiveDb);
    other.load(ArchiveSessions::KindRecord(5), nd);
    EXPECT_EQ(other.subTable(DocumentSession::PresentedDocuments), nullptr);
    EXPECT_EQ(other.subTable(DocumentSession::CarrierDrivers), nullptr);
}

// Showing the document again reads nothing the session holds while the archive
// is unchanged; a change by other means, through this connection or another
// one, is read.
TEST_F(DocumentSessionTest, RowsAreReadAgainOnlyWhenTheArchiveMayHaveChanged)
{
    const QString nd = QString::fromLatin1(Nd);
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum) VALUES (?, 1, 1, 1, 'a')"), {nd});
    run(QStringLiteral("INSERT INTO QenCarrierDrivers (ND, NPP, PersonName) VALUES (?, 1, 'Иванов')"), {nd});
    openGoods();
    auto text = [](Recordset *rows, const char *field) {
        QStringList out;
        for (int i = 0; rows && i < rows->recordCount(); ++i)
            out << rows->valueAt(i, rows->fieldIndex(QString::fromLatin1(field))).toString();
        return out.join(QLatin1Char(','));
    };
    auto readAgain = [this] {
        session->reloadHeader();
        session->readPresentedDocuments(1);
        session->readCarrierDrivers();
    };
    QSignalSpy changed(session.get(), &DocumentSession::subTableChanged);
    {
        StatementLog log(*gArchiveDb);
        session->setHeaderValue(QStringLiteral("G06"), 9);
        session->setSubTableValue(DocumentSession::CarrierDrivers, 0, QStringLiteral("PersonName"), QStringLiteral("x"));
        readAgain();
        for (const char *table : {"QENPRIM", "QenDopPresDocs", "QenCarrierDrivers"})
            EXPECT_TRUE(log.readsOf(QLatin1String(table)).isEmpty()) << table << joined(log.readsOf(QLatin1String(table)));
    }
    EXPECT_FALSE(session->hasChanges()); // dropped as a reading would drop them
    EXPECT_EQ(changed.size(), 2);

    // Changed through the program's own connection.
    run(QStringLiteral("UPDATE QENPRIM SET G06 = 7 WHERE ND = ?"), {nd});
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum) VALUES (?, 1, 2, 2, 'b')"), {nd});
    readAgain();
    EXPECT_EQ(session->header()->value(QStringLiteral("G06")).toInt(), 7);
    EXPECT_EQ(text(session->subTable(DocumentSession::PresentedDocuments), "DocNum"), QStringLiteral("a,b"));

    // Changed through another connection to the same file.
    {
        Database other;
        ASSERT_TRUE(other.open(gArchiveDb->fileName()));
        ASSERT_TRUE(other.executeScript(QStringLiteral("UPDATE QENPRIM SET G06 = 8 WHERE ND = ?1; "
                                                       "UPDATE QenCarrierDrivers SET PersonName = 'Петров'"),
                                        {nd}));
    }
    readAgain();
    EXPECT_EQ(session->header()->value(QStringLiteral("G06")).toInt(), 8);
    EXPECT_EQ(text(session->subTable(DocumentSession::CarrierDrivers), "PersonName"), QStringLiteral("Петров"));
}

// The form shows the session's presented documents numbered densely in the
// order of box 44; numbers that stand already are not written again.
TEST_F(DocumentSessionTest, TheFormNumbersTheSessionsPresentedDocumentsDenselyAndOnlyOnce)
{
    const QString nd = QString::fromLatin1(Nd);
    run(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, LineNumber, DocNum) VALUES "
                       "(?, 1, 9, 2, 'b'), (?, 1, 4, 1, 'a'), (?, 1, 7, 3, 'c')"),
        {nd, nd, nd});
    openGoods();
    open();
    auto numbers = [this] {
        QStringList out;
        Recordset *rows = session->subTable(DocumentSession::PresentedDocuments);
        for (int i = 0; rows && i < rows->recordCount(); ++i)
            out << rows->valueAt(i, rows->fieldIndex(QStringLiteral("NPP"))).toString()
                    + rows->valueAt(i, rows->fieldIndex(QStringLiteral("DocNum"))).toString();
        return out.join(QLatin1Char(' '));
    };
    EXPECT_EQ(numbers(), QStringLiteral("1a 2b 3c"));
    EXPECT_EQ(value(QStringLiteral("SELECT NPP FROM QenDopPresDocs WHERE DocNum = 'c'")).toInt(), 3);
    StatementLog log(*gArchiveDb);
    form->DataRefresh();
    EXPECT_TRUE(log.writes().isEmpty()) << joined(log.writes());
    EXPECT_EQ(numbers(), QStringLiteral("1a 2b 3c"));
}
