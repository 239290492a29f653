#pragma once

#include "documents/session/DocumentSession.h"
#include "foundation/db/DataControl.h"
#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class MainGridClass;
class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class Recordset;
class TDBGrid;
class clsUnboundColumnFetch;

// "Дополнение": one list of a declaration box (the documents of boxes 40 and
// 44, the cars, the vehicles of boxes 18 and 21, the supplement texts, the
// documents of box 53, the packages of a goods item) in a grid, for one goods
// item or the whole document. Its rows are the open document's session's:
// each typed, copied or deleted row is saved by the session in one
// transaction. Closing composes the lines the box shows and tells whether the
// list has content for the supplement.
class frmBackNew : public QDialog
{
    Q_OBJECT
public:
    explicit frmBackNew(QWidget *parent = nullptr);
    ~frmBackNew() override;

    // The ids of the lists.
    Q_INVOKABLE static short GTD40() { return 1; }
    Q_INVOKABLE static short GTD44() { return 2; }
    Q_INVOKABLE static short GTDAVTO() { return 3; }
    Q_INVOKABLE static short GTDDKD() { return 4; }
    Q_INVOKABLE static short GTDBACK() { return 5; }
    Q_INVOKABLE static short GTD53() { return 6; }
    Q_INVOKABLE static short QenDopPack() { return 7; }

    // Set by the caller before the window is shown, in this order.
    short ID = 0;
    void setActiveDataField(const QString &field);
    QString ActiveDataField() const { return m_activeDataField; }
    QString InitialGridColDataField;
    short nTov = 0;

    // Read after the window has gone.
    QStringList ResultSummaryTextArray() const { return m_lines; }
    bool ResultAppendixed() const { return m_appendixed; }

    void ComposeSummaryText(int GrafaTableId, Recordset *GrafaTableRecordset, const QString &GrafaActiveDataField,
                            int nTov);
    static QString TableName(int id);
    QString TableCaption() const;
    // The list of the window's id for goods item nTov (all items with AnyG32): its columns, its
    // condition over the document's rows (the values bound) and its order.
    struct Query
    {
        QString columns;
        QString where;
        QVariantList values;
        QString order;
    };
    Query Sql(int nTov, bool AnyG32) const;
    Q_INVOKABLE DataControl *GetGridDataSource(QWidget *objGrid);

    // Opens the list of box dataField (id) of goods item nTov of the current document modally, as the
    // box rules of form do; the lines for the box and whether the supplement holds anything.
    struct Result
    {
        QStringList lines;
        bool appendixed = false;
    };
    static Result EditBoxList(QWidget *form, int id, const QString &dataField, int nTov,
                              const QString &initialColumn = QString());

    // Shows the window modally (an installed answerer gets it in place of the user).
    void ShowModal();
    using Answerer = DialogSeam::Answerers<frmBackNew>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<frmBackNew>::install(std::move(answerer)); }

    // False when the document has no header row: the window then closes at once and saves nothing.
    bool Form_Load();
    void Form_Activate();
    void Form_Unload();

    // The commands.
    void CopyRows();
    void DeleteRows();
    void CopyBox18To21();
    void FromExcel();
    void CopyToClipboard();

    // The controls, by their names.
    TDBGrid *GridBack = nullptr;
    DataControl Data1;
    QWidget *Picture1 = nullptr;
    QCheckBox *chkShowAllGoods = nullptr;
    QPushButton *btnCopy = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *cmdClose = nullptr;
    QMenu *bkService = nullptr;
    QAction *bkCopy = nullptr;
    QAction *mnuFromExcel = nullptr;
    QAction *mnuCopy = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildControls();
    void connectGrid();
    DocumentSession::SubTable subTable() const;
    DocumentSession *session() const;
    bool anyGoods() const { return m_anyGoods || m_showAllGoods; }
    bool loadList();
    void numberPackages(DocumentSession &s);
    void setColumns();
    void addPackageNames();
    void beforeUpdate(bool &cancel);
    void setCell(const QString &field, const QVariant &value);
    int columnOf(const QString &field) const;
    bool goodsItemExists(int g32) const;
    int maxNpp() const;
    // A save of the session, offered again while the user asks for it.
    bool saveWithRetry(const std::function<bool()> &save);
    QHash<QString, QVariant> rowValues(int bookmark) const;
    void composePackages(Recordset &rows, int item);

    std::unique_ptr<MainGridClass> m_grid;
    clsUnboundColumnFetch *m_names = nullptr;
    QString m_activeDataField;
    QString m_graphNo;
    QString m_refField;
    bool m_anyGoods = false;
    bool m_showAllGoods = false;
    bool m_loadRefused = false;
    bool m_unloaded = false;
    QStringList m_lines {QString()};
    bool m_appendixed = false;
};
