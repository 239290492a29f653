#pragma once

#include "foundation/db/DataControl.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The rows of a data control's recordset as a table model, read in place by
// position (nothing is copied) and fetched a page at a time, with one row
// buffer: the cell texts typed into the current row that are not written yet.
// The buffer is written to the recordset by writeRow(); an add-new row after
// the last record (shown once the last record is read) takes a new record.
// Marked rows (by bookmark) are shown highlighted.
class GridRecordModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit GridRecordModel(QObject *parent = nullptr);

    void setDataControl(DataControl *control);
    DataControl *dataControl() const { return m_control; }
    Recordset *recordset() const;

    // Columns: a DataField (empty for an unbound column) and a caption.
    int addColumn(const QString &dataField, const QString &caption);
    // Drops every column (and the typed cells of the row buffer).
    void clearColumns();
    QString dataField(int column) const;
    QString caption(int column) const;
    void setCaption(int column, const QString &caption);
    void setLocked(int column, bool locked);
    bool isLocked(int column) const;
    // A merged column shows a value once for a run of rows that repeat it,
    // centred vertically, under a heading of MergedHeadingColor.
    void setMerged(int column, bool merged);
    bool isMerged(int column) const;
    static const QColor MergedHeadingColor;
    // A format of zeros ("00000") shows whole numbers of the column padded with
    // leading zeros to its length; any other format is ignored.
    void setNumberFormat(int column, const QString &format);
    QString numberFormat(int column) const;
    int fieldIndex(int column) const; // -1 when the column has no field of the recordset

    void setAllowAddNew(bool allow);
    bool allowAddNew() const { return m_allowAddNew; }
    bool isAddNewRow(int row) const;
    // The records shown: the recordset's rows are read a page at a time, as
    // the view scrolls to them or showRecords() asks for more.
    int recordRows() const { return m_records; }
    // Shows at least `records` records, as far as the recordset has them.
    void showRecords(int records);
    static constexpr int kPageRows = 256;

    // The text a cell shows: the buffer's text on the buffered row, else the stored value.
    QString cellText(int row, int column) const;
    // Writes a cell text into the row buffer.
    void setCellText(int row, int column, const QString &text);

    bool rowChanged() const { return m_bufferRow >= 0; }
    int bufferRow() const { return m_bufferRow; }
    bool isBuffered(int row, int column) const;
    void discardRow();
    // Writes the buffered row to the recordset; false (failure pending) when refused.
    bool writeRow();
    // The owner of the rows writes an edited record itself (its changed values
    // by field name); false with the failure pending when refused.
    using RecordWriter = std::function<bool(int bookmark, const QHash<QString, QVariant> &values)>;
    void setRecordWriter(RecordWriter writer) { m_recordWriter = std::move(writer); }
    bool hasRecordWriter() const { return bool(m_recordWriter); }
    // The owner adds a new record itself (the values typed, by field name) and
    // deletes records by bookmark; the recordset shown holds the result once
    // they return true. Without them the recordset adds and deletes.
    using RecordAdder = std::function<bool(const QHash<QString, QVariant> &values)>;
    using RecordDeleter = std::function<bool(const QList<int> &bookmarks)>;
    void setRecordAdder(RecordAdder adder) { m_recordAdder = std::move(adder); }
    void setRecordDeleter(RecordDeleter deleter) { m_recordDeleter = std::move(deleter); }
    bool hasRecordAdder() const { return bool(m_recordAdder); }
    const RecordAdder &recordAdder() const { return m_recordAdder; }
    const RecordDeleter &recordDeleter() const { return m_recordDeleter; }

    // Cells of unbound columns are asked for by bookmark and column and kept
    // until the rows are rebuilt or forgetUnboundCells() is called.
    using UnboundFetch = std::function<QVariant(int bookmark, int column)>;
    void setUnboundFetch(UnboundFetch fetch);
    void forgetUnboundCells();

    // The colours of a cell of a record row (an invalid colour keeps the grid's own), asked for as
    // the cell is painted; the marks' highlight stands over them.
    using CellStyle = std::function<void(int row, int column, QColor &back, QColor &fore)>;
    void setCellStyle(CellStyle style) { m_cellStyle = std::move(style); }
    // Paints every cell again (after what the style reads has changed).
    void restyle();

    void setMarks(const QList<int> *marks) { m_marks = marks; }
    void marksChanged();
    // Rebuilds the rows after the recordset changed (requery, delete, sort).
    void reload();

    // The text of a stored value as a cell shows it.
    static QString valueText(const QVariant &value, int type);
    // A cell text as a value of the field type; false when it is none.
    static bool textToValue(const QString &text, int type, QVariant &value);

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    struct Column
    {
        QString dataField;
        QString caption;
        bool locked = false;
        bool merged = false;
        QString numberFormat;
    };

    void showNextNewRow(bool show);
    bool writeBufferedFields(Recordset &rs);
    bool bufferedValues(const Recordset &rs, QHash<QString, QVariant> &values) const;
    bool writeRecord(Recordset &rs, bool adding);
    // A cell of a merged column that shows the same text as the one above it.
    bool repeatsRowAbove(int row, int column) const;
    QString unboundText(int row, int column) const;

    DataControl *m_control = nullptr;
    QList<Column> m_columns;
    bool m_allowAddNew = false;
    int m_records = 0; // records shown
    int m_rows = 0;    // and the add-new row
    int m_bufferRow = -1;
    QHash<int, QString> m_buffer;
    const QList<int> *m_marks = nullptr;
    UnboundFetch m_unboundFetch;
    CellStyle m_cellStyle;
    RecordWriter m_recordWriter;
    RecordAdder m_recordAdder;
    RecordDeleter m_recordDeleter;
    mutable QHash<quint64, QString> m_unboundCells; // by bookmark and column
};
