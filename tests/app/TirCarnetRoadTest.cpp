#include "ProgramHome.h"

#include "forms/pages/Tir_XxForm.h"
#include "foundation/db/Database.h"
#include "foundation/grid/TDBGrid.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"
#include "window/QENMDIForm.h"
#include "documents/session/StatementLog.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// The TIR carnet window the main window shows, or null.
Tir_XxForm *carnetWindow(QENMDIForm &main)
{
    for (QMdiSubWindow *sub : main.mdiArea()->subWindowList())
        if (auto *form = qobject_cast<Tir_XxForm *>(sub->widget()); form && form->isVisible())
            return form;
    return nullptr;
}

QWidget *in(Tir_XxForm *form, const char *name)
{
    return form ? form->findChild<QWidget *>(QString::fromLatin1(name)) : nullptr;
}

QString textIn(Tir_XxForm *form, const char *name)
{
    auto *box = qobject_cast<QLineEdit *>(in(form, name));
    return box ? box->text() : QStringLiteral("<none>");
}

} // namespace

// A user makes a TIR carnet with "Новый...", fills boxes of the header and the goods, a
// consignment and a presented document, adds a second goods item, saves and closes; chosen
// again in the journal, the carnet is back as typed.
TEST_F(ProgramHome, TypedTirCarnetComesBackFromTheJournal)
{
    gProcessFirmsOnUnload = false;
    const QString nd = newDocument(5);
    ASSERT_FALSE(nd.isEmpty());
    Tir_XxForm *form = carnetWindow(window());
    ASSERT_TRUE(form) << "the carnet did not open in its window";
    EXPECT_EQ(form->DocId(), 5);

    type(in(form, "tQen_0"), u("12345678"));                 // N_MDP (no goods item yet)
    type(in(form, "tTransporter_0"), u("ООО Трансавто"));     // the carrier G501
    type(in(form, "tGoods_0"), u("8471300000"));              // goods item 1, G33
    type(in(form, "tGoods_4"), u("Компьютеры"));              // its description G312
    typeGridRow(qobject_cast<TDBGrid *>(in(form, "GridConsignment")),
                {{QStringLiteral("N_TD"), u("CMR-1")}, {QStringLiteral("G082"), u("Получатель")}});
    typeGridRow(qobject_cast<TDBGrid *>(in(form, "GridPresDocs")),
                {{QStringLiteral("DocCode"), QStringLiteral("09023")}, {QStringLiteral("DocNum"), u("СЕРТ-1")}});
    trigger("cmdSave");
    addGoodsItem();
    form = carnetWindow(window());
    ASSERT_TRUE(form);
    type(in(form, "tGoods_0"), u("8517620000"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_FALSE(carnetWindow(window()));

    EXPECT_EQ(stored(QStringLiteral("SELECT N_MDP FROM jTIR_XX WHERE ND=?"), {nd}).toString(), u("12345678"));
    EXPECT_EQ(count(QStringLiteral("SELECT G32 FROM jGDS_XX WHERE ND=?"), {nd}), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT G312 FROM jGDS_XX WHERE ND=? AND G32=1"), {nd}).toString(), u("Компьютеры"));
    EXPECT_EQ(stored(QStringLiteral("SELECT G082 FROM jTIR_XX_CSGNT WHERE ND=? AND N_TD='CMR-1'"), {nd}).toString(),
              u("Получатель"));
    EXPECT_EQ(stored(QStringLiteral("SELECT DocNum FROM jTIR_XX_DOCS WHERE ND=? AND NPP=1"), {nd}).toString(), u("СЕРТ-1"));

    const QString other = newDocument(5);
    ASSERT_NE(other, nd);
    closeDocumentWindows();
    openFromJournal(nd);
    ASSERT_EQ(window().ND(), nd);
    form = carnetWindow(window());
    ASSERT_TRUE(form);
    EXPECT_EQ(textIn(form, "tQen_0"), u("12345678"));
    EXPECT_EQ(textIn(form, "tTransporter_0"), u("ООО Трансавто"));
    EXPECT_EQ(textIn(form, "tGoods_0"), u("8471300000"));
    EXPECT_EQ(textIn(form, "txtConsignmentField_3"), u("Получатель"));
    EXPECT_EQ(gridRows(qobject_cast<TDBGrid *>(in(form, "GridPresDocs")), {QStringLiteral("DocNum")}),
              QStringList {u("DocNum=СЕРТ-1")});
    trigger("cmdTovar_3");
    EXPECT_EQ(textIn(form, "tGoods_0"), u("8517620000"));
    closeDocumentWindows();
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// A carnet of the old style (one consignor and three consignees in its header) opens with
// its consignments made from them; looking writes nothing, a change saves them and writes
// the old fields back from the consignments.
TEST_F(ProgramHome, AnOldTirCarnetGetsItsConsignmentsWithTheFirstChange)
{
    gProcessFirmsOnUnload = false;
    newDocument(5); // the journal of the carnets is current
    closeDocumentWindows();
    const QString nd = QStringLiteral("10210000/191226/0000099");
    ASSERT_TRUE(gArchiveDb->execute(
        QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType, N_MDP, G022, G082, G082S, G082T) VALUES "
                       "(?1, 0, '555', 'Отправитель', 'Получатель 1', 'Получатель 2', 'Получатель 3')"),
        {nd}));
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO jGDS_XX (ND, G32, N_RECEIVER, N_TTH) VALUES "
                                                   "(?1, 1, 1, 'A'), (?1, 2, 2, 'B'), (?1, 3, 3, 'C')"),
                                    {nd}));
    StatementLog log(*gArchiveDb);
    openFromJournal(nd);
    Tir_XxForm *form = carnetWindow(window());
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->DataConsignment.recordset);
    EXPECT_EQ(form->DataConsignment.recordset->recordCount(), 3);
    EXPECT_EQ(textIn(form, "txtConsignmentField_0"), u("Отправитель"));
    EXPECT_EQ(textIn(form, "txtConsignmentField_3"), u("Получатель 1"));
    closeDocumentWindows();
    // the caption's preliminary-information status gives the carnet its GUID once; nothing else is written
    QStringList writes = log.writes().filter(QStringLiteral("jTIR"));
    writes.removeIf([](const QString &sql) { return sql.startsWith(QStringLiteral("UPDATE jTIR_XX SET DeclGuid = ")); });
    EXPECT_TRUE(writes.isEmpty()) << log.writes().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT N_TD FROM jTIR_XX_CSGNT WHERE ND=?"), {nd}), 0);
    EXPECT_TRUE(stored(QStringLiteral("SELECT MODIFIED_D FROM jTIR_XX WHERE ND=?"), {nd}).isNull());

    openFromJournal(nd);
    form = carnetWindow(window());
    ASSERT_TRUE(form);
    type(in(form, "txtConsignmentField_3"), u("Получатель первый"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(count(QStringLiteral("SELECT N_TD FROM jTIR_XX_CSGNT WHERE ND=?"), {nd}), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT G082 || '/' || G082S || '/' || G082T FROM jTIR_XX WHERE ND=?"), {nd})
                  .toString(),
              u("Получатель первый/Получатель 2/Получатель 3"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}

// On goods item 2 of a TIR carnet, Shift+F9 gives the boxes the carnet lists (the invoice number, the
// invoice currency) the values of item 1; a listed box the user filled keeps its value.
TEST_F(ProgramHome, ShiftF9FillsTheListedBoxesOfACarnetFromItemOne)
{
    const QString nd = newDocument(5);
    Tir_XxForm *form = carnetWindow(window());
    ASSERT_TRUE(form);
    type(in(form, "tGoods_0"), u("8471300000"));   // G33
    type(in(form, "tCarrier_0"), u("INV-1"));      // InvoiceNum
    answers.push(MessageSeam::No);                 // the currency typed offers the total cost
    type(in(form, "tGoods_9"), u("840"));          // G221
    type(in(form, "tCustom_18"), u("10005020"));   // DELIV_PPP
    trigger("cmdSave");
    addGoodsItem();
    form = carnetWindow(window());
    ASSERT_TRUE(form);
    type(in(form, "tGoods_0"), u("8517620000"));
    type(in(form, "tCustom_18"), u("10005030"));
    in(form, "tGoods_0")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9, Qt::ShiftModifier);
    settle();
    EXPECT_EQ(textIn(form, "tCarrier_0"), u("INV-1"));
    EXPECT_EQ(textIn(form, "tGoods_9"), u("840"));
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_EQ(stored(QStringLiteral("SELECT IFNULL(InvoiceNum, '') || '|' || IFNULL(G221, '') || '|' || "
                                    "IFNULL(DELIV_PPP, '') || '|' || IFNULL(G33, '') FROM jGDS_XX WHERE ND=? AND G32=2"),
                     {nd})
                  .toString(),
              u("INV-1|840|10005030|8517620000"));
    EXPECT_EQ(answers.texts().value(0), u("Пересчитать \"Общая стоимость товаров\"?"));
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();
}
