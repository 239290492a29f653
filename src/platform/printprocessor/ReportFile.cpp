/*
 * Reads a report file in two steps and stops at the first fault, which is stored in the caller's
 * error. The text is first split into sections of keys and values, each with its line number.
 * Reading then starts at [Report], follows its Bands list to the [Band ...] sections and fills the
 * bands, parsing fields and conditions as expressions. Optional keys that are absent leave the
 * defaults of the structs. A section that nothing refers to is checked only for its line syntax.
 */
#include "platform/printprocessor/ReportFile.h"

#include "foundation/text/CodePage.h"

#include <QFile>
#include <QHash>

namespace ReportFiles {
namespace {

struct IniValue
{
    QString key; // as written
    QString value;
    int line = 0;
};

struct IniSection
{
    QString name;
    int line = 0;
    QVector<IniValue> values;

    // Returns a pointer into values, valid until that vector changes, or null when the key is
    // absent.
    const IniValue *find(const QString &key) const
    {
        for (const IniValue &v : values)
            if (v.key.compare(key, Qt::CaseInsensitive) == 0)
                return &v; // the first one wins, as the profile functions read
        return nullptr;
    }
};

// Serves one file: split fills m_sections, and the later steps only read it, because section() and
// find() return pointers into its vectors that an append could invalidate.
class Reader
{
public:
    Reader(const QString &path, PrintFileError *error) : m_path(path), m_error(error) {}

    std::optional<ReportFile> run(const QByteArray &bytes)
    {
        if (!split(CodePage::fromCp1251(bytes)))
            return std::nullopt;
        const IniSection *head = section(QStringLiteral("Report"));
        if (!head)
            return fail(1, QStringLiteral("нет раздела [Report]"));
        ReportFile report;
        report.path = m_path;
        if (!readHead(*head, report))
            return std::nullopt;
        return report;
    }

private:
    // The nullopt_t result lets a method with an optional result report and return in one
    // statement; the bool methods call this and then return false.
    std::nullopt_t fail(int line, const QString &text)
    {
        *m_error = {m_path, line, text};
        return std::nullopt;
    }

