/*
 * Tests the converter unit the way a bus client uses it: values are put into their bus form, sent
 * to the unit, and the answers are turned back and compared with what was sent or with the
 * archive. A load runs in a fixed order: GetDBInterf picks the scheme, OpenTable opens a table,
 * GetFields gives the columns, UpdateRow writes rows by position in that list, and CustomAction
 * ends the transfer before CloseTable. The fixture creates the unit in SetUp, so each of its tests
 * starts with one object already counted. The conversion of values is also tested alone, without
 * the bus.
 */
#include "../converter/ConverterUnitHome.h"
#include "BusClient.h"

#include "exchange/automation/AutomationValues.h"
#include "foundation/ui/mdlStatusLine.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QDate>
#include <QLabel>

#include <gmock/gmock.h>

namespace {

const QString kNd = QStringLiteral("10210000/281226/0100001");
const QString kUnit = QStringLiteral("QEN.clsXMLConverterService");

QVariant bus(const QVariant &value)
{
    return QVariant::fromValue(AutomationValues::toBus(value));
}

// Named parameters travel as a list of such two-item lists. For example, withDialogs set to 0 is
// sent as a list holding the one pair ("withDialogs", 0).
QVariant pair(const QString &name, const QVariant &value)
{
    return QVariantList {name, value};
}

// The program's value of the reply's answer at the index.
QVariant answer(const QDBusMessage &reply, int index = 0)
{
    // An index past the last answer gives an invalid value to convert, not an access outside the
    // list.
    return AutomationValues::fromBus(reply.arguments().value(index));
}

// The service on the private bus over the converter's archive, a client with its own unit.
class ConverterUnitOnBusTest : public ConverterUnitHome
{
protected:
    // The count is taken before the unit is created, so the unit itself is the 1 in clientsBefore
    // + 1. The skip comes first and leaves the base set-up undone.
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
            GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
        ConverterUnitHome::SetUp();
        ASSERT_TRUE(service.start());
        clientsBefore = gAutomationClients;
        unit = client.create("CreateXMLConverterService");
        ASSERT_FALSE(unit.isEmpty());
    }

    // Leaves the reply unchecked, for tests that expect an error. Calls that have to succeed go
    // through ok().
    QDBusMessage call(const char *method, const QVariantList &args = {}) const
    {
        return client.call(unit, kUnit, QLatin1String(method), args);
    }

    // A member's answers; a failure fails the test with its text.
    QDBusMessage ok(const char *method, const QVariantList &args = {}) const
    {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The test
        // goes on after a failure, with the error reply in hand.
        const QDBusMessage reply = call(method, args);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << method << ": " << reply.errorMessage().toStdString();
        return reply;
    }

    // Opens the header table with ND as its key and returns the column names. Their order is the
    // order of the values in a row, both written and read, so callers find a column by its index
    // in this list.
    QStringList openHeader() const
    {
        ok("GetDBInterf", {bus(QVariantList {pair(QStringLiteral("schemeId"), QStringLiteral("qnaa"))})});
        ok("OpenTable", {QStringLiteral("QENPRIM"),
                         bus(QVariantList {pair(QStringLiteral("NeedKeyFields"), QVariantList {pair(QStringLiteral("ND"), {})})})});
        return answer(ok("GetFields", {bus({})})).toStringList();
    }

    // The header row with these values, the other columns unset.
    static QVariantList rowOf(const QStringList &fields, const QVariantMap &values)
    {
        // Puts the values in column order: with the columns A, ND, B and a value for ND only, the
        // row is unset, number, unset. A value whose name is not among the columns is left out
        // without notice.
        QVariantList row;
        for (const QString &field : fields)
            row << (values.contains(field) ? values.value(field) : QVariant());
        return row;
    }

    AutomationService service;
    // Declared after the service, so it is destroyed first and leaves the bus while the service
    // still exists.
    BusClient client {QStringLiteral("converter")};
    QString unit;
    int clientsBefore = 0;
};

