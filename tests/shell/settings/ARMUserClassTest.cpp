/*
 * Checks how ARMUserClass moves the user's details between three registry keys, its own fields and
 * the text boxes of a settings page. ReadUserConfig fills the fields, LoadTextBoxes shows them,
 * and SaveTextBoxes takes edits back after a question and writes all three keys. An object that
 * has read its fields also writes them when it is destroyed, so the order of reading and the
 * lifetime of each object matter here.
 */
#include "shell/settings/ARMUserClass.h"

#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QLineEdit>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

QString keyOf(const char *key)
{
    return mdlRegistry::GetProgramKeyPath(QString::fromUtf8(key));
}

QString stored(const char *key, const char *value)
{
    return Registry().GetValueAsString(HKEY_CURRENT_USER, keyOf(key), QString::fromUtf8(value), QStringLiteral("<none>"));
}

// Returns void because ASSERT_TRUE needs that; a failure leaves this function but does not stop
// the test that called it.
void put(const char *key, const char *value, const char *text)
{
    ASSERT_TRUE(Registry().PutString(HKEY_CURRENT_USER, keyOf(key), QString::fromUtf8(value), QString::fromUtf8(text)));
}

// The settings dialog's page "Пользователь": the boxes UserInfo_0 .. UserInfo_16.
struct UserPage
{
    UserPage()
    {
        for (int i = 0; i < 17; ++i) {
            boxes[i] = new QLineEdit(&form);
            // The page's boxes are known by these object names, so the numbers in the tests are
            // the numbers in the names.
            boxes[i]->setObjectName(QStringLiteral("UserInfo_%1").arg(i));
        }
    }
    // Owns the boxes as their parent, so they disappear together with it.
    QWidget form;
    QLineEdit *boxes[17] {};
};

class WorkstationUser : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The store is shared by the whole process, so it is read again here to start from this
        // test's own home before the values are put in.
        RegistryStore::instance().reload();
        put("MAIN\\USER", "ИНН", "7701");
        put("MAIN\\USER", "ОКПО", "123");
        put("MAIN\\USER", "Фирма", "ООО Ромашка");
        put("MAIN\\USER", "Адрес", "Москва");
        put("MAIN\\USER", "Код", "K1");
        put("MAIN\\USER", "СОАТО", "45");
        put("MAIN\\USER", "Лицензия", "L-9");
        put("MAIN\\USER", "Дата Лицензии", "01.02.2020");
        put("MAIN\\USER", "Пользователь", "Иванов И.");
        put("MAIN\\USER", "Фамилия Декларанта", "Петров");
        put("MAIN\\CURRENCY", "ОКПО", "v1");
        put("MAIN\\CURRENCY", "Банк", "VTB");
        put("MAIN\\CURRENCY", "Адрес", "Тверь");
        put("MAIN\\CURRENCY", "Счет", "40702840");
    }
    void TearDown() override { RegistryStore::instance().reload(); }

    TempHome home;
    ScriptedAnswerer answers;
};

} // namespace