    bool split(const QString &text)
    {
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            // Trimming also removes the carriage return that a Windows line end leaves after the
            // split.
            const QString line = lines.at(i).trimmed();
            const int number = i + 1;
            // A semicolon starts a comment only at the beginning of a line; after a value it
            // belongs to the value.
            if (line.isEmpty() || line.startsWith(u';'))
                continue;
            if (line.startsWith(u'[')) {
                // The length test refuses [], which has no name.
                if (!line.endsWith(u']') || line.size() < 3) {
                    fail(number, QStringLiteral("неверный заголовок раздела"));
                    return false;
                }
                m_sections.append({line.mid(1, line.size() - 2).trimmed(), number, {}});
                continue;
            }
            const int eq = int(line.indexOf(u'='));
            // The first = separates key and value, so Field.A=If("x"="y", 1, 2) keeps its second =
            // in the expression. An empty key and a key before the first section are refused.
            if (eq <= 0 || m_sections.isEmpty()) {
                fail(number, QStringLiteral("строка не является ни заголовком раздела, ни ключом"));
                return false;
            }
            m_sections.last().values.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed(), number});
        }
        return true;
    }

    const IniSection *section(const QString &name) const
    {
        for (const IniSection &s : m_sections)
            if (s.name.compare(name, Qt::CaseInsensitive) == 0)
                return &s;
        return nullptr;
    }

    bool readFlag(const IniSection &s, const QString &key, bool *flag)
    {
        const IniValue *v = s.find(key);
        // An absent key counts as success and leaves *flag unchanged, so the default stands.
        // readNumber follows the same rule.
        if (!v)
            return true;
        if (v->value != QLatin1String("0") && v->value != QLatin1String("1")) {
            fail(v->line, QStringLiteral("%1 должно быть 0 или 1").arg(key));
            return false;
        }
        *flag = v->value == QLatin1String("1");
        return true;
    }

    bool readNumber(const IniSection &s, const QString &key, int low, int *number)
    {
        const IniValue *v = s.find(key);
        if (!v)
            return true;
        bool ok = false;
        const int n = v->value.toInt(&ok);
        // The range runs from low to 32767; an empty value or 1.5 already fails in toInt.
        if (!ok || n < low || n > 32767) {
            fail(v->line, QStringLiteral("%1 должно быть целым числом не меньше %2").arg(key).arg(low));
            return false;
        }
        *number = n;
        return true;
    }

    bool readHead(const IniSection &head, ReportFile &report)
    {
        if (!readFlag(head, QStringLiteral("Blank"), &report.blank))
            return false;
        // Adjust mode ends the reading here, so Bands is not required and the band list stays
        // empty.
        if (const IniValue *mode = head.find(QStringLiteral("Mode"))) {
            if (mode->value.compare(QLatin1String("Adjust"), Qt::CaseInsensitive) != 0) {
                fail(mode->line, QStringLiteral("неизвестный режим '%1'").arg(mode->value));
                return false;
            }
            report.adjust = true;
            return true;
        }
        const IniValue *bands = head.find(QStringLiteral("Bands"));
        if (!bands || bands->value.isEmpty()) {
            fail(head.line, QStringLiteral("не указаны полосы страниц (Bands)"));
            return false;
        }
        // Bands are added in the order of this list, not of the sections, and a name given twice
        // makes two bands. A trailing comma fails: the empty name asks for "Band " with a blank at
        // the end, which no trimmed section name equals.
        for (const QString &raw : bands->value.split(u',')) {
            const QString name = raw.trimmed();
            const IniSection *s = section(QStringLiteral("Band ") + name);
            if (!s) {
                fail(bands->line, QStringLiteral("нет раздела [Band %1]").arg(name));
                return false;
            }
            ReportBand band;
            band.name = name;
            band.line = s->line;
            if (!readBand(*s, band))
                return false;
            report.bands.append(band);
        }
        return true;
    }

    bool readExpression(const IniValue &v, ReportExpression *out)
    {
        QString why;
        auto e = ReportExpressions::parse(v.value, &why);
        if (!e) {
            // The key is put before the parser's reason, since that reason counts positions within
            // the value alone.
            fail(v.line, QStringLiteral("%1: %2").arg(v.key, why));
            return false;
        }
        *out = *e;
        return true;
    }

    bool readBand(const IniSection &s, ReportBand &band)
    {
        static const QStringList keys = {QStringLiteral("Page"), QStringLiteral("Records"), QStringLiteral("Find"),
                                         QStringLiteral("From"), QStringLiteral("PerPage"), QStringLiteral("Limit"),
                                         QStringLiteral("KeepEmpty"), QStringLiteral("When")};
        // Goes through all keys first, so a misspelt one is an error instead of a silent default.
        // Fields and items are added in file order, duplicates included, while for a plain key
        // find takes the first.
        for (const IniValue &v : s.values) {
            const bool field = v.key.startsWith(QLatin1String("Field."), Qt::CaseInsensitive);
            const bool item = v.key.startsWith(QLatin1String("Item."), Qt::CaseInsensitive);
            if (!field && !item) {
                if (!keys.contains(v.key, Qt::CaseInsensitive)) {
                    fail(v.line, QStringLiteral("неизвестный ключ '%1'").arg(v.key));
                    return false;
                }
                continue;
            }
            ReportField f;
            // The name is all that follows the first point: Item.Sum.1 gives Sum.1.
            f.name = v.key.mid(v.key.indexOf(u'.') + 1);
            f.line = v.line;
            if (f.name.isEmpty()) {
                fail(v.line, QStringLiteral("не указано имя поля"));
                return false;
            }
            if (!readExpression(v, &f.value))
                return false;
            (field ? band.fields : band.items).append(f);
        }
        const IniValue *page = s.find(QStringLiteral("Page"));
        if (!page || page->value.isEmpty()) {
            fail(s.line, QStringLiteral("не указана страница формы (Page)"));
            return false;
        }
        band.page = page->value;
        // A written Records value must be at least 1, because 0 is the default for a band without
        // a recordset and is tested below. Limit accepts 0, which means no limit.
        if (!readNumber(s, QStringLiteral("Records"), 1, &band.records))
            return false;
        if (!readNumber(s, QStringLiteral("From"), 1, &band.from) || !readNumber(s, QStringLiteral("PerPage"), 1, &band.perPage)
            || !readNumber(s, QStringLiteral("Limit"), 0, &band.limit)
            || !readFlag(s, QStringLiteral("KeepEmpty"), &band.keepEmpty))
            return false;
        for (const char *key : {"Find", "When"}) {
            if (const IniValue *v = s.find(QLatin1String(key))) {
                ReportExpression e;
                if (!readExpression(*v, &e))
                    return false;
                (qstrcmp(key, "Find") == 0 ? band.find : band.when) = e;
            }
        }
        // Items and a search need records to work on. The fault points to the first item if there
        // is one, otherwise to the section's heading.
        if (band.records == 0 && (!band.items.isEmpty() || band.find)) {
            fail(band.items.isEmpty() ? s.line : band.items.first().line,
                 QStringLiteral("поля записей (Item.) и поиск (Find) требуют набора записей (Records)"));
            return false;
        }
        return true;
    }

    QString m_path;
    PrintFileError *m_error;
    QVector<IniSection> m_sections;
};

} // namespace

std::optional<ReportFile> parse(const QByteArray &bytes, const QString &path, PrintFileError *error)
{
    return Reader(path, error).run(bytes);
}

std::optional<ReportFile> read(const QString &path, PrintFileError *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = {path, 0, QStringLiteral("файл не открывается")};
        return std::nullopt;
    }
    return parse(f.readAll(), path, error);
}

} // namespace ReportFiles