// Writes one header twice, reads it back through the unit, and checks that an unset value, a Null
// and a typed value stay distinct on the way.
TEST_F(ConverterUnitOnBusTest, NullADateANumberAndATextGoInAndComeBackAsTheyWere)
{
    ok("SetParams", {bus(QVariantList {pair(QStringLiteral("withDialogs"), 0)})});
    const QStringList fields = openHeader();
    // A missing column would have index -1, and reading a row there gives only an invalid value,
    // so the test stops here instead.
    ASSERT_TRUE(fields.contains(QStringLiteral("G542")));
    const QDate date(2026, 12, 28);
    const QString text = QStringLiteral("ООО \"Ромашка\"");
    QVariantMap values {{QStringLiteral("ND"), kNd},       {QStringLiteral("G542"), date},
                        {QStringLiteral("G06"), 1250.5},   {QStringLiteral("G022"), text},
                        {QStringLiteral("G19"), QStringLiteral("будет стёрто")}};
    const QDBusMessage written = ok("UpdateRow", {bus(rowOf(fields, values)), bus({})});
    // the key named at the opening comes back at its place
    EXPECT_EQ(answer(written).toList().value(int(fields.indexOf(QStringLiteral("ND")))).toString(), kNd);
    // written again, an explicit Null clears the column of the record now there
    values[QStringLiteral("G19")] = QVariant(QMetaType::fromType<QString>());
    // The value for G19 is now a QVariant of type text that is null, which is valid, unlike the
    // unset values of the other columns. G19 held a text before, so finding NULL later shows a
    // real clearing.
    ok("UpdateRow", {bus(rowOf(fields, values)), bus({})});
    // Ends the transfer. Without this step the rows do not stay in the archive, as the test of a
    // client that leaves shows.
    ok("CustomAction", {bus(QVariantList {pair(QStringLiteral("transferEnd"), QStringLiteral("done"))})});
    ok("CloseTable", {bus({})});
    // A count of 1 proves two things: the second UpdateRow changed the record with this key
    // instead of adding another, and the Null was stored.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM WHERE ND = ?1 AND G19 IS NULL"), {kNd}).toInt(), 1);

    openHeader();
    ok("SetFilter", {bus(QVariantList {pair(QStringLiteral("ND"), kNd)}), bus({})});
    const QDBusMessage read = ok("RowValues", {bus({})});
    const QVariantList row = answer(read).toList();
    ASSERT_EQ(row.size(), fields.size());
    const auto at = [&](const char *field) { return row.value(int(fields.indexOf(QLatin1String(field)))); };
    // the column keeps dates with their time: the date comes back as the midnight of its day
    EXPECT_EQ(at("G542").typeId(), QMetaType::QDateTime) << at("G542").typeName();
    EXPECT_EQ(at("G542").toDateTime(), QDateTime(date, QTime(0, 0)));
    EXPECT_DOUBLE_EQ(at("G06").toDouble(), 1250.5);
    EXPECT_EQ(at("G022").toString(), text);
    // Both checks are needed: an unset value would be null too, but not valid.
    EXPECT_TRUE(at("G19").isValid());
    EXPECT_TRUE(at("G19").isNull());

    // past the last row the unit answers its failure
    const QDBusMessage end = call("RowValues", {bus({})});
    // The filter matches a single record, so the second RowValues has nothing left to give. Only
    // the code at the start of the text is compared.
    EXPECT_EQ(end.errorName(), QStringLiteral("QEN.Error.Failed"));
    EXPECT_TRUE(end.errorMessage().startsWith(QStringLiteral("0x80040201: ")));

    // a client of another language sees the tagged Null as the struct (ss) ("null", "")
    ok("SetFilter", {bus(QVariantList {pair(QStringLiteral("ND"), kNd)}), bus({})});
    // Setting the filter again brings the unit back to the first match, so the same row can be
    // read once more.
    const QDBusMessage again = ok("RowValues", {bus({})});
    EXPECT_EQ(again.signature(), QStringLiteral("vv"));
    // Unpacks the reply by hand instead of through fromBus, to see the form that is really sent: a
    // variant holding an array that is still to be read.
    const QDBusArgument rawItems = again.arguments().value(0).value<QDBusVariant>().variant().value<QDBusArgument>();
    ASSERT_EQ(rawItems.currentType(), QDBusArgument::ArrayType);
    TaggedValue tagged;
    rawItems.beginArray();
    for (int i = 0; !rawItems.atEnd(); ++i) {
        // Each read moves on to the next element, so all the items before G19 have to be read as
        // well, though only that one is unpacked.
        const QVariant item = rawItems.asVariant().value<QDBusVariant>().variant(); // one variant per value
        if (i == fields.indexOf(QStringLiteral("G19")))
            item.value<QDBusArgument>() >> tagged;
    }
    rawItems.endArray();
    EXPECT_EQ(tagged.tag, QStringLiteral("null"));
}

TEST(AutomationValuesTest, EveryKindOfValueComesBackFromItsBusForm)
{
    const QVariant null(QMetaType::fromType<QString>());
    const QDateTime stamp(QDate(2026, 12, 28), QTime(14, 5, 30));
    // Lists three levels deep, the shape in which key fields are passed as parameters.
    const QVariantList nested {QVariantList {QStringLiteral("ID"), QVariantList {QVariantList {QStringLiteral("ND"), kNd}}}};
    const QVariant back = AutomationValues::fromBus(bus(QVariantList {QVariant(), null, QDate(2026, 1, 2), stamp, 7, 2.5,
                                                                      QStringLiteral("текст"), true, nested}));
    const QVariantList items = back.toList();
    ASSERT_EQ(items.size(), 9);
    // The first two items are the pair easiest to mix up: unset comes back invalid, Null comes
    // back valid and null.
    EXPECT_FALSE(items[0].isValid());
    EXPECT_TRUE(items[1].isValid() && items[1].isNull());
    // The conversion alone keeps a date a date. It is the archive column that turns one into a
    // midnight time in the test above.
    EXPECT_EQ(items[2], QVariant(QDate(2026, 1, 2)));
    EXPECT_EQ(items[3].toDateTime(), stamp);
    EXPECT_EQ(items[4].toInt(), 7);
    EXPECT_DOUBLE_EQ(items[5].toDouble(), 2.5);
    EXPECT_EQ(items[6].toString(), QStringLiteral("текст"));
    EXPECT_TRUE(items[7].toBool());
    EXPECT_EQ(items[8], QVariant(nested));
}

