/*
 * Checks three guards on typed values: replacing a value that another document already holds,
 * confirming a value by typing it again, and validating the number of a goods item. ScriptedParams
 * answers the entry dialogs from a list and ScriptedAnswerer answers and records the messages, so
 * a test can tell from both logs what was asked. The archive holds EK-1 to EK-3 with blanks B1 to
 * B3. Re-entry is done on behalf of EK-3, so B1 and B2 clash while B3 is its own.
 */
#include "rules/checks/UniqueValues.h"

#include "documents/kinds/ArchiveFixture.h"
#include "documents/kinds/DocumentKinds.h"

#include "foundation/db/Recordset.h"
#include "foundation/ui/frmAskParams.h"

#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace {

using mdlEditAuto::UniqueValueItem;

// Each showing of a parameter dialog takes the next answers (nullopt: Cancel)
// and records what the dialog showed in its boxes before they were typed.
class ScriptedParams
{
public:
    explicit ScriptedParams(QList<std::optional<QStringList>> script) : m_script(std::move(script))
    {
        // The lambda holds this, so the object has to stay in place and outlive every dialog it
        // answers.
        frmAskParams::setAnswerer([this](frmAskParams &box) {
            titles << box.sTitle;
            prefaces << box.sPreface;
            QStringList shown;
            // The loop starts at 1 because element 0 is not one of the boxes to fill; answer 0
            // therefore goes into element 1.
            for (int i = 1; i < box.Text1.size(); ++i)
                shown << box.Text1.at(i)->text();
            before << shown;
            // An exhausted script cancels, so a dialog that asks more often than expected ends the
            // test instead of looping.
            const std::optional<QStringList> answer = m_script.isEmpty() ? std::nullopt : m_script.takeFirst();
            if (!answer) {
                box.CancelButton->click();
                return;
            }
            for (int i = 0; i < answer->size(); ++i)
                box.Text1.at(i + 1)->setText(answer->at(i));
            box.OKButton->click();
        });
    }
    // The answerer is static and would otherwise keep pointing at a destroyed object.
    ~ScriptedParams() { frmAskParams::setAnswerer({}); }

    // The three lists grow together, one entry for each showing, so the same index means the same
    // dialog.
    QStringList titles, prefaces;
    QList<QStringList> before;

private:
    QList<std::optional<QStringList>> m_script;
};

class UniqueValues : public ArchiveFixture
{
protected:
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        run(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN, G07, N_BLANK) VALUES ('EK-1', 'ЭК', 'R1', 'B1'),"
                           " ('EK-2', 'ЭК', 'R2', 'B2'), ('EK-3', 'ЭК', 'R3', 'B3')"));
    }

    // Builds a single item for the blank number. Its last member is the value the item takes when
    // the user cancels: empty here, a dash in the cancel test.
    QList<UniqueValueItem> blank(const QString &value)
    {
        return {{QStringLiteral("N_BLANK"), value, QStringLiteral("Номер бланка"), 8, QString(), QString()}};
    }
    // The items are changed in place, so callers read the accepted or fallback value from the list
    // they passed.
    bool reenter(QList<UniqueValueItem> &items)
    {
        return mdlEditAuto::ReenterUniqueValues(db(), gcDeclEx, QStringLiteral("EK-3"), items);
    }
};

TEST_F(UniqueValues, AUniqueOrEmptyValueAsksNothing)
{
    ScriptedAnswerer answers;
    ScriptedParams params({});
    // B9 is free, an empty value cannot clash, and B3 is held by EK-3 itself, which does not count
    // as another document.
    for (const QString &value : {QStringLiteral("B9"), QString(), QStringLiteral("B3")}) {
        QList<UniqueValueItem> items = blank(value);
        EXPECT_TRUE(reenter(items)) << value.toStdString();
        EXPECT_EQ(items.first().Value.toString(), value);
    }
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_TRUE(params.titles.isEmpty());
}

