#pragma once

#include "foundation/db/DataControl.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <memory>

class GrafaClass;
class QCheckBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TDBGrid;

// The record card beside a grid: the current row as one labelled box per
// visible column (in the grid's display order), then the unbound fields the
// host names, with a scroll bar, the record buttons and a splitter towards
// the neighbours it shares the width with. Typing in a card box writes into
// the grid's current row (an unbound row tells the host); F4, F9 and a double
// click are handed to the host as requests. The host calls InitVertSplitter
// and InitLayout once per layout, Refresh on every row change and
// OnGridEditablePropertiesChanged whenever it switches the grid's editing.
class ClfCardControl : public QWidget
{
    Q_OBJECT
public:
    explicit ClfCardControl(QWidget *parent = nullptr);
    ~ClfCardControl() override;

    QString ControlName;
    TDBGrid *ParentGrid() const;
    void setParentGrid(TDBGrid *grid);
    DataControl *ParentData() const { return m_data; }
    void setParentData(DataControl *data) { m_data = data; }
    int MinValidHeight = 0;

    void InitVertSplitter(bool SplitterBeforeCard, bool SplitterIsMoveable, const QList<QWidget *> &Neighbours);
    // UnboundFields: "caption&data field&field type" each.
    void InitLayout(bool ProcessRegistry, const QString &RegistryContext, bool VisibleByDefault,
                    const QStringList &UnboundFields = {});
    // Which rows take typing, after the host switched the grid's editing.
    void OnGridEditablePropertiesChanged();
    void Refresh();
    // A box finder over the card's own boxes, for the classifier call.
    std::unique_ptr<GrafaClass> Grafa() const;
    // The calendar for a focused date row (true); false for any other row.
    bool Classif();
    // The data field of the focused card box; empty when none has the focus.
    QString ActiveDataField() const;
    void OnVisibilityChange(bool bNewVisibility);
    // The host was resized: the card takes the new height (and top when positive).
    void OnParentResize(bool bCurrentVisibility, int lNewHeight, int lNewTop);
    // Initialises the card again and removes its rows.
    void Clear();

    bool isInitialised() const { return m_initialised; }
    QString registryKey() const { return m_key; }
    QFrame *splitter() const { return m_splitter; }

    // The card's fields in the order shown: data field, caption shown and whether it is a check box.
    struct Shown
    {
        QString dataField;
        QString caption;
        bool checkBox = false;
        QWidget *box = nullptr;
    };
    QList<Shown> shownFields() const;

    // A grid caption as the card shows it: cut before "(F4", at most 40 characters of its first line + " ...".
    static QString CardCaption(const QString &gridCaption);

Q_SIGNALS:
    void GridSaveRequest();
    void ClassifRequest();
    void AutoFillRequest();
    void VisibilityChangeRequest(bool bNewVisibility);
    void UnboundDataRequest(QVariant &Value, const QString &DataField);
    void UnboundDataChanged(const QString &DataField, const QVariant &Value);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Field
    {
        QString dataField;
        int column = -1; // grid column; -1 for an unbound field
        int type = 0;
        QLabel *label = nullptr;
        QLineEdit *text = nullptr;
        QCheckBox *check = nullptr;
        bool unbound() const { return column < 0; }
        bool isDate() const;
        QWidget *box() const;
    };

    void clearFields();
    void addField(const QString &caption, const QString &dataField, int type, int column);
    void moveRecord(int button);
    void PlaceCard();
    void arrangeSplitter();
    bool inert() const { return !m_initialised; }
    bool gridUpdatable() const;
    const Field *fieldOf(const QObject *box) const;
    int indexOf(const QObject *box) const;

    // Editing through the card.
    void textChanged(const Field &field);
    void checkClicked(const Field &field, bool checked);
    void boxEntered(const Field &field);
    void boxLeft(const Field &field);
    bool keyPressed(const Field &field, int key, Qt::KeyboardModifiers modifiers);
    void focusNextRow(int after);
    bool focusFirstRow();

    // The splitter, the room given back and the host's resize.
    void splitterPressed(int x);
    void splitterMoved(int x);
    void splitterReleased();
    void hostSplitterMoved(int, int) { splitterReleased(); }
    void setCardWidth(int width);
    // A width the host's splitter could not take before it was laid out, given once it is.
    void applyPendingWidth();
    // The width the captions and the values of the rows need beside each other.
    int neededWidth() const;
    void giveRoomBack(int rightMargin);
    void forgetShownWidths();
    void stretchNeighbours(bool cardVisible);
    QWidget *host() const;

    QPointer<TDBGrid> m_grid;
    DataControl *m_data = nullptr;
    QList<QPointer<QWidget>> m_neighbours;
    QPointer<QPushButton> m_defaultButton;
    bool m_splitterBeforeCard = true;
    bool m_splitterIsMoveable = false;
    bool m_dragging = false;
    int m_dragX = 0;
    bool m_moving = false;
    bool m_processRegistry = false;
    bool m_initialised = false;
    bool m_reportedUninitialised = false;
    bool m_refreshing = false;
    bool m_anyEditable = false;
    QString m_key;
    int m_savedCardWidth = 0;
    int m_pendingWidth = 0;
    int m_savedNeighbourWidth = 0;
    int m_savedNeighbourHeight = 0;
    QFrame *m_splitter = nullptr;
    QWidget *m_body = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_inner = nullptr;
    QGridLayout *m_fieldsLayout = nullptr;
    QList<QPushButton *> m_moves;
    QList<Field> m_fields;
};
