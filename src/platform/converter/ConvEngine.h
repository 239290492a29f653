#pragma once

#include "platform/converter/ConvUnit.h"

#include <QString>
#include <QVariant>

#include <functional>

// The converter engine: moves documents from a source to a destination, each
// a unit (IConvApp), an own-scheme XML file or an XML text buffer, optionally
// through an XSL transformation. The parameters and the own-scheme format are
// described in README.md beside this file.
class ConvEngine
{
public:
    // Receives the progress texts of a transfer (the progress window's state line).
    using Progress = std::function<void(const QString &text)>;

    void setProgress(Progress progress) { m_progress = std::move(progress); }

    // Runs one transfer. result starts as anything (the callers pass a list of
    // one empty text) and becomes a name/value list: ("destDocId", documents)
    // into a unit, ("destDocBuffer", text) into a buffer, ("destFile", path)
    // into a file. Failures come back as the status; result is then left as
    // it came.
    [[nodiscard]] ConvStatus Transfer(const QVariant &params, QVariant &result);

private:
    Progress m_progress;
};
