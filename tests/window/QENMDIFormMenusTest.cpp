/*
 * Checks the main window's menu items: their captions and shortcuts, which of them are enabled,
 * and which command each one reaches. Items are found by name and triggered, while answerers in
 * place of the dialogs write short texts to a log that is compared with the expected calls.
 * Message boxes are collected by the fixture's answerer; tests that trigger several items note how
 * many texts there were before and look only at the later ones. Where an item's state depends on
 * the journal or the open document, refreshCommands is called before the state is checked.
 */
#include "MainWindowTestHome.h"

#include "support/FakePrinters.h"
#include "support/StandInDocumentWindow.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/app/ConfigForm.h"
#include "archive/pkx/mdlZAVFormatExchange.h"
#include "foundation/db/Database.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/CalendarForm.h"
#include "foundation/ui/UrlOpenSeam.h"
#include "foundation/ui/FileDialogSeam.h"
#include "window/QENMDIForm.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// One expected menu item. The caption is UTF-8, with its "&" mark and any trailing space, because
// it is compared with the action's text exactly.
struct CaptionCase
{
    const char *name;
    const char *caption;
    const char *key; // portable text of the shortcut, "" for none
};

// Some captions keep oddities that must match: "Вырезать " ends with a space, and the caption of
// mnuEditSum starts with a Latin C followed by Cyrillic letters. Retyping such an entry can break
// the comparison without any visible difference.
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
        // Adds the item's name to a failure message, which would otherwise not say which entry of
        // the table failed.
        SCOPED_TRACE(c.name);
        QAction *action = form.item(QString::fromLatin1(c.name));
        // Stops here if the item is unknown, since the next lines use the pointer.
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption));
        // An empty key text makes an empty sequence, so the entries without a key also check that
        // the item has no shortcut.
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.key)));
    }
    // "Cумма" begins with a Latin capital C.
    EXPECT_EQ(form.item(QStringLiteral("mnuEditSum"))->text().at(0), QLatin1Char('C'));
    QStringList titles;
    for (QAction *top : form.menuBar()->actions())
        titles << top->text();
    // The order counts as well: these are the menus from left to right.
    EXPECT_EQ(titles, QStringList({QStringLiteral("&Документ"), QStringLiteral("Правка"), QStringLiteral("&Справка"),
                                   QStringLiteral("Сервис"), QStringLiteral("Окно"), QStringLiteral("&Помощь")}));
}

