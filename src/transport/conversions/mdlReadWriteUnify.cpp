/*
 * Asks how goods are to be merged by commodity code and turns the answer into a number. The
 * remembered answer is read from the registry, offered in the dialog and written back after a
 * numeric choice. Looking at the documents keeps the question open in a loop.
 */
#include "transport/conversions/mdlReadWriteUnify.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/ui/OptionsDialog.h"
#include "transport/links/mdlRolvex.h"

#include <QStringList>

namespace mdlReadWrite {

namespace {

// Being no number, this tag can't be mistaken for a length; the loop ends only on another answer,
// so it never reaches toInt.
const QString kShowDocuments = QStringLiteral("doc");

QString rememberedKey()
{
    return mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\TRAINDECL"));
}

const QString kRememberedValue = QStringLiteral("Объединять товары по коду длиной");

} // namespace

int AskUnifyCargoCodeLen(int cancelValue, int packageId)
{
    const QString place = QStringLiteral("AskUnifyCargoCodeLen");
    QStringList captions {QStringLiteral("Не объединять товары по коду"), QStringLiteral("Объединять по всему коду"),
                          QStringLiteral("Объединять по 6 знакам кода"), QStringLiteral("Объединять по 4 знакам кода")};
    // Tags pair with captions by position, so both lists must grow together, as the packageId
    // branch does.
    QStringList tags {QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("6"), QStringLiteral("4")};
    if (packageId != -1) {
        captions << QStringLiteral("Показать документы, не продолжать");
        tags << kShowDocuments;
    }
    const qint32 remembered = Registry().GetValueAsNumber(HKEY_CURRENT_USER, rememberedKey(), kRememberedValue, 10);
    ErrorHandle::ShowPendingError(place);
    QString answer;
    do {
        // On the first pass the answer is still empty; the documents are printed at the start of
        // the next pass, before the question is put again.
        if (answer == kShowDocuments)
            mdlRolvex::PrintDoc(packageId, false);
        answer = GetOptionFromOptionsDialog(true, int(captions.size()), captions.join(QLatin1Char('\t')),
                                            QStringLiteral("Выбор"), QString(), 1, tags.join(QLatin1Char('\t')), true,
                                            QString::number(remembered))
                     .toString();
        ErrorHandle::ShowPendingError(place);
    } while (answer == kShowDocuments);
    bool number = false;
    const int length = answer.toInt(&number);
    // Without a number the function leaves before PutNumber, so the remembered choice survives a
    // cancelled dialog.
    if (answer.isEmpty() || !number)
        return cancelValue;
    Registry().PutNumber(HKEY_CURRENT_USER, rememberedKey(), kRememberedValue, length);
    ErrorHandle::ShowPendingError(place);
    return length;
}

} // namespace mdlReadWrite
