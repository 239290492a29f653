/*
 * Answers the monitor's two D-Bus interfaces through adaptors on one object, stores the files a
 * program sends in the outbox and hands the answers found in the inbox to that program's callback
 * object. The adaptors keep no state of their own: the handler, versions and logs belong to the
 * monitor. A program has to register its handler first, since sending is refused to other callers
 * and inbox files wait until a handler exists. Calls to the handler are not waited for, so their
 * outcome is unknown here.
 */
#include "platform/sental/SentalMonitor.h"

#include "platform/sental/SentalBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

bool parse(const QString &fileName, QDomDocument &doc)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The second argument turns on namespace processing, without which localName() would be empty.
    return doc.setContent(&file, true);
}

QString rootName(const QDomDocument &doc)
{
    const QDomElement root = doc.documentElement();
    // Drops a namespace prefix, so p:Doc counts as Doc when compared with a document type.
    return root.localName().isEmpty() ? root.tagName() : root.localName();
}

// The text of the first element of that local name, in any namespace.
QString elementText(const QDomElement &parent, const QString &localName)
{
    for (QDomElement child = parent.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // A match returns even when its text is empty, which ends the search among its siblings;
        // one level up the empty result counts as not found and the search goes on. The parent
        // itself is not tested.
        if (child.localName() == localName || child.tagName() == localName)
            return child.text().trimmed();
        const QString inner = elementText(child, localName);
        if (!inner.isEmpty())
            return inner;
    }
    return QString();
}

} // namespace

// --- ISental ---

SentalLink::SentalLink(SentalMonitor *monitor)
    : QDBusAbstractAdaptor(monitor)
    , m_monitor(*monitor)
{
}

bool SentalLink::fromHandlerOwner() const
{
    // The sender of a message is its unique bus name, the form in which the handler's name is
    // stored. With no handler the stored name is empty and no caller matches.
    return m_monitor.calledFromDBus() && m_monitor.message().service() == m_monitor.handler().busName;
}

bool SentalLink::SetEventsHandler(const QString &busName, const QString &path)
{
    const QString caller = m_monitor.message().service();
    if (busName.isEmpty()) {
        // Only the current handler's own program can detach it; others still get true, though
        // nothing changes.
        if (caller == m_monitor.handler().busName)
            m_monitor.setHandler({});
        return true;
    }
    // a program names only its own callback object
    if (m_monitor.bus().interface()->serviceOwner(busName).value() != caller)
        return false;
    // Stores the caller's unique name instead of the name passed in, since later calls are
    // compared by it. One handler is held at a time, so a new registration replaces the last.
    m_monitor.setHandler({caller, path});
    return true;
}

bool SentalLink::EndLink()
{
    const bool ours = fromHandlerOwner();
    // The handler is dropped at once, even if the answer is held back below.
    if (ours)
        m_monitor.setHandler({});
    const int delay = m_monitor.options().endLinkDelayMs;
    if (delay <= 0)
        return ours;
    // From here Qt sends no reply by itself: the value returned below is not delivered, and the
    // timer must send the real one. The message is copied because it is available from the context
    // only during the call.
    m_monitor.setDelayedReply(true);
    const QDBusMessage call = m_monitor.message();
    QTimer::singleShot(delay, this, [this, call, ours] { m_monitor.bus().send(call.createReply(ours)); });
    return false;
}

bool SentalLink::SendPI(const QString &piDocumentId, const QString &docType, int action, const QString &fileName)
{
    if (!fromHandlerOwner())
        return false;
    // The file is checked and copied before any delay, so the sender's file is no longer needed
    // once the timers run.
    const bool accepted = m_monitor.accept(piDocumentId, docType, action, fileName);
    // A refused file is no failed sending: it is answered with false and gets no SendResult.
    const bool fails = accepted && m_monitor.options().sendFails;
    if (fails)
        m_monitor.callHandler(QStringLiteral("SendResult"), {piDocumentId, false});
    // the report of the sending follows the answer; a failed one comes first, with the answer a moment later
    const int delay = fails ? qMax(m_monitor.options().sendDelayMs, 200) : m_monitor.options().sendDelayMs;
    m_monitor.setDelayedReply(true);
    const QDBusMessage call = m_monitor.message();
    // With a send delay of 100 ms and a report delay of 300 ms, the answer leaves after 100 ms and
    // the successful report 300 ms later. A simulated failure still answers true, as the file was
    // accepted; SendResult alone tells of it.
    QTimer::singleShot(delay, this, [this, call, accepted, fails, piDocumentId] {
        m_monitor.bus().send(call.createReply(accepted));
        if (accepted && !fails)
            QTimer::singleShot(m_monitor.options().reportDelayMs, this, [this, piDocumentId] {
                // Goes to whichever handler is registered when the timer fires, or to nobody if
                // the link has ended meanwhile.
                m_monitor.callHandler(QStringLiteral("SendResult"), {piDocumentId, true});
            });
    });
    return false;
}

