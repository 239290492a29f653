/*
 * Fills the main window with its menus and toolbar from name and caption lists held in the code,
 * and returns the tables through which the rest of the program reaches them. Build makes one
 * MenuBuilder and hands it from function to function; whatever is added goes into the menu on top
 * of the builder's stack, so the order of calls sets both the nesting and the order on screen. The
 * toolbar is built last and writes into the same action table as the menus, so a name must be
 * unique across both. No signal is connected here.
 */
#include "window/QENMDIFormMenus.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <vector>

namespace QENMDIFormMenus {
namespace {

// Adds items to the menu on top of its stack; sub-menus are pushed and popped.
class MenuBuilder
{
public:
    // The stack starts empty, so menu() must run first: item(), sub() and line() read the top of
    // the stack, which is undefined behaviour on an empty vector.
    MenuBuilder(QMainWindow *window, Items &items)
        : m_window(window)
        , m_items(items)
    {
    }

    void menu(const char *name, const char *caption)
    {
        // Dropping the whole stack means a top-level menu needs no end(): starting "mnuEdit"
        // simply abandons "mnuDocument" as the place where items go.
        m_stack.clear();
        QMenu *menu = m_window->menuBar()->addMenu(QString::fromUtf8(caption));
        remember(name, menu);
        m_stack.push_back(menu);
    }

    // The new sub-menu takes the items that follow until the matching end(). Calls nest, as in the
    // archive menu, where "mnuClassifStores" is opened while "mnuArc" is still open.
    void sub(const char *name, const char *caption)
    {
        QMenu *menu = m_stack.back()->addMenu(QString::fromUtf8(caption));
        remember(name, menu);
        m_stack.push_back(menu);
    }

    // Pops the stack only; the menu itself stays in its parent. One end() too many removes the
    // top-level menu, and the next item() then has no menu to go into.
    void end() { m_stack.pop_back(); }

    // Adds one command and files it under its name. QHash::insert replaces the value of a key it
    // already has, so a repeated name would leave the first action visible in its menu but out of
    // reach through the table.
    void item(const char *name, const char *caption, const QKeySequence &key = QKeySequence())
    {
        QAction *action = m_stack.back()->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromUtf8(name));
        if (!key.isEmpty())
            action->setShortcut(key);
        m_items.actions.insert(action->objectName(), action);
    }

    // A separator without a name is drawn but gets no table entry. A named one can be looked up
    // like a command, for instance to hide it together with the group it closes.
    void line(const char *name = nullptr)
    {
        QAction *action = m_stack.back()->addSeparator();
        if (name) {
            action->setObjectName(QString::fromUtf8(name));
            m_items.actions.insert(action->objectName(), action);
        }
    }

private:
    // A menu is two objects: the QMenu, and the menuAction() that stands for it in the bar or
    // parent menu. Both get the same name and each goes into its own table, because hiding or
    // disabling the entry is done through the action, while its contents belong to the QMenu.
    void remember(const char *name, QMenu *menu)
    {
        const QString text = QString::fromUtf8(name);
        menu->setObjectName(text);
        menu->menuAction()->setObjectName(text);
        m_items.menus.insert(text, menu);
        m_items.actions.insert(text, menu->menuAction());
    }

