/*
 * Decodes the fixed 32-byte header and 32-byte field descriptors of DBF files, tests values
 * against numeric columns, and edits header and byte arrays in memory. Both list-filling readers
 * share one template, which opens the file and reads the header and then the descriptors from the
 * same device, so the read position carries over. The low-level readers leave a pending error on a
 * short read; the template clears it and shows a format message instead. After a failed read the
 * caller's field list is empty, not partly filled.
 */
#include "archive/dbf/DbfUtilities.h"

#include "archive/dbf/DbfFileIO.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/FileFailure.h"
#include "foundation/text/zavUtilitiesPaths.h"

#include <QFile>

#include <cmath>
#include <cstring>

namespace DbfUtilities {

namespace {

constexpr int PastEndOfFile = 62;

// Little-endian 16-bit value. The quint8 casts stop bytes above 0x7F from being sign-extended
// where char is signed: 0xE1 0x01 gives 225 + 256 = 481.
int word(const char *bytes)
{
    return quint8(bytes[0]) | (quint8(bytes[1]) << 8);
}

// A short read and a device error both count as failure, so callers can decode the whole buffer
// once this returns true.
bool readExactly(QIODevice &file, char *bytes, int count)
{
    if (file.read(bytes, count) == count)
        return true;
    PendingError::set(PastEndOfFile, QStringLiteral("Ввод за концом файла"));
    return false;
}

// Opens the file, repeated while the handler answers Retry.
bool openForReading(QFile &file, const QString &place)
{
    while (!file.open(QIODevice::ReadOnly)) {
        FileFailure::setPending(file.error() == QFileDevice::PermissionsError ? FileFailure::Access
                                                                              : FileFailure::DeviceIO,
                                file.errorString());
        const int answer = ErrorHandle::HandleFileError(place);
        // Cleared before the next attempt as well as before giving up, so callers get only the
        // false result.
        PendingError::clear();
        if (answer != ErrorHandle::Retry)
            return false;
    }
    return true;
}

// Reads the header and the descriptors (up to the terminator) of a file.
template<typename Add>
bool readStructure(const QString &path, const QString &place, DbfHeaderInfo &header, Add add)
{
    if (!zavUtilities::CheckFileExists(path))
        return false;
    QFile file(path);
    if (!openForReading(file, place))
        return false;
    // A length below 32 could not even cover the header just read, so it is treated as a format
    // error.
    if (!ReadDbfHeader(file, header) || header.HeaderLength < 32) {
        PendingError::clear();
        DbfFileIO::showFormatMessage(path);
        return false;
    }
    // FieldCount is only an upper bound. Three columns and a terminator make 129 bytes and give 3,
    // but a 392-byte header with spare space after the terminator gives 11; the peek stops the
    // loop there without consuming the byte.
    for (int i = 0; i < header.FieldCount; ++i) {
        if (file.peek(1) == QByteArray(1, '\r'))
            break;
        clsDbfFieldInfo field;
        if (!ReadFieldDescriptor(file, field)) {
            PendingError::clear();
            DbfFileIO::showFormatMessage(path);
            return false;
        }
        add(field);
    }
    return true;
}

} // namespace

bool ReadDbfHeader(QIODevice &file, DbfHeaderInfo &header)
{
    header = DbfHeaderInfo();
    char bytes[32];
    if (!readExactly(file, bytes, sizeof bytes))
        return false;
    header.Version = quint8(bytes[0]);
    // The low half comes first. Widening to quint32 before the shift keeps a high half of 0x8000
    // or more from overflowing int.
    header.RecordCount = quint32(word(bytes + 4)) | (quint32(word(bytes + 6)) << 16);
    header.HeaderLength = word(bytes + 8);
    header.RecordLength = word(bytes + 10);
    header.FieldCount = std::max(0, (header.HeaderLength - 32) / 32);
    return true;
}

bool ReadFieldDescriptor(QIODevice &file, clsDbfFieldInfo &field)
{
    char bytes[32];
    if (!readExactly(file, bytes, sizeof bytes))
        return false;
    // A name may fill all 11 bytes without a closing zero, so the length is bounded rather than
    // searched for freely.
    field.Name = QString::fromLatin1(bytes, qsizetype(strnlen(bytes, 11)));
    field.TypeChar = QLatin1Char(bytes[11]);
    // Byte 17 is the high byte of the width for text, but the decimal count otherwise: 0x2C 0x01
    // in a "C" column means 300 characters.
    if (bytes[11] == 'C') {
        field.Width = qint16(word(bytes + 16));
        field.Dec = 0;
    } else {
        field.Width = quint8(bytes[16]);
        field.Dec = quint8(bytes[17]);
    }
    return true;
}

bool ReadDbfFieldsInfo(const QString &path, QList<clsDbfFieldInfo> &fields)
{
    fields.clear();
    DbfHeaderInfo header;
    const bool read = readStructure(path, QStringLiteral("чтения файла ") + path, header,
                                    [&](const clsDbfFieldInfo &field) { fields.append(field); });
    if (!read)
        fields.clear();
    return read;
}

bool ReadDbfStructure(const QString &path, DbfHeaderInfo &header, QList<DbfFieldDescr> &fields)
{
    fields.clear();
    const bool read = readStructure(path, QStringLiteral(" чтения файла ") + path, header,
                                    [&](const clsDbfFieldInfo &field) {
                                        fields.append(DbfFieldDescr {field.Name, field.TypeChar, field.Width, field.Dec});
                                    });
    if (!read)
        fields.clear();
    return read;
}

// Result i belongs to path i. A missing or unreadable file keeps its place with an empty list, so
// the indexes stay aligned.
void InitDbfFilesFieldsInfo(const QStringList &paths, QList<QList<clsDbfFieldInfo>> &filesFields)
{
    filesFields.clear();
    filesFields.resize(paths.size());
    for (int i = 0; i < paths.size(); ++i)
        if (QFile::exists(paths.at(i)))
            ReadDbfFieldsInfo(paths.at(i), filesFields[i]);
}

// Returns true for whatever it does not test: null values, unknown names and columns other than
// "N". The show flag silences only the message about width; a value that is not a number is
// reported regardless.
bool DbfCheckFieldValue(const QString &name, const QVariant &value, const QList<clsDbfFieldInfo> &fields, bool show,
                        const QString &title)
{
    if (!value.isValid() || value.isNull())
        return true;
    const clsDbfFieldInfo *field = nullptr;
    for (const clsDbfFieldInfo &candidate : fields)
        if (candidate.Name.compare(name, Qt::CaseInsensitive) == 0)
            field = &candidate;
    if (!field || field->TypeChar != QLatin1Char('N'))
        return true;
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString
                              ? value.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok)
                              : value.toDouble(&ok);
    if (!ok || !std::isfinite(number)) {
        PendingError::set(13, QStringLiteral("Несоответствие типа"));
        ErrorHandle::ShowError(QStringLiteral("DbfCheckFieldValue (\"") + name + QStringLiteral("\")"));
        PendingError::clear();
        return false;
    }
    if (number == 0 || field->Dec == 0)
        return true;
    const double magnitude = std::fabs(number);
    if (magnitude < 1)
        return true;
    // Truncating first keeps 999.9999999999999 at three digits, where the logarithm could round up
    // to 3 and yield four.
    const int digits = int(std::floor(std::log10(std::trunc(magnitude)))) + 1;
    // The point and a minus sign take places too. In N8.2, 12345.6 has 5 digits and room 8-2-1 =
    // 5, so it fits; -12345.6 has room 4 and is refused.
    const int room = field->Width - field->Dec - 1 - (number < 0 ? 1 : 0);
    if (room >= digits)
        return true;
    if (show)
        MsgBox(QStringLiteral("Поле ") + title + QStringLiteral(" (") + field->Name + QStringLiteral(" N")
                   + QString::number(field->Width) + QLatin1Char('.') + QString::number(field->Dec)
                   + QStringLiteral(") не допускает сохранения значения ") + QString::number(number, 'g', 15),
               MessageSeam::Exclamation);
    return false;
}

