#include "forms/declaration/TdFormFixture.h"
#include "StatementLog.h"

#include "documents/kinds/ArchiveSessions.h"
#include "foundation/errors/PendingError.h"

#include <QSignalSpy>

// A TIR carnet (kind 5) of the old style: one consignor and three consignees in its header,
// its goods naming their consignee by N_RECEIVER and their waybill by N_TTH.
class DocumentSessionCarnetTest : public TdFormFixture
{
protected:
    static constexpr const char *Carnet = "МДП'1"; // the number goes into SQL bound, never as text

    void TearDown() override
    {
        tir.reset();
        TdFormFixture::TearDown();
    }

    void SetUp() override
    {
        TdFormFixture::SetUp();
        run(QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType, G022, G023, INN, Csgnor_City, G082, G083, INNR, OGRNR, "
                           "Csgnee1_City, G082S, GINNS, Csgnee2_City, G082T, GKPPT, Csgnee3_City) VALUES "
                           "(?, 0, 'Отправитель', 'Адрес о.', '111', 'Минск', 'Получатель 1', 'Адрес 1', '221', '231', "
                           "'Москва', 'Получатель 2', '222', 'Тверь', 'Получатель 3', '333', 'Клин')"),
            {carnet()});
    }

    static QString carnet() { return QString::fromUtf8(Carnet); }

    // Goods items: number, consignee slot (N_RECEIVER, Null when 0), waybill.
    struct Item
    {
        int g32;
        int receiver;
        const char *waybill;
    };
    void addGoods(std::initializer_list<Item> items)
    {
        for (const Item &item : items)
            run(QStringLiteral("INSERT INTO jGDS_XX (ND, G32, N_RECEIVER, N_TTH) VALUES (?, ?, ?, ?)"),
                {carnet(), item.g32, item.receiver ? QVariant(item.receiver) : QVariant(),
                 item.waybill ? QVariant(QString::fromUtf8(item.waybill)) : QVariant()});
    }

    // The session of the carnet, holding its lock already as the opening check leaves it.
    void SetUpSession()
    {
        tir = ArchiveSessions::Create();
        tir->lockBeforeLoad(5, carnet(), false);
    }
    void load()
    {
        if (!tir)
            SetUpSession();
        ASSERT_TRUE(tir->load(ArchiveSessions::KindRecord(5), carnet()));
    }

    // The rows of a sub-table held by the session: the columns joined with ":", the rows with "|".
    QString held(DocumentSession::SubTable table, const QStringList &columns)
    {
        QStringList out;
        Recordset *rows = tir->subTable(table);
        for (int i = 0; rows && i < rows->recordCount(); ++i) {
            QStringList row;
            for (const QString &c : columns)
                row << rows->valueAt(i, rows->fieldIndex(c)).toString();
            out << row.join(QLatin1Char(':'));
        }
        return out.join(QLatin1Char('|'));
    }

    QString stored(const QString &sql)
    {
        QStringList out;
        auto rs = Recordset::open(*gArchiveDb, sql, Recordset::Snapshot, {carnet()});
        for (; rs && rs->hasCurrent(); rs->moveNext()) {
            QStringList row;
            for (int i = 0; i < rs->fieldCount(); ++i)
                row << rs->value(i).toString();
            out << row.join(QLatin1Char(':'));
        }
        return out.join(QLatin1Char('|'));
    }

    QString header(const char *columns)
    {
        return stored(QStringLiteral("SELECT ") + QString::fromLatin1(columns) + QStringLiteral(" FROM jTIR_XX WHERE ND=?"));
    }

    void addConsignment(const char *waybill, const char *consignee, const char *consignor = "Отправитель")
    {
        run(QStringLiteral("INSERT INTO jTIR_XX_CSGNT (ND, N_TD, G022, G082) VALUES (?, ?, ?, ?)"),
            {carnet(), QString::fromUtf8(waybill), QString::fromUtf8(consignor), QString::fromUtf8(consignee)});
    }

    // A change of the user's, so that the next save writes.
    void changeSomething() { tir->setHeaderValue(QStringLiteral("PRIM"), QStringLiteral("правка")); }

    std::unique_ptr<DocumentSession> tir;
    const QStringList consignmentColumns {"N_TD", "G022", "INN", "Csgnor_City", "G082", "INNR", "OGRNR", "KPP_RECEIV", "Csgnee_City"};
};

