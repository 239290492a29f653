#pragma once

#include <QString>

// A form that looks its status-line hints up under another name than its own
// (both editions of the transit declaration form answer "QENPrimFormNew").
class clsStatusLineContext
{
public:
    virtual ~clsStatusLineContext() = default;
    virtual QString FormName() const = 0;
};