QString SentalLink::AlbumVersion()
{
    return m_monitor.albumVersion;
}

// Any text is stored as given, so the answer is true for every value.
bool SentalLink::SetAlbumVersion(const QString &version)
{
    m_monitor.albumVersion = version;
    return true;
}

QString SentalLink::ExtraVersion()
{
    return m_monitor.extraVersion;
}

bool SentalLink::SetExtraVersion(const QString &version)
{
    m_monitor.extraVersion = version;
    return true;
}

void SentalLink::SetProgramCode(const QString &code)
{
    m_monitor.programCode = code;
}

void SentalLink::SetProgramVersion(const QString &version)
{
    m_monitor.programVersion = version;
}

// --- ISentalPI ---

SentalPi::SentalPi(SentalMonitor *monitor)
    : QDBusAbstractAdaptor(monitor)
    , m_monitor(*monitor)
{
}

bool SentalPi::IsPIReady()
{
    // Looked up on each call, so an outbox removed or made read-only after the start is noticed.
    const QFileInfo outbox(m_monitor.options().outbox);
    return outbox.isDir() && outbox.isWritable();
}

bool SentalPi::ShowPILog(const QString &, const QString &, const QString &piDocumentId)
{
    // The document id alone chooses the log; the other two arguments have no effect.
    m_monitor.showLog(piDocumentId);
    return true;
}

// --- the monitor ---

SentalMonitor::SentalMonitor(const QDBusConnection &bus, const SentalOptions &options)
    : m_bus(bus)
    , m_options(options)
    , m_inboxTimer(new QTimer(this))
{
    // The adaptors become children of the monitor, which both deletes them and lets registerObject
    // find them for export.
    new SentalLink(this);
    new SentalPi(this);
    QDir().mkpath(m_options.outbox);
    QDir().mkpath(m_options.inbox);
    m_inboxTimer->setInterval(m_options.inboxPollMs);
    connect(m_inboxTimer, &QTimer::timeout, this, &SentalMonitor::readInbox);
}

SentalMonitor::~SentalMonitor()
{
    // The window is created without a parent, so no parent object deletes it.
    delete m_logWindow;
}

bool SentalMonitor::start()
{
    // The object is registered before the service name, so a program that sees the name can
    // already call it. If either step is refused, the inbox is not polled.
    if (!m_bus.registerObject(QString::fromLatin1(SentalBus::kPath), this, QDBusConnection::ExportAdaptors))
        return false;
    if (!m_bus.registerService(QString::fromLatin1(SentalBus::kService)))
        return false;
    m_inboxTimer->start();
    return true;
}

bool SentalMonitor::accept(const QString &piDocumentId, const QString &docType, int action, const QString &fileName)
{
    QDomDocument doc;
    // The root element must bear the document type's name, ignoring case; an unreadable or
    // malformed file fails in parse.
    if (piDocumentId.isEmpty() || !parse(fileName, doc)
        || rootName(doc).compare(docType, Qt::CaseInsensitive) != 0) {
        log(piDocumentId, s("Файл не принят: ") + fileName);
        return false;
    }
    QDir outbox(m_options.outbox);
    int serial = 1;
    QString target;
    // Takes the first free number: with ID-1.xml and ID-2.xml present the copy becomes ID-3.xml,
    // so earlier sendings of a document are kept.
    do
        target = outbox.filePath(piDocumentId + QStringLiteral("-%1.xml").arg(serial++));
    while (QFile::exists(target));
    if (!QFile::copy(fileName, target))
        return false;
    log(piDocumentId, s("Принят файл %1 (%2, действие %3)").arg(QFileInfo(target).fileName(), docType).arg(action));
    return true;
}

