#pragma once

#include "foundation/db/DataControl.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class Database;
class DocumentSession;
class MainGridClass;
class Recordset;
class TDBGrid;
class QWidget;

// The two grids of the transit declaration form: the documents presented for
// the current goods item (box 44, QenDopPresDocs, one set of rows per goods
// item, NPP kept dense) and the carrier's drivers of the whole declaration
// (QenCarrierDrivers). The form creates one of these with its grids and hands
// it its archive number and current goods item; it binds each grid to its
// data control, gives it its columns when it has none, runs it by one
// MainGridClass and forwards the grid's events to it (the form connects none
// of them itself). The simplified edition passes no drivers' grid. The grids
// show the open document session's rows of both tables (clones of them) and
// an edited, a new or a deleted row is saved by the session; without a
// session for the document on show a grid reads and writes its own rows.
//
// The form's part: its refresh calls CreateGridObjects, RefreshDataPresDocs
// and RefreshDataCarrierDrivers; every move of the goods row calls
// Data1_Reposition; its save calls UpdateRecords (the grid objects' own
// UpdateRecord would write a typed row without its keys); its unload calls
// Release.
class TdFormGrids : public QObject
{
    Q_OBJECT
public:
    // What the grids ask of their form, which outlives them.
    class Host
    {
    public:
        virtual ~Host() = default;
        virtual QString gridsNd() const = 0;      // the archive number the form was refreshed for
        virtual int gridsGoodsNumber() const = 0; // the current goods item (G32) as the main window shows it
    };

    TdFormGrids(QWidget *form, TDBGrid *grdPresDocs, TDBGrid *grdCarrierDrivers, const Host &host,
                QObject *parent = nullptr);
    ~TdFormGrids() override;

    // The record source of both grids' data controls.
    DataControl datPresDocs;
    DataControl datCarrierDrivers;

    // The grid objects; null until CreateGridObjects and after Release.
    MainGridClass *clsGridPresDocs() const { return m_presDocs.get(); }
    MainGridClass *clsGridCarrierDrivers() const { return m_carrierDrivers.get(); }

    // The grid objects of the form's refresh, made when missing.
    void CreateGridObjects();
    void RefreshDataPresDocs();
    void RefreshDataCarrierDrivers();
    // A pending edit of each grid is committed with its keys (the form's save).
    void UpdateRecords();
    // The form's unload: the grid objects are released, the presented documents closed.
    void Release();
    // The data control of either grid of this form (by its name, any case); null for any other.
    DataControl *GetGridDataSource(QWidget *grid);
    // The goods data control moved to another goods row.
    void Data1_Reposition() { RefreshDataPresDocs(); }
    // LineNumber is shown exactly when the customs-union 2011 mode is off.
    void ApplyLineNumberVisibility();

    // The line of box 44 a document code goes to: "2" and "4" for the 02 and 04
    // groups, "7" for any other positive code, "" for none.
    static QString LineNumberFromDocCode(const QString &code);
    // The next free NPP of the presented documents of the goods item on show.
    int PresDocsNextNumber();
    // After the presented documents were edited: save, the supplement reference, the reverse page.
    void AfterPresDocsEdit();

    // --- events of grdPresDocs ---
    void grdPresDocs_GotFocus(Qt::FocusReason reason);
    void grdPresDocs_LostFocus();
    void grdPresDocs_Click();
    void grdPresDocs_DblClick();
    void grdPresDocs_KeyDown(int &KeyCode, int &Shift);
    void grdPresDocs_KeyPress(int &KeyAscii);
    void grdPresDocs_BeforeColEdit(int ColIndex, int &KeyAscii, bool &Cancel);
    void grdPresDocs_BeforeColUpdate(int ColIndex, const QString &OldValue, bool &Cancel);
    void grdPresDocs_RowColChange(int LastRow, int LastCol);
    void grdPresDocs_Error(int DataError, int &Response);
    void grdPresDocs_AfterColEdit(int ColIndex);
    void grdPresDocs_PostEvent(int MsgId);
    void grdPresDocs_BeforeUpdate(bool &Cancel);
    void datPresDocs_Validate(int Action, int &Save);

    // --- events of grdCarrierDrivers ---
    void grdCarrierDrivers_GotFocus(Qt::FocusReason reason);
    void grdCarrierDrivers_LostFocus();
    void grdCarrierDrivers_Click();
    void grdCarrierDrivers_DblClick();
    void grdCarrierDrivers_KeyDown(int &KeyCode, int &Shift);
    void grdCarrierDrivers_KeyPress(int &KeyAscii);
    void grdCarrierDrivers_BeforeColEdit(int ColIndex, int &KeyAscii, bool &Cancel);
    void grdCarrierDrivers_BeforeColUpdate(int ColIndex, const QString &OldValue, bool &Cancel);
    void grdCarrierDrivers_RowColChange(int LastRow, int LastCol);
    void grdCarrierDrivers_Error(int DataError, int &Response);
    void grdCarrierDrivers_AfterColEdit(int ColIndex);
    void grdCarrierDrivers_PostEvent(int MsgId);
    void grdCarrierDrivers_BeforeUpdate(bool &Cancel);
    void grdCarrierDrivers_AfterInsert();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupPresDocsColumns();
    void setupCarrierDriversColumns();
    void connectPresDocs();
    void connectCarrierDrivers();
    void onFocusChanged(QWidget *old, QWidget *now);
    void followFocus(QWidget *now, Qt::FocusReason reason);
    QString presDocsWhere() const;
    QString rowNd() const;
    int rowG32() const;
    void fillPresDocsKeys(bool &Cancel);
    void commitPresDocs();
    void commitCarrierDrivers();
    void numberNewDriver();
    bool formIsActive() const;
    DocumentSession *sessionOf(const QString &nd) const;
    bool showSessionRows(DocumentSession *session, int table, Database &db, const QString &sql);
    bool writeGridRow(int table, int bookmark, const QHash<QString, QVariant> &values);
    bool addGridRow(int table, const QHash<QString, QVariant> &values);
    bool deleteGridRows(int table, const QList<int> &bookmarks);
    DocumentSession *sessionShowing(int table) const;
    Recordset *shownRows(int table) const;

    QPointer<QWidget> m_form;
    QPointer<TDBGrid> m_grdPresDocs;
    QPointer<TDBGrid> m_grdCarrierDrivers;
    const Host &m_host;
    std::unique_ptr<MainGridClass> m_presDocs;
    std::unique_ptr<MainGridClass> m_carrierDrivers;
    // The document and goods item the presented documents were selected for.
    QString m_shownNd;
    int m_shownG32 = -1;
    QString m_driversNd; // the document the drivers were selected for
    bool m_presDocsFocused = false;
    bool m_carrierDriversFocused = false;
    Qt::FocusReason m_focusReason = Qt::OtherFocusReason;
    bool m_leaving = false;
    bool m_addingItem = false; // the form's save adds the first goods item for a typed row
};
