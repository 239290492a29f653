#pragma once

#include "forms/declaration/TdFormGrids.h"
#include "forms/declaration/TdFormLayout.h"
#include "documents/boxes/DocumentFormData.h"
#include "documents/session/DocumentBinder.h"
#include "foundation/db/DataControl.h"
#include "foundation/ui/clsStatusLineContext.h"
#include "foundation/ui/mdlExtWndProcedure.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class GrafaClass;
class MWheel;
class QMdiSubWindow;
class QLineEdit;
class QScrollArea;
class clsFormExtTextBoxes;
class clsXmlView;

extern bool gAllowGoodsMove;   // while True the goods rows may be moved with no document window open
extern bool gChoiceInProgress; // a choice or automatic filling is filling boxes

// The general full edition of the transit declaration form: the header row
// of the document (DataMain) and its current goods row (Data1, a view that
// follows the goods rows of the document's session) shown box by box on a
// tall page of six parts that scrolls.
//
// Viewing writes nothing: the boxes are written, the modification date
// stamped and a first goods item added for a document without one only when
// the user changed something, or (the goods item) when the document is saved.
class TdFormGeneral : public QWidget, public clsStatusLineContext, public DocumentFormData, private TdFormGrids::Host
{
    Q_OBJECT
    Q_PROPERTY(int DocId READ DocId)
    Q_PROPERTY(QString ND READ ND WRITE setND)
    Q_PROPERTY(bool IsLoaded MEMBER IsLoaded)
    Q_PROPERTY(bool IsActivated MEMBER IsActivated)
    Q_PROPERTY(bool IsLostFocus MEMBER IsLostFocus)
    Q_PROPERTY(qint32 ExpeditorIdMemo MEMBER ExpeditorIdMemo)
    Q_PROPERTY(QStringList DataMainFields READ DataMainFields)
    Q_PROPERTY(QStringList DataFields READ DataFields)
    Q_PROPERTY(bool HasDataControl READ hasDataControl)

public:
    explicit TdFormGeneral(QWidget *parent = nullptr);
    ~TdFormGeneral() override;

    // The public variables other parts read and write by name.
    GrafaClass *Grafa = nullptr;
    qint32 ExpeditorIdMemo = 0;
    bool IsLoaded = false;
    bool IsActivated = false;
    bool IsLostFocus = false;

    DataControl DataMain;          // the header row
    DataControl Data1;             // the current goods row (a view of the session's goods rows)
    DataControl TipsData;          // the tips of the country and customs-office boxes

    clsFormExtTextBoxes *clsExtTextBoxes();

    DataControl *dataControlNamed(const QString &name) override;
    QString nameOfDataControl(const DataControl *data) const override;
    clsFormExtTextBoxes *boxClassTextBoxes() override { return clsExtTextBoxes(); }

    Q_INVOKABLE void Form_Load();
    Q_INVOKABLE void Form_Activate();
    Q_INVOKABLE void Form_Deactivate();
    // False when the unload was cancelled.
    Q_INVOKABLE bool Form_Unload();

    Q_INVOKABLE void DataRefresh();
    Q_INVOKABLE void OnSave();
    Q_INVOKABLE void Verify();
    Q_INVOKABLE bool CheckNBlankNoMsg();
    Q_INVOKABLE bool CheckNBlank();
    Q_INVOKABLE int TovNumber() const;
    QString gridsNd() const override { return m_nd; }
    int gridsGoodsNumber() const override { return TovNumber(); }
    Q_INVOKABLE void Goods_Reposition();
    Q_INVOKABLE DataControl *GetGridDataSource(QWidget *grid);
    TdFormGrids *Grids() const { return m_grids.get(); }
    Q_INVOKABLE void CreateWndProcClasses();
    Q_INVOKABLE void DestroyWndProcClasses();
    Q_INVOKABLE void RefreshDataPresDocs();
    Q_INVOKABLE void RefreshDataCarrierDrivers();
    Q_INVOKABLE void mnuFileOpenDKD_Click(int Index);
    Q_INVOKABLE QWidget *FindGrafa(const QString &FieldName);
    Q_INVOKABLE void SetFocus();
    Q_INVOKABLE QString clsClassifCaller_CallerName() const;
    Q_INVOKABLE QString clsStatusLineContext_FormName() const;
    QString FormName() const override { return clsStatusLineContext_FormName(); }