TEST_F(WorkstationUser, ReadsEveryKeyAndLeavesTheFieldsOfAMissingKey)
{
    ARMUserClass user;
    user.sRBankName = QStringLiteral("old"); // MAIN\RUB is missing
    user.ReadUserConfig();
    EXPECT_EQ(user.INN(), QStringLiteral("7701"));
    EXPECT_EQ(user.FirmName(), QStringLiteral("ООО Ромашка"));
    EXPECT_EQ(user.FirmAdress(), QStringLiteral("Москва"));
    EXPECT_EQ(user.Code(), QStringLiteral("K1"));
    EXPECT_EQ(user.BrokerDate(), QStringLiteral("01.02.2020"));
    EXPECT_EQ(user.UserName(), QStringLiteral("Иванов И."));
    // Place() gives the value stored as "Фамилия Декларанта", and UserName() the one stored as
    // "Пользователь".
    EXPECT_EQ(user.Place(), QStringLiteral("Петров"));
    EXPECT_EQ(user.RBankName(), QStringLiteral("old"));
    EXPECT_EQ(user.RAccount(), QString());
    EXPECT_EQ(user.VBankName(), QStringLiteral("VTB"));
    EXPECT_EQ(user.VAccount(), QStringLiteral("40702840"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(WorkstationUser, TheBoxesShowTheFieldsAndAnUneditedPageWritesNothing)
{
    auto user = std::make_unique<ARMUserClass>();
    user->ReadUserConfig();
    UserPage page;
    // The form has to be set first, since LoadTextBoxes finds the boxes through it.
    user->SetForm(&page.form);
    user->LoadTextBoxes();
    // Boxes 0 to 8 show values of MAIN\USER and boxes 13 to 16 those of MAIN\CURRENCY, in an order
    // that differs from the order in which they are stored.
    const struct
    {
        int box;
        const char *text;
    } cases[] = {{0, "K1"}, {1, "45"}, {2, "123"}, {3, "7701"}, {4, "ООО Ромашка"}, {5, "Москва"}, {6, "L-9"},
                 {7, "01.02.2020"}, {8, "Петров"}, {9, ""}, {13, "v1"}, {14, "40702840"}, {15, "VTB"}, {16, "Тверь"}};
    for (const auto &c : cases)
        EXPECT_EQ(page.boxes[c.box]->text(), QString::fromUtf8(c.text)) << c.box;

    user->SaveTextBoxes();
    EXPECT_TRUE(answers.shown().isEmpty());
    EXPECT_EQ(stored("MAIN\\RUB", "Счет"), QStringLiteral("<none>"));
}

TEST_F(WorkstationUser, AnEditedPageIsSavedToAllThreeKeysAfterTheQuestion)
{
    ARMUserClass user;
    user.ReadUserConfig();
    UserPage page;
    user.SetForm(&page.form);
    user.LoadTextBoxes();
    page.boxes[14]->setText(QStringLiteral("40702978"));

    // After No both the field and the registry keep the old account, but the box keeps the edit:
    // the second SaveTextBoxes finds it there without the text being set again.
    answers.push(MessageSeam::No);
    user.SaveTextBoxes();
    EXPECT_EQ(user.VAccount(), QStringLiteral("40702840"));
    EXPECT_EQ(stored("MAIN\\CURRENCY", "Счет"), QStringLiteral("40702840"));

    user.setUserName(QStringLiteral("Сидоров")); // shown by no box: kept as it is
    answers.push(MessageSeam::Yes);
    user.SaveTextBoxes();
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.texts().at(1), QStringLiteral("Сохранить новые реквизиты пользователя ?"));
    EXPECT_EQ(answers.shown().at(1).style, 36);
    EXPECT_EQ(user.VAccount(), QStringLiteral("40702978"));
    EXPECT_EQ(stored("MAIN\\CURRENCY", "Счет"), QStringLiteral("40702978"));
    EXPECT_EQ(stored("MAIN\\RUB", "Счет"), QString());
    EXPECT_EQ(stored("MAIN\\USER", "Фирма"), QStringLiteral("ООО Ромашка"));
    EXPECT_EQ(stored("MAIN\\USER", "Пользователь"), QStringLiteral("Сидоров"));
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST_F(WorkstationUser, TheEndOfTheObjectWritesEveryField)
{
    {
        // The inner block ends the object's life, and its destructor does the writing that is
        // checked below.
        ARMUserClass user;
        user.ReadUserConfig();
        user.setFirmName(QStringLiteral("ЗАО Лютик"));
        user.sRBankName = QStringLiteral("Сбербанк");
    }
    EXPECT_EQ(stored("MAIN\\USER", "Фирма"), QStringLiteral("ЗАО Лютик"));
    EXPECT_EQ(stored("MAIN\\USER", "ИНН"), QStringLiteral("7701"));
    EXPECT_EQ(stored("MAIN\\RUB", "Банк"), QStringLiteral("Сбербанк"));
    EXPECT_EQ(stored("MAIN\\CURRENCY", "Адрес"), QStringLiteral("Тверь"));
}

TEST_F(WorkstationUser, AnObjectThatNeverReadItsFieldsWritesNothing)
{
    {
        ARMUserClass user; // would otherwise write empty texts over every field
    }
    EXPECT_EQ(stored("MAIN\\USER", "ИНН"), QStringLiteral("7701"));
    // ARMUser() is one instance that lives on after this test, so its change reaches the registry
    // only through the explicit SaveUserConfig.
    ARMUser().ReadUserConfig();
    ARMUser().setINN(QStringLiteral("1234"));
    EXPECT_EQ(stored("MAIN\\USER", "ИНН"), QStringLiteral("7701")); // the program's instance waits for the shutdown
    ARMUser().SaveUserConfig();
    EXPECT_EQ(stored("MAIN\\USER", "ИНН"), QStringLiteral("1234"));
}

TEST_F(WorkstationUser, WithoutItsFormThePageIsReportedAndNothingIsAsked)
{
    ARMUserClass user;
    user.ReadUserConfig();
    {
        // The page is destroyed at the end of this block while user lives on, so both calls below
        // have to notice that their form is gone.
        UserPage page;
        user.SetForm(&page.form);
    } // the dialog is gone
    user.LoadTextBoxes();
    user.SaveTextBoxes();
    // One error for each of the two calls and no question about saving, so nothing reaches the
    // registry either.
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_EQ(answers.shown().at(0).style & 16, 16);
    EXPECT_TRUE(answers.texts().at(1).startsWith(QStringLiteral("Ошибка 91")));
    EXPECT_EQ(stored("MAIN\\RUB", "Счет"), QStringLiteral("<none>"));
}
