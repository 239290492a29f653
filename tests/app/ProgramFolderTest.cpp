#include "ProgramHome.h"

#include "exchange/templates/mdlVRKDocsAndXML.h"
#include "foundation/system/AppFolders.h"
#include "shell/settings/DirectorySettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The program started as make run starts it, on the program folder the build gives it and no copy of
// the test's own.
class BuiltProgramFolder : public ProgramHome
{
protected:
    BuiltProgramFolder() { builtProgramFolder = true; }
};

} // namespace

// A program of the build tree other than the program itself (the tests, the benchmarks that take the
// screenshots) finds the same program folder as the program: the start asks nothing about the print
// folder, which it fills from the folder's print tree.
TEST_F(BuiltProgramFolder, AProgramOfTheBuildFindsTheProgramsFolderAndStartsWithoutAQuestion)
{
    const QString program = QFileInfo(QStringLiteral(ZILMOR_JEPUPDATE)).absolutePath(); // where make run's program is
    EXPECT_EQ(QDir::cleanPath(AppFolders::programDir()), QDir::cleanPath(AppFolders::programDirFor(program)));
    EXPECT_TRUE(QFileInfo(AppFolders::programDir() + QStringLiteral("/DISTR/JEP")).isDir()) << AppFolders::programDir().toStdString();
    for (const QString &text : answers.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("Неверен путь к каталогу JEP"))) << text.toStdString();
    EXPECT_FALSE(QDir(gJepDirectory).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
        << gJepDirectory.toStdString();
}

// The start copies the customs album of the program folder into the system-data folder, where the
// check of written XML looks for it under the album version in force, and reads the customs XML
// document types of the templates it made there.
TEST_F(BuiltProgramFolder, TheStartBringsTheCustomsAlbumAndTheXmlTemplates)
{
    const QString schemas = mdlVRKDocsAndXML::GetCustomsXsdFolder();
    EXPECT_TRUE(schemas.startsWith(gSystemDir)) << schemas.toStdString();
    EXPECT_TRUE(schemas.endsWith(QStringLiteral("/XSD_SCHEMES_CUST/5.4.0/"))) << schemas.toStdString();
    for (const char *name : {"ESADout_CU.xsd", "CUTIR_Carnet.xsd", "CommonAggregateTypesCust.xsd"})
        EXPECT_TRUE(QFileInfo(schemas + QString::fromLatin1(name)).isFile()) << schemas.toStdString() << name;
    QStringList roots;
    for (const XmlDocType &type : mdlVRKDocsAndXML::XmlDocTypes())
        roots << type.RootNodeName;
    EXPECT_EQ(roots, QStringList({QStringLiteral("ESADout_CU"), QStringLiteral("CUTIR_Carnet"), QStringLiteral("ED_Container")}));
}
