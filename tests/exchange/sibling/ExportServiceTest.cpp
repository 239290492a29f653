/*
 * Exports a declaration from the archive through clsXMLConverterExportService and reads back the
 * document file and window of the transport-document program. The fixture copies the built program
 * into the test's home, lists it in ZAV.INI, and supplies a scheme and the rows of one
 * declaration, D1. A test calls Init and then CreateDocument; without a successful Init the second
 * yields 0 and a message. Further tests cover the choice of the type by journal, the refusals of
 * Init and a program that starts too slowly.
 */
#include "exchange/converter/ConverterUnitHome.h"

#include "exchange/sibling/clsXMLConverterExportService.h"
#include "foundation/registry/mdlINI.h"
#include "foundation/system/AppFolders.h"
#include "platform/transpdoc/TranspDoc.h"
#include "support/TestDocumentHost.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>

namespace {

// A transit declaration scheme of the tables the export reads.
const char kQnaa[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsd:schema xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:zc="urn:zilmor:converter">
  <xsd:import namespace="urn:zilmor:converter"/>
  <xsd:element name="QENPRIM" zc:key="ND"><xsd:complexType><xsd:sequence>
    <xsd:element name="ND" type="xsd:string" minOccurs="0"/>
    <xsd:element name="QENDOP" minOccurs="0" maxOccurs="unbounded" zc:link="ND"><xsd:complexType><xsd:sequence>
      <xsd:element name="ND" type="xsd:string" minOccurs="0"/>
      <xsd:element name="QenDopPresDocs" minOccurs="0" maxOccurs="unbounded" zc:link="ND G32"><xsd:complexType><xsd:sequence>
        <xsd:element name="ND" type="xsd:string" minOccurs="0"/>
      </xsd:sequence></xsd:complexType></xsd:element>
    </xsd:sequence></xsd:complexType></xsd:element>
  </xsd:sequence></xsd:complexType></xsd:element>
</xsd:schema>)";

// The transport-document program as the build installs it, copied into the test's home and
// listed in the maker's program list.
class ExportService : public ConverterUnitHome
{
protected:
    // The base comes first, because the home and the archive database used below are its work.
    void SetUp() override
    {
        ConverterUnitHome::SetUp();
        // The tests run on a copy because setTdValue writes into the program's setup.ini, which
        // must not change in the build folder.
        td = home.filePath(QStringLiteral("td"));
        const QString built = QDir(AppFolders::programDirFor(QCoreApplication::applicationDirPath()))
                                  .filePath(QStringLiteral("../zilmor-transpdoc"));
        QDirIterator files(built, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString from = files.next();
            // The path relative to the build folder is kept, and its folder is made first because
            // QFile::copy does not create folders.
            const QString to = td + QLatin1Char('/') + QDir(built).relativeFilePath(from);
            QDir().mkpath(QFileInfo(to).path());
            ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
        }
        list(QStringLiteral("TD"), td, QStringLiteral("3.08"));
        write(xsdDir() + QStringLiteral("/qnaa.xsd"), QString::fromUtf8(kQnaa));
        // The limit is static and outlives the service objects, so TearDown puts 30000 back.
        clsXMLConverterExportService::setReadyTimeoutMs(200);
        // The values are distinct, so that the tests can tell in the written document which column
        // each came from.
        run("INSERT INTO QENPRIM (ND, TypeQEN, G022, G082, G15, G17B, G181) VALUES "
            "('D1', 'ЭК', 'ВЕКТОР', 'СЕВЕР', 'ГЕРМАНИЯ', 'РОССИЯ', 'А123ВС77');"
            "INSERT INTO QENDOP (ND, G32, G312, G33, G311, G35) VALUES ('D1', 1, 'СТАНКИ', '8458110000', 10, 1250.5);"
            "INSERT INTO QenDopPresDocs (ND, G32, NPP, DocCode, DocNum, DocDate) VALUES ('D1', 1, 1, 2015, 'CMR 15', '2026-12-18');");
    }
    void TearDown() override
    {
        clsXMLConverterExportService::setReadyTimeoutMs(30000);
        // A window left open would be found by the next test, and one of them expects none.
        if (TranspDoc::shownWindow())
            delete TranspDoc::shownWindow();
        ConverterUnitHome::TearDown();
    }

