/*
 * Checks how ErrorHandle turns the pending failure into a message and the user's reply into a
 * decision such as Retry, Skip, GiveUp or NotHandled. A test first sets a failure number and
 * description, then calls a handler while a ScriptedAnswerer supplies the replies in order and
 * records the boxes. The number chooses the wording, and for locks the description supplies the
 * user, machine and table. Several tests also check that the failure is still pending after the
 * question, because callers may need it afterwards.
 */
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "support/ScriptedAnswerer.h"

#include <gtest/gtest.h>

using namespace ErrorHandle;
using MessageSeam::Abort;
using MessageSeam::Cancel;
using MessageSeam::Ignore;
using MessageSeam::OK;

namespace {
const QString lockMain = QStringLiteral("В данный момент нужная Вам таблица занята другим пользователем");
// The words before the apostrophes matter: the lock texts look up "user", "machine" and "table"
// and take the quoted text after them.
const QString whoHolds = QStringLiteral("user 'Иванов', machine 'PC-7', table 'GOODS': locked");

// Keeps a failure pending for the length of a scope. Clearing it in the destructor keeps one loop
// round or test from passing its failure to the next.
struct Pending
{
    Pending(qint32 number, const QString &description) { PendingError::set(number, description); }
    ~Pending() { PendingError::clear(); }
};
} // namespace

TEST(ErrorHandleLockText, EveryLockNumberGetsItsText)
{
    const QString s = QStringLiteral(" пользователем 'Иванов' на компьютере 'PC-7'");
    // The description is the same in every row, yet some texts leave out who holds the lock: 3045,
    // 3050, 3059 and 3188 have fixed wording. Only 3008 and 3262 name the table.
    const struct { int number; QString text; } cases[] = {
        {3008, QStringLiteral("Таблица GOODS заблокирована") + s},
        {3262, QStringLiteral("Таблица GOODS заблокирована") + s},
        {3045, QStringLiteral("База данных заблокирована другим процессом")},
        {3050, QStringLiteral("База данных заблокирована другим процессом")},
        {3059, QStringLiteral("Операция не выполнена. Выполнение прервано пользователем")},
        {3186, QStringLiteral("Сохранение невозможно; данные заблокированы") + s},
        {3187, QStringLiteral("Чтение невозможно; данные заблокированы") + s},
        {3188, QStringLiteral("Обновление невозможно; данные заблокированы другим процессом на этом компьютере")},
        {3260, QStringLiteral("Обновление невозможно; данные заблокированы") + s},
        {3356, QStringLiteral("База данных открыта") + s},
    };
    for (const auto &c : cases) {
        Pending failure(c.number, whoHolds);
        QString text;
        EXPECT_TRUE(GetLockErrorText(text)) << c.number;
        EXPECT_EQ(text, c.text) << c.number;
    }
}

TEST(ErrorHandleLockText, UnknownWhoLeavesTheApostrophesEmptyAndOtherNumbersAreNoLock)
{
    {
        // Without quoted words in the description the sentence keeps its form, with nothing
        // between the apostrophes.
        Pending failure(3260, QStringLiteral("Could not update; currently locked."));
        QString text;
        ASSERT_TRUE(GetLockErrorText(text));
        EXPECT_EQ(text, QStringLiteral("Обновление невозможно; данные заблокированы пользователем '' на компьютере ''"));
    }
    // Several of these numbers lie between the lock numbers or close to them, so the check cannot
    // be a simple range. When it returns false, the caller's text must stay untouched.
    for (int number : {0, 53, 2999, 3022, 3700, 3701, 3999}) {
        Pending failure(number, whoHolds);
        QString text = QStringLiteral("unchanged");
        EXPECT_FALSE(GetLockErrorText(text)) << number;
        EXPECT_EQ(text, QStringLiteral("unchanged"));
    }
}

