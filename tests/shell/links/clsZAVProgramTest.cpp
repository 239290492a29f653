/*
 * Checks the calls between sibling programs, first through clsZAVProgram with a made-up library
 * and then through the finance program with its own data files. In the first part a parameter list
 * is packed into a block of fixed size, the registered routine receives it, and the block it
 * leaves behind is unpacked into the same list. TestProgram keeps the block received and supplies
 * the one to answer with, so both directions can be checked byte by byte. In the second part
 * FinanceWindow::setAnswerer plays the user who chooses a row or cancels.
 */
#include "shell/links/clsZAVFinance.h"
#include "shell/links/clsZAVProgram.h"

#include "platform/finance/ProgramLibraries.h"
#include "shell/settings/DirectorySettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "platform/finance/FinanceData.h"
#include "platform/finance/FinanceWindow.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// Stores the value as four little-endian bytes whatever the machine's own byte order, as the block
// layout requires.
void putInt(QByteArray &block, qsizetype pos, qint32 value) { qToLittleEndian(value, block.data() + pos); }

// A sibling program whose library "test.dll" records the block it gets and answers with a prepared one.
class TestProgram : public clsZAVProgramIntf
{
public:
    // Ends with a slash, because the library's file name is appended to it directly; empty stands
    // for a program whose path is not set.
    QString folder;
    QByteArray received;
    QByteArray answer; // empty: the block is left as sent
    // Counts the blocks that reached the routine, so 0 proves that a call was refused beforehand.
    int calls = 0;
    int unloads = 0;

    QString ProgTitle() const override { return s("Тест"); }
    QString ProgId() const override { return s("TEST"); }
    QString ProgPath() const override { return folder; }
    QString ProgDll() const override { return s("test.dll"); }
    bool DLLCall(const QString &name, qint32 no, QByteArray *block) override
    {
        return ProgramLibraries::find(ProgDll(), name)(folder, no, block) != 0;
    }
    void DLLUnloadModuleCall() override { ++unloads; }
};

class SiblingCall : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program.folder = home.filePath(s("test")) + QLatin1Char('/');
        QDir().mkpath(program.folder);
        // An empty file is enough: the caller looks for the file in the folder, while the code
        // that runs is the routine registered below.
        QFile(program.folder + s("test.dll")).open(QIODevice::WriteOnly);
        ProgramLibraries::registerRoutine(s("test.dll"), s("Call"), [this](const QString &, qint32, QByteArray *block) {
            ++program.calls;
            // The block is copied before the answer overwrites it, since both travel in the same
            // buffer.
            program.received = *block;
            if (!program.answer.isEmpty())
                *block = program.answer;
            return 1;
        });
        caller.setClientProgramClass(&program);
    }

    // The registered routine captures the fixture, so it must not stay registered after the
    // fixture is gone.
    void TearDown() override { ProgramLibraries::registerRoutine(s("test.dll"), s("Call"), {}); }

    // Builds an answer as the caller expects it: the count at offset 0, then for each string its
    // length in four bytes followed by its bytes. Each parameter takes two strings, name and
    // value, so {10000, 0} is one parameter with a long name and an empty value. The count is
    // given separately, which lets a test announce a number that the strings do not match.
    static QByteArray answerWithLengths(const QList<qint32> &lengths, qint32 count)
    {
        QByteArray block(clsZAVProgram::kBlockSize, '\0');
        putInt(block, 0, count);
        qsizetype pos = 4;
        for (qint32 length : lengths) {
            putInt(block, pos, length);
            pos += 4;
            for (qint32 i = 0; i < length && pos < block.size(); ++i)
                block[pos++] = 'a';
        }
        return block;
    }

    TempHome home;
    // The caller works through a pointer to this object, so it is declared before the caller and
    // destroyed after it.
    TestProgram program;
    clsZAVProgram caller;
};

TEST_F(SiblingCall, CallWithoutParamsSendsTheWindowHandleAloneAndReadsTheAnswerBack)
{
    ScriptedAnswerer answers;
    ASSERT_TRUE(caller.ZAVProgCallWithoutParams(s("Call"), 7, false));
    ASSERT_EQ(program.received.size(), clsZAVProgram::kBlockSize);
    // The block starts with the count 1, then the name's length 17 at offset 4, and the 17 letters
    // of the name from offset 8.
    EXPECT_EQ(qFromLittleEndian<qint32>(program.received.constData()), 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(program.received.constData() + 4), 17);
    EXPECT_EQ(program.received.mid(8, 17), QByteArray("APPLICATIONHANDLE"));
    EXPECT_TRUE(answers.texts().isEmpty());

    // The answer replaces the caller's list; an empty answer leaves it empty.
    program.answer = answerWithLengths({}, 0);
    ZAVProgramParams params {std::make_shared<clsZAVProgramParam>(s("A"), s("Б"))};
    ASSERT_TRUE(caller.ZAVProgCall(s("Call"), 1, params, false));
    EXPECT_TRUE(params.isEmpty());
    // Offset 13 is the first byte of the value: 4 bytes of count, 4 of name length, 1 for the name
    // "A" and 4 of value length.
    EXPECT_EQ(program.received.mid(8 + 1 + 4, 1), QByteArray("\xc1")) << "values travel in code page 1251";
}