    QMainWindow *m_window;
    // A reference, so entries land directly in the caller's Items, which must outlive the builder.
    Items &m_items;
    // Runs from the top-level menu to the innermost open sub-menu. The pointers are borrowed: Qt's
    // parent objects own the menus, and popping deletes nothing.
    std::vector<QMenu *> m_stack;
};

// Expects a top-level menu to be open and leaves the stack as it found it, so that
// buildDocumentDiskItems can go on filling the same menu.
void buildDocumentFileItems(MenuBuilder &b)
{
    b.item("mnuFileOpen_0", "Новый...");
    b.item("mnuFileOpen_1", "Открыть последний");
    // The sub-menu itself takes index 2 in the mnuFileOpen run. Indexes belong to names, not
    // positions: mnuFileOpen_3 comes after mnuFileOpenInventory, and mnuFileOpenDKD goes from 0 to
    // 2.
    b.sub("mnuFileOpen_2", "Открыть форму");
    b.item("mnuFileOpenDKD_0", "Основная форма");
    b.item("mnuFileOpenDKD_2", "Список товаров");
    b.end();
    b.item("mnuFileOpenInventory", "Опись документов");
    b.item("mnuFileOpen_3", "Открыть...");
    b.line("mnuFileLine1");
    b.item("mnuFileSave", "Сохранить");
    b.item("mnuFileSaveAs", "Сохранить как...");
    b.line("mnuFileSave_Line");
    b.item("mnuFileMoveInJournal", "Перенести в журнал...");
    b.line("mnuFileMoveInJournal_Line");
    b.item("mnuExportToTransp_0", "Новый транспортный документ (из текущей декларации)...");
    b.item("mnuExportToTransp_1", "Новый транспортный документ...");
    b.item("mnuQuickDoc", "Быстрое заполнение документов");
    b.sub("mnuFileEdPi", "ЭД Предварительная информация");
    b.item("mnuFileEdPiStatus", "Состояние отправки");
    b.item("mnuFileEdPiLog", "Протокол отправки");
    b.item("mnuFileEdPiSend", "Отправить документ");
    b.item("mnuFileEdPiSendAnnul", "Отправить аннулирование");
    b.item("mnuFileEdPiPrint", "Печать");
    b.end();
    b.line("mnuFileEdPiLine");
}

void buildDocumentDiskItems(MenuBuilder &b)
{
    b.item("mnuFileDiskWrite", "Записать на диск");
    b.item("mnuFileDiskView", "Просмотр на диске");
    b.item("mnuFileDiskRead", "Прочитать с диска");
    b.item("mnuFileDiskViewXml", "Просмотр на диске XML");
    b.item("mnuFileDiskReadXml", "Прочитать с диска из XML");
    b.sub("mnuFileDisk", "Прочитать с диска (из других документов)");
    b.item("mnuFileDiskFrom_0", "Из tir6");
    b.end();
    b.line("mnuFileImportLine");
    b.item("mnuFileFromGTD", "Прочитать из файла ДТ");
    b.sub("mnuFromARM", "Конвертировать из Кварнис");
    b.item("FromARM_0", "Из ДТ");
    b.item("FromARM_1", "Из ВТТ");
    b.item("FromARM_2", "Из TIR");
    b.end();
    b.item("mnuFromWaybill", "Конвертировать из международной накладной");
    // Ctrl+P belongs to this conversion, and mnuFilePrint below has no key. Giving both the same
    // sequence would make it ambiguous, and Qt then triggers neither action.
    b.item("mnuFromTrainDoc", "Конвертировать из передаточной ведомости", QKeySequence(Qt::CTRL | Qt::Key_P));
    b.item("mnuFromLetter", "Конвертировать из письма (инвойса и накладных)", QKeySequence(Qt::CTRL | Qt::Key_L));
    b.line("LineConv");
    b.item("mnuExternalLocal_0", "Записать во внешний архив");
    b.item("mnuExternalLocal_1", "Прочитать из внешнего архива");
    b.line("ExtLocalLine");
    b.item("mnuToZavFormat", "Записать на диск в формате Zav ...");
    b.item("mnuFromZavFormat", "Прочитать с диска из формата Zav ...");
    b.line("LineZavFmt");
    b.item("mnuFileSaveQn", "Записать в файл Зилмор");
    b.item("mnuFileFromQn", "Прочитать из файла Зилмор");
    b.line("mnuLineFileQn");
    b.item("mnuFilePrintSetup", "Настройка печати");
    b.item("mnuFilePrint", "Печать");
    b.line("mnuFileLine3");
    b.item("mnuFileExit", "Выход");
}

void buildEditMenu(MenuBuilder &b)
{
    b.menu("mnuEdit", "Правка");
    b.item("mnuEditClipBoard_0", "Вырезать ");
    b.item("mnuEditClipBoard_1", "Копировать", QKeySequence(Qt::CTRL | Qt::Key_Insert));
    b.item("mnuEditClipBoard_2", "Вставить", QKeySequence(Qt::SHIFT | Qt::Key_Insert));
    b.item("mnuEditClipBoard_3", "Удалить");
    b.line();
    b.item("mnuEditPunchData", "Копировать в другие документы...");
    b.item("mnuSpreadGrafatoRecords", "Копировать во все товары", QKeySequence(Qt::SHIFT | Qt::Key_F5));
    b.item("mnuEditSum", "Cумма по товарам", QKeySequence(Qt::SHIFT | Qt::Key_F7)); // Latin C, as the design has it
    b.line();
    b.item("mnuDefaults_0", "Запомнить как образец", QKeySequence(Qt::CTRL | Qt::Key_F8));
    b.item("mnuDefaults_1", "Вставить образец", QKeySequence(Qt::SHIFT | Qt::Key_F8));
    b.item("mnuCloseGrafa_0", "Закрыть графу");
    b.item("mnuCloseGrafa_1", "Исключить графу");
    b.line();
    // Function keys are reused with modifiers: F8, Ctrl+F8 and Shift+F8 are three separate
    // commands in this menu. Check a new key against the whole set, including F1, Ctrl+P and
    // Ctrl+L in the other menus.
    b.item("mnuEditAuto_0", "Классификатор", QKeySequence(Qt::Key_F4));
    b.item("mnuEditAuto_1", "Заполнение табличной графы", QKeySequence(Qt::Key_F5));
    b.item("mnuEditAuto_2", "Автозаполнение графы", QKeySequence(Qt::Key_F9));
    b.item("mnuEditAuto_3", "Автозаполнение граф", QKeySequence(Qt::SHIFT | Qt::Key_F9));
    b.item("mnuEditAuto_4", "Константы", QKeySequence(Qt::Key_F8));
    b.line();
    b.item("mnuEditValutaCalc", "Пересчёт валют и калькулятор", QKeySequence(Qt::Key_F7));
    b.item("mnuSaveFirmsAttrib", "Пополнить архив фирм");
}

void buildInfoMenu(MenuBuilder &b)
{
    // The position of a caption becomes the number in its name: "Валюты" is ClassMenu_0 and
    // "Единицы Измерения" is ClassMenu_10. Inserting a caption in the middle renames all that
    // follow, so code that looks them up by name would get another classifier.
    static const char *const classifiers[] = {
        "Валюты", "Страны мира", "Таможенные посты", "Ж.-д. станции и таможенные посты",
        "Ж.-д. станции и таможенные посты (добавление)", "Предприятия", "СОАТО", "ОКАТО",
        "Категория предприятия", "Виды транспорта", "Единицы Измерения",
    };
    b.menu("Info", "&Справка");
    b.item("InfoTnvd", "&ТН ВЭД");
    b.item("mnuStalmap", "Карта ж.-д. станций (Стальмап)");
    b.sub("ClassMMenu", "&Классификаторы");
    int index = 0;
    // The temporary byte array behind constData() lives until the end of the full call, which is
    // long enough because item() copies the name into a QString.
    for (const char *caption : classifiers)
        b.item(QStringLiteral("ClassMenu_%1").arg(index++).toUtf8().constData(), caption);
    b.end();
    b.item("mnuCalendar", "Календарь");
    b.item("mnuFinance", "Zav-Финансы");
}

// Starts with sub(), so it must be called while a top-level menu is open; here that is
// "mnuService".
void buildArchiveMenu(MenuBuilder &b)
{
    b.sub("mnuArc", "Архив");
    b.item("mnuArcRepair", "Восстановить архив");
    b.item("mnuArcUnlock", "Разблокировать архив");
    b.item("mnuArcNumberingShift", "Сдвинуть новые номера...");
    b.line();
    b.item("mnuArcBackupMake", "Создать резервную копию");
    b.item("mnuArcBackupRestore", "Извлечь из резервной копии");
    b.line();
    b.sub("mnuVisibilityRestore", "Восстановить видимость граф");
    // Numbered by position like the classifiers, from mnuVisibilityRestoreCommand_0 to
    // mnuVisibilityRestoreCommand_5, so the order of this list is part of the names.
    static const char *const journals[] = {
        "В журналах ТО ТД", "В журналах ТО МДП", "В журнале ТН ВТТ",
        "В журнале ТН МТТ", "В журнале ТН МДП", "В журнале Вывоз товаров",
    };
    int index = 0;
    for (const char *caption : journals)
        b.item(QStringLiteral("mnuVisibilityRestoreCommand_%1").arg(index++).toUtf8().constData(), caption);
    b.end();
    b.sub("mnuClassifStores", "Классификатор складов");
    b.item("mnuClassifStoresCommand_0", "Восстановить");
    b.item("mnuClassifStoresCommand_1", "Дополнить из файлов НСИ ...");
    b.end();
    b.sub("mnuArcExternal", "Внешний архив");
    b.item("mnuArcExternalCommand_0", "Записать в ...");
    b.item("mnuArcExternalExchange_1", "Прочитать из ...");
    b.line();
    b.item("mnuExtArcServ_0", "Создать");
    b.item("mnuExtArcServ_1", "Обновить структуру...");
    b.line();
    b.item("mnuArcExternalSyncAuto", "Следить за внешним архивом");
    b.end();
    b.sub("mnuMigrate2005", "Миграция данных");
    b.item("mnuMigrate2005Arc", "Рабочий архив");
    b.item("mnuMigrate2005External", "Внешний архив");
    b.end();
    // Closes "mnuArc" itself. Without it the rest of the service menu, from the next separator on,
    // would end up inside the archive sub-menu.
    b.end();
}

void buildServiceMenu(MenuBuilder &b)
{
    b.menu("mnuService", "Сервис");
    b.item("mnuSettingsOpen", "Настройка");
    b.item("mnuSettingsExportFile", "Записать настройки в файл...");
    b.line();
    b.item("mnuServiceReportsOpen", "Настройка печатных форм");
    b.item("mnuServiceReportsRestore", "Восстановить печатные формы");
    b.line();
    buildArchiveMenu(b);
    b.line();
    b.item("mnuToolsOrderRenew", "Заказ обновления по эл. почте...");
    b.item("mnuSupportRequest", "Запрос в службу технической поддержки...");
    b.item("mnuSetupCheck", "Проверка целостности");
}

void buildWindowsAndHelpMenus(MenuBuilder &b)
{
    b.menu("mnuWindows", "Окно");
    b.item("mnuArrange_0", "Каскад");
    b.item("mnuArrange_1", "Горизонтальная мозаика");
    b.item("mnuArrange_2", "Вертикальная мозаика");
    b.item("mnuArrange_3", "Упорядочить значки");
    b.line();
    b.item("mnuCloseAll", "Закрыть все");

    b.menu("mnuHelp_0", "&Помощь");
    b.item("mnuHelpRunTeamViewer", "Удалённая поддержка");
    b.item("SubMnuHelp_0", "Содержание");
    b.item("SubMnuHelp_1", "Поиск");
    b.item("SubMnuHelp_2", "Последние изменения");
    // The separators use up indexes of their own in the SubMnuHelp run, 3 and 6, so the commands
    // around them are 0 to 2, 4, 5 and 8.
    b.line("SubMnuHelp_3");
    b.item("SubMnuHelp_4", "Обновление");
    b.item("SubMnuHelp_5", "Техническая поддержка");
    b.line("SubMnuHelp_6");
    b.item("SubMnuHelp_8", "Подсказка", QKeySequence(Qt::Key_F1));
    b.item("mnuHelpAbout", "О программе...");
}

// Needs items.toolbar to be set already. Buttons are appended, so the order of calls is the order
// from left to right.
QAction *button(Items &items, const char *name, const char *text, const char *tip)
{
    QAction *action = items.toolbar->addAction(QString::fromUtf8(text));
    action->setObjectName(QString::fromUtf8(name));
    action->setToolTip(QString::fromUtf8(tip));
    items.actions.insert(action->objectName(), action);
    return action;
}

// Makes the goods counter shown between the previous and next buttons. Only the slash gets its
// text here; the labels for the current number and the count stay blank until other code finds
// them by object name and fills them.
QWidget *goodsPanel(QWidget *parent)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("Picture1"));
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->setSpacing(2);
    for (const char *name : {"lblCurrGoods", "lblCountGoodsSlash", "lblCountGoods"}) {
        auto *label = new QLabel(panel);
        label->setObjectName(QString::fromUtf8(name));
        layout->addWidget(label);
    }
    // findChild succeeds because the loop has just given a label this name. Renaming it in the
    // list alone would make this a call through a null pointer.
    panel->findChild<QLabel *>(QStringLiteral("lblCountGoodsSlash"))->setText(QStringLiteral("/"));
    return panel;
}

