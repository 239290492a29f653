#include "exchange/converter/frmZavConvState.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(frmZavConvState, TheConvertersTextsShowInTheLabelAndTheWindowFitsThem)
{
    frmZavConvState state;
    state.show();
    EXPECT_EQ(state.windowTitle(), QStringLiteral("ZAV-Конвертер"));
    EXPECT_EQ(state.lblConvState->text(), QStringLiteral("Вызывается ZAV-Конвертер..."));
    EXPECT_FALSE(state.txtConvStateMsgCatcher->isVisible());
    const int oneLine = state.height();
    state.setConvState(QStringLiteral("Таблица QENDOP\nстрока 2\nстрока 3\nстрока 4"));
    EXPECT_EQ(state.lblConvState->text(), QStringLiteral("Таблица QENDOP\nстрока 2\nстрока 3\nстрока 4"));
    EXPECT_GT(state.height(), oneLine);

    // A new caption is shown as the state as well; the same caption again is not.
    state.setTitle(QStringLiteral("Подключение ко входному модулю..."));
    EXPECT_EQ(state.lblConvState->text(), QStringLiteral("Подключение ко входному модулю..."));
    state.setConvState(QStringLiteral("Передача"));
    state.setTitle(QStringLiteral("Подключение ко входному модулю..."));
    EXPECT_EQ(state.lblConvState->text(), QStringLiteral("Передача"));

    state.setHumanFocus(false);
    QTest::mouseClick(&state, Qt::LeftButton);
    EXPECT_TRUE(state.HumanFocus());
}

} // namespace
