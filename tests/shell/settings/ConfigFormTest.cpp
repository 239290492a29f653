/*
 * Drives ConfigForm the way a user would and checks what reaches the global settings, the store
 * and the dialog's own result. A test hands its steps to run, which installs them as the answerer,
 * shows the form and returns how often it was closed. Replies to message boxes are pushed into
 * answers before the step that raises the question, and shownSince then gives the messages added
 * after a noted position. Answerer, colour picker and links are static hooks of ConfigForm shared
 * by all forms, so TearDown clears them after each test.
 */
#include "SettingsTestHome.h"

#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/ARMUserClass.h"
#include "shell/app/ConfigForm.h"
#include "shell/app/ConfigFormLinks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// A workstation whose databases all stand in the data folder.
class ConfigFormTest : public SettingsTestHome
{
protected:
    // The base class comes first because the later calls work in the home it provides. The default
    // directories are set before the databases are prepared in them, and the user's data is read
    // last.
    void SetUp() override
    {
        SettingsTestHome::SetUp();
        Utilities::SetDefaultDirectories();
        Utilities::PrepareDatabases();
        Utilities::ReadSettings();
        ARMUser().ReadUserConfig(); // as start-up does
    }
    // The hooks are static and would carry over into the next test; the links may point to an
    // object that was local to the test body. The databases are closed before the base class takes
    // down the home they stand in.
    void TearDown() override
    {
        ConfigForm::setAnswerer({});
        ConfigForm::setColorPicker({});
        ConfigForm::setLinks(nullptr);
        Utilities::CloseDatabases();
        SettingsTestHome::TearDown();
    }

    // Shows the dialog, runs the steps as the user would, and counts its closings.
    int run(ConfigForm &form, const std::function<void(ConfigForm &)> &steps)
    {
        // Tests of a refusal expect 0 here, so ShowModal has to come back after the steps even
        // when nothing has closed the dialog.
        int closed = 0;
        QObject::connect(&form, &QDialog::finished, [&closed] { ++closed; });
        ConfigForm::setAnswerer(steps);
        form.ShowModal();
        ConfigForm::setAnswerer({});
        return closed;
    }

    // The answers pile up over a whole test, so a test notes answers.shown().size() first and
    // passes it here. This relies on texts() and shown() having the same order and length; with
    // nothing new the list is empty.
    QStringList shownSince(qsizetype first) const { return answers.texts().mid(first); }
};

} // namespace

