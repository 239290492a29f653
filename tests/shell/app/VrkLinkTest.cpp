/*
 * Tests the start of the Kvarnis module without the real product. A test sets up a Script,
 * install() hands a FakeKvarnis reading that Script to SetKvarnis, and StartVrkAndWait then drives
 * the fakes, which count their calls in the same Script. Messages are collected by a
 * ScriptedAnswerer created before the start, failures travel through PendingError, and the
 * progress window is looked up among the top-level widgets, during a poll or after the call.
 */
#include "foundation/errors/PendingError.h"
#include "platform/kvarnis/KvarnisProgram.h"
#include "shell/app/UtilitiesShell.h"
#include "shell/app/VrkStartProgress.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

using namespace Utilities;

namespace {

// What the fake product was asked and how it answers.
struct Script
{
    bool running = false;
    bool installed = true;
    // Polls are counted from 1, so with 3 the polls 1 and 2 answer "not ready" and the third
    // answers "ready".
    int readyAfterPolls = 1;     // -1: never ready
    qint32 failShowWindow = 0;   // failure number of ShowWindow, 0 none
    // Has no effect while readyAfterPolls is -1, because the failing poll is then never reached.
    qint32 failOnPoll = 0;       // failure number of the polls from readyAfterPolls on
    // Runs inside the poll, before its answer is worked out, so a test can look at the window or
    // click it in the middle of the wait.
    std::function<void(int poll)> onPoll;
    int polls = 0;
    int windowsShown = 0;
    int activations = 0;
    // Follows the constructor and destructor of FakeVrk, which shows whether the object was
    // released after a start.
    bool objectAlive = false;
};

// Keeps only a reference to the Script, which therefore has to outlive the object.
class FakeVrk : public KvarnisVrk
{
public:
    explicit FakeVrk(Script &s) : m_s(s) { m_s.objectAlive = true; }
    ~FakeVrk() override { m_s.objectAlive = false; }
    void ShowWindow() override
    {
        ++m_s.windowsShown;
        // The method returns nothing, so the pending error is the only sign of failure; the call
        // has been counted already.
        if (m_s.failShowWindow)
            PendingError::set(m_s.failShowWindow, QStringLiteral("Окно не показано"));
    }
    qint32 IsReady() override
    {
        const int poll = ++m_s.polls;
        if (m_s.onPoll)
            m_s.onPoll(poll);
        // A negative readyAfterPolls is tested first, otherwise -1 would count as reached on poll
        // 1.
        const bool reached = m_s.readyAfterPolls >= 0 && poll >= m_s.readyAfterPolls;
        if (reached && m_s.failOnPoll) {
            PendingError::set(m_s.failOnPoll, QStringLiteral("Сбой связи"));
            // 0 is neither the ready value 7 nor the waiting value 3; the failure itself is in
            // PendingError.
            return 0;
        }
        return reached ? 7 : 3;
    }
    qint32 gcVrkOk() const override { return 7; }

private:
    Script &m_s;
};

class FakeKvarnis : public KvarnisProgram
{
public:
    explicit FakeKvarnis(Script &s) : m_s(s) {}
    bool IsRunning() override { return m_s.running; }
    std::unique_ptr<KvarnisVrk> CreateVrk() override
    {
        if (m_s.installed)
            return std::make_unique<FakeVrk>(m_s);
        PendingError::set(429, QStringLiteral("Компонент ActiveX не может создать объект"));
        return nullptr;
    }
    void ActivateStartWindow() override { ++m_s.activations; }

private:
    Script &m_s;
};

// Qt lists hidden top-level widgets too, so nullptr means that the window is destroyed, not merely
// hidden.
VrkStartProgress *progressWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<VrkStartProgress *>(w))
            return p;
    return nullptr;
}

const QString kNotInstalled =
    QStringLiteral("Не удаётся запустить модуль Кварнис. Проверьте, что программа Кварнис установлена и работает.");

class VrkLinkTest : public ::testing::Test
{
protected:
    // The fake refers to the fixture's script, so a test may still change the script after this
    // call.
    void install() { SetKvarnis(std::make_unique<FakeKvarnis>(script)); }
    void TearDown() override
    {
        // Drops the fake while the script it refers to still exists; the fixture's members are
        // destroyed after TearDown.
        SetKvarnis(nullptr);
        PendingError::clear();
    }
    TempHome home;
    Script script;
};

} // namespace

