/*
 * Drives the document menu's file commands through the running program and checks both the
 * messages shown and the rows stored. One fixture writes a typed declaration to an XML file and
 * reads it back; the other loads small customs XML files through a stylesheet it puts into the
 * program folder. In both, the file dialogs are replaced by pickers and the message boxes by
 * answers, which have to be lined up before the command is triggered. After the command, the tests
 * look for texts among the boxes shown and query the archive database for the new documents.
 */
#include "ProgramHome.h"

#include "exchange/converter/clsZavConvXsl.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/system/AppFolders.h"
#include "foundation/ui/FileDialogSeam.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/QENMDIForm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The texts of the boxes shown that hold part.
QStringList boxesWith(const ScriptedAnswerer &answers, const QString &part)
{
    QStringList found;
    for (const QString &text : answers.texts())
        if (text.contains(part))
            found << text;
    // Repeated texts stay repeated, so the size of the result tells how often a box was shown.
    return found;
}

// "Записать в файл Зилмор" and "Прочитать из файла Зилмор" of the document menu.
class QnFilesRoad : public ProgramHome
{
protected:
    // The schemes are those the build installs beside the program.
    QnFilesRoad() { builtProgramFolder = true; }
    void SetUp() override
    {
        ProgramHome::SetUp();
        folder = home.filePath(QStringLiteral("обмен"));
        QDir().mkpath(folder);
    }
    void TearDown() override
    {
        // The pickers outlive the fixture, and the folder picker refers to it, so both are cleared
        // here.
        FileDialogSeam::setFolderPicker({});
        FileDialogSeam::setFilesPicker({});
        ProgramHome::TearDown();
    }

    // "Записать в файл Зилмор" answered by the folder; the file written.
    QString saveToFile()
    {
        FileDialogSeam::setFolderPicker([this](const QString &, const QString &) { return folder; });
        // The program chooses the file's name, so the new file is found as the difference between
        // the folder's listings before and after the command.
        const QStringList before = files();
        answers.push(MessageSeam::OK);
        trigger("mnuFileSaveQn");
        QStringList after = files();
        for (const QString &f : before)
            after.removeAll(f);
        EXPECT_EQ(after.size(), 1) << answers.texts().join(QLatin1Char('\n')).toStdString();
        return after.isEmpty() ? QString() : after.first();
    }

    // "Прочитать из файла Зилмор" with the files picked; the summary is answered open or not.
    void readFiles(const QStringList &picked, int failures, int open)
    {
        FileDialogSeam::setFilesPicker([picked](const QString &, const QString &, const QString &, bool) { return picked; });
        // Two OKs are lined up per failed file, ahead of the answer to the summary: failures 1 and
        // open No give OK, OK, No.
        for (int i = 0; i < failures * 2; ++i)
            answers.push(MessageSeam::OK);
        answers.push(open);
        trigger("mnuFileFromQn");
    }

