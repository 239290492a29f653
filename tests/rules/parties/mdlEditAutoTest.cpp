/*
 * Checks how SaveFirmsAttribOfImported carries the parties of an archived document into the firm
 * stores, RusFirm for Russian firms and InoFirm for foreign ones. A test writes the document into
 * gArchiveDb, calls the function with its kind and number, then reads the stores in gVrkDb.
 * WorkingID records the part a firm played: 16 for the consignor, 32 for the consignee, 2 for the
 * carrier and 4 for the firm in FAGENTNAME. The document row must carry the field and value that
 * mdlGoods gives for its kind, so the tests build their INSERT from them.
 */
#include "rules/parties/mdlEditAuto.h"

#include "reference/currency/CurrencyDb.h"
#include "reference/currency/CurrencyHome.h"

#include "documents/kinds/mdlGoodsKinds.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"

#include <gtest/gtest.h>

namespace {

// The home is a member, so it exists before SetUp and outlives TearDown, where the archive is
// closed.
class ImportedParties : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString qen = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), qen));
        gArchiveDb = std::make_unique<Database>();
        ASSERT_TRUE(gArchiveDb->open(qen));
    }
    void TearDown() override { gArchiveDb.reset(); }

    // A failed ASSERT leaves only this helper; the test goes on and fails at its own expectations
    // too.
    void archive(const QString &sql, const QVariantList &values)
    {
        ASSERT_TRUE(CurrencyDb::run(gArchiveDb.get(), sql, values)) << sql.toStdString();
    }
    // Gives each firm as name/WorkingID, for example "Trans AG/4", with a missing WorkingID read
    // as 0. Sorting by name makes the list independent of the order of storing, and comparing the
    // whole list also catches surplus firms. The table name is put into the text because SQL
    // cannot bind it as a value.
    QStringList firms(const QString &table)
    {
        QStringList result;
        for (const QVariantList &row : CurrencyDb::rows(gVrkDb.get(),
                                                        QStringLiteral("SELECT Name, IFNULL(WorkingID, 0) FROM %1 ORDER BY 1").arg(table)))
            result << row.value(0).toString() + QLatin1Char('/') + row.value(1).toString();
        return result;
    }

    CurrencyHome home;
};

QString u(const char *text) { return QString::fromUtf8(text); }

TEST_F(ImportedParties, AnExportDeclarationStoresItsPartiesByRegimeAndItsCarrierByCountryAskingNothing)
{
    const QString kind = mdlGoods::DocumentKindFieldName(0);
    // The row gives the carrier the country RU and the agent DE, so these two go by country. The
    // consignee has neither a country nor a Russian number and goes to InoFirm by the export
    // regime.
    archive(QStringLiteral("INSERT INTO QENPRIM (ND, %1, G022, M021, G082, M081, G501, DRIVE_ABC2, FAGENTNAME, FA_CountryCode) "
                           "VALUES ('A1', %2, ?, '7701000001', 'Muster GmbH', 'DE1', ?, 'RU', 'Trans AG', 'DE')")
                .arg(kind, mdlGoods::KindFilterValue(0)),
            {u("ООО Вектор"), u("ООО Перевозчик")});
    mdlEditAuto::SaveFirmsAttribOfImported(0, QStringLiteral("A1"));
    EXPECT_EQ(firms(QStringLiteral("RusFirm")), (QStringList {u("ООО Вектор/16"), u("ООО Перевозчик/2")}));
    EXPECT_EQ(firms(QStringLiteral("InoFirm")), (QStringList {u("Muster GmbH/32"), u("Trans AG/4")}));
    // the consignee carries its own tax number, not the consignor's
    EXPECT_EQ(CurrencyDb::scalar(gVrkDb.get(), QStringLiteral("SELECT FirmINN FROM InoFirm WHERE Name = 'Muster GmbH'")).toString(),
              QStringLiteral("DE1"));
    EXPECT_EQ(CurrencyDb::scalar(gVrkDb.get(), QStringLiteral("SELECT Country FROM RusFirm WHERE WorkingID = 2")).toString(),
              QString()); // the Russian store keeps no country
    EXPECT_TRUE(home.answers.shown().isEmpty());
}

