#include "transport/conversions/mdlReadWriteTrain.h"

#include "archive/disk/mdlReadWriteRead.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "documents/boxes/mdlGrafaTemplates.h"
#include "foundation/db/Recordset.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "shell/settings/DirectorySettings.h"
#include "transport/TransportHome.h"

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// One wagon of statement 7: number, container, codes, description, weight, packages, waybill.
struct Wagon
{
    qint32 id;
    const char *vagon, *cont, *code, *description;
    double gross, places;
    const char *waybill;
};

class TrainConversion : public TransportHome
{
protected:
    void SetUp() override
    {
        TransportHome::SetUp();
        ConfigClass::AddStationInfoAfterAddr(false);
        ConfigClass::AddCountryInfoBeforeName(true);
        transp(s("INSERT INTO TRAINS (DOC_ID, DOC_N, TRAIN, TRAIN_D, C_FROM_C, C_TO_C) VALUES (7, 'ПВ-7', '2002', "
                 "'2026-12-27', '112', '643')"));
    }

    // Wagons from Belarus to Russia, consignee at Moscow.
    void wagons(const QList<Wagon> &rows, const char *from = "112", const char *to = "643")
    {
        for (const Wagon &w : rows)
            transp(s("INSERT INTO TRAINS_VAG (ID, DOC_ID, VAGON, CONT, G33_1, G33_2, G312, G35, g311, G442, SrcCountry, "
                     "DstCountry, SENDERNAME, RECEIVERNAME, DstStationCode, DstStationName, OutMerilan, OutMerilanName) "
                     "VALUES (?, 7, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'ОАО МИНСКИЙ ЗАВОД', 'ООО ПРИЁМКА', '196806', "
                     "'Москва-Товарная-Павелецкая', '166607', 'Красное')"),
                   {w.id, s(w.vagon), w.cont ? QVariant(s(w.cont)) : QVariant(), s(w.code), s(w.code), s(w.description),
                    w.gross, w.places, s(w.waybill), s(from), s(to)});
    }

    int count(const QString &sql, const QVariantList &values = {}) { return archiveValue(sql, values).toInt(); }
    QString goods(const QString &nd, int g32, const char *column)
    {
        return archiveValue(s("SELECT ") + s(column) + s(" FROM QENDOP WHERE ND = ? AND G32 = ?"), {nd, g32}).toString();
    }

    // The wagons of the statement as the conversion reads them.
    std::unique_ptr<Recordset> read(const QString &where = s("1 = 1"))
    {
        QENDeclarations::EnsureTranspDatabase();
        return Recordset::open(*QENDeclarations::GetTranspDatabase(),
                               s("SELECT * FROM TRAINS_VAG WHERE ") + where + s(" ORDER BY ID"), Recordset::Snapshot);
    }
};

