// The TIR carnet window on the fixture archive: an old-style carnet whose header keeps one
// consignor and three consignees, its goods under two waybills of the first consignee and one
// of the second.
#include "PageFormFixture.h"

#include "documents/session/StatementLog.h"
#include "forms/pages/Tir_XxForm.h"
#include "foundation/grid/TDBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QTest>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The apostrophe is deliberate: a statement that joined the number into its text would break on
// it, while a bound parameter carries it unharmed.
const QString kNd = QStringLiteral("МДП'00001");

// The window as the main window activates it.
class ShownTirForm : public Tir_XxForm
{
public:
    using PageDocForm::Form_Activate;
};

class Tir_XxFormTest : public PageFormFixture
{
protected:
    // Writes an old-style carnet: the parties stand in the header and jTIR_XX_CSGNT has no rows.
    // G022 is the consignor, G082 and G082S the first and the second consignee. The journal type
    // can be changed because the kind of the document is taken from it.
    void addCarnet(const QVariant &journalType = 0)
    {
        run(QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType, N_MDP, G022, INN, G082, INNR, G082S, G501, G502, "
                           "Carrier_City, FAGENTNAME, Princ_City) VALUES (?, ?, '123', 'Отправитель', '111', "
                           "'Получатель 1', '221', 'Получатель 2', 'Перевозчик', 'Адрес перевозчика', 'Брест', "
                           "'Принципал', 'Гомель')"),
            {kNd, journalType});
        // The receiver number and the waybill together make a consignment. Item 2 has no receiver
        // number and counts for the first consignee, so the result is A and B for consignee 1 and
        // C for consignee 2.
        run(QStringLiteral("INSERT INTO jGDS_XX (ND, G32, N_RECEIVER, N_TTH, G33) VALUES (?, 1, 1, 'A', '8471'), "
                           "(?, 2, NULL, 'B', '8472'), (?, 3, 2, 'C', '8473')"),
            {kNd, kNd, kNd});
    }

    // Loads and activates the form but does not make it the active window; a test that depends on
    // moving the focus does that itself.
    std::unique_ptr<ShownTirForm> show()
    {
        auto form = std::make_unique<ShownTirForm>();
        form->resize(800, 600);
        form->show();
        form->Form_Activate();
        return form;
    }

    QWidget *named(Tir_XxForm &form, const QString &name) { return form.findChild<QWidget *>(name); }
    QLineEdit *consignmentBox(Tir_XxForm &form, int index)
    {
        return qobject_cast<QLineEdit *>(named(form, QStringLiteral("txtConsignmentField_%1").arg(index)));
    }
    // Reads boxes of one line and of several. The marker for a missing box differs from an empty
    // text, so a comparison with an empty string also proves that the box is there.
    QString text(Tir_XxForm &form, const char *field)
    {
        QWidget *w = form.FindGrafa(QString::fromLatin1(field));
        if (auto *line = qobject_cast<QLineEdit *>(w))
            return line->text();
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w))
            return plain->toPlainText();
        return QStringLiteral("<none>");
    }
    // The query must have exactly one placeholder, which takes the document number. The same holds
    // for count(), which also serves to read a single numeric column.
    QString stored(const QString &sql) { return value(sql, {kNd}).toString(); }
    int count(const QString &sql) { return value(sql, {kNd}).toInt(); }
    QString lockOf07() { return value(QStringLiteral("SELECT ND FROM NET_LOCKS WHERE WorkPlace='07'")).toString(); }
};

