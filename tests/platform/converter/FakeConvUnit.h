#pragma once

#include "platform/converter/ConvParamList.h"
#include "platform/converter/ConvUnit.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>

// A unit over tables held in memory: rows of values in field order, a key of
// columns per table. UpdateRow finds a row by its key or adds one, giving a
// missing ND the next number; every call is logged.
class FakeConvUnit : public IConvApp, public IAppDB
{
public:
    struct Table
    {
        QStringList fields;
        QStringList key;
        QList<QVariantList> rows;
    };

    QHash<QString, Table> tables;
    QString schemesPath;
    QStringList log;
    QVariant selection;            // what SelectDocument gives; Empty: the user cancels
    QString failUpdateOf;          // a table whose UpdateRow fails
    int openTables() const { return int(m_stack.size()); }
    int nextNumber = 1;

    void addTable(const QString &name, const QStringList &fields, const QStringList &key) { tables[name] = {fields, key, {}}; }

    ConvStatus GetUnitInfo(const QVariant &, QVariant &Results) override;
    ConvStatus GetDBInterf(const QVariant &Params, QVariant &Results, IAppDB *&dbInterf) override;
    ConvStatus SetParams(const QVariant &Params, QVariant &Results) override;
    ConvStatus IsReady() override { return ConvStatus::success(); }
    ConvStatus SelectDocument(const QVariant &Params, QVariant &Results) override;
    ConvStatus CustomAction(const QVariant &Params, QVariant &Results) override;

    ConvStatus OpenTable(const QString &TableName, const QVariant &Params, QVariant &Results) override;
    ConvStatus SetFilter(const QVariant &Filter, const QVariant &Params, QVariant &Results) override;
    ConvStatus GetFields(QVariant &Fields, const QVariant &Params, QVariant &Results) override;
    ConvStatus RowValues(QVariant &Values, const QVariant &Params, QVariant &Results) override;
    ConvStatus CloseTable(const QVariant &Params, QVariant &Results) override;
    ConvStatus UpdateRow(QVariant &Values, const QVariant &Params, QVariant &Results) override;

private:
    struct Open
    {
        QString table;
        QList<int> rows;
        int at = 0;
        QStringList need;
    };
    static ConvStatus failure(const QString &text) { return ConvStatus::failure(ConvStatus::kUnitFailure, "fake", text); }

    QList<Open> m_stack;
};
