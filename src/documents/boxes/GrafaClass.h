#pragma once

#include "foundation/grid/TDBColumn.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

struct DataControl;
class QWidget;

// The box finder of a form: finds the control whose data field (for grids
// and command buttons, whose Tag) equals a name, and reads or writes its
// value. Names are compared without regard to case and without trimming; an
// empty name matches nothing. Every lookup walks the controls in the form's
// order and takes the first match; GrafaType tells the kind of what the last
// lookup found (BoxControl::Kind, 0 when nothing). Nothing is reported: a
// lookup that fails finds nothing and a write that fails changes nothing.
//
// When a data control is given, only a control bound to that very data
// control is found; a control of the same name bound elsewhere is passed over.
class GrafaClass
{
public:
    // What FindEditableControl finds: a control, or a column of a grid.
    struct Found
    {
        QWidget *control = nullptr;
        TDBColumn column;
        explicit operator bool() const { return control || column.isValid(); }
    };

    GrafaClass() = default;
    explicit GrafaClass(QWidget *form) { setForm(form); }

    // The form whose controls are searched; or, when no form is set, the
    // controls below a container (a card control's own boxes).
    void setForm(QWidget *form);
    void setParentControls(QWidget *container);
    QWidget *form() const { return m_form; }

    qint32 GrafaType = 0;
    qint16 DoubleFormat = -1; // decimals of numbers written through setDValue; -1 no rounding
    bool MatchVisible = false; // only visible controls are found

    QWidget *FindGrafaOrLabel(const QString &FieldName, DataControl *DataSource = nullptr);
    // Every text box of the field (and of the data control, when one is given).
    QList<QWidget *> CollectGrafa(const QString &FieldName, DataControl *DataSource = nullptr);
    Found FindEditableControl(const QString &FieldName);
    QWidget *FindGrafa(const QString &FieldName, DataControl *DataSource = nullptr);
    QWidget *FindLabel(const QString &FieldName);
    QWidget *FindCheckBox(const QString &FieldName);
    QWidget *FindGrid(const QString &GridTag);
    QWidget *FindAnyControl(const QString &FieldNameOrTag, DataControl *DataSource = nullptr);
    // The first column bound to the field of any grid (visible grids only with MatchVisible).
    TDBColumn FindGridColumn(const QString &FieldName);
    TDBColumn FindGridColumnExt(QWidget *GridObject, const QString &FieldName);

    // A box's text as a number ("," or "." as separator); 0 when there is no box.
    double dValue(const QString &FieldName);
    void setDValue(const QString &FieldName, double value);
    void SetGrafaValueDouble(QWidget *objGrafa, double value);
    QString Value(const QString &FieldName);
    void setValue(const QString &FieldName, const QString &text);
    QString lValue(const QString &FieldName);
    void setLValue(const QString &FieldName, const QString &caption);
    bool cbValue(const QString &FieldName);
    void setCbValue(const QString &FieldName, bool checked);
    // The found control's default property; invalid when nothing is found.
    QVariant GetValueAny(const QString &FieldName, DataControl *DataSource = nullptr);
    // Only a visible control is written; a Boolean into a check box is 1 or 0.
    void LetValueAny(const QString &FieldName, const QVariant &value, DataControl *DataSource = nullptr);
    QString EditableValue(const QString &FieldName);
    void setEditableValue(const QString &FieldName, const QString &text);
    // The data field, trimmed and upper-cased, of the focused text box or label.
    QString FieldName() const;
    bool Visible(const QString &FieldName);
    void setVisible(const QString &FieldName, bool visible);
    int TabIndex(const QString &FieldName);
    void setTabIndex(const QString &FieldName, int index);

    // Focuses the text box, check box, grid or button of the name. A hidden
    // one is first opened: after the question "Открыть графу <name> ?" when
    // bOpenConfirm (Yes the default when bDefaultOpen), else when bDefaultOpen.
    void SetFocus(const QString &FieldName, bool bOpenConfirm, bool bDefaultOpen);

private:
    QList<QWidget *> controls() const;
    Found FindControl(const QString &name, std::initializer_list<int> kinds, DataControl *dataSource);

    QPointer<QWidget> m_form;
    QPointer<QWidget> m_parentControls;
};
