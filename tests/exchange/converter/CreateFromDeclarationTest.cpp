#include "ConverterUnitHome.h"

#include "exchange/converter/mdlZavConvVrk.h"
#include "platform/kvarnis/KvarnisConvUnit.h"
#include "platform/kvarnis/KvarnisProgram.h"
#include "support/PrintTree.h"
#include "support/TestDocumentHost.h"

#include <QDirIterator>
#include <QFile>

namespace {

// The declaration product, running or not, its unit over a database of the test's.
class TestKvarnis : public KvarnisProgram
{
public:
    TestKvarnis(bool running, QString file, QString schemes) : m_running(running), m_file(std::move(file)), m_schemes(std::move(schemes)) {}
    bool IsRunning() override { return m_running; }
    std::unique_ptr<KvarnisVrk> CreateVrk() override { return nullptr; }
    void ActivateStartWindow() override {}
    std::unique_ptr<IConvApp> CreateConvUnit() override
    {
        auto unit = std::make_unique<KvarnisConvUnit>(m_file, m_schemes);
        unit->setMarked({QStringLiteral("KV/1")});
        return unit;
    }

private:
    bool m_running;
    QString m_file;
    QString m_schemes;
};

class CreateFromDeclaration : public ConverterUnitHome
{
protected:
    void SetUp() override
    {
        ConverterUnitHome::SetUp();
        ASSERT_TRUE(PrintTree::copyFolder(QStringLiteral(ZILMOR_RESOURCES_DIR "/XSD_SCHEMES"), xsdDir()));
        // Drops the converter's shared state after the copy, so that nothing held from before the
        // schemes arrived is used.
        ReleaseZavConvXsl();
        vrk = home.filePath(QStringLiteral("kvarnis.db"));
        KvarnisConvUnit product(vrk, xsdDir());
        // Goods 1 and 3 share code 7317006000 with weights 10 and 2.5, while good 2 stands between
        // them with another code. Grouping therefore has something to merge and to reorder.
        for (const char *sql : {"INSERT INTO KVDECL (ND, G542, G022, G17) VALUES ('KV/1', '2026-12-20', 'ООО Ромашка', 'РОССИЯ')",
                                "INSERT INTO KVGOODS (ND, G32, G312, G33, G35, G42) VALUES ('KV/1', 1, 'Гвозди', '7317006000', 10, 100)",
                                "INSERT INTO KVGOODS (ND, G32, G312, G33, G35, G42) VALUES ('KV/1', 2, 'Шурупы', '7318120000', 5, 50)",
                                "INSERT INTO KVGOODS (ND, G32, G312, G33, G35, G42) VALUES ('KV/1', 3, 'Винты', '7317006000', 2.5, 25)"})
            ASSERT_TRUE(product.database().execute(QString::fromUtf8(sql))) << sql;
    }
    void TearDown() override
    {
        // The product is withdrawn first, while the databases and globals of the base are still in
        // place.
        SetKvarnis(nullptr);
        ConverterUnitHome::TearDown();
    }

    int documents() const { return archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM")).toInt(); }

    QString vrk;
};

} // namespace

// The product not running: the user is told to start it, and nothing is made.
TEST_F(CreateFromDeclaration, WithoutTheRunningProductNothingIsMade)
{
    TestDocumentHost host(0);
    SetKvarnis(std::make_unique<TestKvarnis>(false, vrk, xsdDir()));
    EXPECT_FALSE(mdlZavConvVrk::CreateFromDeclaration(true, false, false, false));
    EXPECT_EQ(answers.texts(), QStringList {QString::fromUtf8("Не готов модуль Кварнис.\n\nЗапустите Кварнис, дождитесь его "
                                                              "готовности к работе, затем повторите действие.")});
    EXPECT_EQ(documents(), 0);
}

// The declaration picked in the product becomes a transit declaration of the journal, opened:
// with the grouping its goods of one code are one item and the items are ordered by code; the
// totals are set either way.
TEST_F(CreateFromDeclaration, TheDeclarationPickedBecomesANewTransitDeclaration)
{
    struct Case
    {
        bool group;
        QStringList codes;
        double firstWeight;
    };
    // Grouped, goods 1 and 3 merge into one item of 10 + 2.5 = 12.5, leaving two codes. Ungrouped,
    // the three goods keep their order and the first weighs 10.
    const Case cases[] = {{true, {QStringLiteral("7317006000"), QStringLiteral("7318120000")}, 12.5},
                          {false, {QStringLiteral("7317006000"), QStringLiteral("7318120000"), QStringLiteral("7317006000")}, 10}};
    for (const Case &c : cases) {
        // A new host for each case starts with no recorded calls, so exactly one is expected. The
        // archive is shared by both cases, which is why the queries below select by number.
        TestDocumentHost host(0);
        SetKvarnis(std::make_unique<TestKvarnis>(true, vrk, xsdDir()));
        ASSERT_TRUE(mdlZavConvVrk::CreateFromDeclaration(c.group, true, true, true)) << answers.texts().join('|').toStdString();
        ASSERT_EQ(host.calls.size(), 1);
        const QString nd = host.nd;
        EXPECT_EQ(host.calls.first(), QStringLiteral("OpenDocumentInJournal 0 ") + nd);
        // Ordering by item number makes the list of codes show the order in which the items were
        // stored.
        SqliteStatement st(gArchiveDb->handle(), QStringLiteral("SELECT G33, G35 FROM QENDOP WHERE ND = ?1 ORDER BY G32"));
        st.bind(1, nd);
        QStringList codes;
        QList<double> weights;
        while (st.step()) {
            codes << st.value(0).toString();
            weights << st.value(1).toDouble();
        }
        EXPECT_EQ(codes, c.codes) << c.group;
        // On an empty list value(0) gives 0 instead of failing, so missing rows show up as a wrong
        // weight.
        EXPECT_DOUBLE_EQ(weights.value(0), c.firstWeight);
        // G05 holds the number of items: 2 with grouping, 3 without.
        EXPECT_EQ(archiveValue(QStringLiteral("SELECT G05 FROM QENPRIM WHERE ND = ?1"), {nd}).toInt(), int(c.codes.size()));
        EXPECT_EQ(archiveValue(QStringLiteral("SELECT G022 FROM QENPRIM WHERE ND = ?1"), {nd}).toString(), QString::fromUtf8("ООО Ромашка"));
    }
}
