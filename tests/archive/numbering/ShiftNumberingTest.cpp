/*
 * Runs ShiftNumbering with nobody at the screen and checks which number the next document of a
 * journal then gets. The script method installs answerers for the two dialogs, first the choice of
 * a journal and then the entry of a number, and records what the second one proposed. The tests
 * compare those records, the messages shown and the counter stored in Config, and ask GetNewDocND
 * for a number to see the shift take effect.
 */
#include "NumberingTestHome.h"

#include "archive/numbering/mdlArchiveDocNumCounter.h"
#include "foundation/errors/MessageSeam.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace mdlArchiveDocNumCounter;

namespace {

class ShiftNumberingTest : public NumberingTestHome
{
protected:
    // Chooses the journal with this caption (none: cancels) and types the inputs in turn.
    void script(const QString &journal, QStringList inputs)
    {
        OptionsDialog::setAnswerer([this, journal](OptionsDialog &d) {
            for (QRadioButton *o : d.Option1) {
                // The caption has to match exactly. If none does, OK is still clicked with
                // whatever button was checked before, so a misspelt journal is not reported here.
                if (o->text() == journal)
                    o->setChecked(true);
            }
            (journal.isEmpty() ? d.CancelButton : d.OKButton)->click();
        });
        pending = inputs;
        frmAskParams::setAnswerer([this](frmAskParams &f) {
            proposed << f.Text1.at(1)->text();
            prompt = f.lblPreface->text();
            // A refused number makes the dialog come back, so running out of inputs has to cancel,
            // or the asking would never end.
            if (pending.isEmpty()) {
                f.CancelButton->click();
                return;
            }
            f.Text1.at(1)->setText(pending.takeFirst());
            f.OKButton->click();
        });
    }

    QStringList pending;
    // Gets one entry each time the number dialog is shown, before anything is typed. Calling
    // script again does not clear it, so entries add up over a whole test.
    QStringList proposed;
    QString prompt;
};

TEST_F(ShiftNumberingTest, TheEnteredNumberIsTheNextOneOfTheJournal)
{
    setStored(QStringLiteral("Last_TIR_XX"), 41);
    script(QStringLiteral("Транзитная декларация - МДП"), {QStringLiteral("123456"), QStringLiteral("0"),
                                                            QStringLiteral("abc"), QStringLiteral("12a")});
    ShiftNumbering();
    EXPECT_EQ(proposed.first(), QStringLiteral("42"));
    EXPECT_EQ(prompt, QStringLiteral("Введите порядковый номер (до 5 цифр), с которого следует начать нумерацию "
                                     "добавляемых в архив документов"));
    EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Допустимо не более 5 цифр."),
                                             QStringLiteral("Допустимо число больше 1."),
                                             QStringLiteral("Допустимо число больше 1."),
                                             QStringLiteral("Успешно сохранено.")}));
    EXPECT_EQ(proposed.last(), QStringLiteral("abc")); // asked again with the refused answer
    // Config keeps the last number used, not the next one: "12a" is taken as 12, 11 is stored, and
    // the next document gets 12.
    EXPECT_EQ(stored(QStringLiteral("Last_TIR_XX")).toInt(), 11);
    int kind = 5;
    EXPECT_EQ(GetNewDocND(*gArchiveDb, kind), QStringLiteral("10210000/211226/0100012"));
}

TEST_F(ShiftNumberingTest, OneRestartsTheJournalAtOne)
{
    addDocument(QStringLiteral("QENPRIM"), QStringLiteral("10210000/011226/0100077"), 77);
    // "1e5" is short enough to pass the check for five digits but counts as a large number, so it
    // brings the recommendation and a second question.
    script(QStringLiteral("Транзитная декларация"), {QStringLiteral("1e5"), QStringLiteral("1")});
    ShiftNumbering();
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_EQ(answers.texts().first(),
              QStringLiteral("Рекомендуется ввести ЗНАЧИТЕЛЬНО меньшее число, чтобы обеспечить достаточный запас до "
                             "максимального. Следующим за 99999 будет номер 1 (нумерация начнётся сначала)."));
    EXPECT_EQ(proposed.first(), QStringLiteral("78"));
    int kind = 0;
    // This read-only look takes no number, so the first GetNewDocND below still gives 1 and only
    // the second gives 2.
    EXPECT_EQ(GetDocCounter(*gArchiveDb, kind, true), 1);
    EXPECT_EQ(GetNewDocND(*gArchiveDb, kind), QStringLiteral("10210000/211226/0100001"));
    EXPECT_EQ(GetNewDocND(*gArchiveDb, kind), QStringLiteral("10210000/211226/0100002"));
}

TEST_F(ShiftNumberingTest, CancellingChangesNothing)
{
    setStored(QStringLiteral("Last_QENPRIM"), 5);
    script(QString(), {});
    ShiftNumbering();
    EXPECT_TRUE(proposed.isEmpty());
    // An empty text confirmed with OK ends the shift without a message or a second question. It
    // and the cancelled dialog below make the two entries in proposed.
    script(QStringLiteral("Вывоз товаров"), {QString()});
    ShiftNumbering();
    script(QStringLiteral("Вывоз товаров"), {});
    ShiftNumbering();
    EXPECT_EQ(proposed.size(), 2);
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(QStringLiteral("Last_QENPRIM")).toInt(), 5);
    EXPECT_EQ(stored(QStringLiteral("Last_PRIL8")), DbTypes::null());
}

} // namespace
