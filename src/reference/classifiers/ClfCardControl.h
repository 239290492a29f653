#pragma once

#include "foundation/db/DataControl.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class TDBGrid;

// The record card beside a grid: the current row as one labelled box per
// visible column (in the grid's display order), then the unbound fields the
// host names, with a scroll bar and the record buttons. The host calls
// InitVertSplitter and InitLayout once per layout and Refresh on every row
// change; the card asks for unbound values through UnboundDataRequest.
class ClfCardControl : public QWidget
{
    Q_OBJECT
public:
    explicit ClfCardControl(QWidget *parent = nullptr);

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
    void Refresh();
    void OnVisibilityChange(bool bNewVisibility);
    bool isInitialised() const { return m_initialised; }
    QString registryKey() const { return m_key; }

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
    void VisibilityChangeRequest(bool bNewVisibility);
    void UnboundDataRequest(QVariant &Value, const QString &DataField);
    void GridSaveRequest();

private:
    struct Field
    {
        QString dataField;
        int column = -1; // grid column; -1 for an unbound field
        int type = 0;
        QLabel *label = nullptr;
        QLineEdit *text = nullptr;
        QCheckBox *check = nullptr;
    };

    void clearFields();
    void addField(const QString &caption, const QString &dataField, int type, int column);
    void moveRecord(int button);
    void PlaceCard();

    QPointer<TDBGrid> m_grid;
    DataControl *m_data = nullptr;
    QList<QPointer<QWidget>> m_neighbours;
    bool m_splitterBeforeCard = true;
    bool m_splitterIsMoveable = false;
    bool m_processRegistry = false;
    bool m_initialised = false;
    bool m_refreshing = false;
    QString m_key;
    int m_savedCardWidth = 0;
    int m_savedNeighbourWidth = 0;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_inner = nullptr;
    QGridLayout *m_fieldsLayout = nullptr;
    QList<QPushButton *> m_moves;
    QList<Field> m_fields;
};
