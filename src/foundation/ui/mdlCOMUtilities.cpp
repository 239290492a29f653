/*
 * Creates and finds automation objects by class name. A request first asks for a loaded instance,
 * then runs the factory registered under the upper-cased name, and reports error 429 when neither
 * gives an object.
 */
#include "foundation/ui/mdlCOMUtilities.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/UtilityLibrary.h"

#include <QHash>

namespace mdlCOMUtilities {
namespace {

const qint32 kCannotCreateObject = 429;

QHash<QString, ClassFactory> &factories()
{
    static QHash<QString, ClassFactory> table;
    return table;
}

} // namespace

QObject *GetObjectExt(const QString &ProgID)
{
    return UtilityLibrary::GetLoadedInterface(ProgID);
}

QObject *CreateObjectExt(const QString &ProgID)
{
    if (QObject *running = GetObjectExt(ProgID))
        return running;
    const auto factory = factories().constFind(ProgID.toUpper());
    if (factory != factories().constEnd()) {
        // A factory that returns null ends in the same error report as a name with no factory.
        if (QObject *made = (*factory)())
            return made;
    }
    // The pending error is set just for this report and cleared after it, so the caller learns of
    // the failure from the null result.
    PendingError::set(kCannotCreateObject, QStringLiteral("Компонент ActiveX не может создать объект"));
    ErrorHandle::ShowError(QStringLiteral("CreateObjectExt ") + ProgID);
    PendingError::clear();
    return nullptr;
}

void RegisterClassFactory(const QString &ProgID, ClassFactory factory)
{
    if (factory)
        factories().insert(ProgID.toUpper(), std::move(factory));
    else
        factories().remove(ProgID.toUpper());
}

} // namespace mdlCOMUtilities
