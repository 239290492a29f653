#pragma once

#include "documents/session/DocumentSession.h"
#include "foundation/db/DataControl.h"
#include "foundation/grid/TDBColumn.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class MainGridClass;
class TDBGrid;
class QGroupBox;
class QWidget;

// One grid of the IE015 windows over rows of the document's session: the
// rows of one of its tables (all of the document, or those with a value in
// a column: a goods item's ITEMNUMBER, a guarantee's ID_GARANT), or its goods.
// The grid shows a clone of the session's rows; an edited, a new or a deleted
// row is written by the session at once. The grid's events go to its
// MainGridClass; the window adds what is its own through the hooks below.
class IE15Grid : public QObject
{
    Q_OBJECT
public:
    struct Column
    {
        const char *field;
        const char *caption;
        int chars; // the width in characters
    };
    // table -1: the goods rows of the session.
    IE15Grid(QWidget *form, const QString &name, int table, const QString &caption, std::initializer_list<Column> columns);
    ~IE15Grid() override;

    QGroupBox *frame() const;
    TDBGrid *grid() const;
    DataControl &data() { return m_data; }
    Recordset *rows() const { return m_data.recordset.get(); }
    int rowCount() const;
    QString caption() const { return m_caption; }
    void setFrameCaption(const QString &caption);
    TDBColumn column(const QString &field) const;
    // A column the grid keeps without showing it (a value the window fills).
    void addHiddenColumn(const QString &field);

    // Shows the session's rows (those with value in column); none and a disabled grid without a session.
    void show(DocumentSession *session, const QString &column = QString(), const QVariant &value = QVariant());
    // Commits the row typed into the grid, its keys filled first; false, with
    // the failure pending, when the row is still unwritten.
    bool commit();
    void release();

    // The length limit of a column by its data field (none when not listed);
    // whether F5 copies the marked rows.
    QHash<QString, int> lengthLimits;
    bool copiesRows = true;

Q_SIGNALS:
    void moved();            // another row is current
    void rowsChanged();      // rows were added, deleted or copied
    void classifierAsked();  // a double click
    // Emitted to the window, which answers at once (direct connections): the keys of a
    // typed row wanted before it is written; a cell check after the grid object's (cancel
    // refuses the value); the text of the status line as the grid takes the focus.
    void keysWanted();
    void cellChecking(int column, bool &cancel);
    void statusTextWanted(QString &text);

private:
    void connectEvents();
    int limitOf(int column) const;
    void bindToSession(DocumentSession *session);

    QPointer<QWidget> m_form;
    QPointer<QGroupBox> m_frame;
    QPointer<TDBGrid> m_grid; // the form may delete its widgets first
    DataControl m_data;
    std::unique_ptr<MainGridClass> m_object;
    int m_table;
    QString m_caption;
    QPointer<DocumentSession> m_session;
};