TEST_F(Tir_XxFormTest, AnOldCarnetShowsItsConsignmentsMadeFromTheHeaderAndViewingWritesNothing)
{
    addCarnet();
    openDocument(5, kNd);
    ScriptedAnswerer answers;
    // The log starts after the document is opened, so what the opening writes, such as the lock,
    // is not counted against the form.
    StatementLog log(*gArchiveDb);
    auto form = show();
    ASSERT_TRUE(form->IsLoaded);
    EXPECT_EQ(form->DocId(), 5);
    // Each grid leads to its own data control, and a widget that is no such grid, here the form,
    // to none.
    EXPECT_EQ(form->GetGridDataSource(named(*form, QStringLiteral("GridConsignment"))), &form->DataConsignment);
    EXPECT_EQ(form->GetGridDataSource(named(*form, QStringLiteral("GridPresDocs"))), &form->DataPresDocs);
    EXPECT_EQ(form->GetGridDataSource(form.get()), nullptr);
    // The rows are looked at through this pointer next, so a missing recordset must end the test.
    ASSERT_TRUE(form->DataConsignment.recordset);
    EXPECT_EQ(form->DataConsignment.recordset->recordCount(), 3); // A and B of the first slot, C of the second
    auto *grid = qobject_cast<TDBGrid *>(named(*form, QStringLiteral("GridConsignment")));
    ASSERT_TRUE(grid && grid->recordset());
    EXPECT_EQ(grid->model()->rowCount(), 4); // and the add-new row
    // The first consignment, waybill A, is current: box 0 has the consignor and box 3 the first
    // consignee, both taken from the header fields.
    EXPECT_EQ(consignmentBox(*form, 0)->text(), QStringLiteral("Отправитель"));
    EXPECT_EQ(consignmentBox(*form, 3)->text(), QStringLiteral("Получатель 1"));
    EXPECT_TRUE(named(*form, QStringLiteral("Frame2_1"))->isEnabled());
    EXPECT_EQ(text(*form, "N_MDP"), QStringLiteral("123"));
    EXPECT_EQ(text(*form, "G33"), QStringLiteral("8471"));
    // The plain set of every fragment shows.
    EXPECT_FALSE(named(*form, QStringLiteral("picCsgnrAddr_1"))->isHidden());
    EXPECT_TRUE(named(*form, QStringLiteral("picCsgnrAddr_0"))->isHidden());
    // Saving and closing both fall under the log, so neither may store the consignments made for
    // display.
    form->OnSave();
    form->close();
    EXPECT_TRUE(log.writes().isEmpty()) << log.writes().join(QLatin1Char('\n')).toStdString();
    // The three rows seen above existed in memory only.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM jTIR_XX_CSGNT WHERE ND=?")), 0);
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Tir_XxFormTest, AChangedConsignmentIsSavedWithTheMadeOnesAndTheOldFieldsAreWrittenBack)
{
    addCarnet();
    openDocument(5, kNd);
    ScriptedAnswerer answers;
    auto form = show();
    // Box 3 belongs to the current consignment, A. B was made from the same consignee but is a row
    // of its own and must keep the old name.
    type(consignmentBox(*form, 3), QStringLiteral("Получатель 1 и сыновья"));
    type(form->FindGrafa(QStringLiteral("PRIM")), QStringLiteral("осмотр"));
    form->OnSave();
    // One changed row brings all three into the table, because the made rows are stored as a set.
    // The inner query sorts by Counter to fix the order of the joined text.
    EXPECT_EQ(stored(QStringLiteral("SELECT group_concat(N_TD || ':' || G082, '|') FROM "
                                    "(SELECT * FROM jTIR_XX_CSGNT WHERE ND=? ORDER BY Counter)")),
              QStringLiteral("A:Получатель 1 и сыновья|B:Получатель 1|C:Получатель 2"));
    // The old header fields follow the consignments: G082 takes the new name from A, not the old
    // one still in B, and G082S the name from C.
    EXPECT_EQ(stored(QStringLiteral("SELECT G082 || '/' || G082S || '/' || PRIM FROM jTIR_XX WHERE ND=?")),
              QStringLiteral("Получатель 1 и сыновья/Получатель 2/осмотр"));
    EXPECT_FALSE(value(QStringLiteral("SELECT MODIFIED_D FROM jTIR_XX WHERE ND=?"), {kNd}).isNull());
    // The window shows the rows as written and goes on saving into them.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->DataConsignment.recordset->isInMemory(); }));
    // Box 10 is the consignee's number, which goes back to INNR of the header when closing saves.
    type(consignmentBox(*form, 10), QStringLiteral("2217701"));
    form->close();
    // Still three: the second save updates the stored rows and does not add the set again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM jTIR_XX_CSGNT WHERE ND=?")), 3);
    EXPECT_EQ(stored(QStringLiteral("SELECT INNR FROM jTIR_XX WHERE ND=?")), QStringLiteral("2217701"));
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(Tir_XxFormTest, AMissingHeaderRowClosesTheWindowAtItsFirstActivationSavingNothing)
{
    openDocument(5, kNd);
    // A lock row is planted so that its release at the end can be seen.
    run(QStringLiteral("INSERT OR REPLACE INTO NET_LOCKS (WorkPlace, DocId, ND) VALUES ('07', 5, ?)"), {kNd});
    ScriptedAnswerer answers;
    // Started after the planted row, so only the form's own statements are in the log.
    StatementLog log(*gArchiveDb);
    // show() would activate the form at once, and the state before activation has to be seen
    // first.
    auto form = std::make_unique<ShownTirForm>();
    form->show();
    EXPECT_TRUE(form->LoadError);
    // Type 0 is also that of a real carnet of kind 5, so JournalType() alone cannot tell that the
    // header is missing; DocId() does, with -1.
    EXPECT_EQ(form->DocId(), -1);
    EXPECT_EQ(form->JournalType(), 0);
    form->Form_Activate();
    EXPECT_FALSE(form->isVisible());
    // Only writes to the carnet's tables are excluded. Others may appear, since the lock has to be
    // freed.
    EXPECT_EQ(log.writes().filter(QStringLiteral("jTIR")).size(), 0);
    EXPECT_TRUE(lockOf07().isEmpty());
}

TEST_F(Tir_XxFormTest, ARefusedSaveOffersRetryAndAfterCancelKeepsWhatWasTypedAndWritesNothing)
{
    addCarnet();
    openDocument(5, kNd);
    auto form = show();
    // The trigger stands on the header alone. Consignments and goods could be stored by
    // themselves, so their unchanged state below shows that the whole save was undone.
    run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON jTIR_XX BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    type(consignmentBox(*form, 0), QStringLiteral("Отправитель ООО"));
    type(form->FindGrafa(QStringLiteral("G33")), QStringLiteral("84719"));
    {
        // Retry runs into the trigger again and Cancel gives up. The third reply is there in case
        // one more question follows, which is why the count is checked as at least two.
        ScriptedAnswerer answers {{MessageSeam::Retry, MessageSeam::Cancel, MessageSeam::Cancel}};
        form->OnSave();
        EXPECT_GE(answers.shown().size(), 2);
        EXPECT_EQ(answers.unexpected(), 0);
    }
    // The consignments made in memory must not be left in the table by the failed attempt.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM jTIR_XX_CSGNT WHERE ND=?")), 0);
    EXPECT_EQ(stored(QStringLiteral("SELECT G33 FROM jGDS_XX WHERE ND=? AND G32=1")), QStringLiteral("8471"));
    EXPECT_EQ(consignmentBox(*form, 0)->text(), QStringLiteral("Отправитель ООО"));
    EXPECT_EQ(text(*form, "G33"), QStringLiteral("84719"));

    run(QStringLiteral("DROP TRIGGER refuse"));
    ScriptedAnswerer none;
    // The boxes are not touched again, so this save works from the changes kept after Cancel.
    form->OnSave();
    EXPECT_EQ(stored(QStringLiteral("SELECT G33 FROM jGDS_XX WHERE ND=? AND G32=1")), QStringLiteral("84719"));
    // The name was typed into a consignment box, so finding it in G022 shows that the write-back
    // to the header ran too.
    EXPECT_EQ(stored(QStringLiteral("SELECT G022 FROM jTIR_XX WHERE ND=?")), QStringLiteral("Отправитель ООО"));
    EXPECT_TRUE(none.shown().isEmpty()) << none.texts().join(QLatin1Char('|')).toStdString();
    form->close();
}

TEST_F(Tir_XxFormTest, ThePrincipalTakesTheCarriersBoxesAsTheyStand)
{
    addCarnet();
    openDocument(5, kNd);
    ScriptedAnswerer answers;
    auto form = show();
    // click() from code does not move the focus as a mouse click would, so it is set first.
    named(*form, QStringLiteral("cmdPrincipalAutofill_0"))->setFocus();
    qobject_cast<QPushButton *>(named(*form, QStringLiteral("cmdPrincipalAutofill_0")))->click();
    // The values come from the boxes of the carrier and replace what the principal had: the name
    // Принципал and the city Гомель are both lost.
    EXPECT_EQ(text(*form, "FAGENTNAME"), QStringLiteral("Перевозчик"));
    EXPECT_EQ(text(*form, "FAGENTADDR"), QStringLiteral("Адрес перевозчика"));
    EXPECT_EQ(text(*form, "Princ_City"), QStringLiteral("Брест"));
    EXPECT_EQ(text(*form, "Princ_Region"), QString()); // an empty carrier box empties the principal's
    form->close();
    // In SQL one NULL would make the joined text NULL, so this also checks that all three were
    // stored.
    EXPECT_EQ(stored(QStringLiteral("SELECT FAGENTNAME || '/' || FAGENTADDR || '/' || Princ_City FROM jTIR_XX WHERE ND=?")),
              QStringLiteral("Перевозчик/Адрес перевозчика/Брест"));
}

TEST_F(Tir_XxFormTest, TheOneGoodsCheckBoxTellsItsRuleOnlyOnceTheWindowWasActivated)
{
    addCarnet();
    openDocument(5, kNd);
    ScriptedAnswerer answers {{MessageSeam::OK}};
    // Made by hand because show() would activate it, and the first click has to come before that.
    auto form = std::make_unique<ShownTirForm>();
    form->show();
    auto *check = qobject_cast<QCheckBox *>(named(*form, QStringLiteral("chkOnlyOneGds_1")));
    ASSERT_TRUE(check);
    // The flag is cleared in case showing the form has already set it.
    form->IsActivated = false;
    check->click();
    EXPECT_TRUE(answers.shown().isEmpty());
    // The tick is taken off again so that the click after activation sets it and does not clear
    // it.
    check->click(); // cleared again
    form->Form_Activate();
    check->click();
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Обратите внимание, что партия в адрес одной \r\n")));
    // The reply is added just before the click that asks; the OK given at the start was used by
    // the first message.
    answers.push(MessageSeam::No);
    check->click(); // cleared: the totals are offered
    // Ticking the box again shows a message once more, which makes three with the first message
    // and the question on the totals.
    check->click();
    ASSERT_EQ(answers.shown().size(), 3);
    EXPECT_EQ(answers.texts().at(1), QStringLiteral("Пересчитать итоги количества, стоимости и веса товаров?"));
    form->close();
    // count() returns the stored flag here, not a number of rows: the box was left ticked, and
    // closing saved it.
    EXPECT_EQ(count(QStringLiteral("SELECT OnlyOneGd2 FROM jTIR_XX WHERE ND=?")), 1);
}

TEST_F(Tir_XxFormTest, LeavingTheCustomsPostFillsTheAddressOfThePlaceOfDelivery)
{
    // The reference database is a separate file, made from its own schema script, and the form
    // reaches it through the global pointer.
    const QString file = home.filePath(QStringLiteral("NSI.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), file));
    gReferenceDb = std::make_unique<Database>();
    ASSERT_TRUE(gReferenceDb->open(file));
    ASSERT_TRUE(gReferenceDb->execute(QStringLiteral("INSERT INTO KTAM1 (CODE, NamT, ADRTAM, STRANA2) VALUES "
                                                     "('10130090', 'Московский т/п', 'г. Москва, ул. Ткацкая, 1', 'RU')")));
    addCarnet();
    openDocument(5, kNd);
    ScriptedAnswerer answers;
    auto form = show();
    // The look-up runs when GA3 loses the focus, and the focus moves between boxes only in the
    // active window.
    QApplication::setActiveWindow(form.get());
    type(form->FindGrafa(QStringLiteral("GA3")), QStringLiteral("10130090"));
    form->FindGrafa(QStringLiteral("PRIM"))->setFocus();
    // The address comes from the reference row with the typed code; nothing was typed into GA1.
    EXPECT_EQ(text(*form, "GA1"), QStringLiteral("г. Москва, ул. Ткацкая, 1"));
    form->close();
    // The global is emptied after the form has closed, so the form does not lose the database
    // while in use and the next test starts without it.
    gReferenceDb.reset();
    EXPECT_EQ(stored(QStringLiteral("SELECT GA1 FROM jTIR_XX WHERE ND=?")), QStringLiteral("г. Москва, ул. Ткацкая, 1"));
}

TEST_F(Tir_XxFormTest, TheKindComesFromTheHeadersJournalType)
{
    struct Case
    {
        QVariant journalType;
        int docId;
    };
    // Type 0 gives kind 5 and type 3 kind 8. Type 4 and NULL give -1, so a missing type is not
    // taken for 0.
    for (const Case &c : {Case {0, 5}, Case {3, 8}, Case {4, -1}, Case {QVariant(), -1}}) {
        run(QStringLiteral("DELETE FROM jTIR_XX"));
        addCarnet(c.journalType);
        // The kind passed here is 5 in each case, so a DocId() of 8 or -1 can only come from the
        // header.
        openDocument(5, kNd);
        auto form = show();
        EXPECT_EQ(form->DocId(), c.docId) << c.journalType.toString().toStdString();
        form->close();
        // The session is ended after its form, so the next pass loads the new header row.
        CurrentDocument::CloseSession();
    }
}

} // namespace

namespace {

// The goods description, a box of several lines, is written with the goods item like its one-line boxes.
TEST_F(Tir_XxFormTest, TheTypedGoodsDescriptionIsSaved)
{
    addCarnet();
    openDocument(5, kNd);
    auto form = show();
    // G312 is a QPlainTextEdit, whose signals differ from those of a line edit, so its changes
    // need a check of their own.
    type(form->FindGrafa(QStringLiteral("G312")), QStringLiteral("Компьютеры"));
    ScriptedAnswerer none;
    form->OnSave();
    EXPECT_EQ(stored(QStringLiteral("SELECT G312 FROM jGDS_XX WHERE ND=? AND G32=1")), QStringLiteral("Компьютеры"));
    EXPECT_TRUE(none.shown().isEmpty()) << none.texts().join(QLatin1Char('|')).toStdString();
    form->close();
}

TEST_F(Tir_XxFormTest, TheGoodsDescriptionOfANewCarnetsFirstItemIsSaved)
{
    // Only the header exists. The first goods item has to be created by what is typed into its
    // boxes.
    run(QStringLiteral("INSERT INTO jTIR_XX (ND, JournalType) VALUES (?, 0)"), {kNd});
    openDocument(5, kNd);
    auto form = show();
    type(form->FindGrafa(QStringLiteral("G33")), QStringLiteral("8471300000"));
    // Two boxes are filled before the save, and both values must land in the same new item. A row
    // created by the first box must not lose the second.
    type(form->FindGrafa(QStringLiteral("G312")), QStringLiteral("Компьютеры"));
    ScriptedAnswerer none;
    form->OnSave();
    // A NULL on either side would turn the whole text into NULL. With the dash in its place, a
    // failure shows which of the two values was not stored.
    EXPECT_EQ(stored(QStringLiteral("SELECT IFNULL(G33, '-') || '|' || IFNULL(G312, '-') FROM jGDS_XX WHERE ND=? AND G32=1")),
              QStringLiteral("8471300000|Компьютеры"));
    form->close();
}

} // namespace

// One "для XML" box switches every fragment of the carnet; the user's click offers the move,
// which splits the carrier's address into its structured boxes.
TEST_F(Tir_XxFormTest, OneXmlBoxSwitchesEveryFragmentAndMovesTheCarriersAddress)
{
    addCarnet();
    // The city of the structured address is emptied, so the carrier has only the one-line address
    // in G502 to be moved.
    run(QStringLiteral("UPDATE jTIR_XX SET Carrier_City = NULL WHERE ND = ?"), {kNd});
    openDocument(5, kNd);
    // Yes accepts the offered move; the address is split only after this reply.
    ScriptedAnswerer answers({MessageSeam::Yes});
    auto form = show();
    auto *box = qobject_cast<QCheckBox *>(named(*form, QStringLiteral("chkXmlView_4")));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isChecked());
    // The question may come through the event loop after click() has returned, so the test waits
    // for it before it looks at the pictures.
    box->click();
    (void)QTest::qWaitFor([&] { return int(answers.shown().size()) == 1; });
    // The result of the wait is ignored, because this check fails by itself when the question did
    // not come.
    EXPECT_EQ(int(answers.shown().size()), 1);
    // The click was on box 4 alone, yet the pairs of all seven fragments must show set 0 and hide
    // set 1.
    for (const char *pair : {"picCsgnrAddr", "picCsgnee1Addr", "picCarrierAddr", "picPrincAddr", "picDestinationAddr",
                             "picCarrierPerson", "picPrecedDoc"}) {
        EXPECT_FALSE(named(*form, QString::fromLatin1(pair) + QStringLiteral("_0"))->isHidden()) << pair;
        EXPECT_TRUE(named(*form, QString::fromLatin1(pair) + QStringLiteral("_1"))->isHidden()) << pair;
    }
    // every "для XML" box stays clickable in front of the fragment shown under it
    for (QCheckBox *other : form->findChildren<QCheckBox *>()) {
        // A box inside a hidden picture cannot be clicked and is passed over. isVisibleTo() judges
        // by the widgets between the box and the form.
        if (!other->objectName().startsWith(QStringLiteral("chkXmlView")) || !other->isVisibleTo(form.get()))
            continue;
        // childAt() gives the topmost widget at the centre of the box. If a picture had been
        // raised over the box, the picture would be found here.
        QWidget *top = other->parentWidget()->childAt(other->geometry().center());
        EXPECT_TRUE(top == other || other->isAncestorOf(top)) << qPrintable(other->objectName()) << " under " << (top ? qPrintable(top->objectName() + QLatin1Char(' ') + QString::fromLatin1(top->metaObject()->className())) : "nothing");
    }
    // The stored values are read before any OnSave() or close(), so the move has to write to the
    // archive by itself.
    EXPECT_EQ(stored(QStringLiteral("SELECT FormXml FROM jTIR_XX WHERE ND=?")), QStringLiteral("2"));
    // The one-line address has no parts to separate, so all of it goes into the street and house
    // field.
    EXPECT_EQ(stored(QStringLiteral("SELECT Carrier_StreetHouse FROM jTIR_XX WHERE ND=?")), QStringLiteral("Адрес перевозчика"));
    // The box must show the new value as well; otherwise the screen and the archive would differ
    // after the move.
    EXPECT_EQ(text(*form, "Carrier_StreetHouse"), QStringLiteral("Адрес перевозчика"));
    form->close();
}