    static void list(const QString &section, const QString &folder, const QString &version)
    {
        const QString ini = AppFolders::configDir() + QStringLiteral("/ZAV.INI");
        QDir().mkpath(AppFolders::configDir());
        // The section name serves as the product id too: for TD the section gets ProductID=TD,
        // Version=3.08 and the folder as InstallPath.
        mdlINI::WriteIniString(QStringLiteral("ProductID"), section, section, ini);
        mdlINI::WriteIniString(QStringLiteral("Version"), version, section, ini);
        mdlINI::WriteIniString(QStringLiteral("InstallPath"), folder, section, ini);
    }
    void run(const char *sql) const
    {
        // The text is cut at every semicolon, even inside quotes, so no value in these statements
        // may contain one.
        for (const QString &statement : QString::fromUtf8(sql).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            ASSERT_TRUE(gArchiveDb->execute(statement)) << statement.toStdString();
    }
    void setTdValue(const char *key, const char *value) const
    {
        mdlINI::WriteIniString(QLatin1String(key), QLatin1String(value), QStringLiteral("TD"), td + QStringLiteral("/setup.ini"));
    }

    QString td;
};

} // namespace

// The declaration becomes a CMR of the transport-document program, which opens it in its window.
TEST_F(ExportService, ADeclarationBecomesADocumentOfTheTransportProgramAndIsShown)
{
    clsXMLConverterExportService service;
    // The id is given in lower case though the list has TD, and the version asked for equals the
    // listed 3.08, so the lower limit is inclusive.
    ASSERT_TRUE(service.Init(QStringLiteral("td"), 3.08)) << answers.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(service.Entries().size(), 1);
    EXPECT_EQ(service.Entries().first().Caption, QString::fromUtf8("Накладные: CMR (международная товарно-транспортная накладная)"));
    EXPECT_EQ(service.Entries().first().DestinationScheme, QStringLiteral("TDCMR"));
    const QVariant id = service.CreateDocument(QStringLiteral("D1"), false, 30);
    ASSERT_EQ(id.toString(), QStringLiteral("1")) << answers.texts().join(QLatin1Char('|')).toStdString();
    QFile file(TranspDoc::DocumentPath(td, id));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // Traced back to the rows: the sender is G022, the document number DocNum, the source ND, the
    // goods code G33 and the gross weight G35.
    for (const char *part : {"<SENDER>ВЕКТОР</SENDER>", "<DOCNUMBER>CMR 15</DOCNUMBER>", "<SOURCEND>D1</SOURCEND>",
                             "<HSCODE>8458110000</HSCODE>", "<GROSSWEIGHT>1250.5</GROSSWEIGHT>"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    ASSERT_TRUE(TranspDoc::shownWindow());
    EXPECT_TRUE(TranspDoc::shownWindow()->text().contains(QStringLiteral("ВЕКТОР")));
    EXPECT_TRUE(answers.texts().isEmpty());

    // A type that no entry has.
    EXPECT_EQ(service.CreateDocument(QStringLiteral("D1"), false, 31).toInt(), 0);
    EXPECT_EQ(answers.texts().last(), QString::fromUtf8("Ошибка: запрошен недопустимый тип документа - 31"));
}

// The export offers the types of the current journal's schemes; one type is taken without asking.
TEST_F(ExportService, TheOneTypeOfTheJournalIsTakenWithoutADialogAndOtherJournalsHaveNone)
{
    // The host stands for the open journal, here kind 0 with D1 as its document. The empty id and
    // the type -1 below leave both choices to the service.
    TestDocumentHost host(0, QStringLiteral("D1"));
    clsXMLConverterExportService service;
    ASSERT_TRUE(service.Init(QStringLiteral("TD"), 0));
    EXPECT_EQ(service.CreateDocument(QString(), false, -1).toString(), QStringLiteral("1"));
    // The same service is used without another Init, so the journal has to be looked up at each
    // call.
    host.kind = 5;
    EXPECT_EQ(service.CreateDocument(QString(), false, -1).toInt(), 0);
    // Just the first line of the message is compared; the lines after it are left open.
    EXPECT_EQ(answers.texts().last().section(QLatin1Char('\n'), 0, 0), QString::fromUtf8("Нет ни одного преобразования из журнала"));
}

// What stops the export before anything is made, each with its message.
TEST_F(ExportService, InitRefusesAMissingProgramAnUnknownOneAndAnOldVersion)
{
    struct Case
    {
        const char *program;
        double version;
        const char *message;
        int style;
    };
    // ZZ is listed with a real folder, so it passes the search for the folder and fails on its id.
    // XX is not listed and fails earlier.
    list(QStringLiteral("ZZ"), td, QStringLiteral("1"));
    const Case cases[] = {
        {"XX", 0, "Не найден каталог установки программы XX", MessageSeam::Exclamation},
        {"ZZ", 0, "Не распознан идентификатор программы-приемника данных", MessageSeam::Critical},
        {"TD", 3.1, "Функция передачи данных доступна, начиная с версии 3.10 программы 'Трансдок'.\nОбновите 'Трансдок'.",
         MessageSeam::Information},
    };
    for (const Case &c : cases) {
        // A new service for each case keeps the outcome of one Init from reaching the next.
        clsXMLConverterExportService service;
        EXPECT_FALSE(service.Init(QLatin1String(c.program), c.version)) << c.program;
        EXPECT_EQ(answers.texts().last(), QString::fromUtf8(c.message));
        EXPECT_EQ(answers.shown().last().style, c.style);
        EXPECT_EQ(service.CreateDocument(QStringLiteral("D1"), false, 30).toInt(), 0);
        EXPECT_EQ(answers.texts().last(), QString::fromUtf8("Ошибка: класс не инициализирован!"));
    }
}

// A program that is not ready within its time is given up with a message; the document is made.
TEST_F(ExportService, AProgramNotReadyInTimeIsGivenUp)
{
    // The program now takes 60 seconds to start while the service waits 200 ms, so the bound of 5
    // seconds below proves that the wait was cut short.
    setTdValue("StartSeconds", "60");
    clsXMLConverterExportService service;
    ASSERT_TRUE(service.Init(QStringLiteral("TD"), 3.08));
    QElapsedTimer timer;
    timer.start();
    // The id is still 1: giving up on the program does not take back the document.
    EXPECT_EQ(service.CreateDocument(QStringLiteral("D1"), false, 30).toString(), QStringLiteral("1"));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(answers.texts().last(), QString::fromUtf8("Ошибка: истек период ожидания загрузки программы"));
    EXPECT_FALSE(TranspDoc::shownWindow());
}
