#include "ProgramHome.h"

#include "forms/declaration/TdFormGeneral.h"
#include "shell/settings/UtilitiesSettings.h"
#include "foundation/grid/TDBGrid.h"
#include "window/QENMDIForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPlainTextEdit>

namespace {

const QStringList kPresDocFields {QStringLiteral("NPP"), QStringLiteral("DocCode"), QStringLiteral("DocNum")};
const QStringList kDriverFields {QStringLiteral("PersonName"), QStringLiteral("IdentityCardNumber")};

} // namespace

// A user creates a declaration, fills boxes of every part of the page, adds a
// second goods item, moves between the items with the main window's goods
// buttons, fills both grids, saves and closes; opened again from the journal
// of its kind everything is back as typed.
TEST_F(ProgramHome, TypedDeclarationComesBackFromTheJournal)
{
    gProcessFirmsOnUnload = false; // the firms directory's questions at closing have their own road
    const QString nd = newDocument(0);
    ASSERT_FALSE(nd.isEmpty());
    ASSERT_TRUE(declarationForm());
    ASSERT_EQ(window().mdiArea()->subWindowList().size(), 1);

    // The header, part by part from the top of the page.
    type(box<QLineEdit>("Gr06"), QStringLiteral("12"));                              // box 6, a number
    type(box<QPlainTextEdit>("tExporter_1"), u("ООО Вектор\nг. Москва, ул. Тверская")); // box 2, two lines
    type(box<QLineEdit>("Gr18_0"), u("А123ВС77"));                                   // box 18
    type(box<QPlainTextEdit>("tTransporter_8"), u("ИП Петров\nперевозчик"));          // box 50
    type(box<QLineEdit>("tDate_1"), QStringLiteral("010125"));                       // box 54 date, two-digit year
    ASSERT_TRUE(box<QCheckBox>("Check1_1") && box<QCheckBox>("Check1_2"));
    const bool permit = box<QCheckBox>("Check1_1")->isChecked();
    const bool admission = box<QCheckBox>("Check1_2")->isChecked();
    click(box<QCheckBox>("Check1_1"));                                               // box 50 permit
    type(box<QLineEdit>("Gr53_1"), QStringLiteral("10005020"));                      // box 53
    click(box<QCheckBox>("Check1_2"));                                               // one-time admission

    // Goods item 1: boxes 31, 33 and a date of box 44.
    type(box<QPlainTextEdit>("tGoods_0"), u("Станки токарные\n2 шт."));
    type(box<QLineEdit>("tTnvedCode"), QStringLiteral("8458110000"));
    // A new declaration shows the grids of box 44 and the drivers ("для XML"); the date of the
    // plain box 44 is typed with the boxes switched to the blank's free text and back.
    ASSERT_TRUE(box<QCheckBox>("chkXmlView_1")->isChecked());
    setXmlMode(false);
    type(box<QLineEdit>("tDate_3"), QStringLiteral("050325"));
    setXmlMode(true);
    typeGridRow(box<TDBGrid>("grdPresDocs"), {{QStringLiteral("DocCode"), QStringLiteral("02015")},
                                              {QStringLiteral("DocNum"), u("CMR-1")}});
    typeGridRow(box<TDBGrid>("grdCarrierDrivers"), {{QStringLiteral("PersonName"), u("Иванов И.И.")},
                                                    {QStringLiteral("IdentityCardNumber"), QStringLiteral("4510123456")}});

    // Goods item 2.
    addGoodsItem();
    ASSERT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {nd}), 2);
    EXPECT_EQ(box<QPlainTextEdit>("tGoods_0")->toPlainText(), QString());
    type(box<QPlainTextEdit>("tGoods_0"), u("Фрезы"));
    type(box<QLineEdit>("tTnvedCode"), QStringLiteral("8207700000"));
    typeGridRow(box<TDBGrid>("grdPresDocs"), {{QStringLiteral("DocCode"), QStringLiteral("04021")},
                                              {QStringLiteral("DocNum"), u("ИНВ-7")}});

    // Back and forth: each item shows its own boxes and documents.
    struct Move
    {
        const char *button;
        const char *description;
        const char *code;
        const char *document;
    };
    const Move moves[] {
        {"cmdTovar_4", "Станки токарные\n2 шт.", "8458110000", "CMR-1"},
        {"cmdTovar_3", "Фрезы", "8207700000", "ИНВ-7"},
        {"cmdTovar_2", "Станки токарные\n2 шт.", "8458110000", "CMR-1"},
        {"cmdTovar_5", "Фрезы", "8207700000", "ИНВ-7"},
    };
    for (const Move &m : moves) {
        SCOPED_TRACE(m.button);
        trigger(m.button);
        EXPECT_EQ(box<QPlainTextEdit>("tGoods_0")->toPlainText(), u(m.description));
        EXPECT_EQ(box<QLineEdit>("tTnvedCode")->text(), QString::fromLatin1(m.code));
        const QStringList docs = gridRows(box<TDBGrid>("grdPresDocs"), {QStringLiteral("DocNum")});
        EXPECT_EQ(docs, QStringList {u("DocNum=") + u(m.document)});
    }
    trigger("cmdSave");
    closeDocumentWindows();
    EXPECT_FALSE(declarationForm());

    // What the archive holds.
    EXPECT_EQ(stored(QStringLiteral("SELECT G542 FROM QENPRIM WHERE ND=?"), {nd}).toDateTime(),
              QDateTime(QDate(2025, 1, 1), QTime(0, 0)));
    EXPECT_EQ(stored(QStringLiteral("SELECT G022 FROM QENPRIM WHERE ND=?"), {nd}).toString(),
              u("ООО Вектор\r\nг. Москва, ул. Тверская"));
    EXPECT_EQ(stored(QStringLiteral("SELECT G443D FROM QENDOP WHERE ND=? AND G32=1"), {nd}).toDateTime().date(),
              QDate(2025, 3, 5));

    // Another document becomes current; the typed one is chosen in the journal.
    const QString other = newDocument(0);
    ASSERT_NE(other, nd);
    closeDocumentWindows();
    openFromJournal(nd);
    ASSERT_EQ(window().ND(), nd);
    ASSERT_TRUE(declarationForm());

    EXPECT_EQ(box<QLineEdit>("Gr06")->text(), QStringLiteral("12"));
    EXPECT_EQ(box<QPlainTextEdit>("tExporter_1")->toPlainText(), u("ООО Вектор\nг. Москва, ул. Тверская"));
    EXPECT_EQ(box<QLineEdit>("Gr18_0")->text(), u("А123ВС77"));
    EXPECT_EQ(box<QPlainTextEdit>("tTransporter_8")->toPlainText(), u("ИП Петров\nперевозчик"));
    EXPECT_EQ(box<QLineEdit>("tDate_1")->text(), QStringLiteral("01.01.2025"));
    EXPECT_EQ(box<QCheckBox>("Check1_1")->isChecked(), !permit);
    EXPECT_EQ(box<QLineEdit>("Gr53_1")->text(), QStringLiteral("10005020"));
    EXPECT_EQ(box<QCheckBox>("Check1_2")->isChecked(), !admission);
    EXPECT_EQ(gridRows(box<TDBGrid>("grdCarrierDrivers"), kDriverFields),
              QStringList {u("PersonName=Иванов И.И. IdentityCardNumber=4510123456")});

    EXPECT_EQ(box<QPlainTextEdit>("tGoods_0")->toPlainText(), u("Станки токарные\n2 шт."));
    EXPECT_EQ(box<QLineEdit>("tTnvedCode")->text(), QStringLiteral("8458110000"));
    EXPECT_TRUE(box<QCheckBox>("chkXmlView_1")->isChecked()); // saved in XML mode
    EXPECT_EQ(gridRows(box<TDBGrid>("grdPresDocs"), kPresDocFields), QStringList {u("NPP=1 DocCode=2015 DocNum=CMR-1")});
    trigger("cmdTovar_3");
    EXPECT_EQ(box<QPlainTextEdit>("tGoods_0")->toPlainText(), u("Фрезы"));
    EXPECT_EQ(box<QLineEdit>("tTnvedCode")->text(), QStringLiteral("8207700000"));
    EXPECT_EQ(gridRows(box<TDBGrid>("grdPresDocs"), kPresDocFields), QStringList {u("NPP=1 DocCode=4021 DocNum=ИНВ-7")});
    setXmlMode(false);
    EXPECT_EQ(box<QLineEdit>("tDate_3")->text(), QString());
    trigger("cmdTovar_2");
    EXPECT_EQ(box<QLineEdit>("tDate_3")->text(), QStringLiteral("05.03.2025"));
    const QString offer = u("Перенести для XML соответствующие сведения, если такие найдутся в уже заполненных графах?");
    EXPECT_EQ(answers.texts(), QStringList {offer}) << "only the offer of the one switch on";
}
