#pragma once

#include <QHash>
#include <QList>
#include <QVariant>

struct DataControl;
class QWidget;

// The bound controls of a document form that the database layer's own box
// binding leaves aside: texts of several lines (QPlainTextEdit, lines kept
// with CR LF in the column), check boxes (Jet Booleans) and labels that show
// their column. Together with the layer's one-line boxes they make the whole
// set of a form's bound controls; the lists are taken once when the form is built.
class TdFormBinding
{
public:
    void collect(QWidget *form);

    // Shows the current record of data in its controls; nothing counts as changed afterwards.
    void show(DataControl &data);
    // True when the user changed one of these controls or a one-line box of data.
    bool changed(QWidget *form, const DataControl &data) const;
    // Writes the changed controls of data into its current record; false when the write failed.
    bool save(DataControl &data);

private:
    QVariant currentValue(const QWidget *control) const;
    bool isChanged(const QWidget *control) const;

    QList<QWidget *> m_controls;
    QHash<const QWidget *, QVariant> m_shown;
};
