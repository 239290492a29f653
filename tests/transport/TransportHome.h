#pragma once

#include "documents/session/DocumentHost.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

// The main window as the conversions see it: its journal, its document and what it was told to open.
class FakeHost : public DocumentHost
{
public:
    int DocId() const override { return kind; }
    void setDocId(int k) override { kind = k; }
    QString ND() const override { return nd; }
    void setND(const QString &n) override { nd = n; }
    void ShowDocument() override { opened << nd; }
    void OpenDocumentInJournal(int k, const QString &n) override
    {
        kind = k;
        nd = n;
        opened << n;
    }
    QMdiArea *documentArea() const override { return nullptr; }
    QMenu *editMenu() const override { return nullptr; }
    bool StopButtonPressed() const override { return false; }
    void StopButtonRelease() override {}
    void StopButtonHide() override {}

    int kind = 1;
    QString nd;
    QStringList opened;
};

// An archive, a reference database and a transport-documents database of a
// test's own, open as the program opens them; the transport-documents file
// is made from the program's own structure.
class TransportHome : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void archive(const QString &sql, const QVariantList &values = {});
    void transp(const QString &sql, const QVariantList &values = {});
    QVariant archiveValue(const QString &sql, const QVariantList &values = {});
    QVariant transpValue(const QString &sql, const QVariantList &values = {});
    // A header of nd in journal 1 (transit), as a new declaration has it.
    void newDeclaration(const QString &nd);
    QString header(const QString &nd, const QString &column);

    TempHome home;
    FakeHost host;
};
