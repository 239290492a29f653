// The updater program itself: what its lists make it copy, and that a fault
// of any kind leaves every form as it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs the real updater as a child process on a small print folder and judges it by its exit code,
// its error output and the files left. Each test gets a new fixture object and so its own
// temporary folder.
class JepUpdateProgram : public ::testing::Test
{
protected:
    // Old and new forms have different contents, so a read shows which one is in place. TD3 exists
    // only in the renewal folder. The symbolic link test calls this again to reset the tree
    // between cases.
    void SetUp() override
    {
        put("RES/FJEPL/SYSTEM/.keep", "");
        put("RES/RENEW/RENEW.JEP", "renew");
        put("RES/LYD/TD1.LYD", "old TD1");
        put("RES/LYD/TD2.LYD", "user's TD2");
        put("RES/RENEW/TD1.LYD", "new TD1");
        put("RES/RENEW/TD2.LYD", "new TD2");
        put("RES/RENEW/TD3.LYD", "new TD3");
    }

    QString at(const QString &relative) const { return m_dir.filePath(relative); }

    // Creates the parent folders as well, so a path such as "X.LYD/inside" makes X.LYD a folder.
    // An existing link is followed when writing.
    void put(const QString &relative, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(at(relative)).absolutePath());
        QFile file(at(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // A missing file gives a marker text, so it cannot be mistaken for an empty one.
    QByteArray get(const QString &relative) const
    {
        QFile file(at(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Exit code of a run on renewal folder renew; its error output in m_errors.
    int run(const QString &renew = QStringLiteral("RES/RENEW"))
    {
        QProcess process;
        process.start(QStringLiteral(ZILMOR_JEPUPDATE),
                      {m_dir.path(), at(QStringLiteral("RES/FJEPL/SYSTEM")), at(renew)});
        EXPECT_TRUE(process.waitForFinished(30000));
        m_errors = QString::fromUtf8(process.readAllStandardError());
        // A crash gives -1, apart from the exit codes the program returns itself.
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Hidden files are included so that leftover working copies with a leading dot show up;
    // folders are not listed.
    QStringList formsLeft(const QString &folder) const
    {
        return QDir(at(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    QTemporaryDir m_dir;
    QString m_errors;
};

TEST_F(JepUpdateProgram, RenewsTheMakersFormsAndKeepsTheUsers)
{
    // The list mixes a comment, both kinds of slash, a blank line and a bare name. TD2 stands in
    // both lists, and the user's list wins.
    put("RES/RENEW/ZAVJEP.LST", "; the maker's forms\r\nRES/LYD/TD1.LYD\r\nRES\\LYD\\TD2.LYD\r\n\r\nTD3.LYD\r\n");
    put("RES/RENEW/USERJEP.LST", "RES/LYD/TD2.LYD\r\n");

    ASSERT_EQ(run(), 0) << qPrintable(m_errors);

    EXPECT_EQ(get("RES/LYD/TD1.LYD"), "new TD1");
    EXPECT_EQ(get("RES/LYD/TD2.LYD"), "user's TD2");
    EXPECT_EQ(get("RES/LYD/TD3.LYD"), "new TD3") << "a bare name goes into the form folder";
    EXPECT_EQ(formsLeft("RES/LYD"), (QStringList {"TD1.LYD", "TD2.LYD", "TD3.LYD"})) << "no copy is left behind";
}

TEST_F(JepUpdateProgram, AWorkplacesRenewalFillsItsOwnFormFolder)
{
    // RENEW01 holds only the mark and the lists, no forms, and LYD01 does not exist before the
    // run.
    put("RES/RENEW01/RENEW.JEP", "renew");
    put("RES/RENEW01/ZAVJEP.LST", "RES/LYD01/TD1.LYD\nTD2.LYD\n");
    put("RES/RENEW01/USERJEP.LST", "RES/LYD01/TD2.LYD\n");

    ASSERT_EQ(run(QStringLiteral("RES/RENEW01")), 0) << qPrintable(m_errors);

    EXPECT_EQ(get("RES/LYD01/TD1.LYD"), "new TD1") << "the new forms come from the common renewal folder";
    EXPECT_EQ(get("RES/LYD01/TD2.LYD"), "new TD2") << "a kept form that is not there yet is copied";
    EXPECT_EQ(get("RES/LYD/TD1.LYD"), "old TD1");
}

TEST_F(JepUpdateProgram, AFaultLeavesEveryFormAsItWas)
{
    struct Case
    {
        const char *what;
        QByteArray list; // empty: no ZAVJEP.LST
        QString told;
    };
    const QList<Case> cases = {
        {"a form outside the print folder", "RES/LYD/TD1.LYD\n../../etc/passwd.LYD\n", "строка 2"},
        {"a file that is no form", "RES/LYD/TD1.LYD\nRES/FJEPL/RPT/TD1.INI\n", "не является формой"},
        {"a new form missing", "RES/LYD/TD1.LYD\nRES/LYD/TD9.LYD\n", "TD9.LYD"},
        {"no list", QByteArray(), "ZAVJEP.LST"},
        {"a form folder that cannot be made (after TD1 was copied)", "RES/LYD/TD1.LYD\nRES/BLOCK/TD1.LYD\n",
         "Не удалось создать каталог"},
    };
    put("RES/BLOCK", "a file where a folder should be");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The list of the previous case is still there; the "no list" case depends on its removal.
        QFile::remove(at("RES/RENEW/ZAVJEP.LST"));
        if (!c.list.isEmpty())
            put("RES/RENEW/ZAVJEP.LST", c.list);

        EXPECT_NE(run(), 0);

        EXPECT_TRUE(m_errors.contains(c.told)) << qPrintable(m_errors);
        EXPECT_EQ(get("RES/LYD/TD1.LYD"), "old TD1");
        EXPECT_EQ(formsLeft("RES/LYD"), (QStringList {"TD1.LYD", "TD2.LYD"}));
    }
}

TEST_F(JepUpdateProgram, AFormThatCannotTakeItsPlaceGivesTheOthersTheirOldFormsBack)
{
    // TD1 and TD3 come first; TD4 cannot take its place: a folder stands there, or the old
    // TD4 cannot be moved aside.
    const char *blockers[] = {"RES/LYD/TD4.LYD/inside", "RES/LYD/.TD4.LYD.renew-old/inside"};
    for (const char *blocker : blockers) {
        SCOPED_TRACE(blocker);
        // The first round leaves TD4.LYD as a folder and the second needs it as a file, so both
        // kinds are cleared.
        QDir(at("RES/LYD/TD4.LYD")).removeRecursively();
        QFile::remove(at("RES/LYD/TD4.LYD"));
        QDir(at("RES/LYD/.TD4.LYD.renew-old")).removeRecursively();
        put("RES/LYD/TD1.LYD", "old TD1");
        // Only the second blocker needs an old TD4, since it is the step of moving that file aside
        // that has to fail.
        if (QByteArray(blocker).contains("renew-old"))
            put("RES/LYD/TD4.LYD", "old TD4");
        put(QLatin1String(blocker), "in the way");
        put("RES/RENEW/TD4.LYD", "new TD4");
        put("RES/RENEW/ZAVJEP.LST", "RES/LYD/TD1.LYD\nRES/LYD/TD3.LYD\nRES/LYD/TD4.LYD\n");

        EXPECT_EQ(run(), 1);

        EXPECT_TRUE(m_errors.contains(QStringLiteral("TD4.LYD"))) << qPrintable(m_errors);
        EXPECT_EQ(get("RES/LYD/TD1.LYD"), "old TD1");
        QStringList forms = formsLeft("RES/LYD");
        // TD4.LYD is a folder in the first round, and so not listed, but a file in the second.
        // Dropping the name lets one expected list serve both.
        forms.removeAll(QStringLiteral("TD4.LYD"));
        EXPECT_EQ(forms, (QStringList {"TD1.LYD", "TD2.LYD"})) << "TD3 is taken back, nothing is left behind";
    }
    EXPECT_EQ(get("RES/LYD/TD4.LYD"), "old TD4");
}

TEST_F(JepUpdateProgram, SymbolicLinksAreNotFollowed)
{
    QTemporaryDir outside;
    const QString secret = outside.filePath(QStringLiteral("secret.LYD"));
    QFile file(secret);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("secret");
    file.close();
    struct Case
    {
        const char *what;
        std::function<void()> make;
    };
    const QList<Case> cases = {
        {"a new form that links outside",
         [&] {
             // QFile::link does not replace an existing file, so the name has to be freed first.
             QFile::remove(at("RES/RENEW/TD1.LYD"));
             ASSERT_TRUE(QFile::link(secret, at("RES/RENEW/TD1.LYD")));
         }},
        {"an old form that links outside",
         [&] {
             QFile::remove(at("RES/LYD/TD1.LYD"));
             ASSERT_TRUE(QFile::link(secret, at("RES/LYD/TD1.LYD")));
         }},
        {"a form folder that links outside", [&] { ASSERT_TRUE(QFile::link(outside.path(), at("RES/LYD07"))); }},
        {"a renewal list that links outside",
         [&] {
             QFile::remove(at("RES/RENEW/USERJEP.LST"));
             ASSERT_TRUE(QFile::link(secret, at("RES/RENEW/USERJEP.LST")));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Links go before SetUp runs, because put writes through a link and would change the
        // outside file itself. QFile::remove deletes the link, not its target.
        for (const char *link : {"RES/LYD07", "RES/RENEW/USERJEP.LST", "RES/RENEW/TD1.LYD", "RES/LYD/TD1.LYD"})
            QFile::remove(at(QLatin1String(link)));
        SetUp();
        c.make();
        // The second entry has the outside file's name, so with LYD07 linked outside, a followed
        // link would replace "secret" with "overwritten".
        put("RES/RENEW/ZAVJEP.LST", "RES/LYD/TD1.LYD\nRES/LYD07/secret.LYD\n");
        put("RES/RENEW/secret.LYD", "overwritten");

        EXPECT_NE(run(), 0);

        EXPECT_TRUE(m_errors.contains(QStringLiteral("Символическая ссылка"))) << qPrintable(m_errors);
        QFile read(secret);
        ASSERT_TRUE(read.open(QIODevice::ReadOnly));
        EXPECT_EQ(read.readAll(), "secret");
        // The exact content depends on the case: where TD1 itself is the link, reading it gives
        // "secret", otherwise "old TD1".
        EXPECT_NE(get("RES/LYD/TD1.LYD"), "new TD1");
    }
}

TEST_F(JepUpdateProgram, WrongArgumentsAreRefused)
{
    QProcess process;
    // Passes one argument instead of the three that run() supplies, so the process is started by
    // hand here.
    process.start(QStringLiteral(ZILMOR_JEPUPDATE), {m_dir.path()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_NE(process.exitCode(), 0);
    EXPECT_FALSE(process.readAllStandardError().isEmpty());
}

} // namespace