TEST_F(SiblingCall, WhatDoesNotFitIsRefusedBeforeAnyCall)
{
    struct Case
    {
        ZAVProgramParams params;
        const char *message;
    };
    // The first list fails on size, as 40000 characters do not fit the block; the second holds one
    // null pointer, which is not the same as an empty list.
    const QList<Case> cases = {
        {{std::make_shared<clsZAVProgramParam>(s("BIG"), QString(40000, QLatin1Char('x')))},
         "Ошибка при передаче данных: переполнение буфера параметров"},
        {{nullptr}, "Ошибка при передаче данных: класс параметра не инициализирован"},
    };
    // Taken by value because ZAVProgCall needs a list it may change, and the cases are const.
    for (Case c : cases) {
        ScriptedAnswerer answers({MessageSeam::OK});
        EXPECT_FALSE(caller.ZAVProgCall(s("Call"), 1, c.params, false));
        EXPECT_EQ(answers.texts(), QStringList {s(c.message)});
    }
    EXPECT_EQ(program.calls, 0);
}

TEST_F(SiblingCall, AnswersAreCheckedAgainstTheirLimitsAndTheBlock)
{
    struct Case
    {
        QList<qint32> lengths;
        qint32 count;
        bool ok;
        const char *message;
    };
    // The limits are tried on both sides: a length of 10000 passes and 10001 does not, and
    // negative numbers are refused with the same texts as too large ones. In the last row each
    // name with its empty value takes 4 + 10000 + 4 = 10008 bytes, so three of them end at offset
    // 30028. The fourth name would run from 30032 to 40032, although each single length is within
    // its limit.
    const QList<Case> cases = {
        {{10000, 0}, 1, true, nullptr},
        {{10001}, 1, false, "Ошибка при приеме параметров: слишком длинная строка (10001>10000)"},
        {{-1}, 1, false, "Ошибка при приеме параметров: слишком длинная строка (-1>10000)"},
        {{}, 1001, false, "Ошибка при приеме параметров: слишком большое число параметров (1001>1000)"},
        {{}, -2, false, "Ошибка при приеме параметров: слишком большое число параметров (-2>1000)"},
        // Four names of 10,000 bytes: the fourth would end past the block.
        {{10000, 0, 10000, 0, 10000, 0, 10000, 0}, 4, false, "Ошибка при приеме параметров: ответ выходит за границу буфера"},
    };
    for (const Case &c : cases) {
        program.answer = answerWithLengths(c.lengths, c.count);
        ScriptedAnswerer answers({MessageSeam::OK});
        ZAVProgramParams params;
        EXPECT_EQ(caller.ZAVProgCall(s("Call"), 1, params, false), c.ok) << c.count;
        EXPECT_EQ(answers.texts(), c.message ? QStringList {s(c.message)} : QStringList {}) << c.count;
        // After a refused answer the list may have no first element, so it is read only on
        // success.
        if (c.ok) {
            EXPECT_EQ(params.first()->Name.size(), 10000);
        }
    }
}

TEST_F(SiblingCall, TheLibraryIsTakenOnlyFromItsFolderAndOnlyWithTheNamedRoutine)
{
    {
        ScriptedAnswerer answers;
        EXPECT_FALSE(caller.ZAVProgCallWithoutParams(s("Missing"), 1, false)) << "no such routine: no message";
        EXPECT_TRUE(answers.texts().isEmpty());
        // The library counts as loaded even though the routine was not found, so FreeZAVProg still
        // has something to unload.
        EXPECT_TRUE(caller.isLoaded());
        caller.FreeZAVProg(false);
        EXPECT_EQ(program.unloads, 1);
        EXPECT_FALSE(caller.isLoaded());
    }
    // Removed only after the unloading, so that the next call has to look for the file again.
    QFile::remove(program.folder + s("test.dll"));
    {
        ScriptedAnswerer answers({MessageSeam::OK});
        EXPECT_FALSE(caller.ZAVProgCallWithoutParams(s("Call"), 1, false));
        EXPECT_EQ(answers.texts(), QStringList {s("Файл не найден: ") + QDir::toNativeSeparators(program.folder + s("test.dll"))});
        // The last argument true suppresses the message: the call still fails, but the number of
        // texts stays at 1.
        EXPECT_FALSE(caller.ZAVProgCallWithoutParams(s("Call"), 1, true));
        EXPECT_EQ(answers.texts().size(), 1) << "NoMsg keeps quiet";
    }
    // With an empty path the message names the program by its ProgTitle() and no file is
    // mentioned.
    program.folder.clear();
    ScriptedAnswerer answers({MessageSeam::OK});
    EXPECT_FALSE(caller.ZAVProgCallWithoutParams(s("Call"), 1, false));
    EXPECT_EQ(answers.texts(), QStringList {s("Не задан путь к Тест")});
    EXPECT_EQ(program.calls, 0);
}

