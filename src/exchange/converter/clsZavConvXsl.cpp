/*
 * Reads a conv.ini file into a list of transformations and searches it through a current index.
 * Load fills the entries and puts the index at 0; the getters read the entry at that index, and
 * the searches move it only when they succeed. ZavConvXsl creates one shared list on demand, so a
 * position left by one caller is where the next one starts. ReleaseZavConvXsl destroys that list,
 * and references obtained earlier become invalid with it.
 */
#include "exchange/converter/clsZavConvXsl.h"

#include "exchange/converter/mdlZavConvGeneral.h"
#include "foundation/db/JetLikePattern.h"
#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/mdlINI.h"

#include <QFileInfo>

#include <limits>
#include <memory>

namespace {

// Whether some text of the list matches the pattern; an empty pattern fits
// only an empty text.
bool anyMatches(const QStringList &texts, const QString &pattern)
{
    const JetLikePattern like(pattern, JetLikePattern::Compare::Binary);
    for (const QString &text : texts)
        if (like.matches(text))
            return true;
    return false;
}

// Spaces around the number are accepted, but the rest must be a whole number in the qint32 range:
// " 7 " gives 7, while "1.5", an empty text and 2147483648 give nullopt. Parsing as 64 bits first
// lets the range check see values that would not fit.
std::optional<qint32> wholeNumber(const QString &text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(n);
}

std::unique_ptr<clsZavConvXsl> &globalList()
{
    static std::unique_ptr<clsZavConvXsl> list;
    return list;
}

} // namespace

void clsZavConvXsl::Load(const QString &iniPath)
{
    m_entries.clear();
    m_index = 0;
    if (!QFileInfo::exists(iniPath))
        return;
    QStringList names;
    mdlINI::GetIniSectionNameList(names, iniPath);
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        Entry entry;
        entry.Name = name;
        for (const QString &line : mdlINI::ReadIniSectionLines(name, iniPath)) {
            if (line.isEmpty())
                continue;
            const QString key = mdlINI::GetIniLineKey(line);
            const QString value = mdlINI::GetIniLineValue(line);
            if (key == QLatin1String("Caption")) {
                entry.Caption = value;
            } else if (key == QLatin1String("Input")) {
                // Repeated Input and Result lines add up, whereas a repeated Caption or
                // VersionLink replaces the earlier value.
                entry.Input << value;
            } else if (key == QLatin1String("Result")) {
                entry.Result << value;
            } else if (key == QLatin1String("VersionLink")) {
                const auto link = wholeNumber(value);
                if (!link) {
                    // What was read so far stays; the first entry is current.
                    PendingError::set(13, QStringLiteral("Несоответствие типа: VersionLink=") + value);
                    ErrorHandle::ShowError(QStringLiteral("при загрузке списка преобразований"));
                    PendingError::clear();
                    m_entries << entry;
                    return;
                }
                entry.VersionLink = *link;
            }
        }
        m_entries << entry;
    }
}

void clsZavConvXsl::setConvIndex(qint32 index)
{
    if (index >= 0 && index < m_entries.size())
        m_index = index;
}

const clsZavConvXsl::Entry *clsZavConvXsl::current() const
{
    // With an empty list the index 0 is out of range too, so the result is null and the getters
    // return empty values. The pointer goes into m_entries and must not be kept across a Load.
    return m_index >= 0 && m_index < m_entries.size() ? &m_entries[m_index] : nullptr;
}

QString clsZavConvXsl::ConvName() const { return current() ? current()->Name : QString(); }
QString clsZavConvXsl::ConvCaption() const { return current() ? current()->Caption : QString(); }
QString clsZavConvXsl::ConvVersionLink() const
{
    return current() ? QString::number(current()->VersionLink) : QString();
}
QStringList clsZavConvXsl::ConvSrc() const { return current() ? current()->Input : QStringList(); }
QStringList clsZavConvXsl::ConvDst() const { return current() ? current()->Result : QStringList(); }

void clsZavConvXsl::FirstConv() { m_index = 0; }

bool clsZavConvXsl::NextConv()
{
    // With three entries, index 2 gives 3 >= 3 and stays put; an empty list gives 1 >= 0.
    if (m_index + 1 >= m_entries.size())
        return false;
    ++m_index;
    return true;
}

bool clsZavConvXsl::FindConvName(const QString &ConvName)
{
    for (qint32 i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].Name == ConvName) {
            m_index = i;
            return true;
        }
    return false;
}

bool clsZavConvXsl::matches(const Entry &entry, const QString &srcLike, const QString &dstLike) const
{
    if (srcLike.isEmpty() && dstLike.isEmpty())
        return true;
    const bool a = anyMatches(entry.Input, srcLike);
    const bool b = anyMatches(entry.Result, dstLike);
    if (!srcLike.isEmpty() && !dstLike.isEmpty())
        return a && b;
    // With just one pattern given, the empty one fits only an empty text in its list, so normally
    // the other decides. For SrcLike "A*" and no DstLike, an entry with Input "AB" matches
    // whatever its non-empty Results are.
    return a || b;
}

bool clsZavConvXsl::FindConv(const QString &SrcLike, const QString &DstLike, std::optional<qint32> VersionLink)
{
    // The search includes the current entry, so to go on after a hit the caller must call NextConv
    // first, or the same entry is found again. Entries before the current one are not visited.
    for (qint32 i = m_index; i >= 0 && i < m_entries.size(); ++i) {
        const Entry &entry = m_entries[i];
        if (VersionLink && entry.VersionLink != *VersionLink)
            continue;
        if (matches(entry, SrcLike, DstLike)) {
            m_index = i;
            return true;
        }
    }
    return false;
}

clsZavConvXsl &ZavConvXsl()
{
    auto &list = globalList();
    if (!list) {
        list = std::make_unique<clsZavConvXsl>();
        // The list is kept even when conv.ini is missing and it stays empty; the file is looked
        // for again only after ReleaseZavConvXsl.
        list->Load(mdlZavConvGeneral::GetXslSchemesDir(QString()) + QStringLiteral("/conv.ini"));
    }
    return *list;
}

void ReleaseZavConvXsl() { globalList().reset(); }
