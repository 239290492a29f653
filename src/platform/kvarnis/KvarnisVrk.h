#pragma once

#include <QtGlobal>

// The declaration product's automation object: it shows the product's window
// and says when the product has finished starting. A member that fails sets
// the pending failure.
class KvarnisVrk
{
public:
    virtual ~KvarnisVrk() = default;

    virtual void ShowWindow() = 0;
    // The product's start state; gcVrkOk once it is ready for work.
    virtual qint32 IsReady() = 0;
    virtual qint32 gcVrkOk() const = 0;
};
