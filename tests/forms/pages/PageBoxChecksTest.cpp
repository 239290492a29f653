// The box checks of a page form of the TIR carnet at destination: the carnet number and its
// sheet typed twice and unique together, and the goods number.
#include "PageFormFixture.h"

#include "forms/pages/PageLayout.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/frmAskParams.h"

#include <QApplication>
#include <QPushButton>

namespace {

const QString kNd = QStringLiteral("10005000/231226/0000003");
constexpr int kTirAtDestination = 10;

// The page is a function-local static, built on first use, so its table outlives the forms made
// from it.
const PageLayout::Page &checksPage()
{
    // The flag in each box entry tells whose row it shows: false for the header row in jTIR6, true
    // for the goods item in jGDS6, which is G32 alone here.
    static const PageLayout::Page page = PageLayout::make({
        {"Frame2", 13, "Frame1", "Книжка",
         {{"N_MDP", "tQen", 28, false, "Номер книжки МДП"}, {"G_LIST_NO", "tQen", 27, false, "Зелёный лист №"},
          {"PRIM", "tQen", 0, false, "Примечание"}}},
        {"Frame2", 3, "Frame1", "Товар", {{"G32", "tGoods", 0, true, "№"}}},
    });
    return page;
}

class ChecksPageForm : public PageDocForm
{
public:
    ChecksPageForm() : PageDocForm(QStringLiteral("ChecksPageForm"), QStringLiteral("МДП"), checksPage().table()) {}
    int DocId() const override { return kTirAtDestination; }
    using PageDocForm::Form_Activate;
};

class PageBoxChecksTest : public PageFormFixture
{
protected:
    void SetUp() override
    {
        PageFormFixture::SetUp();
        // The other document holds the pair 1234 and 2, while the tested one starts with neither.
        // A test can therefore enter the sheet and the number one after the other and meet the
        // clash only when both are in.
        run(QStringLiteral("INSERT INTO jTIR6 (ND, N_MDP, G_LIST_NO) VALUES ('OTHER', '1234', '2'), (?, NULL, NULL)"), {kNd});
        // Two goods items, so that 2 is a number already taken when it is typed over item 1.
        run(QStringLiteral("INSERT INTO jGDS6 (ND, G32) VALUES (?, 1), (?, 2)"), {kNd, kNd});
        openDocument(kTirAtDestination, kNd);
        // The switch is global, so its old value is kept for TearDown().
        m_checking = gChecking;
        gChecking = true;
        // Each showing of a parameter dialog takes the next answers; its title is recorded.
        frmAskParams::setAnswerer([this](frmAskParams &dialog) {
            titles << dialog.sTitle;
            // A script that has run out, or an empty entry, counts as Cancel, so an unplanned
            // dialog cannot hang the test.
            const QStringList answer = script.isEmpty() ? QStringList() : script.takeFirst();
            if (answer.isEmpty()) {
                dialog.CancelButton->click();
                return;
            }
            // Text1 is addressed from 1 and the answers from 0: answer 0 goes to box 1, answer 1
            // to box 2.
            for (int i = 0; i < answer.size(); ++i)
                dialog.Text1.at(i + 1)->setText(answer.at(i));
            dialog.OKButton->click();
        });
        form = showActive<ChecksPageForm>();
    }
    void TearDown() override
    {
        // The answerer captures this test object, so it is taken away before the object goes.
        frmAskParams::setAnswerer({});
        gChecking = m_checking;
        // The form goes before the base class closes the session and the archive under it.
        form.reset();
        PageFormFixture::TearDown();
    }

    // The checks run when a box loses the focus, hence the step to PRIM. Focus moves like this
    // only in the active window, which is why SetUp() uses showActive().
    void leave(const char *field, const QString &text)
    {
        type(box(*form, field), text);
        box(*form, "PRIM")->setFocus();
    }

    std::unique_ptr<ChecksPageForm> form;
    QList<QStringList> script;
    QStringList titles;
    bool m_checking = false;
};

TEST_F(PageBoxChecksTest, ACarnetNumberAnotherDocumentHoldsWithItsSheetIsTypedAgainAndReplaced)
{
    ScriptedAnswerer answers;
    // One dialog with one answer: the repeated entry, equal to what is typed.
    script = {{QStringLiteral("2")}};
    leave("G_LIST_NO", QStringLiteral("2")); // confirmed; no other carnet has it without a number
    EXPECT_EQ(titles, QStringList {QStringLiteral("Контроль ввода")});
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();

    // The first dialog confirms 1234. The pair 1234 and 2 belongs to the other document, so a
    // second dialog asks for both parts and gets 1235 and 2.
    script = {{QStringLiteral("1234")}, {QStringLiteral("1235"), QStringLiteral("2")}};
    leave("N_MDP", QStringLiteral("1234"));
    // The title of the sheet's own check is already in the list, so the comparison starts after
    // it.
    EXPECT_EQ(titles.mid(1), (QStringList {QStringLiteral("Контроль ввода"), QStringLiteral("Ввод уникального значения")}));
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("уже содержится в другой декларации")));
    EXPECT_EQ(box(*form, "N_MDP")->text(), QStringLiteral("1235"));
    form->OnSave();
    EXPECT_EQ(value(QStringLiteral("SELECT N_MDP || '/' || G_LIST_NO FROM jTIR6 WHERE ND=?"), {kNd}).toString(),
              QStringLiteral("1235/2"));
}

TEST_F(PageBoxChecksTest, CancelOfTheRepeatedEntryConfirmsNothingAndKeepsTheText)
{
    ScriptedAnswerer answers;
    // The answerer finds no answer text here and clicks Cancel.
    script = {{}};
    leave("G_LIST_NO", QStringLiteral("7"));
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Проверочный ввод не выполнен.")});
    EXPECT_EQ(box(*form, "G_LIST_NO")->text(), QStringLiteral("7"));
}

TEST_F(PageBoxChecksTest, AWrongGoodsNumberIsNamedAndNotWritten)
{
    // With items 1 and 2 stored, 0 is refused as a number and 2 as a duplicate.
    const struct { const char *typed, *message; } cases[] {
        {"0", "Некорректный номер товара!"},
        {"2", "Товар с номером 2 уже есть. Введите правильный номер."},
    };
    for (const auto &c : cases) {
        // A new answerer for each case makes text 0 the message of that case. If nothing was
        // shown, value(0) is an empty string and the comparison fails without a crash.
        ScriptedAnswerer answers;
        leave("G32", QString::fromUtf8(c.typed));
        EXPECT_EQ(answers.texts().value(0), QString::fromUtf8(c.message)) << c.typed;
        // The refused number must not stay marked as a change, or the save below would write it.
        EXPECT_FALSE(BoundBoxes::changed(box(*form, "G32"))) << c.typed;
    }
    ScriptedAnswerer answers;
    form->OnSave();
    // The inner query sorts the numbers first, so the joined text can be compared as a whole.
    EXPECT_EQ(value(QStringLiteral("SELECT group_concat(G32) FROM (SELECT G32 FROM jGDS6 WHERE ND=? ORDER BY G32)"), {kNd})
                  .toString(),
              QStringLiteral("1,2"));
}

} // namespace
