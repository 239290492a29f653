#include "MainWindowTestHome.h"

#include "window/QENMDIForm.h"

#include <QAction>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {

struct CaptionCase
{
    const char *name;
    const char *caption;
    const char *key; // portable text of the shortcut, "" for none
};

const CaptionCase kCaptions[] = {
    {"mnuDocument", "&Документ", ""},
    {"mnuEdit", "Правка", ""},
    {"Info", "&Справка", ""},
    {"mnuService", "Сервис", ""},
    {"mnuWindows", "Окно", ""},
    {"mnuHelp_0", "&Помощь", ""},
    {"mnuFileOpen_0", "Новый...", ""},
    {"mnuFileOpen_1", "Открыть последний", ""},
    {"mnuFileOpen_2", "Открыть форму", ""},
    {"mnuFileOpen_3", "Открыть...", ""},
    {"mnuFileMoveInJournal", "Перенести в журнал...", ""},
    {"mnuExportToTransp_0", "Новый транспортный документ (из текущей декларации)...", ""},
    {"mnuFileEdPi", "ЭД Предварительная информация", ""},
    {"mnuFileDisk", "Прочитать с диска (из других документов)", ""},
    {"mnuFileDiskFrom_0", "Из tir6", ""},
    {"mnuFromTrainDoc", "Конвертировать из передаточной ведомости", "Ctrl+P"},
    {"mnuFromLetter", "Конвертировать из письма (инвойса и накладных)", "Ctrl+L"},
    {"mnuToZavFormat", "Записать на диск в формате Zav ...", ""},
    {"mnuFileSaveQn", "Записать в файл Зилмор", ""},
    {"mnuFileExit", "Выход", ""},
    {"mnuEditClipBoard_0", "Вырезать ", ""},
    {"mnuEditClipBoard_1", "Копировать", "Ctrl+Ins"},
    {"mnuEditClipBoard_2", "Вставить", "Shift+Ins"},
    {"mnuEditClipBoard_3", "Удалить", ""},
    {"mnuSpreadGrafatoRecords", "Копировать во все товары", "Shift+F5"},
    {"mnuEditSum", "C\u0443мма по товарам", "Shift+F7"},
    {"mnuDefaults_0", "Запомнить как образец", "Ctrl+F8"},
    {"mnuDefaults_1", "Вставить образец", "Shift+F8"},
    {"mnuEditAuto_0", "Классификатор", "F4"},
    {"mnuEditAuto_1", "Заполнение табличной графы", "F5"},
    {"mnuEditAuto_2", "Автозаполнение графы", "F9"},
    {"mnuEditAuto_3", "Автозаполнение граф", "Shift+F9"},
    {"mnuEditAuto_4", "Константы", "F8"},
    {"mnuEditValutaCalc", "Пересчёт валют и калькулятор", "F7"},
    {"InfoTnvd", "&ТН ВЭД", ""},
    {"ClassMMenu", "&Классификаторы", ""},
    {"ClassMenu_0", "Валюты", ""},
    {"ClassMenu_4", "Ж.-д. станции и таможенные посты (добавление)", ""},
    {"ClassMenu_10", "Единицы Измерения", ""},
    {"mnuFinance", "Zav-Финансы", ""},
    {"mnuSettingsOpen", "Настройка", ""},
    {"mnuArc", "Архив", ""},
    {"mnuArcUnlock", "Разблокировать архив", ""},
    {"mnuVisibilityRestoreCommand_5", "В журнале Вывоз товаров", ""},
    {"mnuArcExternalSyncAuto", "Следить за внешним архивом", ""},
    {"mnuMigrate2005Arc", "Рабочий архив", ""},
    {"mnuSetupCheck", "Проверка целостности", ""},
    {"mnuArrange_3", "Упорядочить значки", ""},
    {"mnuCloseAll", "Закрыть все", ""},
    {"mnuHelpRunTeamViewer", "Удалённая поддержка", ""},
    {"SubMnuHelp_8", "Подсказка", "F1"},
    {"mnuHelpAbout", "О программе...", ""},
};

} // namespace

using QENMDIFormMenus = MainWindowTestHome;

TEST_F(QENMDIFormMenus, ItemsCarryTheirCaptionsAndShortcuts)
{
    QENMDIForm form;
    for (const CaptionCase &c : kCaptions) {
        SCOPED_TRACE(c.name);
        QAction *action = form.item(QString::fromLatin1(c.name));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
    }
    // "Cумма" begins with a Latin capital C.
    EXPECT_EQ(form.item(QStringLiteral("mnuEditSum"))->text().at(0), QLatin1Char('C'));
    QStringList titles;
    for (QAction *top : form.menuBar()->actions())
        titles << top->text();
    EXPECT_EQ(titles, QStringList({QStringLiteral("&Документ"), QStringLiteral("Правка"), QStringLiteral("&Справка"),
                                   QStringLiteral("Сервис"), QStringLiteral("Окно"), QStringLiteral("&Помощь")}));
}

