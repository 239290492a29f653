/*
 * Follows the login password from hashing to storage and back. LoginPassword turns a password into
 * a salted PBKDF2 text and compares a typed one with it; SetNewLoginPassword takes a new password,
 * which SaveSettings or SaveOptions then writes to Item6, and ReadSettings brings the stored text
 * into gLoginPassword for CheckLoginPassword. A password kept in the older scrambled form is still
 * accepted, and the first successful check replaces it with the hashed form.
 */
#include "SettingsTestHome.h"

#include "foundation/text/CodePage.h"
#include "foundation/text/zavUtilitiesStrings.h"
#include "shell/settings/LoginPassword.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QPasswordDigestor>

using namespace Utilities;

namespace {

class LoginPasswordTest : public SettingsTestHome
{
protected:
    void SetUp() override
    {
        SettingsTestHome::SetUp();
        put(QStringLiteral("MAIN\\USER"), QStringLiteral("CustomCode"), QStringLiteral("10210000"));
    }
    static QString item6() { return stored(QStringLiteral("MAIN\\USER"), QStringLiteral("Item6")); }
    // True when no form of the password that can be turned back is anywhere in the file.
    static bool fileHoldsNo(const QByteArray &file, const QString &password)
    {
        // Letter case does not count in a password, so the upper-cased text is as telling as the
        // typed one. The scrambled form is searched too, and each form is looked for as the bytes
        // it has in code page 1251.
        for (const QString &form : {password, password.toUpper(), zavUtilities::ScrambleText(password.toUpper())}) {
            if (file.contains(CodePage::toCp1251(form)))
                return false;
        }
        return true;
    }
};

} // namespace

TEST_F(LoginPasswordTest, ProtectedFormIsASaltedPbkdf2HashOfTheUpperCasedPassword)
{
    // The stored text has four parts divided by "$": the scheme, the iteration count, the salt and
    // the hash, the last two in Base64.
    const QString stored = LoginPassword::Protect(QStringLiteral("Пароль1"));
    const QStringList parts = stored.split(QLatin1Char('$'));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts.at(0), QStringLiteral("pbkdf2-sha256"));
    const int iterations = parts.at(1).toInt();
    EXPECT_GE(iterations, 100000);
    const QByteArray salt = QByteArray::fromBase64(parts.at(2).toLatin1());
    EXPECT_EQ(salt.size(), 16);
    // Derives the hash again from the salt and count found in the text, so the count can be raised
    // without touching this test. The input is the upper-cased password in UTF-8, and 32 bytes is
    // the full length of a SHA-256 result.
    const QByteArray expected = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, QStringLiteral("ПАРОЛЬ1").toUtf8(), salt, iterations, 32);
    EXPECT_EQ(QByteArray::fromBase64(parts.at(3).toLatin1()), expected);

    EXPECT_NE(LoginPassword::Protect(QStringLiteral("Пароль1")), stored); // a new salt each time
    EXPECT_TRUE(LoginPassword::Matches(stored, QStringLiteral("пароль1")));
    EXPECT_TRUE(LoginPassword::Matches(stored, QStringLiteral("ПАРОЛЬ1")));
    EXPECT_FALSE(LoginPassword::Matches(stored, QStringLiteral("пароль2")));
    EXPECT_FALSE(LoginPassword::Matches(stored, QString()));
}

