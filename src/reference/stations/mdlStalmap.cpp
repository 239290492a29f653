/*
 * Connects to the station map program and shows a station on it by its code. ConnectStationMap
 * turns each failed connection into a message and a null pointer, so ShowStationOnMap only has to
 * stop on null. Both functions leave no error pending.
 */
#include "reference/stations/mdlStalmap.h"

#include "foundation/errors/ErrorHandle.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/errors/PendingError.h"
#include "foundation/system/ProgramTitle.h"
#include "platform/stalmap/StalmapApplication.h"

namespace mdlStalmap {

namespace {

const QString kProgram = QStringLiteral("Стальмап");

} // namespace

std::unique_ptr<Stalmap::Application> ConnectStationMap()
{
    std::unique_ptr<Stalmap::Application> application = Stalmap::CreateApplication();
    // Number and text are copied before the clearing, since the messages below need them. They are
    // read even when an object came back, because an unavailable server is reported that way.
    const qint32 number = PendingError::number();
    const QString description = PendingError::description();
    PendingError::clear();
    if (!application) {
        if (number == Stalmap::kCannotCreate)
            MsgBox(QStringLiteral("Для работы необходимо дополнительно установить программу ") + kProgram + QLatin1Char('.'),
                   MessageSeam::Critical);
        else
            MsgBox(QStringLiteral("Ошибка ") + QString::number(number) + QStringLiteral(" при подключении к ") + kProgram
                       + QStringLiteral(": ") + description,
                   MessageSeam::Critical);
        return nullptr;
    }
    if (number == Stalmap::kServerUnavailable) {
        MsgBox(kProgram + QStringLiteral(" недоступен.") + QStringLiteral("\r\n") + QStringLiteral("Попробуйте перезапустить ")
                   + ProgramTitle() + QLatin1Char('.'),
               MessageSeam::Critical);
        return nullptr; // an object without its server would only fail again
    }
    return application;
}

void ShowStationOnMap(const QString &stationCode)
{
    std::unique_ptr<Stalmap::Application> application = ConnectStationMap();
    if (!application)
        return;
    QString code = stationCode;
    // Error 91 is passed over without a message; any other failure is shown. The connection is
    // released when the function returns.
    if (!application->ShowStationByCode(code) && PendingError::number() != 91)
        ErrorHandle::ShowError(QStringLiteral("при вызове ") + kProgram);
    PendingError::clear();
}

} // namespace mdlStalmap
