/*
 * Reads and edits INI settings files as lists of text lines in code page 1251. Nothing is cached
 * between calls: a read loads the whole file and searches it, and a write loads it, changes the
 * list and saves the whole file again. Lookups go from section header to section end to key, so a
 * key is matched only inside its own section. Whole sections travel as one string with a NUL after
 * each entry, which the list, collection and replace functions split or pass back. Section and key
 * names are compared without regard to case.
 */
#include "foundation/registry/mdlINI.h"

#include "foundation/errors/PendingError.h"
#include "foundation/system/AppFolders.h"
#include "foundation/text/CodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>

namespace mdlINI {

namespace {

// Limit for one value: reads return at most 2047 characters, one less than this, and the default
// text is cut in the same way.
const int kEntryBuffer = 2048;
const int kSectionBuffer = 32767;
const QChar NUL = QChar(0);

// Gives an empty list when the file cannot be opened, so callers see a missing file as one without
// sections.
QStringList loadLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = CodePage::fromCp1251(file.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // A text that ends with a line end splits into one extra empty item: "a\r\nb\r\n" gives "a",
    // "b" and "". Left in, it would add a blank line to the file on each save.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Each line is written with CR LF, so a file that had bare LF ends is converted by its first
// write. QSaveFile puts the new text in place only at commit, so a failed write leaves the old
// file as it was.
bool saveLines(const QString &path, const QStringList &lines)
{
    AppFolders::ensureDir(QFileInfo(path).absolutePath());
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    AppFolders::keepPrivate(file);
    return file.write(CodePage::toCp1251(text)) >= 0 && file.commit();
}

// The name of a "[name]" line; false for any other line.
bool headerName(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    // A header without its closing bracket still counts: "[Main" gives "Main".
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    *name = (close < 0 ? t.mid(1) : t.mid(1, close - 1)).trimmed();
    return true;
}

bool isEntryLine(const QString &line)
{
    const QString t = line.trimmed();
    return !t.isEmpty() && !t.startsWith(QLatin1Char(';'));
}

// The first matching header wins; a later section of the same name is not reached by reads or
// writes.
int findSection(const QStringList &lines, const QString &section)
{
    QString name;
    for (int i = 0; i < lines.size(); ++i) {
        if (headerName(lines[i], &name) && name.compare(section.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The index just past the section: the next header line, or the number of lines for the last
// section.
int sectionEnd(const QStringList &lines, int header)
{
    QString name;
    int i = header + 1;
    while (i < lines.size() && !headerName(lines[i], &name))
        ++i;
    return i;
}

// The line of a key inside the section starting at header; -1 when missing.
int findKey(const QStringList &lines, int header, const QString &key)
{
    const int end = sectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i) {
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (isEntryLine(lines[i]) && eq >= 0
            && lines[i].left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The line after the last non-empty line of a section.
int sectionInsertPoint(const QStringList &lines, int header)
{
    // Stays right behind the header when the section is empty. With the header at 0, an entry at
    // 1, a blank line at 2 and the next header at 3 the result is 2, so a new entry goes above the
    // blank line that separates the sections.
    int at = header + 1;
    const int end = sectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i) {
        if (!lines[i].trimmed().isEmpty())
            at = i + 1;
    }
    return at;
}

// Takes off one pair of matching quotes, double or single; a lone quote character or a mixed pair
// stays.
QString unquoted(const QString &value)
{
    if (value.size() >= 2
        && ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            || (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))))
        return value.mid(1, value.size() - 2);
    return value;
}

// The leading number of a text, as Val reads it.
double leadingNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    while (i < t.size() && (t[i].isDigit() || t[i] == QLatin1Char('.')) && t[i].unicode() < 0x80)
        ++i;
    bool ok = false;
    double value = 0;
    // The scan above may take too much, so the text is shortened until it converts: "1.2.3" fails,
    // "1.2." fails, "1.2" is taken. A text without a leading number gives 0.
    for (qsizetype n = i; n > 0 && !ok; --n)
        value = t.left(n).toDouble(&ok);
    return ok ? value : 0;
}

} // namespace

bool IniCollection::contains(const QString &key) const
{
    return keys.contains(key, Qt::CaseInsensitive);
}

// A missing key gives an empty string, just as an empty value does; contains tells them apart.
QString IniCollection::item(const QString &key) const
{
    for (int i = 0; i < keys.size(); ++i) {
        if (keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return values[i];
    }
    return QString();
}

// A relative name is placed in the configuration folder, not the current one.
QString IniFilePath(const QString &FileName)
{
    if (QFileInfo(FileName).isAbsolute())
        return FileName;
    return QDir(AppFolders::configDir()).filePath(FileName);
}

QString ReadIniString(const QString &Key, const QString &Default, const QString &Section, const QString &FileName)
{
    const QStringList lines = loadLines(IniFilePath(FileName));
    const int header = findSection(lines, Section);
    const int at = header < 0 ? -1 : findKey(lines, header, Key);
    if (at < 0)
        return Default.left(kEntryBuffer - 1);
    // Trimming comes before the quotes are taken off, so spaces inside the quotes survive.
    return unquoted(GetIniLineValue(lines[at]).trimmed()).left(kEntryBuffer - 1);
}

// A missing key and an empty value both give the default with ok true; ok turns false only on
// overflow.
qint16 ReadIniNumber(const QString &Key, qint16 Default, const QString &Section, const QString &FileName, bool *ok)
{
    if (ok)
        *ok = true;
    const QString text = ReadIniString(Key, QString(), Section, FileName);
    if (text.isEmpty())
        return Default;
    const double value = std::nearbyint(leadingNumber(text)); // CInt: halves to even
    // The range is tested after rounding: 32767.4 becomes 32767 and fits, while 32767.5 becomes
    // 32768 and is refused.
    if (value < -32768.0 || value > 32767.0) {
        if (ok)
            *ok = false;
        PendingError::set(6, QStringLiteral("Переполнение"));
        return Default;
    }
    return qint16(value);
}

// The default is passed as its own text, so it applies only when the key is missing. A key with an
// empty or unknown text is false even if the default is true.
bool ReadIniBoolean(bool Default, const QString &Key, const QString &Section, const QString &FileName)
{
    const QString text = ReadIniString(Key, Default ? QStringLiteral("ДА") : QStringLiteral("НЕТ"), Section, FileName)
                             .trimmed()
                             .toUpper();
    return text == QStringLiteral("ДА") || text == QLatin1String("ON") || text == QLatin1String("YES")
        || text == QLatin1String("1");
}

// An existing entry is replaced as a whole line, otherwise the entry joins the end of its section,
// or a new section at the end of the file. The value is stored without added quotes, and reading
// trims it, so outer spaces last only if the caller quotes them.
bool WriteIniString(const QString &Key, const QString &Value, const QString &Section, const QString &FileName)
{
    const QString path = IniFilePath(FileName);
    QStringList lines = loadLines(path);
    const QString entry = Key + QLatin1Char('=') + Value;
    const int header = findSection(lines, Section);
    if (header < 0) {
        lines << QLatin1Char('[') + Section + QLatin1Char(']') << entry;
    } else if (const int at = findKey(lines, header, Key); at >= 0) {
        lines[at] = entry;
    } else {
        lines.insert(sectionInsertPoint(lines, header), entry);
    }
    return saveLines(path, lines);
}

bool WriteIniBoolean(bool Value, const QString &Key, const QString &Section, const QString &FileName)
{
    return WriteIniString(Key, Value ? QStringLiteral("ДА") : QStringLiteral("НЕТ"), Section, FileName);
}

// Comment and blank lines are left out and the parts around the first "=" are trimmed; a line
// without "=" is kept as it is. Quotes stay, unlike in ReadIniString.
QString ReadIniSection(const QString &Section, const QString &FileName)
{
    const QStringList lines = loadLines(IniFilePath(FileName));
    const int header = findSection(lines, Section);
    if (header < 0)
        return QString();
    QString text;
    const int end = sectionEnd(lines, header);
    for (int i = header + 1; i < end; ++i) {
        if (!isEntryLine(lines[i]))
            continue;
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        text += (eq < 0 ? lines[i].trimmed()
                        : lines[i].left(eq).trimmed() + QLatin1Char('=') + lines[i].mid(eq + 1).trimmed())
            + NUL;
    }
    return text.left(kSectionBuffer - 2);
}

QStringList ReadIniSectionLines(const QString &Section, const QString &FileName)
{
    QString text = ReadIniSection(Section, FileName);
    // The closing NUL has to go first, or the split would give an empty last item.
    while (text.endsWith(NUL))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(NUL);
}

IniCollection ReadIniSectionCollection(const QString &Section, const QString &FileName)
{
    IniCollection collection;
    for (const QString &line : ReadIniSectionLines(Section, FileName)) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first of several equal keys is kept, the same one that ReadIniString finds.
        if (eq < 0 || collection.contains(line.left(eq)))
            continue;
        collection.keys << line.left(eq);
        collection.values << line.mid(eq + 1);
    }
    return collection;
}

// Repeated keys are listed each time they occur, unlike in the collection.
int GetIniSectionKeys(const QString &Section, QStringList &Keys, const QString &FileName)
{
    Keys.clear();
    for (const QString &line : ReadIniSectionLines(Section, FileName)) {
        if (line.contains(QLatin1Char('=')))
            Keys << GetIniLineKey(line).trimmed();
    }
    return int(Keys.size());
}

bool WriteIniSection(const QString &Section, const QString &Lines, const QString &FileName)
{
    const QString path = IniFilePath(FileName);
    QStringList lines = loadLines(path);
    const QStringList entries = Lines.split(NUL, Qt::SkipEmptyParts);
    int header = findSection(lines, Section);
    if (header < 0) {
        lines << QLatin1Char('[') + Section + QLatin1Char(']');
        header = int(lines.size()) - 1;
    }
    const int from = header + 1;
    const int to = sectionInsertPoint(lines, header);
    // Each removal moves the following lines up, so the index stays at from while i only counts:
    // from 4 and to 7 remove three lines. Blank lines at the section's end are kept.
    for (int i = from; i < to; ++i)
        lines.removeAt(from);
    for (int i = 0; i < entries.size(); ++i)
        lines.insert(from + i, entries[i]);
    return saveLines(path, lines);
}

// Empty text yields no entries, so the header remains, and is added if it was missing.
bool ClearIniSection(const QString &Section, const QString &FileName)
{
    return WriteIniSection(Section, QString(), FileName);
}

bool ReplaceInIniSection(const QString &Section, const QString &Find, const QString &Replacement,
                         const QString &FileName)
{
    QString text = ReadIniSection(Section, FileName);
    // The search runs over the joined text, so keys are changed as well as values.
    if (!Find.isEmpty())
        text.replace(Find, Replacement, Qt::CaseInsensitive);
    return WriteIniSection(Section, text, FileName);
}

QString GetIniSectionNames(const QString &FileName)
{
    // The buffer is sized by the file's length as seen from the current
    // folder; a file it cannot see gives an empty list.
    const QFileInfo sized(FileName);
    if (!sized.exists() || sized.size() <= 0)
        return QString();
    QStringList names;
    QString name;
    for (const QString &line : loadLines(IniFilePath(FileName))) {
        if (headerName(line, &name) && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names.join(NUL).left(int(qMin<qint64>(sized.size(), kSectionBuffer)));
}

int GetIniSectionNameList(QStringList &Names, const QString &FileName)
{
    const QString text = GetIniSectionNames(FileName);
    // Splitting an empty text would give a list with one empty name, hence the test.
    Names = text.isEmpty() ? QStringList() : text.split(NUL);
    return int(Names.size());
}

QString GetIniLineKey(const QString &Line)
{
    const qsizetype eq = Line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : Line.left(eq);
}

// Only the first "=" divides the line: "a=b=c" has the value "b=c". Nothing is trimmed here.
QString GetIniLineValue(const QString &Line)
{
    const qsizetype eq = Line.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : Line.mid(eq + 1);
}

// The name is relative, so this WIN.INI lies in the program's configuration folder.
QString ReadWinIniString(const QString &Key, const QString &Default, const QString &Section)
{
    return ReadIniString(Key, Default, Section, QStringLiteral("WIN.INI"));
}

bool WriteWinIniString(const QString &Key, const QString &Value, const QString &Section)
{
    return WriteIniString(Key, Value, Section, QStringLiteral("WIN.INI"));
}

} // namespace mdlINI
