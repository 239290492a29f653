#pragma once

#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/clsUnboundColumnFetchInfo.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

// Unbound columns of a bound grid filled from lookup recordsets, one per
// definition, joined to the grid's row by the definition's JoinOn template.
// Order of use: GridControl, ColumnsAdd / ColumnsAddSameSource or ColumnsSet,
// ColumnsAdded, ColumnsBindAfterLayout when the grid already shows data.
class clsUnboundColumnFetch : public QObject
{
    Q_OBJECT
public:
    explicit clsUnboundColumnFetch(QObject *parent = nullptr) : QObject(parent) {}

    int ColumnsCount() const { return int(m_columns.size()); }
    clsUnboundColumnFetchInfo &ColumnsAdd();
    void ColumnsAddSameSource(const QStringList &FieldNames, const QStringList &FieldCaptions);
    void ColumnsAdded();
    void ColumnsBindAfterLayout();
    void ColumnsSet(const QList<clsUnboundColumnFetchInfo> &v);
    clsUnboundColumnFetchInfo &ColumnsItem(int Index) { return m_columns[Index]; }

    QObject *GridControl() const { return m_grid; }
    void setGridControl(QObject *grid);

    bool UnboundFindCriteria(int Col, const QVariant &Value, QString &ResultCriteria);
    void LayoutUnboundColumns();

    // The answer to the grid's request for an unbound cell.
    void UnboundColumnFetch(const QVariant &Bookmark, int Col, QVariant &Value);
    // The lookup recordset of a definition (nullptr when it could not be opened).
    Recordset *LookupRecordset(int Index) const;

    // A criterion template with "{field}" placeholders filled from the current
    // record as SQL literals; empty when a placeholder is broken.
    static QString ExpandTemplate(const QString &Template, Recordset &record);

Q_SIGNALS:
    // The clone of the grid's recordset is unusable: the host puts a new one into Recordset.
    void FetchGridRecordsetClone(std::shared_ptr<Recordset> &Recordset);

private:
    void openLookups();
    Database *findDatabase(const QString &name) const;
    bool cloneUsable();
    void fillCell(int Col, QVariant &Value);

    QPointer<TDBGrid> m_grid;
    QList<clsUnboundColumnFetchInfo> m_columns;
    std::vector<std::shared_ptr<Recordset>> m_lookups;
    QList<int> m_columnMap;
    std::shared_ptr<Recordset> m_clone;
};
