/*
 * Builds the whole widget tree of the settings dialog in code. buildLayout calls one builder per
 * page, and each builder creates its controls, stores those the form needs later in the public
 * members and returns a page that the tab widget takes over. Widgets are created without a parent
 * and get their owner when the layout holding them is attached to a page, group box or the dialog.
 * Apart from a few fixed texts and lists, the controls are left without values here. Controls that
 * need special handling get the form as event filter, so ConfigForm::eventFilter sees their events
 * first.
 */
#include "shell/app/ConfigForm.h"
#include "foundation/ui/BoundBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStorageInfo>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The position in this table is the index in UserInfo, so the two orders must change together.
// Some captions occur twice: 9 to 12 surround the rouble account at 10, and 13 to 16 repeat the
// same bank details for the currency account at 14. Only the index tells them apart.
const char *const kUserInfoLabels[17] = {
    "Код предприятия", "СОАТО",          "ОКПО",           "ИНН",           "Фирма",          "Адрес",
    "Лицензия №",      "от",             "Фамилия декларанта", "Код ОКПО банка", "Рублевый счет", "Название банка",
    "Адрес банка",     "Код ОКПО банка", "Валютный счет",  "Название банка", "Адрес банка",
};

// The order becomes the item index in cmbElements. Entries 0 to 7 are pairs of background and
// text, so an even index there is a background and the next odd one its text; 8 to 10 stand alone.
// Inserting an entry shifts the index of those after it.
const char *const kElements[11] = {
    "Фон активной графы",      "Текст активной графы",        "Фон неактивной графы", "Текст неактивной графы",
    "Фон спец. графы",         "Текст спец. графы",           "Фон спец. графы (Зилмор)",
    "Текст спец. графы (Зилмор)", "Фон окна",                 "Разделительные линии", "Подписи к графам",
};

// Decodes narrow literals as UTF-8, so the Russian captions are right only while the compiler
// emits these strings in that encoding. QStringLiteral, used elsewhere here, does not pass through
// this step.
QString u(const char *text) { return QString::fromUtf8(text); }

// Returns the pointer with its own type, so a control can be created, named and assigned in one
// expression. The caller still has to put the widget into a layout, because nothing owns it yet.
template <typename T> T *named(T *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

QLineEdit *newBox(const QString &name) { return named(new QLineEdit, name); }

QPushButton *newButton(const QString &name, const char *caption)
{
    return named(new QPushButton(u(caption)), name);
}

// Radio buttons with the same parent widget exclude one another in Qt. No button group is created
// here, so each independent set of options has to sit in a group box of its own.
QRadioButton *newOption(const QString &name, const char *caption)
{
    return named(new QRadioButton(u(caption)), name);
}

QPushButton *findButton(const QString &name)
{
    QPushButton *button = newButton(name, "Найти");
    button->setToolTip(QStringLiteral("Найти автоматически"));
    return button;
}

// Lines the widgets up from the left; the stretch at the end takes the spare width, so they are
// not spread apart. The returned layout has no parent: the caller must add it to another layout,
// and the widgets get their parent once that chain reaches a real widget.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets)
{
    auto *line = new QHBoxLayout;
    for (QWidget *w : widgets)
        line->addWidget(w);
    line->addStretch();
    return line;
}

} // namespace

// Converts a length in twips (1440 to the inch, so 15 to the pixel at 96 dpi) into pixels of the
// dialog's screen. A width of 4200 gives 280 pixels at 96 dpi and 350 at 120 dpi; 700 gives 46.67,
// rounded to 47. Without a screen 96 dpi is assumed.
int ConfigForm::twips(int value) const
{
    const QScreen *shown = screen();
    const double dpi = shown ? shown->logicalDotsPerInchX() : 96.0;
    return int(std::lround(value / 15.0 * dpi / 96.0));
}