TEST_F(QENMDIFormMenus, ItemsOfMissingSubsystemsAreDisabled)
{
    QENMDIForm form;
    // Nothing registered: these wait for their subsystems; the ones without any command stay off.
    for (const char *name : {"mnuFileOpen_0", "mnuFileOpen_3", "mnuFileDiskWrite", "mnuFileDiskRead", "mnuEditAuto_0",
                             "ClassMenu_3", "mnuCalendar", "mnuSettingsOpen", "mnuArcUnlock", "SubMnuHelp_0",
                             "mnuFilePrint", "cmdNew", "cmdPrint", "cmdTovar_0", "mnuQuickDoc", "FromARM_1",
                             "mnuArcExternalCommand_0", "cmdToTTSBase"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(form.item(QString::fromLatin1(name))->isEnabled());
    }
    // The shell's own commands work without them.
    for (const char *name : {"mnuFileExit", "mnuArcRepair", "mnuArcExternalSyncAuto", "mnuSetupCheck", "mnuHelpAbout",
                             "mnuArrange_0", "mnuCloseAll", "mnuToolsOrderRenew"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(form.item(QString::fromLatin1(name))->isEnabled());
    }
    // A subsystem registered later turns its items on when the menu is next opened.
    MainServices().NewDocument = [] { return false; };
    form.refreshCommands();
    EXPECT_TRUE(form.item(QStringLiteral("mnuFileOpen_0"))->isEnabled());
}

namespace {

// Every service used below records its call.
void recordServices(QStringList &log)
{
    auto &s = MainServices();
    auto note = [&log](const QString &text) { log << text; };
    s.EditCommand = [note](int i) { note(QStringLiteral("EditCommand %1").arg(i)); };
    s.EditAutoCommand = [note](QWidget *, int i) { note(QStringLiteral("EditAutoCommand %1").arg(i)); };
    s.ActiveControlSample = [note](int i) { note(QStringLiteral("ActiveControlSample %1").arg(i)); };
    s.CloseGrafa = [note](QWidget *, bool close) { note(QStringLiteral("CloseGrafa %1").arg(close)); };
    s.SaveCurrentDocument = [note] { note(QStringLiteral("SaveCurrentDocument")); };
    s.ShowGoodsSum = [note](QWidget *) { note(QStringLiteral("ShowGoodsSum")); };
    s.FindAndCallClassif = [note](int flags, const QString &object) {
        note(QStringLiteral("FindAndCallClassif %1 %2").arg(flags).arg(object));
    };
    s.ExternalArcExchange = [note](int mode, bool flag) {
        note(QStringLiteral("ExternalArcExchange %1 %2").arg(mode).arg(flag));
    };
    s.ShowHelp = [note](int topic) { note(QStringLiteral("ShowHelp %1").arg(topic)); };
    s.UnlockArchive = [note](bool ask) { note(QStringLiteral("UnlockArchive %1").arg(ask)); };
    s.ToZAVFormat = [note](int docId) { note(QStringLiteral("ToZAVFormat %1").arg(docId)); };
    s.ExportToTransp = [note](int i) { note(QStringLiteral("ExportToTransp %1").arg(i)); };
    s.ShowPrintSetup = [note] { note(QStringLiteral("ShowPrintSetup")); };
    s.PrintDocument = [note] { note(QStringLiteral("PrintDocument")); };
    s.ShowPrintForm = [](int) {};
    s.ChooseDocument = [](MainWindowServices::DocumentChoice &) {};
    s.ShowSaveAsDialog = [] { return false; };
    s.WriteDocumentsToDisk = [note] {
        note(QStringLiteral("WriteDocumentsToDisk"));
        return true;
    };
    s.DiskReadXml = [note] { note(QStringLiteral("DiskReadXml")); };
    s.RestoreDefaultVisibility = [note](int i) { note(QStringLiteral("RestoreDefaultVisibility %1").arg(i)); };
    s.BackupNow = [note](const QString &) { note(QStringLiteral("BackupNow")); };
    s.ConvertFromLetter = [note] { note(QStringLiteral("ConvertFromLetter")); };
    s.ConvertFromWaybillOnly = [note] { note(QStringLiteral("ConvertFromWaybillOnly")); };
    s.EdPiSend = [note] { note(QStringLiteral("EdPiSend")); };
    s.CalendarForControl = [note] { note(QStringLiteral("CalendarForControl")); };
    s.MigrateArchive2005 = [note](const QString &, bool ask) {
        note(QStringLiteral("MigrateArchive2005 %1").arg(ask));
        return true;
    };
}

struct HookCase
{
    const char *item;
    QStringList calls;
};

} // namespace

TEST_F(QENMDIFormMenus, EnabledItemsReachTheirCommands)
{
    QStringList log;
    recordServices(log);
    QENMDIForm form;
    form.setDocId(2);
    const QList<HookCase> cases = {
        {"mnuEditClipBoard_2", {"EditCommand 2"}},
        {"mnuEditAuto_3", {"EditAutoCommand 3"}},
        {"mnuDefaults_1", {"ActiveControlSample 1"}},
        {"mnuCloseGrafa_0", {"CloseGrafa 1"}},
        {"mnuCloseGrafa_1", {"CloseGrafa 0"}},
        {"mnuEditSum", {"SaveCurrentDocument", "ShowGoodsSum"}},
        {"ClassMenu_3", {"FindAndCallClassif 1 NO_FORM;;STATIONS_JOIN"}},
        {"ClassMenu_10", {"FindAndCallClassif 1 NO_FORM;;EDIZM"}},
        {"mnuExternalLocal_1", {"ExternalArcExchange 1 0"}},
        {"mnuArcExternalExchange_1", {"ExternalArcExchange 1 0"}},
        {"mnuMigrate2005External", {"ExternalArcExchange 2 1"}},
        {"mnuMigrate2005Arc", {"MigrateArchive2005 1"}},
        {"SubMnuHelp_5", {"ShowHelp 5"}},
        {"mnuArcUnlock", {"UnlockArchive 1"}},
        {"mnuToZavFormat", {"ToZAVFormat 2"}},
        {"mnuExportToTransp_1", {"ExportToTransp 1"}},
        {"mnuServiceReportsOpen", {"ShowPrintSetup"}},
        {"mnuFilePrint", {"PrintDocument"}},
        {"mnuFileFromGTD", {"DiskReadXml"}},
        {"mnuFromLetter", {"ConvertFromLetter"}},
        {"mnuFromWaybill", {"ConvertFromWaybillOnly"}},
        {"mnuFileEdPiSend", {"EdPiSend"}},
        {"mnuCalendar", {"CalendarForControl"}},
        {"cmdToDisk", {"WriteDocumentsToDisk"}},
        {"mnuArcBackupMake", {"SaveCurrentDocument", "BackupNow"}},
    };
    for (const HookCase &c : cases) {
        SCOPED_TRACE(c.item);
        log.clear();
        QAction *action = form.item(QString::fromLatin1(c.item));
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(log, c.calls);
        if (form.DocId() != 2)
            form.setDocId(2);
    }
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(QENMDIFormMenus, JournalsWithoutTheCommandOnlySaySo)
{
    QStringList log;
    recordServices(log);
    MainServices().SaveCurrentDocument = {};
    MainServices().MoveDocumentToJournal = [&log] { log << QStringLiteral("MoveDocumentToJournal"); };
    MainServices().MoveTirToJournal = [&log] { log << QStringLiteral("MoveTirToJournal"); };
    MainServices().ConvertFromTrainDoc = [&log] { log << QStringLiteral("ConvertFromTrainDoc"); };
    MainServices().UnloadDocumentForms = [] { return true; };
    QENMDIForm form;
    struct Case
    {
        int docId;
        const char *item;
        QString call;   // "" when only the box is shown
        QString box;
    };
    const QList<Case> cases = {
        {0, "mnuFileMoveInJournal", QStringLiteral("MoveDocumentToJournal"), QString()},
        {7, "mnuFileMoveInJournal", QStringLiteral("MoveTirToJournal"), QString()},
        {9, "mnuFileMoveInJournal", QString(), QStringLiteral("Не предусмотрено для этого журнала.")},
        {15, "mnuFileMoveInJournal", QString(), QStringLiteral("Не предусмотрено для этого журнала.")},
        {-1, "mnuFromTrainDoc", QStringLiteral("ConvertFromTrainDoc"), QString()},
        {3, "mnuFromTrainDoc", QStringLiteral("ConvertFromTrainDoc"), QString()},
        {5, "mnuFromTrainDoc", QString(),
         QStringLiteral("Конвертирование из передаточной ведомости в этот журнал не предусмотрено")},
        {8, "mnuFromLetter", QString(), QStringLiteral("Конвертирование из писем в этот журнал не предусмотрено")},
        {10, "mnuFromWaybill", QString(), QStringLiteral("Конвертирование из накладных в этот журнал не предусмотрено")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.item).arg(c.docId).toStdString());
        form.setDocId(-1);
        form.setDocId(c.docId);
        log.clear();
        const qsizetype before = answers.texts().size();
        form.item(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(log, c.call.isEmpty() ? QStringList() : QStringList {c.call});
        const QStringList boxes = answers.texts().mid(before);
        EXPECT_EQ(boxes, c.box.isEmpty() ? QStringList() : QStringList {c.box});
    }
}

TEST_F(QENMDIFormMenus, SettingsCommandLeavesTheJournalAndComesBackToIt)
{
    QList<int> pages;
    QList<int> switched;
    QENMDIForm::setConfigFormOpener([&pages](int page) {
        pages << page;
        return true;
    });
    MainServices().SwitchJournal = [&switched](int docId) { switched << docId; };
    QENMDIForm form;
    ASSERT_TRUE(form.item(QStringLiteral("mnuSettingsOpen"))->isEnabled());
    form.setDocId(6);
    form.item(QStringLiteral("mnuSettingsOpen"))->trigger();
    EXPECT_EQ(pages, QList<int>({0}));
    EXPECT_EQ(form.DocId(), -1);
    EXPECT_EQ(switched, QList<int>({6})); // the journal left is reopened
}
