/*
 * Answers lookups in the reference database: customs offices, countries, currencies, units and
 * railway stations. Simple ones go through GetNsiValue, which drops errors; queries with their own
 * SQL use firstRow or open a Recordset and mostly show an error box. Missing data mostly comes
 * back as empty text, so a caller often cannot tell it from a failure. The customs functions use
 * the masks of mdlEditAuto, which in turn ask here for code length, country and office name. The
 * one state kept here is the remembered answer to the conversion question.
 */
#include "reference/info/mdlInfo.h"

#include "reference/info/CustomsCodeMasks.h"

#include "shell/databases/ProgramDatabases.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/Clock.h"
#include "foundation/text/mdlDecimalInString.h"

#include <optional>

namespace mdlInfo {

namespace {

Database *reference()
{
    return gReferenceDb && gReferenceDb->isOpen() ? gReferenceDb.get() : nullptr;
}

// How a failing statement is answered: silently, or with the standard error box.
enum class OnFailure { Silent, Report };

// The first row of a Jet statement with bound values; none when there is no row or the statement fails.
std::optional<QVariantList> firstRow(Database *db, const QString &sql, const QVariantList &values,
                                     OnFailure onFailure = OnFailure::Report)
{
    std::optional<QVariantList> row;
    if (db) {
        const auto rs = Recordset::open(*db, sql, Recordset::Snapshot, values);
        if (rs && rs->isOpen() && rs->hasCurrent()) {
            QVariantList fields;
            for (int i = 0; i < rs->fieldCount(); ++i)
                fields << rs->value(i);
            row = fields;
        }
    }
    // A pending error outlives the call unless cleared, and later code that tests it would take it
    // for its own.
    if (PendingError::isSet()) {
        if (onFailure == OnFailure::Report)
            ErrorHandle::ShowPendingError(QStringLiteral("SqlSelectValues"));
        PendingError::clear();
    }
    return row;
}

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A pattern of Jet's Like that matches the text only as it stands.
QString likeLiteral(const QString &text)
{
    // Brackets make a wildcard an ordinary character in Like: A#1 becomes A[#]1.
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('[') || c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('#'))
            out += QLatin1Char('[') + c + QLatin1Char(']');
        else
            out += c;
    }
    return out;
}

// The customs-house template of a part whose leading places are taken as they stand.
QString partTemplate(const QString &country, const QString &part)
{
    // Unlike CustomsCodeTemplate, this escapes wildcards in the part. For RU with eight places,
    // 1234567 is cut to 12345 and gives 12345###.
    const int n = CustomsCodeLen();
    const int p = std::min(mdlEditAuto::CustomsPrefixLength(country), n);
    return likeLiteral(part.left(n - p)) + QString(p, QLatin1Char('#'));
}

enum class ConvertAnswer { Ask, Always, Never };
ConvertAnswer gConvertAnswer = ConvertAnswer::Ask;

} // namespace

// --- one value ---

QString GetNsiValue(const QString &table, const QString &keyField, const QString &keyValue,
                    const QString &resultField, const QString &extraCondition, Database *db,
                    const QStringList &fieldNames, QVariantList *values)
{
    if (keyValue.trimmed().isEmpty())
        return QString();
    Database *source = db && db->isOpen() ? db : reference();
    if (!source)
        return QString();
    QString name = table;
    // Brackets are taken off because tableExists gets the bare name and the SQL adds its own pair.
    if (name.startsWith(QLatin1Char('[')))
        name.remove(0, 1);
    if (name.endsWith(QLatin1Char(']')))
        name.chop(1);
    // A table of the same name with New after it takes precedence, so EDIZM gives way to EDIZM New
    // when that exists.
    if (source->tableExists(name + QStringLiteral(" New")))
        name += QStringLiteral(" New");
    if (!source->tableExists(name))
        return QString();

    // A key column that is not text is compared with a number, so the value is converted for it; a
    // text column gets it unchanged, leading zeros included.
    QVariant key = keyValue;
    for (const DbTypes::FieldInfo &f : source->columns(name)) {
        if (f.name.compare(keyField, Qt::CaseInsensitive) == 0 && !zavUtilitiesDB::IsTextType(f.type))
            key = mdlDecimalInString::ToDouble(keyValue);
    }
    QString sql = QStringLiteral("SELECT * FROM [") + name + QStringLiteral("] WHERE ")
        + zavUtilitiesDB::BracketFieldName(keyField) + QStringLiteral(" = ?");
    // The condition enters the SQL as written, so it must be valid by itself. The parentheses keep
    // an OR inside it from loosening the key test.
    if (!extraCondition.trimmed().isEmpty())
        sql += QStringLiteral(" AND (") + extraCondition + QLatin1Char(')');

    QString result;
    const auto rs = Recordset::open(*source, sql, Recordset::Snapshot, {key});
    if (rs && rs->isOpen() && rs->hasCurrent() && rs->hasField(resultField)) {
        result = text(rs->value(resultField));
        // Extra fields are given only when values has the size of fieldNames. A field the table
        // lacks becomes an invalid QVariant, and without a row values stays untouched.
        if (values && values->size() == fieldNames.size()) {
            for (int i = 0; i < fieldNames.size(); ++i)
                (*values)[i] = rs->hasField(fieldNames.at(i)) ? rs->value(fieldNames.at(i)) : QVariant();
        }
    }
    // Errors are dropped here, so a failed query looks like a missing row to the caller.
    PendingError::clear();
    return result;
}

