/*
 * Keeps one link to the monitor's process and turns the program's requests into bus calls. The
 * constructor finds or starts the monitor and stores its unique bus name; requests then go through
 * call(), which waits in a local event loop. Before sending a file or handling format versions,
 * EnsureReady waits for the monitor, introduces the program again and registers a fresh callback
 * object. CloseMonitorLink should run before destruction, otherwise the destructor warns the user
 * and closes the link itself.
 */
#include "exchange/edpi/EdPiClient.h"

#include "archive/edpi/EdPiStatus.h"
#include "exchange/edpi/EdPiEvents.h"
#include "exchange/edpi/EdPiSend.h"
#include "foundation/errors/MessageSeam.h"
#include "foundation/text/mdlDirAndFileUtilities.h"
#include "platform/sental/SentalBus.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/DirectorySettings.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const QString kName = QString::fromUtf8("\"Сентал\"");

// Lets events run for ms milliseconds.
void pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(qMax(ms, 0), &loop, &QEventLoop::quit);
    loop.exec();
}

// Never below 0, because call() takes a negative timeout as the full default wait. With 10000 in
// total and 10300 elapsed this gives 0, which call() raises to 1 ms.
int remaining(const QElapsedTimer &timer, int total)
{
    return int(qMax<qint64>(total - timer.elapsed(), 0));
}

} // namespace

EdPiClient::EdPiClient()
    : EdPiClient(Options {})
{
}

EdPiClient::EdPiClient(const Options &options, const QDBusConnection &bus)
    : m_options(options)
    , m_bus(bus)
{
    // connectMonitor tells the user itself when it fails, so EnsureReady is skipped then and no
    // second message appears.
    connectMonitor();
    if (hasMonitor())
        EnsureReady();
}

EdPiClient::~EdPiClient()
{
    // after the application is gone nothing can be asked or awaited any more
    if (!QCoreApplication::instance())
        return;
    if (hasMonitor() && !m_closed) {
        MsgBox(s("Непредусмотренное завершение работы с модулем ") + kName, MessageSeam::Exclamation);
        CloseMonitorLink();
    }
    // Empty texts take the callback address back, so the monitor does not go on calling an object
    // about to vanish. The wait is cut to one second at most to keep the shutdown short.
    if (hasMonitor() && !monitorGone())
        call(SentalBus::kInterface, QStringLiteral("SetEventsHandler"), {QString(), QString()},
             qMin(m_options.waitMs, 1000));
    dropEvents();
}

