#include "ProgramHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/export/frmCustDbfParams.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/FileDialogSeam.h"
#include "platform/xmlviewer/XmlSchemaCheck.h"
#include "platform/xmlviewer/frmXmlViewer.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/AlbumDir.h"
#include "forms/pages/Tir_XxForm.h"
#include "window/QENMDIForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

using CustomsXmlRoad = ProgramHome;

// "Просмотр на диске XML" opens the XML viewer on the disk-exchange folder with its XML files;
// a folder the user goes to there becomes the disk-exchange folder.
TEST_F(CustomsXmlRoad, ViewingTheDiskFolderOpensTheXmlViewer)
{
    const QString folder = home.filePath(QStringLiteral("exchange"));
    const QString other = home.filePath(QStringLiteral("other"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(other));
    QFile file(folder + QStringLiteral("/doc.xml"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<Doc/>\n");
    file.close();
    gDiskPath = folder;

    QStringList listed;
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *viewer = qobject_cast<ZAVXMLViewer::frmXmlViewer *>(QApplication::activeModalWidget());
        if (!viewer)
            return;
        shown = true;
        auto *files = viewer->findChild<QListWidget *>(QStringLiteral("lstFiles"));
        for (int i = 0; i < files->count(); ++i)
            listed << files->item(i)->text();
        viewer->goToFolder(other);
        viewer->accept();
    });
    trigger("mnuFileDiskViewXml");
    EXPECT_TRUE(shown);
    EXPECT_EQ(listed, QStringList {QStringLiteral("doc.xml")});
    EXPECT_EQ(QDir(gDiskPath), QDir(other));
    gDiskPath.clear();
}

namespace {

// The program as make run starts it, its program folder the build's: the converter's schemes and
// transformations, the customs album.
class CustomsXmlWrite : public ProgramHome
{
protected:
    void SetUp() override
    {
        builtProgramFolder = true;
        ProgramHome::SetUp();
        exchange = home.filePath(QStringLiteral("exchange"));
        QDir().mkpath(exchange);
    }
    void TearDown() override
    {
        frmCustDbfParams::setAnswerer({});
        FileDialogSeam::setFolderPicker({});
        ProgramHome::TearDown();
    }

    // "Записать на диск" with no document window open: the documents marked in the journal chooser,
    // the folder browsed to in the write dialog, customs XML in the first form offered.
    void writeXml(const QStringList &numbers)
    {
        bool xml = false;
        FileDialogSeam::setFolderPicker([this](const QString &, const QString &) { return exchange; });
        frmCustDbfParams::setAnswerer([&xml](frmCustDbfParams &dialog) {
            xml = !dialog.chkUseOldBeforeXML->isChecked() && !dialog.XslSchemesSelection().isEmpty();
            dialog.cmdDir->click();
            dialog.cmdOkCancel[0]->click();
        });
        const bool chosen =
            answerChooser("mnuFileDiskWrite", [&](ChoiceDocForm &chooser) { markInChooser(chooser, numbers); });
        frmCustDbfParams::setAnswerer({});
        EXPECT_TRUE(chosen) << "the chooser was not shown";
        EXPECT_TRUE(xml) << "the write dialog did not offer customs XML with a form";
    }

    // The album's findings for a written file; empty when it is valid.
    QStringList findings(const QString &file, const char *schema) const
    {
        const QString album = AlbumDir();
        if (album.isEmpty())
            return {QStringLiteral("no customs album at ") + AlbumDirSought()};
        QStringList errors;
        auto compiled = ZAVXMLViewer::CompiledSchema::compile(album + QLatin1Char('/') + QLatin1String(schema), errors);
        return compiled ? compiled->validate(QDir(exchange).filePath(file)) : errors;
    }

    static QString fileOf(const char *root, const QString &nd)
    {
        return QLatin1String(root) + QLatin1Char('_') + QString(nd).replace(QLatin1Char('/'), QLatin1Char('_'))
             + QStringLiteral(".xml");
    }

    // A TIR carnet typed in its window with "Новый...", its goods description as given; its number.
    QString typeCarnet(const QString &description)
    {
        const QString nd = newDocument(5);
        Tir_XxForm *form = nullptr;
        for (QMdiSubWindow *sub : window().mdiArea()->subWindowList())
            if (auto *carnet = qobject_cast<Tir_XxForm *>(sub->widget()))
                form = carnet;
        if (nd.isEmpty() || !form)
            return QString();
        auto in = [form](const char *name) { return form->findChild<QWidget *>(QString::fromLatin1(name)); };
        type(in("tQen_1"), u("XZ"));                    // the carnet's series
        type(in("tQen_0"), u("12345678"));              // its number
        type(in("tQen_9"), u("3"));                     // the white page
        type(in("tTransporter_0"), u("ООО Трансавто")); // the carrier
        type(in("tCustom_7"), u("ПОЛЬША"));             // the country of dispatch
        type(in("tCustom_3"), u("РОССИЯ"));             // of destination
        type(in("tGoods_0"), u("8471300000"));          // goods item 1: its code and weight
        type(in("tGoods_3"), u("500"));
        if (!description.isEmpty())
            type(in("tGoods_4"), description);          // and its description
        trigger("cmdSave");
        closeDocumentWindows();
        return nd;
    }

    QString exchange;
};

} // namespace

// Two declarations and a TIR carnet written in customs XML: "Успешно выполнено.", each file
// checked and found valid, the declarations pass the album's transit declaration and the carnet
// its TIR carnet.
TEST_F(CustomsXmlWrite, TwoDeclarationsAndACarnetAreWrittenAsValidCustomsXml)
{
    const QString first = typeDeclaration(2);
    const QString second = typeDeclaration(1);
    closeDocumentWindows();
    const QString valid = u("Результат проверки XML: ошибок не найдено.");
    qsizetype before = answers.texts().size();
    writeXml({first, second});
    EXPECT_EQ(answers.texts().mid(before), (QStringList {u("Успешно выполнено."), valid, valid}));
    for (const QString &nd : {first, second}) {
        const QString file = fileOf("ESADout_CU", nd);
        ASSERT_TRUE(QFileInfo::exists(QDir(exchange).filePath(file))) << QDir(exchange).entryList().join(' ').toStdString();
        EXPECT_EQ(findings(file, "ESADout_CU.xsd"), QStringList());
    }
    // The carnet's journal is the one the window shows once the carnet is typed.
    const QString carnet = typeCarnet(u("Компьютеры"));
    ASSERT_FALSE(carnet.isEmpty()) << "the carnet did not open in its window";
    before = answers.texts().size();
    writeXml({carnet});
    EXPECT_EQ(answers.texts().mid(before), (QStringList {u("Успешно выполнено."), valid}));
    EXPECT_EQ(findings(fileOf("CUTIR_Carnet", carnet), "CUTIR_Carnet.xsd"), QStringList());
    EXPECT_EQ(QDir(exchange).entryList(QDir::Files).size(), 3);
}

// A TIR carnet typed in its window without the description of its goods, which the album's
// CUTIR_Carnet requires, is written; its check shows the viewer's finding with the offer to open
// the file, and OK opens it in the XML viewer.
TEST_F(CustomsXmlWrite, ACarnetLackingABoxGivesTheFindingAndOpensTheFileInTheViewer)
{
    const QString nd = typeCarnet(QString());
    ASSERT_FALSE(nd.isEmpty());
    QString viewed;
    QTimer viewer;
    QObject::connect(&viewer, &QTimer::timeout, [&viewed] {
        if (auto *shown = qobject_cast<ZAVXMLViewer::frmXmlViewer *>(QApplication::activeModalWidget())) {
            viewed = QFileInfo(shown->shownFile()).fileName();
            shown->accept();
        }
    });
    viewer.start(50);
    answers.push(MessageSeam::OK); // "Успешно выполнено."
    answers.push(MessageSeam::OK); // the finding: open the file
    const qsizetype before = answers.texts().size();
    writeXml({nd});
    const QStringList texts = answers.texts().mid(before);
    ASSERT_EQ(texts.size(), 2) << texts.join('|').toStdString();
    EXPECT_EQ(texts[0], u("Успешно выполнено."));
    EXPECT_TRUE(texts[1].startsWith(u("Результат проверки XML: line "))) << texts[1].toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("GoodsDescription")));
    EXPECT_EQ(answers.shown().last().style, MessageSeam::OkCancel | MessageSeam::Exclamation);
    const QString file = fileOf("CUTIR_Carnet", nd);
    EXPECT_EQ(viewed, file);
    EXPECT_EQ(findings(file, "CUTIR_Carnet.xsd").size(), 1);
}
