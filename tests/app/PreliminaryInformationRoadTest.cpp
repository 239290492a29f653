#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "foundation/db/Database.h"
#include "platform/formdesigner/TDForm.h"
#include "platform/formdesigner/frmLydEditor.h"
#include "platform/sental/SentalBus.h"
#include "platform/xmlviewer/XmlSchemaCheck.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"
#include "support/AlbumDir.h"
#include "support/SentalAnswers.h"
#include "window/QENMDIForm.h"

#include <QDBusInterface>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QMap>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

const QString kNever = u("Последнее действие и результат: \r\nНикогда не отправлялась\r\n\r\n");

} // namespace

using PreliminaryInformationRoad = ProgramHome;

// "Состояние отправки" of a declaration never sent, then of one refused with a plain answer; "Протокол
// отправки" of a document the monitor has no log of shows the status instead.
TEST_F(PreliminaryInformationRoad, TheStatusCommandShowsTheCaptionAndThePlainResult)
{
    const QString nd = typeDeclaration(1);
    const int before = int(answers.texts().size());
    trigger("mnuFileEdPiStatus");
    EXPECT_EQ(answers.texts().last(), kNever);
    const QString guid = stored(QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = ?"), {nd}).toString();
    EXPECT_EQ(guid.size(), 36);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM edpistatus WHERE DeclGuid = ?"), {guid}), 1);
    trigger("mnuFileEdPiLog");
    EXPECT_EQ(answers.texts().last(), kNever);

    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE edpistatus SET Actn = 100, Step = 666, "
                                                   "ResultText = ? WHERE DeclGuid = ?"),
                                    {u("  Не заполнена графа 2  "), guid}));
    trigger("mnuFileEdPiStatus");
    EXPECT_EQ(answers.texts().last(), u("Последнее действие и результат: \r\nРегистрация - ОТКАЗАНО\r\n\r\n"
                                        "Объяснение результата: Не заполнена графа 2"));
    EXPECT_EQ(answers.texts().size(), before + 3); // one box a command, nothing else
}

// "Протокол отправки" of a document sent: the monitor shows its log of that document.
TEST_F(PreliminaryInformationRoad, TheLogCommandAsksTheMonitorForItsLogOfTheDocument)
{
    if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
        GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
    QProcess monitor;
    monitor.start(QStringLiteral(ZILMOR_SENTAL), {QStringLiteral("--outbox"), home.filePath(QStringLiteral("out")),
                                                  QStringLiteral("--inbox"), home.filePath(QStringLiteral("in"))});
    ASSERT_TRUE(monitor.waitForStarted());
    ASSERT_TRUE(monitor.waitForReadyRead(10000));
    ASSERT_TRUE(monitor.readLine().startsWith("READY"));
    const QString nd = typeDeclaration(1);
    trigger("mnuFileEdPiStatus");
    const QString guid = stored(QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = ?"), {nd}).toString();
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE edpistatus SET Actn = 100, Step = 333 WHERE DeclGuid = ?"),
                                    {guid}));
    const int shown = int(answers.texts().size());
    trigger("mnuFileEdPiLog");
    QElapsedTimer timer;
    timer.start();
    QByteArray said;
    while (!said.contains("LOG " + guid.toUtf8()) && timer.elapsed() < 10000) {
        monitor.waitForReadyRead(50);
        said += monitor.readAll();
    }
    EXPECT_TRUE(said.contains("LOG " + guid.toUtf8())) << said.constData();
    EXPECT_EQ(answers.texts().size(), shown);
    monitor.kill();
    monitor.waitForFinished();
}

