#pragma once

#include "archive/chooser/ExtendedSearchHost.h"
#include "foundation/db/Database.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

// A journal window as the extended search sees it: the sections of one kind
// over the fixture archive, and every match it was told of.
class RecordingSearchHost : public ExtendedSearchHost
{
public:
    struct Match
    {
        QString table, field, value;
        QVariantList returned;
    };

    Database *db = nullptr;
    QList<clsExtendedSearch> sections;
    QList<Match> matches;

    void InitExtendedSearch(Database *&DBSearch, QList<clsExtendedSearch> &Tables) override
    {
        DBSearch = db;
        Tables = sections;
    }
    void OnExtendedSearchMatchFound(const QString &sTableName, const QString &sFieldName, const QString &sFieldValue,
                                    const QVariantList &vRetFieldValues) override
    {
        matches << Match {sTableName, sFieldName, sFieldValue, vRetFieldValues};
    }
};

// The working archive made from its schema script, holding transit
// declarations with goods and box 44 documents, TIR carnets of two regimes
// and an IE015 declaration with a seal and a cargo item.
class ArchiveFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static QString nd(int n) { return QStringLiteral("10005020/211226/00/%1").arg(n, 5, 10, QLatin1Char('0')); }
    int count(const QString &sql) const;
    void insertDeclaration(int n, const QString &sender);

    TempHome home;
    Database *db = nullptr; // the program's archive
    ScriptedAnswerer answers;
};
