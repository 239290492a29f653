#pragma once

#include "foundation/grid/clsUnboundColumnFetchInfo.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Database;

// One classifier call: which rows are listed (an SQL text, a stored query or a
// pseudo-classifier "@..."), where they come from, how the browser shows them
// and which fields of the form a choice fills, in answer order.
struct ClfDescriptor
{
    QString ObjectName;
    QString ClfFields;
    QString HiddenFieldsOnForm;
    QString DisabledFieldsOnForm;
    QString ClfBody;
    QString ClfCaption;
    QString AltClfBody;
    QString AltClfCaption;
    QString FooterDataField;
    qint16 VisFieldsCount = 0;
    QString FormCaption;
    bool isArcQuery = false;
    QString AltDbName;
    Database *AltDb = nullptr; // an open database given by the caller, never closed here
    bool AllowAddNew = false;
    quint8 ClfType = 0;
    QList<clsUnboundColumnFetchInfo> Joins;
    QList<QPair<QString, QString>> UpdateConstants; // (field, constant text)
    QString RestoreDataProcName;
};

// Which descriptor row a call looks for.
struct ClfContext
{
    QString FormName;
    QString ObjectName;
    QString ObjectDataField;
    bool AutoEnrich = false;
};

// The chosen row of the last call: one item per column of the classifier's
// statement, in column order, keyed by the upper-cased column name.
class ClfResponse
{
public:
    using Item = QPair<QString, QVariant>;

    void clear() { m_items.clear(); }
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }
    // Position 1 is the first item.
    QVariant item(int position) const;
    QString key(int position) const;
    bool contains(const QString &key) const { return indexOf(key) >= 0; }
    QVariant value(const QString &key) const;
    void add(const QString &key, const QVariant &value);
    void remove(const QString &key);
    // Adds the item in front of the item `before` (at the end when there is none).
    void insertBefore(const QString &before, const QString &key, const QVariant &value);
    const QList<Item> &items() const { return m_items; }
    void setItems(const QList<Item> &items);

private:
    int indexOf(const QString &key) const;
    QList<Item> m_items;
};