TEST(ErrorHandleWords, ExtractQuotedWordFindsTheTextInApostrophes)
{
    // The word is found in either letter case, and spaces inside the apostrophes are trimmed. A
    // missing closing apostrophe takes the rest of the text, so "table 'GOODS" gives GOODS. A word
    // with no quoted text after it, or an empty word, gives an empty result.
    const struct { QString description, word, result; } cases[] = {
        {QStringLiteral("locked by USER ' admin ' on machine 'PC1'"), QStringLiteral("user"), QStringLiteral("admin")},
        {QStringLiteral("locked by user 'admin' on machine 'PC1'"), QStringLiteral("machine"), QStringLiteral("PC1")},
        {QStringLiteral("table 'GOODS"), QStringLiteral("table"), QStringLiteral("GOODS")},
        {QStringLiteral("no user named here"), QStringLiteral("user"), QString()},
        {QStringLiteral("nothing"), QStringLiteral("user"), QString()},
        {QStringLiteral("user'"), QStringLiteral("user"), QString()},
        {QString(), QStringLiteral("user"), QString()},
        {QStringLiteral("user 'x'"), QString(), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ExtractQuotedWord(c.description, c.word), c.result) << c.description.toStdString();
    // GetErrorWord makes the same search in the description of the pending failure.
    Pending failure(3260, QStringLiteral("user 'Пётр'"));
    EXPECT_EQ(GetErrorWord(QStringLiteral("user")), QStringLiteral("Пётр"));
}

TEST(ErrorHandleDb, UserInterruptAsksRetryCancelEvenForAbortRetryIgnore)
{
    Pending failure(3059, QStringLiteral("interrupted"));
    ScriptedAnswerer answers({Cancel, MessageSeam::Retry});
    // The second argument normally changes the choice of buttons, but an interrupt ignores it:
    // Cancel means GiveUp and Retry means Retry.
    EXPECT_EQ(HandleDbError(QStringLiteral("при чтении"), true), GiveUp);
    EXPECT_EQ(HandleDbError(QStringLiteral("при чтении"), true), Retry);
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.shown().at(0).style, 37);
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Операция не выполнена. Выполнение прервано пользователем."));
    EXPECT_EQ(AskOnUserAbort(), GiveUp); // unscripted: a retry question gives up
    // With another number pending, AskOnUserAbort declines without asking, so the count of boxes
    // stays at three.
    PendingError::set(3022, QStringLiteral("dup"));
    EXPECT_EQ(AskOnUserAbort(), NotHandled);
    EXPECT_EQ(answers.shown().size(), 3);
}

TEST(ErrorHandleDb, OrdinaryFailureIsAskedWithTheErrorText)
{
    Pending failure(3022, QStringLiteral("Дубликат"));
    // Ignore becomes Skip, while Abort and Cancel both become GiveUp. The first two calls pass
    // true and the last does not, which is why the style changes from 274 to 21.
    ScriptedAnswerer answers({Ignore, Abort, Cancel});
    EXPECT_EQ(HandleDbError(QStringLiteral("при сохранении"), true), Skip);
    EXPECT_EQ(HandleDbError(QStringLiteral("при сохранении"), true), GiveUp);
    EXPECT_EQ(HandleDbError(QStringLiteral("при сохранении")), GiveUp);
    ASSERT_EQ(answers.shown().size(), 3);
    EXPECT_EQ(answers.shown().at(0).style, 274);
    EXPECT_EQ(answers.shown().at(2).style, 21);
    // The caller's words follow the number in the heading, and the description stands below it
    // after a blank line.
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Ошибка 3022 при сохранении:\n\nДубликат\n"));
    EXPECT_EQ(PendingError::number(), 3022);
}

TEST(ErrorHandleDb, LockFailureGoesToTheDetailsBox)
{
    Pending failure(3260, whoHolds);
    ScriptedAnswerer answers({Cancel, MessageSeam::Retry});
    EXPECT_EQ(HandleDbError(QStringLiteral("при записи")), GiveUp);
    EXPECT_EQ(HandleDbError(QStringLiteral("при записи"), true), Retry);
    ASSERT_EQ(answers.shown().size(), 2);
    const MessageSeam::Request &box = answers.shown().at(0);
    // A lock splits the message: the general sentence is the main text, while the number, the
    // caller's words and the particular lock text go to the details.
    EXPECT_EQ(box.text, lockMain);
    EXPECT_EQ(box.style, 21);
    EXPECT_EQ(answers.shown().at(1).style, 274);
    EXPECT_FALSE(box.noDetails);
    EXPECT_EQ(box.details, QStringLiteral("Ошибка 3260 при записи:\n\nОбновление невозможно; данные заблокированы "
                                          "пользователем 'Иванов' на компьютере 'PC-7'"));
    // Building the message must not alter the failure: the number and the raw description are
    // still there after both questions.
    EXPECT_EQ(PendingError::number(), 3260);
    EXPECT_EQ(PendingError::description(), whoHolds);
}

