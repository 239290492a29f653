/*
 * Keeps a commodity reference in memory, read from text files whose lines are records split at
 * "|". LoadDataFiles reads the files into records and passes them to one reader per kind, which
 * checks them and fills the members; the queries then answer from those members alone. Codes,
 * chapters and headings lie in sorted maps, on which the search by partial code and the chooser's
 * order depend. Until a load succeeds in filling them, the lookups answer "not found".
 */
#include "platform/commodity/CommodityReference.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QMap>

#include <algorithm>

namespace {

const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// What the reference holds for one full code. An empty from or to leaves that end of the validity
// open, and unit 0 means none.
struct Code
{
    QString from;
    QString to;
    int unit = 0;
    QString name;
    QString description;
};

QString fileIn(const QDir &dir, const QString &name)
{
    // The exact name is tried first; the search without regard to case serves file systems that
    // tell "rj.ref" from "RJ.REF". An empty result means the file is absent.
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return QString();
}

// The records of a file: its lines without comments and blank lines, split at "|". False when it cannot be read.
bool readRecords(const QString &path, QList<QStringList> &records)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    const QString text = QString::fromUtf8(file.readAll());
    for (QString line : text.split(QLatin1Char('\n'))) {
        // Trimming also drops the CR of lines that end in CR LF.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // Empty fields are kept by split, so "01|" still has two fields, and a record always has
        // at least one.
        records.append(line.split(QLatin1Char('|')));
    }
    return true;
}

bool isDigits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

bool isDateOrEmpty(const QString &text)
{
    return text.isEmpty() || QDate::fromString(text, DateFormat).isValid();
}

