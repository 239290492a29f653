/*
 * Covers the list of warehouses kept in its own database: making it from the template, offering to
 * make it again when its structure is older, extending it from DBF reference files, and refusing
 * when a precondition fails. Each test points gSystemDir at a fresh folder and reads the result
 * through list, which opens its own connection. Message boxes take the answers pushed beforehand,
 * in order, so a push has to come before the call that asks. The texts accumulate over a test,
 * which is why later checks look at the last ones or skip those already seen.
 */
#include "transport/stores/mdlStores.h"

#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/ui/frmAskParams.h"
#include "shell/app/mdlMain.h"
#include "shell/settings/DirectorySettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/WarehouseFiles.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

class StoresList : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // gSystemDir is global, so its value is kept for TearDown to put back.
        m_savedSystem = gSystemDir;
        gSystemDir = home.filePath(s("sys"));
        QDir().mkpath(gSystemDir);
        QDir().mkpath(files);
    }
    void TearDown() override
    {
        frmAskParams::setAnswerer({});
        gSystemDir = m_savedSystem;
    }

    QString store() const { return mdlStores::StoresDatabasePath(); }

    // Returns the warehouses ordered by NLIC, one text each: NLIC, CODE, KODT, kind and name. A
    // true STATE reads ТС and a false one СВХ, and NULL fields come out empty, as in "ТС-1|||ТС|".
    // The condition is pasted into the statement; the default 1 = 1 keeps every row.
    QStringList list(const QString &where = s("1 = 1"))
    {
        Database db;
        EXPECT_TRUE(db.open(store()));
        // Declared after db so that it is destroyed first, while its connection is still open.
        std::unique_ptr<Recordset> rs;
        QStringList rows;
        if (zavUtilitiesDB::OpenRecordsetSafe(db, rs, s("SELECT NLIC, CODE, KODT, STATE, NAME FROM STORES WHERE ") + where
                                                          + s(" ORDER BY NLIC"), QString(), false, Recordset::Snapshot))
            for (; !rs->isEOF(); rs->moveNext())
                rows << QStringList {rs->value(0).toString(), rs->value(1).toString(), rs->value(2).toString(),
                                     rs->value(3).toBool() ? s("ТС") : s("СВХ"), rs->value(4).toString()}
                            .join(QLatin1Char('|'));
        return rows;
    }

    void run(Database &db, const QString &sql)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(db.executeScript(sql)) << sql.toStdString();
    }

    TempHome home;
    ScriptedAnswerer answers;
    // The space in the folder name is deliberate input: paths with spaces must work for the
    // reference files.
    QString files = home.filePath(s("nsi files"));

private:
    QString m_savedSystem;
};

} // namespace

// The first start makes the list silently; a new version whose list has the template's structure asks
// nothing, one whose list is older offers to make it again.
TEST_F(StoresList, TheStartUpCheckMakesAMissingListAndOffersANewerOne)
{
    mdlStores::CheckStoresList();
    ASSERT_TRUE(QFile::exists(store()));
    EXPECT_TRUE(answers.texts().isEmpty());
    EXPECT_TRUE(mdlStores::StoresDBExists(gSystemDir));

    // With an earlier version recorded, the check goes on to compare structures; the list just
    // made from the template matches it.
    Utilities::StoreRunningVersion(s("5.2")); // an earlier version ran last
    mdlStores::CheckStoresList();
    EXPECT_TRUE(answers.texts().isEmpty()) << "the same structure: no question";

    {
        // The inner block closes this connection before the check works on the same file.
        Database db;
        ASSERT_TRUE(db.open(store()));
        // Version 1.0.0 makes the list look older than the template. The row 'old' is a marker: it
        // is still there after No and gone after Yes.
        run(db, s("UPDATE Config SET Major = 1, Minor = 0, Revision = 0; INSERT INTO STORES (NLIC, STATE) VALUES ('old', 0)"));
    }
    answers.push(MessageSeam::No);
    mdlStores::CheckStoresList();
    EXPECT_EQ(answers.texts(), QStringList {s("Восстановить стандартный список складов?")});
    EXPECT_EQ(list().size(), 1) << "No keeps the list";

    // The earlier No is not remembered, so the next check asks again.
    answers.push(MessageSeam::Yes);
    mdlStores::CheckStoresList();
    EXPECT_TRUE(list().isEmpty()) << "made afresh from the template";
    EXPECT_EQ(answers.shown().size(), 2) << "the start-up reports nothing";

    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    // Unlike the start-up check, this call also reports that it has finished, hence the second
    // answer; with both arguments false, as in the tests below, it needs no answers.
    mdlStores::RestoreStoresList(true, true);
    EXPECT_EQ(answers.texts().last(), s("Восстановление списка складов завершено"));
}

