#pragma once

#include "foundation/db/Recordset.h"
#include "foundation/ui/BoundBoxes.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

#include <memory>

struct DataControl;
class DocumentSession;
class QWidget;

// The bound controls of a document form and the one way their changes reach
// the archive: one-line boxes (QLineEdit), texts of several lines
// (QPlainTextEdit, lines kept with CR LF in the column), check boxes (Jet
// Booleans) and labels that show their column. The binder shows a record in
// its controls, tells whether the user changed any of a row's controls, and
// hands the changed values to the document's session, which writes them.
// It answers for its form's boxes (BoundBoxes::column / data) and keeps the
// set of boxes changed since they were shown, so a save looks at those only.
class DocumentBinder : public BoxBindings
{
public:
    DocumentBinder();
    ~DocumentBinder() override;
    DocumentBinder(const DocumentBinder &) = delete;
    DocumentBinder &operator=(const DocumentBinder &) = delete;

    // The form whose controls are bound: the binder answers for its boxes.
    void setForm(QWidget *form);
    // The binder of the form that holds widget; null when none.
    static DocumentBinder *of(const QWidget *widget);

    // Shows the current record of data in its controls; nothing counts as changed afterwards.
    void show(DataControl &data);
    // True when the user changed one of the controls of data.
    bool changed(const DataControl &data) const;

    // One row of the document and the data control whose controls show it.
    struct Row
    {
        DataControl *data = nullptr;
        bool goods = false;                  // a goods row (else the header)
        Recordset::Bookmark bookmark = -1;   // the goods row (or the sub-table row)
        int subTable = -1;                   // a row of this DocumentSession::SubTable (else the header or goods)
    };
    // Saves the changed controls of the rows through the session: emptied
    // number and date boxes are stored as Null, a number typed with a stray
    // character is corrected with a message, a number box holding no number
    // is left out with a message and keeps what was typed. A row holding a
    // value its column cannot hold keeps nothing of this save and its
    // controls keep their changed marks: *refused tells the caller, who lists
    // the boxes. Nothing changed: nothing is written. False when the session's
    // save failed: every changed control keeps its text and its changed mark.
    bool submit(DocumentSession &session, const QList<Row> &rows, bool *refused = nullptr);

    // Binds a control to a column of the rows of data (the idea of QDataWidgetMapper::addMapping).
    void addMapping(QWidget *control, DataControl *data, const QString &column);
    // A text of several lines whose lines the form breaks at lineLength characters as the
    // user types: the column keeps the user's own line breaks only (0: every line break).
    void setLineLength(QWidget *control, int lineLength);

    // The column and the rows a control is bound to; empty and null when it is not bound.
    QString column(const QWidget *control) const override;
    DataControl *data(const QWidget *control) const override;
    DataControl *source(const QWidget *control) const { return data(control); }
    void noteChanged(const QWidget *control) override;

    // Commits the focused box (number or date clean-up) or grid row; control
    // none takes the form's active control.
    static void commitActiveControl(QWidget *form, QWidget *&control);

private:
    enum class Kind { Line, Text, Check, Label, Other };
    struct Mapping
    {
        QWidget *control = nullptr;
        DataControl *data = nullptr;
        QString column;
        Kind kind = Kind::Other;
        // The column's place among the fields of the rows shown last, and its name there.
        int field = -1;
        QString fieldName;
        int lineLength = 0;   // a text's lines as the form breaks them; 0: as they stand
        bool touched = false; // changed by the user or the program since shown or saved
        mutable bool listed = false; // its place is in m_touchedPlaces
    };
    // The place of the mapping's column among the fields of rs; -1 when it has none.
    static int fieldOf(Mapping &m, const Recordset &rs);
    QVariant currentValue(const QWidget *control) const;
    int lineLength(const QWidget *control) const;
    bool isChanged(const QWidget *control) const;
    void markSaved(const DataControl *data);
    void watch(QWidget *control);
    void touch(const QWidget *control);
    void untouch(const QWidget *control);
    bool isTouched(const QWidget *control) const;
    // The touched controls of data (of every data when none), in the form's order.
    QList<const Mapping *> touched(const DataControl *data) const;
    QList<const Mapping *> touched(const DataControl *data, bool anyData) const;

    QWidget *m_form = nullptr;
    std::unique_ptr<QObject> m_watcher; // the context of the controls' edit signals
    // The places of the touched mappings, and maybe of some no longer touched: a save walks
    // these, not every mapping of the form.
    mutable QList<qsizetype> m_touchedPlaces;
    qsizetype m_touchedCount = 0;
    QList<Mapping> m_mappings; // every bound control, in the form's order
    QHash<const QWidget *, qsizetype> m_index;
    QHash<const QWidget *, QVariant> m_shown;
};