TEST_F(DocumentSessionCarnetTest, OpeningMakesConsignmentsFromTheOldFieldsWithoutWritingAndTheFirstSaveWritesThem)
{
    // Two waybills of the first consignee (item 5 with N_RECEIVER 5 counts as the first slot),
    // goods of the second and third consignee under one waybill, an item without a waybill.
    addGoods({{1, 0, "A"}, {2, 1, "B"}, {3, 2, "C"}, {4, 3, "D"}, {5, 5, "A"}, {6, 2, nullptr}});
    SetUpSession();
    StatementLog log(*gArchiveDb);
    load();
    EXPECT_TRUE(log.writes().isEmpty()) << log.writes().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(tir->consignmentsMade());
    EXPECT_EQ(held(DocumentSession::CarnetConsignments, consignmentColumns),
              QStringLiteral("A:Отправитель:111:Минск:Получатель 1:221:231::Москва|"
                             "B:Отправитель:111:Минск:Получатель 1:221:231::Москва|"
                             "C:Отправитель:111:Минск:Получатель 2:222:::Тверь|"
                             ":Отправитель:111:Минск:Получатель 2:222:::Тверь|"
                             "D:Отправитель:111:Минск:Получатель 3:::333:Клин"));
    // Saving without a change writes nothing, the made rows included.
    EXPECT_FALSE(tir->hasChanges());
    ASSERT_TRUE(tir->save());
    EXPECT_TRUE(log.writes().isEmpty());
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM jTIR_XX_CSGNT WHERE ND=?")), QStringLiteral("0"));

    // A change of a made row is written with them.
    Recordset *rows = tir->subTable(DocumentSession::CarnetConsignments);
    tir->setSubTableValue(DocumentSession::CarnetConsignments, rows->bookmarkAt(1), QStringLiteral("KPP_RECEIV"),
                              QStringLiteral("777"));
    changeSomething();
    ASSERT_TRUE(tir->save());
    EXPECT_FALSE(tir->consignmentsMade());
    EXPECT_EQ(stored(QStringLiteral("SELECT N_TD, G082, KPP_RECEIV FROM jTIR_XX_CSGNT WHERE ND=? ORDER BY Counter")),
              QStringLiteral("A:Получатель 1:|B:Получатель 1:777|C:Получатель 2:|:Получатель 2:|D:Получатель 3:333"));
    // The session holds the rows as written, with their counters.
    EXPECT_EQ(held(DocumentSession::CarnetConsignments, {"N_TD"}), QStringLiteral("A|B|C||D"));
    EXPECT_FALSE(tir->subTable(DocumentSession::CarnetConsignments)->isInMemory());
    // The first consignee's old fields come from consignment A (item 1), not B (which has the KPP).
    EXPECT_EQ(header("G082, KPP_RECEIV, G082S, G082T"), QStringLiteral("Получатель 1::Получатель 2:Получатель 3"));
}

TEST_F(DocumentSessionCarnetTest, ACarnetWithConsignmentsOrWithoutGoodsIsNotMigrated)
{
    addConsignment("X", "Свой");
    addGoods({{1, 0, "A"}});
    run(QStringLiteral("UPDATE jTIR_XX SET G082 = 'Другой' WHERE ND = ?"), {carnet()});
    load();
    EXPECT_FALSE(tir->consignmentsMade());
    EXPECT_EQ(held(DocumentSession::CarnetConsignments, {"N_TD", "G082"}), QStringLiteral("X:Свой"));

    run(QStringLiteral("DELETE FROM jTIR_XX_CSGNT; DELETE FROM jGDS_XX"));
    load();
    EXPECT_FALSE(tir->consignmentsMade());
    EXPECT_EQ(held(DocumentSession::CarnetConsignments, {"N_TD"}), QString());
}