// "Дополнить из файлов НСИ ...": the folder is asked in the input box; the temporary-storage file replaces
// only its own warehouses, the codes of 8 digits go to CODE and leave their first five in KODT, and the
// report names the file processed. The folder's name is never part of a statement.
TEST_F(StoresList, AReferenceFileReplacesTheWarehousesOfItsKind)
{
    mdlStores::RestoreStoresList(false, false);
    {
        Database db;
        ASSERT_TRUE(db.open(store()));
        // One warehouse of each kind, both without KODT. The file holds the kind with STATE 0, so
        // ТС-1 must survive, yet its KODT is filled too: 10216100 gives 10216.
        run(db, s("INSERT INTO STORES (NLIC, CODE, STATE, NAME) VALUES ('ТС-1', '10216100', 1, 'Склад А');"
                  "INSERT INTO STORES (NLIC, CODE, STATE, NAME) VALUES ('СВХ-старый', '10216100', 0, 'Склад Б')"));
    }
    // Quotes and an apostrophe would break a statement that had the folder name pasted into it.
    const QString folder = home.filePath(s("nsi's \"PATH\" files"));
    QDir().mkpath(folder);
    // The name is in capitals on disk but lower case in the report, so the file must be found
    // whatever its case.
    WarehouseFiles::write(folder + s("/SKLADBX.DBF"),
                       {{"10216170", "10216/100120/10012", "ООО \"Терминал\""},
                        {"10216120", "10216/050119/10005", "АО Порт"}});
    frmAskParams::setAnswerer([&](frmAskParams &form) {
        // The second box takes the folder; a trailing backslash is accepted.
        form.Text1.at(1)->setText(folder + s("\\"));
        form.OKButton->click();
    });
    answers.push(MessageSeam::OK);
    mdlStores::ExtendStoresList();
    EXPECT_EQ(answers.texts(), QStringList {s("Обработаны файлы:\r\nskladbx.dbf")});
    EXPECT_EQ(list(), (QStringList {s("10216/050119/10005|10216120|10216|СВХ|АО Порт"),
                                    s("10216/100120/10012|10216170|10216|СВХ|ООО \"Терминал\""),
                                    s("ТС-1|10216100|10216|ТС|Склад А")}));
    EXPECT_FALSE(QFile::exists(gSystemDir + s("/") + AppDatabases::workPlace() + s("STORE.db")))
        << "the compacted copy took the list's place";
}

// Codes of another length than 5 or 8 leave CODE as the file left it; five digits go to CODE as they stand.
TEST_F(StoresList, TheCodesFollowTheLongestCodeOfTheFiles)
{
    mdlStores::RestoreStoresList(false, false);
    // The longest code has six digits, so no code of the file is moved to CODE, not even the
    // five-digit one: the length is judged for the whole file, not row by row.
    WarehouseFiles::write(files + s("/skladtm.dbf"), {{"102161", "1", "А"}, {"10216", "2", "Б"}});
    answers.push(MessageSeam::OK);
    EXPECT_EQ(mdlStores::ExtendStoresListFrom(files), QStringList {s("skladtm.dbf")});
    EXPECT_EQ(list(), (QStringList {s("1||102161|ТС|А"), s("2||10216|ТС|Б")}));

    // Now the longest code has five digits, so 10216 goes to CODE and stays in KODT as well. Row 2
    // of the previous run disappears because it is of the kind being replaced.
    WarehouseFiles::write(files + s("/skladtm.dbf"), {{"10216", "1", "А"}});
    answers.push(MessageSeam::OK);
    mdlStores::ExtendStoresListFrom(files);
    EXPECT_EQ(list(), QStringList {s("1|10216|10216|ТС|А")});
}