    int DocId() const;
    QString ND() const { return m_nd; }
    void setND(const QString &nd) { m_nd = nd; }
    QStringList DataMainFields() const { return m_headerFields; }
    QStringList DataFields() const { return m_goodsFields; }

    // A control of the page by its name ("tExporter_12", "picFormPart_5").
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    // The elements of a control array by index.
    QHash<int, QWidget *> controlArray(const QString &name) const { return m_arrays.value(name); }
    QWidget *frame1() const { return m_frame1; }

    // Layout steps of the load.
    void LayoutFormPartsDesign();
    void ApplyFormVisibility();
    void SetupMultiLineBoxes();

    void setVisible(bool visible) override;

    // The XML mode of the document (its "для XML" boxes); null until the form is loaded.
    clsXmlView *XmlView() const { return objXmlView.get(); }
    Q_INVOKABLE void objXmlView_Change();
    Q_INVOKABLE void objXmlView_EnsureXmlViewFragment(int Index);
    Q_INVOKABLE void objXmlView_MigrateToXml();

protected:
    // An edition of the form: its name, its page and whether every activation
    // shows the goods item again as a move of the goods row does.
    TdFormGeneral(const QString &name, const TdFormLayout::Table &page, bool repositionOnActivate,
                  QWidget *parent = nullptr);

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<TdFormGrids> m_grids; // the two grids and their data controls
    bool hasDataControl() const { return true; }
    void buildPage(const TdFormLayout::Table &table);
    void placeInMainWindow();
    // Where the window's place, size and state are kept: per form and document kind.
    QString placementKey() const;
    void followGoods();
    void commitShownGoods();
    void showGoods();
    void showHeader();
    void fillTwinCodes();
    bool saveBoundData(bool addMissingGoods);
    bool ensureGoodsItem();
    DocumentBinder::Row shownGoodsRow();
    // Hands the changed boxes of the rows to the document's session, which writes them.
    void submit(const QList<DocumentBinder::Row> &rows, bool *refused);
    void fixTwoDigitYears();
    void autoFillSheets();
    void commitGrids();
    void onSubWindowActivated(QMdiSubWindow *window);
    void pageMouseUp(QWidget *picture, QMouseEvent *event);
    void activateXmlView();
    void ToggleAddressFragment(int fragment);

    std::unique_ptr<clsXmlView> objXmlView;

    QString m_nd;
    QScrollArea *m_area = nullptr;
    QWidget *m_frame1 = nullptr;
    MWheel *m_wheel = nullptr;
    QList<QWidget *> m_parts;
    QList<QWidget *> m_captions;
    bool m_scaled = false;
    QHash<QString, QWidget *> m_controls;
    QHash<QString, QHash<int, QWidget *>> m_arrays;
    QStringList m_headerFields;
    QStringList m_goodsFields;
    QList<QLineEdit *> m_dateBoxes;
    DocumentBinder m_binding;
    clsFormExtTextBoxes *m_extTextBoxes = nullptr;
    mdlExtWndProcedure::WndProcList m_wndProcs;
    std::optional<int> m_shownGoods; // bookmark of the goods row the boxes show
    QPointer<QMdiSubWindow> m_subWindow;
    QPointer<QMdiSubWindow> m_lastActive;
    bool m_repositionOnActivate = false;
    bool m_loading = false;
    bool m_saving = false;
    bool m_saveRefused = false; // the last save left a value its column cannot hold
    bool m_showing = false; // the program, not the user, is writing the boxes
};
