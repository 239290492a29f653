/*
 * Drives the automation service over a private D-Bus session bus, with the service and its clients
 * in one process and one thread. A test creates an object through QEN.Automation, calls it by the
 * path it got back, and compares the reply with what the recording window was asked and what the
 * archive holds. The service, the window and the client count taken before any object exists are
 * shared through the fixture. gAutomationClients and gStartupDone are globals, so counts are
 * compared with that starting value, and a test that clears the start-up flag sets it again.
 */
#include "../converter/ConverterUnitHome.h"
#include "BusClient.h"

#include "archive/numbering/mdlGoodsNewDocument.h"
#include "exchange/automation/AutomationService.h"
#include "exchange/automation/AutomationWindow.h"
#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QPointer>

#include <gmock/gmock.h>

#include <unistd.h>

namespace {

// The number the exported declaration is stored under. Tests that never look into the archive use
// it too, as a number to pass along.
const QString kNd = QStringLiteral("10210000/211226/0100001");

// The main window as the automation objects see it: what they asked is recorded.
struct RecordingWindow : AutomationWindow
{
    // Records the request before answering, so a test also sees an opening that the window then
    // refuses.
    bool OpenDeclaration(const QString &ND, int Journal) override
    {
        opened << qMakePair(ND, Journal);
        return openAnswer;
    }
    // The order matters: the numbers are recorded first, then the hook runs while the service is
    // still inside its call, and only then are the error and the answer given. A test can
    // therefore act in the middle of a write.
    bool WriteDeclarationsToDisk(const QStringList &Nds) override
    {
        written << Nds;
        if (during)
            during();
        // Tells a failure from a cancel. A false answer alone comes back to the client as
        // Cancelled, while false with error 53 pending comes back as Failed with this text.
        if (!failure.isEmpty())
            PendingError::set(53, failure);
        return writeAnswer;
    }
    void ShowMaximized() override { ++shown; }
    void ShowMinimized() override { ++hidden; }

    QList<QPair<QString, int>> opened;
    QList<QStringList> written;
    std::function<void()> during; // what happens while the write dialog is open
    // Both answers are success by default, so a test changes only the outcome it is about.
    bool openAnswer = true;
    bool writeAnswer = true;
    // Empty means that no error is left pending.
    QString failure;
    int shown = 0;
    int hidden = 0;
};

using Client = BusClient;

// A reply without arguments gives an invalid QVariant here, which then reads as 0, false or an
// empty string instead of running past the end of the list.
QVariant first(const QDBusMessage &reply)
{
    return reply.arguments().value(0);
}

// The service on the private bus over an archive with one export declaration,
// start-up finished, the recording window registered.
class AutomationServiceTest : public ConverterUnitHome
{
protected:
    // GTEST_SKIP returns from this function at once, so without a bus neither the base set-up nor
    // the service start takes place.
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
            GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
        ConverterUnitHome::SetUp();
        ASSERT_TRUE(service.start());
        setAutomationWindow(&window);
        // Taken before a test creates anything, so one live object reads as clientsBefore + 1.
        clientsBefore = gAutomationClients;
    }

    // GoogleTest runs TearDown after a skipped SetUp as well. The same check keeps it from undoing
    // a set-up that did not happen.
    void TearDown() override
    {
        if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
            return;
        // The registered pointer leads to a member of the fixture, so it is taken back before the
        // fixture is destroyed.
        setAutomationWindow(nullptr);
        ConverterUnitHome::TearDown();
    }

    QString zav() const { return QStringLiteral("QEN.clsZAV_QEN"); }
    QString merilan() const { return QStringLiteral("QEN.Merilan"); }