void SetDbfHeaderDate(QByteArray &header, const QDate &date)
{
    if (header.size() < 4)
        header.resize(32, '\0');
    // The year is stored as an offset from 1900 in one byte: 2024 becomes 124, and years outside
    // 1900 to 2155 are clamped.
    header[1] = char(qBound(0, date.year() - 1900, 255));
    header[2] = char(date.month());
    header[3] = char(date.day());
}

void CopyBytes(const QByteArray &source, QByteArray &target, int sourceStart, int targetStart, int count)
{
    if (count == 0)
        return;
    // The sum is taken in 64 bits so that a large start plus count cannot wrap around and pass the
    // test. A bad range is reported and nothing is copied.
    if (count < 0 || sourceStart < 0 || targetStart < 0 || sourceStart + qint64(count) > source.size()) {
        PendingError::set(9, QStringLiteral("Индекс вне допустимого диапазона"));
        ErrorHandle::ShowError();
        PendingError::clear();
        return;
    }
    // Unlike the source, the target may be too short: it grows, and a gap before targetStart is
    // filled with zeros.
    if (targetStart + qint64(count) > target.size())
        target.resize(targetStart + count, '\0');
    std::memcpy(target.data() + targetStart, source.constData() + sourceStart, size_t(count));
}

} // namespace DbfUtilities
