// The checks every rate file goes through, whatever its kind: its size, that it is no web
// page, and that each figure in it is a plain positive decimal in bounds.
#include "reference/currency/mdlValuta.h"

#include "foundation/errors/MessageSeam.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace mdlValuta {

// Zero is refused, so a bulletin line for which MainFormRate returns 0 ends up in the refused
// list. A rate equal to kMostRate still passes.
bool IsSaneRate(double rate)
{
    return std::isfinite(rate) && rate > 0 && rate <= kMostRate;
}

std::optional<double> PlainPositiveDecimal(const QString &text, double most)
{
    const QString plain = text.trimmed();
    if (plain.isEmpty() || plain.size() > 24)
        return std::nullopt;
    int separators = 0;
    int digits = 0;
    for (const QChar ch : plain) {
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            ++digits;
        else if ((ch == QLatin1Char(',') || ch == QLatin1Char('.')) && ++separators == 1)
            continue;
        else
            return std::nullopt;
    }
    bool ok = false;
    const double value = QString(plain).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || digits == 0 || !std::isfinite(value) || value <= 0 || value > most)
        return std::nullopt;
    return value;
}

void TellRateFileFault(const QString &path, const QString &fault)
{
    MsgBox(QStringLiteral("Файл ") + QFileInfo(path).fileName() + QLatin1Char(' ') + fault, MessageSeam::Exclamation);
}

void TellRefusedRates(const QString &path, int count, const QStringList &refused)
{
    // The "no rates" message is for a file with nothing refused either. Otherwise the refused
    // entries are listed, at most 20 of them: 25 give 20 lines and a closing "...".
    if (refused.isEmpty()) {
        if (count == 0)
            TellRateFileFault(path, QStringLiteral("не содержит курсов валют."));
        return;
    }
    const int shown = 20;
    QString text = QStringLiteral("В файле ") + QFileInfo(path).fileName()
        + QStringLiteral(" неверно указаны код, номинал или курс валют, их курсы не загружены:");
    for (const QString &entry : refused.mid(0, shown))
        text += QStringLiteral("\r\n") + entry;
    if (refused.size() > shown)
        text += QStringLiteral("\r\n...");
    MsgBox(text, MessageSeam::Exclamation);
}

namespace {

bool isWebPage(const QByteArray &bytes)
{
    // The byte order mark is removed so that the tests for the start of the text can match. The
    // contains test catches a page whose html tag follows a comment or another prologue.
    QByteArray head = bytes.left(512).trimmed().toLower();
    if (head.startsWith("\xEF\xBB\xBF"))
        head = head.mid(3).trimmed();
    return head.startsWith("<!doctype html") || head.startsWith("<html") || head.contains("<html");
}

} // namespace

std::optional<QByteArray> ReadRateFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    if (file.size() > kMostRateFileSize) {
        TellRateFileFault(path, QStringLiteral("слишком велик для файла курсов валют."));
        return std::nullopt;
    }
    // The size is checked again on what was really read, since a file can grow or report a smaller
    // size than it delivers. Asking for one byte over the limit is enough to notice this without
    // loading the rest.
    const QByteArray bytes = file.read(kMostRateFileSize + 1);
    if (bytes.size() > kMostRateFileSize) {
        TellRateFileFault(path, QStringLiteral("слишком велик для файла курсов валют."));
        return std::nullopt;
    }
    if (isWebPage(bytes)) {
        TellRateFileFault(path, QStringLiteral("является веб-страницей, а не файлом курсов валют."));
        return std::nullopt;
    }
    return bytes;
}

} // namespace mdlValuta