    QStringList files() const
    {
        QStringList out;
        for (const QFileInfo &info : QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files))
            out << info.absoluteFilePath();
        return out;
    }

    // Every box of the document's rows in a table but its number and the counters.
    QStringList rows(const char *table, const char *order, const QString &nd) const
    {
        // Table and column names cannot be bound as values, so they go into the SQL text; only the
        // number is bound.
        auto rs = Recordset::open(*gArchiveDb, QStringLiteral("SELECT * FROM %1 WHERE ND=? ORDER BY %2")
                                                   .arg(QString::fromLatin1(table), QString::fromLatin1(order)),
                                  Recordset::Snapshot, {nd});
        QStringList out;
        const QStringList names = rs ? rs->fieldNames() : QStringList();
        for (int row = 0; rs && row < rs->recordCount(); ++row) {
            QStringList cells;
            // ND and Counter belong to the single row and not to its content, so with them a copy
            // would not equal its source. A null and an empty box both read as "name=" and compare
            // as equal.
            for (int c = 0; c < names.size(); ++c)
                if (names[c].compare(QLatin1String("ND"), Qt::CaseInsensitive) != 0
                    && names[c].compare(QLatin1String("Counter"), Qt::CaseInsensitive) != 0)
                    cells << names[c] + QLatin1Char('=') + rs->valueAt(row, c).toString();
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    QStringList shownWith(const QString &part) const { return boxesWith(answers, part); }

    // Handed to the program as the folder to write to, and listed by files() to see what it wrote.
    // It lies in the temporary home.
    QString folder;
};

TEST_F(QnFilesRoad, ADocumentWrittenToAFileIsReadBackEqualInEveryBox)
{
    const QString nd = typeDeclaration(2);
    const QString file = saveToFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo(file).fileName().startsWith(QStringLiteral("qnaa-"))) << file.toStdString();
    ASSERT_EQ(shownWith(u("Файл записан успешно.")).size(), 1) << answers.texts().join(QLatin1Char('\n')).toStdString();
    // The source's window is closed so that the later check of the window's number concerns the
    // document the reading opened.
    closeDocumentWindows();

    readFiles({file}, 0, MessageSeam::Yes);
    const QStringList summary = shownWith(u("Загрузка завершена."));
    ASSERT_EQ(summary.size(), 1) << answers.texts().join(QLatin1Char('\n')).toStdString();
    // The copy is taken to be the document with the highest number; the next check makes sure that
    // this is not the source itself.
    const QString copy = stored(QStringLiteral("SELECT MAX(ND) FROM QENPRIM")).toString();
    ASSERT_NE(copy, nd);
    EXPECT_TRUE(summary.first().contains(u("Архивный номер: ") + copy)) << summary.first().toStdString();
    EXPECT_TRUE(summary.first().contains(u("в журнале Транзитная декларация - ЭК."))) << summary.first().toStdString();
    EXPECT_EQ(window().ND(), copy);
    EXPECT_EQ(rows("QENPRIM", "ND", copy), rows("QENPRIM", "ND", nd));
    EXPECT_EQ(rows("QENDOP", "G32", copy), rows("QENDOP", "G32", nd));
    // Two empty lists would be equal as well, so the count shows that both goods came over.
    EXPECT_EQ(rows("QENDOP", "G32", copy).size(), 2);
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(QnFilesRoad, ThreeFilesOneBrokenGiveOneFailureAndTwoOfThree)
{
    typeDeclaration(1);
    const QString first = saveToFile();
    ASSERT_FALSE(first.isEmpty());
    const QString broken = QDir(folder).filePath(QStringLiteral("сломанный.xml"));
    QFile::copy(first, broken);
    QFile cut(broken);
    // ReadWrite keeps the content, where opening for writing alone would empty the file. Cut to
    // half its size, the file loses its closing tags and is no longer well-formed XML.
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    cut.resize(cut.size() / 2);
    cut.close();
    const QString third = QDir(folder).filePath(QStringLiteral("третий.xml"));
    QFile::copy(first, third);
    closeDocumentWindows();
    // The two good files hold the same document, so their loading is checked by the number of new
    // rows and not by content.
    const int before = count(QStringLiteral("SELECT ND FROM QENPRIM"));

    // The broken file stands in the middle, so two loaded files prove that the batch goes on after
    // a failure.
    readFiles({first, broken, third}, 1, MessageSeam::No);
    const QStringList failures = shownWith(u("Не выполнена загрузка файла "));
    ASSERT_EQ(failures.size(), 1) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(failures.first().contains(u("сломанный.xml")));
    EXPECT_TRUE(shownWith(u("не подходит для загрузки")).isEmpty());
    const QStringList summary = shownWith(u("Загрузка завершена."));
    ASSERT_EQ(summary.size(), 1);
    EXPECT_TRUE(summary.first().contains(u("Количество: 2 из 3"))) << summary.first().toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT ND FROM QENPRIM")), before + 2);
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char(10)).toStdString();
}

} // namespace

namespace {

// "Прочитать с диска из XML": customs XML files into the current journal. The program folder
// of the test holds the own schemes, one transformation of a declaration file into the
// journal's scheme and the declaration product's, which shows the commands.
class CustomsXmlLoadRoad : public ProgramHome
{
protected:
    void SetUp() override
    {
        ProgramHome::SetUp();
        // The schemes are written into the program folder, so builtProgramFolder has to stay false
        // here; the folder is then the test's own.
        const QString schemes = QDir(AppFolders::programDir()).filePath(QStringLiteral("XSD_SCHEMES"));
        QDir().mkpath(schemes + QStringLiteral("/XSL_SCHEMES"));
        for (const char *name : {"qnaa.xsd", "qndocs.ini"})
            QFile::copy(QStringLiteral(ZILMOR_RESOURCES_DIR "/XSD_SCHEMES/") + QLatin1String(name),
                        schemes + QLatin1Char('/') + QLatin1String(name));
        write(schemes + QStringLiteral("/XSL_SCHEMES/conv.ini"),
              "[decl.qnaa.xsl]\nCaption=Declaration\nInput=Decl\nResult=qnaa\n"
              "[kvlb.qnaa.xsl]\nCaption=Product\nInput=kvlb\nResult=qnaa\n");
        // The prefix d is bound to the namespace that declarationFile writes; without it the
        // template would not match. A Sender of "Romashka" comes out as G022 "Romashka" inside
        // QENPRIM.
        write(schemes + QStringLiteral("/XSL_SCHEMES/decl.qnaa.xsl"),
              "<?xml version=\"1.0\"?>\n"
              "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
              "xmlns:d=\"urn:test:decl\">\n"
              "<xsl:template match=\"/d:Decl\"><QENPRIM><G022><xsl:value-of select=\"d:Sender\"/></G022></QENPRIM>"
              "</xsl:template>\n</xsl:stylesheet>\n");
        // The list of transformations is read afresh, as at a start with these files.
        ReleaseZavConvXsl();
    }
    void TearDown() override
    {
        FileDialogSeam::setFilesPicker({});
        ProgramHome::TearDown();
        // Released again once the program has ended, so that a later test does not work with the
        // list read from this one's folder.
        ReleaseZavConvXsl();
    }