TEST_F(TrainConversion, ThreeWagonsOfOneCodeMakeOneGoodsRowWithTheirSumsAndWaybillsAndAreMarkedAfterwards)
{
    wagons({{1, "52011111", nullptr, "270112", "УГОЛЬ КАМЕННЫЙ", 60000, 1, "С-1"},
            {2, "52022222", nullptr, "270112", "УГОЛЬ КАМЕННЫЙ", 61000, 2, "С-2"},
            {3, "52033333", nullptr, "270112", "уголь каменный", 62500.5, 3, "С-1"},
            {4, "52044444", nullptr, "440320", "ЛЕС", 50000, 1, "С-9"}});

    ASSERT_TRUE(mdlReadWrite::ConvertTRainDocToQen({1, 2, 3}, QString(), QString(), false));

    const QString nd = gLastAddedNd;
    ASSERT_FALSE(nd.isEmpty());
    EXPECT_EQ(opened(), QStringList {nd});
    EXPECT_EQ(host.kind, 1) << "from Belarus to Russia is an import";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENDOP WHERE ND = ?"), {nd}), 1);
    EXPECT_EQ(goods(nd, 1, "G33"), s("270112"));
    EXPECT_DOUBLE_EQ(archiveValue(s("SELECT G35 FROM QENDOP WHERE ND = ?"), {nd}).toDouble(), 183500.5);
    EXPECT_EQ(goods(nd, 1, "G311"), s("6"));
    EXPECT_EQ(goods(nd, 1, "G442"), s("С-1,С-2"));
    EXPECT_EQ(goods(nd, 1, "G312"), s("УГОЛЬ КАМЕННЫЙ")) << "the same description in other letters is not added again";
    EXPECT_EQ(header(nd, s("G06")).toDouble(), 6);
    EXPECT_EQ(header(nd, s("G181")), s("52011111,52022222,52033333"));
    EXPECT_EQ(header(nd, s("G183")), s("3"));
    EXPECT_EQ(header(nd, s("G211")), s("52011111,52022222,52033333"));
    EXPECT_EQ(header(nd, s("G15C")), s("112"));
    EXPECT_EQ(header(nd, s("G17C")), s("643"));
    EXPECT_EQ(header(nd, s("G17C_ABC2")), s("RU"));
    EXPECT_EQ(header(nd, s("G251")), s("20"));
    EXPECT_EQ(header(nd, s("g19")), s("0"));
    EXPECT_EQ(header(nd, s("G022")), s("ОАО МИНСКИЙ ЗАВОД, BY")) << "the foreign consignor gets its country's letters";
    EXPECT_EQ(header(nd, s("G082")), s("ООО ПРИЁМКА"));
    EXPECT_EQ(header(nd, s("RAILWAYST")), s("196806")) << "the resident consignee's station";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM GTDDKD WHERE ND = ?"), {nd}), 0);
    EXPECT_EQ(transpValue(s("SELECT COUNT(*) FROM TRAINS_VAG WHERE VAGON_STATUS = 1 AND DKD_ID = ? AND ModifiedDate IS NOT NULL"),
                          {nd}).toInt(), 3);
    EXPECT_EQ(transpValue(s("SELECT COALESCE(VAGON_STATUS, 0) FROM TRAINS_VAG WHERE ID = 4")).toInt(), 0);
}

TEST_F(TrainConversion, EmptyIdsWithAPackageSelectByThePackageAlone)
{
    wagons({{1, "52011111", nullptr, "270112", "УГОЛЬ", 100, 1, "С-1"},
            {2, "52022222", nullptr, "270112", "УГОЛЬ", 100, 1, "С-1"}});
    transp(s("UPDATE TRAINS_VAG SET PostPackageId = 55 WHERE ID = 2"));

    ASSERT_TRUE(mdlReadWrite::ConvertTRainDocToQen({}, s("55"), QString(), false));

    EXPECT_EQ(header(gLastAddedNd, s("G181")), s("52022222"));
    EXPECT_EQ(transpValue(s("SELECT group_concat(ID) FROM TRAINS_VAG WHERE VAGON_STATUS = 1")).toString(), s("2"));
}