// Creates a check box and stores it in one of the two arrays: pass the address of the wanted array
// and nullptr for the other. If both are given, the first wins; if both are null, the second is
// dereferenced. The index is not range-checked, so it must be 0 to 8 for Check1 and 0 to 33 for
// Check2. Across the builders each index is used exactly once; a repeated one would overwrite the
// earlier pointer and leave another slot null.
QCheckBox *ConfigForm::newCheck(std::array<QCheckBox *, 9> *one, std::array<QCheckBox *, 34> *two, int index,
                                const QString &caption)
{
    auto *box = new QCheckBox(caption);
    if (one) {
        box->setObjectName(QStringLiteral("Check1_%1").arg(index));
        (*one)[size_t(index)] = box;
    } else {
        box->setObjectName(QStringLiteral("Check2_%1").arg(index));
        (*two)[size_t(index)] = box;
    }
    return box;
}

// Creates all eight pages whatever the single-page mode says, so after this call the control
// members can be used without asking which page is shown. It is meant to run once per dialog,
// since a second run would replace the stored pointers.
void ConfigForm::buildLayout()
{
    setObjectName(QStringLiteral("ConfigForm"));
    setWindowTitle(QStringLiteral("Конфигурация"));
    ConfigTab = named(new QTabWidget, QStringLiteral("ConfigTab"));
    // Tab indexes are given in the order of the addTab calls, which therefore has to match enum
    // Tab: TabPaths is 0 and TabEd is 7. Swapping two calls without changing the enum would make
    // an index select the wrong page.
    ConfigTab->addTab(buildPathsPage(), QStringLiteral("Рабочее место"));
    ConfigTab->addTab(buildUserPage(), QStringLiteral("Пользователь"));
    ConfigTab->addTab(buildSettingsPage(), QStringLiteral("Настройки"));
    ConfigTab->addTab(buildViewPage(), QStringLiteral("Внешний вид"));
    ConfigTab->addTab(buildClassifiersPage(), QStringLiteral("Классификаторы"));
    ConfigTab->addTab(buildPrintPage(), QStringLiteral("Печать"));
    ConfigTab->addTab(buildFillPage(), QStringLiteral("Заполнение"));
    ConfigTab->addTab(buildEdPage(), QStringLiteral("ЭД"));

    cmdOK = newButton(QStringLiteral("cmdOK"), "OK");
    // Makes Enter in a line edit press OK, because QDialog passes the key to its default button.
    cmdOK->setDefault(true);
    cmdCancel = newButton(QStringLiteral("cmdCancel"), "Отмeна"); // the fourth letter is the Latin "e"
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    // Constructing the layout with the dialog installs it there, so the tabs and buttons added
    // next become the dialog's children. The size hint is read only after both are added,
    // otherwise it would not cover the pages. The other bound is 700 by 547 pixels at 96 dpi, and
    // the larger value wins for width and height separately.
    auto *main = new QVBoxLayout(this);
    main->addWidget(ConfigTab);
    main->addLayout(buttons);
    // Never smaller than what the pages need, so no caption is cut off.
    resize(main->sizeHint().expandedTo(QSize(twips(10500), twips(8200))));
}

