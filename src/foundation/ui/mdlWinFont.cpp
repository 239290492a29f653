/*
 * Looks up the fonts folder and registers the bar-code font file found there with Qt for this
 * process, showing a message at whichever step fails.
 */
#include "foundation/ui/mdlWinFont.h"

#include "foundation/errors/MessageSeam.h"
#include "foundation/ui/mdlAPIUtils.h"

#include <QFontDatabase>

namespace mdlWinFont {

bool InstallBarcodeFont()
{
    QString folder;
    if (mdlAPIUtils::GetFolderPath(mdlAPIUtils::CSIDL_FONTS, false, folder, false) != 0) {
        MsgBox(QStringLiteral("Не удалось установить шрифт для штрих-кода: не найдено расположение шрифтов ")
               + folder);
        return false;
    }
    const QString file = QString::fromLatin1(kBarcodeFontFile);
    // addApplicationFont gives -1 on failure and an id from 0 up on success.
    if (QFontDatabase::addApplicationFont(folder + QLatin1Char('/') + file) < 0) {
        MsgBox(QStringLiteral("Не удалось установить шрифт для штрих-кода: неуспешный результат для ") + file);
        return false;
    }
    return true;
}

} // namespace mdlWinFont