TEST_F(ConverterUnitOnBusTest, FailuresAreTheUnitsErrorRepliesWithItsDescription)
{
    ok("SetParams", {bus(QVariantList {pair(QStringLiteral("withDialogs"), 0)})});
    ok("GetDBInterf", {bus(QVariantList {pair(QStringLiteral("schemeId"), QStringLiteral("qnaa"))})});
    // The table name is repeated in the error text with its brackets, just as it was passed.
    const QDBusMessage missing = call("OpenTable", {QStringLiteral("[NOTABLE]"), bus({})});
    EXPECT_EQ(missing.errorName(), QStringLiteral("QEN.Error.Failed"));
    EXPECT_THAT(missing.errorMessage().toStdString(),
                ::testing::HasSubstr("таблица с именем [NOTABLE] отсутствует в БД"));
    EXPECT_TRUE(answers.shown().isEmpty());

    gStartupDone = false;
    EXPECT_EQ(call("IsReady").errorMessage(), QStringLiteral("0x80040201: Program is not yet loaded"));
    gStartupDone = true;
    EXPECT_EQ(call("IsReady").type(), QDBusMessage::ReplyMessage);

    // the table interface is this same object
    const QDBusMessage interf = ok("GetDBInterf", {bus(QVariantList {pair(QStringLiteral("schemeId"), QStringLiteral("qnaa"))})});
    // The second answer of GetDBInterf is an object path. It equals the path of the unit, so the
    // table calls go to the object the client already has.
    EXPECT_EQ(interf.arguments().value(1).value<QDBusObjectPath>().path(), unit);
    ok("setModeAddNewOnly", {true});
    EXPECT_TRUE(answer(ok("ModeAddNewOnly")).toBool());
    EXPECT_EQ(answer(ok("LastLoadedJournalId")).toInt(), -1);

    BusClient stranger(QStringLiteral("stranger"));
    EXPECT_EQ(stranger.call(unit, kUnit, QStringLiteral("GetUnitInfo"), {bus({})}).errorName(),
              QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    // The stranger tries to switch off the mode its owner has just switched on. The owner reading
    // true afterwards shows that the call was refused before it changed anything.
    EXPECT_EQ(stranger.call(unit, kUnit, QStringLiteral("setModeAddNewOnly"), {false}).type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(answer(ok("ModeAddNewOnly")).toBool());
}

TEST_F(ConverterUnitOnBusTest, AUnitCountsOnceAndALoadItsClientLeftUnendedIsDropped)
{
    EXPECT_EQ(gAutomationClients, clientsBefore + 1);
    const QStringList fields = openHeader();
    ok("UpdateRow", {bus(rowOf(fields, {{QStringLiteral("ND"), kNd}})), bus({})});
    // The client leaves with a row written but no transferEnd sent. The unit is then released and
    // the header table is empty.
    client.drop();
    EXPECT_TRUE(waitUntil([&] { return gAutomationClients == clientsBefore; }));
    EXPECT_EQ(service.objectCount(), 0);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM")).toInt(), 0);
}

TEST_F(ConverterUnitOnBusTest, TheViewersStatusTextsReachTheStatusLine)
{
    QLabel statusLabel;
    // The status line keeps a pointer to this local label, so it is reset at the end of the test,
    // before the label is destroyed.
    mdlStatusLine::setStatusLabel(&statusLabel);
    const QString handler = client.create("CreateZAVXMLViewerEventsHandler");
    ASSERT_FALSE(handler.isEmpty());
    // The unit made in SetUp is the first of the two, the events handler the second. Releasing the
    // handler brings the count back to the unit alone.
    EXPECT_EQ(gAutomationClients, clientsBefore + 2);
    const QString text = QStringLiteral("Проверка файла по схеме ...");
    EXPECT_EQ(client.call(handler, QStringLiteral("QEN.clsZAVXMLViewerEventsHandler"), QStringLiteral("StatusChanged"), {text})
                  .type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(mdlStatusLine::GetStatusText(), text);
    client.release(handler);
    EXPECT_EQ(gAutomationClients, clientsBefore + 1);
    mdlStatusLine::setStatusLabel(nullptr);
}

} // namespace