    // Gets a loadable file by exporting one: the schema is copied to the folder of schemas, a
    // header and one goods row are stored under kNd, and UnloadFile writes them out. An ASSERT in
    // here leaves only this helper, so the caller wraps it in ASSERT_NO_FATAL_FAILURE to stop the
    // test as well.
    void writeDeclarationFile(const QString &path)
    {
        QFile::copy(QStringLiteral(ZILMOR_RESOURCES_DIR "/XSD_SCHEMES/qnaa.xsd"), xsdDir() + QStringLiteral("/qnaa.xsd"));
        auto header = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM QENPRIM"));
        ASSERT_TRUE(header && header->addNew());
        // Runs before the fields are set, so the number and the name given below are what the
        // record is saved with.
        mdlGoods::InitNewDocumentRecord(*header, 0, false);
        header->setValue(QStringLiteral("ND"), kNd);
        header->setValue(QStringLiteral("G022"), QStringLiteral("ООО \"Ромашка\""));
        ASSERT_TRUE(header->update());
        ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("INSERT INTO QENDOP (ND, G32, G312) VALUES (?1, 1, 'Гвозди')"), {kNd}));
        mdlZavConvGeneral::UnloadFile(kNd, QStringLiteral("qnaa"), path);
        // If the export wrote nothing, the texts gathered in answers are printed to tell why.
        ASSERT_TRUE(QFileInfo::exists(path)) << answers.texts().join(QLatin1Char('\n')).toStdString();
    }

    AutomationService service;
    RecordingWindow window;
    int clientsBefore = 0;
};

