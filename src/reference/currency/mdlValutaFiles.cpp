/*
 * Finds rate files by name and date, reads them and puts their rates into the archive.
 * LoadCoursesFromFile runs ReadValutaFromFile, which takes the given path or asks the user, has
 * ReadRatesFromTextFile read the files as XML or as text bulletins, and writes all gathered
 * records in one call. Text bulletins need the VALUTA.BIN entries, which are loaded on first use
 * and kept until ForgetValutaBin. The date gCoursesDate is shared state: gathering leaves it at
 * the date of the last record, and LoadCoursesFromFile then loads the courses for that date.
 */
#include "reference/currency/mdlValuta.h"

#include "reference/currency/mdlValutaBulletin.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/DirectorySettings.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/text/CodePage.h"
#include "foundation/ui/FileDialogSeam.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mdlValuta {
namespace {

struct ValutaBinState
{
    bool loaded = false;
    QVector<ValutaBinEntry> entries;
};

ValutaBinState &valutaBin()
{
    static ValutaBinState state;
    return state;
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The latest date with this day and month that is not after the file's date.
QDate dayNotAfter(int day, int month, const QDate &fileDate)
{
    // 31 December in a file modified on 2 January falls in the year before. Going back four years
    // lets 29 February reach a leap year; a day that exists in none of them gives an invalid date.
    for (int year = fileDate.year(); year >= fileDate.year() - 4; --year) {
        const QDate date(year, month, day);
        if (date.isValid() && date <= fileDate)
            return date;
    }
    return {};
}

QDate fileModified(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().date() : Clock::today();
}

void copyInstalledValutaBin(const QString &path)
{
    if (QFileInfo::exists(path) || !QFileInfo(QFileInfo(path).absolutePath()).isDir())
        return;
    // A file copied out of the Qt resources is read-only, so the owner is given write permission
    // afterwards. A failed copy is not reported here: LoadValutaBin tells the user when it cannot
    // open the file.
    QFile::copy(QStringLiteral(":/data/VALUTA.BIN"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

} // namespace

QString ShortRateFileName(const QDate &date, bool exact)
{
    const QDate given = date.isValid() ? date : Clock::today();
    // The name carries a day before the given one: for 15 March with exact set it is val1403.txt,
    // and RateFileDate adds the day back. Without exact the bulletin date is taken, unless that is
    // the given day itself.
    QDate day = given.addDays(-1);
    if (!exact) {
        day = BulletinDate(given);
        if (day == given)
            day = given.addDays(-1);
    }
    return QStringLiteral("val") + twoDigits(day.day()) + twoDigits(day.month()) + QStringLiteral(".txt");
}

QString RateFileName(const QDate &date, bool exact)
{
    const QDate given = date.isValid() ? date : Clock::today();
    const QDate day = exact ? given : BulletinDate(given);
    return QStringLiteral("val") + twoDigits(day.year() % 100) + QLatin1Char('-') + twoDigits(day.month())
        + QLatin1Char('-') + twoDigits(day.day()) + QStringLiteral(".txt");
}

QDate RateFileDate(const QString &path)
{
    if (path.isEmpty())
        return Clock::today();
    const QString name = QFileInfo(path).fileName();
    QDate date;
    if (name.size() > 6 && name.contains(QLatin1Char('-'))) {
        if (name.size() >= 11) {
            // Reads the name built by RateFileName: val24-03-15.txt gives "15.03.24". Qt puts a
            // two-digit year into the 1900s, so 1924 is moved to 2024 below, while 30 to 99 stay
            // as they are.
            QString text = name.mid(9, 2) + QLatin1Char('.') + name.mid(6, 2) + QLatin1Char('.') + name.mid(3, 2);
            date = QDate::fromString(text, QStringLiteral("dd.MM.yy"));
            if (date.isValid() && date.year() < 1930)
                date = date.addYears(100);
        }
        if (!date.isValid())
            date = Clock::today();
    } else if (name.size() > 6) {
        bool dayOk = false;
        bool monthOk = false;
        const int day = name.mid(3, 2).toInt(&dayOk);
        const int month = name.mid(5, 2).toInt(&monthOk);
        // A short name has no year, so the file's modification date supplies it. If the day or
        // month cannot be read, the user is told and that modification date is used as it is,
        // without the added day.
        const QDate named = dayOk && monthOk ? dayNotAfter(day, month, fileModified(path)) : QDate();
        if (named.isValid()) {
            date = named.addDays(1);
        } else {
            MsgBox(QStringLiteral("Ошибка при определении даты валюты: ") + name, MessageSeam::Exclamation);
            date = fileModified(path);
        }
    } else {
        date = fileModified(path);
    }
    const QDate today = Clock::today();
    // On a Monday, a file dated the Saturday before counts as today's.
    if (today.dayOfWeek() == Qt::Monday && date == today.addDays(-2))
        date = today;
    return date;
}

QString ValutaBinPath()
{
    return QDir(Utilities::SystemDataDirectory()).filePath(QStringLiteral("VALUTA.BIN"));
}

QVector<ValutaBinEntry> ParseValutaBin(const QByteArray &bytes)
{
    QVector<ValutaBinEntry> entries;
    for (QByteArray raw : bytes.split('\n')) {
        if (raw.endsWith('\r'))
            raw.chop(1);
        QString line = CodePage::fromCp1251(raw);
        if (line.size() <= 60)
            continue;
        line = line.leftJustified(80, QLatin1Char(' '));
        bool numeric = false;
        const int code = line.left(3).trimmed().toInt(&numeric);
        // The columns are fixed, counted from 0: the code in 0 to 2, the name in 4 to 38, then the
        // words to search for in 39 to 58, in 59 to 68 and from 69 on. They are uppercased because
        // matchEntry compares them case-sensitively with an uppercased bulletin line.
        ValutaBinEntry entry {code, line.mid(4, 35).trimmed().toUpper(), line.mid(39, 20).trimmed().toUpper(),
                              line.mid(59, 10).trimmed().toUpper(), line.mid(69).trimmed().toUpper()};
        if (!numeric || entry.Name.isEmpty() || entry.Text1.isEmpty())
            continue;
        entries.append(entry);
        if (entries.size() == kRateTableSize)
            break;
    }
    return entries;
}

bool LoadValutaBin()
{
    ValutaBinState &state = valutaBin();
    if (state.loaded)
        return true;
    gCoursesDate = Clock::today();
    const QString path = ValutaBinPath();
    copyInstalledValutaBin(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("Ошибка! Не найден файл ") + path, MessageSeam::Exclamation);
        return false;
    }
    state.entries = ParseValutaBin(file.readAll());
    // Set after the file has been opened and read, so a call that failed to open it is followed by
    // a new attempt next time.
    state.loaded = true;
    return true;
}

const QVector<ValutaBinEntry> &ValutaBinEntries()
{
    return valutaBin().entries;
}

void ForgetValutaBin()
{
    valutaBin() = ValutaBinState {};
}

int ReadRatesFromTextFile(const QString &path, RateTable &table)
{
    const QString name = QFileInfo(path).fileName().toLower();
    // These two names go to the XML reader before VALUTA.BIN is touched, since that reader takes
    // the currency codes from the list itself.
    if (name == QLatin1String("daily.xml") || name == QLatin1String("monthly.xml"))
        return LoadCbrXml(path, table);
    table = RateTable(kRateTableSize);
    if (!LoadValutaBin())
        return 0;
    const std::optional<QByteArray> bytes = ReadRateFileBytes(path);
    if (!bytes)
        return 0;
    Utilities::ShowStatus(QStringLiteral("Загрузка из файла ") + QFileInfo(path).fileName());
    QStringList refused;
    const int count = mdlValutaBulletin::ReadBulletin(*bytes, ValutaBinEntries(), RateFileDate(path), table, &refused);
    Utilities::ShowStatus(QString());
    TellRefusedRates(path, count, refused);
    return count;
}

namespace {

QStringList pickRateFiles(const QDate &requiredDate)
{
    const QString key = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\DIR"));
    const QString folder = Registry().GetValueAsString(HKEY_CURRENT_USER, key, QStringLiteral("DosOlim"), gDosOlimDir);
    const QString suggested = QDir(folder).filePath(ShortRateFileName(requiredDate, false));
    const QStringList files = FileDialogSeam::pickOpenFiles(
        QStringLiteral("Выбор файлов валют"), QFileInfo::exists(suggested) ? suggested : folder,
        FileDialogSeam::qtFilter(QStringLiteral("Файлы валют (val*.txt)|val*.txt")), true);
    if (!files.isEmpty()) {
        const QString chosen = QFileInfo(files.first()).absolutePath();
        Registry().PutString(HKEY_CURRENT_USER, key, QStringLiteral("DosOlim"), chosen);
        gDosOlimDir = chosen;
    }
    return files;
}

} // namespace

int ReadValutaFromFile(const QString &path, const QDate &requiredDate)
{
    QStringList files;
    if (!path.isEmpty()) {
        if (!QFileInfo(path).isFile())
            return 0;
        files << path;
    } else {
        files = pickRateFiles(requiredDate);
        if (files.isEmpty())
            return 0;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QVector<RateRecord> records;
    for (const QString &file : std::as_const(files)) {
        RateTable table;
        const int count = ReadRatesFromTextFile(file, table);
        for (int i = 0; i < count && i < table.size(); ++i) {
            XmlRateRecord rate = table.at(i);
            if (rate.NumCode == 0)
                continue;
            // A single file may have its date adjusted to the day the caller asked for. With
            // several files the records keep their own dates, which would otherwise all be fitted
            // to that one day.
            if (files.size() == 1)
                rate.Data = RedatedRateDate(rate.Data, requiredDate);
            RateRecord record;
            XmlRecordToRateRecord(rate, record);
            records.append(record);
            gCoursesDate = record.Data;
        }
    }
    int written = 0;
    if (!records.isEmpty()) {
        Utilities::ShowStatus(QStringLiteral("Открытие архива валют ..."));
        Utilities::ShowStatus(QStringLiteral("Запись в архив валют ..."));
        written = WriteRatesToArchive(records);
        if (written < 0)
            ErrorHandle::ShowPendingError(QStringLiteral("ReadValutaFromFile"));
    }
    Utilities::ShowStatus(QString());
    QApplication::restoreOverrideCursor();
    // The result is the number of records gathered, not the value WriteRatesToArchive returned. A
    // negative value from it counts as failure and gives 0.
    return written < 0 ? 0 : int(records.size());
}

bool LoadCoursesFromFile(const QString &path, const QDate &requiredDate)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = ReadValutaFromFile(path, requiredDate) > 0;
    // The read must come first, because it leaves in gCoursesDate the date to load. Override
    // cursors stack in Qt, so the nested pair in ReadValutaFromFile does not end the wait cursor
    // set here.
    const bool done = read && ReadCurrencyCourses(gCoursesDate, false);
    QApplication::restoreOverrideCursor();
    return done;
}

} // namespace mdlValuta
