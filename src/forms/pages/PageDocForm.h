#pragma once

#include "documents/boxes/DocumentFormData.h"
#include "documents/session/DocumentBinder.h"
#include "forms/declaration/TdFormLayout.h"
#include "foundation/db/DataControl.h"
#include "foundation/ui/clsStatusLineContext.h"
#include "foundation/ui/mdlExtWndProcedure.h"

#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <optional>

class GrafaClass;
class MWheel;
class QMdiSubWindow;
class QScrollArea;

Q_DECLARE_OPAQUE_POINTER(GrafaClass *)

// A page form of a document kind without the declaration's blank: a scrolled
// page of group frames (Frame2_n ...) with boxes bound to the document's
// header row (DataMain) and its current goods row (Data1, also named "Data").
// Load, activation, refresh, save, unload and resize go to the shared
// handlers of mdlButtons, which reach the form by the names below. A window
// whose header row is missing closes itself at its first activation.
class PageDocForm : public QWidget, public DocumentFormData, public clsStatusLineContext
{
    Q_OBJECT
    Q_PROPERTY(bool IsLoaded MEMBER IsLoaded)
    Q_PROPERTY(bool IsActivated MEMBER IsActivated)
    Q_PROPERTY(bool LoadError MEMBER LoadError)
    Q_PROPERTY(GrafaClass *Grafa READ grafa)
    Q_PROPERTY(QString ND READ ND WRITE setND)
    Q_PROPERTY(int DocId READ DocId)

public:
    ~PageDocForm() override;

    GrafaClass *Grafa = nullptr;
    bool IsLoaded = false;
    bool IsActivated = false;
    bool LoadError = false;

    DataControl DataMain; // the header row
    DataControl Data1;    // the current goods row

    GrafaClass *grafa() const { return Grafa; }
    QString ND() const { return m_nd; }
    void setND(const QString &nd)
    {
        if (nd != m_nd)
            m_nd = nd;
    }

    Q_INVOKABLE virtual int DocId() const = 0;
    Q_INVOKABLE virtual void DataRefresh();
    // False when the save was given up (the boxes keep what was typed).
    Q_INVOKABLE bool OnSave();
    Q_INVOKABLE void Goods_Reposition();
    Q_INVOKABLE void CreateWndProcClasses();
    Q_INVOKABLE void DestroyWndProcClasses();
    Q_INVOKABLE QWidget *FindGrafa(const QString &FieldName);
    // The window activated; the box the user was in keeps the focus.
    Q_INVOKABLE void SetFocus();
    Q_INVOKABLE QString clsStatusLineContext_FormName() const { return objectName(); }
    QString FormName() const override { return objectName(); }

    DataControl *dataControlNamed(const QString &name) override;
    QString nameOfDataControl(const DataControl *data) const override;
    clsFormExtTextBoxes *boxClassTextBoxes() override { return nullptr; }

    // A control of the page by its name ("tQen_15", "Frame2_4").
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    DocumentBinder &binder() { return m_binding; }

    void setVisible(bool visible) override;

protected:
    PageDocForm(const QString &name, const QString &caption, const TdFormLayout::Table &page,
                QWidget *parent = nullptr);
    // The boxes of the groups named in groupRows (and of the groups nested in them) show those rows.
    PageDocForm(const QString &name, const QString &caption, const TdFormLayout::Table &page,
                const QHash<QString, DataControl *> &groupRows, QWidget *parent = nullptr);

    // The steps of the form itself after the shared load (transport kind, pop-up list ...).
    virtual void afterLoad() {}
    // Leaving a box: the page's leaving rules (mdlButtons::DocFieldLostFocus) for a text box; a
    // form runs its own rules of a box before them.
    virtual void boxLeft(QWidget *box);
    virtual void Form_Load();
    virtual void Form_Activate();
    // False when the save was given up: the window stays.
    bool Form_Unload();

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // A value written into a box as a change of the user's, to be saved with the next save.
    static void writeBox(QWidget *box, const QString &text);
    // The text of the box of the field; "" when the form has none.
    QString boxText(const QString &field);

private:
    void buildPage(const TdFormLayout::Table &table, const QHash<QString, DataControl *> &groupRows);
    void placeInMainWindow();
    void followSession();
    void onSubWindowActivated(QMdiSubWindow *window);

    QString m_nd;
    QScrollArea *m_area = nullptr;
    QWidget *m_frame1 = nullptr;
    MWheel *m_wheel = nullptr;
    QHash<QString, QWidget *> m_controls;
    DocumentBinder m_binding;
    mdlExtWndProcedure::WndProcList m_wndProcs;
    QPointer<QMdiSubWindow> m_subWindow;
    QList<QMetaObject::Connection> m_sessionLinks;
    QMetaObject::Connection m_focusLink;
    bool m_loading = false;
    bool m_closing = false;
};
