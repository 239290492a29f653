// The shared load, save and unload of the page forms, on a small page of the export kind.
#include "PageFormFixture.h"

#include "forms/commands/mdlButtonsDocForm.h"
#include "forms/pages/PageLayout.h"

namespace {

const QString kNd = QStringLiteral("10005000/221226/0000001");
constexpr int kExportKind = 11;

const PageLayout::Page &smallPage()
{
    using K = TdFormLayout::Kind;
    // The flag, not the array name, chooses the row: G05 and G32 are both in tGoods, yet G05
    // belongs to the header and G32 to the goods item. Index -1 gives the check box its bare name,
    // chkGTDInCust, by which a test finds it below.
    static const PageLayout::Page page = PageLayout::make({
        {"Frame2", 5, "Frame1", "ГТД",
         {{"G07", "tQEN", 1, false, "Номер"}, {"G05", "tGoods", 5, false, "Всего товаров"},
          {"G542", "tDate", 0, false, "Дата выпуска"}}},
        {"Frame2", 2, "Frame1", "Товар",
         {{"G32", "tGoods", 0, true, "№"}, {"G33", "tGoods", 1, true, "Код товара"},
          {"GTD_CUSTOM", "chkGTDInCust", -1, false, "Оригинал ГТД в таможне вывоза", K::Check}}},
    });
    return page;
}

class SmallPageForm : public PageDocForm
{
public:
    SmallPageForm() : PageDocForm(QStringLiteral("SmallPageForm"), QStringLiteral("Вывоз"), smallPage().table()) {}
    // The same kind goes to openDocument(), so the form and the session work on jPRIL8 and jPGDS8.
    int DocId() const override { return kExportKind; }
    using PageDocForm::Form_Activate;
};

class PageDocFormTest : public PageFormFixture
{
protected:
    // Adds the header alone or with item 1. Without goods, the form has to show a first item that
    // the archive does not hold yet. G05 and MODIFIED_D are left NULL so that a write to them can
    // be seen.
    void addExport(bool withGoods)
    {
        run(QStringLiteral("INSERT INTO jPRIL8 (ND, G07) VALUES (?, '10005000/211226/0000007')"), {kNd});
        if (withGoods)
            run(QStringLiteral("INSERT INTO jPGDS8 (ND, G32, G33) VALUES (?, 1, '8471300000')"), {kNd});
    }

    std::unique_ptr<SmallPageForm> show()
    {
        auto form = std::make_unique<SmallPageForm>();
        form->resize(700, 500);
        form->show();
        // Showing the form is not enough: the test makes the activation call itself, and a failed
        // load closes the window only there.
        form->Form_Activate();
        return form;
    }

    // Reads the first value as a number, whether the query counts rows or picks a column. NULL
    // comes back as 0, and the query needs one placeholder for the document number.
    int count(const QString &sql) { return value(sql, {kNd}).toInt(); }
    QString lockOf07() { return value(QStringLiteral("SELECT ND FROM NET_LOCKS WHERE WorkPlace='07'")).toString(); }
};

TEST_F(PageDocFormTest, ViewingWritesNothingAndShowsOne)
{
    addExport(false);
    openDocument(kExportKind, kNd);
    ScriptedAnswerer answers;
    auto form = show();
    ASSERT_TRUE(form->IsLoaded);
    EXPECT_FALSE(form->LoadError);
    EXPECT_EQ(box(*form, "G07")->text(), QStringLiteral("10005000/211226/0000007"));
    // Neither value is stored: G05 is NULL and there is no goods row. Both ones exist on the
    // screen only, as the queries after closing confirm.
    EXPECT_EQ(box(*form, "G05")->text(), QStringLiteral("1"));
    EXPECT_EQ(box(*form, "G32")->text(), QStringLiteral("1"));
    // Saving and closing are both tried, since either could write the shown defaults.
    form->OnSave();
    form->close();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM jPGDS8 WHERE ND=?")), 0);
    EXPECT_TRUE(value(QStringLiteral("SELECT MODIFIED_D FROM jPRIL8 WHERE ND=?"), {kNd}).isNull());
    EXPECT_TRUE(value(QStringLiteral("SELECT G05 FROM jPRIL8 WHERE ND=?"), {kNd}).isNull());
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(PageDocFormTest, FirstChangeWritesTheBoxTheStampTheOneAndTheFirstItem)
{
    addExport(false);
    openDocument(kExportKind, kNd);
    ScriptedAnswerer answers;
    auto form = show();
    // One typed box has to bring four writes: the goods row with number 1, its G33, the total G05
    // and the time stamp of the header.
    type(box(*form, "G33"), QStringLiteral("8471"));
    form->OnSave();
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM jPGDS8 WHERE ND=? AND G32=1"), {kNd}).toString(),
              QStringLiteral("8471"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM jPGDS8 WHERE ND=?")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT G05 FROM jPRIL8 WHERE ND=?")), 1);
    EXPECT_FALSE(value(QStringLiteral("SELECT MODIFIED_D FROM jPRIL8 WHERE ND=?"), {kNd}).isNull());
    // A check box is a change as well.
    form->findChild<QCheckBox *>(QStringLiteral("chkGTDInCust"))->click();
    // There is no OnSave() after the click, so closing itself has to save the change.
    form->close();
    // Zero and NULL both read as 0 here, so the test asks only for some non-zero value.
    EXPECT_NE(count(QStringLiteral("SELECT GTD_CUSTOM FROM jPRIL8 WHERE ND=?")), 0);
}

