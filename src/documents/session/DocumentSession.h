#pragma once

#include "documents/session/DocumentKindRecord.h"
#include "documents/session/DocumentLocks.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

// The open document: its header row, its goods rows, its sub-table rows and its lock, and the
// changes made to them that are not saved yet. Forms show its rows (through
// clones, which share the rows read here) and hand it what the user changed;
// save() writes every changed row once, only its changed columns, with the
// modification stamp, in one transaction. The views (the main window's goods
// labels, the document forms) follow its signals.
class DocumentSession : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int goodsCount READ goodsCount)
    Q_PROPERTY(int currentGoods READ currentGoods)
    Q_PROPERTY(bool hasGoods READ hasGoods)

public:
    // The moves of the goods buttons, by their index in the toolbar.
    enum GoodsMove { PreviousGoods = 2, NextGoods = 3, FirstGoods = 4, LastGoods = 5 };
    // The sub-tables the declaration form's grids show: the documents presented
    // for one goods item (box 44) and the carrier's drivers of the document.
    enum SubTable {
        PresentedDocuments = 0,
        CarrierDrivers = 1,
        // The lists of the boxes' sub-table editor, read by readBoxList.
        PreviousDocuments = 2, // GTD40: box 40
        BoxDocuments = 3,      // GTD44: box 44
        Cars = 4,              // GTDAVTO
        Vehicles = 5,          // GTDDKD: the vehicles of boxes 18 and 21
        Supplements = 6,       // GTDBACK: supplement texts
        CustomsDocuments = 7,  // GTDDKD: the documents of box 53
        Packages = 8,          // QENDOPPACK: the packages of the goods items
        // The IE015 declaration's tables: four of the whole document, six of one goods item.
        IE015Customs,
        IE015Seals,
        IE015Guarantees,
        IE015CountryLimits,
        IE015Containers,
        IE015Packages,
        IE015Documents,
        IE015AdminRefs,
        IE015SpecialConditions,
        IE015RiskCodes,
        // A TIR carnet's consignments and its other presented documents.
        CarnetConsignments,
        CarnetDocuments,
        SubTableCount
    };

    // A session of the documents of db; with locks it takes its document's lock there.
    explicit DocumentSession(Database &db, std::unique_ptr<DocumentLocks> locks = nullptr, QObject *parent = nullptr);
    ~DocumentSession() override;

    // Reads the header row of the document of that kind and number and its
    // goods rows (a document kind without goods has none), and takes the
    // document's lock for this workplace when it does not hold it yet (no
    // question: a document another workplace holds is loaded without it).
    // False when the archive could not be read; a missing header row is no failure.
    bool load(const DocumentKindRecord &kind, const QString &nd);
    // Leaves the document: the unsaved changes are dropped, the lock freed, closed() told.
    void close();

    Database &database() const { return m_db; }
    int kind() const { return m_kind; }
    QString nd() const { return m_nd; }
    bool isLoaded() const { return m_loaded; }

    // The header row (null when the archive has none) and the goods rows
    // (null for a kind without goods), positioned on the current item.
    Recordset *header() const { return m_header.get(); }
    Recordset *goods() const { return m_goods.get(); }
    bool hasGoods() const { return m_goods != nullptr; }
    // Reads the header row again when the archive may have changed since it was
    // read (it was changed by other means); the unsaved header changes are dropped.
    void reloadHeader();

    // --- the sub-tables ---
    // The rows of a sub-table (null when the archive has no such table or it
    // was not read): the presented documents of the goods item read last, the
    // drivers of the document. Grids show clones of them.
    Recordset *subTable(SubTable table) const;
    // Reads the presented documents of the goods item g32 (in the order of
    // box 44) or the drivers again, unless the rows held are those and the
    // archive is unchanged since they were read; the unsaved changes of the
    // table are dropped and subTableChanged is told. False when the archive
    // could not be read.
    bool readPresentedDocuments(int g32);
    bool readCarrierDrivers();
    int presentedDocumentsItem() const { return m_presDocsG32; }
    // Reads a list of the boxes' editor: the columns (a fixed list, or "*") of
    // the document's rows of the list's table that the condition (the
    // editor's own text, values bound) takes, in that order. The rows are
    // read again after a save the archive refused. False when unreadable.
    bool readBoxList(SubTable table, const QString &columns, const QString &where, const QVariantList &values,
                     const QString &order);
    // The table of a sub-table.
    static QString tableName(SubTable table);
    // Reads the rows of an IE015 table of the document again, those with the
    // value in column when one is given (the goods item's ITEMNUMBER, the
    // guarantee's ID_GARANT), unless the rows held are those and the archive
    // is unchanged since; as readPresentedDocuments does.
    bool readDocumentRows(SubTable table, const QString &column = QString(), const QVariant &value = QVariant());
    // A TIR carnet's consignments and presented documents, read again as readCarrierDrivers does.
    // A carnet without consignment rows gets them made from the old consignor and consignee
    // fields of its header, one per waybill number and consignee of its goods: they are held
    // here only (consignmentsMade) and written by the first save that writes a change.
    bool readCarnetConsignments();
    bool readCarnetDocuments();
    bool consignmentsMade() const { return m_consignmentsMade; }

    // --- the lock ---
    // Takes the document for this workplace; with ask the holder is named when
    // another one has it. False as well for a session without locks.
    bool lock(bool ask);
    // The opening check of a document this session is about to load: takes its lock, as lock does.
    bool lockBeforeLoad(int kind, const QString &nd, bool ask);
    // Frees this workplace's lock while it still names this document.
    void unlock();
    bool isLocked() const { return m_locked; }

    // --- the changes ---
    void setHeaderValue(const QString &column, const QVariant &value);
    void setGoodsValue(Recordset::Bookmark row, const QString &column, const QVariant &value);
    void setSubTableValue(SubTable table, Recordset::Bookmark row, const QString &column, const QVariant &value);
    bool hasChanges() const
    {
        return !m_headerChanges.isEmpty() || !m_goodsChanges.isEmpty() || !m_subTableChanges.isEmpty()
            || hasSubTableRowChanges();
    }
    void discardChanges();
    // A value the program found missing as it showed the document (the twin of a code): it
    // waits for the first change of the document and is written with it; a save with nothing
    // else to write leaves it waiting, so viewing writes nothing. A change of the same column
    // wins over it; re-reading the rows drops it.
    void setWaitingHeaderValue(const QString &column, const QVariant &value);
    void setWaitingGoodsValue(Recordset::Bookmark row, const QString &column, const QVariant &value);
    bool hasWaitingValues() const { return !m_waitingHeader.isEmpty() || !m_waitingGoods.isEmpty(); }

    struct SaveOutcome
    {
        bool headerRefused = false;               // a value does not fit its column of the header
        QSet<Recordset::Bookmark> goodsRefused;   // the goods rows refused so
        QHash<int, QSet<Recordset::Bookmark>> subTableRefused; // by SubTable
        QString refusal;                          // what the first refused value was told
    };
    // Writes the changes in one transaction: each changed row once with its
    // changed columns, the header's modification stamp in its own write. A
    // row holding a value that does not fit its column is left as it was
    // (outcome tells which), the other rows are written. Nothing changed:
    // nothing is written. False when the archive refused the transaction
    // (then nothing is written and the failure has been shown).
    bool save(SaveOutcome *outcome = nullptr);
    // While off, a save the archive refuses shows nothing and leaves its
    // failure pending for the caller, who offers to write again (the changes
    // stay with the caller's boxes).
    void setReportsFailures(bool reports) { m_reportsFailures = reports; }
    bool reportsFailures() const { return m_reportsFailures; }
    bool lastSaveFailed() const { return m_lastSaveFailed; }
    // A grid's edited row of a sub-table: its values are handed in and saved at
    // once. False, with the failure pending, when the row was refused (it keeps
    // what it held) or the save failed.
    bool saveSubTableRow(SubTable table, Recordset::Bookmark row, const QHash<QString, QVariant> &values);
    // A new row of a sub-table for the next save: its values by column. The
    // answer names it (a negative number) until it is saved. A driver without
    // a number is numbered with its own counter as it is written.
    Recordset::Bookmark addSubTableRow(SubTable table, const QHash<QString, QVariant> &values);
    // A row of a sub-table to delete with the next save; a new row not saved yet
    // is dropped and nothing is written for it. Deleting presented documents
    // numbers the rest of the goods item densely again in the same save.
    void deleteSubTableRow(SubTable table, Recordset::Bookmark row);
    // A grid's new row saved at once; false with the failure pending when it
    // was refused or the save failed.
    bool saveNewSubTableRow(SubTable table, const QHash<QString, QVariant> &values);
    // A grid's marked rows deleted at once; false when the save failed (which has been shown).
    bool saveDeletedSubTableRows(SubTable table, const QList<Recordset::Bookmark> &rows);

    // --- the goods ---
    int goodsCount() const;
    int currentGoods() const; // the G32 of the current item, 0 when none
    Q_INVOKABLE void moveGoods(int move);
    // Makes the item with that number current; false when there is none.
    Q_INVOKABLE bool goToGoods(int g32);
    // Reads the goods rows again (after they were changed in the archive) and stands on the item g32
    // (the first when 0, the last when -1).
    Q_INVOKABLE void reloadGoods(int g32 = 0);
    // Told by the goods operations once the archive holds the new item or lost one
    // and the rows were read again: the views are told.
    void goodsWereAdded(int g32);
    void goodsWereRemoved(int g32);
    // A goods row typed into a grid of the goods (values by column), written at
    // once; false, with the failure shown, when the archive refused it.
    bool addGoodsRow(const QHash<QString, QVariant> &values);
    // Goods rows deleted and the rest numbered 1, 2, ... in their order, in one
    // transaction (the rows of the items go and follow by the archive's keys);
    // the goods are read again. False, with nothing written, when it failed.
    bool removeGoodsRows(const QList<Recordset::Bookmark> &rows);

