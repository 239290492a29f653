#include "transport/conversions/mdlReadWriteRailDoc.h"

#include "shell/settings/ConfigClass.h"
#include "transport/TransportHome.h"

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString kNd = s("10299010/281226/0000001");

class RailDocConversion : public TransportHome
{
protected:
    void SetUp() override
    {
        TransportHome::SetUp();
        ConfigClass::AddStationInfoAfterAddr(true);
        ConfigClass::AddCountryInfoBeforeName(false);
        newDeclaration(kNd);
        archive(s("INSERT INTO QENDOP (ND, G32) VALUES (?1, 1), (?1, 2)"), {kNd});
    }

    // An SMGS from Brest (Belarus) to the station given, with two wagons (one listed twice).
    void smgs(qint32 docId, const QString &destination, const QString &containers)
    {
        transp(s("INSERT INTO SMGS (DOC_ID, DOC_N, G1_1, G1_2, G5_1, G5_2, G3_1, G8_3, G18) VALUES "
                 "(?1, 'С-77', 'ООО \"ВОСТОК\" ОКПО 1234567 ИНН:7701', 'МИНСК', 'ЗАО ЗАПАД', 'МОСКВА', '130006', ?2, ?3)"),
               {docId, destination, containers});
        transp(s("INSERT INTO SMGS_VAGONS (DOC_ID, VAGON, WOWNER) VALUES (?1, '52011111', '21'), (?1, '52022222', '21'), "
                 "(?1, '52011111', '21')"),
               {docId});
    }
};

TEST_F(RailDocConversion, AnSmgsToARussianStationFillsPartiesCountriesStationAndWagons)
{
    smgs(5, s("196806"), s("КОНТЕЙНЕР MSKU1234567"));
    transp(s("INSERT INTO SMGS_CARGO (DOC_ID, G10) VALUES (5, 'ящик'), (5, 'ящик'), (5, 'КОНТЕЙНЕР'), (5, 'мешок')"));

    ASSERT_TRUE(mdlReadWrite::ConvertRailDocToGTD(17, kNd, 5));

    EXPECT_EQ(header(kNd, s("G022")), s("ООО \"ВОСТОК\" ОКПО 1234567 ИНН:7701"));
    EXPECT_EQ(header(kNd, s("G021")), s("1234567"));
    EXPECT_EQ(header(kNd, s("M021")), s("7701"));
    EXPECT_EQ(header(kNd, s("G083")), s("МОСКВА")) << "a Russian destination adds no station line";
    EXPECT_EQ(header(kNd, s("G17C")), s("643"));
    EXPECT_EQ(header(kNd, s("G17C_ABC2")), s("RU"));
    EXPECT_EQ(header(kNd, s("RailwaySt")), s("196806"));
    EXPECT_EQ(header(kNd, s("G15C")), s("112"));
    EXPECT_EQ(header(kNd, s("G15C_ABC2")), s("BY"));
    EXPECT_TRUE(header(kNd, s("G023")).startsWith(s("МИНСК\r\nБрест-Центральный")));
    EXPECT_TRUE(header(kNd, s("G023")).endsWith(s("(130006)")));
    EXPECT_EQ(header(kNd, s("GA3")), s("10299010"));
    EXPECT_EQ(header(kNd, s("G531")), s("10299010"));
    EXPECT_EQ(header(kNd, s("G251")), s("20"));
    EXPECT_EQ(header(kNd, s("G26")), s("20"));
    EXPECT_EQ(header(kNd, s("G181")), s("52011111"));
    EXPECT_EQ(header(kNd, s("G182")), s("112")) << "the wagons' owner is the Belarusian railway";
    EXPECT_EQ(header(kNd, s("G183")), s("2"));
    EXPECT_EQ(header(kNd, s("G213")), s("2"));
    EXPECT_EQ(header(kNd, s("G211")), s("52011111"));
    EXPECT_EQ(header(kNd, s("g19")), s("1"));
    EXPECT_EQ(archiveValue(s("SELECT group_concat(NTRANS, ',') FROM (SELECT NTRANS FROM GTDDKD WHERE ND = ? AND NGR = '18' "
                             "ORDER BY Counter)"), {kNd}).toString(),
              s("52011111,52022222"));
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM GTDDKD WHERE ND = ? AND NGR = '21'"), {kNd}).toInt(), 0)
        << "box 21 is not shown by the user";
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM QENDOP WHERE ND = ? AND G442 = 'С-77' AND G318 = 'ЯЩИК, МЕШОК'"), {kNd})
                  .toInt(), 2);
}

TEST_F(RailDocConversion, NewTransportMeansTakeTheContainerFlagOfTheDocumentNotTheHeadersOlderOne)
{
    archive(s("UPDATE QENPRIM SET g19 = '0' WHERE ND = ?"), {kNd});
    smgs(5, s("196806"), s("MSKU1234567"));

    ASSERT_TRUE(mdlReadWrite::ConvertRailDocToGTD(17, kNd, 5));

    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM GTDDKD WHERE ND = ? AND G19 = '1'"), {kNd}).toInt(), 2);
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM GTDDKD WHERE ND = ? AND G19 <> '1'"), {kNd}).toInt(), 0);
}