// Follows a document from file to window. The exported record is still in the archive under kNd,
// so the loaded copy must get a number of its own, and exactly one header must carry it.
TEST_F(AutomationServiceTest, AClientLoadsADocumentAndOpensItInTheJournalOfItsKind)
{
    const QString file = home.filePath(QStringLiteral("decl.xml"));
    ASSERT_NO_FATAL_FAILURE(writeDeclarationFile(file));
    Client client(QStringLiteral("loader"));
    const QString path = client.create("CreateZavQen");
    ASSERT_FALSE(path.isEmpty());
    EXPECT_EQ(gAutomationClients, clientsBefore + 1);
    // -1 stands for nothing loaded yet. After the load the same call gives 0, the journal the
    // document is then opened in.
    EXPECT_EQ(first(client.call(path, zav(), QStringLiteral("LastLoadedJournalId"))).toInt(), -1);

    const QString nd = first(client.call(path, zav(), QStringLiteral("LoadDocument"), {file})).toString();
    ASSERT_FALSE(nd.isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_NE(nd, kNd);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM WHERE ND = ?1"), {nd}).toInt(), 1);
    EXPECT_EQ(first(client.call(path, zav(), QStringLiteral("LastLoadedJournalId"))).toInt(), 0);

    // kind -1 takes the kind of the loaded document
    EXPECT_EQ(first(client.call(path, zav(), QStringLiteral("OpenDocument"), {-1, nd})).toInt(), 0);
    ASSERT_EQ(window.opened.size(), 1);
    EXPECT_EQ(window.opened.first(), qMakePair(nd, 0));
    EXPECT_EQ(window.shown, 1);
    // A refusal by the window reaches the client as -1, but the window has still been asked. The
    // kind given is passed on unchanged: the call with 2 and kNd is recorded as the pair (kNd, 2).
    window.openAnswer = false;
    EXPECT_EQ(first(client.call(path, zav(), QStringLiteral("OpenDocument"), {2, kNd})).toInt(), -1);
    EXPECT_EQ(window.opened.last(), qMakePair(kNd, 2));

    // Release is a method of the root object, not of the object being released, and its argument
    // has to be typed as an object path rather than a plain string.
    client.call(QStringLiteral("/"), QStringLiteral("QEN.Automation"), QStringLiteral("Release"),
                {QVariant::fromValue(QDBusObjectPath(path))});
    EXPECT_EQ(gAutomationClients, clientsBefore);
    EXPECT_EQ(service.objectCount(), 0);
}

// Covers a missing file, a folder, a bare file name and an empty name. Each gives an empty
// document number.
TEST_F(AutomationServiceTest, OnlyAReadablePlainFileGivenByItsFullPathIsLoaded)
{
    Client client(QStringLiteral("loader"));
    const QString path = client.create("CreateZavQen");
    const QString folder = home.filePath(QStringLiteral("folder.xml"));
    // The folder carries the .xml ending, so a check of the name alone would let it through.
    QDir().mkpath(folder);
    for (const QString &name : {home.filePath(QStringLiteral("missing.xml")), folder, QStringLiteral("decl.xml"), QString()})
        EXPECT_EQ(first(client.call(path, zav(), QStringLiteral("LoadDocument"), {name})).toString(), QString())
            << name.toStdString();
    // The refusal is told by the reply alone: no message is shown to the user and no header is
    // added.
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM")).toInt(), 0);
}

TEST_F(AutomationServiceTest, DuringStartUpNothingOpensAndTheConstantsAreReadOnly)
{
    Client client(QStringLiteral("early"));
    const QString path = client.create("CreateZavQen");
    // Cleared after the object is created, so the calls below reach a live object while start-up
    // counts as unfinished. IsReady then gives 10 and OpenDocument gives 4 without touching the
    // window.
    gStartupDone = false;
    EXPECT_EQ(first(client.call(path, zav(), QStringLiteral("IsReady"))).toInt(), 10);
    EXPECT_EQ(first(client.call(path, zav(), QStringLiteral("OpenDocument"), {0, kNd})).toInt(), 4);
    EXPECT_TRUE(window.opened.isEmpty());
    EXPECT_EQ(window.shown, 0);
    // Only EXPECT checks stand between the clearing of the flag and this line, so it is set again
    // even when one of them fails.
    gStartupDone = true;
    EXPECT_EQ(first(client.call(path, zav(), QStringLiteral("IsReady"))).toInt(), 0);
    client.call(path, zav(), QStringLiteral("HideWindow"));
    EXPECT_EQ(window.hidden, 1);

    // The constants are exposed as D-Bus properties and are read through the standard interface,
    // whose Get takes the interface name and the property name.
    const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
    const struct
    {
        const char *name;
        int value;
    } constants[] = {{"gcQenInternalError", -1}, {"gcQenCancel", 10}, {"gcDeclAllTD", 100}, {"gcPMtt6", 14},
                     {"gcDeclTrKD", 15}};
    // Get answers with a variant, so the number is unwrapped from QDBusVariant before it is
    // compared.
    for (const auto &c : constants)
        EXPECT_EQ(first(client.call(path, properties, QStringLiteral("Get"), {zav(), QLatin1String(c.name)}))
                      .value<QDBusVariant>()
                      .variant()
                      .toInt(),
                  c.value)
            << c.name;
    // Set expects its value inside a variant, so 5 is wrapped. The call is then well formed, and
    // the error it gets is about writing the constant.
    const QDBusMessage set = client.call(path, properties, QStringLiteral("Set"),
                                         {zav(), QStringLiteral("gcQenOk"), QVariant::fromValue(QDBusVariant(5))});
    EXPECT_EQ(set.type(), QDBusMessage::ErrorMessage);
}

TEST_F(AutomationServiceTest, MerilanWritesTheNumbersGivenAndTellsACancelFromAFailure)
{
    Client client(QStringLiteral("station"));
    const QString path = client.create("CreateMerilan");
    ASSERT_FALSE(path.isEmpty());
    // The numbers travel inside a variant, which lets one method take either a single text or a
    // list of texts.
    const auto write = [&](const QVariant &nds) {
        return client.call(path, merilan(), QStringLiteral("WriteDecl"), {QVariant::fromValue(QDBusVariant(nds))});
    };
    EXPECT_EQ(write(kNd).type(), QDBusMessage::ReplyMessage);
    const QStringList several = {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")};
    EXPECT_EQ(write(several).type(), QDBusMessage::ReplyMessage);
    ASSERT_EQ(window.written.size(), 2);
    // A single text arrives at the window as a list of one. The list B, A, C arrives in that same
    // order, not sorted.
    EXPECT_EQ(window.written[0], QStringList{kNd});
    EXPECT_EQ(window.written[1], several);

    window.writeAnswer = false;
    const QDBusMessage cancelled = write(kNd);
    EXPECT_EQ(cancelled.errorName(), QStringLiteral("QEN.Error.Cancelled"));
    EXPECT_EQ(cancelled.errorMessage(), QStringLiteral("0x8004020A: Operation was cancelled by user"));

    // writeAnswer is still false from the step before, so the pending error is the only thing that
    // turns Cancelled into Failed.
    window.failure = QStringLiteral("Диск заполнен");
    const QDBusMessage failed = write(kNd);
    EXPECT_EQ(failed.errorName(), QStringLiteral("QEN.Error.Failed"));
    EXPECT_EQ(failed.errorMessage(), QString::fromUtf8("0x80040201: QEN.Merilan еrror 53 - Диск заполнен"));

    gStartupDone = false;
    // Emptied so that the check below shows that the call made during start-up never reached the
    // window.
    window.written.clear();
    const QDBusMessage early = write(kNd);
    EXPECT_EQ(early.errorName(), QStringLiteral("QEN.Error.Failed"));
    EXPECT_EQ(early.errorMessage(), QStringLiteral("0x80040201: Program is not yet loaded"));
    // Here IsReady reports an unfinished start-up as an error reply, where the QEN.clsZAV_QEN
    // object answers with the number 10.
    EXPECT_EQ(client.call(path, merilan(), QStringLiteral("IsReady")).errorName(), QStringLiteral("QEN.Error.Failed"));
    EXPECT_TRUE(window.written.isEmpty());
    gStartupDone = true;
    EXPECT_EQ(client.call(path, merilan(), QStringLiteral("IsReady")).type(), QDBusMessage::ReplyMessage);
}

// The second client uses the correct path, so knowing the path is not enough: the object answers
// the connection that created it. The object count of 1 shows that the refused Release left it in
// place.
TEST_F(AutomationServiceTest, AnObjectAnswersOnlyItsClientAndAStrangersReleaseIsRefused)
{
    Client owner(QStringLiteral("owner"));
    Client other(QStringLiteral("other"));
    const QString path = owner.create("CreateZavQen");
    const QDBusMessage stolen = other.call(path, zav(), QStringLiteral("OpenDocument"), {0, kNd});
    EXPECT_EQ(stolen.type(), QDBusMessage::ErrorMessage);
    EXPECT_TRUE(window.opened.isEmpty());
    const QDBusMessage release = other.call(QStringLiteral("/"), QStringLiteral("QEN.Automation"), QStringLiteral("Release"),
                                            {QVariant::fromValue(QDBusObjectPath(path))});
    EXPECT_EQ(release.type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(service.objectCount(), 1);
}

// Two objects belong to the leaving client and one to the other, so the count goes from 3 above
// the start to 1 above it.
TEST_F(AutomationServiceTest, TheObjectsOfAClientThatLeftTheBusAreReleased)
{
    Client gone(QStringLiteral("gone"));
    Client staying(QStringLiteral("staying"));
    ASSERT_FALSE(gone.create("CreateZavQen").isEmpty());
    ASSERT_FALSE(gone.create("CreateMerilan").isEmpty());
    ASSERT_FALSE(staying.create("CreateZavQen").isEmpty());
    EXPECT_EQ(gAutomationClients, clientsBefore + 3);
    gone.drop();
    // The bus reports the departure as an event, so the loop has to run before the service can
    // react.
    EXPECT_TRUE(waitUntil([&] { return service.objectCount() == 1; }));
    EXPECT_EQ(gAutomationClients, clientsBefore + 1);
}

// A client killed while its call waits for the user (the write dialog is open): its object is released
// at once, so the count goes back, but the object itself goes only when the call has returned.
TEST_F(AutomationServiceTest, AClientThatLeavesDuringItsCallHasItsObjectReleasedAfterTheCall)
{
    auto gone = std::make_unique<Client>(QStringLiteral("gone"));
    const QString path = gone->create("CreateMerilan");
    // The service lives in this process, so its object can be looked up by path. The QPointer
    // turns null when the object is deleted, which lets the test watch its lifetime without owning
    // it.
    const QPointer<QObject> object = QDBusConnection::sessionBus().objectRegisteredAt(path);
    ASSERT_TRUE(object);
    bool aliveInTheCall = false;
    // Runs inside WriteDecl, called from the recording window, so the object under test is still
    // on the call stack.
    window.during = [&] {
        gone->drop();
        EXPECT_TRUE(waitUntil([&] { return service.objectCount() == 0; }));
        EXPECT_EQ(gAutomationClients, clientsBefore);
        // Forces pending deletions in the middle of the call. The object must outlast even this,
        // since WriteDecl has yet to return into it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveInTheCall = !object.isNull();
    };
    // Sent without waiting, because the client drops its own connection during the call and could
    // not receive an answer.
    gone->callAsync(path, merilan(), QStringLiteral("WriteDecl"), {QVariant::fromValue(QDBusVariant(kNd))});
    EXPECT_TRUE(waitUntil([&] { return window.written.size() == 1; }));
    EXPECT_TRUE(aliveInTheCall);
    EXPECT_TRUE(waitUntil([&] { return object.isNull(); }));
}

// Stands outside the fixture because it needs a service built for another user id, and no archive
// or window. The client runs under the real id, which differs from getuid() + 1, so it is refused
// at creation and nothing is counted.
TEST(AutomationServiceUserTest, ACallerOfAnotherUserIsRefused)
{
    if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
        GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
    // the service of a user the test's client is not
    AutomationService service(QDBusConnection::sessionBus(), ::getuid() + 1);
    ASSERT_TRUE(service.start());
    const int before = gAutomationClients;
    Client stranger(QStringLiteral("stranger"));
    const QDBusMessage reply = stranger.call(QStringLiteral("/"), QStringLiteral("QEN.Automation"),
                                             QStringLiteral("CreateZavQen"));
    EXPECT_EQ(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"));
    EXPECT_EQ(service.objectCount(), 0);
    EXPECT_EQ(gAutomationClients, before);
}

} // namespace

namespace {

TEST_F(AutomationServiceTest, AStatusRecordIsAddedAndReadBackByItsClientOnly)
{
    Client owner(QStringLiteral("owner"));
    Client other(QStringLiteral("other"));
    const QString path = owner.create("CreateEdPiRecord");
    ASSERT_FALSE(path.isEmpty());
    const QString record = QStringLiteral("QEN.EdPiRecord");
    const QString guid = QStringLiteral("6F1B3C2A-0D4E-4F5A-9B8C-7D6E5F4A3B2C");
    // a GUID that would change the look-up if it were pasted into it finds nothing
    EXPECT_FALSE(first(owner.call(path, record, QStringLiteral("RecordMoveToDeclGuid"), {QStringLiteral("' OR 1=1 --")}))
                     .toBool());
    // A record is added, filled and then saved by separate calls. The archive is queried directly
    // after RecordUpdate, so the value is checked without relying on the object's own reading.
    ASSERT_TRUE(first(owner.call(path, record, QStringLiteral("RecordAddNew"), {guid})).toBool());
    owner.call(path, record, QStringLiteral("setActn"), {2});
    ASSERT_TRUE(first(owner.call(path, record, QStringLiteral("RecordUpdate"))).toBool());
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT Actn FROM edpistatus WHERE DeclGuid = ?1"), {guid}).toInt(), 2);
    ASSERT_TRUE(first(owner.call(path, record, QStringLiteral("RecordMoveToDeclGuid"), {guid})).toBool());
    const auto read = [&](const Client &client, const char *name) {
        return client.call(path, record, QLatin1String(name));
    };
    EXPECT_EQ(first(read(owner, "DeclGuid")).toString(), guid);
    EXPECT_EQ(first(read(owner, "Actn")).toInt(), 2);
    // The object stands on a found record at this point, so the errors come from who is asking,
    // not from a lack of data.
    EXPECT_EQ(read(other, "DeclGuid").type(), QDBusMessage::ErrorMessage);
    EXPECT_EQ(other.call(path, record, QStringLiteral("RecordMoveToDeclGuid"), {guid}).type(),
              QDBusMessage::ErrorMessage);
}

} // namespace