// --- customs offices ---

int CustomsCodeLen()
{
    // The clock decides: years up to 2001 give 5, from 2002 on 8. The masks and templates follow
    // this length.
    return Clock::today().year() <= 2001 ? 5 : 8;
}

QString CustomsCodeField()
{
    return CustomsCodeLen() == 5 ? QStringLiteral("KODT") : QStringLiteral("CODE");
}

QString GetCustomsName(const QString &code)
{
    return GetNsiValue(QStringLiteral("KTAM1actual"), QStringLiteral("CODE"), code, QStringLiteral("NAMT"));
}

QString GetCustomsAddress(const QString &code)
{
    return GetNsiValue(QStringLiteral("KTAM1actual"), QStringLiteral("CODE"), code, QStringLiteral("ADRTAM"));
}

QString GetCustomsPhone(const QString &code)
{
    return GetNsiValue(QStringLiteral("KTAM1actual"), QStringLiteral("CODE"), code, QStringLiteral("TELEFON"));
}

QString GetCustomsCode(const QString &name)
{
    return GetNsiValue(QStringLiteral("KTAM1actual"), QStringLiteral("NAMT"), name, QStringLiteral("CODE"));
}

QString GetCustomsCountry(const QString &code)
{
    // The recorded country wins; the masks are tried only when the office is unknown or has none.
    const auto row = firstRow(reference(), QStringLiteral("SELECT STRANA2 FROM KTAM1actual WHERE CODE = ?"), {code});
    const QString known = row ? text(row->value(0)).trimmed() : QString();
    if (!known.isEmpty())
        return known;
    for (const char *country : {"BY", "KZ", "KG"}) {
        const QString mask = mdlEditAuto::CustomsCodeMask(QString::fromLatin1(country));
        // The database itself evaluates LIKE, so the mask means the same here as in the station
        // query.
        const auto match = firstRow(reference(), QStringLiteral("SELECT ? LIKE ?"), {code, mask});
        if (match && match->value(0).toInt() != 0)
            return QString::fromLatin1(country);
    }
    return QStringLiteral("RU");
}

QString ConvertCustomsCode(const QString &code)
{
    if (code.isEmpty())
        return code;
    QString from, to;
    // The length tells the direction: five characters are looked up in KODT and answered from
    // CODE, eight the other way round. Any other length gives empty text.
    if (code.size() == 5) {
        from = QStringLiteral("KODT");
        to = QStringLiteral("CODE");
    } else if (code.size() == 8) {
        from = QStringLiteral("CODE");
        to = QStringLiteral("KODT");
    } else {
        return QString();
    }
    // Rows whose DATAS lies in the past are left out, so a code found only there is not converted.
    const QString sql = QStringLiteral("SELECT ") + to + QStringLiteral(" FROM KTAM1 WHERE ") + from
        + QStringLiteral(" = ? AND (DATAS IS NULL OR DATAS >= Date())");
    const auto row = firstRow(reference(), sql, {code}, OnFailure::Silent);
    return row ? text(row->value(0)) : QString();
}

void ResetConvertCustomsCodeAnswer()
{
    gConvertAnswer = ConvertAnswer::Ask;
}

