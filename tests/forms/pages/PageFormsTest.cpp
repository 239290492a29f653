// The destination and export page forms on a fixture archive.
#include "PageFormFixture.h"

#include "documents/kinds/DocumentForms.h"
#include "forms/pages/PageForms.h"
#include "forms/pages/PageFormsInstall.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>

namespace {

const QString kNd = QStringLiteral("10005000/241226/0000003");

// The forms here are the program's own, so each test fills the tables of one kind, opens the
// document and then shows the form that belongs to it.
class PageFormsTest : public PageFormFixture
{
protected:
    template <class Form>
    std::unique_ptr<Form> show()
    {
        auto form = std::make_unique<Form>();
        form->resize(900, 700);
        form->show();
        QApplication::setActiveWindow(form.get());
        // The flag is set directly and Form_Activate() is not called, so the tests see the form as
        // already activated without the steps of a first activation.
        form->IsActivated = true;
        return form;
    }

    // A condition of 0 returns no rows but still describes the columns, which is all hasField()
    // needs. The table name is joined into the text because a placeholder cannot stand for a name.
    std::unique_ptr<Recordset> emptyRowsOf(const QString &table)
    {
        return Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 0"),
                               Recordset::Snapshot);
    }

    QString stored(const QString &sql) { return value(sql, {kNd}).toString(); }
};

TEST_F(PageFormsTest, EveryBoxShowsAColumnOfItsKindsTablesAndHasItsOwnName)
{
    // The last two forms share the tables of the export kind; each is still checked for itself.
    const struct { const char *form; const char *header; const char *goods; } forms[] {
        {"Pril6Form", "jPRIL6", "jPGDS6"}, {"Tir6Form", "jTIR6", "jGDS6"},
        {"Pril8Form", "jPRIL8", "jPGDS8"}, {"GTD_OUTForm", "jPRIL8", "jPGDS8"}};
    // Registration comes first, since the forms below are created by name.
    installPageForms();
    for (const auto &f : forms) {
        ASSERT_TRUE(DocumentForms::IsRegistered(QString::fromLatin1(f.form))) << f.form;
        std::unique_ptr<QWidget> widget(DocumentForms::Create(QString::fromLatin1(f.form)));
        auto *form = dynamic_cast<PageDocForm *>(widget.get());
        ASSERT_TRUE(form) << f.form;
        const auto header = emptyRowsOf(QString::fromLatin1(f.header));
        const auto goods = emptyRowsOf(QString::fromLatin1(f.goods));
        ASSERT_TRUE(header && goods) << f.form;
        QSet<QString> names;
        int bound = 0;
        // Each bound widget is checked against the table of its own row. Labels are left out of
        // the name check only: a bound label must still name a real column and is counted.
        for (QWidget *w : form->findChildren<QWidget *>()) {
            const QString column = form->binder().column(w);
            if (!w->objectName().isEmpty() && !qobject_cast<QLabel *>(w) && !column.isEmpty()) {
                EXPECT_FALSE(names.contains(w->objectName())) << f.form << " " << w->objectName().toStdString();
                names << w->objectName();
            }
            if (column.isEmpty())
                continue;
            ++bound;
            // Data1 carries the goods item; a widget bound to anything else is looked up in the
            // header table.
            const bool isGoods = form->binder().data(w) == &form->Data1;
            EXPECT_TRUE((isGoods ? goods : header)->hasField(column))
                << f.form << " " << column.toStdString() << (isGoods ? " (goods)" : "");
        }
        // Without a lower limit, a form whose bindings were lost would pass with nothing checked.
        EXPECT_GT(bound, 30) << f.form;
    }
}

TEST_F(PageFormsTest, TransitCaseTellsTheKindOfADestinationPage)
{
    run(QStringLiteral("INSERT INTO jPRIL6 (ND, TransitCase) VALUES (?, NULL)"), {kNd});
    openDocument(9, kNd);
    auto form = show<Pril6Form>();
    // The last two letters look alike but differ: the Latin M leaves the kind at 9, and only the
    // Cyrillic М turns it into 14. NULL and В stay at 9 too.
    const struct { QVariant transitCase; int kind; } cases[] {
        {QVariant(), 9}, {QStringLiteral("В"), 9}, {QStringLiteral("M"), 9}, {QStringLiteral("М"), 14}};
    for (const auto &c : cases) {
        run(QStringLiteral("UPDATE jPRIL6 SET TransitCase=? WHERE ND=?"), {c.transitCase, kNd});
        // The update went past the form, so the header must be read again before DocId() can
        // follow it.
        form->DataRefresh();
        EXPECT_EQ(form->DocId(), c.kind) << c.transitCase.toString().toStdString();
    }
}

