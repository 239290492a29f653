#pragma once

#include "foundation/text/CodePage.h"

#include <QtGlobal>

#include <QByteArray>
#include <QString>

#include <optional>

// The code page of the texts in dBASE files. The header's language-driver
// byte (offset 29) names it; a file whose byte names none may have a ".cpg"
// file beside it that does (what GDAL writes: "1251", "CP866", "ANSI 1251",
// "OEM 866", "LDID/201" ...); a file with neither is read in the default
// page, which is DOS 866 (what the customs programs read) unless the setting
// "MAIN\DBF", value "CodePage", is 1251.
namespace DbfCodePage {

inline constexpr int LanguageByteOffset = 29;
inline constexpr quint8 Cp866Byte = 0x26;  // Russian OEM
inline constexpr quint8 Cp1251Byte = 0xC9; // Russian Windows

// The page that a language byte names; the default page for 0 or a byte that
// names no Cyrillic page.
CodePage::Page pageOfLanguageByte(quint8 byte);
quint8 languageByteOf(CodePage::Page page);
// The page a language byte names; none for 0 or a byte of another page.
std::optional<CodePage::Page> pageNamedByLanguageByte(quint8 byte);

// The page a ".cpg" file's text names; none for a page that is not 866 or 1251.
std::optional<CodePage::Page> pageNamedByCpgText(const QByteArray &text);
// The ".cpg" file beside a table, whatever the case of its extension; "" when none.
QString cpgFileBeside(const QString &tablePath);
// The page the ".cpg" file beside a table names; none without one.
std::optional<CodePage::Page> pageNamedBesideTable(const QString &tablePath);
// The page of the texts of the table at path whose header is given: the
// language byte's, else the ".cpg" file's, else the default.
CodePage::Page pageOfTable(const QByteArray &header, const QString &tablePath);
// When the table's language byte names no page and the ".cpg" file beside
// it names one this program does not read, what the read tells of it; "" else.
QString unreadCpgNote(const QByteArray &header, const QString &tablePath);
// A copy of a table that leaves its ".cpg" file behind gets the page in its
// language byte instead, when the byte names none and the ".cpg" file one.
void stampPageOfCpgFile(QByteArray &header, const QString &tablePath);

// The default page: the setting, read once and kept until reset.
CodePage::Page defaultPage();
void setDefaultPage(CodePage::Page page);
void forgetDefaultPage();

// The page of the setting as stored (866 unless it says 1251).
CodePage::Page readSetting();

} // namespace DbfCodePage