void EdPiClient::connectMonitor()
{
    QDBusConnectionInterface *bus = m_bus.isConnected() ? m_bus.interface() : nullptr;
    if (!bus) {
        const QDBusError error = m_bus.lastError();
        MsgBox(s("Ошибка %1 при подключении к модулю ").arg(int(error.type())) + kName + QStringLiteral(": ")
                   + error.message(),
               MessageSeam::Critical);
        return;
    }
    const QString service = QString::fromLatin1(SentalBus::kService);
    // The answer is the unique name of the process that holds the service name now.
    QDBusReply<QString> owner = bus->serviceOwner(service);
    QDBusError error = owner.error();
    if (!owner.isValid()) {
        // not running: the bus may start it where it is installed
        const QDBusReply<void> started = bus->startService(service);
        // Starting the service does not tell its owner, so the owner is asked for again.
        if (started.isValid())
            owner = bus->serviceOwner(service);
        error = started.isValid() ? owner.error() : started.error();
    }
    if (owner.isValid()) {
        // The name is set here alone, and only the constructor gets here. A monitor restarted
        // later has another unique name, so this link does not reach it; hence the advice in
        // EnsureReady to restart the program.
        m_monitor = owner.value();
        return;
    }
    // These two errors mean that nobody holds the name and the bus cannot start it, which is taken
    // as the monitor not being installed.
    if (error.type() == QDBusError::ServiceUnknown
        || error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        MsgBox(s("Для работы необходимо дополнительно установить программу ") + kName + QStringLiteral("."),
               MessageSeam::Critical);
    else
        MsgBox(s("Ошибка %1 при подключении к модулю ").arg(int(error.type())) + kName + QStringLiteral(": ")
                   + error.message(),
               MessageSeam::Critical);
}

// Sends the call asynchronously and waits in a local event loop. Callbacks and user actions can
// run during the wait and may enter this object again, so callers should not rely on its state
// staying the same across a call. Without a monitor the answer is not ok and carries no error
// text.
EdPiClient::Answer EdPiClient::call(const char *interface, const QString &method, const QVariantList &arguments,
                                    int timeoutMs)
{
    Answer answer;
    if (!hasMonitor())
        return answer;
    // Negative means the default wait; 0 becomes 1 ms so that a used-up budget still makes a short
    // attempt.
    const int timeout = timeoutMs < 0 ? m_options.waitMs : qMax(timeoutMs, 1);
    QDBusMessage message = QDBusMessage::createMethodCall(m_monitor, QString::fromLatin1(SentalBus::kPath),
                                                          QString::fromLatin1(interface), method);
    message.setArguments(arguments);
    QDBusPendingCall pending = m_bus.asyncCall(message, timeout);
    if (!pending.isFinished()) {
        // the monitor's callbacks and the window's events go on while the answer is awaited
        QEventLoop loop;
        QDBusPendingCallWatcher watcher(pending);
        connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        // A backstop 250 ms behind the bus timeout, so the bus normally reports the missing answer
        // first: with 10000 the loop ends at 10250 at the latest.
        QTimer::singleShot(timeout + 250, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!pending.isFinished()) {
        answer.error = QDBusError(QDBusError::NoReply, s("Нет ответа от модуля ") + kName);
        return answer;
    }
    const QDBusMessage reply = pending.reply();
    if (reply.type() != QDBusMessage::ReplyMessage) {
        answer.error = pending.error();
        return answer;
    }
    answer.ok = true;
    // A method that returns nothing leaves an invalid value here, which reads as false or as an
    // empty text.
    answer.value = reply.arguments().value(0);
    return answer;
}

// Tests the unique name, so a restarted monitor also counts as gone, as do a lost bus connection
// and a failed query.
bool EdPiClient::monitorGone()
{
    QDBusConnectionInterface *bus = m_bus.isConnected() ? m_bus.interface() : nullptr;
    return !bus || !bus->isServiceRegistered(m_monitor).value();
}

void EdPiClient::warnNotReady()
{
    MsgBox(s("Обратите внимание на модуль ") + kName + QStringLiteral(".\r\n\r\n") + kName
               + s(" не готов к работе."),
           MessageSeam::Exclamation);
}

bool EdPiClient::WaitMonitorReady()
{
    if (!hasMonitor())
        return false;
    // One timer covers all attempts: each call and each pause gets only what is left of the wait.
    // The monitor is asked at least once, even with a wait of 0.
    QElapsedTimer timer;
    timer.start();
    bool ready = false;
    for (;;) {
        const Answer answer = call(SentalBus::kPiInterface, QStringLiteral("IsMonitorReady"), {},
                                   remaining(timer, m_options.waitMs));
        if (answer.ok)
            ready = answer.value.toBool();
        if (ready || timer.elapsed() >= m_options.waitMs)
            return ready;
        // Asks again after 100 ms, or sooner near the end: with 40 ms left the pause is 40.
        pause(qMin(100, remaining(timer, m_options.waitMs)));
    }
}

bool EdPiClient::EnsureReady()
{
    if (!hasMonitor()) {
        MsgBox(s("Перезапустите программу. Нет взаимодействия с модулем ") + kName + QStringLiteral("."),
               MessageSeam::Exclamation);
        return false;
    }
    if (!WaitMonitorReady()) {
        warnNotReady();
        return false;
    }
    // Sent on each pass, since EnsureReady runs before every request that needs readiness. The
    // answers are not looked at, so a refusal here does not stop the request.
    call(SentalBus::kInterface, QStringLiteral("SetProgramCode"), {QStringLiteral("Qn")});
    call(SentalBus::kInterface, QStringLiteral("SetProgramVersion"), {Utilities::RunningVersionText()});
    registerEvents();
    return true;
}

void EdPiClient::registerEvents()
{
    // Has to come before the serial grows, because dropEvents builds the old object's path from
    // the current serial.
    dropEvents();
    // A new path each time keeps a late call meant for the previous object from reaching the new
    // one.
    const QString path = QStringLiteral("/EdPiEvents/%1").arg(++m_eventsSerial);
    auto *events = new EdPiEvents(m_monitor, m_options.db, this);
    if (!m_bus.registerObject(path, events, QDBusConnection::ExportScriptableSlots)) {
        delete events;
        return;
    }
    m_events = events;
    // The monitor is given this program's own unique bus name and the object path to call back on.
    call(SentalBus::kInterface, QStringLiteral("SetEventsHandler"), {m_bus.baseService(), path});
}

void EdPiClient::dropEvents()
{
    if (!m_events)
        return;
    m_bus.unregisterObject(QStringLiteral("/EdPiEvents/%1").arg(m_eventsSerial));
    // The guarded pointer becomes null with the deletion, so a repeated dropEvents does nothing.
    delete m_events;
}

bool EdPiClient::CheckReadyToSend()
{
    if (!EnsureReady())
        return false;
    // The monitor may be ready while its IsPIReady still answers no, so sending needs both.
    const Answer answer = call(SentalBus::kPiInterface, QStringLiteral("IsPIReady"));
    if (answer.ok && answer.value.toBool())
        return true;
    warnNotReady();
    return false;
}

bool EdPiClient::SendPiFile(const QString &fileName, std::unique_ptr<EdPiStatus> &status)
{
    // A null status is refused before the monitor is contacted at all.
    if (!status || !CheckReadyToSend())
        return false;
    EdPiSend send(*this);
    return send.SendFile(fileName, status);
}

QString EdPiClient::AnnulmentRequestPath()
{
    return QDir(Utilities::SystemDataDirectory()).filePath(QStringLiteral("ReqPI_Delete.xml"));
}

bool EdPiClient::SendAnnulment(std::unique_ptr<EdPiStatus> &status)
{
    const QString installed = AnnulmentRequestPath();
    // On first use the request is taken from the program's resources. Files copied from there come
    // out read-only, so the owner's write permission is added.
    if (!QFile::exists(installed) && QFile::copy(QStringLiteral(":/data/ReqPI_Delete.xml"), installed))
        QFile::setPermissions(installed, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!QFile::exists(installed))
        return false;
    // the identifiers are written into a copy: the prepared request stays as it was shipped
    QString folder;
    if (!mdlDirAndFileUtilities::MakeProgramTempDirectory(QStringLiteral("EdPiSend"), false, folder))
        return false;
    const QString copy = QDir(folder).filePath(QStringLiteral("ReqPI_Delete.xml"));
    // QFile::copy does not overwrite, so a copy left from an earlier sending would make the next
    // step fail.
    QFile::remove(copy);
    if (!QFile::copy(installed, copy))
        return false;
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    return SendPiFile(copy, status);
}

bool EdPiClient::ShowPiLog(const EdPiStatus &status)
{
    // Readiness is not awaited here; an absent or silent monitor simply gives false.
    const Answer answer = call(SentalBus::kPiInterface, QStringLiteral("ShowPILog"),
                               {QString(), QString(), status.DeclGuid()});
    return answer.ok && answer.value.toBool();
}

QString EdPiClient::GetEdAlbumVersion()
{
    // An empty text means that the monitor was not ready or did not answer.
    if (!EnsureReady())
        return QString();
    const Answer answer = call(SentalBus::kInterface, QStringLiteral("AlbumVersion"));
    return answer.ok ? answer.value.toString() : QString();
}

QString EdPiClient::GetEdExtraVersion()
{
    if (!EnsureReady())
        return QString();
    const Answer answer = call(SentalBus::kInterface, QStringLiteral("ExtraVersion"));
    return answer.ok ? answer.value.toString() : QString();
}

bool EdPiClient::SetEdAlbumVersion(const QString &version)
{
    if (!EnsureReady())
        return false;
    const Answer answer = call(SentalBus::kInterface, QStringLiteral("SetAlbumVersion"), {version});
    return answer.ok && answer.value.toBool();
}

bool EdPiClient::SetEdExtraVersion(const QString &version)
{
    if (!EnsureReady())
        return false;
    const Answer answer = call(SentalBus::kInterface, QStringLiteral("SetExtraVersion"), {version});
    return answer.ok && answer.value.toBool();
}

// Ends the link: no new callback object is registered and readiness is not awaited again, so a
// monitor that is ending cannot hold the close up; each attempt lasts at most the wait.
bool EdPiClient::CloseMonitorLink()
{
    if (!hasMonitor()) {
        m_closed = true;
        return true;
    }
    while (!m_closed) {
        // Started anew for each round, so Retry gives the monitor the full wait again.
        QElapsedTimer timer;
        timer.start();
        QString lastError;
        while (!m_closed && timer.elapsed() < m_options.waitMs) {
            const Answer answer = call(SentalBus::kInterface, QStringLiteral("EndLink"), {},
                                       remaining(timer, m_options.waitMs));
            if (answer.ok && answer.value.toBool())
                m_closed = true;
            else if (!answer.ok && monitorGone())
                m_closed = true; // the monitor's process is gone
            else {
                // Empty when the monitor did answer but said false; the question below then shows
                // no reason.
                lastError = answer.error.message();
                pause(qMin(100, remaining(timer, m_options.waitMs)));
            }
        }
        if (m_closed)
            break;
        const int button = MsgBox(s("Рекомендуется подождать ещё. Идёт завершение сеанса связи модуля ") + kName
                                      + QStringLiteral(".\r\n\r\n") + lastError.toUpper(),
                                  MessageSeam::RetryCancel | MessageSeam::Question);
        // Any other button ends the link on this side without the monitor's consent, so the loop
        // is left only once m_closed is set.
        if (button != MessageSeam::Retry)
            m_closed = true;
    }
    dropEvents();
    return m_closed;
}