QWidget *ConfigForm::buildPathsPage()
{
    // Rows follow the index of txtPaths and lblPaths, so a label's position decides which folder
    // box it describes.
    static const char *const labels[11] = {
        "Каталог базы Зилмор",          "Каталог базы Кварнис",     "Каталог справочников",
        "Системный каталог",            "Каталог Тельмир",          "Каталог процессора печати",
        "Общий каталог для записи",     "Каталог внешнего архива",  "Каталог обмена с БД ТТС таможни",
        "Каталог Zav-Финансы",          "Каталог базы \"Трансп. документы\"",
    };
    // The four buttons must exist before the finders array is built, because the array copies the
    // pointer values. It maps rows to buttons: 1, 4, 9 and 10 have one, and a null entry leaves
    // the third column of that row empty.
    cmdFindVrk = findButton(QStringLiteral("cmdFindVrk"));
    cmdFindTransp = findButton(QStringLiteral("cmdFindTransp"));
    cmdFindFinance = findButton(QStringLiteral("cmdFindFinance"));
    cmdFindRJIstallPath = findButton(QStringLiteral("cmdFindRJIstallPath"));
    const std::array<QPushButton *, 11> finders = {nullptr, cmdFindVrk, nullptr, nullptr, cmdFindRJIstallPath,
                                                   nullptr, nullptr, nullptr, nullptr, cmdFindFinance, cmdFindTransp};
    auto *grid = new QGridLayout;
    for (int i = 0; i < 11; ++i) {
        lblPaths[size_t(i)] = named(new QLabel(u(labels[i])), QStringLiteral("lblPaths_%1").arg(i));
        txtPaths[size_t(i)] = newBox(QStringLiteral("txtPaths_%1").arg(i));
        txtPaths[size_t(i)]->setMinimumWidth(twips(4200));
        // Lets the form see the events of each folder box, focus changes among them, before the
        // box handles them.
        txtPaths[size_t(i)]->installEventFilter(this);
        grid->addWidget(lblPaths[size_t(i)], i, 0);
        grid->addWidget(txtPaths[size_t(i)], i, 1);
        if (finders[size_t(i)])
            grid->addWidget(finders[size_t(i)], i, 2);
    }

    // The dialog is made the parent because a view does not take ownership of its model. The
    // filter keeps files out of the tree and drops the "." and ".." entries.
    m_dirModel = new QFileSystemModel(this);
    m_dirModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_dirModel->setRootPath(QString());
    Dir1 = named(new QTreeView, QStringLiteral("Dir1"));
    Dir1->setModel(m_dirModel);
    // Leaves only the name column, hiding size, type and date. This has to follow setModel, as the
    // view has no columns to hide before it has a model.
    for (int column = 1; column < m_dirModel->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->header()->hide();
    Dir1->setMinimumWidth(twips(3000));
    Dir1->installEventFilter(this);
    Drive1 = named(new QComboBox, QStringLiteral("Drive1"));
    // The list is a snapshot taken while the page is built, so a volume mounted later does not
    // appear in it. Volumes that are not ready, such as a drive without a medium, are skipped.
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            Drive1->addItem(volume.rootPath());
    Drive1->installEventFilter(this);
    auto *browse = new QVBoxLayout;
    browse->addWidget(Drive1);
    browse->addWidget(Dir1);

    cmdResetDirsToHome = newButton(QStringLiteral("cmdResetDirsToHome"), "Каталоги - по умолчанию");
    txtWorkPlace = newBox(QStringLiteral("txtWorkPlace"));
    txtWorkPlace->setMaximumWidth(twips(700));
    txtCustomCode = newBox(QStringLiteral("txtCustomCode"));
    BoundBoxes::bind(txtCustomCode, QStringLiteral("CUSTOMCODE"));
    // Qt calls the filter installed last first. Installed after bind, the form's filter therefore
    // gets the keys of this box ahead of any filter that bind may have added.
    txtCustomCode->installEventFilter(this);
    txtBorderPointID = newBox(QStringLiteral("txtBorderPointID"));
    auto *ids = new QGridLayout;
    ids->addWidget(new QLabel(QStringLiteral("Номер рабочего места")), 0, 0);
    ids->addWidget(txtWorkPlace, 0, 1);
    ids->addWidget(new QLabel(QStringLiteral("Код таможенного поста (F4)")), 1, 0);
    ids->addWidget(txtCustomCode, 1, 1);
    ids->addWidget(new QLabel(QStringLiteral("Идентификатор пункта пропуска")), 2, 0);
    ids->addWidget(txtBorderPointID, 2, 1);
    ids->addWidget(cmdResetDirsToHome, 3, 0, 1, 2);

    auto *left = new QVBoxLayout;
    left->addLayout(grid);
    left->addLayout(ids);
    left->addStretch();
    auto *page = new QWidget;
    auto *layout = new QHBoxLayout(page);
    // The stretch factors share the width 3 to 2 between the boxes and the folder tree. Attaching
    // the two columns to the page's layout is also what gives their widgets the page as parent.
    layout->addLayout(left, 3);
    layout->addLayout(browse, 2);
    return page;
}

QWidget *ConfigForm::buildUserPage()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    for (int i = 0; i < 17; ++i) {
        UserInfo[size_t(i)] = newBox(QStringLiteral("UserInfo_%1").arg(i));
        UserInfo[size_t(i)]->installEventFilter(this);
        grid->addWidget(new QLabel(u(kUserInfoLabels[i])), i, 0);
        grid->addWidget(UserInfo[size_t(i)], i, 1);
    }
    return page;
}

