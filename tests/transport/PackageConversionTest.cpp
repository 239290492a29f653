#include "transport/conversions/mdlReadWritePackage.h"

#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/OptionsDialog.h"
#include "shell/settings/DirectorySettings.h"
#include "support/ZavIni.h"
#include "transport/TransportHome.h"
#include "transport/links/mdlRolvex.h"

#include <QDir>
#include <QPushButton>
#include <QRadioButton>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The border-station program installed over the test's transport-documents file, with package 3:
// an invoice and an SMGS from Belarus to Moscow.
class PackageConversion : public TransportHome
{
protected:
    void SetUp() override
    {
        TransportHome::SetUp();
        installBorderStation();
        transp(s("INSERT INTO Package (ID, Name) VALUES (3, 'ПАКЕТ 3'), (4, 'ПАКЕТ 4'), (5, 'ПАКЕТ 5')"));
        transp(s("INSERT INTO InvoicePrim (ND, NPP, InvoiceNo, Total) VALUES ('INV-3', 1, '33', 500)"));
        transp(s("INSERT INTO InvoiceDop (ND, NPP, G32, G33, G312, Price) VALUES ('INV-3', 1, 1, '8471300000', 'НОУТБУКИ', 500)"));
        transp(s("INSERT INTO SMGS (DOC_ID, DOC_N, G1_1, G3_1, G8_3) VALUES (9, 'С-9', 'ОТПРАВИТЕЛЬ', '130006', '196806')"));
        transp(s("INSERT INTO SMGS_VAGONS (DOC_ID, VAGON) VALUES (9, '52099999')"));
        // 3: invoice and SMGS; 4: the invoice alone; 5: the SMGS alone.
        transp(s("INSERT INTO PackageContent (Package_ID, DOC_ID, doc_type) VALUES (3, 'INV-3', 2), (3, '9', 1), "
                 "(4, 'INV-3', 2), (5, '9', 1)"));
        OptionsDialog::setAnswerer([](OptionsDialog &d) { d.OKButton->click(); });
        host.kind = 3; // another journal is shown
    }
    void TearDown() override
    {
        OptionsDialog::setAnswerer({});
        mdlRolvex::CloseTrainState();
        mdlRolvex::gDocPackageId() = -1;
        mdlRolvex::gDocPackageNd().clear();
        TransportHome::TearDown();
    }
};

TEST_F(PackageConversion, APackageMakesADeclarationInTheJournalOfItsCountriesAndOpensIt)
{
    ScriptedAnswerer answers;
    QString nd;
    ASSERT_TRUE(mdlReadWrite::OpenOrCreateDeclByPackage(3, nd));
    ASSERT_FALSE(nd.isEmpty());
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(s("\n")).toStdString();
    EXPECT_EQ(header(nd, s("TypeQEN")), s("ИМ")) << "from Belarus to Russia";
    EXPECT_EQ(host.kind, mdlGoods::TransitKindFromCode(s("ИМ"), -1)) << "the window switched to the journal";
    EXPECT_EQ(opened(), QStringList {nd});
    EXPECT_EQ(header(nd, s("LetterName")), s("ПАКЕТ 3"));
    EXPECT_EQ(header(nd, s("G022")), s("ОТПРАВИТЕЛЬ, BY"));
    EXPECT_EQ(archiveValue(s("SELECT G312 FROM QENDOP WHERE ND = ?"), {nd}).toString(), s("НОУТБУКИ"));
    EXPECT_EQ(archiveValue(s("SELECT NTRANS FROM GTDDKD WHERE ND = ?"), {nd}).toString(), s("52099999"));
    EXPECT_EQ(mdlRolvex::gDocPackageId(), 3);
    EXPECT_EQ(mdlRolvex::gDocPackageNd(), nd);

    // Asked again with that number, the declaration opens without a new one.
    host.calls.clear();
    QString again = nd;
    ASSERT_TRUE(mdlReadWrite::OpenOrCreateDeclByPackage(3, again));
    EXPECT_EQ(again, nd);
    EXPECT_EQ(opened(), QStringList {nd});
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM QENPRIM")).toInt(), 1);
}

TEST_F(PackageConversion, AnInvoiceWithoutSmgsGivesADeclarationThatSaysSoAndOpens)
{
    ScriptedAnswerer answers({MessageSeam::OK, MessageSeam::OK});
    QString nd;
    EXPECT_TRUE(mdlReadWrite::CreateDeclFromPackage(4, nd));
    ASSERT_FALSE(nd.isEmpty());
    EXPECT_EQ(answers.texts(), QStringList({s("Документ СМГС не найден в данном пакете"),
                                            s("Декларация ") + nd + s(" создана без данных СМГС")}));
    EXPECT_EQ(opened(), QStringList {nd});
    EXPECT_EQ(mdlRolvex::gDocPackageNd(), nd);
}

TEST_F(PackageConversion, APackageWithoutInvoicesMakesNothingAndAsksNoMerging)
{
    OptionsDialog::setAnswerer([](OptionsDialog &) { ADD_FAILURE() << "no merging question"; });
    ScriptedAnswerer answers({MessageSeam::OK, MessageSeam::OK});
    QString nd;
    EXPECT_FALSE(mdlReadWrite::CreateDeclFromPackage(5, nd));
    EXPECT_EQ(answers.texts(), QStringList({s("Документ Инвойс не найден в данном пакете"), s("Декларация не создана")}));
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM QENPRIM")).toInt(), 0);
    EXPECT_TRUE(opened().isEmpty());
}

TEST_F(PackageConversion, ADeletedDeclarationIsAskedForAndNoGivesFalse)
{
    ScriptedAnswerer answers({MessageSeam::No});
    QString nd = s("10299010/011226/0000099");
    bool cancelled = false;
    EXPECT_FALSE(mdlReadWrite::OpenOrCreateDeclByPackage(3, nd, &cancelled));
    EXPECT_TRUE(cancelled) << "the user's No";
    EXPECT_EQ(answers.texts(), QStringList {s("Транзитная декларация 10299010/011226/0000099 не найдена. Создать новую по "
                                              "данному пакету?")});
    EXPECT_EQ(archiveValue(s("SELECT COUNT(*) FROM QENPRIM")).toInt(), 0);
}

// A package that cannot be converted is a failure, not the user's choice.
TEST_F(PackageConversion, APackageWithoutInvoicesIsAFailureNotACancellation)
{
    ScriptedAnswerer answers({MessageSeam::OK, MessageSeam::OK});
    QString nd;
    bool cancelled = true;
    EXPECT_FALSE(mdlReadWrite::OpenOrCreateDeclByPackage(5, nd, &cancelled));
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(answers.texts().value(1), s("Декларация не создана"));
}

TEST(PackageTransitType, TheTypeComesFromTheCountriesOfDepartureAndDestination)
{
    const struct
    {
        const char *departure, *destination, *type;
    } cases[] = {{"112", "643", "ИМ"}, {"643", "398", "ЭК"}, {"643", "643", "ПР"}, {"156", "398", "ТР"},
                 {"", "398", "ДФ"}, {"156", "", "ДФ"}, {"156", "112", "ИМ"}}; // a station not in the reference: the default
    for (const auto &c : cases)
        EXPECT_EQ(mdlReadWrite::TransitTypeByCountries(s(c.departure), s(c.destination), s("ДФ")), s(c.type))
            << c.departure << " " << c.destination;
}

} // namespace
