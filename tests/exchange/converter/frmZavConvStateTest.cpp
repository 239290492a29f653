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

} // namespace