Q_SIGNALS:
    void goodsAdded(int g32);
    void goodsRemoved(int g32);
    void goodsMoved(int g32); // another item is current
    void goodsChanged();      // the goods rows were read again
    void subTableChanged(int table); // a sub-table's rows were read again or saved
    void numberChanged(const QString &nd); // the header took a new number: the session follows it
    void saved();
    void closed();

private:
    bool openHeader();
    bool openGoods();
    // The changed columns of one row, each once, in the order first set: a
    // row has a few, so a plain list is cheaper to fill, walk and drop than a hash.
    using RowChanges = QList<std::pair<QString, QVariant>>;
    static void setChange(RowChanges &row, const QString &column, const QVariant &value);
    // The changed rows of a table by bookmark, in bookmark order (the order the
    // table keeps them): rows are mostly changed in that order, so a sorted
    // list takes each at its end.
    class ChangedRows
    {
    public:
        RowChanges &operator[](Recordset::Bookmark row);
        bool isEmpty() const { return m_rows.empty(); }
        void clear() { m_rows.clear(); }
        void remove(Recordset::Bookmark row)
        {
            std::erase_if(m_rows, [row](const auto &entry) { return entry.first == row; });
        }
        auto begin() const { return m_rows.cbegin(); }
        auto end() const { return m_rows.cend(); }

    private:
        std::vector<std::pair<Recordset::Bookmark, RowChanges>> m_rows;
    };
    bool writeRow(Recordset &rs, const RowChanges &values, bool *refused, QString *refusal = nullptr);
    bool writeChanges(SaveOutcome &outcome);
    bool writeRows(Recordset &rs, const ChangedRows &changes,
                   QSet<Recordset::Bookmark> &refused, QString &refusal);
    // Reads the rows of the document (the condition where, values bound) in the order the kind gives the table.
    bool readSubTable(SubTable table, const QString &where, const QVariantList &values);
    bool readRows(SubTable table, const QString &columns, const QString &where, const QVariantList &values,
                  const QString &order);
    void readSubTables();
    // The rows held of a sub-table stand as the archive holds them: they are
    // not read again, only their unsaved changes dropped (and the views told).
    bool subTableIsCurrent(SubTable table);
    void standOn(int g32);
    void lockQuietly();
    // The new and deleted sub-table rows (DocumentSessionRows.cpp).
    bool hasSubTableRowChanges() const;
    void discardSubTableRowChanges(int table = -1);
    bool writeSubTableRows(SaveOutcome &outcome);
    bool deleteRows(SubTable table, Recordset &rows);
    bool numberPresentedDocuments(Recordset &rows);
    bool insertRows(SubTable table, Recordset &rows, SaveOutcome &outcome);
    bool numberNewDriver(QHash<QString, QVariant> &values);
    bool rereadSubTables(const QList<int> &tables);
    // The carnet's own steps (DocumentSessionCarnet.cpp).
    void makeConsignments();
    bool writeCarnet();
    bool writeMadeConsignments();
    bool writeBackOldConsignees();
    int nextCarnetDocumentNumber() const;
    // Saves at once what was just handed in for the row; false with the failure pending.
    bool savedAtOnce(SubTable table, Recordset::Bookmark row);
    // Whether nothing was written to the archive since the mark was taken.
    bool unchangedSince(const Database::ChangeMark &mark);
    QString orderOf(SubTable table) const;
    // After a save that gave the header a new number: the session moves to it.
    void followNewNumber(const QString &nd);
    bool renumberGoods();

    Database &m_db;
    std::unique_ptr<DocumentLocks> m_locks;
    DocumentKindRecord m_record; // of the document loaded
    int m_kind = -1;
    QString m_nd;
    bool m_loaded = false;
    bool m_locked = false;
    std::unique_ptr<Recordset> m_header;
    Database::ChangeMark m_headerRead; // the archive's mark as the header row was read
    std::unique_ptr<Recordset> m_goods;
    RowChanges m_headerChanges;
    // by bookmark: the rows are written in their order, as the table keeps them
    ChangedRows m_goodsChanges;
    RowChanges m_waitingHeader;   // written with the first change
    ChangedRows m_waitingGoods;
    void takeWaitingValues();
    std::unique_ptr<Recordset> m_subTables[SubTableCount];
    Database::ChangeMark m_subTableRead[SubTableCount];
    struct BoxListQuery
    {
        QString columns, where, order;
        QVariantList values;
    };
    QHash<int, BoxListQuery> m_boxLists; // by SubTable: how each list of the editor was read
    std::pair<QString, QVariant> m_rowsSelection[SubTableCount]; // what readDocumentRows read
    bool m_consignmentsMade = false; // the consignments are held here only, not yet written
    int m_presDocsG32 = -1;
    QHash<int, ChangedRows> m_subTableChanges; // by SubTable
    struct NewRow
    {
        Recordset::Bookmark key;
        QHash<QString, QVariant> values;
    };
    struct SubTableRowChanges
    {
        QList<NewRow> added;              // in the order they were added
        QList<Recordset::Bookmark> deleted;
    };
    SubTableRowChanges m_subTableRows[SubTableCount];
    Recordset::Bookmark m_nextNewRow = -1;
    bool m_reportsFailures = true;
    bool m_lastSaveFailed = false;
};