class LocalCommodityReference final : public CommodityReference
{
public:
    int LoadDataFiles(const QString &folder) override
    {
        // Folders may be written with backslashes; QDir works with forward slashes on every
        // platform.
        const QDir dir(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
        QList<QStringList> sections, chapters, codes, header, taxes;
        // All files are read before clear(), so a missing or unreadable one returns 0 and leaves
        // the loaded data as they were. TAXES03.REF has to be readable too, though no reader below
        // takes its records.
        if (!readRecords(fileIn(dir, QStringLiteral("TNVED1N.REF")), sections)
            || !readRecords(fileIn(dir, QStringLiteral("TNVED1NN.REF")), chapters)
            || !readRecords(fileIn(dir, QStringLiteral("TNVED1.REF")), codes)
            || !readRecords(fileIn(dir, QStringLiteral("RJ.REF")), header)
            || !readRecords(fileIn(dir, QStringLiteral("TAXES03.REF")), taxes))
            return 0;
        QList<QStringList> headings;
        const QString headingsFile = fileIn(dir, CommodityFiles::HeadingsFileName());
        // The headings file is optional: its absence leaves headings empty, but a file that is
        // there and cannot be read fails the load.
        if (!headingsFile.isEmpty() && !readRecords(headingsFile, headings))
            return 0;
        clear();
        // The header has to come first, because readCodes checks each code against the length it
        // sets. The first reader that refuses a record stops the rest.
        return readHeader(header) && readSections(sections) && readChapters(chapters) && readHeadings(headings)
                && readCodes(codes)
            ? 1
            : 0;
    }

    int GetVersion() const override { return m_version; }
    int GetLParam() const override { return m_lParam; }
    int SetLParam(int value) override
    {
        m_lParam = value;
        return 0;
    }
    // A reference holds codes of one length, so a single bit is set: 1 for nine digits, 2 for ten.
    int GetTnved10Flags() const override { return m_codeLength == 9 ? 1 : 2; }
    int GetCodeLength() const override { return m_codeLength; }

    int IsCodeValid(const QString &code, QString &from, QString &to) const override
    {
        const auto found = m_codes.constFind(code.trimmed());
        if (found == m_codes.constEnd())
            return NotFound;
        // The days are handed over without comparing them with any date; the caller judges whether
        // the code is valid on its day. When the code isn't found, from and to stay untouched.
        from = found->from;
        to = found->to;
        return 0;
    }

    QString GetCommodityDescription(const QString &code) const override
    {
        const auto found = m_codes.constFind(code.trimmed());
        return found == m_codes.constEnd() ? QString() : found->description;
    }

    // The names came in with the codes, so nothing is left to load here.
    bool LoadCommodityNames() override { return !m_codes.isEmpty(); }

    int GetCommodityName(const QString &code, QString &name) const override
    {
        const auto found = m_codes.constFind(code.trimmed());
        // A code with a blank name is answered like an unknown one, and name keeps its old value.
        if (found == m_codes.constEnd() || found->name.isEmpty())
            return NotFound;
        name = found->name;
        return 0;
    }

    // A partial code answers with the unit its codes share; codes of different units answer none.
    int QueryUnits(const QString &code) const override
    {
        const QString prefix = code.trimmed();
        // Every code starts with an empty prefix, so without this test a blank code would run
        // through the whole reference.
        if (prefix.isEmpty())
            return 0;
        int unit = 0;
        // Codes with the same beginning stand together in the sorted map, so the loop starts at
        // the first and ends at the first that differs. Two codes with unit 5 answer 5; units 5
        // and 7 answer 0.
        for (auto it = m_codes.lowerBound(prefix); it != m_codes.constEnd() && it.key().startsWith(prefix); ++it) {
            if (unit != 0 && it->unit != unit)
                return 0;
            unit = it->unit;
        }
        return unit;
    }

    int GetDate(QString &date) const override
    {
        if (m_date.isEmpty())
            return NotFound;
        date = m_date;
        return 0;
    }

    int GetCountryGroup(const QString &, QString &) const override { return NotFound; }
    bool LoadTaxesOnDate(const QString &) override { return false; }
    int GetMrot(const QString &, double &, QString &, QString &, QString &) const override { return NotFound; }
    int GetPreference(QString &, QString &) const override { return NotFound; }
    int GetTaxCountry(QString &, QString &) const override { return NotFound; }
    int QueryDouble(const QString &, const QString &, int &, QString &) const override { return NotFound; }

    QList<Entry> ChooserEntries() const override
    {
        QList<Entry> entries;
        for (const Section &section : m_sections) {
            entries.append({Entry::Section, section.number, section.name});
            // Chapters are compared as texts, which agrees with their numeric order because
            // readChapters accepts two digits only. A section from 01 to 05 takes the chapters 01,
            // 02 and so on up to 05; a chapter within no section isn't offered.
            for (auto chapter = m_chapters.lowerBound(section.first);
                 chapter != m_chapters.constEnd() && chapter.key() <= section.last; ++chapter) {
                entries.append({Entry::Chapter, chapter.key(), chapter.value()});
                appendChapter(chapter.key(), entries);
            }
        }
        return entries;
    }

private:
    struct Section
    {
        QString number;
        QString first;
        QString last;
        QString name;
    };

    // The headings and codes of a chapter, each code after the heading it begins with.
    void appendChapter(const QString &chapter, QList<Entry> &entries) const
    {
        auto heading = m_headings.lowerBound(chapter);
        auto code = m_codes.lowerBound(chapter);
        const auto inChapter = [&chapter](const QString &key) { return key.startsWith(chapter); };
        // Merges two sorted maps. A heading sorts before the longer codes that begin with it:
        // headings 0101 and 0103 with codes 0101210000 and 0102100000 come out as 0101,
        // 0101210000, 0102100000, 0103, so a code without a heading keeps its place.
        while (true) {
            const bool headingLeft = heading != m_headings.constEnd() && inChapter(heading.key());
            const bool codeLeft = code != m_codes.constEnd() && inChapter(code.key());
            if (!headingLeft && !codeLeft)
                return;
            if (headingLeft && (!codeLeft || heading.key() <= code.key())) {
                entries.append({Entry::Heading, heading.key(), heading.value()});
                ++heading;
            } else {
                entries.append({Entry::Code, code.key(), code->name});
                ++code;
            }
        }
    }

    // The version and code length are left for readHeader to overwrite; the LParam belongs to the
    // caller and outlives a reload.
    void clear()
    {
        m_sections.clear();
        m_chapters.clear();
        m_headings.clear();
        m_codes.clear();
        m_date.clear();
    }

    bool readHeader(const QList<QStringList> &records)
    {
        QHash<QString, QString> values;
        // Names are compared in lower case, a repeated name keeps its last value, and records
        // without exactly two fields are ignored.
        for (const QStringList &r : records)
            if (r.size() == 2)
                values.insert(r[0].trimmed().toLower(), r[1].trimmed());
        bool ok = false;
        m_version = values.value(QStringLiteral("version")).toInt(&ok);
        // The length may be missing and is then 10; a text that is no number becomes 0 and is
        // refused below. The version must be there, since ok comes from it, while the date may be
        // empty.
        m_codeLength = values.value(QStringLiteral("codelen"), QStringLiteral("10")).toInt();
        m_date = values.value(QStringLiteral("date"));
        return ok && (m_codeLength == 9 || m_codeLength == 10) && isDateOrEmpty(m_date);
    }

    bool readSections(const QList<QStringList> &records)
    {
        for (const QStringList &r : records) {
            if (r.size() != 4 || !isDigits(r[1]) || !isDigits(r[2]))
                return false;
            m_sections.append({r[0].trimmed(), r[1].trimmed(), r[2].trimmed(), r[3].trimmed()});
        }
        return true;
    }

    bool readChapters(const QList<QStringList> &records)
    {
        for (const QStringList &r : records) {
            if (r.size() != 2 || r[0].trimmed().size() != 2 || !isDigits(r[0].trimmed()))
                return false;
            m_chapters.insert(r[0].trimmed(), r[1].trimmed());
        }
        return true;
    }

    bool readHeadings(const QList<QStringList> &records)
    {
        for (const QStringList &r : records) {
            // Reading the first field before the size test is possible because readRecords never
            // yields a record without fields.
            const QString heading = r[0].trimmed();
            if (r.size() != 2 || heading.size() != 4 || !isDigits(heading))
                return false;
            m_headings.insert(heading, r[1].trimmed());
        }
        return true;
    }

    bool readCodes(const QList<QStringList> &records)
    {
        for (const QStringList &r : records) {
            if (r.size() != 6)
                return false;
            const QString code = r[0].trimmed();
            // A unit that is no number becomes 0, meaning none. A record fills one line, so the
            // description writes its line breaks as a backslash and n, turned here into CR LF.
            Code c {r[1].trimmed(), r[2].trimmed(), r[3].trimmed().toInt(), r[4].trimmed(),
                    QString(r[5]).replace(QStringLiteral("\\n"), QStringLiteral("\r\n"))};
            if (code.size() != m_codeLength || !isDigits(code) || !isDateOrEmpty(c.from) || !isDateOrEmpty(c.to))
                return false;
            // A code that occurs twice keeps its last record.
            m_codes.insert(code, c);
        }
        return true;
    }

    int m_version = 0;
    int m_codeLength = 10;
    int m_lParam = 0;
    QString m_date;
    QList<Section> m_sections;
    QMap<QString, QString> m_chapters;
    QMap<QString, QString> m_headings;
    QMap<QString, Code> m_codes;
};

} // namespace

namespace CommodityFiles {

QStringList DataFileNames()
{
    // These are the files LoadDataFiles insists on; a change to one list has to be made in the
    // other too.
    return {QStringLiteral("TNVED1N.REF"), QStringLiteral("TNVED1.REF"), QStringLiteral("TNVED1NN.REF"),
            QStringLiteral("TAXES03.REF"), QStringLiteral("RJ.REF")};
}

QString HeadingsFileName() { return QStringLiteral("TNVED1P.REF"); }

bool CheckRJFiles(const QString &folder)
{
    // An empty path would make QDir stand for the current directory, so it is refused first.
    if (folder.trimmed().isEmpty())
        return false;
    const QDir dir(QString(folder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!dir.exists())
        return false;
    const QStringList names = DataFileNames();
    // Only the presence of the files is checked; whether their records can be read shows in
    // LoadDataFiles.
    return std::all_of(names.begin(), names.end(), [&](const QString &name) { return !fileIn(dir, name).isEmpty(); });
}

std::unique_ptr<CommodityReference> CreateLocal()
{
    return std::make_unique<LocalCommodityReference>();
}

} // namespace CommodityFiles
