#pragma once

#include "foundation/db/DataControl.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class DocumentSession;
class MainGridClass;
class TDBGrid;
class QWidget;

// The two grids of the TIR carnet window: its consignments (GridConsignment, with the
// consignment boxes of the window following its current row) and its other presented
// documents (GridPresDocs, NPP kept 1, 2, ...). Both show clones of the open session's rows
// (jTIR_XX_CSGNT, jTIR_XX_DOCS); an edited, a new or a deleted row is saved by the session.
// A new consignment starts with the consignor of the consignment that was current.
class Tir_XxFormGrids : public QObject
{
    Q_OBJECT
public:
    Tir_XxFormGrids(QWidget *form, TDBGrid *consignments, TDBGrid *presDocs, DataControl *dataConsignment,
                    DataControl *dataPresDocs, QObject *parent = nullptr);
    ~Tir_XxFormGrids() override;

    // Shows the session's rows of both lists (the window's refresh); none without a session.
    void Refresh(DocumentSession *session);
    // A pending edit of either grid is handed to the session (the window's save).
    void UpdateRecords();
    // The window's unload: the grid objects let their rows go.
    void Release();
    // The data control of either grid (by its name, any case); null for any other.
    DataControl *GetGridDataSource(QWidget *grid) const;
    // The consignor columns a new consignment takes from the one that was current.
    static const QStringList &ConsignorColumns();

Q_SIGNALS:
    // The consignments grid stands on another row (or was shown again): the boxes follow it.
    void consignmentMoved();

private:
    void setUpColumns();
    bool addConsignment(const QHash<QString, QVariant> &values);
    bool addDocument(const QHash<QString, QVariant> &values);

    QPointer<QWidget> m_form;
    QPointer<TDBGrid> m_consignments;
    QPointer<TDBGrid> m_presDocs;
    DataControl *m_dataConsignment;
    DataControl *m_dataPresDocs;
    std::unique_ptr<MainGridClass> m_consignmentsGrid;
    std::unique_ptr<MainGridClass> m_presDocsGrid;
    QPointer<DocumentSession> m_session;
};
