/*
 * Adjusts single file or archive records around the plain column copy: composes texts from several
 * boxes, turns flags into codes and back, and moves values between differently named columns. The
 * rules read through textOf, which makes a missing column or a Null an empty text, and write
 * through put, putText or putLongText. Errors pass through the shared PendingError: a rule that
 * reports clears it first, so an older error is not shown as its own, and clears it again at the
 * end. Nothing here calls addNew or update, so the caller must open and store the record itself.
 */
#include "archive/disk/mdlReadWriteFieldRules.h"

#include "archive/dbf/DbfUtilities.h"
#include "documents/kinds/CurrentDocument.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBSql.h"
#include "foundation/db/zavUtilitiesDBValues.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/StringUtilities.h"
#include "rules/texts/MakeStrings.h"
#include "rules/twins/HeaderFills.h"
#include "shell/settings/UtilitiesSettings.h"

namespace mdlReadWrite {

namespace {

constexpr int kCompleteRegNumber = 19;

int currentKind() { return CurrentDocument::DocId(); }

// A missing column, a Null and an empty text give the same result, so callers test for "no value"
// with isEmpty.
QString textOf(Recordset &rs, const QString &name)
{
    if (!rs.hasField(name))
        return QString();
    const QVariant v = rs.value(name);
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// Shortens silently, and only for a text column with a known size: with a size of 10, a text of 12
// characters loses its last two. A column of another type, or one the record lacks, gets the text
// back whole.
QString cutToSize(Recordset &rs, const QString &name, const QString &text)
{
    const int index = rs.fieldIndex(name);
    if (index < 0)
        return text;
    const DbTypes::FieldInfo &info = rs.fieldInfo(index);
    return info.type == DbTypes::Text && info.size > 0 ? text.left(info.size) : text;
}

// Writes a value into a column the record has; a failure is dropped.
void put(Recordset &rs, const QString &name, const QVariant &value)
{
    // The error is cleared here, so a reportPending further on does not show a value that put
    // could not store.
    if (rs.hasField(name) && !rs.setValue(name, value))
        PendingError::clear();
}

void putText(Recordset &rs, const QString &name, const QString &text) { put(rs, name, cutToSize(rs, name, text)); }

// A text over a column and its part columns when the working copy split it.
void putLongText(Recordset &rs, const QString &name, const QString &text)
{
    // A spread column keeps its text across several columns; writing only the first would cut the
    // text and leave old remainders in the others.
    if (DbfUtilities::IsSpreadField(&rs, name))
        DbfUtilities::SetLongFieldValue(&rs, name, text);
    else
        putText(rs, name, text);
}

void reportPending(const QString &place = QString())
{
    if (PendingError::isSet())
        ErrorHandle::ShowPendingError(place);
}

// Both columns must exist before CopyFieldValue is called. An error still pending on entry would
// be shown here as if this copy had caused it, so the rules clear PendingError first.
void copyIfPresent(Recordset &source, Recordset &target, const QString &from, const QString &to, bool upperCase,
                   bool normalize)
{
    if (!source.hasField(from) || !target.hasField(to))
        return;
    zavUtilitiesDB::CopyFieldValue(source, target, from, to, upperCase, normalize, false);
    reportPending();
}

// Null counts as false. A value that is no Boolean is judged as a number, so 1 and -1 are true,
// while a text that is no number converts to 0 and is false.
bool isTrue(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return false;
    return value.typeId() == QMetaType::Bool ? value.toBool() : value.toDouble() != 0;
}

// Compares as numbers when both sides convert, so a text "1" from the file matches the code 1.
// Otherwise the trimmed text must equal the code exactly, case included. Null matches no code.
bool sameCode(const QVariant &value, const QVariant &code)
{
    if (!value.isValid() || value.isNull())
        return false;
    bool a = false;
    bool b = false;
    const double x = value.toDouble(&a);
    const double y = code.toDouble(&b);
    return a && b ? x == y : value.toString().trimmed() == code.toString();
}

} // namespace

QString GetDiskRegNumber(Recordset &recordset, const QString &def)
{
    if (!recordset.hasField(QStringLiteral("G07")))
        return QString();
    QString number = textOf(recordset, QStringLiteral("G07")).trimmed();
    // The length is taken after trimming: 18 characters give way to def, 19 or more stay. A short
    // def is used as it is.
    if (number.size() < kCompleteRegNumber)
        number = def;
    return cutToSize(recordset, QStringLiteral("G07"), number);
}

void SetDiskRegNumber(Recordset &recordset, const QString &def)
{
    const QString number = GetDiskRegNumber(recordset, def);
    // With neither a complete number nor a def, G07 keeps what it holds instead of being emptied.
    if (!number.isEmpty())
        put(recordset, QStringLiteral("G07"), number);
}

void ClearBox40Fields(Recordset &fileRecordset)
{
    put(fileRecordset, QStringLiteral("G40"), DbTypes::null());
    put(fileRecordset, QStringLiteral("G40T"), DbTypes::null());
}

void CopyAdditionalQuantity(Recordset &archive, Recordset &file, bool upperCase)
{
    // copyIfPresent shows whatever error is pending, so one left by an earlier step has to go
    // first.
    PendingError::clear();
    if (!IsTransitDeclarationKind(currentKind()) || gReverseUnits)
        return;
    copyIfPresent(archive, file, QStringLiteral("G315A"), QStringLiteral("G315"), upperCase, false);
    PendingError::clear();
}

void CopyBox44RegNumber(Recordset &archiveGoods, Recordset &fileMain, const QString &nd)
{
    if (!fileMain.hasField(QStringLiteral("G442REGNU")))
        return;
    const QString direction = textOf(fileMain, QStringLiteral("G011")).toUpper();
    // A substring test: an empty direction is contained in every string, so a header without a
    // code passes as well as "ИМ" and "ТР"; "ЭК" ends the rule.
    if (!QStringLiteral("ИМ,ТР").contains(direction))
        return;
    // The search moves archiveGoods to the item found, so a caller walking through the goods must
    // not count on its old position afterwards. Without an item 1 the file's column stays as it
    // is.
    if (archiveGoods.findFirst(QStringLiteral("G32=1 and ND=") + zavUtilitiesDB::QuoteSqlText(nd))
        && !archiveGoods.noMatch())
        putText(fileMain, QStringLiteral("G442REGNU"), textOf(archiveGoods, QStringLiteral("G442REGNU")));
    PendingError::clear();
}

void SetDeliveryFields(Recordset &archive, Recordset &file)
{
    const int kind = currentKind();
    if (IsTirCarnetKind(kind)) {
        // With the setting on, only G35_DELIV is filled, from the archive's G35. With it off, the
        // four delivery columns are set to Null, which also removes values the plain copy may have
        // put there.
        if (gDelivInMdpTo) {
            if (archive.hasField(QStringLiteral("G35")))
                put(file, QStringLiteral("G35_DELIV"), archive.value(QStringLiteral("G35")));
        } else {
            for (const char *name : {"G33_DELIV", "G35_DELIV", "G221_DELIV", "G42_DELIV"})
                put(file, QLatin1String(name), DbTypes::null());
        }
    } else if (kind == 9 || kind == gcTir6 || kind == 14) {
        if (archive.hasField(QStringLiteral("VES_T")))
            put(file, QStringLiteral("G35_DELIV"), archive.value(QStringLiteral("VES_T")));
    }
    PendingError::clear();
}

void WriteContainersText(Recordset &archive, Recordset &file)
{
    PendingError::clear();
    if (!IsTransitDeclarationKind(currentKind()) || !file.hasField(QStringLiteral("G3161")))
        return;
    const QString count = textOf(archive, QStringLiteral("G3160"));
    // Without a count G3161 keeps what the column copy left in it.
    if (count.isEmpty())
        return;
    QString text = QStringLiteral("Контейнеров-") + count + QStringLiteral(". Номера: ")
                 + textOf(archive, QStringLiteral("G3161"));
    // Upper case is applied after composing, so the fixed words change too: count 2 gives
    // "КОНТЕЙНЕРОВ-2. НОМЕРА: " before the numbers.
    if (gUpperCase)
        text = text.toUpper();
    putLongText(file, QStringLiteral("G3161"), text);
    reportPending();
    PendingError::clear();
}

// The texts are composed by MakeStrings from the document's ND, not from the file record. The file
// record supplies only G183 and G213, which decide about the dash below.
void WriteTransportMeansTexts(Recordset &archive, Recordset &file)
{
    PendingError::clear();
    const QString nd = textOf(archive, QStringLiteral("ND"));
    const auto textOfBox = [&](const char *box) { return MakeStrings::TransportMeansText(nd, QLatin1String(box)); };
    // An empty text leaves the column alone, unless gAlwaysFillGB18 is set and the box column of
    // the file has a value; then a dash marks the text as missing.
    const auto write = [&](const QString &column, const QString &text, const QString &boxColumn) {
        if (!text.isEmpty())
            putLongText(file, column, text);
        else if (gAlwaysFillGB18 && !textOf(file, boxColumn).trimmed().isEmpty())
            putLongText(file, column, QStringLiteral("-"));
    };
    const QString box18 = textOfBox("18");
    if (file.hasField(QStringLiteral("GB1")))
        write(QStringLiteral("GB1"), box18, QStringLiteral("G183"));
    if (file.hasField(QStringLiteral("GB21"))) {
        QString box21 = textOfBox("21");
        // For kind gcDeclIm an empty box 21 takes the text of box 18. This comes before write, so
        // the dash is considered only when both texts are empty.
        if (currentKind() == gcDeclIm && box21.isEmpty())
            box21 = box18.trimmed();
        write(QStringLiteral("GB21"), box21, QStringLiteral("G213"));
    }
    reportPending();
    PendingError::clear();
}

// The kind is not checked here, so the caller decides when the rule applies. Emptiness is judged
// by the archive's G21 columns, not the file's. The suffix "2_ABC2", for example, fills G212_ABC2
// from G182_ABC2.
void Box21FromBox18(Recordset &archive, Recordset &file)
{
    for (const char *suffix : {"1", "2", "3", "2_ABC2"}) {
        const QString g21 = QStringLiteral("G21") + QLatin1String(suffix);
        const QString g18 = QStringLiteral("G18") + QLatin1String(suffix);
        if (file.hasField(g21) && archive.hasField(g18) && textOf(archive, g21).trimmed().isEmpty())
            putText(file, g21, textOf(archive, g18));
    }
    PendingError::clear();
}

void ConvertDriverFields(Recordset &source, Recordset &target, bool direction)
{
    PendingError::clear();
    if (!IsTransitDeclarationKind(currentKind()))
        return;
    // G251 decides when it is filled; G26 is asked only when G251 is empty or absent. Both are
    // read from source, whichever direction is used.
    QString transport = textOf(source, QStringLiteral("G251")).trimmed();
    if (transport.isEmpty())
        transport = textOf(source, QStringLiteral("G26")).trimmed();
    if (transport != QLatin1String("30"))
        return;
    const auto copy = [&](const char *from, const char *to) {
        copyIfPresent(source, target, QLatin1String(from), QLatin1String(to), gUpperCase, true);
    };
    // In this direction an empty name or passport is not copied, so the target keeps its value; in
    // the other direction empty values are handed to the copy as well.
    if (direction) {
        if (!textOf(source, QStringLiteral("FIO_DRIVER")).trimmed().isEmpty())
            copy("FIO_DRIVER", "DRIVER_FIO");
        if (!textOf(source, QStringLiteral("PASS_DRIVER")).trimmed().isEmpty())
            copy("PASS_DRIVER", "DRIVERPASS");
    } else {
        copy("DRIVER_FIO", "FIO_DRIVER");
        copy("DRIVERPASS", "PASS_DRIVER");
    }
    PendingError::clear();
}

// The caller's variables are left untouched unless both columns exist, so it should pass them in
// unset.
void GetSenderOrReceiver(Recordset &header, QVariant &name, QVariant &address)
{
    const bool import = textOf(header, QStringLiteral("G011")) == mdlGoods::TransitDirectionCode(gcDeclIm);
    const QString nameColumn = import ? QStringLiteral("G082") : QStringLiteral("G022");
    const QString addressColumn = import ? QStringLiteral("G083") : QStringLiteral("G023");
    if (!header.hasField(nameColumn) || !header.hasField(addressColumn))
        return;
    name = header.value(nameColumn);
    address = header.value(addressColumn);
}

void WriteSenderFields(Recordset &header, Recordset &target, std::optional<bool> upperCase)
{
    PendingError::clear();
    if (!target.hasField(QStringLiteral("G022")))
        return;
    QVariant name;
    QVariant address;
    // When the header lacks the columns both variants stay invalid, oneLine turns them into empty
    // texts, and these are still written to the target.
    GetSenderOrReceiver(header, name, address);
    const auto oneLine = [&](const QVariant &v) {
        QString text = v.isNull() || !v.isValid() ? QString() : v.toString();
        text = StringUtilities::LineBreaksToBlanks(StringUtilities::CollapseBlanks(text, false), false);
        return upperCase.value_or(false) ? text.toUpper() : text;
    };
    putText(target, QStringLiteral("G022"), oneLine(name));
    putText(target, QStringLiteral("G023"), oneLine(address));
    reportPending();
    PendingError::clear();
}

void ConvertFlagField(bool direction, Recordset &source, Recordset &target, const QString &sourceName,
                      const QString &targetName, const QVariant &trueCode, const QVariant &falseCode)
{
    if (!source.hasField(sourceName) || !target.hasField(targetName))
        return;
    const QVariant value = source.value(sourceName);
    // With the codes 1 and 2, writing gives 1 for true and 2 for false or Null. Reading gives true
    // for 1 and false for whatever else stands there, so falseCode plays no part in reading.
    const QVariant converted = direction ? (isTrue(value) ? trueCode : falseCode) : QVariant(sameCode(value, trueCode));
    const QString place = QStringLiteral("при преобразовании ") + sourceName + QStringLiteral(" в ") + targetName;
    // The write is repeated as long as the user answers Retry; another answer leaves the column as
    // it was and drops the error.
    while (!target.setValue(targetName, converted)) {
        if (ErrorHandle::HandleDbError(place) != MessageSeam::Retry)
            break;
    }
    PendingError::clear();
}

void ConvertOnceAdm(bool direction, Recordset &source, Recordset &target)
{
    ConvertFlagField(direction, source, target, QStringLiteral("ONCE_ADM"), QStringLiteral("ONCE_ADM"),
                     QVariant(qint16(1)), QVariant(qint16(2)));
}

void SetJournalTypeFields(Recordset &recordset, int kind)
{
    PendingError::clear();
    if (IsTirCarnetKind(kind))
        put(recordset, QStringLiteral("JournalType"), mdlGoods::TirKindToTransitKind(kind));
    else if (kind == 9 || kind == 14)
        put(recordset, QStringLiteral("TransitCase"), kind == 9 ? QStringLiteral("В") : QStringLiteral("М"));
    // Reported before the border points are filled; an error from that step is dropped by the
    // clear after it.
    reportPending();
    mdlEditAuto::FillBorderPointFields(recordset);
    PendingError::clear();
}

} // namespace mdlReadWrite
