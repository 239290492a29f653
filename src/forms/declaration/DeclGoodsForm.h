#pragma once

#include "foundation/db/DataControl.h"
#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

class GrafaClass;
class MainGridClass;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class Recordset;
class TDBGrid;

// "Список товаров": every goods item of one transit declaration as a row of a
// grid, with running totals of places, weights and invoice value under it.
// The user edits the goods columns, adds, removes, renumbers and joins items,
// distributes extra expenses and copies rows from Excel; on closing the
// window writes the goods count, the sheets, the currency and, after a
// confirmation, the total places and invoice value into the header row.
class DeclGoodsForm : public QDialog
{
    Q_OBJECT
public:
    explicit DeclGoodsForm(QWidget *parent = nullptr);
    ~DeclGoodsForm() override;

    // The window for the document, shown modally (an installed answerer gets it in place of the user).
    static void ShowGoodsList(const QString &nd);
    using Answerer = DialogSeam::Answerers<DeclGoodsForm>::Answerer;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<DeclGoodsForm>::install(std::move(answerer)); }

    // The public variables.
    QString CurND;
    GrafaClass *Grafa = nullptr;
    std::unique_ptr<Recordset> RSTotal; // TotalG311, TotalG35, TotalG38, TotalG42

    Q_INVOKABLE void Classif();
    Q_INVOKABLE void RemoveGoods();
    Q_INVOKABLE void AddGoods();
    Q_INVOKABLE void AutoCheckCurrentRecord();
    Q_INVOKABLE void UpdateTotals(bool UpdateRecord = true);
    void UpdateValutaOnForm(const QString &ValCode, QLabel *ValNameControl);
    Q_INVOKABLE DataControl *GetGridDataSource(QWidget *objGrid);
    Q_INVOKABLE int TovNumber() const;

    // The commands of the menu "Сервис".
    void Renumber();
    void JoinGoods();
    void ExtraExpenses();
    void CopyFromExcel();

    // False when the header row is missing (the window then does not open).
    bool Form_Load();
    void Form_Activate();
    // False when the user chose "Отмена" in the totals question: the window stays open.
    bool Form_Unload();

    // The controls, by their names.
    QWidget *PicToolBar = nullptr;
    QLabel *LblRegim = nullptr;
    QLineEdit *TextValCode = nullptr;
    QLabel *LblValName = nullptr;
    TDBGrid *GridGoods = nullptr;
    QWidget *PicTotal = nullptr;
    QPushButton *CmdTotals = nullptr;
    std::array<QLabel *, 4> LblTotal {};
    QMenu *mnuService = nullptr;
    DataControl DataGoods;
    QAction *action(const QString &name) const;
    Recordset *goods() const { return DataGoods.recordset.get(); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenu();
    void connectGrid();
    void connectControls();
    QAction *addItem(const char *name, const QString &text, void (DeclGoodsForm::*slot)());
    void enableItems();

    bool openHeader();
    void hideAbsentBoxes();
    bool openGoods();
    bool openTotals();
    bool renumberRows();
    bool addFirstItem();
    void normaliseDescriptions();
    void showRows(int position);
    int currentPosition() const;
    bool onlyOneGoods() const;
    int maxNumber() const;
    QDate declarationDate() const;
    double roundWeight(double weight) const;
    bool commitPending();

    // The grid's writes of a typed row (new or changed).
    bool writeTypedRow(int bookmark, const QHash<QString, QVariant> &values);
    bool addTypedRow(const QHash<QString, QVariant> &values);
    void takeInherited(Recordset &row, int number);
    void copyItemOneSubRows(int number, bool presentedDocuments);
    void newRowDefaults();
    void describeGoods();

    // Grid events.
    void beforeColEdit(int column, int &key, bool &cancel);
    void afterColEdit(int column);
    void afterCommodityCode();
    void adjustTotal(int column, int label);
    void roundWeightCell(int column);
    void keyDown(int &key, int &shift);
    void afterInsert();
    int symbolsLimit(int column) const;
    int columnOf(const QString &field) const;
    QString activeField() const;

    // Joining.
    void joinMarked();
    void joinByCodes();

    // Closing.
    bool SetLast();

    std::unique_ptr<MainGridClass> m_grid;
    std::unique_ptr<Recordset> m_header;
    QStringList m_inherited;
    int m_kind = 0;
    QString m_currency;
    bool m_loadRefused = false;
    bool m_loaded = false;
    bool m_unloaded = false;
    int m_editColumn = -1;
    QVariant m_editValue;
    QMetaObject::Connection m_focusWatch; // the grid's leaving commits its pending row
};
