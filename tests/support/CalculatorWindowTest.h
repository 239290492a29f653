#pragma once

#include "foundation/text/mdlDecimalInString.h"
#include "support/CurrencyRows.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QComboBox>
#include <QDialog>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

// A test of a calculator window: a currency list of its own, "," as the
// decimal separator, the messages answered and what the window handed back.
// The test names how its window is closed with Отмена.
template <class Form>
class CalculatorWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(",")); }
    void TearDown() override
    {
        Form::setAnswerer({});
        mdlDecimalInString::SetLocaleDecimalSeparator(QString());
    }

    virtual void cancel(Form &form) = 0;

    // Opens a new window with the codes and the sum handed in, lets act work
    // on it and closes it with Отмена unless act closed it.
    void open(const std::function<void(Form &)> &act, const QString &in = QString(), const QString &out = QString(),
              double sum = 100)
    {
        Form::setAnswerer([&](Form &f) {
            act(f);
            if (f.isVisible() || f.result() == 0)
                cancel(f);
        });
        Form form;
        form.CodeIn = in;
        form.CodeOut = out;
        form.NumIn = sum;
        form.ShowModal();
        lastOk = form.OK;
        lastOut = form.NumOut;
    }

    static QString chosen(const QComboBox *list) { return list->currentText().trimmed(); }
    static void keys(QWidget *w, const char *text)
    {
        for (QChar ch : QString::fromUtf8(text))
            QTest::keyClick(w, ch.toLatin1());
    }

    TempHome home;
    CurrencyRows rows {home};
    ScriptedAnswerer answers;
    bool lastOk = false;
    double lastOut = 0;
};
