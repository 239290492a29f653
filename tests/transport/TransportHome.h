#pragma once

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <gtest/gtest.h>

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

    // The border-station program installed over the test's transport-documents file.
    void installBorderStation();

    // The numbers the window was told to open.
    QStringList opened() const;

    TempHome home;
    TestDocumentHost host {1};
};
