#include "platform/dbf/DbfCodePage.h"

#include <optional>

namespace DbfCodePage {

namespace {

std::optional<CodePage::Page> &keptDefault()
{
    static std::optional<CodePage::Page> page;
    return page;
}

} // namespace

CodePage::Page pageOfLanguageByte(quint8 byte)
{
    switch (byte) {
    case 0x26: // dBASE Russian OEM
    case 0x65: // FoxPro Russian MS-DOS
        return CodePage::Page::Cp866;
    case 0xC9: // Russian Windows
    case 0x57: // "ANSI", the Windows page of a Russian machine
        return CodePage::Page::Cp1251;
    default:
        return defaultPage();
    }
}

quint8 languageByteOf(CodePage::Page page)
{
    return page == CodePage::Page::Cp1251 ? Cp1251Byte : Cp866Byte;
}

CodePage::Page defaultPage()
{
    auto &page = keptDefault();
    if (!page)
        page = readSetting();
    return *page;
}

void setDefaultPage(CodePage::Page page)
{
    keptDefault() = page;
}

void forgetDefaultPage()
{
    keptDefault().reset();
}

} // namespace DbfCodePage
