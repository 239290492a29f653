/*
 * Connects the dialogs to a host window they know only as a QObject. Optional host members are
 * looked up by name in the meta-object and called directly, while the grids are found among the
 * host's children by the data control they are bound to.
 */
#include "archive/chooser/FindFilterHost.h"

#include "foundation/db/DataControl.h"
#include "foundation/grid/TDBGrid.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QObject>

namespace FindFilterHost {

// The method table includes inherited members. Asking here first avoids the warning Qt prints when
// invokeMethod finds no such member.
bool offers(const QObject *host, const char *member)
{
    if (!host)
        return false;
    const QMetaObject *meta = host->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i)
        if (meta->method(i).name() == member)
            return true;
    return false;
}

void OnFilterChange(QObject *host)
{
    if (offers(host, "OnFilterChange"))
        QMetaObject::invokeMethod(host, "OnFilterChange", Qt::DirectConnection);
}

void CancelFilter(QObject *host)
{
    if (offers(host, "CancelFilter"))
        QMetaObject::invokeMethod(host, "CancelFilter", Qt::DirectConnection);
}

bool UnboundFind(QObject *host, const QString &FindValue)
{
    if (!offers(host, "UnboundFind"))
        return false;
    // The call is direct, so the host's search is over when this returns. A member of this name
    // that cannot take a QString also gives false.
    return QMetaObject::invokeMethod(host, "UnboundFind", Qt::DirectConnection, Q_ARG(QString, FindValue));
}

namespace {

QList<TDBGrid *> gridsOf(QObject *host, const DataControl &data)
{
    QList<TDBGrid *> grids;
    if (host)
        for (TDBGrid *grid : host->findChildren<TDBGrid *>())
            if (grid->DataSource() == &data)
                grids << grid;
    // A null host gives an empty list, so callers can loop over it unchecked.
    return grids;
}

} // namespace

void BindRecordset(QObject *host, DataControl &data, std::unique_ptr<Recordset> rs)
{
    // The data control must own the new recordset before the grids reopen, since they read it from
    // there. Raw pointers taken from the control earlier may dangle from here on.
    data.recordset = std::move(rs);
    for (TDBGrid *grid : gridsOf(host, data))
        grid->ReOpen();
}

void ShowCurrentRecord(QObject *host, const DataControl &data)
{
    for (TDBGrid *grid : gridsOf(host, data))
        grid->followRecordset();
    // A host that searches a recordset no grid shows follows the found row itself.
    if (host && host->metaObject()->indexOfMethod("OnFindDataReposition()") >= 0)
        QMetaObject::invokeMethod(host, "OnFindDataReposition");
}

} // namespace FindFilterHost
