/*
 * Puts itself behind the program's message boxes as their answerer. Each request is recorded
 * first, then takes the oldest scripted answer, or the box's default button once the script is
 * empty.
 */
#include "support/ScriptedAnswerer.h"

namespace {
int defaultButton(int style)
{
    using namespace MessageSeam;
    static const QList<QList<int>> sets = {
        {OK}, {OK, Cancel}, {Abort, Retry, Ignore}, {Yes, No, Cancel}, {Yes, No}, {Retry, Cancel},
    };
    // buttonSet gives the row, so the order of the rows above must match its values.
    const QList<int> &buttons = sets[buttonSet(style)];
    const int index = defaultButtonIndex(style) - 1;
    // The index counts from 0 here; one outside the set falls back to the first button, so a third
    // default in {Yes, No} gives Yes.
    const int button = buttons.value(index, buttons.first());
    // An unscripted retry question gives up, so no retry loop runs forever.
    if (button == Retry)
        return buttons.contains(Cancel) ? Cancel : Abort;
    return button;
}
}

ScriptedAnswerer::ScriptedAnswerer(QList<int> buttons)
{
    for (int button : buttons)
        push(button);
    // The lambda holds this object's address, so the destructor must clear it.
    MessageSeam::setAnswerer([this](const MessageSeam::Request &r) { return answer(r); });
}

ScriptedAnswerer::~ScriptedAnswerer()
{
    MessageSeam::setAnswerer({});
}

void ScriptedAnswerer::push(int button, bool checkBoxState)
{
    m_script.append(MessageSeam::Answer {button, checkBoxState});
}

QStringList ScriptedAnswerer::texts() const
{
    QStringList out;
    for (const auto &r : m_shown)
        out.append(r.text);
    return out;
}

MessageSeam::Answer ScriptedAnswerer::answer(const MessageSeam::Request &request)
{
    m_shown.append(request);
    if (!m_script.isEmpty())
        return m_script.takeFirst();
    // The 1001st unscripted box ends the whole test program.
    if (++m_unexpected > 1000)
        qFatal("More than 1000 unscripted message boxes; the last one: %s", qPrintable(request.text));
    return MessageSeam::Answer {defaultButton(request.style), request.checkBoxState};
}
