/*
 * Drives the whole program through its menu commands to check package exchange and the help items.
 * The exchange test runs two program homes one after the other: the first saves a declaration and
 * writes it to a package, the second reads that package and must store it under another number
 * than its own declaration. Dialogs and messages are answered through replaceable handlers and a
 * queue of answers, so these must be in place before the command that needs them is triggered.
 */
#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/FileDialogSeam.h"
#include "foundation/ui/UrlOpenSeam.h"
#include "window/QENMDIForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

// One workplace of the exchange: a whole program in its own home, started and ended by the test,
// so that a package written in one is read in another.
class Workplace : public ProgramHome
{
public:
    // GoogleTest leaves TestBody pure virtual; the empty body lets a test create a Workplace as a
    // plain local object.
    void TestBody() override { }
    // GoogleTest calls SetUp and TearDown only for the fixture it runs itself, so here the test
    // has to call start() and stop().
    void start() { SetUp(); }
    void stop()
    {
        // The pickers are static and would outlast this object, so they are cleared before the
        // home is taken down.
        FileDialogSeam::setFolderPicker({});
        FileDialogSeam::setFilesPicker({});
        TearDown();
    }

    // A saved declaration with one goods item; its number.
    QString declaration(const QString &goods)
    {
        const QString nd = newDocument(0);
        type(box<QPlainTextEdit>("tGoods_0"), goods);
        trigger("cmdSave");
        closeDocumentWindows();
        return nd;
    }

    // "Записать на диск в формате Zav ..." with the number marked in the journal chooser.
    bool writePackage(const QString &nd, const QString &folder)
    {
        // The folder is captured by copy because the picker stays installed after this method
        // returns.
        FileDialogSeam::setFolderPicker([folder](const QString &, const QString &) { return folder; });
        return answerChooser("mnuToZavFormat", [&](ChoiceDocForm &chooser) {
            Recordset *rs = chooser.data().recordset.get();
            const int field = rs->fieldIndex(QStringLiteral("ND"));
            // With no ND column the index is negative and the loop marks nothing. The returned
            // value tells whether the chooser was shown, not whether a row matched.
            for (int row = 0; field >= 0 && row < rs->recordCount(); ++row)
                if (rs->valueAt(row, field).toString().trimmed() == nd)
                    chooser.grid()->SelBookmarksAdd(rs->bookmarkAt(row));
        });
    }

    void readPackage(const QString &file)
    {
        FileDialogSeam::setFilesPicker([file](const QString &, const QString &, const QString &, bool) {
            return QStringList {file};
        });
        // Queued in the order the messages appear: OK for the list of new numbers, Yes for the
        // offer to open the last document.
        answers.push(MessageSeam::OK);
        answers.push(MessageSeam::Yes);
        trigger("mnuFromZavFormat");
        settle();
    }

    using ProgramHome::answers;
    using ProgramHome::declarationForm;
    using ProgramHome::window;
    using ProgramHome::count;
    using ProgramHome::home;
    using ProgramHome::stored;
};

TEST(PackageExchange, APackageWrittenAtOneWorkplaceArrivesAtAnotherUnderItsNewNumber)
{
    QTemporaryDir carried;
    QString sent;
    {
        // The first workplace ends with this block, before the second starts; only the copied
        // package and the sent number pass on.
        Workplace first;
        first.start();
        sent = first.declaration(u("Станки токарные"));
        const QString out = first.home.filePath(QStringLiteral("out"));
        QDir().mkpath(out);
        EXPECT_TRUE(first.writePackage(sent, out)) << "the chooser was not shown";
        const QString package = out + QStringLiteral("/ZAV00001.QEN");
        EXPECT_EQ(first.answers.texts().join(QLatin1Char('|')), u("Запись успешно завершена. Сформирован файл ") + QDir::toNativeSeparators(package));
        EXPECT_TRUE(QFile::copy(package, carried.filePath(QStringLiteral("ZAV00001.QEN"))));
        EXPECT_EQ(first.count(QStringLiteral("SELECT * FROM PKX_REPORT")), 0);
        first.stop();
    }
    Workplace second;
    second.start();
    const QString own = second.declaration(u("Чай"));
    second.readPackage(carried.filePath(QStringLiteral("ZAV00001.QEN")));
    // Leaving out the workplace's own number finds the arrival without knowing its number; no row
    // gives an empty string, which stops the test below.
    const QString arrived =
        second.stored(QStringLiteral("SELECT ND FROM QENPRIM WHERE ND NOT IN (?) ORDER BY Counter DESC"), {own}).toString();
    ASSERT_FALSE(arrived.isEmpty());
    EXPECT_NE(arrived, own);
    EXPECT_EQ(second.stored(QStringLiteral("SELECT G312 FROM QENDOP WHERE ND = ?"), {arrived}).toString(), u("Станки токарные"));
    const QStringList texts = second.answers.texts();
    // Must stop the test on a mismatch, since first() and last() need a list that is not empty.
    ASSERT_EQ(texts.size(), 2) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.first().startsWith(u("Документы записаны в архив под номерами:\r\n"))) << texts.first().toStdString();
    // The leading space makes the whole number match: 12 would otherwise also fit a message ending
    // in 112.
    EXPECT_TRUE(texts.first().endsWith(QLatin1Char(' ') + arrived)) << texts.first().toStdString();
    EXPECT_EQ(texts.last(), u("Открыть последний из загруженных?"));
    // Yes opened the arrived document.
    EXPECT_EQ(second.window().ND(), arrived);
    EXPECT_NE(second.declarationForm(), nullptr);
    EXPECT_EQ(second.count(QStringLiteral("SELECT * FROM PKX_REPORT")), 0);
    second.stop();
}

class HelpItems : public ProgramHome
{
protected:
    void TearDown() override
    {
        // The opener holds a reference to a list local to the test body, so it is dropped before
        // the rest of the teardown.
        UrlOpenSeam::setOpener({});
        AppFolders::setProgramDir(QString());
        ProgramHome::TearDown();
    }
};

TEST_F(HelpItems, EachHelpItemOpensItsPage)
{
    AppFolders::setProgramDir(QStringLiteral(ZILMOR_RESOURCES_DIR));
    QStringList opened;
    UrlOpenSeam::setOpener([&opened](const QUrl &url) {
        opened << url.fileName();
        // Reports success only for a page that exists on disk, so a missing file counts as a
        // failed opening.
        return QFile::exists(url.toLocalFile());
    });
    for (const char *item : {"SubMnuHelp_0", "SubMnuHelp_1", "SubMnuHelp_2", "SubMnuHelp_4", "SubMnuHelp_5"})
        trigger(item);
    // "Подсказка" on a box of a document window that has no topic of its own.
    newDocument(0);
    trigger("SubMnuHelp_8");
    // The order matters: the first five names come from the loop, the last from SubMnuHelp_8.
    EXPECT_EQ(opened, (QStringList {u("index.html"), u("search.html"), u("topic-93.html"), u("topic-35.html"),
                                    u("topic-33.html"), u("topic-100.html")}));
    EXPECT_TRUE(answers.texts().isEmpty()) << answers.texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