void buildToolbar(QMainWindow *window, Items &items)
{
    // Stored in items before anything else, since button() and the goods panel both take the
    // toolbar from there.
    items.toolbar = window->addToolBar(QStringLiteral("pctToolbar"));
    items.toolbar->setObjectName(QStringLiteral("pctToolbar"));
    items.toolbar->setMovable(false);
    button(items, "cmdNew", "Новый", "Новый документ");
    button(items, "cmdOpen", "Открыть", "Открыть документ");
    button(items, "cmdSave", "Сохранить", "Сохранить документ");
    button(items, "cmdPrint", "Печать", "Печать документа");
    button(items, "cmdToDisk", "На диск", "Записать на диск");
    items.toolbar->addSeparator();
    button(items, "cmdFromLetter", "Из письма", "Конвертировать из письма");
    button(items, "cmdToTTSBase", "В базу ТТС", "Передать в базу таможни");
    button(items, "cmdOpenCargoList", "Товары", "Список товаров");
    button(items, "cmdFromTrainDoc_0", "Из ведомости", "Конвертировать из передаточной ведомости");
    button(items, "cmdFromTrainDoc_1", "Поезд", "Состояние поезда");
    button(items, "cmdFromTrainDoc_2", "Пакет", "Печать декларации пакета");
    button(items, "cmdEdPi", "ЭД", "ЭД Предварительная информация");
    items.toolbar->addSeparator();
    // The cmdTovar numbers are not in screen order: the row reads 0, 1, 4, 2, counter, 3, 5.
    // Handlers must go by the number in the name, not by the place of the button.
    button(items, "cmdTovar_0", "-", "Удалить товар");
    button(items, "cmdTovar_1", "+", "Добавить товар");
    button(items, "cmdTovar_4", "|<", "Первый товар");
    button(items, "cmdTovar_2", "<", "Предыдущий товар");
    items.goodsPanel = goodsPanel(items.toolbar);
    // In a QToolBar a widget is shown or hidden through the action that addWidget returns, so that
    // action is named and filed too, under the panel's own name.
    QAction *panel = items.toolbar->addWidget(items.goodsPanel);
    panel->setObjectName(QStringLiteral("Picture1"));
    items.actions.insert(panel->objectName(), panel);
    button(items, "cmdTovar_3", ">", "Следующий товар");
    button(items, "cmdTovar_5", ">|", "Последний товар");
    button(items, "cmdGoTovar", "К товару...", "Перейти к товару");
}

} // namespace

// Meant to run once per window: a second call would append another set of menus and another
// toolbar. The returned Items holds plain pointers to objects that Qt deletes with their parents,
// so it must not be used after the window is gone.
Items Build(QMainWindow *window)
{
    Items items;
    MenuBuilder b(window, items);
    // Opened here rather than in a build function because the next two functions share this menu.
    b.menu("mnuDocument", "&Документ");
    buildDocumentFileItems(b);
    buildDocumentDiskItems(b);
    buildEditMenu(b);
    buildInfoMenu(b);
    buildServiceMenu(b);
    buildWindowsAndHelpMenus(b);
    buildToolbar(window, items);
    return items;
}

} // namespace QENMDIFormMenus