// install() is left out on purpose, so no fake is set when the start is tried.
TEST_F(VrkLinkTest, TheLocalProductIsNotInstalled)
{
    ScriptedAnswerer answers;
    EXPECT_FALSE(IsVrkRunning());
    EXPECT_FALSE(StartVrkAndWait());
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.texts().at(0), kNotInstalled);
    // Only the bits under the mask are compared; the rest of the style is left open.
    EXPECT_EQ(answers.shown().at(0).style & 0x70, MessageSeam::Exclamation);
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_FALSE(PendingError::isSet());
}

TEST_F(VrkLinkTest, AReadyProductStartsWithoutAMessage)
{
    install();
    script.running = true;
    EXPECT_TRUE(IsVrkRunning());
    script.readyAfterPolls = 3;
    QString caption, state;
    bool visible = false;
    // The window is gone when the start returns, so its texts are copied out during the polls and
    // checked afterwards.
    script.onPoll = [&](int) {
        if (VrkStartProgress *p = progressWindow()) {
            caption = p->windowTitle();
            state = p->ConvState();
            visible = p->isVisible();
        }
    };
    ScriptedAnswerer answers;
    EXPECT_TRUE(StartVrkAndWait());
    EXPECT_EQ(script.windowsShown, 1);
    // The wait must end at the first ready answer, without a further poll.
    EXPECT_EQ(script.polls, 3);
    EXPECT_TRUE(visible);
    EXPECT_EQ(caption, QStringLiteral("Запуск Кварнис"));
    EXPECT_EQ(state, QStringLiteral("Ожидание запуска Кварнис..."));
    EXPECT_EQ(progressWindow(), nullptr);
    EXPECT_FALSE(script.objectAlive);
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(VrkLinkTest, AProductThatDoesNotAnswerInTimeGivesFalseSilently)
{
    install();
    script.readyAfterPolls = -1;
    ScriptedAnswerer answers;
    QElapsedTimer timer;
    timer.start();
    // The limit is in seconds: 0.3 has to give at least 300 ms, and the upper bound is wide to
    // allow for a slow machine.
    EXPECT_FALSE(StartVrkAndWait(0.3));
    EXPECT_GE(timer.elapsed(), 300);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_GT(script.polls, 2);
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(progressWindow(), nullptr);
}

TEST_F(VrkLinkTest, OtherFailuresAreReportedWithThePlace)
{
    install();
    const QString place = QStringLiteral("при запуске модуля Кварнис (Проверьте, что программа Кварнис установлена и работает.)");
    // Case 70 fails in ShowWindow, case 3021 fails in a poll after the window was shown, and case
    // 429 fails in ShowWindow with the number that has its own text.
    const struct
    {
        qint32 showWindow;
        qint32 poll;
        qint32 number;
    } cases[] = {{70, 0, 70}, {0, 3021, 3021}, {429, 0, 429}};
    for (const auto &c : cases) {
        script.failShowWindow = c.showWindow;
        script.failOnPoll = c.poll;
        // script.polls runs on through the cases, so the failing poll is the first one whose
        // running total is 2 or more.
        script.readyAfterPolls = 2;
        // A new answerer for each case keeps the expected count of one message to that case alone.
        ScriptedAnswerer answers;
        EXPECT_FALSE(StartVrkAndWait());
        ASSERT_EQ(answers.shown().size(), 1);
        if (c.number == 429) // a failure 429 of the object itself is the same "not installed"
            EXPECT_EQ(answers.texts().at(0), kNotInstalled);
        else
            EXPECT_TRUE(answers.texts().at(0).startsWith(QStringLiteral("Ошибка %1 ").arg(c.number) + place + ':'))
                << answers.texts().at(0).toStdString();
        EXPECT_FALSE(PendingError::isSet());
        EXPECT_EQ(progressWindow(), nullptr);
    }
}

TEST_F(VrkLinkTest, AClickOnTheProgressWindowBringsTheProductForward)
{
    install();
    // Ready at poll 6 leaves time for the clicks at polls 2 and 4, and shows that a click neither
    // ends nor fails the wait.
    script.readyAfterPolls = 6;
    script.onPoll = [&](int poll) {
        if (poll == 2 || poll == 4)
            if (VrkStartProgress *p = progressWindow())
                QTest::mouseClick(p, Qt::LeftButton);
    };
    ScriptedAnswerer answers;
    EXPECT_TRUE(StartVrkAndWait());
    EXPECT_EQ(script.activations, 2);
}
