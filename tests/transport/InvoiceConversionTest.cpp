#include "transport/conversions/mdlReadWriteInvoice.h"

#include "transport/TransportHome.h"

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

const QString kNd = s("10299010/281226/0000001");

class InvoiceConversion : public TransportHome
{
protected:
    void SetUp() override
    {
        TransportHome::SetUp();
        newDeclaration(kNd);
    }

    void invoice(const QString &number, const QString &no, const QVariant &totalPrice, const QVariant &total)
    {
        transp(s("INSERT INTO InvoicePrim (ND, NPP, InvoiceNo, InvoiceDate, G221, TotalPrice, Total) "
                 "VALUES (?1, 1, ?2, '2026-12-20 00:00:00', '840', ?3, ?4)"),
               {number, no, totalPrice, total});
    }

    // Lines: line number, code, description, places, containers, price, gross weight.
    void line(const QString &number, int g32, const QString &code, const QString &desc, double places,
              const QString &containers, double price, double gross)
    {
        transp(s("INSERT INTO InvoiceDop (ND, NPP, G32, G33, G312, g311, G3161, Price, G35, G38) "
                 "VALUES (?1, 1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?8)"),
               {number, g32, code, desc, places, containers, price, gross});
    }

    QString goods(const QString &columns)
    {
        return archiveValue(s("SELECT group_concat(v, '|') FROM (SELECT ") + columns
                                + s(" AS v FROM QENDOP WHERE ND = ? ORDER BY G32)"),
                            {kNd}).toString();
    }
};

TEST_F(InvoiceConversion, LinesMergeByTheFirstDigitsOfTheirCodesAndAddUp)
{
    invoice(s("INV-1"), s("77"), 0, 900);
    line(s("INV-1"), 1, s("8471300000"), s("НОУТБУКИ"), 3, s("MSKU1234567"), 500, 30);
    line(s("INV-1"), 2, s("8471309900"), s("ПЛАНШЕТЫ"), 2, s("msku1234567"), 300, 20);
    line(s("INV-1"), 3, s("8528720000"), s("ТЕЛЕВИЗОРЫ"), 0, s("БЕЗ КОНТЕЙНЕРА"), 100, 10);
    line(s("INV-1"), 4, s("8471301111"), s("ноутбуки"), 1, QString(), 0, 5);

    ASSERT_TRUE(mdlReadWrite::ConvertInvoiceToGTD(kNd, s("INV-1"), 6, 0, 0, 0));

    EXPECT_EQ(goods(s("G32 || ':' || G33 || ':' || G312")),
              s("1:847130:НОУТБУКИ ПЛАНШЕТЫ|2:8528720000:ТЕЛЕВИЗОРЫ"))
        << "a description already held is not added again";
    EXPECT_EQ(goods(s("ifnull(G311, '-') || ':' || G42 || ':' || G35 || ':' || NETTO")), s("6:800.0:55.0:55.0|-:100.0:10.0:10.0"))
        << "no places on a new row store Null";
    EXPECT_EQ(goods(s("G3161")), s("MSKU1234567|БЕЗ КОНТЕЙНЕРА"));
    EXPECT_EQ(goods(s("G444NCD || ':' || G031")), s("77:1|77:2")) << "item 1 on the first sheet, three on each further one";
    EXPECT_EQ(header(kNd, s("g19")), s("1"));
    EXPECT_EQ(header(kNd, s("G05")), s("2"));
    EXPECT_EQ(header(kNd, s("G221")), s("840"));
    EXPECT_EQ(header(kNd, s("G221_BUK")), s("USD"));
    EXPECT_EQ(archiveValue(s("SELECT G222 FROM QENPRIM WHERE ND = ?"), {kNd}).toDouble(), 900);
    EXPECT_EQ(archiveValue(s("SELECT G35_NTF FROM QENPRIM WHERE ND = ?"), {kNd}).toDouble(), 65);
}

TEST_F(InvoiceConversion, WithoutMergingEveryLineIsAnItemAndContainersWithoutDigitsAreNoMark)
{
    invoice(s("INV-1"), s("77"), 0, 10);
    line(s("INV-1"), 1, s("8471300000"), s("А"), 1, s("БЕЗ КОНТЕЙНЕРА"), 5, 1);
    line(s("INV-1"), 2, s("8471300000"), s("Б"), 1, QString(), 5, 1);
    ASSERT_TRUE(mdlReadWrite::ConvertInvoiceToGTD(kNd, s("INV-1"), 0, 0, 0, 0));
    EXPECT_EQ(goods(s("G32 || G312")), s("1А|2Б"));
    EXPECT_EQ(header(kNd, s("g19")), s("0"));
    EXPECT_FALSE(mdlReadWrite::ConvertInvoiceToGTD(kNd, s("НЕТ"), 0, 0, 0, 0));
}

TEST_F(InvoiceConversion, TotalsOfSeveralInvoicesAccumulateAlsoWhenOneHasNoTotal)
{
    invoice(s("INV-1"), s("11"), 0, 1500); // TotalPrice 0: Total counts
    line(s("INV-1"), 1, s("8471300000"), s("НОУТБУКИ"), 1, QString(), 1400, 10);
    invoice(s("INV-2"), s("22"), 0, 0); // no total at all: the lines' prices count
    line(s("INV-2"), 1, s("8471300000"), s("НОУТБУКИ"), 1, QString(), 100, 5);
    line(s("INV-2"), 2, s("8471300000"), s("НОУТБУКИ"), 1, QString(), 200, 5);

    ASSERT_TRUE(mdlReadWrite::ConvertInvoiceToGTD(kNd, s("INV-1"), 10, 0, 0, 0));
    ASSERT_TRUE(mdlReadWrite::ConvertInvoiceToGTD(kNd, s("INV-2"), 10, 0, 0, 0));

    EXPECT_EQ(archiveValue(s("SELECT G222 FROM QENPRIM WHERE ND = ?"), {kNd}).toDouble(), 1800);
    EXPECT_EQ(archiveValue(s("SELECT G35_NTF FROM QENPRIM WHERE ND = ?"), {kNd}).toDouble(), 20);
    EXPECT_EQ(goods(s("G42")), s("1700.0"));
    EXPECT_EQ(goods(s("G444NCD || ':' || G446")), s("11:22 от 20.12.2026"))
        << "the first invoice's number stays; the second is a further invoice, named once";
}

TEST_F(InvoiceConversion, APackageWithoutInvoicesLeavesTheNumberAsItWas)
{
    transp(s("INSERT INTO Package (ID, Name) VALUES (3, 'ПАКЕТ 3')"));
    transp(s("INSERT INTO PackageContent (Package_ID, DOC_ID, doc_type) VALUES (3, '5', 1)"));
    QString nd;
    EXPECT_TRUE(mdlReadWrite::ConvertPackageInvoicesToGTD(3, nd, 10, 0, 0));
    EXPECT_TRUE(nd.isEmpty());
}

} // namespace
