/*
 * Connects the two grids of the carnet window with the sub-tables of the open document session.
 * Refresh gives each grid a clone of the session's rows and installs the functions that write, add
 * and delete rows through m_session; without rows it empties the grid and removes those functions.
 * UpdateRecords pushes out a pending edit, and Release does so once more before it drops the rows
 * and the session. The consignmentMoved signal tells the window to bring its boxes in line with
 * the current row.
 */
#include "forms/pages/Tir_XxFormGrids.h"

#include "documents/session/DocumentSession.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/Twips.h"

namespace {

struct SizedColumn
{
    const char *field;
    const char *caption;
    int twips;
};

// addColumn returns the position of the new column, which Columns then uses to set the width.
// Captions are Cyrillic and are read as UTF-8, field names as Latin-1. Widths are in twips, 1440
// to the inch.
void addColumns(TDBGrid *grid, std::initializer_list<SizedColumn> columns)
{
    for (const SizedColumn &c : columns)
        grid->Columns(grid->addColumn(QString::fromLatin1(c.field), QString::fromUtf8(c.caption)))
            .setWidth(Twips::toPixels(c.twips));
}

using Table = DocumentSession::SubTable;

} // namespace

Tir_XxFormGrids::Tir_XxFormGrids(QWidget *form, TDBGrid *consignments, TDBGrid *presDocs, DataControl *dataConsignment,
                                 DataControl *dataPresDocs, QObject *parent)
    : QObject(parent), m_form(form), m_consignments(consignments), m_presDocs(presDocs),
      m_dataConsignment(dataConsignment), m_dataPresDocs(dataPresDocs)
{
    setUpColumns();
    m_consignments->setDataSource(m_dataConsignment);
    m_presDocs->setDataSource(m_dataPresDocs);
    m_consignmentsGrid = std::make_unique<MainGridClass>();
    m_consignmentsGrid->Create(m_consignments, form, m_dataConsignment);
    m_presDocsGrid = std::make_unique<MainGridClass>();
    m_presDocsGrid->Create(m_presDocs, form, m_dataPresDocs);
    m_presDocsGrid->RecordNumberFieldName = QStringLiteral("NPP");
    // The signal's own arguments are dropped; the window reads the current row from the recordset
    // of the data control.
    connect(m_consignments, &TDBGrid::RowColChange, this, [this](int, int) { Q_EMIT consignmentMoved(); });
}

// The grids are widgets of the window and can outlive the data controls, which are its members, so
// they are detached here. The QPointers are null for a grid that has already been destroyed.
Tir_XxFormGrids::~Tir_XxFormGrids()
{
    for (TDBGrid *grid : {m_consignments.data(), m_presDocs.data()})
        if (grid)
            grid->setDataSource(nullptr);
}

const QStringList &Tir_XxFormGrids::ConsignorColumns()
{
    static const QStringList columns {"G022", "G023", "OGRN", "INN", "ITN", "Csgnor_PostalCode", "Csgnor_Region",
                                      "Csgnor_City", "Csgnor_StreetHouse", "Csgnor_CountryCode"};
    return columns;
}

// The consignments grid shows just four columns; the other fields of a consignment are edited in
// the window's boxes.
void Tir_XxFormGrids::setUpColumns()
{
    for (TDBGrid *grid : {m_consignments.data(), m_presDocs.data()}) {
        grid->setAllowAddNew(true);
        grid->setAllowDelete(true);
    }
    addColumns(m_consignments, {{"N_TD", "Накладная №", 1500}, {"G022", "Отправитель", 3000}, {"G082", "Получатель", 3000},
                                {"INNR", "ИНН получателя", 1500}});
    addColumns(m_presDocs, {{"NPP", "№", 420}, {"DocCode", "Код", 900}, {"DocNum", "Номер документа", 3000},
                            {"DocDate", "Дата", 1200}});
}