QWidget *ConfigForm::buildSettingsPage()
{
    auto *union2011 = new QGroupBox;
    txtCU2011 = newBox(QStringLiteral("txtCU2011"));
    txtCU2011->setText(QStringLiteral("Таможенный союз 2011"));
    txtCU2011->setReadOnly(true);
    auto *unionRow = new QHBoxLayout(union2011);
    unionRow->addWidget(newCheck(&Check1, nullptr, 5, QStringLiteral("Таможенный союз 2011")));
    unionRow->addWidget(txtCU2011);

    auto *login = new QGroupBox(QStringLiteral("Вход в программу"));
    chkPassword = named(new QCheckBox(QStringLiteral("Проверять пароль")), QStringLiteral("chkPassword"));
    chkPassword->installEventFilter(this);
    auto *loginGrid = new QGridLayout(login);
    loginGrid->addWidget(chkPassword, 0, 0);
    for (int i = 0; i < 2; ++i) {
        txtPassword[size_t(i)] = newBox(QStringLiteral("txtPassword_%1").arg(i));
        // The echo mode changes only what is drawn; text() still returns the typed characters, so
        // the two entries can be compared.
        txtPassword[size_t(i)]->setEchoMode(QLineEdit::Password);
    }
    loginGrid->addWidget(txtPassword[0], 0, 1);
    loginGrid->addWidget(new QLabel(QStringLiteral("Повторите пароль")), 1, 0);
    loginGrid->addWidget(txtPassword[1], 1, 1);
    loginGrid->addWidget(newCheck(nullptr, &Check2, 16, QStringLiteral("Читать курсы валют")), 2, 0, 1, 2);

    auto *backup = new QGroupBox(QStringLiteral("Резервная копия архива"));
    chkAutoReservArc = named(new QCheckBox(QStringLiteral("Создавать автоматически")), QStringLiteral("chkAutoReservArc"));
    txtReservArcInterval = newBox(QStringLiteral("txtReservArcInterval"));
    txtReservArcInterval->setMaximumWidth(twips(700));
    txtDir_3 = newBox(QStringLiteral("txtDir_3"));
    cmdFind_3 = newButton(QStringLiteral("cmdFind_3"), "...");
    auto *backupGrid = new QVBoxLayout(backup);
    backupGrid->addLayout(row({chkAutoReservArc, new QLabel(QStringLiteral("каждые")), txtReservArcInterval,
                               new QLabel(QStringLiteral("дней"))}));
    // Built by hand instead of with row(), because the folder box needs a stretch factor of 1 to
    // take the spare width. row() would leave that width empty at the end of the line.
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("Каталог")));
    folderRow->addWidget(txtDir_3, 1);
    folderRow->addWidget(cmdFind_3);
    backupGrid->addLayout(folderRow);

    auto *versions = new QGroupBox(QStringLiteral("Таможенные версии"));
    // The four version lists are created empty and need their items before a choice can be shown.
    // The label lblVyvoz is kept as a member, unlike the other captions of this group, so it can
    // be changed together with its controls.
    DostCombo = named(new QComboBox, QStringLiteral("DostCombo"));
    DostCombo->installEventFilter(this);
    VyvozCombo = named(new QComboBox, QStringLiteral("VyvozCombo"));
    KaliningradCombo = named(new QComboBox, QStringLiteral("KaliningradCombo"));
    cmbVersionXML = named(new QComboBox, QStringLiteral("cmbVersionXML"));
    lblVyvoz = named(new QLabel(QStringLiteral("Версия КПС Вывоз ГТД:")), QStringLiteral("lblVyvoz"));
    optGTD_OUT_ARM[0] = newOption(QStringLiteral("optGTD_OUT_ARM_0"), "Пост");
    optGTD_OUT_ARM[1] = newOption(QStringLiteral("optGTD_OUT_ARM_1"), "Таможня");
    auto *versionGrid = new QGridLayout(versions);
    versionGrid->addWidget(new QLabel(QStringLiteral("Версия АРМ Транзит-П (Доставка-П до 01.01.2004):")), 0, 0);
    versionGrid->addWidget(DostCombo, 0, 1, 1, 3);
    versionGrid->addWidget(lblVyvoz, 1, 0);
    versionGrid->addWidget(VyvozCombo, 1, 1);
    versionGrid->addWidget(optGTD_OUT_ARM[0], 1, 2);
    versionGrid->addWidget(optGTD_OUT_ARM[1], 1, 3);
    versionGrid->addWidget(new QLabel(QStringLiteral("Версия КПС \"Калининградский Транзит\"")), 2, 0);
    versionGrid->addWidget(KaliningradCombo, 2, 1, 1, 3);
    versionGrid->addWidget(new QLabel(QStringLiteral("Версия таможенных форматов XML")), 3, 0);
    versionGrid->addWidget(cmbVersionXML, 3, 1, 1, 3);

    auto *disk = new QGroupBox(QStringLiteral("Запись на диск"));
    // Both boxes must be created before the rows that contain them, because row() receives copies
    // of the pointers. A member read too early would still be null and its box would be missing
    // from the line.
    txtMakeCopyFolder = newBox(QStringLiteral("txtMakeCopyFolder"));
    tRefSymbols = newBox(QStringLiteral("tRefSymbols"));
    tRefSymbols->setMaximumWidth(twips(500));
    auto *diskList = new QVBoxLayout(disk);
    diskList->addWidget(newCheck(nullptr, &Check2, 33, QStringLiteral("Накладная в имени файла")));
    diskList->addWidget(newCheck(nullptr, &Check2, 4, QStringLiteral("Дублировать с именами A* и товары с *.DOP")));
    diskList->addWidget(newCheck(nullptr, &Check2, 22, QStringLiteral("Препятствовать записи без номера бланка")));
    diskList->addLayout(row({newCheck(nullptr, &Check2, 19, QStringLiteral("Дублировать в подкаталог")), txtMakeCopyFolder}));
    diskList->addWidget(newCheck(nullptr, &Check2, 7, QStringLiteral("Индексировать")));
    diskList->addWidget(newCheck(nullptr, &Check2, 14, QStringLiteral("Заполнять поля _DELIV в журналах ТО МДП")));
    diskList->addLayout(row({newCheck(nullptr, &Check2, 13, QStringLiteral("Приводить справочный номер к")), tRefSymbols,
                             new QLabel(QStringLiteral("символам"))}));
    diskList->addWidget(newCheck(nullptr, &Check2, 5, QStringLiteral("Общий каталог")));
    diskList->addWidget(newCheck(nullptr, &Check2, 8, QStringLiteral("Переводить в верхний регистр")));
    diskList->addWidget(newCheck(nullptr, &Check2, 9, QStringLiteral("Обратный порядок физ. и доп. ед.")));

    auto *more = new QGroupBox(QStringLiteral("Дополнительно"));
    chkProcessFirmsArc = named(new QCheckBox(QStringLiteral("Проверять архив фирм при закрытии док-та")),
                               QStringLiteral("chkProcessFirmsArc"));
    auto *moreList = new QVBoxLayout(more);
    moreList->addWidget(chkProcessFirmsArc);
    moreList->addWidget(newCheck(nullptr, &Check2, 10, QStringLiteral("Образцы документов - только шаблоны")));

    auto *page = new QWidget;
    auto *grid = new QGridLayout(page);
    grid->addWidget(union2011, 0, 0);
    grid->addWidget(login, 1, 0);
    grid->addWidget(backup, 2, 0);
    // Versions spans both columns, while the disk group fills the right column beside the three
    // groups of rows 0 to 2. The grid coordinates decide the placing, not the order of these
    // calls.
    grid->addWidget(versions, 3, 0, 1, 2);
    grid->addWidget(disk, 0, 1, 3, 1);
    grid->addWidget(more, 4, 0, 1, 2);
    return page;
}

