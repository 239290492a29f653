/*
 * Reads the default code page from the current user's registry settings; 866 is passed as the
 * fallback, and a number other than 1251 also gives 866.
 */
#include "platform/dbf/DbfCodePage.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"

namespace DbfCodePage {

CodePage::Page readSetting()
{
    clsRegistry registry;
    const qint32 number = registry.GetValueAsNumber(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\DBF")),
                                                    QStringLiteral("CodePage"), 866);
    return number == 1251 ? CodePage::Page::Cp1251 : CodePage::Page::Cp866;
}

} // namespace DbfCodePage
