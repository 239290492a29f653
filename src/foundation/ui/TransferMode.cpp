/*
 * Offers the transfer modes in an options dialog, hands it the tag kept in the user's registry
 * settings, and returns the chosen tag as a number.
 */
#include "foundation/ui/TransferMode.h"

#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/ui/OptionsDialog.h"

namespace zavUtilitiesDB {

QString LastTransferModeTag()
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ЗАКЛАДКИ")),
                                       QStringLiteral("Режим переноса записей"), QStringLiteral("2"));
}

void RememberTransferModeTag(const QString &tag)
{
    Registry().PutString(HKEY_CURRENT_USER, mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ЗАКЛАДКИ")),
                         QStringLiteral("Режим переноса записей"), tag);
}

int AskTransferMode(bool allowEdit, int sourceCount, int targetCount)
{
    if (sourceCount < 1)
        return TransferNone;
    QString captions = QStringLiteral("Добавление\tПерезапись");
    QString tags = QStringLiteral("1\t2");
    int count = 2;
    // Editing is offered as a third choice for a single source record (tag 3) or for several going
    // to at most one target (tag 4): 5 sources and 1 target give tag 4, 5 and 2 leave just the
    // first two choices.
    if (allowEdit && (sourceCount == 1 || targetCount <= 1)) {
        captions += QStringLiteral("\tРедактирование");
        tags += sourceCount == 1 ? QStringLiteral("\t3") : QStringLiteral("\t4");
        count = 3;
    }
    const QString tag = GetOptionFromOptionsDialog(true, count, captions, QStringLiteral("Режим переноса записей"),
                                                   QString(), -1, tags, true, LastTransferModeTag())
                            .toString();
    // Leaves before storing, so a cancelled dialog keeps the earlier choice.
    if (tag.isEmpty())
        return TransferNone;
    RememberTransferModeTag(tag);
    return tag.toInt();
}

} // namespace zavUtilitiesDB