TEST_F(PageFormsTest, DeliveredSameCopiesTheDeclaredValuesAsChanges)
{
    run(QStringLiteral("INSERT INTO jTIR6 (ND) VALUES (?)"), {kNd});
    // The delivered weight 7 and the delivered value 9 are there to be overwritten: 7 by 1500.5,
    // and 9 by the NULL of G42.
    run(QStringLiteral("INSERT INTO jGDS6 (ND, G32, G33, G312, G35, G221, G42, G35_DELIV, G42_DELIV) VALUES "
                       "(?, 1, '8703', 'Автомобили', 1500.5, '840', NULL, 7, 9)"),
        {kNd});
    openDocument(10, kNd);
    auto form = show<Tir6Form>();
    ScriptedAnswerer answers;
    // The button fills the boxes as if they had been typed, so the archive stays as it was until
    // OnSave().
    form->findChild<QPushButton *>(QStringLiteral("cmdDeliveredSame"))->click();
    EXPECT_EQ(box(*form, "G33_DELIV")->text(), QStringLiteral("8703"));
    EXPECT_TRUE(stored(QStringLiteral("SELECT G33_DELIV FROM jGDS6 WHERE ND=?")).isEmpty()); // not yet in the archive
    form->OnSave();
    EXPECT_EQ(stored(QStringLiteral("SELECT G33_DELIV FROM jGDS6 WHERE ND=?")), QStringLiteral("8703"));
    EXPECT_EQ(stored(QStringLiteral("SELECT G312_DELIV FROM jGDS6 WHERE ND=?")), QStringLiteral("Автомобили"));
    // 1500.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(value(QStringLiteral("SELECT G35_DELIV FROM jGDS6 WHERE ND=?"), {kNd}).toDouble(), 1500.5);
    EXPECT_EQ(stored(QStringLiteral("SELECT G221_DELIV FROM jGDS6 WHERE ND=?")), QStringLiteral("840"));
    // An empty declared value empties the delivered one.
    EXPECT_TRUE(value(QStringLiteral("SELECT G42_DELIV FROM jGDS6 WHERE ND=?"), {kNd}).isNull());
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PageFormsTest, OneGoodsModeOfADestinationPageNeedsASingleItem)
{
    run(QStringLiteral("INSERT INTO jPRIL6 (ND) VALUES (?)"), {kNd});
    // A single item is the state in which the mode is allowed.
    run(QStringLiteral("INSERT INTO jPGDS6 (ND, G32) VALUES (?, 1)"), {kNd});
    openDocument(9, kNd);
    auto form = show<Pril6Form>();
    auto *check = form->findChild<QCheckBox *>(QStringLiteral("chkOnlyOneGds"));
    {
        // This answerer lives only for the first click, so its message is not counted with those
        // of the second part.
        ScriptedAnswerer answers;
        check->click();
        EXPECT_TRUE(check->isChecked());
        ASSERT_EQ(answers.shown().size(), 1);
        EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Не забудьте заполнить")));
        EXPECT_EQ(answers.shown().first().style, 64);
    }
    // The box must be clear and saved before the goods are added, so that the next click is again
    // an attempt to switch the mode on.
    check->click(); // cleared again
    form->OnSave();
    run(QStringLiteral("INSERT INTO jPGDS6 (ND, G32) VALUES (?, 2), (?, 3)"), {kNd, kNd});
    // The rows were added past the session, which would otherwise still count one item and allow
    // the mode.
    CurrentDocument::Session()->reloadGoods();
    ScriptedAnswerer answers;
    check->click();
    // The refusal takes the tick back, and the save below must not leave it in the header.
    EXPECT_FALSE(check->isChecked());
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.texts().first(),
              QStringLiteral("Перед включением режима декларирования партии одним товаром с наибольшим весом\r\n"
                             "удалите все товары, кроме одного."));
    EXPECT_EQ(answers.shown().first().style, 48);
    form->OnSave();
    // The column may hold NULL or 0 for an unset mode; COALESCE() makes both read as 0.
    EXPECT_EQ(value(QStringLiteral("SELECT COALESCE(OnlyOneGds, 0) FROM jPRIL6 WHERE ND=?"), {kNd}).toInt(), 0);
}

TEST_F(PageFormsTest, TransportKindMovesToThePlaceOfTheWindow)
{
    // The newer window: every goods item takes the header's kind when none has one, and only then.
    run(QStringLiteral("INSERT INTO jPRIL8 (ND, G26) VALUES (?, '30')"), {kNd});
    // Neither item has a kind, so both are to take the header's 30.
    run(QStringLiteral("INSERT INTO jPGDS8 (ND, G32) VALUES (?, 1), (?, 2)"), {kNd, kNd});
    openDocument(11, kNd);
    {
        // The inner block ends the form before the document is opened again.
        auto form = show<GTD_OUTForm>();
        EXPECT_EQ(box(*form, "VIDTRANS")->text(), QStringLiteral("30"));
        form->close();
    }
    // Both items are filled, not just the one on the screen.
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM jPGDS8 WHERE ND=? AND VIDTRANS='30'"), {kNd}).toInt(), 2);
    // Now one item has a kind and the other has none. The rule looks at all items together, so the
    // 20 on item 1 keeps item 2 from being filled with 30.
    run(QStringLiteral("UPDATE jPGDS8 SET VIDTRANS='20' WHERE G32=1"));
    run(QStringLiteral("UPDATE jPGDS8 SET VIDTRANS=NULL WHERE G32=2"));
    // The document is opened anew after each direct update, so that the form starts from the
    // changed rows.
    openDocument(11, kNd);
    // The temporary form lives to the end of this statement, long enough for close() to save what
    // showing it had changed.
    show<GTD_OUTForm>()->close();
    EXPECT_TRUE(value(QStringLiteral("SELECT VIDTRANS FROM jPGDS8 WHERE ND=? AND G32=2"), {kNd}).isNull());

    // The older window: the header takes the first item's kind when it has none; one it has stays.
    run(QStringLiteral("UPDATE jPRIL8 SET G26=NULL"));
    openDocument(11, kNd);
    show<Pril8Form>()->close();
    // With the header empty, the 20 of item 1 is taken; item 2 has none.
    EXPECT_EQ(stored(QStringLiteral("SELECT G26 FROM jPRIL8 WHERE ND=?")), QStringLiteral("20"));
    // The items now say 40 and the header 20. The header has a value of its own, so 20 must
    // remain.
    run(QStringLiteral("UPDATE jPGDS8 SET VIDTRANS='40'"));
    openDocument(11, kNd);
    auto older = show<Pril8Form>();
    EXPECT_EQ(older->DocId(), 11);
    older->close();
    EXPECT_EQ(stored(QStringLiteral("SELECT G26 FROM jPRIL8 WHERE ND=?")), QStringLiteral("20"));
}

} // namespace
