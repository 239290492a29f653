#pragma once

#include "documents/session/DocumentBinder.h"
#include "foundation/db/DataControl.h"
#include "foundation/ui/DialogSeam.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <array>

class DocumentSession;
class GrafaClass;
class IE15Grid;
class QGroupBox;
class QLineEdit;
class QPushButton;

// "Информация о товарах транзитной декларации": the modal window of the goods
// of one IE015 declaration. The upper grid lists the goods of the document's
// session; the six lower grids (containers, packages, documents,
// administrative references, special conditions, risk codes) and the two
// party frames show the goods item current in it. Deleted goods take their
// rows along and the rest are numbered 1, 2, ... with theirs; closing the
// window, by "Закрыть" or its close box, commits the rows typed into the grids.
class IE15CargoForm : public QDialog
{
    Q_OBJECT
public:
    enum Grid { Goods = 0, Containers, Packages, Documents, AdminRefs, SpecialConditions, RiskCodes };

    IE15CargoForm(const QString &docNum, bool hideOptionalFields, QWidget *parent = nullptr);
    ~IE15CargoForm() override;

    // A test answers the window through its widgets.
    using Answerer = std::function<void(IE15CargoForm &)>;
    static void setAnswerer(Answerer answerer) { DialogSeam::Answerers<IE15CargoForm>::install(std::move(answerer)); }

    QString DocNum;
    bool HideOptionalFields = false;
    GrafaClass *Grafa = nullptr;

    IE15Grid *grid(Grid g) const { return m_grids[g]; }
    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    QPushButton *cmdClose = nullptr;
    Q_INVOKABLE DataControl *GetGridDataSource(QWidget *grid);
    Q_INVOKABLE QString clsClassifCaller_CallerName() const;
    // The item number the lower grids show (0 when none).
    int shownItem() const { return m_item; }
    // F9 in the goods grid: the count of containers or packages of the current item.
    void WriteCount(const QString &field);

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildPage();
    QGroupBox *buildParty(const QString &prefix, const QString &caption);
    DocumentSession *session() const;
    void showGoods();
    void showItem();
    void saveItemBoxes();
    void fillKeys(Grid g);
    void commitAll();
    void applyOptionalFields();

    std::array<IE15Grid *, 7> m_grids {};
    std::array<QGroupBox *, 2> m_parties {};
    QHash<QString, QLineEdit *> m_boxes;
    DocumentBinder m_binding;
    DataControl m_itemRow;              // the current goods row, which the party boxes show
    Recordset::Bookmark m_itemBookmark = -1;
    int m_item = 0;
    bool m_busy = false;
    bool m_closing = false;
};
