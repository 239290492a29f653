#include "exchange/converter/frmZavConvState.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Whether the label comes to show the text (texts that follow each other fast show as the last one).
bool shows(frmZavConvState &state, const QString &text)
{
    return QTest::qWaitFor([&] { return state.lblConvState->text() == text; }, 2000);
}

TEST(frmZavConvState, TheConvertersTextsShowInTheLabelAndTheWindowFitsThem)
{
    frmZavConvState state;
    state.show();
    EXPECT_EQ(state.windowTitle(), QStringLiteral("ZAV-Конвертер"));
    EXPECT_EQ(state.lblConvState->text(), QStringLiteral("Вызывается ZAV-Конвертер..."));
    EXPECT_FALSE(state.txtConvStateMsgCatcher->isVisible());
    const int oneLine = state.height();
    state.setConvState(QStringLiteral("Таблица QENDOP"));
    state.setConvState(QStringLiteral("Таблица QENDOP\nстрока 2\nстрока 3\nстрока 4"));
    EXPECT_TRUE(shows(state, QStringLiteral("Таблица QENDOP\nстрока 2\nстрока 3\nстрока 4")));
    EXPECT_GT(state.height(), oneLine);

    // A new caption is shown as the state as well; the same caption again is not.
    state.setTitle(QStringLiteral("Подключение ко входному модулю..."));
    EXPECT_TRUE(shows(state, QStringLiteral("Подключение ко входному модулю...")));
    state.setConvState(QStringLiteral("Передача"));
    state.setTitle(QStringLiteral("Подключение ко входному модулю..."));
    EXPECT_TRUE(shows(state, QStringLiteral("Передача")));
    EXPECT_EQ(state.txtConvStateMsgCatcher->text(), QStringLiteral("Передача"));

    state.setHumanFocus(false);
    QTest::mouseClick(&state, Qt::LeftButton);
    EXPECT_TRUE(state.HumanFocus());
}

TEST(frmZavConvState, AWindowResetIsAsMadeForTheNextTransfer)
{
    frmZavConvState state;
    state.show();
    state.setTitle(QStringLiteral("Передача в модуль"));
    state.setConvState(QStringLiteral("Таблица QENDOP\nстрока 2\nстрока 3"));
    state.setConvState(QStringLiteral("Таблица QENPRIM")); // waits for its turn
    QTest::mouseClick(&state, Qt::LeftButton);
    const int oneLine = frmZavConvState().height();
    state.reset();
    EXPECT_EQ(state.windowTitle(), QStringLiteral("ZAV-Конвертер"));
    EXPECT_EQ(state.lblConvState->text(), QStringLiteral("Вызывается ZAV-Конвертер..."));
    EXPECT_TRUE(state.txtConvStateMsgCatcher->text().isEmpty());
    EXPECT_FALSE(state.HumanFocus());
    EXPECT_EQ(state.height(), oneLine);
    // The first caption of the next transfer is new to it again.
    state.setTitle(QStringLiteral("Передача в модуль"));
    EXPECT_TRUE(shows(state, QStringLiteral("Передача в модуль")));
}

TEST(frmZavConvState, TheFirstTextOfAWindowOpenedRightAfterAnotherStillShows)
{
    // A load of many files opens one window a file: texts that come faster than the eye follows show as
    // the last of them, across the windows too, and none is lost.
    {
        frmZavConvState first;
        first.show();
        first.setConvState(QStringLiteral("Файл 1"));
        EXPECT_TRUE(shows(first, QStringLiteral("Файл 1")));
    }
    frmZavConvState second;
    second.show();
    second.setTitle(QStringLiteral("Подключение ко входному модулю..."));
    EXPECT_TRUE(shows(second, QStringLiteral("Подключение ко входному модулю...")));
    second.setConvState(QStringLiteral("Файл 2"));
    EXPECT_TRUE(shows(second, QStringLiteral("Файл 2")));
}

} // namespace