// A party's own country code, or else a Russian tax number whose control digits agree, names
// its store; a party that tells neither goes by the regime of the declaration.
TEST_F(ImportedParties, APartyGoesByItsCountryOrItsRussianTaxNumberBeforeTheRegime)
{
    const struct
    {
        int kind;
        // Empty means not given. Russia is recognised by its letters RU as well as by its digits
        // 643.
        const char *country;
        // The last digit of a ten-digit number is a checksum. For 7701000001 the weights 2, 4, 10,
        // 3, 5, 9, 4, 6, 8 give 14 + 28 + 3 = 45, and 45 mod 11 = 1 agrees with the last digit;
        // 7701000002 fails. A twelve-digit number has two such digits.
        const char *taxNumber;
        const char *store;
    } cases[] = {
        {1, "", "", "InoFirm"},             // import: the consignor is foreign by the regime
        {1, "", "7701000001", "RusFirm"},   // a Russian firm's number
        {2, "", "500100732259", "RusFirm"}, // a Russian person's number
        {2, "", "7701000002", "InoFirm"},   // a control digit that disagrees
        {2, "", "123456789012", "InoFirm"}, // twelve digits of another country
        {2, "RU", "", "RusFirm"},
        {2, "643", "", "RusFirm"},
        {0, "DE", "7701000001", "InoFirm"}, // the country comes first
        {0, "", "", "RusFirm"},             // export: the consignor is Russian by the regime
    };
    int n = 0;
    for (const auto &c : cases) {
        // The stores are not emptied between cases, so each case needs a document number and a
        // firm name of its own.
        const QString nd = QStringLiteral("C%1").arg(++n);
        const QString name = u("ООО Вектор-%1").arg(n);
        archive(QStringLiteral("INSERT INTO QENPRIM (ND, %1, G022, M021, G02_CountryCode) VALUES (?, %2, ?, ?, ?)")
                    .arg(mdlGoods::DocumentKindFieldName(c.kind), mdlGoods::KindFilterValue(c.kind)),
                {nd, name, QString::fromLatin1(c.taxNumber), QString::fromLatin1(c.country)});
        mdlEditAuto::SaveFirmsAttribOfImported(c.kind, nd);
        // Both stores are looked at, so a firm stored twice or not at all fails as well. The names
        // are compared by content, since equal literals need not share an address.
        for (const char *table : {"RusFirm", "InoFirm"})
            EXPECT_EQ(firms(QLatin1String(table)).contains(name + QStringLiteral("/16")), qstrcmp(table, c.store) == 0)
                << n << " " << table;
    }
}

TEST_F(ImportedParties, EachConsignmentOfACarnetStoresItsOwnPartiesAndNoFieldReachesTheNext)
{
    const QString kind = mdlGoods::DocumentKindFieldName(5);
    // The names in the main row are absent from the expected lists: the parties of a carnet come
    // from its consignment rows.
    archive(QStringLiteral("INSERT INTO jTIR_XX (ND, %1, G022, G082, G082S, G501) VALUES ('T1', %2, 'Unused', 'Unused', '', '')")
                .arg(kind, mdlGoods::KindFilterValue(5)),
            {});
    // Only the first consignment has INN and KPP. A value left over from it would give the second
    // and third sender a tax number.
    for (int i = 1; i <= 3; ++i)
        archive(QStringLiteral("INSERT INTO jTIR_XX_CSGNT (ND, G022, INN, KPP, G082) VALUES ('T1', ?, ?, ?, ?)"),
                {u("Отправитель %1").arg(i), i == 1 ? QStringLiteral("7701000001") : QString(),
                 i == 1 ? QStringLiteral("770101001") : QString(), QStringLiteral("Empfaenger %1").arg(i)});
    mdlEditAuto::SaveFirmsAttribOfImported(5, QStringLiteral("T1"));
    EXPECT_EQ(firms(QStringLiteral("RusFirm")),
              (QStringList {u("Отправитель 1/16"), u("Отправитель 2/16"), u("Отправитель 3/16")}));
    EXPECT_EQ(firms(QStringLiteral("InoFirm")),
              (QStringList {QStringLiteral("Empfaenger 1/32"), QStringLiteral("Empfaenger 2/32"), QStringLiteral("Empfaenger 3/32")}));
    // Counting non-null values also requires that a missing number is stored as NULL, as an empty
    // string would be counted.
    EXPECT_EQ(CurrencyDb::scalar(gVrkDb.get(), QStringLiteral("SELECT COUNT(*) FROM RusFirm WHERE INN IS NOT NULL")).toInt(), 1);
    EXPECT_TRUE(home.answers.shown().isEmpty());
}

TEST_F(ImportedParties, AReceivedFileNeverRenamesOrReaddressesAStoredFirmButFillsWhatItLacks)
{
    // The stored firm shares only its INN with the received one; name and address differ, so the
    // tax number alone can bring them together. OGRN and WorkingID are left out here and have to
    // be filled.
    ASSERT_TRUE(CurrencyDb::run(gVrkDb.get(),
                                QStringLiteral("INSERT INTO RusFirm (Name, Adress, INN, KPP) VALUES (?, ?, '7701000001', '')"),
                                {u("ООО Вектор"), u("Москва, ул. Тверская, 1")}));
    const QString kind = mdlGoods::DocumentKindFieldName(0);
    archive(QStringLiteral("INSERT INTO QENPRIM (ND, %1, G022, G023, M021, SenderOgrn) "
                           "VALUES ('A2', %2, ?, ?, '7701000001', '1027700000001')")
                .arg(kind, mdlGoods::KindFilterValue(0)),
            {u("ООО Чужое имя"), u("Тверь, ул. Мира, 5")});
    mdlEditAuto::SaveFirmsAttribOfImported(0, QStringLiteral("A2"));
    // value(0) gives an empty row if nothing is stored, so the expectations fail without reading
    // past the end.
    const QVariantList row = CurrencyDb::rows(gVrkDb.get(), QStringLiteral("SELECT Name, Adress, OGRN, WorkingID FROM RusFirm")).value(0);
    EXPECT_EQ(row.value(0).toString(), u("ООО Вектор"));
    EXPECT_EQ(row.value(1).toString(), u("Москва, ул. Тверская, 1"));
    EXPECT_EQ(row.value(2).toString(), QStringLiteral("1027700000001")); // an empty column is filled
    EXPECT_EQ(row.value(3).toInt(), 16);
    EXPECT_TRUE(home.answers.shown().isEmpty());
}

} // namespace
