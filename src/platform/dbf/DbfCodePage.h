#pragma once

#include "foundation/text/CodePage.h"

#include <QtGlobal>

// The code page of the texts in dBASE files. The header's language-driver
// byte (offset 29) names it; a file without one is read in the default page,
// which is DOS 866 (what the customs programs read) unless the setting
// "MAIN\DBF", value "CodePage", is 1251.
namespace DbfCodePage {

inline constexpr int LanguageByteOffset = 29;
inline constexpr quint8 Cp866Byte = 0x26;  // Russian OEM
inline constexpr quint8 Cp1251Byte = 0xC9; // Russian Windows

// The page that a language byte names; the default page for 0 or a byte that
// names no Cyrillic page.
CodePage::Page pageOfLanguageByte(quint8 byte);
quint8 languageByteOf(CodePage::Page page);

// The default page: the setting, read once and kept until reset.
CodePage::Page defaultPage();
void setDefaultPage(CodePage::Page page);
void forgetDefaultPage();

// The page of the setting as stored (866 unless it says 1251).
CodePage::Page readSetting();

} // namespace DbfCodePage
