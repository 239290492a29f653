#pragma once

#include "documents/session/DocumentHost.h"

#include <QString>
#include <QStringList>

// The main window in small for tests: the current kind and number a test sets
// and reads, registered as the program's document host while it lives. It
// shows nothing; what was asked of it is noted in calls.
class TestDocumentHost : public DocumentHost
{
public:
    explicit TestDocumentHost(int kind = -1, const QString &nd = QString())
        : kind(kind), nd(nd), m_before(documentHost())
    {
        setDocumentHost(this);
    }
    ~TestDocumentHost() override { setDocumentHost(m_before); }
    TestDocumentHost(const TestDocumentHost &) = delete;
    TestDocumentHost &operator=(const TestDocumentHost &) = delete;

    int DocId() const override { return kind; }
    void setDocId(int k) override { kind = k; }
    QString ND() const override { return nd; }
    void setND(const QString &number) override { nd = number; }
    void ShowDocument() override { calls << QStringLiteral("ShowDocument ") + nd; }
    void OpenDocumentInJournal(int k, const QString &number) override
    {
        kind = k;
        nd = number;
        calls << QStringLiteral("OpenDocumentInJournal %1 ").arg(k) + number;
    }
    QMdiArea *documentArea() const override { return nullptr; }
    QMenu *editMenu() const override { return nullptr; }
    bool StopButtonPressed() const override { return false; }
    void StopButtonRelease() override {}
    void StopButtonHide() override {}

    int kind;
    QString nd;
    QStringList calls;

private:
    DocumentHost *m_before;
};