TEST_F(TrainConversion, NothingChosenIsToldAndBuildsNothing)
{
    wagons({{1, "52011111", nullptr, "270112", "УГОЛЬ", 100, 1, "С-1"}});
    for (const QList<qint32> &ids : {QList<qint32> {}, QList<qint32> {99}}) {
        ScriptedAnswerer answers({MessageSeam::OK});
        EXPECT_FALSE(mdlReadWrite::ConvertTRainDocToQen(ids, QString(), QString(), false));
        EXPECT_EQ(answers.texts(), QStringList {s("В списке вагонов передаточных ведомостей не обнаружены выбранные для "
                                                  "конвертации записи.")});
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENPRIM")), 0);
}

TEST_F(TrainConversion, OneDeclarationPerWagonGivesEachWagonItsOwnNumberAndOpensNone)
{
    // A stored sample of the header reaches every declaration of the run, not only the first.
    const QString prefix = mdlGrafaTemplates::SamplePrefix(mdlGrafaTemplates::SampleTableId(), s("QENPRIM"));
    mdlGrafaTemplates::SaveSampleString(prefix, s("G541"), s("БРЕСТ"));
    wagons({{1, "52011111", "MSKU1234567", "270112", "УГОЛЬ", 100, 1, "С-1"},
            {2, "52022222", nullptr, "270112", "УГОЛЬ", 200, 2, "С-2"}});

    ASSERT_TRUE(mdlReadWrite::ConvertTRainDocToQen({1, 2}, QString(), QString(), true));

    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENPRIM")), 2);
    const QString first = transpValue(s("SELECT DKD_ID FROM TRAINS_VAG WHERE ID = 1")).toString();
    const QString second = transpValue(s("SELECT DKD_ID FROM TRAINS_VAG WHERE ID = 2")).toString();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second);
    EXPECT_EQ(header(first, s("G181")), s("52011111"));
    EXPECT_EQ(header(first, s("g19")), s("1")) << "the wagon carries a container";
    EXPECT_EQ(goods(first, 1, "G3161"), s("MSKU1234567"));
    EXPECT_EQ(goods(first, 1, "G3160"), s("1"));
    EXPECT_EQ(header(second, s("G181")), s("52022222"));
    EXPECT_EQ(header(first, s("G541")), s("БРЕСТ"));
    EXPECT_EQ(header(second, s("G541")), s("БРЕСТ"));
    mdlGrafaTemplates::SaveSampleString(prefix, s("G541"), QString());
    EXPECT_DOUBLE_EQ(archiveValue(s("SELECT G35 FROM QENDOP WHERE ND = ?"), {second}).toDouble(), 200);
}

TEST_F(TrainConversion, EachDeclarationOfARunGetsTheFirmOfItsOwnWagonsConsignor)
{
    // The firms are looked up once for each consignor of the run: a later wagon of another one (of
    // the same name, another railway code) is not given the first one's firm.
    SchemaTemplates::createFromScript(s("VRK"), gArchiveDir + s("/VRK.db"));
    gVrkDb = std::make_unique<Database>();
    ASSERT_TRUE(gVrkDb->open(gArchiveDir + s("/VRK.db")));
    ASSERT_TRUE(gVrkDb->executeScript(s("INSERT INTO RusFirm (Name, OKPO, RailCode) VALUES ('ОАО МИНСКИЙ ЗАВОД', "
                                        "'11111111', '1001'), ('ОАО МИНСКИЙ ЗАВОД', '22222222', '1002')")));
    wagons({{1, "52011111", nullptr, "270112", "УГОЛЬ", 100, 1, "С-1"},
            {2, "52022222", nullptr, "270112", "УГОЛЬ", 100, 1, "С-1"},
            {3, "52033333", nullptr, "270112", "УГОЛЬ", 100, 1, "С-1"}});
    transp(s("UPDATE TRAINS_VAG SET SenderId = CASE ID WHEN 2 THEN '1002' ELSE '1001' END"));

    const bool done = mdlReadWrite::ConvertTRainDocToQen({1, 2, 3}, QString(), QString(), true);
    gVrkDb.reset();
    ASSERT_TRUE(done);

    for (const auto &[id, okpo] : {std::pair {1, "11111111"}, std::pair {2, "22222222"}, std::pair {3, "11111111"}}) {
        const QString nd = transpValue(s("SELECT DKD_ID FROM TRAINS_VAG WHERE ID = ?"), {id}).toString();
        ASSERT_FALSE(nd.isEmpty()) << id;
        EXPECT_EQ(header(nd, s("G021")), s(okpo)) << "wagon " << id;
    }
}

