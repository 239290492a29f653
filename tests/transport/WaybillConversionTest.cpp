/*
 * Turns CMR, SMGS and air waybill rows of the transport database into goods rows and header fields
 * of a declaration in the archive, and runs the command that asks for a document and makes a
 * declaration from it. SetUp gives each test one declaration, kNd. The tests insert source rows
 * with transp, call a conversion, and read the result back with header, goods or archiveValue. The
 * two dialogs of the command are answered by the callbacks that answer installs; these stay in
 * force for later runs until they are replaced or TearDown clears them.
 */
#include "transport/conversions/mdlReadWriteWaybill.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "foundation/ui/OptionsDialog.h"
#include "transport/TransportHome.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString kNd = s("10299010/281226/0000001");

class WaybillConversion : public TransportHome
{
protected:
    void SetUp() override
    {
        TransportHome::SetUp();
        newDeclaration(kNd);
    }
    void TearDown() override
    {
        OptionsDialog::setAnswerer({});
        ChoiceDocForm::setAnswerer({});
        TransportHome::TearDown();
    }

    // The kind question answered with option index (-1: Cancel), the chooser with choice.
    void answer(int index, const QString &choice)
    {
        // The index is captured by value because the dialog opens only after answer has returned.
        OptionsDialog::setAnswerer([index](OptionsDialog &d) {
            if (index < 0) {
                d.CancelButton->click();
                return;
            }
            d.Option1.at(index)->setChecked(true);
            d.OKButton->click();
        });
        ChoiceDocForm::setAnswerer([this, choice](ChoiceDocForm &chooser) {
            // The purpose is recorded before the choice is looked at, so a chooser left without a
            // selection counts as well.
            purposes << chooser.PurposeOfSelection;
            chooser.Choice = choice.isEmpty() ? QString() : QStringLiteral("CMR-") + choice;
            // "7" gives Choice "CMR-7" and SelectedND {"7"}; an empty choice leaves SelectedND
            // untouched, which stands for closing the chooser with nothing picked.
            if (!choice.isEmpty())
                chooser.SelectedND = QStringList {choice};
        });
    }

    // Joins one SQL expression over the goods rows, in item order, with a bar between rows. The
    // columns text is pasted into the statement. In SQLite a NULL operand makes the whole ||
    // result NULL and group_concat skips NULLs, so a column that may be NULL needs ifnull or its
    // row disappears from the answer.
    QString goods(const QString &nd, const QString &columns)
    {
        return archiveValue(s("SELECT group_concat(v, '|') FROM (SELECT ") + columns
                                + s(" AS v FROM QENDOP WHERE ND = ? ORDER BY G32)"),
                            {nd}).toString();
    }

    QList<int> purposes;
};

TEST_F(WaybillConversion, LinesWithAWeightStartItemsAndTheOthersContinueTheDescription)
{
    transp(s("INSERT INTO SMGS (DOC_ID, DOC_N) VALUES (5, 'С-5')"));
    transp(s("INSERT INTO SMGS_CARGO (ID, DOC_ID, G10, G11, MEST, KGUSER) VALUES "
             "(1, 5, 'ящик', 'СТАНКИ', 3, 100), (2, 5, 'мешок', 'ТОКАРНЫЕ', 9, 0), (3, 5, NULL, 'В СБОРЕ', NULL, NULL), "
             "(4, 5, 'бочка', 'МАСЛО', 2, 50)"));
    ASSERT_TRUE(mdlReadWrite::ConvertWaybillCargoToQEN(17, kNd, 5));
    EXPECT_EQ(goods(kNd, s("G32 || ':' || G312 || ':' || G318 || ':' || G311 || ':' || G35")),
              s("1:СТАНКИ ТОКАРНЫЕ В СБОРЕ:ящик:3:100.0|2:МАСЛО:бочка:2:50.0"));

    const QString air = s("10299010/281226/0000002");
    newDeclaration(air);
    transp(s("INSERT INTO AIR_WAYBILL (DOC_ID, DOC_N) VALUES (8, 'AWB-8')"));
    transp(s("INSERT INTO AIR_WAYBILL_CARGO (DOC_ID, GOODS, PLACES, BRUTTO) VALUES (8, 'ПРИБОРЫ', 1, NULL), "
             "(8, 'ЗАПЧАСТИ', 2, 7)"));
    ASSERT_TRUE(mdlReadWrite::ConvertWaybillCargoToQEN(31, air, 8));
    EXPECT_EQ(goods(air, s("G312 || ':' || ifnull(G318, '-')")), s("ПРИБОРЫ:-|ЗАПЧАСТИ:-"))
        << "a first line without weight starts item 1; an air waybill has no packaging";

    // An unknown document counts as success here, while ConvertCmrAirBaggageToGTD refuses one.
    EXPECT_TRUE(mdlReadWrite::ConvertWaybillCargoToQEN(30, kNd, 404)) << "no cargo lines";
}