TEST_F(UniqueValues, AClashTakesANewValueThatNoOtherDocumentHolds)
{
    ScriptedAnswerer answers;
    // OK with nothing typed asks again; B2 clashes too and comes back typed; B7 is free.
    ScriptedParams params({QStringList {QString()}, QStringList {QStringLiteral("B2")}, QStringList {QStringLiteral("B7")}});
    QVariant value = QStringLiteral("B1");
    EXPECT_TRUE(mdlEditAuto::CheckUniqueValue(db(), gcDeclEx, QStringLiteral("EK-3"), QStringLiteral("N_BLANK"), value,
                                              QStringLiteral("Номер бланка"), 8, QString(), QString()));
    EXPECT_EQ(value.toString(), QStringLiteral("B7"));
    EXPECT_EQ(params.titles.first(), QStringLiteral("Ввод уникального значения"));
    // The box opens empty after the clash with B1 and again after the empty OK. Only the rejected
    // B2 is offered back for correction.
    EXPECT_EQ(params.before, (QList<QStringList> {{QString()}, {QString()}, {QStringLiteral("B2")}}));
    // Three dialogs give only two messages, since an empty entry is asked again without one.
    ASSERT_EQ(answers.shown().size(), 2); // the first clash and the typed one
    EXPECT_TRUE(answers.texts().at(1).startsWith(QStringLiteral("Номер бланка B2 уже содержится")));
}

TEST_F(UniqueValues, CancelGivesUpTheValue)
{
    ScriptedAnswerer answers;
    ScriptedParams params({std::nullopt});
    QList<UniqueValueItem> items = blank(QStringLiteral("B1"));
    // R1 belongs to EK-1 too, so both items clash. On Cancel each takes its own fallback, not the
    // value it came with.
    items.append({QStringLiteral("G07"), QStringLiteral("R1"), QStringLiteral("Рег. номер"), 0, QString(), QStringLiteral("-")});
    EXPECT_FALSE(reenter(items));
    EXPECT_EQ(items.at(0).Value.toString(), QString());
    EXPECT_EQ(items.at(1).Value.toString(), QStringLiteral("-"));
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Ввод уникального значения не выполнен."));
}

TEST_F(UniqueValues, AFailedLookUpKeepsTheValueAndIsNotUnique)
{
    QList<UniqueValueItem> free = blank(QStringLiteral("B9"));
    EXPECT_TRUE(reenter(free)); // the archive's columns are known
    // The table is renamed through a second connection after the columns were read through db().
    // The column check still passes and the search itself fails, which is the case wanted here.
    Database other;
    ASSERT_TRUE(other.open(db().fileName()));
    ASSERT_TRUE(other.executeScript(QStringLiteral("ALTER TABLE QENPRIM RENAME TO QENPRIM_OLD")));
    ScriptedAnswerer answers {{MessageSeam::Cancel}};
    ScriptedParams params({QStringList {QStringLiteral("B7")}});
    QList<UniqueValueItem> items = blank(QStringLiteral("B1"));
    EXPECT_FALSE(reenter(items));
    // Unlike Cancel in the entry dialog, a failed search does not replace the value with the
    // fallback.
    EXPECT_EQ(items.first().Value.toString(), QStringLiteral("B1"));
    EXPECT_TRUE(params.titles.isEmpty()); // no re-entry dialog
    EXPECT_EQ(answers.texts().last(), QStringLiteral("Не удалось проверить уникальность значения"));
}