// Checks the freshly built window, with no journal set and no refresh. An item that gets its
// command, or loses it, has to move between the two lists.
TEST_F(QENMDIFormMenus, OnlyItemsWithoutACommandAreDisabled)
{
    QENMDIForm form;
    for (const char *name : {"mnuQuickDoc", "FromARM_1", "mnuArcExternalCommand_0", "cmdToTTSBase"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(form.item(QString::fromLatin1(name))->isEnabled());
    }
    // Every subsystem's commands work at once.
    for (const char *name : {"mnuFileOpen_0", "mnuFileOpen_3", "mnuFileDiskWrite", "mnuFileDiskRead", "mnuEditAuto_0",
                             "mnuSettingsOpen", "mnuArcUnlock", "cmdNew", "mnuFileExit", "mnuArcRepair",
                             "mnuArcExternalSyncAuto", "mnuSetupCheck", "mnuHelpAbout", "mnuArrange_0", "mnuCloseAll",
                             "mnuToolsOrderRenew", "SubMnuHelp_0", "mnuToZavFormat", "mnuFinance", "ClassMenu_3", "mnuStalmap", "mnuFromLetter",
                             "mnuFromWaybill", "InfoTnvd", "mnuCalendar", "mnuServiceReportsOpen", "mnuMigrate2005Arc",
                             "mnuFileOpenInventory", "mnuFileEdPiSend", "mnuFileEdPiSendAnnul", "mnuFileEdPiPrint"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(form.item(QString::fromLatin1(name))->isEnabled());
    }
}

namespace {

// Each command used below records its call.
void recordHooks(QStringList &log)
{
    // Each answerer below keeps a copy of this function, and the copies all refer to the caller's
    // log. The log must therefore live as long as a command can reach one of them.
    auto note = [&log](const QString &text) { log << text; };
    RPTAdjust1Form::setAnswerer([note](RPTAdjust1Form &) { note(QStringLiteral("ShowPrintSetup")); });
    FakePrinters::install({QStringLiteral("Лазерный")}, QStringLiteral("Лазерный"));
    PrintForm::setAnswerer([note](PrintForm &form) { note(QStringLiteral("ShowPrintForm %1").arg(form.ShowMode)); });
    // Returns no files, which is what a cancelled dialog gives, so the command ends after its
    // title has been logged.
    FileDialogSeam::setFilesPicker([note](const QString &title, const QString &, const QString &, bool) {
        note(QStringLiteral("files ") + title);
        return QStringList();
    });
    // The disk write asks the journal chooser for writing when no document window is open; the package
    // write asks it for the documents of the current journal.
    ChoiceDocForm::setAnswerer([note](ChoiceDocForm &chooser) {
        // One chooser serves several commands, so its purpose decides the text. For the package
        // write the journal type is logged too: with journal 2 current the text is "package
        // chooser 2".
        if (chooser.PurposeOfSelection == ChoiceDocForm::PurposeWriteDisk)
            note(QStringLiteral("chooser %1").arg(chooser.PurposeOfSelection));
        else if (chooser.PurposeOfSelection == 33)
            note(QStringLiteral("transfer statements"));
        else
            note(QStringLiteral("package chooser %1").arg(chooser.nTypeArcDoc));
    });
}

// The help pages of the window's program folder; only the page of topic 5 is there.
void helpPagesIn(const TempHome &home, QStringList &log)
{
    QDir().mkpath(home.filePath(QStringLiteral("help")));
    // The page stays empty, since it only has to exist. This is the page that the SubMnuHelp_5
    // case expects to be opened.
    QFile page(home.filePath(QStringLiteral("help/topic-33.html")));
    page.open(QIODevice::WriteOnly);
    AppFolders::setProgramDir(home.path());
    // Only the file name is logged, because the temporary folder differs from run to run.
    // Returning true reports the page as opened.
    UrlOpenSeam::setOpener([&log](const QUrl &url) {
        log << QStringLiteral("open ") + url.fileName();
        return true;
    });
}

// One menu item and the complete log expected after triggering it once.
struct HookCase
{
    const char *item;
    QStringList calls;
};

} // namespace

TEST_F(QENMDIFormMenus, EnabledItemsReachTheirCommands)
{
    // The archive and the system database are open when the main window loads, as at start-up.
    for (const char *name : {"QEN", "SYSQEN"}) {
        const QString file = home.filePath(QString::fromLatin1(name) + QStringLiteral(".db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QString::fromLatin1(name), file));
        // A reference to the global pointer itself, so the assignment below fills gArchiveDb for
        // "QEN" and gSystemDb for "SYSQEN".
        auto &db = QLatin1String(name) == QLatin1String("QEN") ? gArchiveDb : gSystemDb;
        db = std::make_unique<Database>();
        ASSERT_TRUE(db->open(file));
    }
    // The guard also runs when an ASSERT leaves the test early. It is declared before the window,
    // and locals are destroyed in reverse order, so the databases are closed only after the window
    // is gone.
    const auto closeDatabases = qScopeGuard([] {
        FileDialogSeam::setFilesPicker({});
        gArchiveDb.reset();
        gSystemDb.reset();
    });
    QStringList log;
    recordHooks(log);
    helpPagesIn(home, log);
    QENMDIForm form;
    // Journal 2 is the one that the package chooser case expects in its text.
    form.setDocId(2);
    // A document of the journal is open: its commands (printing) are offered.
    showStandInDocumentWindow(form.mdiArea(), 2, QStringLiteral("D-1"));
    const QList<HookCase> cases = {
        {"SubMnuHelp_5", {"open topic-33.html"}},
        {"mnuToZavFormat", {"package chooser 2"}},
        {"mnuServiceReportsOpen", {"ShowPrintSetup"}},
        {"mnuFilePrint", {"ShowPrintForm 1"}},
        {"mnuFileFromGTD", {"files Выбор файла для загрузки"}},
        {"cmdToDisk", {"chooser 1"}},
    };
    for (const HookCase &c : cases) {
        SCOPED_TRACE(c.item);
        log.clear();
        QAction *action = form.item(QString::fromLatin1(c.item));
        // Brings the enabled state up to date with the present journal and document before it is
        // checked; a disabled action would ignore the trigger.
        form.refreshCommands();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(log, c.calls);
        // A command may leave another journal current, so journal 2 is set again for the next
        // case.
        if (form.DocId() != 2)
            form.setDocId(2);
    }
    // The print dialog opened without a report object says printing is off; nothing else is said.
    EXPECT_EQ(answers.texts(), QStringList({QStringLiteral("Неверен путь к каталогу JEP или нарушена структура его "
                                                           "подкаталогов\r\nМеханизм печати отключен.")}));
}

// The external archive's items call its routines: without a folder for the
// external archive each says so, and the migration of a working archive that
// is not there says it could not open it.
TEST_F(QENMDIFormMenus, ExternalArchiveItemsCallTheExternalArchive)
{
    QENMDIForm form;
    form.setDocId(2);
    struct Case
    {
        const char *item;
        // Only the beginning is compared, so a message may go on with details after it.
        const char *said; // the start of the first message
    };
    const char *noFolder = "Путь к внешнему архиву указан неверно. Изменить конфигурацию?";
    const Case cases[] = {
        {"mnuExtArcServ_0", noFolder},
        {"mnuExtArcServ_1", noFolder},
        {"mnuExternalLocal_1", noFolder},
        {"mnuArcExternalExchange_1", noFolder},
        {"mnuMigrate2005External", "Нет внешнего архива."},
        {"mnuMigrate2005Arc", "Ошибка 3024 при попытке открыть для миграции базу данных Рабочий архив"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        // Texts pile up over the whole loop, so the count before the trigger marks where this
        // item's messages begin.
        const qsizetype before = answers.texts().size();
        QAction *action = form.item(QString::fromLatin1(c.item));
        form.refreshCommands();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        const QStringList said = answers.texts().mid(before);
        // Without this check first() would be called on an empty list if the item said nothing.
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(said.first().startsWith(QString::fromUtf8(c.said))) << said.join(QLatin1Char('|')).toStdString();
    }
}

// "Календарь" puts the day picked into the date box that has the focus; in any other box it opens nothing.
TEST_F(QENMDIFormMenus, TheCalendarFillsTheFocusedDateBox)
{
    QENMDIForm form;
    // A window of its own, not a document of the main window: the command has to find the box by
    // the keyboard focus.
    QWidget page;
    auto *date = new QLineEdit(&page);
    // The two boxes are of the same class and differ only in name and focus.
    date->setObjectName(QStringLiteral("tDate_1"));
    auto *other = new QLineEdit(&page);
    other->setObjectName(QStringLiteral("tGoods_14"));
    page.setLayout(new QVBoxLayout);
    page.layout()->addWidget(date);
    page.layout()->addWidget(other);
    page.show();
    page.activateWindow();
    // Focus takes effect only in the active window, so without this wait the setFocus calls below
    // might not move it yet.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    int shown = 0;
    CalendarForm::setAnswerer([&shown](CalendarForm &calendar) {
        ++shown;
        // The calendar gives a two-digit year and the box must show four digits: "05.03.25"
        // becomes "05.03.2025".
        calendar.DateResult = QStringLiteral("05.03.25");
    });
    QAction *calendar = form.item(QStringLiteral("mnuCalendar"));
    form.refreshCommands();
    ASSERT_TRUE(calendar->isEnabled());
    // The box that is no date box comes first, so a count of 0 proves that the calendar stayed
    // closed, and the later count of 1 belongs to the date box alone.
    other->setFocus();
    calendar->trigger();
    EXPECT_EQ(shown, 0);
    date->setFocus();
    calendar->trigger();
    // The answerer refers to the local counter and is not removed by the fixture.
    CalendarForm::setAnswerer({});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(date->text(), QStringLiteral("05.03.2025"));
    EXPECT_EQ(other->text(), QString());
}

// A conversion that a journal does not support must show one box and open no chooser. A supported
// one must open the chooser and show no box.
TEST_F(QENMDIFormMenus, JournalsWithoutTheCommandOnlySaySo)
{
    QStringList log;
    recordHooks(log);
    QENMDIForm form;
    struct Case
    {
        int docId;
        const char *item;
        QString call;   // "" when nothing is called
        QString box;    // "" when no box is shown
    };
    // For journal 3, mnuFromTrainDoc opens the chooser, which logs "transfer statements", and no
    // box appears. For journal 5 the same item leaves the log empty and shows its refusal. The
    // first two rows expect neither a call nor a box.
    const QList<Case> cases = {
        {0, "mnuFileMoveInJournal", QString(), QString()}, // no archive: nothing to move
        {7, "mnuFileMoveInJournal", QString(), QString()},
        {9, "mnuFileMoveInJournal", QString(), QStringLiteral("Не предусмотрено для этого журнала.")},
        {15, "mnuFileMoveInJournal", QString(), QStringLiteral("Не предусмотрено для этого журнала.")},
        {-1, "mnuFromTrainDoc", QStringLiteral("transfer statements"), QString()},
        {3, "mnuFromTrainDoc", QStringLiteral("transfer statements"), QString()},
        {5, "mnuFromTrainDoc", QString(),
         QStringLiteral("Конвертирование из передаточной ведомости в этот журнал не предусмотрено")},
        {8, "mnuFromLetter", QString(), QStringLiteral("Конвертирование из писем в этот журнал не предусмотрено")},
        {10, "mnuFromWaybill", QString(), QStringLiteral("Конвертирование из накладных в этот журнал не предусмотрено")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.item).arg(c.docId).toStdString());
        // Each case enters its journal from -1, so nothing of the previous case's journal carries
        // over.
        form.setDocId(-1);
        form.setDocId(c.docId);
        log.clear();
        const qsizetype before = answers.texts().size();
        form.item(QString::fromLatin1(c.item))->trigger();
        // The whole log is compared, so a second call or one to another command fails the case
        // too.
        EXPECT_EQ(log, c.call.isEmpty() ? QStringList() : QStringList {c.call});
        const QStringList boxes = answers.texts().mid(before);
        EXPECT_EQ(boxes, c.box.isEmpty() ? QStringList() : QStringList {c.box});
    }
}

TEST_F(QENMDIFormMenus, SettingsCommandLeavesTheJournalAndComesBackToIt)
{
    QList<int> pages;
    QList<int> journals;
    QENMDIForm form;
    // Runs while the settings dialog is open, so it sees the journal as it is at that moment.
    // Rejecting the dialog makes this the cancelled path.
    ConfigForm::setAnswerer([&](ConfigForm &dialog) {
        pages << dialog.ConfigTab->currentIndex();
        journals << form.DocId();
        dialog.reject();
    });
    ASSERT_TRUE(form.item(QStringLiteral("mnuSettingsOpen"))->isEnabled());
    form.setDocId(6);
    form.item(QStringLiteral("mnuSettingsOpen"))->trigger();
    ConfigForm::setAnswerer({});
    // A single entry shows that the dialog opened once, and its value that it opened on the first
    // page.
    EXPECT_EQ(pages, QList<int>({0}));
    EXPECT_EQ(journals, QList<int>({-1})); // the journal is left while the settings are open
    EXPECT_EQ(form.DocId(), 6);            // and reopened afterwards
}
