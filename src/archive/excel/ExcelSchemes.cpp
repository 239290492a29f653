/*
 * Keeps the link sets as values under HKEY_CURRENT_USER and moves settings of the older layout
 * into scheme keys. In a scheme's key the value name is the field and its data the column list,
 * which SaveScheme joins and LoadScheme splits. ConvertSettingsToNewFormat has to run before
 * SchemeNames and LoadScheme if old links are to be found, as those two look only at scheme keys.
 * The last scheme is remembered per table, the last workbook once for all tables.
 */
#include "archive/excel/ExcelSchemes.h"

#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

#include <QFileInfo>

namespace ExcelCopy {

namespace {

const QString kConv = QStringLiteral("CONV");

QString convKey() { return mdlRegistry::GetProgramKeyPath(kConv); }

// The scheme name is the workbook's file name up to its last dot, so "Goods.v2.xls" gives
// "Goods.v2"; an empty or unusable name falls back to the fixed one.
void convertTable(clsRegistry &registry, const QString &table)
{
    const QString key = SchemesKey(table);
    QString scheme = QFileInfo(registry.GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("DatabaseName"),
                                                         QString()))
                         .completeBaseName();
    if (scheme.isEmpty())
        scheme = QStringLiteral("Схема 1");
    if (!IsValidKeyName(scheme))
        scheme = QStringLiteral("Схема 1");
    QStringList values;
    // The names are collected before the loop, because deleting values during a registry
    // enumeration would shift the ones still to come.
    registry.EnumValues(HKEY_CURRENT_USER, key, values);
    for (const QString &name : values) {
        // These two values describe the table and not a field, so they stay where they are;
        // LastScheme is still read from this key. Registry value names ignore case, hence the
        // upper-casing.
        if (name.isEmpty() || name.toUpper() == QLatin1String("DATABASENAME") || name.toUpper() == QLatin1String("LASTSCHEME"))
            continue;
        const QString text = registry.GetValueAsString(HKEY_CURRENT_USER, key, name, QString());
        // The old value is deleted only once its copy is written, so a failed write loses no
        // links.
        if (registry.PutString(HKEY_CURRENT_USER, SchemeKey(table, scheme), name, text))
            registry.DeleteValue(HKEY_CURRENT_USER, key, name);
    }
}

} // namespace

QString SchemesKey(const QString &table) { return convKey() + QLatin1Char('\\') + table; }

QString SchemeKey(const QString &table, const QString &scheme)
{
    return SchemesKey(table) + QLatin1Char('\\') + scheme;
}

bool IsValidKeyName(const QString &name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/'));
}

void ConvertSettingsToNewFormat(clsRegistry &registry)
{
    if (registry.GetValueAsBoolean(HKEY_CURRENT_USER, convKey(), QStringLiteral("NewFormatApplied"), false))
        return;
    QStringList tables;
    registry.EnumSubKeys(HKEY_CURRENT_USER, convKey(), tables);
    for (const QString &table : tables)
        if (IsValidKeyName(table))
            convertTable(registry, table);
    // Set after the tables are done, so an interrupted run is repeated; values already moved are
    // gone from the table's key and are not handled twice.
    registry.PutBoolean(HKEY_CURRENT_USER, convKey(), QStringLiteral("NewFormatApplied"), true);
}

QStringList SchemeNames(clsRegistry &registry, const QString &table)
{
    QStringList names;
    if (!IsValidKeyName(table) || !registry.SubKeyExists(HKEY_CURRENT_USER, SchemesKey(table)))
        return names;
    registry.EnumSubKeys(HKEY_CURRENT_USER, SchemesKey(table), names);
    names.removeAll(QString());
    return names;
}

// Works from the entries, so a stored field that has no entry is ignored, and an entry without a
// stored value ends up with no links. Empty parts are dropped: "A,,B" gives A and B. Each state
// starts as "1" and says nothing of the current sheet until MarkPresentColumns has run.
void LoadScheme(clsRegistry &registry, const QString &table, const QString &scheme, ExcelLinks &links)
{
    const bool exists = IsValidKeyName(scheme) && registry.SubKeyExists(HKEY_CURRENT_USER, SchemeKey(table, scheme));
    for (ExcelLinkEntry &entry : links) {
        entry.columns.clear();
        entry.states.clear();
        if (!exists)
            continue;
        const QString text = registry.GetValueAsString(HKEY_CURRENT_USER, SchemeKey(table, scheme), entry.field,
                                                       QString());
        for (const QString &column : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            entry.columns.append(column);
            entry.states.append(QStringLiteral("1"));
        }
    }
}

bool SaveScheme(clsRegistry &registry, const QString &table, const QString &scheme, const ExcelLinks &links)
{
    if (!IsValidKeyName(table) || !IsValidKeyName(scheme))
        return false;
    const QString key = SchemeKey(table, scheme);
    // Creating the key first makes a scheme without links exist too, so SchemeNames lists it. The
    // open key is not needed further, as the later calls take the path.
    if (!registry.CreateCurrentKey(HKEY_CURRENT_USER, key))
        return false;
    registry.CloseCurrentKey();
    // Without this, fields whose links were all removed would keep their old value and come back
    // on the next load.
    registry.DeleteValues(HKEY_CURRENT_USER, key);
    bool ok = true;
    // PutString stands before "&& ok" so that the remaining fields are still written after one has
    // failed; the other order would skip them.
    for (const ExcelLinkEntry &entry : links)
        if (!entry.columns.isEmpty())
            ok = registry.PutString(HKEY_CURRENT_USER, key, entry.field, entry.columns.join(QLatin1Char(','))) && ok;
    return ok;
}

QString LastScheme(clsRegistry &registry, const QString &table)
{
    return registry.GetValueAsString(HKEY_CURRENT_USER, SchemesKey(table), QStringLiteral("LastScheme"), QString());
}

void SetLastScheme(clsRegistry &registry, const QString &table, const QString &scheme)
{
    registry.PutString(HKEY_CURRENT_USER, SchemesKey(table), QStringLiteral("LastScheme"), scheme);
}

QString LastWorkbook(clsRegistry &registry)
{
    return registry.GetValueAsString(HKEY_CURRENT_USER, convKey(), QStringLiteral("DataBaseName"), QString());
}

void SetLastWorkbook(clsRegistry &registry, const QString &path)
{
    registry.PutString(HKEY_CURRENT_USER, convKey(), QStringLiteral("DataBaseName"), path);
}

// Sheet "List1" of "Goods.xls" gives "List1_Goods", then "List1_Goods_2" when that is taken. The
// search stops at "_10", which is returned even if it is taken as well, so the caller cannot rely
// on the name being free.
QString ProposedSchemeName(const QString &sheet, const QString &workbook, const QStringList &taken)
{
    const QString base = sheet + QLatin1Char('_') + QFileInfo(workbook).completeBaseName();
    QString name = base;
    for (int n = 2; taken.contains(name) && n <= 10; ++n)
        name = base + QLatin1Char('_') + QString::number(n);
    return name;
}

} // namespace ExcelCopy
