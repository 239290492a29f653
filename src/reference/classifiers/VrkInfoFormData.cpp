// The classifier browser's data: the database and statement in use, the
// system parameters bound into it, the columns with their captions and
// widths, the stored filter and sort, and the row the window opens on.
#include "reference/classifiers/VrkInfoForm.h"

#include "documents/kinds/UtilitiesKinds.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/JetSqlTokenizer.h"
#include "foundation/db/JetSqlTranslator.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/GridWaitCursor.h"
#include "foundation/grid/MainGridClass.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/grid/clsUnboundColumnFetch.h"
#include "foundation/grid/mdlGridLayout.h"
#include "foundation/grid/mdlGridSearch.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/ui/Twips.h"
#include "reference/classifiers/VrkInfoFormCellDelegate.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// BindSystemParameters takes these names out of a Jet text, compared without case. Each needs its
// branch in SystemParameterValue: a name listed here alone would be bound as an invalid QVariant.
const char *const kSystemParameters[] = {"WP", "ND", "InitialText", "ActDate"};

bool isSystemParameter(const QString &name)
{
    for (const char *p : kSystemParameters)
        if (name.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A token as it stands in a Jet text.
QString tokenText(const JetSqlTokenizer::Token &t)
{
    using Kind = JetSqlTokenizer::Kind;
    // The tokenizer hands the text over without its delimiters, so they are put back here, and a
    // quote inside a string is doubled again: a'b becomes 'a''b'. Without this a rebuilt statement
    // would read names, texts and dates as bare words.
    switch (t.kind) {
    case Kind::Bracketed: return QLatin1Char('[') + t.text + QLatin1Char(']');
    case Kind::String: return QLatin1Char('\'') + QString(t.text).replace(QLatin1Char('\''), s("''")) + QLatin1Char('\'');
    case Kind::Date: return QLatin1Char('#') + t.text + QLatin1Char('#');
    default: return t.text;
    }
}

// A caption given by the field's name alone: codes and names.
QString defaultCaption(const QString &fieldName)
{
    // The code prefixes are tried first, so CODENAME is captioned as a code although it also
    // contains NAME. An empty result means no guess, and SetupGridColumns then leaves the caption
    // alone.
    const QString name = fieldName.toUpper();
    if (name.startsWith(QLatin1String("CODE")) || name.startsWith(QLatin1String("KOD")) ||
        name.startsWith(QLatin1String("SHIFR")))
        return s("Код");
    if (name.contains(QLatin1String("NAME")) || name.contains(QLatin1String("NAIM")) ||
        name.startsWith(QLatin1String("DSC")) || name.startsWith(QLatin1String("DESC")))
        return s("Наименование");
    return QString();
}

struct FieldCaption
{
    QString caption;
    QString description;
    int width = 0; // twips
};

// The captions the database keeps for the fields of its tables, by table and field (upper-cased).
QHash<QString, FieldCaption> fieldCaptions(Database &db, const QStringList &tables)
{
    QHash<QString, FieldCaption> captions;
    if (tables.isEmpty() || !db.tableExists(s("FieldCaptions")))
        return captions;
    // One bound query for each table. Keys are upper-cased as TABLE.FIELD, the form
    // SetupGridColumns builds for its lookup; a second row for the same field replaces the first.
    for (const QString &table : tables) {
        SqliteStatement st(db.handle(), s("SELECT FieldName, Caption, Description, ColumnWidth FROM FieldCaptions "
                                          "WHERE TableName = ?1"));
        st.bind(1, table);
        while (st.step())
            captions.insert(table.toUpper() + QLatin1Char('.') + st.value(0).toString().toUpper(),
                            FieldCaption {DbTypes::isNullOrUnset(st.value(1)) ? QString() : st.value(1).toString(),
                                          DbTypes::isNullOrUnset(st.value(2)) ? QString() : st.value(2).toString(),
                                          st.value(3).toInt()});
    }
    PendingError::clear();
    return captions;
}

// The program's folders of databases: the only ones a descriptor's database may lie in.
// Folders compare as they are on disk: "..", links and a trailing separator make no difference.
QString realFolder(const QString &path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

bool inDataFolder(const QString &file)
{
    // Only the file's own folder is compared, and for equality: a file in a subfolder of an
    // allowed folder is refused. An unset folder is skipped, so it can match nothing.
    const QString folder = realFolder(QFileInfo(file).absolutePath());
    for (const QString &allowed : {gArchiveDir, gVrkDir, gReferenceDir, gSystemDir, Utilities::SystemDataDirectory()}) {
        if (!allowed.isEmpty() && realFolder(allowed) == folder)
            return true;
    }
    return false;
}

} // namespace

// Serves both BindSystemParameters and the stored queries of openRecords. ActDate is today at
// midnight; a name outside the four gives an invalid QVariant, which is what a stored query with a
// parameter of its own receives.
QVariant VrkInfoForm::SystemParameterValue(const QString &name, const QString &initialText)
{
    const auto is = [&name](const char *p) { return name.compare(QLatin1String(p), Qt::CaseInsensitive) == 0; };
    if (is("WP"))
        return AppDatabases::workPlace();
    if (is("ND"))
        return Utilities::CurrentND().toString();
    if (is("InitialText"))
        return initialText;
    if (is("ActDate"))
        return QDateTime(Clock::today(), QTime(0, 0));
    return {};
}

// Rebuilds the statement from its tokens, swapping each bracketed system parameter for a numbered
// placeholder and collecting the values in the same order. In "A = [ND] AND B = [WP] OR C = [nd]"
// the placeholders come out as ?1, ?2 and ?1, with two values. Names match only in brackets, so a
// plain word WP or a text 'WP' stays as it stands.
VrkInfoForm::BoundStatement VrkInfoForm::BindSystemParameters(const QString &jetSql, const QString &initialText)
{
    BoundStatement bound;
    QStringList used;
    QString sql;
    for (const JetSqlTokenizer::Token &t : JetSqlTokenizer::tokenize(jetSql)) {
        if (t.kind != JetSqlTokenizer::Kind::Bracketed || !isSystemParameter(t.text)) {
            sql += tokenText(t);
            continue;
        }
        qsizetype n = -1;
        for (qsizetype i = 0; i < used.size() && n < 0; ++i)
            if (used.at(i).compare(t.text, Qt::CaseInsensitive) == 0)
                n = i;
        if (n < 0) {
            n = used.size();
            used << t.text;
            bound.values << SystemParameterValue(t.text, initialText);
        }
        sql += QLatin1Char('?') + QString::number(n + 1);
    }
    bound.sql = used.isEmpty() ? jetSql : sql;
    return bound;
}

// Opens the list anew and can run again on the same window. The order matters: fields make the
// columns, the columns get captions and layout, then the stored filter and sort act on the bound
// records. The opening row is looked up after them, since either could move it.
void VrkInfoForm::OpenData()
{
    GridWaitCursor wait;
    m_failed = false;
    // The grid lets go first, then the records, then the database pointer: ownDatabase may replace
    // the database the old records were read from.
    GridClassif->setDataSource(nullptr);
    DataClassif.recordset.reset();
    DataClassif.database = nullptr;
    m_db = nullptr;
    m_source = !SQLStmtAlt.isEmpty() && optSQL_1->isChecked() ? SQLStmtAlt : SQLStmt;
    // On failure the grid is still bound, to a control without records, and m_failed keeps
    // InitCard from building the record card.
    if (!openDatabase() || !openRecords()) {
        m_failed = true;
        DataClassif.recordset.reset();
        GridClassif->setDataSource(&DataClassif);
        m_count.InitInfo();
        return;
    }
    DataClassif.database = m_db;
    DataClassif.recordSource = m_source;
    addFieldColumns();
    GridClassif->setDataSource(&DataClassif);
    SetupGridColumns();
    m_gridClass->Create(GridClassif, this, &DataClassif);
    m_gridClass->ConnectValidation([this] { return m_editMode; });
    m_unbound->ColumnsBindAfterLayout();
    ApplySavedFilter();
    mdlGrid::SortGrid(true, nullptr, DataClassif, *GridClassif, windowTitle(), true);
    m_count.InitInfo();
    positionOnInitialText();
    applyRowStyles();
}

// Gives the window's own database for a file and an access mode, opening it again when either
// differs from what is held. The window owns the result and m_db only points to it; null means it
// could not be opened.
Database *VrkInfoForm::ownDatabase(const QString &file, bool readOnly)
{
    // The window keeps the database it opened from one binding to the next.
    if (!m_ownDb || !m_ownDb->isOpen() || m_ownDb->fileName() != file || m_ownDb->isReadOnly() != readOnly)
        zavUtilitiesDB::OpenDatabaseSafe(m_ownDb, file, false, readOnly, s("VrkInfoForm.BindClassifData"));
    return m_ownDb && m_ownDb->isOpen() ? m_ownDb.get() : nullptr;
}

bool VrkInfoForm::openDatabase()
{
    m_readOnlyList = false;
    // The sources in order of precedence: the archive, when isArc is set, beats both a database
    // handed over in AltDb and one named in AltDbName; with none of them the reference database
    // opens read-only.
    if (AltDb && !isArc) {
        m_db = AltDb;
    } else if (isArc) {
        m_db = ownDatabase(Utilities::WorkingArchivePath(), false);
    } else if (!AltDbName.isEmpty()) {
        const QString file = Database::resolveFile(AltDbName, gArchiveDir);
        if (!inDataFolder(file)) {
            MsgBox(s("База данных \"") + AltDbName + s("\" не найдена в папках данных программы."),
                   MessageSeam::Critical);
            return false;
        }
        // A database already open is looked up by its name without the extension, STORE for
        // STORE.db, and shared if it can be written. The window's own one is passed over here
        // because ownDatabase compares its file and mode first.
        Database *open = zavUtilitiesDB::FindOpenDatabase(QFileInfo(file).completeBaseName());
        m_db = open && !open->isReadOnly() && open != m_ownDb.get() ? open : ownDatabase(file, false);
    } else {
        m_readOnlyList = true; // the reference database
        m_db = ownDatabase(Utilities::NsiDatabasePath(), true);
    }
    if (!m_db)
        return false;
    if (m_db->isReadOnly())
        m_readOnlyList = true;
    GridClassif->setAllowDelete(isAddAllowed && !m_readOnlyList);
    GridClassif->setAllowAddNew(m_editMode && !m_readOnlyList);
    GridClassif->setAllowUpdate(m_editMode && !m_readOnlyList);
    return true;
}

bool VrkInfoForm::openRecords()
{
    QString source = m_source.trimmed();
    QVariantList values;
    // Only a single word is tried as a stored query; a word that names none, such as a table,
    // passes through BindSystemParameters unchanged.
    const bool oneWord = !source.contains(QLatin1Char(' ')) && !source.contains(QLatin1Char('\n'));
    if (oneWord && m_db->queryExists(source)) {
        // A stored query takes the parameters its declaration names, in order.
        for (const QString &name : JetSql::translate(m_db->querySql(source)).parameters)
            values << SystemParameterValue(name, InitialText);
    } else {
        BoundStatement bound = BindSystemParameters(source, InitialText);
        source = bound.sql;
        values = bound.values;
    }
    return zavUtilitiesDB::OpenRecordsetSafe(*m_db, DataClassif.recordset, source, s("VrkInfoForm.BindClassifData"),
                                             false, Recordset::Dynaset, false, values) &&
           DataClassif.recordset && DataClassif.recordset->isOpen();
}

void VrkInfoForm::addFieldColumns()
{
    // The grid's columns are compared with the record fields followed by one empty name for each
    // unbound column: fields A and B with one unbound column match A, B and an empty name.
    QStringList fields;
    for (int c = 0; c < GridClassif->ColumnCount(); ++c)
        fields << GridClassif->Columns(c).DataField();
    QStringList wanted = DataClassif.recordset->fieldNames();
    for (int i = 0; i < m_unbound->ColumnsCount(); ++i)
        wanted << QString();
    if (fields == wanted)
        return; // the same list again: the columns stay as the user left them
    m_columnsRebuilt = true;
    GridClassif->clearColumns();
    for (const QString &name : DataClassif.recordset->fieldNames())
        GridClassif->addColumn(name, name);
}

void VrkInfoForm::SetupGridColumns()
{
    Recordset *rs = DataClassif.recordset.get();
    if (!rs)
        return;
    QStringList tables;
    for (int i = 0; i < rs->fieldCount(); ++i)
        if (!rs->fieldInfo(i).table.isEmpty() && !tables.contains(rs->fieldInfo(i).table, Qt::CaseInsensitive))
            tables << rs->fieldInfo(i).table;
    const QHash<QString, FieldCaption> captions = fieldCaptions(*m_db, tables);
    const QFontMetrics metrics(GridClassif->font());
    // Taken before the unbound columns are placed: after addFieldColumns rebuilt the grid there is
    // one column per field, while a list kept as it was already carries its unbound ones and must
    // not get them twice.
    const bool fresh = GridClassif->ColumnCount() == rs->fieldCount(); // unbound columns not laid out yet
    for (int c = 0; c < GridClassif->ColumnCount(); ++c) {
        const TDBColumn column = GridClassif->Columns(c);
        const int index = column.DataField().isEmpty() ? -1 : rs->fieldIndex(column.DataField());
        if (index < 0)
            continue;
        const DbTypes::FieldInfo &info = rs->fieldInfo(index);
        const FieldCaption known = captions.value(info.table.toUpper() + QLatin1Char('.') + info.name.toUpper());
        // Stored caption, then stored description, then a guess from the field name; if all are
        // empty the column keeps the caption it has.
        const QString caption = !known.caption.isEmpty()       ? known.caption
                                : !known.description.isEmpty() ? known.description
                                                               : defaultCaption(info.name);
        if (!caption.isEmpty())
            column.setCaption(caption);
        // A stored width wins. Otherwise a text field is as wide as its size in letters A plus 300
        // twips: size 20 gives 20 letters, size 200 is cut to 50, and size 0 gets 3000 twips. Memo
        // fields get 15000; other types keep the width the grid gave them.
        if (known.width >= 1)
            column.setWidth(Twips::toPixels(known.width));
        else if (info.type == DbTypes::Text || info.type == DbTypes::Char)
            column.setWidth(info.size == 0 ? Twips::toPixels(3000)
                                           : metrics.horizontalAdvance(QString(std::min(info.size, 50), QLatin1Char('A'))) +
                                                 Twips::toPixels(300));
        else if (info.type == DbTypes::Memo)
            column.setWidth(Twips::toPixels(15000));
    }
    if (fresh)
        m_unbound->LayoutUnboundColumns();
    // Restored after the widths above are set, so what the user saved wins over the values worked
    // out here.
    if (mdlGrid::HasSavedGridLayout(*GridClassif, windowTitle()))
        mdlGrid::RestoreGridLayout(*GridClassif, windowTitle());
    mdlGrid::SetColumnsWrapText(*GridClassif);
    if (isVisible())
        fitColumns();
}

void VrkInfoForm::fitColumns()
{
    // The widths the user saved stay as they were left.
    if (isVisible() && !mdlGrid::HasSavedGridLayout(*GridClassif, windowTitle()))
        GridClassif->FitColumnsToText();
}

void VrkInfoForm::ApplySavedFilter()
{
    const QString filter =
        Registry().GetValueAsString(HKEY_CURRENT_USER, ClassifRegistryKey(windowTitle()), s("Filter"), QString());
    const bool applied = !filter.trimmed().isEmpty() && zavUtilitiesDB::FilterDataControl(DataClassif, filter);
    if (applied)
        GridClassif->setDataSource(&DataClassif);
    lblFilter->setVisible(applied);
}

// Looks for InitialText in the first column and moves to the row found. A number field compares by
// value, so "12,5" is sought as 12.5, and text that is no number leaves the row alone. Fields that
// are neither numbers nor texts are not searched.
void VrkInfoForm::positionOnInitialText()
{
    Recordset *rs = DataClassif.recordset.get();
    if (InitialText.isEmpty() || !rs || rs->isEmpty() || GridClassif->ColumnCount() == 0)
        return;
    const QString field = GridClassif->Columns(0).DataField();
    const int index = field.isEmpty() ? -1 : rs->fieldIndex(field);
    if (index < 0)
        return;
    const int type = rs->fieldInfo(index).type;
    QString criteria;
    if (type == DbTypes::Integer || type == DbTypes::Long || type == DbTypes::Single || type == DbTypes::Double) {
        bool number = false;
        const double value = QString(InitialText).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&number);
        if (number)
            criteria = zavUtilitiesDB::BracketFieldName(field) + s(" = ") +
                       zavUtilitiesDB::FormatSqlValue(DbTypes::Double, value);
    } else if (type == DbTypes::Text || type == DbTypes::Char) {
        // The texts that begin with it, as a range the field's index serves; Left() where the
        // text holds characters the range could fold otherwise.
        criteria = mdlGrid::MakePrefixCriteria(field, InitialText);
        if (criteria.isEmpty())
            criteria = s("Left(") + zavUtilitiesDB::BracketFieldName(field) + QLatin1Char(',') +
                       QString::number(InitialText.size()) + s(") = ") + zavUtilitiesDB::QuoteSqlText(InitialText);
    }
    if (criteria.isEmpty())
        return;
    // A miss is no error for the user: the pending one is cleared and the list opens on its first
    // row. The grid and the counter are brought in line afterwards in both cases.
    if (!rs->findFirst(criteria) || rs->noMatch()) {
        PendingError::clear();
        rs->moveFirst();
    }
    GridClassif->followRecordset();
    m_count.RefreshInfo();
}

void VrkInfoForm::applyRowStyles()
{
    Recordset *rs = DataClassif.recordset.get();
    m_hasNonClassif = rs && rs->hasField(s("NonClassifRecordId"));
    if (!m_cellDelegate)
        m_cellDelegate = new VrkInfoFormCellDelegate(GridClassif, this);
    for (int c = 0; c < GridClassif->ColumnCount(); ++c) {
        const QString field = GridClassif->Columns(c).DataField();
        const int index = rs && !field.isEmpty() ? rs->fieldIndex(field) : -1;
        const bool boolean = index >= 0 && rs->fieldInfo(index).type == DbTypes::Boolean;
        // The delegate goes on every column when the records carry NonClassifRecordId, otherwise
        // on Boolean columns alone. Null takes it off a column that had it in an earlier list.
        GridClassif->setItemDelegateForColumn(c, m_hasNonClassif || boolean ? m_cellDelegate : nullptr);
    }
}
