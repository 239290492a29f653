#include "printing/requests/JepAnswers.h"

#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/text/CodePage.h"
#include "foundation/text/DateUtilities.h"
#include "foundation/text/FileFailure.h"
#include "foundation/text/StringUtilitiesWrap.h"
#include "platform/printprocessor/PrintRequests.h"
#include "printing/host/JEPReportClass.h"
#include "rules/texts/UtilitiesTexts.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A text the ANSI code page holds is written in it, as the engine has always
// read these files; any other (a foreign name's "ä") goes as UTF-8 after its
// byte order mark, which the engine reads as such, so no letter becomes "?".
QByteArray answerFileBytes(const QString &text)
{
    QString lines;
    lines.reserve(text.size() + 8);
    for (const QString &piece : text.split(kCrLf))
        lines += (piece.isEmpty() ? QStringLiteral(" ") : piece) + kCrLf;
    const QByteArray ansi = CodePage::toCp1251(lines);
    if (CodePage::fromCp1251(ansi) == lines)
        return ansi;
    return QByteArrayLiteral("\xEF\xBB\xBF") + lines.toUtf8();
}

// The file written over from its start (made when missing) and cut after the
// new text, never through a link left at its name. The engine reads it before
// its next request, so it is rewritten in place rather than deleted and made
// again, which costs the folder two changes per answer.
bool writeAnswerFile(const QString &path, const QByteArray &bytes)
{
    if (FileFailure::isBadName(path)) {
        FileFailure::setPending(FileFailure::BadName, path);
        return false;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0) {
        FileFailure::setPending(errno);
        return false;
    }
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            FileFailure::setPending(n < 0 ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
        written += n;
    }
    // Cut after the new text, never to nothing first: a file emptied and
    // written again is flushed to the disk on closing by some file systems.
    // A file no longer than the new text needs no cut (which costs the file
    // system a change of the file's size every time).
    struct stat after {};
    if ((::fstat(fd, &after) != 0 || after.st_size > off_t(bytes.size()))
        && ::ftruncate(fd, off_t(bytes.size())) != 0) {
        FileFailure::setPending(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        FileFailure::setPending(errno);
        return false;
    }
    return true;
}

QString valueText(const QVariant &value) { return DbTypes::isNullOrUnset(value) ? QString() : value.toString(); }

} // namespace

QString JepAnswers::rptFolder() const { return m_reports.GetJEPPath(QStringLiteral("RPT")); }

QString JepAnswers::WriteMemoFile(const QString &text, const QString &name) const
{
    const QString path = rptFolder() + (name.isEmpty() ? QStringLiteral("MEMO") + gWorkPlace + QStringLiteral(".INI")
                                                       : name);
    if (!writeAnswerFile(path, answerFileBytes(text))) {
        ErrorHandle::ShowError();
        PendingError::clear();
        return QString();
    }
    return path;
}

void JepAnswers::PutTypedFieldValue(RequestCall &call, const QVariant &value, int type) const
{
    const bool null = DbTypes::isNullOrUnset(value);
    switch (type) {
    case DbTypes::Boolean:
        call.PutInt(null ? 0 : (value.toBool() ? -1 : 0));
        return;
    case DbTypes::Byte:
    case DbTypes::Integer:
    case DbTypes::Long:
        call.PutInt(null ? 0 : qint32(value.toLongLong()));
        return;
    case DbTypes::Currency:
    case DbTypes::Single:
    case DbTypes::Double:
    case DbTypes::Numeric:
    case DbTypes::Decimal:
    case DbTypes::Float:
        call.PutFloat(null ? 0.0 : value.toDouble());
        return;
    case DbTypes::Date:
        call.PutStr(null ? QString()
                         : gFullYear ? DateUtilities::DateVariantToText(value)
                                     : DateUtilities::FormatDateText(value, false));
        return;
    case DbTypes::Memo: {
        // A file that cannot be written is reported by WriteMemoFile; no answer then.
        const QString path = WriteMemoFile(Utilities::ApplyAlwaysUpCase(valueText(value)));
        if (!path.isEmpty())
            call.PutStr(path);
        return;
    }
    default:
        call.PutStr(Utilities::ApplyAlwaysUpCase(valueText(value)));
        return;
    }
}

bool JepAnswers::PutResultFromField(RequestCall &call, Recordset &recordset, int index) const
{
    if (index < 0 || index >= recordset.fieldCount()) {
        PendingError::set(3265, QStringLiteral("Элемент не найден в этой коллекции."));
        ErrorHandle::ShowErrorMessage(QStringLiteral("в PutResultFromField"));
        PendingError::clear();
        return false;
    }
    const QVariant value = recordset.hasCurrent() ? recordset.value(index) : DbTypes::null();
    PutTypedFieldValue(call, value, recordset.fieldInfo(index).type);
    return true;
}

QString JepAnswers::WrapForAnswer(const QString &text)
{
    bool truncated = false;
    return StringUtilities::WrapTextToLines(text, 1000, 255, 32767, true, true, truncated);
}

bool AddrFieldNames(int WhichFirmAddr, AddressFields &fields)
{
    QString prefix;
    switch (WhichFirmAddr) {
    case 1: prefix = QStringLiteral("G02"); fields.oneLine = QStringLiteral("G023"); break;
    case 2: prefix = QStringLiteral("G08"); fields.oneLine = QStringLiteral("G083"); break;
    case 3: prefix = QStringLiteral("G14"); fields.oneLine = QStringLiteral("G502"); break;
    case 4: prefix = QStringLiteral("FA"); fields.oneLine = QStringLiteral("FAGENTADDR"); break;
    default: return false;
    }
    prefix += QLatin1Char('_');
    fields.postalCode = prefix + QStringLiteral("PostalCode");
    fields.countryCode = prefix + QStringLiteral("CountryCode");
    fields.countryName = prefix + QStringLiteral("CountryName");
    fields.region = prefix + QStringLiteral("Region");
    fields.city = prefix + QStringLiteral("City");
    fields.streetHouse = prefix + QStringLiteral("StreetHouse");
    return true;
}
