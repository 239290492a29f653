#pragma once

#include "documents/kinds/CurrentDocument.h"

#include <QString>

// Makes a kind and a number the current document for the length of a test.
class CurrentDocumentScope
{
public:
    CurrentDocumentScope(int docId, const QString &nd)
        : m_docId(docId), m_nd(nd)
    {
        CurrentDocument::Source source;
        source.docId = [this] { return m_docId; };
        source.nd = [this] { return m_nd; };
        CurrentDocument::setSource(source);
    }
    ~CurrentDocumentScope() { CurrentDocument::setSource({}); }
    CurrentDocumentScope(const CurrentDocumentScope &) = delete;
    CurrentDocumentScope &operator=(const CurrentDocumentScope &) = delete;

    void set(int docId, const QString &nd)
    {
        m_docId = docId;
        m_nd = nd;
    }

private:
    int m_docId;
    QString m_nd;
};
