/*
 * Decides in which of two code pages, 866 or 1251, the texts of a table are read. The language
 * byte in the header comes first, then the ".cpg" file beside the table, then the default page.
 * The lookups return an empty optional when a source names no page, which lets the next one be
 * asked. The default is kept in one static value, filled from the setting on first need.
 */
#include "platform/dbf/DbfCodePage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace DbfCodePage {

namespace {

// Empty means not read yet: defaultPage fills it, setDefaultPage overwrites it and
// forgetDefaultPage empties it.
std::optional<CodePage::Page> &keptDefault()
{
    static std::optional<CodePage::Page> page;
    return page;
}

} // namespace

std::optional<CodePage::Page> pageNamedByLanguageByte(quint8 byte)
{
    switch (byte) {
    case 0x26: // dBASE Russian OEM
    case 0x65: // FoxPro Russian MS-DOS
        return CodePage::Page::Cp866;
    case 0xC9: // Russian Windows
    case 0x57: // "ANSI", the Windows page of a Russian machine
        return CodePage::Page::Cp1251;
    default:
        return std::nullopt;
    }
}

CodePage::Page pageOfLanguageByte(quint8 byte)
{
    return pageNamedByLanguageByte(byte).value_or(defaultPage());
}

std::optional<CodePage::Page> pageNamedByCpgText(const QByteArray &text)
{
    // A page number with the words writers put around it, or a language byte.
    static const QRegularExpression named(
        QStringLiteral("^(?:(?:CP|ANSI|OEM|WINDOWS|IBM|DOS|MS|CODEPAGE)[ _-]?)*(\\d+)$"));
    static const QRegularExpression driver(QStringLiteral("^LDID/(\\d+)$"));
    // Case and outer blanks do not matter. "ansi 1251" loses its prefix and gives 1251; "LDID/201"
    // is byte 0xC9, also 1251; "UTF-8" matches neither pattern and names none.
    const QString word = QString::fromLatin1(text).trimmed().toUpper();
    if (const QRegularExpressionMatch m = driver.match(word); m.hasMatch()) {
        const int byte = m.captured(1).toInt();
        // The range is tested before the cast, which would wrap: 457 would turn into 201 and pass
        // for Russian Windows.
        return byte <= 255 ? pageNamedByLanguageByte(quint8(byte)) : std::nullopt;
    }
    const QRegularExpressionMatch m = named.match(word);
    if (!m.hasMatch())
        return std::nullopt;
    const QString number = m.captured(1);
    if (number == QLatin1String("866"))
        return CodePage::Page::Cp866;
    if (number == QLatin1String("1251"))
        return CodePage::Page::Cp1251;
    return std::nullopt;
}

QString cpgFileBeside(const QString &tablePath)
{
    const QFileInfo table(tablePath);
    const QString stem = table.completeBaseName();
    const QDir folder = table.dir();
    // Name filters ignore case by default, so "TABLE.CPG" is found too. They are also wildcards,
    // so the base name is compared again to drop files that a "*" in the stem let in.
    const QStringList found = folder.entryList({stem + QStringLiteral(".cpg")}, QDir::Files);
    for (const QString &name : found)
        if (QFileInfo(name).completeBaseName().compare(stem, Qt::CaseInsensitive) == 0)
            return folder.filePath(name);
    return {};
}

namespace {

// A page name fits well within 64 bytes. A file that does not open reads as empty text, which
// names no page.
QByteArray cpgText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(64) : QByteArray();
}

QString pageName(CodePage::Page page)
{
    return page == CodePage::Page::Cp1251 ? QStringLiteral("1251") : QStringLiteral("866");
}

} // namespace

std::optional<CodePage::Page> pageNamedBesideTable(const QString &tablePath)
{
    const QString path = cpgFileBeside(tablePath);
    if (path.isEmpty())
        return std::nullopt;
    return pageNamedByCpgText(cpgText(path));
}

QString unreadCpgNote(const QByteArray &header, const QString &tablePath)
{
    // The tests follow the order of pageOfTable, so a note appears only where that function falls
    // back to the default page although a ".cpg" file exists.
    if (header.size() > LanguageByteOffset && pageNamedByLanguageByte(quint8(header.at(LanguageByteOffset))))
        return {};
    const QString path = cpgFileBeside(tablePath);
    if (path.isEmpty())
        return {};
    const QByteArray text = cpgText(path);
    if (pageNamedByCpgText(text))
        return {};
    return QStringLiteral("файл ") + QFileInfo(path).fileName() + QStringLiteral(" называет кодовую страницу \"")
           + QString::fromLatin1(text).trimmed() + QStringLiteral("\", которую программа не читает; тексты прочитаны в кодовой странице ")
           + pageName(defaultPage());
}

CodePage::Page pageOfTable(const QByteArray &header, const QString &tablePath)
{
    // A header of 29 bytes or fewer has no language byte and counts as 0, which names no page.
    const quint8 byte = header.size() > LanguageByteOffset ? quint8(header.at(LanguageByteOffset)) : 0;
    if (const auto page = pageNamedByLanguageByte(byte))
        return *page;
    return pageNamedBesideTable(tablePath).value_or(defaultPage());
}

void stampPageOfCpgFile(QByteArray &header, const QString &tablePath)
{
    // A byte that already names a page is left alone, even if the ".cpg" file disagrees, because
    // reading prefers the byte as well.
    if (header.size() <= LanguageByteOffset || pageNamedByLanguageByte(quint8(header.at(LanguageByteOffset))))
        return;
    if (const auto page = pageNamedBesideTable(tablePath))
        header[LanguageByteOffset] = char(languageByteOf(*page));
}

quint8 languageByteOf(CodePage::Page page)
{
    // Reading accepts two bytes for each page, but only 0x26 and 0xC9 are written.
    return page == CodePage::Page::Cp1251 ? Cp1251Byte : Cp866Byte;
}

CodePage::Page defaultPage()
{
    // A setting changed later is seen only after forgetDefaultPage.
    auto &page = keptDefault();
    if (!page)
        page = readSetting();
    return *page;
}

void setDefaultPage(CodePage::Page page)
{
    // This replaces the kept value only; the stored setting stays as it was.
    keptDefault() = page;
}

void forgetDefaultPage()
{
    keptDefault().reset();
}

} // namespace DbfCodePage
