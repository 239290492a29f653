/*
 * Keeps small pieces of user state in the registry: one text for each supported document id, and
 * one journal id. Reads and writes build the same key path under HKEY_CURRENT_USER, so what a save
 * stores the matching read finds. A registry error left pending is shown and cleared here, so
 * callers get a plain value and no error to check.
 */
#include "shell/app/UtilitiesLastDocument.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/text/mdlDecimalInString.h"

namespace {

QString ndKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\ND"));
}

// A registry call reports its own failures; anything it left pending is shown here.
void reportPending(const QString &place)
{
    // Clearing after the message keeps the next pending check from reporting the same failure
    // again.
    if (PendingError::isSet()) {
        ErrorHandle::ShowError(place);
        PendingError::clear();
    }
}

} // namespace

namespace Utilities {

QString LastNdValueName(int docId)
{
    // These texts are the stored value names, so changing one cuts users off from what they saved.
    // Ids without a case, such as 4, 12 and 13, give an empty name, which makes GetLastNd return
    // empty and SaveLastNd write nothing.
    switch (docId) {
    case 0: return QStringLiteral("Последний ND_EX ВТТ");
    case 1: return QStringLiteral("Последний ND_IM ВТТ");
    case 2: return QStringLiteral("Последний ND_TR ВТТ");
    case 3: return QStringLiteral("Последний ND_TR1 ВТТ");
    case 5: return QStringLiteral("Последний ND_EX TIR");
    case 6: return QStringLiteral("Последний ND_IM TIR");
    case 7: return QStringLiteral("Последний ND_TR TIR");
    case 8: return QStringLiteral("Последний ND_PR TIR");
    case 9: return QStringLiteral("Последний ND_Pril таможня назначения");
    case 10: return QStringLiteral("Последний ND_Tir таможня назначения");
    case 11: return QStringLiteral("Последний ND вывоз товаров");
    case 14: return QStringLiteral("Последний ND_Pmtt таможня назначения");
    case 15: return QStringLiteral("Последний ND_TR KD");
    default: return QString();
    }
}

QString GetLastNd(int docId)
{
    const QString name = LastNdValueName(docId);
    if (name.isEmpty())
        return QString();
    const QString nd = Registry().GetValueAsString(HKEY_CURRENT_USER, ndKey(), name, QString());
    reportPending(QString());
    return nd;
}

void SaveLastNd(int docId, const QString &nd)
{
    const QString name = LastNdValueName(docId);
    if (name.isEmpty())
        return;
    Registry().PutString(HKEY_CURRENT_USER, ndKey(), name, nd);
    reportPending(QString());
}

} // namespace Utilities

int ReadJournalId(int defaultId)
{
    const QString text = Registry().GetValueAsString(HKEY_CURRENT_USER, ndKey(), QStringLiteral("JournalId"),
                                                     QString::number(defaultId));
    // Tested before reportPending, which clears the error. A failed read gives 0, not defaultId.
    if (PendingError::isSet()) {
        reportPending(QStringLiteral("ReadJournalId"));
        return 0;
    }
    // Leading spaces go first so that they don't use up the four characters parsed below: "
    // 12345" becomes "12345", then "1234".
    QString head = text;
    while (head.startsWith(QLatin1Char(' ')))
        head.remove(0, 1);
    return int(mdlDecimalInString::LeadingNumber(head.left(4)));
}

void WriteJournalId(int docId)
{
    Registry().PutString(HKEY_CURRENT_USER, ndKey(), QStringLiteral("JournalId"), QString::number(docId));
    reportPending(QStringLiteral("WriteJournalId"));
}