    // An existing file is replaced. The file is closed on return, so the text is written out
    // before the program reads it.
    static void write(const QString &path, const QByteArray &text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    // The sender goes into the XML unescaped, so it must not hold markup characters.
    QString declarationFile(const char *name, const char *sender)
    {
        const QString path = home.filePath(QString::fromLatin1(name));
        write(path, QByteArray("<?xml version=\"1.0\"?>\n<Decl xmlns=\"urn:test:decl\"><Sender>") + sender
                        + "</Sender></Decl>\n");
        return path;
    }

    QStringList shownWith(const QString &part) const { return boxesWith(answers, part); }
};

TEST_F(CustomsXmlLoadRoad, FilesLoadIntoTheCurrentJournalAndTheLastOneOpens)
{
    // The new document is there to make its journal the current one, which the command loads into;
    // its window is not needed afterwards.
    newDocument(0);
    closeDocumentWindows();
    const QStringList picked {declarationFile("first.xml", "Romashka"), declarationFile("second.xml", "Vasilek")};
    FileDialogSeam::setFilesPicker([picked](const QString &, const QString &, const QString &, bool) { return picked; });
    answers.push(MessageSeam::No);  // "Пополнять архивы предприятий и физ. лиц?"
    answers.push(MessageSeam::Yes); // open the last one
    trigger("mnuFileDiskReadXml");
    const QStringList summary = shownWith(u("Загрузка завершена."));
    ASSERT_EQ(summary.size(), 1) << answers.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shownWith(u("Пополнять архивы предприятий и физ. лиц?")).size(), 1);
    // The new numbers are not known beforehand, so the documents are found by the senders the
    // stylesheet put into G022.
    const QString last = stored(QStringLiteral("SELECT ND FROM QENPRIM WHERE G022='Vasilek'")).toString();
    ASSERT_FALSE(last.isEmpty());
    EXPECT_FALSE(stored(QStringLiteral("SELECT ND FROM QENPRIM WHERE G022='Romashka'")).toString().isEmpty());
    EXPECT_TRUE(summary.first().contains(u("Количество: 2.\r\nАрхивный номер последнего: ") + last + u(".")))
        << summary.first().toStdString();
    EXPECT_TRUE(summary.first().contains(u("Последний файл: ") + picked.last() + u(".")));
    EXPECT_EQ(window().ND(), last);
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(CustomsXmlLoadRoad, AFailedFileAsksWhetherToGoOnAndNoEndsTheBatch)
{
    newDocument(0);
    closeDocumentWindows();
    const QString broken = home.filePath(QStringLiteral("broken.xml"));
    // An unfinished start tag cannot be parsed. This file is picked first, so the good one after
    // it shows whether the batch went on.
    write(broken, "<Decl");
    const QStringList picked {broken, declarationFile("second.xml", "Vasilek")};
    FileDialogSeam::setFilesPicker([picked](const QString &, const QString &, const QString &, bool) { return picked; });
    for (int i = 0; i < 3; ++i) // the loader's own report of the broken file
        answers.push(MessageSeam::OK);
    answers.push(MessageSeam::No); // "Загружать следующие?"
    trigger("mnuFileDiskReadXml");
    EXPECT_EQ(shownWith(u("Загружать следующие?")).size(), 1) << answers.texts().join(QLatin1Char('\n')).toStdString();
    // After the answer No the second file must leave no row, and the closing summary must not
    // appear either.
    EXPECT_TRUE(stored(QStringLiteral("SELECT ND FROM QENPRIM WHERE G022='Vasilek'")).toString().isEmpty());
    EXPECT_TRUE(shownWith(u("Загрузка завершена.")).isEmpty());
}

} // namespace
