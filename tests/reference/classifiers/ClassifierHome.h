#pragma once

#include "support/TempHome.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <gtest/gtest.h>

class QLineEdit;

// The reference, firms and system databases of a fresh workplace, with
// descriptor tables of the test's own rows, and a plain form "TESTFORM" whose
// boxes are bound by data field.
class ClassifierHome : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A descriptor row (column -> value); its ID.
    int descriptor(const QMap<QString, QVariant> &columns);
    void join(const QMap<QString, QVariant> &columns);
    // The descriptor tables read again, as at start-up.
    void reload();
    // Runs statements on the reference database (NSI).
    void onReference(const QString &sql);

    QLineEdit *box(const QString &name, const QString &field);

    TempHome home;
    QWidget form;

private:
    void insert(const QString &table, const QMap<QString, QVariant> &columns);
    int m_nextId = 1;
};
