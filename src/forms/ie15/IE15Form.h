#pragma once

#include "documents/session/DocumentBinder.h"
#include "foundation/db/DataControl.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <array>

class DocumentSession;
class GrafaClass;
class IE15Grid;
class QCheckBox;
class QLineEdit;
class QMdiSubWindow;
class QPushButton;

// "Форма заполнения": the document window of the IE015 transit declaration
// (kind 15). Its boxes show the header row of the document's session; four
// grids show the customs offices of transit, the seals, the guarantees and
// the country limitations of the current guarantee. The goods open in the
// modal IE15CargoForm. Every row is written through the session, the header
// boxes through the form's binder.
class IE15Form : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int DocId READ DocId)
    Q_PROPERTY(QString DocNum MEMBER DocNum)
    Q_PROPERTY(bool IsLoaded MEMBER IsLoaded)

public:
    enum Grid { Customs = 0, Seals = 1, Guarantees = 2, CountryLimits = 3 };

    explicit IE15Form(QWidget *parent = nullptr);
    ~IE15Form() override;

    int DocId() const { return 15; }
    Q_INVOKABLE void Form_Load();
    Q_INVOKABLE void Form_Activate();
    Q_INVOKABLE bool Form_Unload();
    Q_INVOKABLE void DataRefresh();
    Q_INVOKABLE void OnSave();
    Q_INVOKABLE bool CheckDocNum();
    Q_INVOKABLE void AutoFill(const QString &DataField = QString());
    Q_INVOKABLE void Classif();
    Q_INVOKABLE DataControl *GetGridDataSource(QWidget *grid);
    Q_INVOKABLE void CreateWndProcClasses() {}
    Q_INVOKABLE void DestroyWndProcClasses() {}
    Q_INVOKABLE QString clsClassifCaller_CallerName() const;
    // F3 and "Товары декларации": the goods window, then the four totals of the goods.
    Q_INVOKABLE void OpenCargo();

    QString DocNum;
    bool IsLoaded = false;
    GrafaClass *Grafa = nullptr;
    DataControl Data1; // the header row

    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    IE15Grid *grid(Grid g) const { return m_grids[g]; }
    QPushButton *cmdCargo = nullptr;
    QCheckBox *chkHideOptionalFields = nullptr;
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildPage();
    QWidget *buildFrames(QWidget *page);
    void buildGrids(QWidget *page);
    void placeInMainWindow();
    DocumentSession *session() const;
    void showHeader();
    bool saveHeader();
    void saveOffering(DocumentSession &current);
    void showLimitations();
    void applyOptionalFields();
    void checkGuaranteeReference(int column, bool &cancel);
    void fillKeys(Grid g);
    void recount(Grid g);
    void setBox(const QString &field, const QString &text);

    DocumentBinder m_binding;
    QHash<QString, QLineEdit *> m_boxes;
    std::array<IE15Grid *, 4> m_grids {};
    bool m_hideOptional = false;
    qint64 m_guaranteeId = -1; // the guarantee whose limitations the grid shows
    bool m_showing = false;
    bool m_activated = false;
    QPointer<QMdiSubWindow> m_subWindow;
};