TEST(FinanceProgram, ChoosesAContractOrAnAccountFromItsOwnDataInItsFolder)
{
    TempHome home;
    // A global that tells the finance program its folder; it is cleared at the end so that later
    // tests do not see this temporary home.
    gFinanceDir = home.filePath(s("fin"));
    QDir().mkpath(gFinanceDir);
    QFile(gFinanceDir + s("/finance.dll")).open(QIODevice::WriteOnly);
    ZAVProgramParams none;
    {
        ScriptedAnswerer answers({MessageSeam::OK});
        EXPECT_FALSE(ZAVFinance().FinanceCall(4, none, false)) << "no data yet";
        EXPECT_TRUE(answers.texts().value(0).startsWith(s("В папке программы Zav-Финансы")));
    }
    FinanceData::Book book;
    // Two contracts of one customer: the caller will ask for the second, so a window that simply
    // stood on the first row would return Д-16 and fail the test.
    book.contracts = {{s("Д-16"), QDate(2026, 1, 10), s("ООО Ромашка")}, {s("Д-17"), QDate(2026, 2, 1), s("ООО Ромашка")}};
    book.accounts = {{s("40702810000000000001"), s("Сбербанк"), s("643")}};
    ASSERT_TRUE(FinanceData::write(gFinanceDir, book));

    int shown = 0;
    // Runs in place of the user for each window and counts it. It captures a local variable, so it
    // has to be replaced before the test ends.
    FinanceWindow::setAnswerer([&shown](FinanceWindow &w) {
        ++shown;
        w.choose(); // stands on the row the caller named
    });
    ZAVProgramParams params {std::make_shared<clsZAVProgramParam>(s("CONTRACT_NO"), s("Д-17"))};
    ScriptedAnswerer answers;
    ASSERT_TRUE(ZAVFinance().FinanceCall(4, params, false));
    QStringList returned;
    for (const auto &p : params)
        returned << p->Name + s("=") + p->Value;
    // The list went in with one parameter and comes back with two: the number that was asked for
    // and the date of that contract, 1 February 2026, written as day, month and year.
    EXPECT_EQ(returned, (QStringList {s("CONTRACT_NO=Д-17"), s("CONTRACT_DATE=01.02.2026")}));

    ZAVProgramParams account;
    ASSERT_TRUE(ZAVFinance().FinanceCall(5, account, false));
    ASSERT_EQ(account.size(), 1);
    EXPECT_EQ(account.first()->Name, s("ACCOUNTNUM"));
    EXPECT_EQ(account.first()->Value, s("40702810000000000001"));

    // Replaces the counting answerer, so the cancelled window below does not add to shown.
    FinanceWindow::setAnswerer([](FinanceWindow &w) { w.reject(); });
    ZAVProgramParams cancelled;
    EXPECT_FALSE(ZAVFinance().FinanceCall(4, cancelled, false)) << "nothing chosen";
    FinanceWindow::setAnswerer({});
    EXPECT_FALSE(ZAVFinance().FinanceCallWithoutParams(77, false));
    ZAVFinance().FreeFinance();
    // The two windows are those of calls 4 and 5 that ended in a choice.
    EXPECT_EQ(shown, 2);
    EXPECT_TRUE(answers.texts().isEmpty());
    gFinanceDir.clear();
}

TEST(FinanceProgram, ItsWindowKeepsWhatIsEnteredAndRefusesAnUnreadableDate)
{
    TempHome home;
    const QString folder = home.filePath(s("fin"));
    FinanceWindow window(FinanceWindow::Edit, folder);
    ASSERT_TRUE(window.Load());
    // The row has to exist before its cells are used, because item(0, 0) is null in an empty
    // table.
    window.addRow();
    window.contracts()->item(0, 0)->setText(s("Д-1"));
    // Has the right form but names no real day, so a check of the pattern alone would let it
    // through. The message counts rows from 1, so table row 0 is reported as row 1.
    window.contracts()->item(0, 1)->setText(s("31.02.2026"));
    {
        ScriptedAnswerer answers({MessageSeam::OK});
        EXPECT_FALSE(window.saveBook());
        EXPECT_EQ(answers.texts(), QStringList {s("Дата договора в строке 1 не распознана: «31.02.2026». Введите дату как ДД.ММ.ГГГГ.")});
        EXPECT_FALSE(FinanceData::exists(folder)) << "nothing written";
    }
    window.contracts()->item(0, 1)->setText(s("28.02.2026"));
    ASSERT_TRUE(window.saveBook());
    FinanceData::Book book;
    // Reads the book back from the folder and not from the window, which proves that the corrected
    // date was really written.
    ASSERT_TRUE(FinanceData::read(folder, book));
    ASSERT_EQ(book.contracts.size(), 1);
    EXPECT_EQ(book.contracts.first().date, QDate(2026, 2, 28));
}

} // namespace