namespace {

QByteArray fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lets events run until the condition holds; false when it did not within ten seconds.
bool waitFor(const std::function<bool()> &condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > 10000)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The program as make run starts it (the converter's schemes, the customs album) with the monitor's
// stand-in on the test's private bus; it reports each sending a moment after it took the file.
class PreliminaryInformationSend : public ProgramHome
{
protected:
    void SetUp() override
    {
        if (!qEnvironmentVariableIsSet("ZILMOR_PRIVATE_BUS"))
            GTEST_SKIP() << "no private session bus: dbus-run-session (package dbus-daemon) is missing";
        builtProgramFolder = true;
        ProgramHome::SetUp();
        monitor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        monitor.start(QStringLiteral(ZILMOR_SENTAL), {QStringLiteral("--outbox"), outbox(), QStringLiteral("--inbox"),
                                                      inbox(), QStringLiteral("--report-delay"), QStringLiteral("3000")});
        ASSERT_TRUE(monitor.waitForStarted());
        ASSERT_TRUE(waitFor([this] {
            monitor.waitForReadyRead(50);
            return monitor.canReadLine() && monitor.readLine().startsWith("READY");
        }));
    }
    void TearDown() override
    {
        frmLydEditor::setAnswerer({});
        ProgramHome::TearDown();
        if (monitor.state() != QProcess::NotRunning) {
            monitor.kill();
            monitor.waitForFinished();
        }
    }

    QString outbox() const { return home.filePath(QStringLiteral("sental/outbox")); }
    QString inbox() const { return home.filePath(QStringLiteral("sental/inbox")); }

    // An answer of customs, dropped whole into the monitor's inbox.
    void answer(const QString &guid, const QString &xml)
    {
        ASSERT_TRUE(DropAnswer(home.path(), inbox(), guid + QStringLiteral("-%1.xml").arg(++answered), xml));
    }

    int step(const QString &guid) const
    {
        return stored(QStringLiteral("SELECT Step FROM edpistatus WHERE DeclGuid = ?"), {guid}).toInt();
    }
    bool stepReaches(const QString &guid, int wanted)
    {
        return waitFor([&] { return step(guid) == wanted; });
    }

    // The caption as the window's timer rewrites it.
    QString caption()
    {
        window().UpdateCaption();
        return window().windowTitle();
    }

    // The album's findings for a file; empty when it is valid.
    static QStringList findings(const QString &file, const char *schema)
    {
        const QString album = AlbumDir();
        if (album.isEmpty())
            return {QStringLiteral("no customs album at ") + AlbumDirSought()};
        QStringList errors;
        auto compiled = ZAVXMLViewer::CompiledSchema::compile(album + QLatin1Char('/') + QLatin1String(schema), errors);
        return compiled ? compiled->validate(file) : errors;
    }

    // "Отправить документ" answered: the check of the file shown, then OK to the sending.
    void send()
    {
        answers.push(MessageSeam::OK);
        answers.push(MessageSeam::OK);
        trigger("mnuFileEdPiSend");
    }

    QProcess monitor;
    int answered = 0;
};

} // namespace

// A declaration typed in the form is sent, registered, replaced and annulled through the menu
// "ЭД Предварительная информация", the caption and "Состояние отправки" following each step.
TEST_F(PreliminaryInformationSend, ADeclarationIsRegisteredReplacedAndAnnulled)
{
    const QString nd = typeDeclaration(1);
    qsizetype before = answers.texts().size();
    send();
    EXPECT_EQ(answers.texts().mid(before),
              (QStringList {u("Результат проверки XML: ошибок не найдено."),
                            u("Декларация сформирована и готова для отправки в таможенную систему предварительного "
                              "информирования.\r\n\r\nОтправить?")}));
    EXPECT_TRUE(caption().endsWith(nd + u(" - Регистрация - Идёт отправка данных"))) << caption().toStdString();
    const QString guid = stored(QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = ?"), {nd}).toString();
    ASSERT_EQ(guid.size(), 36);
    const QString sent = QDir(outbox()).filePath(guid + QStringLiteral("-1.xml"));
    ASSERT_TRUE(QFile::exists(sent));
    EXPECT_EQ(findings(sent, "ESADout_CU.xsd"), QStringList());
    const QString registered = stored(QStringLiteral("SELECT AimDocId FROM edpistatus WHERE DeclGuid = ?"), {guid}).toString();
    EXPECT_TRUE(fileText(sent).contains("<cat_ru:DocumentID>" + registered.toUtf8() + "</cat_ru:DocumentID>"));
    EXPECT_FALSE(fileText(sent).contains("RefDocumentID"));
    EXPECT_TRUE(ConfigClass::EdStartOnStartup());

    ASSERT_TRUE(stepReaches(guid, 333));
    for (const auto &[xml, reached] : AnswersUpToRegistration(u("10210000/191226/П000123"))) {
        answer(guid, xml);
        ASSERT_TRUE(stepReaches(guid, reached));
    }
    EXPECT_TRUE(caption().endsWith(u(" - {10210000/191226/П000123} - Регистрация - Успешно завершено")))
        << caption().toStdString();
    answers.push(MessageSeam::OK);
    trigger("mnuFileEdPiStatus");
    EXPECT_EQ(answers.texts().last(), u("Последнее действие и результат: \r\nРегистрация - Успешно завершено\r\n\r\n"
                                        "10210000/191226/П000123\r\nЗарегистрирована\r\n"));

    // a second sending replaces the registered message and names it
    send();
    EXPECT_TRUE(caption().endsWith(u("Замена - Идёт отправка данных"))) << caption().toStdString();
    const QByteArray replaced = fileText(QDir(outbox()).filePath(guid + QStringLiteral("-2.xml")));
    EXPECT_TRUE(replaced.contains("<cat_ru:RefDocumentID>" + registered.toUtf8() + "</cat_ru:RefDocumentID>"))
        << replaced.constData();
    ASSERT_TRUE(stepReaches(guid, 333));
    answer(guid, QStringLiteral("<GotPIUpdateSuccessed/>"));
    ASSERT_TRUE(stepReaches(guid, 777));
    EXPECT_TRUE(caption().endsWith(u("Замена - Успешно завершено"))) << caption().toStdString();

    answers.push(MessageSeam::OK);
    before = answers.texts().size();
    trigger("mnuFileEdPiSendAnnul");
    EXPECT_EQ(answers.texts().mid(before), QStringList {u("Отправить аннулирование")});
    ASSERT_TRUE(stepReaches(guid, 333));
    answer(guid, QStringLiteral("<GotPIDeleteSuccessed/>"));
    ASSERT_TRUE(stepReaches(guid, 777));
    EXPECT_TRUE(caption().endsWith(u("Аннулирование - Успешно завершено"))) << caption().toStdString();
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('|')).toStdString();

    // nothing is sent after the annulment
    answers.push(MessageSeam::OK);
    before = answers.texts().size();
    trigger("mnuFileEdPiSendAnnul");
    EXPECT_EQ(answers.texts().mid(before).last(), u("Не выполнена отправка анулирования ПИ."));
    EXPECT_EQ(QDir(outbox()).entryList(QDir::Files).size(), 3);
}

// The monitor set to another format version: the user is asked, and Yes switches the monitor to the
// one customs uses before the document goes.
TEST_F(PreliminaryInformationSend, AMonitorOnAnotherVersionIsSwitchedWhenTheUserAgrees)
{
    QDBusInterface sental(QString::fromLatin1(SentalBus::kService), QString::fromLatin1(SentalBus::kPath),
                          QString::fromLatin1(SentalBus::kInterface));
    ASSERT_TRUE(sental.call(QStringLiteral("SetAlbumVersion"), QStringLiteral("5.4.0")).errorName().isEmpty());
    const QString nd = typeDeclaration(1);
    answers.push(MessageSeam::Yes);
    const qsizetype before = answers.texts().size();
    send();
    const QStringList texts = answers.texts().mid(before);
    ASSERT_EQ(texts.size(), 3) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(texts[0], u("Переключить версию?\r\n\r\nПрограмма настроена на таможенную версию ЭД 5.4.0/3.3.3\r\n"
                          "(настройка модуля \"Сентал\").\r\n\r\nВ таможне, вероятно, используется версия "
                          "5.6.0/3.3.3."));
    EXPECT_EQ(sental.call(QStringLiteral("AlbumVersion")).arguments().value(0).toString(), QStringLiteral("5.6.0"));
    const QString guid = stored(QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = ?"), {nd}).toString();
    EXPECT_TRUE(QFile::exists(QDir(outbox()).filePath(guid + QStringLiteral("-1.xml"))));
    EXPECT_EQ(answers.unexpected(), 0);
}

namespace {

// The program as make run starts it, with the form designer answered by the test.
class DesignerForms : public ProgramHome
{
protected:
    void SetUp() override
    {
        builtProgramFolder = true;
        ProgramHome::SetUp();
    }
    void TearDown() override
    {
        frmLydEditor::setAnswerer({});
        ProgramHome::TearDown();
    }

    // Runs the command; the designer's fields as it showed them (empty when it was not shown), then
    // it is closed as it stands.
    QMap<QString, QString> designerFields(const char *command, const QStringList &fields)
    {
        QMap<QString, QString> shown;
        frmLydEditor::setAnswerer([&](frmLydEditor &form) {
            for (const QString &field : fields)
                shown.insert(field, form.DocEditor->data().value(field));
            form.reject();
        });
        trigger(command);
        frmLydEditor::setAnswerer({});
        return shown;
    }
};

} // namespace

// "Печать" of the customs answer opens its form on the declaration with its registration.
TEST_F(DesignerForms, ThePrintOfTheAnswerShowsTheRegistration)
{
    const QString nd = typeDeclaration(1);
    answers.push(MessageSeam::OK);
    trigger("mnuFileEdPiStatus"); // the document gets its status
    const QString guid = stored(QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = ?"), {nd}).toString();
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE edpistatus SET Actn = 100, Step = 777, RegId = ?, "
                                                   "DateLastStep = ? WHERE DeclGuid = ?"),
                                    {u("10210000/191226/П000123"), QDateTime(QDate(2026, 12, 19), QTime(10, 5)), guid}));
    const auto fields = designerFields("mnuFileEdPiPrint", {u("Регистрационный номер"), u("Дата регистрации"),
                                                            u("Идентификатор ПИ"), u("Транзитная декларация"),
                                                            u("Код таможенного органа")});
    EXPECT_EQ(fields.value(u("Регистрационный номер")), u("10210000/191226/П000123"));
    EXPECT_EQ(fields.value(u("Дата регистрации")), u("19.12.2026"));
    EXPECT_EQ(fields.value(u("Идентификатор ПИ")), guid);
    EXPECT_EQ(fields.value(u("Транзитная декларация")), nd);
    EXPECT_EQ(fields.value(u("Код таможенного органа")), u("10210000"));
}