TEST_F(RailDocConversion, AForeignDestinationTakesTheLastRussianRouteStationAndTheStationLine)
{
    smgs(6, s("130006"), QString());
    transp(s("INSERT INTO SMGS_STATIONS (DOC_ID, G07, ROAD_KOD, No) VALUES (6, '166601', 'РЖД', 1), "
             "(6, '034406', '20 ОКТ', 2), (6, '130006', 'БЧ 21', 3)"));
    archive(s("UPDATE QENPRIM SET G083 = 'БРЕСТ' WHERE ND = ?"), {kNd});

    ASSERT_TRUE(mdlReadWrite::ConvertRailDocToGTD(17, kNd, 6));

    EXPECT_EQ(header(kNd, s("RailwaySt")), s("034406"));
    EXPECT_EQ(header(kNd, s("RWSNAME")), s("Бусловская"));
    EXPECT_TRUE(header(kNd, s("G083")).startsWith(s("МОСКВА\r\nБрест-Центральный"))) << header(kNd, s("G083")).toStdString();
    EXPECT_EQ(header(kNd, s("g19")), s("0"));
}

TEST_F(RailDocConversion, ConvertingTheSameWaybillAgainRecordsNoWagonTwice)
{
    smgs(5, s("196806"), QString());
    ASSERT_TRUE(mdlReadWrite::ConvertRailDocToGTD(17, kNd, 5));
    ASSERT_TRUE(mdlReadWrite::ConvertRailDocToGTD(17, kNd, 5));
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM GTDDKD WHERE ND = ?"), {kNd}).toInt(), 2);
    EXPECT_EQ(header(kNd, s("G183")), s("2"));
}

TEST_F(RailDocConversion, AMissingDocumentOrHeaderGivesFalseAndWritesNothing)
{
    ScriptedAnswerer answers;
    EXPECT_FALSE(mdlReadWrite::ConvertRailDocToGTD(17, kNd, 99));
    smgs(5, s("196806"), QString());
    EXPECT_FALSE(mdlReadWrite::ConvertRailDocToGTD(17, s("НЕТ"), 5));
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM GTDDKD")).toInt(), 0);
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(RailDocConversion, AnInternalWaybillWithOneWagonAndAnExportInstructionTakeTheirOwnColumns)
{
    transp(s("INSERT INTO INTERNAL_RWB (DOC_ID, DOC_N, EXP_NAME, IMP_NAME, SRC_S_CODE, DRS_CODE_S, DOC_MODE, VAG_NUM) "
             "VALUES (3, 'Э-1', 'ОТПРАВИТЕЛЬ', 'ПОЛУЧАТЕЛЬ', '166601', '196806', 2, '60012345')"));
    ASSERT_TRUE(mdlReadWrite::ConvertRailDocToGTD(28, kNd, 3));
    EXPECT_EQ(header(kNd, s("G15C")), s("643"));
    EXPECT_EQ(header(kNd, s("G15")), s("РОССИЯ"));
    EXPECT_EQ(header(kNd, s("G182")), s("643"));
    EXPECT_EQ(header(kNd, s("G181")), s("60012345"));
    EXPECT_EQ(header(kNd, s("g19")), s("1")) << "document mode 2 is a container shipment";

    const QString other = s("10299010/281226/0000002");
    newDeclaration(other);
    transp(s("INSERT INTO EXP_INSTR_HEADER (DOC_ID, DOC_N, EXP_NAME, IMP_NAME, IMP_CNTRY1, IMP_CNTRY) "
             "VALUES (4, 'И-4', 'ЭКСПОРТЕР', 'ИМПОРТЕР', '398', 'КАЗАХСТАН')"));
    transp(s("INSERT INTO EXP_INSTR_APPENDIX (DOC_ID, VAGON_N) VALUES (4, '70000001'), (4, '70000002')"));
    ASSERT_TRUE(mdlReadWrite::ConvertRailDocToGTD(29, other, 4));
    EXPECT_EQ(header(other, s("G17C")), s("398"));
    EXPECT_EQ(header(other, s("G17B")), s("КАЗАХСТАН"));
    EXPECT_EQ(header(other, s("G17C_ABC2")), s("KZ"));
    EXPECT_EQ(header(other, s("G183")), s("2"));
    EXPECT_EQ(header(other, s("g19")), s("0"));
}

TEST(RailDocTexts, CodesAfterALabelAndStationCodesInTexts)
{
    const struct
    {
        const char *text, *label, *code;
    } labels[] = {
        {"ЗАВОД ОКПО 123456 МОСКВА", "ОКПО", "123456"},
        {"ЗАВОД окпо: 123456", "ОКПО", ""}, // the blank after the colon ends the scan
        {"ЗАВОД ИНН 7701234567", "ИНН", "7701234567"},
        {"ЗАВОД ИНН:7701234567", "ИНН", "7701234567"},
        {"12-34 ЗАВОД", "ОКПО", "1234"}, // no label: the digits before the first blank
        {"ЗАВОД", "ОКПО", ""},
    };
    for (const auto &row : labels)
        EXPECT_EQ(mdlReadWrite::ExtractCodeAfterLabel(s(row.text), s(row.label)), s(row.code)) << row.text;

    EXPECT_EQ(mdlReadWrite::StationCodeFromText(s("БРЕСТ 130006")), s("130006"));
    EXPECT_EQ(mdlReadWrite::StationCodeFromText(s("130006")), QString()) << "exactly six characters";
    EXPECT_EQ(mdlReadWrite::StationCodeFromText(s("СТ. 13-0006 Б")), QString());
}

} // namespace