TEST_F(ConfigFormTest, PagesAndControlsCarryTheirNamesAndCaptions)
{
    ConfigForm form;
    run(form, [](ConfigForm &) {});
    const QStringList tabs = {"Рабочее место", "Пользователь", "Настройки", "Внешний вид",
                              "Классификаторы", "Печать", "Заполнение", "ЭД"};
    ASSERT_EQ(form.ConfigTab->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(form.ConfigTab->tabText(i), tabs[i]);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Конфигурация"));

    const std::pair<const char *, const char *> captions[] = {
        {"cmdOK", "OK"},
        {"cmdCancel", "Отм\x65на"},
        {"cmdResetDirsToHome", "Каталоги - по умолчанию"},
        {"cmdFindVrk", "Найти"},
        {"Check1_5", "Таможенный союз 2011"},
        {"chkPassword", "Проверять пароль"},
        {"Check2_13", "Приводить справочный номер к"},
        {"Check2_21", "- VIN"},
        {"Check1_7", "Заполнение только ЗАГЛАВНЫМИ БУКВАМИ"},
        {"optCBX_2", "Адрес Владельца СВХ"},
        {"optGTD_OUT_ARM_1", "Таможня"},
        {"cmdRestoreColors", "Стандарт"},
        {"cmdGdstanImport", "Обновить"},
        {"lblPaths_10", "Каталог базы \"Трансп. документы\""},
        {"lblPaths_4", "Каталог Тельмир"},
    };
    for (const auto &[name, caption] : captions) {
        // Looking controls up by object name and reading the "text" property lets one table cover
        // buttons, check boxes, radio buttons and labels without casting.
        QWidget *w = form.findChild<QWidget *>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(w->property("text").toString(), QString::fromUtf8(caption)) << name;
    }
    // Index 3 is the fourth letter of the caption, written as \x65 in the table above. The two
    // letters look alike on screen, so only the character code tells them apart.
    EXPECT_EQ(form.cmdCancel->text().at(3), QLatin1Char('e')); // Latin, not Cyrillic
    // Members of a control group are named with the prefix, an underscore and their index, counted
    // from 0, so 11 boxes end at txtPaths_10.
    for (int i = 0; i < 11; ++i)
        EXPECT_NE(form.findChild<QLineEdit *>(QStringLiteral("txtPaths_%1").arg(i)), nullptr) << i;
    for (int i = 0; i < 17; ++i)
        EXPECT_NE(form.findChild<QLineEdit *>(QStringLiteral("UserInfo_%1").arg(i)), nullptr) << i;
    for (int i = 0; i < 34; ++i)
        EXPECT_NE(form.findChild<QCheckBox *>(QStringLiteral("Check2_%1").arg(i)), nullptr) << i;
    EXPECT_EQ(form.cmbElements->count(), 11);
    EXPECT_EQ(form.cmbElements->itemText(6), QStringLiteral("Фон спец. графы (Зилмор)"));
    EXPECT_EQ(form.cmbScales->itemText(0), QStringLiteral("80%"));
    EXPECT_EQ(form.cmbScales->itemText(form.cmbScales->count() - 1), QStringLiteral("200%"));
    EXPECT_FALSE(form.txtPaths[8]->isVisibleTo(&form)); // no letter exchange
    EXPECT_FALSE(form.cmdFindFinance->isEnabled());     // no finance program registered
}

TEST_F(ConfigFormTest, ChangedValuesAreSavedAndReadBackAfterAReload)
{
    // Starts from off, so the true expected at the end has to come from ticking the box.
    gPasswordRequired = false;
    ConfigForm form;
    answers.push(MessageSeam::Yes); // take over the firm data
    const int closed = run(form, [](ConfigForm &f) {
        // A single digit is padded, so "05" is expected after the reload.
        f.txtWorkPlace->setText(QStringLiteral("5"));
        f.txtCustomCode->setText(QStringLiteral("10216100"));
        f.UserInfo[4]->setText(QStringLiteral("ООО Ромашка"));
        f.Check1[0]->setChecked(true);
        f.Check2[21]->setChecked(true);
        f.Check2[13]->setChecked(false);
        f.tRefSymbols->setText(QStringLiteral("9"));
        f.txtFormatGTD->setText(QStringLiteral("22,35"));
        f.optCBX[2]->setChecked(true);
        f.chkPassword->setChecked(true);
        f.txtPassword[0]->setText(QStringLiteral("secret"));
        f.txtPassword[1]->setText(QStringLiteral("secret"));
        // Picks the entry by the scale it stands for, since its position in the list is a
        // different number.
        f.cmbScales->setCurrentIndex(f.cmbScales->findData(4));
        f.Check1[8]->setChecked(true);
        f.cmdOK_Click();
    });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(form.UnloadStatusIsOK);

    reloadFromFile();
    // These variables still hold what the dialog assigned. Spoiling them first makes ReadSettings
    // prove that it fetched the values from the store.
    gWorkPlace.clear();
    gStrongFill = false;
    ConfigClass::UserScale = 0;
    Utilities::ReadSettings();
    // A new object reads the firm data from the store, whereas ARMUser() could still have it in
    // memory. Saving on destruction is switched off so that this helper does not write anything
    // back.
    ARMUserClass user;
    user.ReadUserConfig();
    user.setSaveOnDestroy(false);
    EXPECT_EQ(gWorkPlace, QStringLiteral("05"));
    EXPECT_EQ(gCustomCode, QStringLiteral("10216100"));
    EXPECT_EQ(user.FirmName(), QStringLiteral("ООО Ромашка"));
    EXPECT_TRUE(gStrongFill);
    EXPECT_TRUE(ConfigClass::PrintVinIn44());
    EXPECT_FALSE(gFormatG07);
    EXPECT_EQ(gSymbolsInG07, 7); // only 6 or 7 are kept
    EXPECT_EQ(gFormatGtd, QStringLiteral("22,35"));
    EXPECT_EQ(gDeliveryPlace, DeliveryToStoreOwner);
    EXPECT_EQ(ConfigClass::UserScale, 4);
    EXPECT_TRUE(ConfigClass::EdStartOnStartup());
    EXPECT_TRUE(gPasswordRequired);
    // The password must be accepted at login and yet not stand in the store file as plain text.
    EXPECT_TRUE(Utilities::CheckLoginPassword(QStringLiteral("secret")));
    EXPECT_FALSE(storeFile().contains("secret"));

    // Opened again, the password boxes are empty whatever is stored.
    ConfigForm again;
    run(again, [](ConfigForm &) {});
    EXPECT_TRUE(again.txtPassword[0]->text().isEmpty());
    EXPECT_TRUE(again.txtPassword[1]->text().isEmpty());
    EXPECT_TRUE(again.chkPassword->isChecked());
}

TEST_F(ConfigFormTest, WrongFoldersAreRefusedWithTheirMessagesAndNothingIsTakenOver)
{
    // One folder exists without any database in it and the other does not exist at all, as the
    // checks have to refuse both.
    const QString empty = home.filePath(QStringLiteral("empty/"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const QString missing = home.filePath(QStringLiteral("missing/"));
    // Boxes 0, 1 and 3 refuse an existing folder that lacks the expected files, and box 2 refuses
    // an empty entry. Boxes 4, 6 and 7 are given a folder that is missing, and the last two name
    // it in their message.
    const struct
    {
        int box;
        QString folder;
        QString message;
    } cases[] = {
        {0, empty, "Путь к базе данных QEN.db указан неверно."},
        {0, missing, "Путь к базе данных QEN.db указан неверно."},
        {1, empty, "Путь к базе данных VRK.db указан неверно."},
        {2, QString(), "Путь к базе данных NSI.db указан неверно."},
        {3, empty, "Путь к каталогу системных файлов указан неверно."},
        {4, missing, "Путь к Тельмир указан неверно."},
        {7, missing, "Каталог " + missing + " не найден."},
        {6, missing, "Каталог " + missing + " не найден."},
    };
    for (const auto &c : cases) {
        const QString before = gArchiveDir;
        const qsizetype first = answers.shown().size();
        // A new form for each case keeps exactly one box wrong. A bad folder left over from the
        // case before could bring up its own message instead.
        ConfigForm form;
        const int closed = run(form, [&](ConfigForm &f) {
            f.txtPaths[size_t(c.box)]->setText(c.folder);
            // A valid entry beside the wrong folder: if 07 reached gWorkPlace, the dialog would
            // have started to take values over before all of them were checked.
            f.txtWorkPlace->setText(QStringLiteral("07"));
            f.cmdOK_Click();
        });
        EXPECT_EQ(closed, 0) << c.box;
        EXPECT_FALSE(form.UnloadStatusIsOK);
        EXPECT_EQ(shownSince(first), QStringList {c.message}) << c.box;
        EXPECT_EQ(gArchiveDir, before);
        EXPECT_NE(gWorkPlace, QStringLiteral("07"));
    }
}

TEST_F(ConfigFormTest, AnArchiveFolderWithOnlyTheTemplatePassesAndAsksForARestart)
{
    const QString fresh = home.filePath(QStringLiteral("fresh"));
    ASSERT_TRUE(QDir().mkpath(fresh));
    // The temporary QFile creates the file and closes it at the end of the statement. An empty
    // file will do, as the dialog accepts the folder on the template's presence.
    QFile(fresh + QStringLiteral("/SMP_QEN.db")).open(QIODevice::WriteOnly);
    const qsizetype first = answers.shown().size();
    ConfigForm form;
    run(form, [&](ConfigForm &f) {
        // The blanks around the folder must be trimmed and the missing closing slash added before
        // it is taken over.
        f.txtPaths[0]->setText(QStringLiteral("  ") + fresh + QStringLiteral(" "));
        f.cmdOK_Click();
    });
    EXPECT_EQ(gArchiveDir, fresh + QLatin1Char('/'));
    EXPECT_EQ(shownSince(first),
              QStringList {QStringLiteral("Запустите программу снова, чтобы работать с учётом внесенных изменений.")});
    // The folder has been taken over and is stored, yet the caller does not get a success, because
    // the change needs a restart.
    EXPECT_FALSE(form.UnloadStatusIsOK);
    reloadFromFile();
    EXPECT_EQ(stored(QStringLiteral("MAIN\\DIR"), QStringLiteral("QENBase")), fresh + QLatin1Char('/'));
}

TEST_F(ConfigFormTest, OnlyANewPrintFolderClosesWithoutARestartAndTellsTheReports)
{
    const QString jep = home.filePath(QStringLiteral("jep"));
    ASSERT_TRUE(QDir().mkpath(jep));
    // Records the folders it is told about. The two find functions give back the path they
    // receive, so no other folder box changes and the print folder stays the only difference.
    struct ReportFolderLinks : ConfigFormLinks
    {
        void setReportFolder(const QString &folder) override { told << folder; }
        QString findFinancePath(const QString &current) override { return current; }
        QString findCommodityPath(const QString &current) override { return current; }
        QStringList financeFiles() override { return {}; }
        void importStationsGdstan() override {}
        QStringList told;
    } links;
    QStringList &told = links.told;
    ConfigForm::setLinks(&links);
    const qsizetype first = answers.shown().size();
    ConfigForm form;
    const int closed = run(form, [&](ConfigForm &f) {
        f.txtPaths[5]->setText(jep);
        f.cmdOK_Click();
    });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(form.UnloadStatusIsOK);
    EXPECT_TRUE(shownSince(first).isEmpty());
    // The reports are told exactly once, and with the closing slash that the typed folder lacked.
    EXPECT_EQ(told, QStringList {jep + QLatin1Char('/')});
    EXPECT_EQ(gJepDirectory, jep + QLatin1Char('/'));
}

TEST_F(ConfigFormTest, TheWorkplaceNumberIsTwoDigitsAndNever99)
{
    const QString ask = QStringLiteral("Необходимо указать номер рабочего места. Указать автоматически номер \"00\"?");
    // "5" is padded to "05", while "AB" and "123" lead to the question. OK then stores "00", and
    // Cancel keeps the dialog open. 99 has two digits but is refused outright, without a choice.
    const struct
    {
        const char *typed;
        QList<int> replies;
        bool closes;
        const char *stored;
        QStringList messages;
    } cases[] = {
        {"5", {}, true, "05", {}},
        {"AB", {MessageSeam::OK}, true, "00", {ask}},
        {"AB", {MessageSeam::Cancel}, false, "11", {ask}},
        {"123", {MessageSeam::OK}, true, "00", {ask}},
        {"99", {}, false, "11", {QStringLiteral("Номер рабочего места не должен быть равен '99'.")}},
    };
    for (const auto &c : cases) {
        // Set again for each row, so an unchanged "11" shows that a refused number was not taken
        // over.
        gWorkPlace = QStringLiteral("11");
        // Each list holds as many replies as the row expects questions, so none is left over to
        // answer a question of the next row.
        for (int reply : c.replies)
            answers.push(reply);
        const qsizetype first = answers.shown().size();
        ConfigForm form;
        const int closed = run(form, [&](ConfigForm &f) {
            f.txtWorkPlace->setText(QString::fromUtf8(c.typed));
            f.cmdOK_Click();
        });
        EXPECT_EQ(closed == 1, c.closes) << c.typed;
        EXPECT_EQ(gWorkPlace, QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(shownSince(first), c.messages) << c.typed;
    }
}

TEST_F(ConfigFormTest, DifferingPasswordsKeepTheDialogOpenAndTakeNothingOver)
{
    gStrongFill = false;
    const qsizetype first = answers.shown().size();
    ConfigForm form;
    const int closed = run(form, [](ConfigForm &f) {
        f.chkPassword->setChecked(true);
        // The confirmation box stays empty, which is enough for the two to differ.
        f.txtPassword[0]->setText(QStringLiteral("secret"));
        // Ticked only as a witness: gStrongFill staying false shows that the password check comes
        // before anything is taken over.
        f.Check1[0]->setChecked(true);
        f.cmdOK_Click();
    });
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(shownSince(first), QStringList {QStringLiteral("Новый и подтвержденный пароли не совпадают. Попробуйте "
                                                             "набрать и подтвердить свой новый пароль заново.")});
    EXPECT_EQ(answers.shown().last().style, MessageSeam::Critical);
    EXPECT_FALSE(gStrongFill);
}

TEST_F(ConfigFormTest, TheSinglePageModeShowsOnlyTheFoldersPage)
{
    ConfigForm form;
    form.OnlyTabMode = true;
    form.OnlyTabIndex = ConfigForm::TabPaths;
    form.setActiveTab(9); // no such tab: nothing happens
    EXPECT_EQ(form.ConfigTab->currentIndex(), 0);
    const qsizetype first = answers.shown().size();
    int closed = run(form, [](ConfigForm &f) {
        for (int tab = 1; tab < ConfigForm::TabCount; ++tab)
            EXPECT_FALSE(f.ConfigTab->isTabVisible(tab)) << tab;
        EXPECT_TRUE(f.ConfigTab->isTabVisible(0));
        f.chkPassword->setChecked(true); // hidden page: its check is skipped
        f.txtPassword[0]->setText(QStringLiteral("x"));
        f.cmdCancel_Click();
    });
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(form.UnloadStatusIsOK);
    EXPECT_TRUE(shownSince(first).isEmpty()); // the archive is where it should be

    // The same lone password with OK in place of Cancel. In the full dialog it is refused, as the
    // test above shows, so closing here proves that the hidden page is left out of the checks.
    ConfigForm confirmed;
    confirmed.OnlyTabMode = true;
    closed = run(confirmed, [](ConfigForm &f) {
        f.chkPassword->setChecked(true);
        f.txtPassword[0]->setText(QStringLiteral("x"));
        f.cmdOK_Click();
    });
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(confirmed.UnloadStatusIsOK);
    // The position was noted before the first dialog, so this covers both of them.
    EXPECT_TRUE(shownSince(first).isEmpty());
}

TEST_F(ConfigFormTest, CancelWithoutAWorkingArchiveAsksWhetherToChangeIt)
{
    // This folder is never created, so Cancel finds no archive to go on with.
    gArchiveDir = home.filePath(QStringLiteral("nowhere/"));
    const QString ask = QStringLiteral("Неверный путь к базе данных 'Зилмор'. Изменить?");
    for (const int reply : {int(MessageSeam::Yes), int(MessageSeam::No)}) {
        answers.push(reply);
        const qsizetype first = answers.shown().size();
        ConfigForm form;
        const int closed = run(form, [](ConfigForm &f) { f.cmdCancel_Click(); });
        // Yes means the user wants to change the path, so the dialog stays open; No closes it.
        // Neither counts as a success.
        EXPECT_EQ(closed, reply == MessageSeam::Yes ? 0 : 1);
        EXPECT_EQ(shownSince(first), QStringList {ask});
        EXPECT_EQ(answers.shown().last().title, QStringLiteral("Ошибка"));
        EXPECT_FALSE(form.UnloadStatusIsOK);
    }
}

TEST_F(ConfigFormTest, ColoursArePickedRestoredAndSaved)
{
    // Stands in for the colour dialog and returns the same colour whatever it is offered.
    ConfigForm::setColorPicker([](qint32) { return std::optional<qint32>(0x00123456); });
    ConfigForm form;
    run(form, [](ConfigForm &f) {
        f.cmbElements->setCurrentIndex(2);
        f.pctColor_Click(); // the user's colours are off: nothing is picked
        EXPECT_EQ(f.cmbElements->itemData(2).toInt(), ConfigClass::BuiltInColors[2]);
        f.chkUsersColors->setChecked(true);
        f.pctColor_Click();
        EXPECT_EQ(f.cmbElements->itemData(2).toInt(), 0x00123456);
        // The lowest byte of the number is red: 0x00123456 gives red 0x56, green 0x34 and blue
        // 0x12, while QColor takes red first.
        EXPECT_EQ(f.pctColor->palette().color(QPalette::Button), QColor(0x56, 0x34, 0x12));
        f.cmdOK_Click();
    });
    EXPECT_TRUE(ConfigClass::isUsersColors);
    EXPECT_EQ(ConfigClass::UsersColors[2], 0x00123456);

    // A second form has to start from the saved palette. Restoring then brings back the built-in
    // colour and moves the selection from the picked element to the first.
    ConfigForm again;
    run(again, [](ConfigForm &f) {
        EXPECT_EQ(f.cmbElements->itemData(2).toInt(), 0x00123456);
        f.cmdRestoreColors_Click();
        EXPECT_EQ(f.cmbElements->itemData(2).toInt(), ConfigClass::BuiltInColors[2]);
        EXPECT_EQ(f.cmbElements->currentIndex(), 0);
    });
}

TEST_F(ConfigFormTest, TheFocusedFolderBoxIsMarkedAndTakesTheFolderList)
{
    ConfigForm form;
    run(form, [](ConfigForm &f) {
        // The event is sent directly because real keyboard focus depends on the window being
        // active, which a test run cannot count on.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(f.txtPaths[3], &in);
        EXPECT_EQ(f.txtPaths[3]->palette().color(QPalette::Base), QColor(255, 255, 225));
        EXPECT_NE(f.txtPaths[0]->palette().color(QPalette::Base), QColor(255, 255, 225));
    });
}

TEST_F(ConfigFormTest, FindingTheFirmsDatabaseAsksBeforeTakingTheFolder)
{
    const QString vrk = home.filePath(QStringLiteral("vrk/"));
    ASSERT_TRUE(QDir().mkpath(vrk));
    const QString vrkKey = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\DIR"), QStringLiteral("VRK"));
    // The folder is registered while VRK.db is not in it yet, so the first click has to fail
    // although the path is known.
    Registry().PutString(HKEY_CURRENT_USER, vrkKey, QStringLiteral("Base"), vrk);
    ConfigForm form;
    run(form, [&](ConfigForm &f) {
        const QString before = f.txtPaths[1]->text();
        qsizetype first = answers.shown().size();
        // Goes through the button, so the connection to its handler is tested as well, unlike the
        // direct calls of cmdOK_Click elsewhere.
        f.cmdFindVrk->click();
        EXPECT_EQ(shownSince(first), QStringList {QStringLiteral("Не удалось получить каталог БД декларанта")});
        QFile(vrk + QStringLiteral("VRK.db")).open(QIODevice::WriteOnly);
        // Cancel has to come first: once OK has put the folder into the box, the comparison with
        // the text from before would no longer hold.
        for (const int reply : {int(MessageSeam::Cancel), int(MessageSeam::OK)}) {
            answers.push(reply);
            first = answers.shown().size();
            f.cmdFindVrk->click();
            EXPECT_EQ(shownSince(first), QStringList {QStringLiteral("Каталог БД декларанта ") + vrk});
            EXPECT_EQ(f.txtPaths[1]->text(), reply == MessageSeam::OK ? vrk : before);
        }
    });
}
