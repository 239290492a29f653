#pragma once

#include "foundation/errors/MessageSeam.h"

#include <QList>
#include <QStringList>

// Answers the program's message boxes in a test: "press Retry, then Cancel".
// Every box shown is recorded. A box for which no answer is left is answered
// with its default button (a default Retry gives up instead) and counted as
// unexpected, so no test hangs.
class ScriptedAnswerer
{
public:
    explicit ScriptedAnswerer(QList<int> buttons = {});
    ~ScriptedAnswerer();

    ScriptedAnswerer(const ScriptedAnswerer &) = delete;
    ScriptedAnswerer &operator=(const ScriptedAnswerer &) = delete;

    void push(int button, bool checkBoxState = false);

    const QList<MessageSeam::Request> &shown() const { return m_shown; }
    QStringList texts() const;
    int unexpected() const { return m_unexpected; }

private:
    MessageSeam::Answer answer(const MessageSeam::Request &request);

    QList<MessageSeam::Answer> m_script;
    QList<MessageSeam::Request> m_shown;
    int m_unexpected = 0;
};