void SentalMonitor::callHandler(const QString &method, const QVariantList &arguments)
{
    // Without a handler the call is dropped, not queued.
    if (m_handler.busName.isEmpty())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(m_handler.busName, m_handler.path,
                                                       QString::fromLatin1(SentalBus::kEventsInterface), method);
    call.setArguments(arguments);
    m_bus.asyncCall(call); // the program's answer is not waited for
}

void SentalMonitor::log(const QString &piDocumentId, const QString &line)
{
    // Lines are gathered per document in memory, and refused files are noted here too.
    m_logs[piDocumentId] << QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss ")) + line;
}

void SentalMonitor::showLog(const QString &piDocumentId)
{
    // said on the standard output too, for whoever watches the monitor
    std::fputs(("LOG " + piDocumentId.toUtf8() + "\n").constData(), stdout);
    // Output to a pipe is buffered, so without the flush a watching program could get the line
    // much later.
    std::fflush(stdout);
    // A plain core application cannot show windows, so there the line above is all that happens.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // One window serves all documents: the next request replaces its title and text. The text is a
    // snapshot and does not follow later lines.
    if (!m_logWindow) {
        m_logWindow = new QPlainTextEdit;
        m_logWindow->setReadOnly(true);
        m_logWindow->resize(640, 360);
    }
    m_logWindow->setWindowTitle(s("Протокол обмена - ") + piDocumentId);
    const QStringList lines = m_logs.value(piDocumentId);
    m_logWindow->setPlainText(lines.isEmpty() ? s("Записей нет.") : lines.join(QLatin1Char('\n')));
    m_logWindow->show();
}

// Answers wait in the inbox until a program listens; each is taken once, in the order of the names.
void SentalMonitor::readInbox()
{
    if (m_handler.busName.isEmpty())
        return;
    QDir inbox(m_options.inbox);
    const QStringList files = inbox.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        const QString path = inbox.filePath(name);
        // "done" means that the answer was recognised and passed to callHandler, not that the
        // program handled it. Moving the file into a subfolder, which the listing does not enter,
        // keeps the next poll from taking it again.
        const QString folder = answer(path) ? QStringLiteral("done") : QStringLiteral("bad");
        inbox.mkpath(folder);
        const QString target = inbox.filePath(folder + QLatin1Char('/') + name);
        // QFile::rename does not overwrite, so an older file of the same name has to go first.
        QFile::remove(target);
        QFile::rename(path, target);
    }
}

bool SentalMonitor::answer(const QString &file)
{
    // The document id is the first 36 characters of the file name; what follows may vary, so
    // several answers to one document can lie side by side.
    const QString id = QFileInfo(file).fileName().left(36);
    QDomDocument doc;
    if (id.size() < 36 || !parse(file, doc))
        return false;
    // Read a second time because the handler receives the whole text besides the values taken from
    // the parsed document.
    QFile raw(file);
    const QString text = raw.open(QIODevice::ReadOnly) ? QString::fromUtf8(raw.readAll()) : QString();
    const QString root = rootName(doc);
    log(id, s("Получен ответ ") + root);
    if (root == QLatin1String("Notif_PIResult")) {
        const QString regId = elementText(doc.documentElement(), QStringLiteral("PI_RegID"));
        // The registration number decides the outcome: missing or blank means an error, otherwise
        // it is passed on as success.
        if (regId.isEmpty())
            callHandler(QStringLiteral("GotPIResultError"), {id, text});
        else
            callHandler(QStringLiteral("GotPIResultSuccessed"), {id, regId, text});
        return true;
    }
    if (root == QLatin1String("GotPIResultSuccessed")) {
        // The root name doubles as the name of the handler's method, here and in the branches
        // below.
        callHandler(root, {id, elementText(doc.documentElement(), QStringLiteral("RegId")), text});
        return true;
    }
    if (root == QLatin1String("GotPIResultError") || root == QLatin1String("TechError")) {
        callHandler(root, {id, text});
        return true;
    }
    static const QStringList plain {QStringLiteral("GotNotif"), QStringLiteral("GotConfirm"),
                                    QStringLiteral("GotPIUpdateSuccessed"), QStringLiteral("GotPIDeleteSuccessed")};
    // An unknown root sends the file to "bad", although its arrival has already been logged.
    if (!plain.contains(root))
        return false;
    callHandler(root, {id});
    return true;
}