QWidget *ConfigForm::buildViewPage()
{
    auto *colours = new QGroupBox(QStringLiteral("Цвета"));
    cmbElements = named(new QComboBox, QStringLiteral("cmbElements"));
    for (const char *element : kElements)
        cmbElements->addItem(u(element));
    pctColor = named(new QPushButton, QStringLiteral("pctColor"));
    // A flat button normally draws no background of its own, so filling it automatically is what
    // makes the button colour of its palette visible. Both settings are needed for the button to
    // serve as a colour sample.
    pctColor->setFlat(true);
    pctColor->setAutoFillBackground(true);
    // The button has no caption to give it a width, so the sample gets a minimum of 80 by 27
    // pixels at 96 dpi.
    pctColor->setMinimumSize(twips(1200), twips(400));
    chkUsersColors = named(new QCheckBox(QStringLiteral("Использовать выбранные здесь цвета")),
                           QStringLiteral("chkUsersColors"));
    chkUsersColors->installEventFilter(this);
    cmdRestoreColors = newButton(QStringLiteral("cmdRestoreColors"), "Стандарт");
    auto *colourGrid = new QGridLayout(colours);
    colourGrid->addWidget(cmbElements, 0, 0);
    colourGrid->addWidget(pctColor, 0, 1);
    colourGrid->addWidget(chkUsersColors, 1, 0);
    colourGrid->addWidget(cmdRestoreColors, 1, 1);

    auto *scale = new QGroupBox(QStringLiteral("Масштаб изображения"));
    cmbScales = named(new QComboBox, QStringLiteral("cmbScales"));
    cmdScaleOnWidth = newButton(QStringLiteral("cmdScaleOnWidth"), "По ширине");
    auto *scaleRow = new QHBoxLayout(scale);
    scaleRow->addWidget(cmbScales);
    scaleRow->addWidget(cmdScaleOnWidth);

    auto *page = new QWidget;
    auto *list = new QVBoxLayout(page);
    list->addWidget(colours);
    list->addWidget(scale);
    list->addStretch();
    return page;
}

