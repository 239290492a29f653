/*
 * Fills the package columns of a goods record in a disk file: G318 for kinds, G314 for counts,
 * G313 for marks. The values come from the separate package rows when these hold the item,
 * otherwise from the item's own text, parsed into parallel lists. Nothing is written unless the
 * current document is a transit declaration and the selected version is recent enough. Only column
 * values are set here; storing the record is left to the caller.
 */
#include "archive/disk/mdlReadWriteFieldRules.h"

#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "foundation/db/Field.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/db/zavUtilitiesDBRecords.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/zavUtilitiesStrings.h"
#include "shell/settings/clsCustProgVer.h"

#include <QStringList>

// The packages of a goods item in the files of DBF format 518 and later.
namespace mdlReadWrite {

namespace {

constexpr int kFirstPackagesVersion = 518;
const QString kNoPackage = QStringLiteral("без упаковки");

// The whole number a text begins with, as the old files write counts ("5", " 12 шт").
QString leadingInteger(const QString &text)
{
    // Takes an optional sign and the digits after it: " 12 шт" gives "12". Text without leading
    // digits, a lone sign or a number too large for 64 bits gives "0".
    const QString t = text.trimmed();
    int end = 0;
    if (end < t.size() && (t.at(end) == QLatin1Char('-') || t.at(end) == QLatin1Char('+')))
        ++end;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    bool ok = false;
    const qint64 n = t.left(end).toLongLong(&ok);
    return QString::number(ok ? n : 0);
}

bool packagesApply()
{
    // With no version selected the pointer is null and the packages are left out.
    return IsTransitDeclarationKind(CurrentDocument::DocId()) && gCustVerDost
        && gCustVerDost->VersionValue() >= kFirstPackagesVersion;
}

QString textOf(Recordset &rs, const QString &name)
{
    // A missing column and a null both read as empty text, so the parser needs no special case for
    // them.
    if (!rs.hasField(name))
        return QString();
    const QVariant v = rs.value(name);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

void writeColumn(Recordset &file, const QString &name, QString text, bool upperCase)
{
    const int index = file.fieldIndex(name);
    // File layouts may lack a package column; it is then passed over without an error.
    if (index < 0)
        return;
    // Upper-casing comes before the cut because it can lengthen a text ("ß" becomes "SS"), which
    // could then exceed the column.
    if (upperCase)
        text = text.toUpper();
    const int size = file.fieldInfo(index).size;
    if (file.fieldInfo(index).type == DbTypes::Text && size > 0)
        text = text.left(size);
    file.setValue(index, text);
}

} // namespace

void ParsePackagesText(const QString &packText, qint32 places, const QString &marksText, QString &kinds,
                       QString &counts, QString &marks)
{
    kinds.clear();
    counts.clear();
    marks.clear();
    // Goods without packing: "без упаковки/NE" gives kind "NE" and count "0", with the marks as
    // they are. Without the slash there is no code to take, and all three results stay empty.
    if (packText.contains(kNoPackage, Qt::CaseInsensitive)) {
        const QString slashed = kNoPackage + QLatin1Char('/');
        const int at = packText.indexOf(slashed, 0, Qt::CaseInsensitive);
        if (at >= 0) {
            kinds = packText.mid(at + slashed.size(), 2);
            counts = QStringLiteral("0");
            marks = marksText;
        }
        return;
    }
    for (const QString &raw : packText.split(QLatin1Char(','))) {
        const QString piece = raw.trimmed();
        if (piece.isEmpty())
            continue;
        // A piece is a two-character kind and an optional count after a hyphen. With places = 10,
        // "CT-5, BX" yields CT with 5 and BX with 10: a piece without a count takes the item's
        // number of places.
        const QStringList parts = piece.split(QLatin1Char('-'));
        zavUtilities::AppendToList(kinds, parts.first().left(2), QStringLiteral(";"), false, 0);
        const QString count = parts.size() > 1 ? leadingInteger(parts.at(1)) : QString::number(places);
        zavUtilities::AppendToList(counts, count, QStringLiteral(";"), false, 0);
    }
    marks = QString(marksText).replace(QLatin1Char(','), QLatin1Char(';'));
}

void WritePackagesFields(Recordset &fileGoods, Recordset *packageRows, Recordset &archiveGoods, const QString &nd,
                         bool upperCase)
{
    // Errors left by earlier work are dropped first, so the check at the end reports only what
    // happened here.
    PendingError::clear();
    if (!packagesApply())
        return;
    const QString place = QStringLiteral("при записи сведений об упаковках грузовых мест");
    Field number;
    // Without the item number G32 the package rows cannot be matched, so the file's columns stay
    // untouched.
    if (!zavUtilitiesDB::TryGetField(archiveGoods, QStringLiteral("G32"), number)) {
        PendingError::clear();
        return;
    }
    const QString criteria = QStringLiteral("ND=") + zavUtilitiesDB::QuoteSqlText(nd) + QStringLiteral(" and g32=")
                           + zavUtilitiesDB::FormatFieldSql(number);
    // This order must match the kinds, counts and marks of the fallback below, since values are
    // written by position.
    const QStringList columns {QStringLiteral("G318"), QStringLiteral("G314"), QStringLiteral("G313")};
    QStringList values;
    if (packageRows && packageRows->findFirst(criteria) && !packageRows->noMatch()) {
        zavUtilitiesDB::FindFieldValues(*packageRows, criteria, columns, QStringLiteral(";"), values);
    } else {
        QString kinds, counts, marks;
        // The number of places is read from G311; text that is not a whole number becomes 0.
        ParsePackagesText(textOf(archiveGoods, QStringLiteral("G318")).trimmed(),
                          textOf(archiveGoods, QStringLiteral("G311")).trimmed().toInt(),
                          textOf(archiveGoods, QStringLiteral("G313")).trimmed(), kinds, counts, marks);
        values = {kinds, counts, marks};
    }
    for (int i = 0; i < columns.size() && i < values.size(); ++i)
        writeColumn(fileGoods, columns.at(i), values.at(i), upperCase);
    // A failed column does not stop the others; what is pending is shown once, after the last of
    // them.
    if (PendingError::isSet()) {
        ErrorHandle::ShowPendingError(place);
        PendingError::clear();
    }
}

} // namespace mdlReadWrite