// Several goods items of one slot under different consignments: the header takes the
// consignment of the slot's lowest item, whatever order the rows were stored in.
TEST_F(DocumentSessionCarnetTest, TheWriteBackTakesTheConsignmentOfTheSlotsLowestItem)
{
    struct Case
    {
        const char *name;
        std::initializer_list<Item> goods;
        const char *expected; // G022, G082, G082S, G082T after the save
    };
    const Case cases[] = {
        {"lowest item first stored", {{1, 0, "B"}, {2, 0, "A"}}, "Отпр B:Пол B:Получатель 2:Получатель 3"},
        {"lowest item stored last", {{7, 0, "A"}, {2, 5, "B"}, {9, 1, "A"}}, "Отпр B:Пол B:Получатель 2:Получатель 3"},
        {"second and third slots", {{3, 3, "A"}, {1, 2, "B"}, {2, 2, "A"}}, "Отправитель:Получатель 1:Пол B:Пол A"},
        {"no item under a consignment", {{1, 0, "Z"}, {2, 2, nullptr}}, "Отправитель:Получатель 1:Получатель 2:Получатель 3"},
    };
    for (const Case &c : cases) {
        run(QStringLiteral("DELETE FROM jTIR_XX_CSGNT; DELETE FROM jGDS_XX"));
        run(QStringLiteral("UPDATE jTIR_XX SET G022='Отправитель', G082='Получатель 1', G082S='Получатель 2', "
                           "G082T='Получатель 3'"));
        addConsignment("A", "Пол A", "Отпр A");
        addConsignment("B", "Пол B", "Отпр B");
        addGoods(c.goods);
        load();
        changeSomething();
        ASSERT_TRUE(tir->save()) << c.name;
        EXPECT_EQ(header("G022, G082, G082S, G082T"), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST_F(DocumentSessionCarnetTest, TheWriteBackRunsInTheSavesTransactionAsBoundSetStatements)
{
    addGoods({{1, 0, "A"}, {2, 2, "B"}});
    load();
    StatementLog log(*gArchiveDb);
    changeSomething();
    ASSERT_TRUE(tir->save());
    const QStringList writes = log.writes();
    ASSERT_GE(writes.size(), 3);
    EXPECT_TRUE(writes.first().startsWith(QLatin1String("BEGIN"))) << writes.first().toStdString();
    EXPECT_TRUE(writes.last().startsWith(QLatin1String("COMMIT"))) << writes.last().toStdString();
    EXPECT_EQ(writes.filter(QStringLiteral("UPDATE jTIR_XX SET (")).size(), 3);
    EXPECT_EQ(writes.filter(QStringLiteral("INSERT INTO jTIR_XX_CSGNT")).size(), 2);
}

TEST_F(DocumentSessionCarnetTest, ARefusedSaveWritesNothingAndKeepsTheMadeConsignments)
{
    addGoods({{1, 0, "A"}});
    run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON jTIR_XX WHEN NEW.G082 <> OLD.G082 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    load();
    Recordset *rows = tir->subTable(DocumentSession::CarnetConsignments);
    tir->setSubTableValue(DocumentSession::CarnetConsignments, rows->bookmarkAt(0), QStringLiteral("G082"),
                              QStringLiteral("Новый"));
    changeSomething();
    const qsizetype before = answers.shown().size();
    EXPECT_FALSE(tir->save());
    EXPECT_EQ(answers.shown().size(), before + 1);
    EXPECT_EQ(stored(QStringLiteral("SELECT COUNT(*) FROM jTIR_XX_CSGNT WHERE ND=?")), QStringLiteral("0"));
    EXPECT_EQ(header("PRIM, G082"), QStringLiteral(":Получатель 1"));
    // The consignments are made again from the header, to be written by the next save.
    EXPECT_TRUE(tir->consignmentsMade());
    EXPECT_EQ(held(DocumentSession::CarnetConsignments, {"N_TD", "G082"}), QStringLiteral("A:Получатель 1"));
}

TEST_F(DocumentSessionCarnetTest, PresentedDocumentsAreNumberedDenselyByTheNextSave)
{
    addGoods({{1, 0, "A"}});
    addConsignment("A", "Пол A");
    run(QStringLiteral("INSERT INTO jTIR_XX_DOCS (ND, NPP, DocNum) VALUES (?, 9, 'в'), (?, 2, 'а'), (?, 5, 'б')"),
        {carnet(), carnet(), carnet()});
    SetUpSession();
    StatementLog log(*gArchiveDb);
    load();
    EXPECT_TRUE(log.writes().isEmpty()) << log.writes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(held(DocumentSession::CarnetDocuments, {"NPP", "DocNum"}), QStringLiteral("2:а|5:б|9:в"));
    // A new row without a number takes the next one; deleting a row numbers the rest again.
    Recordset *docs = tir->subTable(DocumentSession::CarnetDocuments);
    tir->deleteSubTableRow(DocumentSession::CarnetDocuments, docs->bookmarkAt(1));
    ASSERT_TRUE(tir->saveNewSubTableRow(DocumentSession::CarnetDocuments,
                                            {{QStringLiteral("ND"), carnet()}, {QStringLiteral("DocNum"), QStringLiteral("г")}}));
    EXPECT_EQ(stored(QStringLiteral("SELECT NPP, DocNum FROM jTIR_XX_DOCS WHERE ND=? ORDER BY NPP")),
              QStringLiteral("1:а|2:в|3:г"));
    EXPECT_EQ(held(DocumentSession::CarnetDocuments, {"NPP", "DocNum"}), QStringLiteral("1:а|2:в|3:г"));
}