QWidget *ConfigForm::buildClassifiersPage()
{
    auto *stores = new QGroupBox(QStringLiteral("Склады"));
    chkStoresClassif[0] = named(new QCheckBox(QStringLiteral("Показывать только действующие лицензии")),
                                QStringLiteral("chkStoresClassif_0"));
    chkStoresClassif[1] = named(new QCheckBox(QStringLiteral("Литера в конце лицензии")),
                                QStringLiteral("chkStoresClassif_1"));
    auto *storeList = new QVBoxLayout(stores);
    storeList->addWidget(chkStoresClassif[0]);
    storeList->addWidget(chkStoresClassif[1]);

    auto *stations = new QGroupBox(QStringLiteral("Таможенные органы к ж/д станциям (gd_stan.dbf)"));
    chkModeGdstanOuter = named(new QCheckBox(QStringLiteral("Обновлять при запуске")), QStringLiteral("chkModeGdstanOuter"));
    txtGdstanOuterPath = newBox(QStringLiteral("txtGdstanOuterPath"));
    txtGdstanOuterPath->installEventFilter(this);
    cmdBrowseGdstan = newButton(QStringLiteral("cmdBrowseGdstan"), "...");
    cmdGdstanImport = newButton(QStringLiteral("cmdGdstanImport"), "Обновить");
    auto *stationList = new QVBoxLayout(stations);
    stationList->addWidget(chkModeGdstanOuter);
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(new QLabel(QStringLiteral("Из каталога")));
    pathRow->addWidget(txtGdstanOuterPath, 1);
    pathRow->addWidget(cmdBrowseGdstan);
    stationList->addLayout(pathRow);
    // Wrapping the single button in row() keeps it at its natural width; added directly to the
    // vertical list it would be stretched across the group.
    stationList->addLayout(row({cmdGdstanImport}));

    auto *page = new QWidget;
    auto *list = new QVBoxLayout(page);
    list->addWidget(stores);
    list->addWidget(stations);
    list->addStretch();
    return page;
}

