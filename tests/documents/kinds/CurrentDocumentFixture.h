#pragma once

#include "support/TestDocumentHost.h"

#include <QString>

// Makes a kind and a number the current document for the length of a test.
class CurrentDocumentScope : public TestDocumentHost
{
public:
    using TestDocumentHost::TestDocumentHost;

    void set(int docId, const QString &number)
    {
        kind = docId;
        nd = number;
    }
};