TEST_F(PageDocFormTest, ClosingFreesThisDocumentsLockOnly)
{
    addExport(true);
    openDocument(kExportKind, kNd);
    // Opening the document has taken the lock; without this, the empty result after closing would
    // prove nothing.
    ASSERT_EQ(lockOf07(), kNd);
    auto form = show();
    form->close();
    EXPECT_TRUE(lockOf07().isEmpty());

    // The workplace's lock already names the document the opening command has just taken.
    form = show();
    // The form still shows kNd while the lock row of the workplace names another document. Closing
    // has to compare the number before it frees the lock, or it would release the other document.
    run(QStringLiteral("INSERT OR REPLACE INTO NET_LOCKS (WorkPlace, DocId, ND) VALUES ('07', 11, 'OTHER')"));
    form->close();
    EXPECT_EQ(lockOf07(), QStringLiteral("OTHER"));
}

TEST_F(PageDocFormTest, MissingHeaderRowClosesAtFirstActivationSavingNothing)
{
    openDocument(kExportKind, kNd);
    // The lock is put in by hand so that the last check has something to see released, whatever
    // the opening did without a header row.
    run(QStringLiteral("INSERT OR REPLACE INTO NET_LOCKS (WorkPlace, DocId, ND) VALUES ('07', 11, ?)"), {kNd});
    ScriptedAnswerer answers;
    // The form is made here and not by show(), because the state between showing and activation is
    // what is looked at: the load has failed, but the window closes only in Form_Activate().
    auto form = std::make_unique<SmallPageForm>();
    form->show();
    EXPECT_TRUE(form->LoadError);
    EXPECT_FALSE(form->IsLoaded);
    form->Form_Activate();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM jPRIL8")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM jPGDS8")), 0);
    EXPECT_TRUE(lockOf07().isEmpty());
}

TEST_F(PageDocFormTest, RefusedSaveOffersRetryAndKeepsWhatWasTyped)
{
    addExport(true);
    openDocument(kExportKind, kNd);
    auto form = show();
    // Only updates of the header are refused. The goods row could be written on its own, so its
    // old value after the failed save shows that both are kept or dropped together.
    run(QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON jPRIL8 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    type(box(*form, "G07"), QStringLiteral("10005000/221226/0000009"));
    type(box(*form, "G33"), QStringLiteral("9401"));
    {
        // Retry leads to a second attempt, which the trigger refuses again, and Cancel ends it.
        // That makes exactly two messages and a false result.
        ScriptedAnswerer answers {{MessageSeam::Retry, MessageSeam::Cancel}};
        EXPECT_FALSE(mdlButtons::SaveDocForm(form.get()));
        EXPECT_EQ(answers.shown().size(), 2);
        EXPECT_EQ(answers.unexpected(), 0);
    }
    // Nothing is half-written: the goods row waits with the header.
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM jPGDS8 WHERE ND=?"), {kNd}).toString(), QStringLiteral("8471300000"));
    EXPECT_EQ(box(*form, "G07")->text(), QStringLiteral("10005000/221226/0000009"));
    EXPECT_EQ(box(*form, "G33")->text(), QStringLiteral("9401"));

    run(QStringLiteral("DROP TRIGGER refuse"));
    ScriptedAnswerer none;
    // Nothing is typed again before this save, so the values and their changed state must have
    // outlived the refusal.
    EXPECT_TRUE(mdlButtons::SaveDocForm(form.get()));
    EXPECT_EQ(value(QStringLiteral("SELECT G07 FROM jPRIL8 WHERE ND=?"), {kNd}).toString(),
              QStringLiteral("10005000/221226/0000009"));
    EXPECT_EQ(value(QStringLiteral("SELECT G33 FROM jPGDS8 WHERE ND=?"), {kNd}).toString(), QStringLiteral("9401"));
    EXPECT_TRUE(none.shown().isEmpty());
}

} // namespace