QWidget *ConfigForm::buildPrintPage()
{
    // Binds the array, so the lines below give just the index and caption. The index identifies
    // the option and is independent of the place on the page: a box may be moved, but must keep
    // its number.
    auto check = [this](int index, const char *caption) { return newCheck(nullptr, &Check2, index, u(caption)); };
    txtFormatGTD = newBox(QStringLiteral("txtFormatGTD"));
    txtPrintPrefixMestIn31 = newBox(QStringLiteral("txtPrintPrefixMestIn31"));
    // This text and the one for txtUnpackedCodes stand in their boxes from the start and remain
    // until something else writes to them. The other three boxes of the page begin empty.
    txtPrintPrefixMestIn31->setText(QStringLiteral("мест"));
    txtUnpackedCodes = newBox(QStringLiteral("txtUnpackedCodes"));
    txtUnpackedCodes->setText(QStringLiteral("NE,NF,NG"));
    txtPrintableDocDatePrefix = newBox(QStringLiteral("txtPrintableDocDatePrefix"));
    txtPrintableDocCodeSuffix = newBox(QStringLiteral("txtPrintableDocCodeSuffix"));

    auto *left = new QVBoxLayout;
    left->addWidget(check(24, "Графы 22 и 42 при \"ТС\" в графе 1"));
    left->addWidget(check(2, "Перечёркивать пустые товары в Транз. декл."));
    left->addWidget(check(1, "Акт досмотра по ПК1166, поручение по Р689"));
    left->addWidget(check(11, "Год в датах печатать полностью"));
    left->addWidget(check(25, "Номера пустых пунктов в графах 31, 44"));
    left->addWidget(check(26, "Код вида документа в графе 40"));
    left->addWidget(check(31, "Кол-во трансп. средств 1 в графе 18"));
    left->addWidget(check(20, "И отправитель и получатель на доб. листах"));
    left->addLayout(row({new QLabel(QStringLiteral("Формат 0.00 для чисел в графах №№")), txtFormatGTD,
                         new QLabel(QStringLiteral("(пример: 22,35,38)"))}));
    left->addWidget(new QLabel(QStringLiteral("В графе 31:")));
    left->addWidget(check(6, "- контейнеры на доб. листах - всегда"));
    left->addLayout(row({new QLabel(QStringLiteral("- перед числом мест слово:")), txtPrintPrefixMestIn31}));
    left->addLayout(row({new QLabel(QStringLiteral("- \"без упаковки\" вместо кодов:")), txtUnpackedCodes,
                         new QLabel(QStringLiteral("(пример: NE,NF,NG)"))}));
    // The captions starting with a dash make sense only under their heading, and nothing but the
    // order of the calls ties them to it. Moving check 3 or 23 elsewhere would change what the
    // user reads, though not the option it stores.
    left->addWidget(new QLabel(QStringLiteral("Станция в адресе:")));
    left->addWidget(check(3, "- отправителя"));
    left->addWidget(check(23, "- получателя"));
    left->addStretch();

    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("В графе 44:")));
    right->addWidget(check(0, "- слова \"водитель\" и \"паспорт\""));
    right->addWidget(check(29, "- дата выдачи паспорта водителя"));
    right->addWidget(check(18, "- водители на доп. листах"));
    right->addWidget(check(21, "- VIN"));
    right->addWidget(check(17, "- рег. номер накладной"));
    right->addWidget(check(30, "- коды вида документов"));
    right->addWidget(check(32, "- в одну строку одинаковые по коду"));
    right->addWidget(check(12, "- генеральный договор"));
    right->addLayout(row({new QLabel(QStringLiteral("Перед датой документа слово")), txtPrintableDocDatePrefix}));
    right->addWidget(new QLabel(QStringLiteral("В графе 52:")));
    right->addWidget(check(15, "- код без нуля"));
    right->addLayout(row({new QLabel(QStringLiteral("- и после кода знак:")), txtPrintableDocCodeSuffix}));
    right->addWidget(new QLabel(QStringLiteral("Страна в адресах:")));
    right->addWidget(check(28, "- код страны"));
    right->addWidget(check(27, "- наименование страны"));
    right->addStretch();

    auto *page = new QWidget;
    auto *columns = new QHBoxLayout(page);
    columns->addLayout(left);
    columns->addLayout(right);
    return page;
}

