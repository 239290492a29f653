/*
 * Looks up customs format versions in tables of the system database and sets up the four global
 * version objects that work with them. The version look-ups go through readRows, which loads a
 * whole table in the order the caller names; the caller then picks the first or best row in
 * memory, so the sort order is part of each rule. Rows are turned into titles for display, and
 * FindVerTmplByName leads from such a title back to the key. The rest chooses a journal's version
 * object, detects a development folder and captions grid columns from a translation table.
 */
#include "shell/settings/QENAndVRKUtils.h"

#include "foundation/db/DataControl.h"
#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/system/AppFolders.h"
#include "foundation/system/Clock.h"
#include "foundation/text/zavUtilitiesPaths.h"
#include "foundation/text/DateUtilities.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/clsCustProgVer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QDateTime>
#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

namespace QENAndVRKUtils {

namespace {

// One row of a version table. A numbered row is named by major, minor and revision and dated by
// fmtDate; any other row is named by verName and dated by verDate.
struct VersionRow
{
    QVariant verTmpl, major, minor, revision, fmtDate, verName, verDate, verComment, defaultFrom;
};

using Triple = std::array<int, 3>;

// NULL and unset values become an empty text, so fields can be compared and joined without a test
// for each one.
QString text(const QVariant &v)
{
    return DbTypes::isNullOrUnset(v) ? QString() : v.toString();
}

// A NULL key reads as an empty text and would therefore equal an empty key; HasVerTmpl rules that
// case out before it looks.
bool sameKey(const QVariant &verTmpl, const QString &key)
{
    return text(verTmpl).compare(key, Qt::CaseInsensitive) == 0;
}

// The rows of a version table in the given order; nothing when the system
// database is closed or the table cannot be read (the failure is dropped).
std::optional<QList<VersionRow>> readRows(const QString &table, const QString &orderBy)
{
    if (!gSystemDb || !gSystemDb->isOpen() || !gSystemDb->tableExists(table))
        return std::nullopt;
    // The columns must stay in the order of the VersionRow fields, because the loop below fills
    // them by position, 0 to 8. The sort order goes into the SQL as it stands, so callers pass
    // fixed column names only.
    const QString sql = QStringLiteral("SELECT VER_TMPL, FMT_MAJOR, FMT_MINOR, FMT_REVISION, FMT_DATE, VER_NAME, "
                                       "VER_DATE, VER_COMMENT, DEFAULT_FROM FROM ")
                        + zavUtilitiesDB::BracketFieldName(table) + QStringLiteral(" ORDER BY ") + orderBy;
    auto rs = Recordset::open(*gSystemDb, sql, Recordset::Snapshot);
    if (!rs || !rs->isOpen()) {
        PendingError::clear();
        return std::nullopt;
    }
    QList<VersionRow> rows;
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext())
        rows.append({rs->value(0), rs->value(1), rs->value(2), rs->value(3), rs->value(4), rs->value(5),
                     rs->value(6), rs->value(7), rs->value(8)});
    // Clears any error still pending after the loop; the rows gathered so far are returned all the
    // same.
    PendingError::clear();
    return rows;
}

// The major number alone decides. A row with major 5, no minor and revision 1 still counts as
// numbered, and nameOf gives "5..1" for it.
bool isNumbered(const VersionRow &row)
{
    return !DbTypes::isNullOrUnset(row.major);
}

QString dateText(const QVariant &date, bool longYear)
{
    return DbTypes::isNullOrUnset(date) ? QString() : DateUtilities::FieldDateText(date, longYear);
}

QString nameOf(const VersionRow &row)
{
    if (isNumbered(row))
        return text(row.major) + QLatin1Char('.') + text(row.minor) + QLatin1Char('.') + text(row.revision);
    return text(row.verName);
}

// A numbered row gives, for example, "5.2.1", followed by " от " and its date when one is asked
// for and present. A row with a name also gets its comment, and the trim removes the blank left
// over when that comment is empty.
QString titleOf(const VersionRow &row, bool withDate)
{
    const QVariant date = isNumbered(row) ? row.fmtDate : row.verDate;
    QString title = nameOf(row);
    if (withDate && !DbTypes::isNullOrUnset(date))
        title += QStringLiteral(" от ") + dateText(date, false);
    if (isNumbered(row))
        return title;
    return (title + QLatin1Char(' ') + text(row.verComment)).trimmed();
}

// Reads the whole table and compares the keys in memory. Of several rows with one key the lowest
// ID wins. An unreadable table and a missing key give the same empty result, so callers cannot
// tell them apart.
std::optional<VersionRow> rowOf(const QString &table, const QString &verTmpl)
{
    const auto rows = readRows(table, QStringLiteral("ID"));
    if (!rows)
        return std::nullopt;
    for (const VersionRow &row : *rows)
        if (sameKey(row.verTmpl, verTmpl))
            return row;
    return std::nullopt;
}

// Converts through text, so number and text columns are treated alike: " 12 " gives 12, while
// "12a" and "1.5" give nothing.
std::optional<int> wholeNumber(const QVariant &v)
{
    if (DbTypes::isNullOrUnset(v))
        return std::nullopt;
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// All three numbers must be present and whole; a row without them has no triple, and
// GetCompatibleVerTmpl passes it over.
std::optional<Triple> tripleOf(const VersionRow &row)
{
    const auto major = wholeNumber(row.major), minor = wholeNumber(row.minor), revision = wholeNumber(row.revision);
    if (!major || !minor || !revision)
        return std::nullopt;
    return Triple {*major, *minor, *revision};
}

// Exactly three parts are required: "2.10.0" gives {2, 10, 0}, while "2.10" and "2..0" give
// nothing.
std::optional<Triple> tripleOf(const QString &name)
{
    const QStringList parts = name.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return std::nullopt;
    Triple t {};
    for (int i = 0; i < 3; ++i) {
        const auto n = wholeNumber(parts.at(i));
        if (!n)
            return std::nullopt;
        t[size_t(i)] = *n;
    }
    return t;
}

} // namespace

void InitCustProgVersions(bool AutomationStart)
{
    struct Spec
    {
        // Points at the global pointer rather than at the object, so that a missing object can be
        // created in place.
        std::unique_ptr<clsCustProgVer> *object;
        const char *title, *table, *defaultVersion, *valueName;
    };
    const Spec specs[] = {
        {&gCustVerXml, "XML таможни", "XML_VERSIONS", "3", "Версия альбома XML"},
        {&gCustVerDost, "КПС \"Транзит\" (DBF)", "DOST_VERSIONS", "510", "Версия АРМ Доставка"},
        {&gCustVerKaliningrad, "КПС \"Калининградский Транзит\"", "KALININGRAD_VERSIONS", "100",
         "Версия КПС 'Калининградский Транзит'"},
        {&gCustVerGtdOut, "КПС \"Вывоз ГТД\"", "GtdOut_Versions_Valid", "505", "Версия КПС Вывоз ГТД"},
    };
    for (const Spec &spec : specs) {
        auto &object = *spec.object;
        if (!object)
            object = std::make_unique<clsCustProgVer>();
        object->Initialize(QString::fromUtf8(spec.title), QString::fromUtf8(spec.table),
                           QString::fromUtf8(spec.defaultVersion), QString::fromUtf8(spec.valueName));
        // An automated start ends here for each object: it is initialised, but its version is
        // neither changed nor saved.
        if (AutomationStart)
            continue;
        object->ChangeVersionToActual(std::nullopt, false, false);
        object->Save();
    }
}

void SaveCustProgVersions()
{
    for (auto *object : {&gCustVerDost, &gCustVerGtdOut, &gCustVerKaliningrad, &gCustVerXml}) {
        // An object made here has not been through the Initialize call of InitCustProgVersions, so
        // that function normally runs first.
        if (!*object)
            *object = std::make_unique<clsCustProgVer>();
        (*object)->Save();
    }
}

clsCustProgVer *GetCustProgVer(int DocId, bool XmlSelected)
{
    // Kind 4 lies in neither range and ends in the default branch below. The pointer returned
    // belongs to the global object, so the caller must not delete it, and it is null until that
    // object has been made.
    const bool declaration = (DocId >= 0 && DocId <= 3) || (DocId >= 5 && DocId <= 8);
    if (declaration)
        return (XmlSelected ? gCustVerXml : gCustVerDost).get();
    switch (DocId) {
    case 9:
    case 10:
    case 14:
        return gCustVerDost.get();
    case 11:
        return Utilities::IsVersionAtLeast450() ? gCustVerGtdOut.get() : nullptr;
    case 15:
        return gCustVerKaliningrad.get();
    default:
        return nullptr;
    }
}

bool FillVersionCombo(QComboBox *Combo, const QString &FormatTable)
{
    if (!Combo)
        return false;
    // Emptied before the checks, so a failure leaves no titles from another table behind.
    Combo->clear();
    if (!gSystemDb || !gSystemDb->isOpen()) {
        Combo->setEnabled(false);
        return false;
    }
    Combo->setEnabled(true);
    const auto rows = readRows(FormatTable, QStringLiteral("FMT_DATE"));
    if (!rows) {
        MsgBox(QStringLiteral("Ошибка при обращении к системной БД: невозможно прочитать данные о версиях "
                              "программы таможни."),
               MessageSeam::Exclamation);
        Combo->setEnabled(false);
        return false;
    }
    // The items carry only the title, not the key. FindVerTmplByName with bWithDate set leads from
    // a chosen title back to its VER_TMPL.
    for (const VersionRow &row : *rows)
        Combo->addItem(titleOf(row, true));
    // A table without rows leaves the combo enabled but empty, and still counts as a failure for
    // the caller.
    return !rows->isEmpty();
}

QString GetDefaultVerTmpl(const QString &FormatTable, const QString &Default)
{
    const auto rows = readRows(FormatTable, QStringLiteral("ID"));
    if (!rows || rows->isEmpty())
        return Default;
    const QDate today = Clock::today();
    // The first row in force by ID wins, not the one with the latest date. If today is 10 May and
    // the rows start on 1 June, 1 May and 5 May, the second is returned. A row without a valid
    // date is passed over here and can be returned only as the fallback first row.
    for (const VersionRow &row : *rows) {
        const QDate from = DbTypes::isNullOrUnset(row.defaultFrom) ? QDate() : row.defaultFrom.toDateTime().date();
        if (from.isValid() && from <= today)
            return text(row.verTmpl);
    }
    return text(rows->first().verTmpl);
}

QString GetCompatibleVerTmpl(const QString &FormatTable, const QString &VersionName, const QString &Default,
                             bool /*bWithDate*/)
{
    const auto wanted = tripleOf(VersionName);
    if (!wanted)
        return Default;
    const auto rows = readRows(FormatTable, QStringLiteral("ID DESC"));
    if (!rows)
        return Default;
    // The newest row not newer than the wanted version; of equal versions the
    // highest ID.
    std::optional<Triple> best;
    QString result = Default;
    for (const VersionRow &row : *rows) {
        const auto version = tripleOf(row);
        // The triples compare number by number from the left. For a wanted 5.3.0 and rows 5.4.0,
        // 5.2.1, 5.2.1 and 4.9.9 in this order, the first is too new, the second is taken, the
        // third is not strictly newer and the last is older. The strict comparison is what keeps
        // the highest ID among equal versions.
        if (version && *version <= *wanted && (!best || *best < *version)) {
            best = version;
            result = text(row.verTmpl);
        }
    }
    return result;
}

QString GetMaxVerTmpl(const QString &FormatTable, const QString &Default)
{
    // The database does the sorting. In text order "9" stands above "510", because the first
    // characters decide.
    const auto rows = readRows(FormatTable, QStringLiteral("VER_TMPL DESC"));
    if (!rows)
        return Default;
    for (const VersionRow &row : *rows)
        if (!DbTypes::isNullOrUnset(row.verTmpl))
            return text(row.verTmpl);
    return Default;
}

QString GetVerTmplTitle(const QString &FormatTable, const QString &VerTmpl, bool bWithDate)
{
    const auto row = rowOf(FormatTable, VerTmpl);
    return row ? titleOf(*row, bWithDate) : QString();
}

QString FindVerTmplByName(const QString &FormatTable, const QString &VersionTitle, const QString &Default,
                          bool bWithDate)
{
    const auto rows = readRows(FormatTable, QStringLiteral("ID DESC"));
    if (!rows)
        return Default;
    // The whole title is compared, date and comment included, so bWithDate must be the same as
    // when the title was made. If two rows share a title, the higher ID wins.
    for (const VersionRow &row : *rows)
        if (titleOf(row, bWithDate).compare(VersionTitle, Qt::CaseInsensitive) == 0)
            return text(row.verTmpl);
    return Default;
}

void ReadVersionRecord(const QString &FormatTable, QString &Name, QString &Date, const QString &VerTmpl)
{
    // Both results are cleared before the key is used, so VerTmpl must not refer to the same
    // variable as Name or Date.
    Name.clear();
    Date.clear();
    const auto row = rowOf(FormatTable, VerTmpl);
    if (!row)
        return;
    Name = nameOf(*row);
    // The long year is asked for here, whereas titleOf asks for the short one.
    Date = dateText(isNumbered(*row) ? row->fmtDate : row->verDate, true);
}

bool HasVerTmpl(const QString &FormatTable, const QString &VerTmpl)
{
    return !VerTmpl.isEmpty() && rowOf(FormatTable, VerTmpl).has_value();
}

bool IsDevelopmentRun()
{
    const QString folder = AppFolders::programDir();
    if (folder.toUpper().contains(QLatin1String("PRG_32")))
        return true;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // Only the last extension of the executable is dropped: "prog.x.exe" is looked for as
    // "prog.x.pro". The file name is matched in any letter case.
    return !program.isEmpty() && !zavUtilities::FindFileNoCase(folder, program + QStringLiteral(".pro")).isEmpty();
}

// The comparison is case-sensitive, so a name must arrive in capitals, as
// SetGridCaptionsFromTranslation passes it; "dobl01" would come back unchanged.
QString NormalizeDiskFileName(const QString &Name)
{
    static const QStringList sharedGoods {QStringLiteral("DOBL01"), QStringLiteral("DOBL02"), QStringLiteral("DOBL03"),
                                          QStringLiteral("DOBL04")};
    if (sharedGoods.contains(Name))
        return QStringLiteral("DOBL");
    if (Name == QLatin1String("PMTT6"))
        return QStringLiteral("PRIL6");
    if (Name == QLatin1String("MGDS6"))
        return QStringLiteral("PGDS6");
    return Name;
}

namespace {

// FieldName (in capitals) -> Translation of a file's rows; empty when it has none.
QHash<QString, QString> readTranslations(const QString &baseName)
{
    QHash<QString, QString> translations;
    const QString table = QStringLiteral("ARM_TI_Translation");
    if (!gSystemDb || !gSystemDb->isOpen() || !gSystemDb->tableExists(table))
        return translations;
    auto rs = Recordset::open(*gSystemDb,
                              QStringLiteral("SELECT FieldName, Translation FROM ARM_TI_Translation WHERE FILENAME=")
                                  + zavUtilitiesDB::QuoteSqlText(baseName.toUpper()),
                              Recordset::Snapshot);
    if (!rs || !rs->isOpen()) {
        // Unlike in readRows, a failed query is shown to the user before it is cleared. A closed
        // database or a missing table stays silent.
        ErrorHandle::ShowPendingError();
        PendingError::clear();
        return translations;
    }
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext()) {
        const QString field = text(rs->value(0)).toUpper();
        // The first row read for a field wins; later rows for the same field are ignored.
        if (!field.isEmpty() && !translations.contains(field))
            translations.insert(field, text(rs->value(1)));
    }
    PendingError::clear();
    return translations;
}

// Searches by the bound field, not by the caption, so captions already changed do not disturb it.
// If several columns show one field, only the first is found.
int gridColumnOf(TDBGrid &grid, const QString &field)
{
    for (int i = 0; i < grid.ColumnCount(); ++i)
        if (grid.Columns(i).DataField().compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

} // namespace

void SetGridCaptionsFromTranslation(DataControl &Data, TDBGrid &Grid, const QString &FileName)
{
    // Cut at the first point: "dobl02.dbf" becomes "DOBL02" and is then looked up as "DOBL".
    const qsizetype point = FileName.indexOf(QLatin1Char('.'));
    // Files written on other systems may carry their names in small letters.
    const QString baseName = NormalizeDiskFileName((point < 0 ? FileName : FileName.left(point)).toUpper());
    const QHash<QString, QString> translations = readTranslations(baseName);
    if (translations.isEmpty() || !Data.recordset)
        return;
    // The loop follows the recordset's fields, so a grid column bound to none of them keeps its
    // caption.
    for (const QString &field : Data.recordset->fieldNames()) {
        const int column = gridColumnOf(Grid, field);
        if (column < 0)
            continue; // a column the grid does not show
        const QString name = field.toUpper();
        const auto found = translations.constFind(name);
        Grid.Columns(column).setCaption(found == translations.constEnd()
                                            ? name
                                            : name + QStringLiteral(" (") + *found + QLatin1Char(')'));
    }
}

} // namespace QENAndVRKUtils