TEST_F(UniqueValues, AColumnTheKindLacksIsNeverPastedIntoTheSearch)
{
    ScriptedAnswerer answers;
    // The text is not a column of the table, so the item is left out of the search and passes,
    // although EK-1 holds R1.
    QList<UniqueValueItem> items {{QStringLiteral("G07=G07 OR 1"), QStringLiteral("R1"), QStringLiteral("x"), 0, QString(), QString()}};
    EXPECT_TRUE(reenter(items));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST(ConfirmByReentry, RepeatedEntry)
{
    struct Case
    {
        const char *name;
        // One entry for each dialog in turn; nullopt cancels it.
        QList<std::optional<QStringList>> typed;
        QList<int> buttons; // of the mismatch question
        bool result;
        const char *value;
    };
    // The value starts as AB12. In the second case AB13 does not match it, OK agrees to a new
    // value, and AB14 typed twice replaces AB12. In the cases that end in false the value must
    // still be AB12, so nothing is written before the confirmation is complete.
    const QList<Case> cases {
        {"the same text confirms", {QStringList {"AB12"}}, {}, true, "AB12"},
        {"a new value and its repetition", {QStringList {"AB13"}, QStringList {"AB14"}, QStringList {"AB14"}},
         {MessageSeam::OK}, true, "AB14"},
        {"Cancel is no confirmation", {std::nullopt}, {}, false, "AB12"},
        {"Cancel of the new value", {QStringList {"AB13"}, std::nullopt}, {MessageSeam::OK}, false, "AB12"},
        {"giving up after a mismatch", {QStringList {"AB13"}}, {MessageSeam::Cancel}, false, "AB12"},
    };
    for (const Case &c : cases) {
        ScriptedAnswerer answers {c.buttons};
        ScriptedParams params(c.typed);
        QString value = QStringLiteral("AB12");
        EXPECT_EQ(mdlEditAuto::ConfirmByReentry(value, QStringLiteral("Номер"), 4, QStringLiteral("????")), c.result)
            << c.name;
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.name;
        EXPECT_EQ(params.titles.value(0), QStringLiteral("Контроль ввода")) << c.name;
        EXPECT_EQ(params.prefaces.value(0), QStringLiteral("Введите повторно для проверки")) << c.name;
        for (const QStringList &shown : params.before)
            EXPECT_EQ(shown, QStringList {QString()}) << c.name; // emptied before every showing
    }
    // An empty value needs no confirmation; a dialog would have been cancelled by the empty script
    // and logged.
    ScriptedParams none({});
    QString empty;
    EXPECT_TRUE(mdlEditAuto::ConfirmByReentry(empty, QStringLiteral("Номер"), 0, QString()));
    EXPECT_TRUE(none.titles.isEmpty());
}

TEST_F(UniqueValues, GoodsNumbers)
{
    run(QStringLiteral("INSERT INTO QENDOP (ND, G32) VALUES ('EK-3', 1), ('EK-3', 2)"));
    auto goods = Recordset::open(db(), QStringLiteral("SELECT * FROM QENDOP WHERE ND='EK-3' ORDER BY G32"));
    ASSERT_TRUE(goods && goods->isOpen());
    // The current row is the item being edited, so its own number 1 is accepted while 2 belongs to
    // another row.
    goods->moveFirst(); // item 1 is edited
    // The leading digits count, so "3 шт" passes as 3. Zero, text without a number and 99999 are
    // refused with the same message.
    const struct { const char *text; bool ok; const char *message; } cases[] {
        {"0", false, "Некорректный номер товара!"},
        {"абв", false, "Некорректный номер товара!"},
        {"", false, "Некорректный номер товара!"},
        {"99999", false, "Некорректный номер товара!"},
        {"1", true, nullptr},
        {"3 шт", true, nullptr},
        {"2", false, "Товар с номером 2 уже есть. Введите правильный номер."},
    };
    for (const auto &c : cases) {
        ScriptedAnswerer answers;
        EXPECT_EQ(mdlEditAuto::CheckGoodsNumber(QString::fromUtf8(c.text), goods.get()), c.ok) << c.text;
        EXPECT_EQ(answers.texts(), c.message ? QStringList {QString::fromUtf8(c.message)} : QStringList {}) << c.text;
    }
    // Looking for duplicates must leave the recordset on the edited item, or later edits would
    // reach the wrong row.
    EXPECT_EQ(goods->value(QStringLiteral("G32")).toInt(), 1);
}

} // namespace
