#pragma once

#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

// A journal window as the find and filter dialogs see it: its data control,
// its grid and the members they call by name.
class JournalHost : public QWidget
{
    Q_OBJECT
public:
    DataControl *data = nullptr;
    int filterChanges = 0;
    QStringList criteria;
    QStringList unboundFinds;

    Q_INVOKABLE void OnFilterChange() { ++filterChanges; }
    Q_INVOKABLE void SetFilterCriteria(const QString &text) { criteria << text; }
    Q_INVOKABLE void CancelFilter();
    Q_INVOKABLE void UnboundFind(const QString &text) { unboundFinds << text; }
};

// A host that offers none of the members.
class BareHost : public QWidget
{
    Q_OBJECT
};

// Five journal rows with Cyrillic names, dates with and without a time of
// day, numbers, Booleans and texts full of Like wildcards and apostrophes.
class JournalFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The archive numbers of the rows the data control holds, in order.
    QStringList shownNumbers() const;
    QString currentNumber() const;
    void bindTo(QWidget &host);

    TempHome home;
    Database db;
    DataControl data;
    JournalHost host;
    TDBGrid *grid = nullptr;
    ScriptedAnswerer answers;
};
