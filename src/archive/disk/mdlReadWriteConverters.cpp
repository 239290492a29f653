/*
 * Finds the stored queries that pair archive columns with file columns and loads their rows.
 * GetConverterNames composes the names from the direction, the journal's main file and, except for
 * gcDeclTrKD, the current document kind. LoadConverterMaps loads the queries under the same file
 * indexes, and GetFileFieldMap then picks out the rows of one file. The words put together here
 * have to agree with the query names in the system database, so changing one of them loses its
 * converter. CurrentDocument must be set before names are asked for, and gCheckFileFields before
 * maps are loaded.
 */
#include "archive/disk/mdlReadWriteConverters.h"

#include "archive/disk/mdlReadWriteDiskFiles.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"

namespace mdlReadWrite {

bool gCheckFileFields = false;

namespace {

const QString kDeclDop = QStringLiteral("DECLDOP");

QString preposition(bool direction) { return direction ? QStringLiteral("в ") : QStringLiteral("из "); }

// "Экспорт", "Импорт", "Транзит", "Транзит1" for the transit declarations.
QString regimeWord(int kind)
{
    // The kind itself is the index, so IsTransitDeclarationKind must not accept a kind outside 0
    // to 3 unless a word is added for it.
    static const char *const words[] = {"Экспорт", "Импорт", "Транзит", "Транзит1"};
    return IsTransitDeclarationKind(kind) ? QString::fromUtf8(words[kind]) : QString();
}

bool isGoodsExportKind(int kind) { return kind == 11 || kind == 12 || kind == 13; }

// Each result ends in a blank because the preposition and the file name are appended directly:
// "jPRIL8 ", "в " and X give "jPRIL8 в X". The first matching test wins, and an empty result tells
// GetMainConverterName that the kind has no main converter.
QString mainKindWords(int kind)
{
    if (IsTransitDeclarationKind(kind))
        return QStringLiteral("ВТТ Таможня Отправления ") + regimeWord(kind) + QLatin1Char(' ');
    if (IsTirCarnetKind(kind))
        return QStringLiteral("jTIR_XX ");
    if (kind == 9 || kind == 14)
        return QStringLiteral("jPRIL6 ");
    if (kind == gcTir6)
        return QStringLiteral("jTIR6 ");
    if (isGoodsExportKind(kind))
        return QStringLiteral("jPRIL8 ");
    return QString();
}

// Unlike mainKindWords this has no empty result: kinds without words of their own share the last
// one.
QString goodsKindWords(int kind)
{
    if (IsTransitDeclarationKind(kind))
        return QStringLiteral("товары ВТТ Таможня Отправления ") + regimeWord(kind) + QLatin1Char(' ');
    if (isGoodsExportKind(kind))
        return QStringLiteral("jPGDS8 ");
    return QStringLiteral("jPGDS и jGDS ");
}

Database *systemDb() { return AppDatabases::system(); }

// The name when its query exists; otherwise the message and an empty name.
QString existing(const QString &name)
{
    // A system database that is not available is reported in the same way as a missing query.
    Database *db = systemDb();
    if (db && ConverterExists(*db, name))
        return name;
    MsgBox(QStringLiteral("В данной версии отсутствует конвертер") + QLatin1Char('\n') + name,
                        MessageSeam::Information);
    return QString();
}

QString upperText(const QVariant &value) { return value.isNull() ? QString() : value.toString().toUpper(); }

// Can only switch usable off. Without a recordset the flag stays as it was, so an unchecked column
// still counts as usable.
void checkAgainst(Recordset *recordset, const QString &name, bool &usable)
{
    if (recordset && usable)
        usable = recordset->hasField(name);
}

} // namespace

bool GetConverterNames(bool direction, int count, int journalId, QStringList &queryNames)
{
    queryNames.clear();
    // Reserves the places 0 to count first, so that a name can be stored at its file's index and
    // files without a converter keep an empty one.
    for (int i = 0; i <= count; ++i)
        queryNames << QString();
    if (journalId == gcDeclTrKD) {
        // These names are not looked up here; a query that does not exist shows up later, when
        // LoadConverterMaps tries to load it.
        const QString word = direction ? QStringLiteral("Выгрузка в ") : QStringLiteral("Загрузка из ");
        for (int i = 1; i <= count; ++i)
            queryNames[i] = word + DiskFile(journalId, i).DefName;
    } else {
        // Journals 12 and 13 take the converters of journal 11. The goods converter below is also
        // found through the name of the main file, not that of the goods file.
        const int baseJournal = (journalId == 12 || journalId == 13) ? 11 : journalId;
        const QString base =
            journalId == kDeclarationJournal ? DeclarationFileName(1) : DiskFile(baseJournal, 1).DefName;
        if (count >= 1)
            queryNames[1] = GetMainConverterName(direction, base);
        if (count >= 2)
            queryNames[2] = GetGoodsConverterName(direction, base);
    }
    // Only the main converter is required. An empty goods name passes, and LoadConverterMaps skips
    // it.
    if (count < 1 || queryNames[1].isEmpty()) {
        MsgBox(QStringLiteral("Ошибка при определении имени конвертера главной таблицы"),
                            MessageSeam::Critical);
        return false;
    }
    return true;
}

QString GetMainConverterName(bool direction, const QString &fileName)
{
    const QString words = mainKindWords(CurrentDocument::DocId());
    if (fileName.isEmpty() || words.isEmpty()) {
        MsgBox(QStringLiteral("Ошибка в имени конвертера основного листа"), MessageSeam::Information);
        return QString();
    }
    // The converter name uses the fixed word DECLVRK for the main declaration file, whatever name
    // DeclarationFileName gives it.
    const QString file = fileName == DeclarationFileName(1) ? QStringLiteral("DECLVRK") : fileName;
    return existing(words + preposition(direction) + file);
}

QString GetGoodsConverterName(bool direction, const QString &fileName)
{
    if (fileName.isEmpty())
        return QString();
    const int kind = CurrentDocument::DocId();
    if (GetJournalOfFile(fileName) != kDeclarationJournal && fileName != kDeclDop) {
        if (IsTransitDeclarationKind(kind))
            return existing(goodsKindWords(kind) + preposition(direction) + QStringLiteral("DOBL"));
        // The ending follows Russian grammar: "jPGDS8 в файл" when writing, "jPGDS8 из файла" when
        // reading.
        return existing(goodsKindWords(kind) + preposition(direction) + QStringLiteral("файл")
                        + (direction ? QString() : QStringLiteral("а")));
    }
    QString file = kDeclDop;
    if (fileName != kDeclDop)
        file = IsTransitDeclarationKind(kind) ? QStringLiteral("DECLDBL") : QStringLiteral("VRKTOVAR");
    return existing(goodsKindWords(kind) + preposition(false) + file);
}

bool ConverterExists(Database &db, const QString &queryName)
{
    const bool found = db.queryExists(queryName);
    // Drops an error left by the lookup, so that a later PendingError test does not take it for
    // its own.
    PendingError::clear();
    return found;
}

QString GetOborotConverterName(int tableIndex)
{
    // The null at index 5 keeps the packing converter at 6. Index 5 gives an empty name silently,
    // whereas a named converter whose query is missing is reported.
    static const char *const names[] = {"Оборот - общие сведения", "Оборот - ДКД",      "Оборот - автомобили",
                                        "Оборот - графа 40",       "Оборот - графа 44", nullptr,
                                        "Оборот - упаковка"};
    if (tableIndex < 0 || tableIndex > 6 || !names[tableIndex])
        return QString();
    return existing(QString::fromUtf8(names[tableIndex]));
}

// Rows are gathered in a local list and given to map only after the whole query was read, so a
// failure leaves map as it was. A query without rows counts as success and does not touch map
// either.
bool LoadConverterFieldMap(bool direction, const QString &queryName, ConverterMap &map, Recordset *fileRecordset,
                           Recordset *archiveRecordset)
{
    Database *db = systemDb();
    if (queryName.trimmed().isEmpty() || !db)
        return false;
    // Clears older errors so that the test after the loop reacts only to this load.
    PendingError::clear();
    const QString sql = db->querySql(queryName);
    std::unique_ptr<Recordset> rs;
    if (!sql.isEmpty())
        rs = Recordset::open(*db, sql, Recordset::Snapshot);
    if (!rs || !rs->isOpen()) {
        PendingError::clear();
        return false;
    }
    if (rs->recordCount() == 0)
        return true;
    ConverterMap rows;
    rows.reserve(rs->recordCount());
    for (bool more = rs->moveFirst(); more && !rs->isEOF(); more = rs->moveNext()) {
        ConverterPair pair;
        pair.FieldIn = upperText(rs->value(QStringLiteral("FieldIn")));
        pair.FieldOut = upperText(rs->value(QStringLiteral("FieldOut")));
        pair.InUsable = !pair.FieldIn.trimmed().isEmpty();
        pair.OutUsable = !pair.FieldOut.trimmed().isEmpty();
        // Recordsets are consulted only when both sides are named. A row with FieldIn G01 and a
        // null FieldOut keeps InUsable true without a check and has OutUsable false.
        if (pair.InUsable && pair.OutUsable) {
            // A null on either side means that the column is not checked, not that it is unusable.
            // The archive side is checked whenever its recordset is given.
            Recordset *source = direction ? archiveRecordset : (gCheckFileFields ? fileRecordset : nullptr);
            Recordset *target = direction ? (gCheckFileFields ? fileRecordset : nullptr) : archiveRecordset;
            checkAgainst(source, pair.FieldIn, pair.InUsable);
            checkAgainst(target, pair.FieldOut, pair.OutUsable);
        }
        rows << pair;
    }
    // An error while reading discards all rows, because a converter cut short would leave columns
    // uncopied without notice.
    if (PendingError::isSet()) {
        PendingError::clear();
        return false;
    }
    map = rows;
    return true;
}

bool LoadConverterMaps(bool direction, int count, const QStringList &queryNames, ConverterMaps &maps,
                       const QList<Recordset *> &fileRecordsets, const QList<Recordset *> &archiveRecordsets)
{
    maps.clear();
    // Every file gets an empty converter first, so maps can be indexed up to count even after an
    // early return or with fewer names than files.
    for (int i = 0; i <= count; ++i)
        maps << ConverterMap();
    for (int i = 1; i <= count && i < queryNames.size(); ++i) {
        const QString &name = queryNames.at(i);
        if (name.isEmpty())
            continue;
        Recordset *file = i < fileRecordsets.size() ? fileRecordsets.at(i) : nullptr;
        Recordset *archive = i < archiveRecordsets.size() ? archiveRecordsets.at(i) : nullptr;
        if (LoadConverterFieldMap(direction, name, maps[i], file, archive))
            continue;
        MsgBox(QStringLiteral("Ошибка при создании конвертера ") + name, MessageSeam::Critical);
        // Files after the second may lack their converter: the message is shown, their rows stay
        // empty and loading goes on.
        if (i <= 2)
            return false;
    }
    return true;
}

// An index outside the maps gives an empty result. Only the source name is tested, so rows flagged
// unusable still come through and the flags have to be read by whoever copies.
ConverterMap GetFileFieldMap(const ConverterMaps &maps, int fileIndex)
{
    ConverterMap map;
    if (fileIndex < 0 || fileIndex >= maps.size())
        return map;
    for (const ConverterPair &pair : maps.at(fileIndex))
        if (!pair.FieldIn.isEmpty())
            map << pair;
    return map;
}

} // namespace mdlReadWrite