TEST(ErrorHandleLock, OnlyLockFailuresAreHandled)
{
    ScriptedAnswerer answers({Cancel, MessageSeam::Retry});
    // For a failure that is not a lock the handler shows nothing and leaves the number pending, so
    // another handler can still deal with it. The scripted replies stay unused for the calls
    // below.
    for (int number : {3022, 3100, 3701, 53}) {
        Pending failure(number, whoHolds);
        EXPECT_EQ(HandleLockError(QStringLiteral("CopyRecord")), NotHandled) << number;
        EXPECT_EQ(PendingError::number(), number);
    }
    EXPECT_TRUE(answers.shown().isEmpty());
    Pending failure(3188, QStringLiteral("x"));
    EXPECT_EQ(HandleLockError(QStringLiteral("CopyRecord")), GiveUp);
    EXPECT_EQ(HandleLockError(QStringLiteral("CopyRecord")), Retry);
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.shown().at(0).style, 53);
    EXPECT_EQ(answers.shown().at(0).text, lockMain);
}

TEST(ErrorHandleFile, FileNumbersGetTheFixedTexts)
{
    // For 53, 61 and 76 a fixed text replaces the description. 58 and 3022 have none here, so the
    // description is shown as it came.
    const struct { int number; QString shown; } cases[] = {
        {53, QStringLiteral("Файл не найден.")},
        {61, QStringLiteral("Нет места для записи файла.")},
        {76, QStringLiteral("Путь не найден.")},
        {58, QStringLiteral("File already exists")},
        {3022, QStringLiteral("File already exists")},
    };
    for (const auto &c : cases) {
        Pending failure(c.number, QStringLiteral("File already exists"));
        // A new answerer in each round makes the count of one refer to this number alone.
        ScriptedAnswerer answers({Cancel});
        EXPECT_EQ(HandleFileError(QStringLiteral("при копировании")), GiveUp);
        ASSERT_EQ(answers.shown().size(), 1);
        EXPECT_EQ(answers.texts().at(0),
                  QStringLiteral("Ошибка %1 при копировании:\n\n%2\n").arg(c.number).arg(c.shown));
    }
    Pending failure(70, QStringLiteral("busy"));
    ScriptedAnswerer answers({Ignore});
    // With both flags set, number 70 is shown as a fixed explanation followed by the caller's text
    // on a new line, with no error number. Ignore is returned as Skip.
    EXPECT_EQ(HandleFileError(QStringLiteral("a.txt"), true, true), Skip);
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Нет доступа: файл занят другой программой или другим "
                                                    "пользователем, либо дискета защищена от записи.\r\na.txt"));
    EXPECT_EQ(answers.shown().at(0).style, 274);
}

TEST(ErrorHandleExtMsgBox, SetsThePendingFailureAsideAndRestoresIt)
{
    Pending failure(3022, QStringLiteral("dup"));
    ScriptedAnswerer answers;
    // Starts as true, so the check below also fails if the answerer is never called.
    bool pendingWhileShown = true;
    // Looks at the pending failure while the box is up. It must be set aside at that moment and be
    // back, with its number and description, once ExtMsgBox returns.
    MessageSeam::setAnswerer([&](const MessageSeam::Request &) {
        pendingWhileShown = PendingError::isSet();
        return MessageSeam::Answer {MessageSeam::No, true};
    });
    bool state = false;
    EXPECT_EQ(ExtMsgBox(QStringLiteral("подробно"), QStringLiteral("Главное"), 4, false, QString(), &state,
                        QStringLiteral("Больше не спрашивать")),
              MessageSeam::No);
    EXPECT_FALSE(pendingWhileShown);
    // The tick in the answer is written back through the pointer given by the caller.
    EXPECT_TRUE(state);
    EXPECT_EQ(PendingError::number(), 3022);
    EXPECT_EQ(PendingError::description(), QStringLiteral("dup"));
}

TEST(ErrorHandleExtMsgBox, CheckBoxOnlyWhenItsStateIsGiven)
{
    ScriptedAnswerer answers({OK, OK});
    bool state = true;
    // Without a pointer for the state there is nowhere to keep a tick, so no check box is shown,
    // and the details button gets its default caption.
    ExtMsgBox(QStringLiteral("d"), QStringLiteral("m"), 64);
    ExtMsgBox(QStringLiteral("d"), QStringLiteral("m"), 64, true, QStringLiteral("Ещё"), &state);
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_FALSE(MessageSeam::showsCheckBox(answers.shown().at(0)));
    EXPECT_EQ(answers.shown().at(0).detailsCaption, QStringLiteral("С&ведения"));
    EXPECT_TRUE(MessageSeam::showsCheckBox(answers.shown().at(1)));
    // The state goes both ways: the box opens ticked because it was true, and the scripted OK
    // carries no tick, so it ends as false.
    EXPECT_TRUE(answers.shown().at(1).checkBoxState);
    EXPECT_TRUE(answers.shown().at(1).noDetails);
    EXPECT_FALSE(state);
    // No failure was pending before the boxes, and restoring must not create one.
    EXPECT_FALSE(PendingError::isSet());
}