// A document without its GUID has no answer to print: the status is shown instead.
TEST_F(DesignerForms, ThePrintOfADocumentWithoutItsGuidShowsItsStatus)
{
    const QString nd = typeDeclaration(1);
    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE QENPRIM SET DeclGuid = NULL WHERE ND = ?"), {nd}));
    answers.push(MessageSeam::OK);
    EXPECT_TRUE(designerFields("mnuFileEdPiPrint", {u("Регистрационный номер")}).isEmpty());
    EXPECT_EQ(answers.texts().last(), kNever);
}

// "Опись документов" of a document without one opens the designer on a new inventory without asking
// and keeps it; the next time the user is asked whether to make it anew, and No shows the kept one.
TEST_F(DesignerForms, TheInventoryIsMadeOnceAndKept)
{
    const QString nd = typeDeclaration(1);
    qsizetype before = answers.texts().size();
    const QStringList fields {u("Номер декларации"), u("Дата декларации")};
    auto first = designerFields("mnuFileOpenInventory", fields);
    EXPECT_EQ(first.value(u("Номер декларации")), nd);
    EXPECT_FALSE(first.value(u("Дата декларации")).isEmpty());
    EXPECT_EQ(answers.texts().mid(before), QStringList());
    const QString kept = stored(QStringLiteral("SELECT XmlData FROM XmlDocs WHERE DeclId = ?"), {nd}).toString();
    EXPECT_TRUE(kept.contains(QStringLiteral("<Inventory>"))) << kept.toStdString();

    ASSERT_TRUE(gArchiveDb->execute(QStringLiteral("UPDATE XmlDocs SET XmlData = ? WHERE DeclId = ?"),
                                    {QString(kept).replace(nd, QStringLiteral("ИЗМЕНЕНО")), nd}));
    answers.push(MessageSeam::No);
    before = answers.texts().size();
    auto second = designerFields("mnuFileOpenInventory", fields);
    EXPECT_EQ(answers.texts().mid(before), QStringList {u("Создать заново?")});
    EXPECT_EQ(second.value(u("Номер декларации")), QStringLiteral("ИЗМЕНЕНО"));
    EXPECT_EQ(count(QStringLiteral("SELECT * FROM XmlDocs WHERE DeclId = ?"), {nd}), 1);
    EXPECT_EQ(answers.unexpected(), 0);
}

// Two documents marked in the journal chooser are not sent: the user is told to choose one before
// anything else is asked or the monitor is reached.
TEST_F(PreliminaryInformationRoad, TwoDocumentsChosenForSendingAreRefused)
{
    const QStringList numbers {typeDeclaration(1), typeDeclaration(1)};
    closeDocumentWindows();
    const qsizetype before = answers.texts().size();
    const bool chosen =
        answerChooser("mnuFileEdPiSend", [&](ChoiceDocForm &chooser) { markInChooser(chooser, numbers); });
    ASSERT_TRUE(chosen) << "the chooser was not shown";
    EXPECT_EQ(answers.texts().mid(before),
              QStringList {u("Внимание!\r\nОтправка отменена. Выберите один документ для отправки.")});
}