// The refusals: no folder, no files, no list, a list without its append query, a list another workplace holds.
TEST_F(StoresList, WhatCannotBeDoneIsSaidAndLeavesTheListAsItWas)
{
    answers.push(MessageSeam::OK);
    mdlStores::ExtendStoresListFrom(home.filePath(s("none")));
    // Written before the second call, which is given another folder that exists but has no data
    // files. The third call finds this file and stops only because the list itself is missing.
    WarehouseFiles::write(files + s("/skladtm.dbf"), {{"10216100", "НОВЫЙ", "Н"}});
    answers.push(MessageSeam::OK);
    mdlStores::ExtendStoresListFrom(home.filePath(s("sys")));
    answers.push(MessageSeam::OK);
    mdlStores::ExtendStoresListFrom(files);
    EXPECT_EQ(answers.texts(),
              (QStringList {s("Каталог ") + home.filePath(s("none")) + s(" не существует"),
                            s("В каталоге ") + home.filePath(s("sys")) + s(" не обнаружены файлы данных"),
                            s("Не найден файл STORE.db. Выполните восстановление списка складов, затем повторите операцию.")}));

    mdlStores::RestoreStoresList(false, false);
    {
        Database db;
        ASSERT_TRUE(db.open(store()));
        // Without this stored query skladtm.dbf cannot be appended. ТС-1 is of the kind that file
        // would replace, so its survival shows that nothing was deleted.
        run(db, s("INSERT INTO STORES (NLIC, STATE) VALUES ('ТС-1', 1); DELETE FROM StoredQueries WHERE Name = 'FromSkladTM'"));
    }
    answers.push(MessageSeam::OK);
    EXPECT_TRUE(mdlStores::ExtendStoresListFrom(files).isEmpty());
    EXPECT_EQ(answers.texts().mid(3), QStringList {s("Невозможно дополнить список складов.\r\nВыполните восстановление "
                                                     "списка складов, затем повторите операцию.")});
    EXPECT_EQ(list(), QStringList {s("ТС-1|||ТС|")});

    Database other;
    ASSERT_TRUE(other.open(store()));
    // The query is put back under its name, using the SQL of the other kind, so that the refusal
    // below comes from the lock and not from a missing query.
    run(other, s("INSERT INTO StoredQueries SELECT 'FromSkladTM', SQL FROM StoredQueries WHERE Name = 'FromSkladBX'"));
    ASSERT_TRUE(other.beginTrans()); // another workplace writes the list
    // The uncommitted update holds SQLite's write lock, so the extension cannot write through its
    // own connection.
    run(other, s("UPDATE STORES SET NAME = 'занят'"));
    // The timeout applies to the whole class: it is cut to 50 ms so the refusal comes quickly,
    // then raised again for later work.
    Database::setBusyTimeoutMs(50);
    answers.push(MessageSeam::OK);
    EXPECT_TRUE(mdlStores::ExtendStoresListFrom(files).isEmpty());
    Database::setBusyTimeoutMs(2000);
    EXPECT_EQ(answers.texts().mid(4), QStringList {s("Невозможно дополнить список складов.")});
    // The rollback discards the name written above, so the list must again show ТС-1 with an empty
    // name.
    other.rollback();
    other.close();
    EXPECT_EQ(list(), QStringList {s("ТС-1|||ТС|")});
}