bool ConvertCustomsCodeLen(const QVariant &value, const QString &fieldName, int targetFieldSize, QString &newCode,
                           const QString &documentName, bool ask)
{
    // newCode is written only together with a true result, so the caller's old value survives
    // every refusal.
    if (value.isNull() || !value.isValid())
        return false;
    const QString code = value.toString();
    // Only 5 to 8 and 8 to 5 are conversions; a five-character code for a field of 5 or 10 ends
    // here.
    if (!((code.size() == 5 && targetFieldSize == 8) || (code.size() == 8 && targetFieldSize == 5)))
        return false;
    // A remembered no holds even when ask is false.
    if (gConvertAnswer == ConvertAnswer::Never)
        return false;
    // With ask false, or after a remembered yes, the conversion goes ahead without the question.
    if (ask && gConvertAnswer == ConvertAnswer::Ask) {
        const QString size = QString::number(targetFieldSize);
        const QString prompt = QStringLiteral("Поле код таможенного поста (") + fieldName
            + QStringLiteral(") в документе '") + documentName + QStringLiteral("' содержит ")
            + QString::number(code.size()) + QStringLiteral(" знаков. В файле на диске должно быть ") + size
            + QStringLiteral(" знаков.") + QLatin1Char('\n') + QStringLiteral("Преобразовать код таможни к ") + size
            + QStringLiteral("-значному виду автоматически?");
        bool dontAsk = false;
        const int answer = ErrorHandle::ExtMsgBox(QString(), prompt, MessageSeam::YesNo | MessageSeam::Question, true,
                                                  QStringLiteral("С&ведения"), &dontAsk,
                                                  QStringLiteral("Не спрашивать в дальнейшем"));
        const bool yes = answer == MessageSeam::Yes;
        // Remembered only with the box ticked, and then for either answer; otherwise the next code
        // brings the question again.
        if (dontAsk)
            gConvertAnswer = yes ? ConvertAnswer::Always : ConvertAnswer::Never;
        if (!yes)
            return false;
    }
    const QString converted = ConvertCustomsCode(code);
    if (converted.isEmpty())
        return false;
    newCode = converted;
    return true;
}