void Tir_XxFormGrids::Refresh(DocumentSession *session)
{
    // Set before the loop because the functions installed below read m_session when they are
    // called, not when they are created.
    m_session = session;
    struct List
    {
        TDBGrid *grid;
        MainGridClass *object;
        DataControl *data;
        Table table;
    };
    for (const List &list : {List {m_consignments, m_consignmentsGrid.get(), m_dataConsignment, DocumentSession::CarnetConsignments},
                             List {m_presDocs, m_presDocsGrid.get(), m_dataPresDocs, DocumentSession::CarnetDocuments}}) {
        Recordset *rows = session ? session->subTable(list.table) : nullptr;
        GridRecordModel *model = list.grid->recordModel();
        if (!rows) {
            // Empty functions replace the old ones, so a closed grid no longer writes to the
            // session it showed before.
            model->setRecordWriter({});
            model->setRecordAdder({});
            model->setRecordDeleter({});
            list.grid->Close();
            list.data->recordset.reset();
            continue;
        }
        // The grid gets a clone, so moving through it does not move the session's own recordset.
        list.object->Show(session->database(), QString(), rows->clone());
        // Copied into a local because the functions outlive the loop, and list with it.
        const Table table = list.table;
        // If the session has been destroyed, the QPointer is null and the row is reported as not
        // saved.
        model->setRecordWriter([this, table](int bookmark, const QHash<QString, QVariant> &values) {
            return m_session && m_session->saveSubTableRow(table, bookmark, values);
        });
        model->setRecordDeleter([this, table](const QList<int> &bookmarks) {
            return m_session && m_session->saveDeletedSubTableRows(table, bookmarks);
        });
        if (table == DocumentSession::CarnetConsignments)
            model->setRecordAdder([this](const QHash<QString, QVariant> &values) { return addConsignment(values); });
        else
            model->setRecordAdder([this](const QHash<QString, QVariant> &values) { return addDocument(values); });
    }
    PendingError::clear();
    // Emitted even when there is no session, so that the window blanks its consignment boxes.
    Q_EMIT consignmentMoved();
}

// A new consignment: the document's number, and the consignor of the consignment that was
// current where the user typed none.
bool Tir_XxFormGrids::addConsignment(const QHash<QString, QVariant> &values)
{
    if (!m_session)
        return false;
    QHash<QString, QVariant> row = values;
    row.insert(QStringLiteral("ND"), m_session->nd());
    const Recordset *current = m_dataConsignment->recordset.get();
    // With a current consignment from one sender and only N_TD typed, the new row takes over G022
    // and the other consignor columns. A column already present in the typed values is kept, even
    // if its value is empty.
    if (current && current->hasCurrent())
        for (const QString &column : ConsignorColumns())
            if (!row.contains(column) && current->hasField(column))
                row.insert(column, current->value(column));
    PendingError::clear();
    return m_session->saveNewSubTableRow(DocumentSession::CarnetConsignments, row);
}

// Unlike addConsignment, this copies nothing from the row that was current.
bool Tir_XxFormGrids::addDocument(const QHash<QString, QVariant> &values)
{
    if (!m_session)
        return false;
    QHash<QString, QVariant> row = values;
    row.insert(QStringLiteral("ND"), m_session->nd());
    return m_session->saveNewSubTableRow(DocumentSession::CarnetDocuments, row);
}

void Tir_XxFormGrids::UpdateRecords()
{
    for (MainGridClass *object : {m_consignmentsGrid.get(), m_presDocsGrid.get()})
        if (object)
            object->UpdateRecord();
    PendingError::clear();
}

void Tir_XxFormGrids::Release()
{
    // Pending edits go out first, while m_session is still set; after it is cleared the row
    // functions would refuse them.
    UpdateRecords();
    for (MainGridClass *object : {m_consignmentsGrid.get(), m_presDocsGrid.get()})
        if (object)
            object->Destroy();
    m_dataConsignment->recordset.reset();
    m_dataPresDocs->recordset.reset();
    m_session = nullptr;
}

// An unknown name or a null grid gives null.
DataControl *Tir_XxFormGrids::GetGridDataSource(QWidget *grid) const
{
    const QString name = grid ? grid->objectName().toUpper() : QString();
    if (name == QLatin1String("GRIDCONSIGNMENT"))
        return m_dataConsignment;
    if (name == QLatin1String("GRIDPRESDOCS"))
        return m_dataPresDocs;
    return nullptr;
}