TEST_F(TrainConversion, GoodsMatchByCodePrefixAndTheNoCodesByDescriptionOnly)
{
    const QString nd = s("10299010/281226/0000009");
    newDeclaration(nd);
    archive(s("INSERT INTO QENDOP (ND, G32, G33, G312) VALUES (?1, 1, '2701', 'УГОЛЬ'), (?1, 2, '44032011', 'ЛЕС'), "
              "(?1, 3, '', 'МЕТАЛЛОЛОМ  ЧЁРНЫЙ')"),
            {nd});
    wagons({{1, "52011111", nullptr, "270112", "УГОЛЬ", 10, 1, "С-1"},
            {2, "52022222", nullptr, "440320", "ЛЕС ПИЛЁНЫЙ", 20, 1, "С-1"},
            {3, "52033333", nullptr, "000000", "металлолом чёрный", 30, 1, "С-1"},
            {4, "52044444", nullptr, "999999", "ПРОЧЕЕ", 40, 1, "С-1"}});
    const auto rows = read();

    ASSERT_TRUE(mdlReadWrite::ConvertTrainDocVagonsToQEN(*rows, nd, false, false, false, 1));

    EXPECT_EQ(goods(nd, 1, "G33"), s("270112")) << "the four digits take the longer code";
    EXPECT_EQ(goods(nd, 2, "G33"), s("44032011")) << "an eight-digit code keeps its digits";
    EXPECT_EQ(goods(nd, 2, "G312"), s("ЛЕС\r\nЛЕС ПИЛЁНЫЙ"));
    EXPECT_EQ(goods(nd, 3, "G35").toDouble(), 30) << "matched by its description with blanks collapsed";
    EXPECT_EQ(goods(nd, 3, "G33"), s("000000"));
    EXPECT_EQ(goods(nd, 4, "G33"), s("999999")) << "a wagon of no known description makes a new row";
    EXPECT_EQ(goods(nd, 4, "G312"), s("ПРОЧЕЕ"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENDOP WHERE ND = ?"), {nd}), 4);
}

TEST_F(TrainConversion, WagonsBeyondTheWidthOfBox18BecomeTransportMeansRowsOnceEach)
{
    const QString nd = s("10299010/281226/0000010");
    newDeclaration(nd);
    QList<Wagon> rows;
    static QList<QByteArray> numbers;
    numbers.clear();
    for (int i = 0; i < 40; ++i)
        numbers << QByteArray::number(52000000 + i);
    for (int i = 0; i < 40; ++i)
        rows.append({i + 1, numbers.at(i).constData(), nullptr, "270112", "УГОЛЬ", 1, 1, "С-1"});
    rows.append({41, numbers.at(39).constData(), "TKRU7654321", "270112", "УГОЛЬ", 1, 1, "С-1"}); // a second container
    wagons(rows);
    const auto read = this->read();

    ASSERT_TRUE(mdlReadWrite::ConvertTrainDocVagonsToQEN(*read, nd, false, false, false, 1));

    const QString list = header(nd, s("G181"));
    EXPECT_LE(list.size(), 255);
    const int listed = int(list.split(QLatin1Char(',')).size());
    EXPECT_EQ(listed, 28);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM GTDDKD WHERE ND = ? AND NGR = '18' AND VIDTRANS = '20'"), {nd}), 40 - listed);
    EXPECT_EQ(header(nd, s("G183")), s("40")) << "a wagon met twice counts once";
    EXPECT_EQ(header(nd, s("GB1")).split(QLatin1Char(',')).size(), 40);
    EXPECT_EQ(header(nd, s("GB21")), header(nd, s("GB1")));
}

TEST_F(TrainConversion, ASampleWithSeveralGoodsKeepsItsCodesAndGetsTheListsOfAllWagons)
{
    const QString sample = s("10299010/281226/0000020");
    newDeclaration(sample);
    archive(s("UPDATE QENPRIM SET G082 = 'ПОЛУЧАТЕЛЬ ОБРАЗЦА' WHERE ND = ?"), {sample});
    archive(s("INSERT INTO QENDOP (ND, G32, G33, G312, G35, G311, G442) VALUES (?1, 1, '2701', 'УГОЛЬ', 5, '1', 'СТАРАЯ'), "
              "(?1, 2, '4403', 'ЛЕС', 6, '2', 'СТАРАЯ')"),
            {sample});
    wagons({{1, "52011111", nullptr, "270112", "УГОЛЬ", 10, 1, "С-1"},
            {2, "52022222", "MSKU1", "440320", "ЛЕС", 20, 1, "С-2"}});

    ASSERT_TRUE(mdlReadWrite::ConvertTRainDocToQen({1, 2}, QString(), sample, false));

    const QString nd = gLastAddedNd;
    ASSERT_NE(nd, sample);
    EXPECT_EQ(header(nd, s("G082")), s("ПОЛУЧАТЕЛЬ ОБРАЗЦА")) << "the sample's header stays";
    EXPECT_EQ(goods(nd, 1, "G33"), s("2701"));
    EXPECT_EQ(goods(nd, 2, "G33"), s("4403"));
    EXPECT_TRUE(goods(nd, 1, "G35").isEmpty());
    EXPECT_EQ(goods(nd, 2, "G442"), s("С-1,С-2"));
    EXPECT_EQ(goods(nd, 1, "G3161"), s("MSKU1"));
    EXPECT_EQ(header(nd, s("G06")).toDouble(), 0);
    EXPECT_EQ(goods(sample, 1, "G442"), s("СТАРАЯ")) << "the sample itself is untouched";
}

TEST_F(TrainConversion, AnExportMakesTheConsignorResident)
{
    wagons({{1, "52011111", nullptr, "270112", "УГОЛЬ", 100, 1, "С-1"}}, "643", "428");
    transp(s("UPDATE TRAINS_VAG SET SrcStationCode = '196806', SrcStationName = 'Москва-Товарная-Павелецкая'"));

    ASSERT_TRUE(mdlReadWrite::ConvertTRainDocToQen({1}, QString(), QString(), false));

    const QString nd = gLastAddedNd;
    EXPECT_EQ(host.kind, 0);
    EXPECT_EQ(header(nd, s("STATIONOFF")), s("196806"));
    EXPECT_EQ(header(nd, s("G022")), s("ОАО МИНСКИЙ ЗАВОД"));
    EXPECT_EQ(header(nd, s("G082")), s("ООО ПРИЁМКА, LV"));
    EXPECT_EQ(header(nd, s("RAILWAYST")), s("166607")) << "the exit border station";
    EXPECT_EQ(header(nd, s("RWSNAME")), s("Красное"));
}

TEST_F(TrainConversion, CancelAtALockOfAnotherWorkstationLeavesNoDeclarationAndNoWagonMarked)
{
    wagons({{1, "52011111", nullptr, "270112", "УГОЛЬ", 100, 1, "С-1"}});
    Database::setBusyTimeoutMs(50);
    Database other;
    ASSERT_TRUE(other.open(gArchiveDir + s("/QEN.db")));
    ASSERT_TRUE(other.beginTrans());
    ScriptedAnswerer answers({MessageSeam::Cancel});
    EXPECT_FALSE(mdlReadWrite::ConvertTRainDocToQen({1}, QString(), QString(), false));
    other.rollback();
    Database::setBusyTimeoutMs(2000);

    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENPRIM")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENDOP")), 0);
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(transpValue(s("SELECT COUNT(*) FROM TRAINS_VAG WHERE VAGON_STATUS = 1 OR DKD_ID IS NOT NULL")).toInt(), 0);
}

TEST_F(TrainConversion, TrainDataExistWhenTheTransportDocumentsHoldATrain)
{
    EXPECT_EQ(mdlReadWrite::TrainDataExists(), std::optional<bool>(true));
    transp(s("DELETE FROM TRAINS"));
    EXPECT_EQ(mdlReadWrite::TrainDataExists(), std::optional<bool>(false));
}

} // namespace