QString GetStationCustoms(const QString &country, const QString &stationCode, bool officesOnly,
                          const QString &customsCode, const QString &customsPart, int &count)
{
    // Set first, so that each early return reports no offices.
    count = 0;
    Database *db = reference();
    if (!db)
        return QString();
    // Conditions and values grow in step: question marks are matched by position, so each added
    // condition must append its values in the same order.
    QStringList where {QStringLiteral("KOD = ?")};
    QVariantList values {stationCode.left(5)};
    if (officesOnly) {
        where << QStringLiteral("NOT ([Код таможни] LIKE ?)");
        // The template without a code stands for the customs houses, #####000 for RU with eight
        // places; negated, it leaves their posts.
        values << mdlEditAuto::CustomsCodeTemplate(country, QString());
    }
    if (!country.isEmpty()) {
        where << QStringLiteral("([Код страны таможни] = ? OR [Код таможни] LIKE ?)");
        // One condition with two marks, hence two values. A row with no recorded country can still
        // be found by the shape of its code.
        values << country << mdlEditAuto::CustomsCodeMask(country);
    }
    if (!customsCode.isEmpty()) {
        where << QStringLiteral("[Код таможни] = ?");
        values << customsCode;
    }
    if (!customsPart.isEmpty()) {
        where << QStringLiteral("[Код таможни] LIKE ?");
        values << partTemplate(country, customsPart);
    }
    const int n = mdlEditAuto::CustomsPrefixLength(country);
    // Sorts by the trailing post places, for RU the last three characters.
    const QString sql = QStringLiteral("SELECT [Код таможни] FROM [gd_stations customs] WHERE ")
        + where.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY Right([Код таможни], ")
        + QString::number(n) + QLatin1Char(')');
    const auto rs = Recordset::open(*db, sql, Recordset::Snapshot, values);
    if (!rs || !rs->isOpen()) {
        ErrorHandle::ShowPendingError(QStringLiteral("GetStationCustoms"));
        return QString();
    }
    QString first;
    while (!rs->isEOF()) {
        if (count == 0)
            first = text(rs->value(0));
        ++count;
        rs->moveNext();
    }
    PendingError::clear();
    if (count == 0)
        return QString();
    // With a part given, one fitting office is enough: the part itself is returned, not the
    // office's code, and count becomes 1 however many rows matched.
    if (!customsPart.isEmpty()) {
        count = 1;
        return customsPart;
    }
    // Several matches return empty text, and count tells the caller that there was a choice.
    return count == 1 ? first : QString();
}

// --- countries ---

namespace {

// Two columns of the country of a key: the first answered, the second into other (kept when none is found).
QString countryBy(const QString &keyColumn, const QString &key, const QString &answer, const QString &second,
                  QString &other)
{
    if (key.trimmed().isEmpty())
        return QString();
    // Column names cannot be bound as values, so they are joined into the text; the callers below
    // pass fixed names.
    const QString sql = QStringLiteral("SELECT ") + answer + QStringLiteral(", ") + second
        + QStringLiteral(" FROM [oksmt now] WHERE ") + keyColumn + QStringLiteral(" = ?");
    const auto row = firstRow(reference(), sql, {key});
    if (!row)
        return QString();
    other = text(row->value(1));
    return text(row->value(0));
}

} // namespace

QString GetCountryByName(const QString &name, QString &abc2)
{
    return countryBy(QStringLiteral("KRNAIM"), name, QStringLiteral("KOD"), QStringLiteral("ABC2"), abc2);
}

QString GetCountryByAbc2(const QString &abc2, QString &name)
{
    return countryBy(QStringLiteral("ABC2"), abc2, QStringLiteral("KOD"), QStringLiteral("KRNAIM"), name);
}

QString GetCountryAbc2(const QString &kod, QString &name)
{
    return countryBy(QStringLiteral("KOD"), kod, QStringLiteral("ABC2"), QStringLiteral("KRNAIM"), name);
}

QString GetCountryName(const QString &key, bool byAbc2, QString &other)
{
    // The other code goes into other: the numeric one for a letter key, the letters for a numeric
    // key.
    return byAbc2 ? countryBy(QStringLiteral("ABC2"), key, QStringLiteral("KRNAIM"), QStringLiteral("KOD"), other)
                  : countryBy(QStringLiteral("KOD"), key, QStringLiteral("KRNAIM"), QStringLiteral("ABC2"), other);
}

int SyncCountryCodes(QString &kod, QString &abc2, int prefer)
{
    QString name;
    // The letters lead when kod is missing or prefer is 1, the number when abc2 is missing or
    // prefer is 2. With both given and another prefer nothing is compared. If the classifier pairs
    // BY with 112, an empty kod becomes 112 and the result is 1; a second call returns 0.
    if (!abc2.isEmpty() && (kod.isEmpty() || prefer == 1)) {
        const QString found = GetCountryByAbc2(abc2, name);
        // An unknown code changes nothing, and the opposite direction is not tried.
        if (!found.isEmpty() && found != kod) {
            kod = found;
            return 1;
        }
    } else if (!kod.isEmpty() && (abc2.isEmpty() || prefer == 2)) {
        const QString found = GetCountryAbc2(kod, name);
        if (!found.isEmpty() && found != abc2) {
            abc2 = found;
            return 2;
        }
    }
    return 0;
}

bool SyncCodeAndAbc(QString &code, QString &letters, int direction, bool isCurrency)
{
    QString name;
    // Direction 1 derives the code from the letters. Letters without a match empty the code, and
    // that counts as a change too.
    if (direction == 1) {
        const QString before = code;
        if (isCurrency) {
            QString kod;
            // SyncValutaCodes keeps kod when no row fits, so a fresh variable is passed; an
            // unknown currency then gives empty text and not the former code.
            SyncValutaCodes(kod, letters, 1);
            code = letters.isEmpty() ? QString() : kod;
        } else {
            code = letters.isEmpty() ? QString() : GetCountryByAbc2(letters, name);
        }
        return code != before;
    }
    if (direction == 2) {
        const QString before = letters;
        if (isCurrency) {
            QString buk;
            SyncValutaCodes(code, buk, 2);
            letters = buk;
        } else {
            letters = GetCountryAbc2(code, name);
        }
        return !letters.isEmpty() && letters != before;
    }
    return false;
}

// --- units and currencies ---

QString GetUnitName(const QString &code)
{
    return GetNsiValue(QStringLiteral("EDIZM"), QStringLiteral("KOD"), code, QStringLiteral("KRNAIM"));
}

namespace {

// The currency column of a key; none when there is no row; the empty text when the statement fails.
std::optional<QString> currencyBy(const QString &keyColumn, const QString &key, const QString &answer)
{
    // Three outcomes matter to SyncValutaCodes: a row's text replaces the old code, none keeps it,
    // and the empty text of a missing database or failed query clears it.
    Database *db = reference();
    if (!db)
        return QString();
    const QString sql = QStringLiteral("SELECT ") + answer + QStringLiteral(" FROM VALNAME_ON_CUR_DATE WHERE ")
        + keyColumn + QStringLiteral(" = ?");
    const auto rs = Recordset::open(*db, sql, Recordset::Snapshot, {key});
    if (!rs || !rs->isOpen()) {
        ErrorHandle::ShowPendingError(QStringLiteral("SqlSelectValues"));
        return QString();
    }
    PendingError::clear();
    if (!rs->hasCurrent())
        return std::nullopt;
    return text(rs->value(0));
}

} // namespace

QString GetValutaBuk(const QString &kod)
{
    if (kod.trimmed().isEmpty())
        return QString();
    return currencyBy(QStringLiteral("kod"), kod, QStringLiteral("Buk")).value_or(QString());
}

int SyncValutaCodes(QString &kod, QString &buk, int direction)
{
    // The result tells which code is filled, not whether it changed: 1 for kod, 2 for buk. An
    // unknown buk leaves kod as it was, and a kod already present still gives 1.
    if (!buk.isEmpty() && (kod.isEmpty() || direction == 1)) {
        if (const auto found = currencyBy(QStringLiteral("Buk"), buk, QStringLiteral("kod")))
            kod = *found;
        return kod.isEmpty() ? 0 : 1;
    }
    if (!kod.isEmpty() && (buk.isEmpty() || direction == 2)) {
        if (const auto found = currencyBy(QStringLiteral("kod"), kod, QStringLiteral("Buk")))
            buk = *found;
        return buk.isEmpty() ? 0 : 2;
    }
    return 0;
}

// --- railway stations ---

QString StationCode5(const QString &code)
{
    // Six characters lose the last one and four get a leading zero, 1234 becoming 01234. Other
    // lengths give empty text, which the callers take as no station.
    switch (code.size()) {
    case 6:
        return code.left(5);
    case 5:
        return code;
    case 4:
        return QLatin1Char('0') + code;
    default:
        return QString();
    }
}

QString GetStationName(const QString &stationCode)
{
    return GetNsiValue(QStringLiteral("stations5_actual"), QStringLiteral("KOD5"), stationCode.left(5),
                       QStringLiteral("NewName"));
}

QString GetLandCountry(const QString &landId)
{
    return GetNsiValue(QStringLiteral("StationsLandCountry"), QStringLiteral("LandId"), landId,
                       QStringLiteral("CountryCode"));
}

QString GetStationCountry(const QString &stationCode)
{
    const QString code5 = StationCode5(stationCode);
    if (code5.isEmpty())
        return QString();
    // Two lookups in a row: the station's LandId, then the country of that land. Either one
    // missing gives empty text.
    const QString land = GetNsiValue(QStringLiteral("stations5_actual"), QStringLiteral("KOD5"), code5,
                                     QStringLiteral("LandId"));
    return land.isEmpty() ? QString() : GetLandCountry(land);
}

QString GetStationRoad(const QString &stationCode, bool abbr)
{
    Database *db = reference();
    if (!db || stationCode.trimmed().isEmpty())
        return QString();
    // The left join keeps a station whose road is not in StationsRoad; its null name then becomes
    // empty text, just as for a missing station.
    const QString sql = QStringLiteral("SELECT r.") + (abbr ? QStringLiteral("RoadAbbr") : QStringLiteral("NAME"))
        + QStringLiteral(" FROM stations5_actual s LEFT JOIN StationsRoad r ON s.RoadId = r.KOD WHERE s.KOD5 = ?");
    const auto rs = Recordset::open(*db, sql, Recordset::Snapshot, {stationCode.left(5)});
    if (!rs || !rs->isOpen()) {
        ErrorHandle::ShowPendingError(QStringLiteral("GetStationRoad"));
        return QString();
    }
    PendingError::clear();
    return rs->hasCurrent() ? text(rs->value(0)) : QString();
}

QString GetStationCodeOnBorder(const QString &stationCode)
{
    const QString code5 = StationCode5(stationCode);
    if (code5.isEmpty())
        return QString();
    // The map of customs stations to border stations is kept with the archive when the workplace has one.
    for (Database *db : {gArchiveDb.get(), reference()}) {
        // Tested before GetNsiValue, which would itself fall back to the reference database for a
        // closed one.
        if (!db || !db->isOpen() || !db->tableExists(QStringLiteral("fromin_qen_StationsOnBorder")))
            continue;
        const QString border = GetNsiValue(QStringLiteral("fromin_qen_StationsOnBorder"),
                                           QStringLiteral("StationCodeCust5"), code5, QStringLiteral("StationCodeBrd"),
                                           QString(), db);
        // The first map that knows the station ends the search, so the archive takes precedence
        // over the reference database.
        if (!border.isEmpty())
            return border;
    }
    // A code of suitable length without a border station is answered with itself, in the form it
    // was given and not cut to five characters.
    return stationCode;
}

} // namespace mdlInfo