QWidget *ConfigForm::buildFillPage()
{
    // Same helper as on the print page, but for Check1. Index 5 is absent because the settings
    // page creates it, and index 8 belongs to the last page.
    auto check = [this](int index, const char *caption) { return newCheck(&Check1, nullptr, index, u(caption)); };
    auto *page = new QWidget;
    auto *list = new QVBoxLayout(page);
    list->addWidget(new QLabel(QStringLiteral("Проверять:")));
    list->addWidget(check(1, "- правильность"));
    list->addWidget(check(2, "- заполненность"));
    list->addWidget(check(0, "Назойливое заполнение"));
    list->addWidget(check(3, "Выделять текст со входом курсора"));
    list->addWidget(check(4, "Форматировать текст описания товара для печати"));
    list->addWidget(check(6, "Округлять вес товара по таможенным правилам"));
    list->addWidget(check(7, "Заполнение только ЗАГЛАВНЫМИ БУКВАМИ"));
    // Has to come after check(0, ...) above, which fills this slot; before that the pointer is
    // null.
    Check1[0]->installEventFilter(this);

    // This group box and the one for the delivery place keep their radio buttons apart. With the
    // page as common parent, choosing a delivery address would clear the choice of the form.
    auto *form = new QGroupBox(QStringLiteral("Экранная форма ТД"));
    optTdFormForm[0] = newOption(QStringLiteral("optTdFormForm_0"), "Общая, полная");
    optTdFormForm[1] = newOption(QStringLiteral("optTdFormForm_1"), "Упрощённая, 2011 год");
    auto *formList = new QVBoxLayout(form);
    formList->addWidget(optTdFormForm[0]);
    formList->addWidget(optTdFormForm[1]);
    list->addWidget(form);

    fraDelivery = named(new QGroupBox(QStringLiteral("Место доставки")), QStringLiteral("fraDelivery"));
    optCBX[0] = newOption(QStringLiteral("optCBX_0"), "Адрес таможни");
    optCBX[1] = newOption(QStringLiteral("optCBX_1"), "Адрес СВХ");
    optCBX[2] = newOption(QStringLiteral("optCBX_2"), "Адрес Владельца СВХ");
    auto *deliveryList = new QVBoxLayout(fraDelivery);
    for (QRadioButton *option : optCBX)
        deliveryList->addWidget(option);
    list->addWidget(fraDelivery);
    list->addStretch();
    return page;
}

QWidget *ConfigForm::buildEdPage()
{
    auto *page = new QWidget;
    auto *list = new QVBoxLayout(page);
    // Fills the last slot of Check1; the local pointer is the same box as Check1[8] and is used
    // just to install the filter and place it.
    QCheckBox *start = newCheck(&Check1, nullptr, 8,
                                QStringLiteral("Запускать \"Сентал\" при запуске программы (рекомендуется включить ради "
                                               "своевременного получения ответов из таможни)"));
    start->installEventFilter(this);
    list->addWidget(start);
    list->addStretch();
    return page;
}