TEST_F(WaybillConversion, ACmrFillsPartiesCarrierVehicleAndModeAndANullCarrierClearsTheDefault)
{
    // The default is stored first so that the NULL in G16_1 can be seen to overwrite it.
    archive(s("UPDATE QENPRIM SET G501 = 'ПЕРЕВОЗЧИК ПО УМОЛЧАНИЮ' WHERE ND = ?"), {kNd});
    // The CMR conversion is given a goods row to work on: the document number is checked in G442
    // of that row.
    archive(s("INSERT INTO QENDOP (ND, G32) VALUES (?1, 1)"), {kNd});
    // The line break inside G1_2 must come out as a space, and the single vehicle number of G25
    // must reach both G181 and G211.
    transp(s("INSERT INTO CMR (DOC_ID, DOC_N, G1_1, G1_2, G2_1, G2_2, G16_1, G25) VALUES "
             "(7, 'CMR-7', 'ОТПРАВИТЕЛЬ', 'ВАРШАВА\nУЛ. ПРОСТАЯ', 'ПОЛУЧАТЕЛЬ', 'МОСКВА', NULL, 'А123ВС77')"));
    ASSERT_TRUE(mdlReadWrite::ConvertCmrAirBaggageToGTD(30, kNd, 7));
    EXPECT_EQ(header(kNd, s("G023")), s("ВАРШАВА УЛ. ПРОСТАЯ"));
    EXPECT_EQ(header(kNd, s("G082")), s("ПОЛУЧАТЕЛЬ"));
    EXPECT_TRUE(archiveValue(s("SELECT G501 FROM QENPRIM WHERE ND = ?"), {kNd}).isNull());
    EXPECT_EQ(header(kNd, s("G181")), s("А123ВС77"));
    EXPECT_EQ(header(kNd, s("G211")), s("А123ВС77"));
    EXPECT_EQ(header(kNd, s("G183")), s("1"));
    EXPECT_EQ(header(kNd, s("G251")), s("30"));
    EXPECT_EQ(header(kNd, s("G26")), s("30"));
    EXPECT_EQ(goods(kNd, s("G442")), s("CMR-7"));
    EXPECT_FALSE(mdlReadWrite::ConvertCmrAirBaggageToGTD(17, kNd, 7)) << "not a road, air or baggage kind";
    EXPECT_FALSE(mdlReadWrite::ConvertCmrAirBaggageToGTD(30, kNd, 8)) << "no such document";
}

TEST_F(WaybillConversion, TheCommandMakesANewDeclarationEachRunAndCancellingTakesNoNumber)
{
    transp(s("INSERT INTO CMR (DOC_ID, DOC_N, G1_1, G25) VALUES (7, 'CMR-7', 'ОТПРАВИТЕЛЬ', 'А123ВС77')"));
    const int before = archiveValue(s("SELECT COUNT(*) FROM QENPRIM")).toInt();

    // Cancelling the kind question ends the command before the chooser opens, so "7" is not used
    // and the single entry in purposes comes from the second run.
    answer(-1, s("7"));
    EXPECT_FALSE(mdlReadWrite::ConvertFromWaibillOnly());
    answer(1, QString());
    EXPECT_FALSE(mdlReadWrite::ConvertFromWaibillOnly());
    EXPECT_EQ(purposes, QList<int> {30});
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM QENPRIM")).toInt(), before);
    EXPECT_TRUE(gLastAddedNd.isEmpty());

    answer(1, s("7"));
    ASSERT_TRUE(mdlReadWrite::ConvertFromWaibillOnly());
    const QString first = gLastAddedNd;
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(opened(), QStringList {first});
    EXPECT_EQ(header(first, s("G022")), s("ОТПРАВИТЕЛЬ"));
    EXPECT_EQ(goods(first, s("G32 || ':' || ifnull(G312, '')")), s("1:")) << "no cargo: one empty goods row";

    // The callbacks are still installed, so the same CMR is chosen again and has to give a second
    // declaration with its own number.
    ASSERT_TRUE(mdlReadWrite::ConvertFromWaibillOnly());
    EXPECT_NE(gLastAddedNd, first);
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM QENPRIM")).toInt(), before + 2);
}

} // namespace