TEST_F(LoginPasswordTest, DamagedProtectedFormsNeverMatchAndNeverRunLong)
{
    const QString good = LoginPassword::Protect(QStringLiteral("x"));
    const QStringList parts = good.split(QLatin1Char('$'));
    const QString salt = parts.at(2), hash = parts.at(3);
    // Each text breaks one rule: too few or too many parts, a count that is zero, negative, huge
    // or no number, a salt that decodes to nothing ("!!!" has no Base64 characters), or a short
    // hash (10 characters give 7 bytes, not 32).
    const QStringList damaged = {
        QStringLiteral("pbkdf2-sha256$"),
        QStringLiteral("pbkdf2-sha256$150000$") + salt,
        QStringLiteral("pbkdf2-sha256$0$") + salt + QLatin1Char('$') + hash,
        QStringLiteral("pbkdf2-sha256$-5$") + salt + QLatin1Char('$') + hash,
        QStringLiteral("pbkdf2-sha256$2000000000$") + salt + QLatin1Char('$') + hash,
        QStringLiteral("pbkdf2-sha256$abc$") + salt + QLatin1Char('$') + hash,
        QStringLiteral("pbkdf2-sha256$150000$!!!$") + hash,
        QStringLiteral("pbkdf2-sha256$150000$$") + hash,
        QStringLiteral("pbkdf2-sha256$150000$") + salt + QStringLiteral("$") + hash.left(10),
        good + QStringLiteral("$extra"),
    };
    // Guards the huge count. 2000000000 iterations are over 13000 times as many as 150000, so such
    // a text has to be refused before any hashing starts.
    QElapsedTimer timer;
    timer.start();
    for (const QString &stored : damaged) {
        SCOPED_TRACE(stored.toStdString());
        // The prefix alone decides, as the first text shows, so a damaged text still counts as
        // protected.
        EXPECT_TRUE(LoginPassword::IsProtected(stored));
        EXPECT_FALSE(LoginPassword::Matches(stored, QStringLiteral("x")));
    }
    EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(LoginPasswordTest, NewPasswordIsStoredOnlyInItsProtectedForm)
{
    gPasswordRequired = true;
    SetNewLoginPassword(QStringLiteral("Secret"));
    SaveSettings();
    // From here on the value has to come from the file and not from memory.
    reloadFromFile();
    EXPECT_TRUE(item6().startsWith(QStringLiteral("pbkdf2-sha256$")));
    // The global holds the protected text as well, not the password that was typed.
    EXPECT_EQ(gLoginPassword, item6());
    EXPECT_TRUE(fileHoldsNo(storeFile(), QStringLiteral("Secret")));
    const QString exported = home.filePath(QStringLiteral("export.reg"));
    ASSERT_TRUE(Registry().ExportKey(HKEY_CURRENT_USER, QStringLiteral("Software\\ZAV"), exported));
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray exportText = file.readAll();
    EXPECT_TRUE(exportText.contains("Item6"));
    EXPECT_TRUE(fileHoldsNo(exportText, QStringLiteral("Secret")));

    ReadSettings();
    EXPECT_TRUE(gPasswordRequired);
    EXPECT_TRUE(CheckLoginPassword(QStringLiteral("secret")));
    EXPECT_FALSE(CheckLoginPassword(QStringLiteral("secre")));
}

TEST_F(LoginPasswordTest, SavingWithoutANewPasswordKeepsItAndSwitchingCheckingOffClearsIt)
{
    gPasswordRequired = true;
    SetNewLoginPassword(QStringLiteral("one"));
    SaveOptions();
    const QString first = item6();
    SaveOptions();
    // Hashing again would have brought a new salt and so another text; equality shows that the
    // stored one was left alone.
    EXPECT_EQ(item6(), first);

    // Saving with checking off empties Item6 and also drops the password that was waiting to be
    // saved.
    gPasswordRequired = false;
    SetNewLoginPassword(QStringLiteral("two"));
    SaveOptions();
    EXPECT_EQ(item6(), QString());
    EXPECT_EQ(gLoginPassword, QString());
    gPasswordRequired = true;
    SaveOptions(); // the password typed while checking was off is not kept
    EXPECT_EQ(item6(), QString());
}

TEST_F(LoginPasswordTest, OldScrambledPasswordIsAcceptedOnceAndReplacedAtOnce)
{
    // The old form was made from the upper-cased password, which is why "secret" is accepted
    // further down.
    const QString old = zavUtilities::ScrambleText(QStringLiteral("SECRET"));
    put(QStringLiteral("MAIN\\USER"), QStringLiteral("Item5"), QStringLiteral("1"));
    put(QStringLiteral("MAIN\\USER"), QStringLiteral("Item6"), old);
    ReadSettings();
    EXPECT_EQ(gLoginPassword, old);

    EXPECT_FALSE(CheckLoginPassword(QStringLiteral("wrong")));
    // A failed attempt must not convert or clear the old value.
    EXPECT_EQ(item6(), old);
    EXPECT_TRUE(CheckLoginPassword(QStringLiteral("secret")));
    // No save is called in between, so finding the new form after a reload shows that the
    // successful check wrote it to the file itself.
    reloadFromFile();
    EXPECT_TRUE(item6().startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_EQ(gLoginPassword, item6());
    EXPECT_TRUE(fileHoldsNo(storeFile(), QStringLiteral("secret")));

    ReadSettings();
    EXPECT_TRUE(CheckLoginPassword(QStringLiteral("Secret")));
    EXPECT_FALSE(CheckLoginPassword(QStringLiteral("wrong")));
    // The scrambled text itself is no longer a way in.
    EXPECT_FALSE(LoginPassword::Matches(gLoginPassword, old));
}
