// Every printed form of the catalogue through the whole chain the print dialog
// uses: catalogue entry, stored queries bound to the document, the requests,
// the answer files and the engine, onto the counting printer.
#include "printing/dialogs/PrintDialogsHome.h"

#include "printing/catalogue/PrintQEN.h"

#include <QRegularExpression>

namespace {

class EveryFormPrints : public PrintDialogsHome
{
protected:
    // A TIR carnet of kind with three goods rows.
    void openCarnet(int kind, const QString &nd)
    {
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType) VALUES (?, ?)"), {nd, kind}));
        for (int g = 1; g <= 3; ++g)
            ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO jGDS_XX (ND, G32, NetWeight) VALUES (?, ?, ?)"),
                                            {nd, g, 10.5 * g}));
        window().setDocId(kind);
        window().setND(nd);
    }

    // Prints form (the act after its buffers) and gives the sheets it printed; failures are test failures.
    int print(int form, bool blank)
    {
        const int before = sheets->sheets();
        const qsizetype shown = answers.texts().size();
        if (form == 5 && !PrintQEN::ExecuteAktDosmQueries()) {
            ADD_FAILURE() << "the act's buffers were not filled";
            return 0;
        }
        PrintForm dialog;
        EXPECT_TRUE(dialog.PrintJEPDoc(form, blank, false, -1)) << form;
        // a kept view may be offered; nothing else is said
        for (const QString &text : answers.texts().mid(shown))
            EXPECT_TRUE(text.startsWith(QStringLiteral("Хранить с документом"))) << text.toStdString();
        return sheets->sheets() - before;
    }
};

TEST_F(EveryFormPrints, EachFormOfADeclaration)
{
    openDocument(0, 5, QStringLiteral("10210000/191226/0100001"));
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO BACKSIDE (ND, PageNum, Text1) VALUES (?, 1, ?)"),
                                    {QStringLiteral("10210000/191226/0100001"), QStringLiteral("ТОВАР 1\r\nГРАФА 44")}));
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QenDopPresDocs (ND, G32, NPP, DocCode, DocNum) VALUES (?, 1, 1, '02015', 'CMR-1')"),
                                    {QStringLiteral("10210000/191226/0100001")}));
    const struct { int form; bool blank; int sheets; } cases[] = {
        {0, false, 1}, {0, true, 1}, {1, false, 2}, {1, true, 2}, {4, false, 1}, {5, false, 1}, {8, false, 1}, {9, false, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form * 10 + int(c.blank));
        EXPECT_EQ(print(c.form, c.blank), c.sheets);
    }
    gOrder1166 = true; // the act by the order's form
    EXPECT_EQ(print(5, false), 1);
}

TEST_F(EveryFormPrints, EachFormOfATirCarnet)
{
    for (int kind = 5; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        openCarnet(kind, QStringLiteral("10210000/191226/010000%1").arg(kind));
        EXPECT_EQ(print(4, false), 1);
        EXPECT_EQ(print(5, false), 1);
        EXPECT_EQ(print(7, false), 1);
        EXPECT_EQ(print(7, true), 1);
    }
}

} // namespace
