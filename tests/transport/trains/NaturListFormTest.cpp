/*
 * Tests the form that picks a train and fills the current workplace's list with its loaded wagons
 * and the letter file found for each. SetUp seeds four trains, their wagons, waybills, letters and
 * one list row of another workplace. A test moves the current record of the train grid with
 * chooseTrain, triggers the selection, and reads the grids back with rows or the tables with
 * transpValue. The workplace is a global that decides which list rows belong to the form, so it is
 * set before the form is made and restored afterwards.
 */
#include "transport/TransportHome.h"

#include "transport/trains/NaturListForm.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/QENDeclarations.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/system/Clock.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

class NaturList : public TransportHome
{
protected:
    void SetUp() override
    {
        TransportHome::SetUp();
        m_savedWorkPlace = gWorkPlace;
        gWorkPlace = s("01");
        // The date comes from Clock, so the seeded trains follow the program's date and not a
        // fixed one.
        const QDate today = Clock::today();
        // The last value is a day offset: 2403 ran yesterday, the others today. Parity follows the
        // train number, so 2402 is the only even one.
        for (const auto &[id, train, day] : {std::tuple {1, "2401", 0}, {2, "2402", 0}, {3, "2403", -1}, {4, "2405", 0}})
            transp(s("INSERT INTO TRAINS (DOC_ID, DOC_N, TRAIN, TRAIN_D) VALUES (?1, ?2, ?3, ?4)"),
                   {id, QStringLiteral("ПВ-%1").arg(id), s(train), QDateTime(today.addDays(day), QTime(6, 30))});
        // train 2401: a loaded wagon with its letter, one whose emptiness is not known, an empty one
        transp(s("INSERT INTO TRAINS_VAG (ID, DOC_ID, VAGON, ISEMPTY, G442) VALUES "
                 "(1, 1, '52001', 0, 'С-1'), (2, 1, '52002', NULL, 'С-2'), (3, 1, '52003', 1, NULL),"
                 "(4, 4, '52009', 1, NULL)"));
        // Waybill С-1 has two letters, and the later one, letter.xml, must win. Wagon 52002 names
        // С-2, which has no waybill, but is listed under С-9 with other.xml: a search by wagon
        // alone would find that letter, so the number has to match too.
        transp(s("INSERT INTO SMGS (DOC_ID, DOC_N) VALUES (10, 'С-1'), (11, 'С-9');"
                 "INSERT INTO SMGS_VAGONS (DOC_ID, VAGON) VALUES (10, '52001'), (11, '52002');"
                 "INSERT INTO POST_LETTER (ID, FILENAME, SMGS_ID, ND) VALUES (1, 'old.xml', 10, 'inv-0'),"
                 " (2, 'letter.xml', 10, 'inv-1'), (3, 'other.xml', 11, 'inv-2');"
                 "INSERT INTO NATUR_LIST (WORKPLACE, TRAIN, VAGON, FILENAME) VALUES ('02', '1111', '1', 'x.xml')"));
    }
    void TearDown() override
    {
        gWorkPlace = m_savedWorkPlace;
        TransportHome::TearDown();
    }

    // Walks the grid's own recordset and leaves it past the last row, so a train has to be chosen
    // after reading the train grid, not before. A grid without a recordset gives an empty list.
    static QStringList rows(TDBGrid *grid, const QStringList &fields)
    {
        QStringList out;
        Recordset *rs = grid->recordset();
        if (!rs)
            return out;
        for (rs->moveFirst(); !rs->isEOF(); rs->moveNext()) {
            QStringList values;
            for (const QString &f : fields)
                values << rs->value(f).toString();
            out << values.join(QLatin1Char('|'));
        }
        return out;
    }

    // Only moves the current record; the wagons are collected when SelectTrain runs or DropDown is
    // checked.
    static void chooseTrain(NaturListForm &form, const QString &train)
    {
        Recordset *rs = form.GridTrains->recordset();
        ASSERT_TRUE(rs);
        ASSERT_TRUE(rs->findFirst(s("TRAIN = '") + train + QLatin1Char('\'')));
    }

    QString m_savedWorkPlace;
    ScriptedAnswerer answers;
};

} // namespace

// The options choose the trains: odd numbers of today's trains, or every train.
TEST_F(NaturList, TheOptionsChooseTheParityAndTheDayOfTheTrains)
{
    NaturListForm form;
    EXPECT_EQ(rows(form.GridTrains, {s("TRAIN")}).size(), 4);
    // Button 2 keeps odd numbers, 1 even ones and 0 all. The check box drops 2403 as yesterday's
    // train, leaving 2405 and 2401 in that order.
    form.TrainNums[2]->click();
    form.chkLastDateTrains->click();
    EXPECT_EQ(rows(form.GridTrains, {s("TRAIN")}), (QStringList {s("2405"), s("2401")}));
    // The day filter is still on, so parity and day apply together.
    form.TrainNums[1]->click();
    EXPECT_EQ(rows(form.GridTrains, {s("TRAIN")}), QStringList {s("2402")});
    form.TrainNums[0]->click();
    form.chkLastDateTrains->click();
    EXPECT_EQ(rows(form.GridTrains, {s("TRAIN")}).size(), 4);
}

