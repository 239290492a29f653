#pragma once

#include "foundation/db/Recordset.h"

#include <QHash>
#include <QList>
#include <QVariant>

struct DataControl;
class DocumentSession;
class QWidget;

// The bound controls of a document form and the one way their changes reach
// the archive: one-line boxes (QLineEdit), texts of several lines
// (QPlainTextEdit, lines kept with CR LF in the column), check boxes (Jet
// Booleans) and labels that show their column. The binder shows a record in
// its controls, tells whether the user changed any of a row's controls, and
// hands the changed values to the document's session, which writes them.
class DocumentBinder
{
public:
    // The form whose controls are bound; collect takes its bound controls from their properties.
    void setForm(QWidget *form) { m_form = form; }
    void collect(QWidget *form);

    // Shows the current record of data in its controls; nothing counts as changed afterwards.
    void show(DataControl &data);
    // True when the user changed one of the controls of data.
    bool changed(const DataControl &data) const;

    // One row of the document and the data control whose controls show it.
    struct Row
    {
        DataControl *data = nullptr;
        bool goods = false;                  // a goods row (else the header)
        Recordset::Bookmark bookmark = -1;   // the goods row
    };
    // Saves the changed controls of the rows through the session: emptied
    // number and date boxes are stored as Null, a number typed with a stray
    // character is corrected with a message, a number box holding no number
    // is left out with a message and keeps what was typed. A row holding a
    // value its column cannot hold keeps nothing of this save and its
    // controls keep their changed marks: *refused tells the caller, who lists
    // the boxes. Nothing changed: nothing is written.
    void submit(DocumentSession &session, const QList<Row> &rows, bool *refused = nullptr);

    // Binds a control to a column of the rows of data (the idea of QDataWidgetMapper::addMapping).
    void addMapping(QWidget *control, DataControl *data, const QString &column);

    // The column and the rows a control is bound to; empty and null when it is not bound.
    QString column(const QWidget *control) const;
    DataControl *source(const QWidget *control) const;

private:
    struct Mapping
    {
        QWidget *control = nullptr;
        DataControl *data = nullptr;
        QString column;
    };
    QVariant currentValue(const QWidget *control) const;
    bool isChanged(const QWidget *control) const;
    void markSaved(const DataControl *data);

    QWidget *m_form = nullptr;
    QList<Mapping> m_mappings; // every bound control, in the form's order
    QHash<const QWidget *, qsizetype> m_index;
    QHash<const QWidget *, QVariant> m_shown;
};