// Selecting a train replaces this workplace's list with its loaded wagons (a wagon not known to be
// empty counts as loaded), each with the newest letter of its waybill or "НЕ НАЙДЕНО"; another
// workplace's rows stay, a train of empty wagons leaves the list empty, and "Очистить" empties it.
TEST_F(NaturList, ATrainFillsTheListOfThisWorkplaceWithItsLoadedWagonsAndTheirLetters)
{
    NaturListForm form;
    EXPECT_EQ(form.lblVagons->text(), s("Нет данных о поезде"));
    chooseTrain(form, s("2401"));
    ASSERT_TRUE(form.SelectTrain());
    // The unknown emptiness of 52002 is stored as false, and the empty wagon 52003 is left out.
    EXPECT_EQ(rows(form.GridVagons, {s("WORKPLACE"), s("TRAIN"), s("VAGON"), s("ISEMPTY"), s("SMGS"), s("FILENAME")}),
              (QStringList {s("01|2401|52001|false|С-1|letter.xml"), s("01|2401|52002|false|С-2|НЕ НАЙДЕНО")}));
    EXPECT_EQ(form.lblVagons->text(), s("Данные по поезду №2401"));
    EXPECT_FALSE(form.cmdCancel->isEnabled());
    // inv-1 belongs to letter.xml, which is in the list, and inv-2 to other.xml, which is not, so
    // the stored query must return one invoice, number 17.
    transp(s("INSERT INTO InvoicePrim (ND, NPP, InvoiceNo) VALUES ('inv-1', 1, '17'), ('inv-2', 1, '18')"));
    Database &db = *QENDeclarations::GetTranspDatabase();
    // The query takes the workplace as its parameter, which limits it to this workplace's rows.
    auto invoices = Recordset::open(db, db.querySql(s("Инвойсы по натурному листу")), Recordset::Snapshot, {s("01")});
    ASSERT_TRUE(invoices && invoices->hasCurrent());
    EXPECT_EQ(invoices->value(s("InvoiceNo")).toString(), s("17"));
    EXPECT_EQ(invoices->recordCount(), 1);

    // The only wagon of 2405 is empty, so the earlier rows go and nothing replaces them.
    chooseTrain(form, s("2405"));
    form.SelectTrain();
    EXPECT_TRUE(rows(form.GridVagons, {s("VAGON")}).isEmpty());
    EXPECT_EQ(form.lblVagons->text(), s("Нет данных о поезде"));

    // The list is filled again so that the clear button has rows to remove; the one row left
    // afterwards is that of workplace 02.
    chooseTrain(form, s("2401"));
    form.SelectTrain();
    form.cmdClear->click();
    EXPECT_TRUE(rows(form.GridVagons, {s("VAGON")}).isEmpty());
    EXPECT_EQ(transpValue(s("SELECT Count(*) FROM NATUR_LIST")).toInt(), 1);
    EXPECT_EQ(transpValue(s("SELECT WORKPLACE FROM NATUR_LIST")).toString(), s("02"));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// "Результаты поиска" puts the list in the trains' place and rests the trains' tools; with no train
// to select the user is told.
TEST_F(NaturList, TheResultsTakeTheTrainsPlaceAndNoTrainIsSaid)
{
    NaturListForm form;
    // Qt reports a child widget as visible only once its window is shown, so the visibility checks
    // need this.
    form.show();
    chooseTrain(form, s("2401"));
    // Checking the button performs the selection itself: the two loaded wagons of 2401 appear
    // without a call to SelectTrain.
    form.DropDown->setChecked(true);
    EXPECT_FALSE(form.GridTrains->isVisible());
    EXPECT_FALSE(form.cmdSort[0]->isEnabled());
    EXPECT_EQ(rows(form.GridVagons, {s("VAGON")}).size(), 2);
    form.DropDown->setChecked(false);
    EXPECT_TRUE(form.GridTrains->isVisible());
    EXPECT_TRUE(form.cmdSort[1]->isEnabled());

    transp(s("DELETE FROM TRAINS"));
    // The trains were deleted directly in the database, so the filter is reset before selecting,
    // and SelectTrain then finds no train.
    form.cmdCancelFilter->click();
    answers.push(MessageSeam::OK);
    EXPECT_FALSE(form.SelectTrain());
    EXPECT_EQ(answers.texts(), QStringList {s("Нет данных о поездах.")});
}
