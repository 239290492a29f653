/*
 * Runs the converter's interactive flows without a person at the screen: choosing a
 * transformation, loading and saving a file, waiting for a unit and creating one. Message texts
 * shown on the way are read back from the fixture's answers, while the options dialog is worked by
 * a callback that a test installs. Tests about choosing write conv.ini first and then compare the
 * name returned with the dialog and messages seen.
 */
#include "ConverterUnitHome.h"

#include "exchange/converter/mdlZavConvGeneralFlows.h"
#include "foundation/ui/OptionsDialog.h"
#include "platform/kvarnis/KvarnisConvUnit.h"

#include <QPushButton>
#include <QRadioButton>

#include <gmock/gmock.h>

namespace {

using namespace mdlZavConvGeneral;

// A unit that answers IsReady with the failure it is given.
class AnsweringUnit : public IConvApp
{
public:
    explicit AnsweringUnit(quint32 code) : m_code(code) {}
    // Counts the calls of IsReady, which tells a wait that asked once from one that kept polling.
    int asked = 0;
    ConvStatus GetUnitInfo(const QVariant &, QVariant &) override { return ConvStatus::success(); }
    ConvStatus GetDBInterf(const QVariant &, QVariant &, IAppDB *&) override { return ConvStatus::success(); }
    ConvStatus SetParams(const QVariant &, QVariant &) override { return ConvStatus::success(); }
    ConvStatus IsReady() override
    {
        ++asked;
        return ConvStatus::failure(m_code, QStringLiteral("unit"), QStringLiteral("busy"));
    }
    ConvStatus SelectDocument(const QVariant &, QVariant &) override { return ConvStatus::success(); }
    ConvStatus CustomAction(const QVariant &, QVariant &) override { return ConvStatus::success(); }

private:
    quint32 m_code;
};

class ConverterFlowsTest : public ConverterUnitHome
{
protected:
    void TearDown() override
    {
        // The answerer is static and its lambdas hold references to a test's local variables, so
        // it must be dropped before another test can open the dialog.
        OptionsDialog::setAnswerer({});
        ConverterUnitHome::TearDown();
    }

    QString kvarnisUnitFile() const { return home.filePath(QStringLiteral("kvarnis.db")); }
};

TEST_F(ConverterFlowsTest, TheSameCaptionForAnotherFormatVersionIsStillOffered)
{
    // Of the four sections, d is left out for its Result, and b repeats a because captions are
    // compared without case and both have version 540. That leaves a (540) and c (560).
    writeConv(QStringLiteral("[a.xsl]\nCaption=Декларация\nResult=qnaa\nVersionLink=540\n"
                             "[b.xsl]\nCaption=ДЕКЛАРАЦИЯ\nResult=qnaa\nVersionLink=540\n"
                             "[c.xsl]\nCaption=Декларация\nResult=qnaa\nVersionLink=560\n"
                             "[d.xsl]\nCaption=Книжка\nResult=qnmd\n"));
    QString offered;
    OptionsDialog::setAnswerer([&offered](OptionsDialog &dialog) {
        offered = dialog.sOptionCaptions;
        // Index 1 is the second option offered, c.xsl; it has to be checked before OK is clicked.
        dialog.Option1.at(1)->setChecked(true);
        dialog.OKButton->click();
    });
    EXPECT_EQ(ChooseTransformation(QString(), QStringLiteral("qnaa")), QStringLiteral("c.xsl"));
    // One tab separates two captions. An empty string would split into one part, so a dialog that
    // never opened fails here too.
    EXPECT_EQ(offered.split(QLatin1Char('\t')).size(), 2) << offered.toStdString();
}

TEST_F(ConverterFlowsTest, EqualCaptionsOfOneVersionNeedNoChoice)
{
    writeConv(QStringLiteral("[a.xsl]\nCaption=Декларация\nResult=qnaa\n[b.xsl]\nCaption=декларация\nResult=qnaa\n"));
    bool asked = false;
    OptionsDialog::setAnswerer([&asked](OptionsDialog &dialog) {
        asked = true;
        dialog.CancelButton->click();
    });
    // With no VersionLink and captions that differ only in case, the two sections count as one
    // choice, and the first of them is taken.
    EXPECT_EQ(ChooseTransformation(QString(), QStringLiteral("qnaa")), QStringLiteral("a.xsl"));
    EXPECT_FALSE(asked);
}

TEST_F(ConverterFlowsTest, NoTransformationSaysSoTwice)
{
    writeConv(QStringLiteral("[a.xsl]\nCaption=Декларация\nResult=qnaa\n"));
    EXPECT_TRUE(ChooseTransformation(QString(), QStringLiteral("qnmd")).isEmpty());
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_THAT(answers.texts().at(0).toStdString(),
                ::testing::HasSubstr("Не найдена подходящая схема загрузки в открытый сейчас журнал \""));
    EXPECT_EQ(answers.texts().at(1), QStringLiteral("Не найдена подходящая схема загрузки."));
}

TEST_F(ConverterFlowsTest, AFileOfNoSchemeIsRefusedNamingIt)
{
    const QString file = home.filePath(QStringLiteral("other.xml"));
    write(file, QStringLiteral("<?xml version=\"1.0\"?><Other><A>1</A></Other>"));
    // Starts at a value that is neither a journal used here nor -1, so the check below proves that
    // a refused load sets it.
    int journal = 7;
    EXPECT_TRUE(LoadFileToJournal(file, journal).isEmpty());
    EXPECT_EQ(journal, -1);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_TRUE(answers.texts().first().endsWith(QStringLiteral("выборе файла.\n") + file)) << answers.texts().first().toStdString();
}

TEST_F(ConverterFlowsTest, SavingWithoutASchemeIsReportedAndWritesNothing)
{
    const QString file = home.filePath(QStringLiteral("out.xml"));
    UnloadFile(QStringLiteral("1"), QString(), file);
    ASSERT_EQ(answers.texts().size(), 1);
    EXPECT_THAT(answers.texts().first().toStdString(), ::testing::HasSubstr(("при подготовке выгрузки файла (" + file + ")").toStdString()));
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(ConverterFlowsTest, WaitingForAUnitEndsWhenItIsReadyOrTheTimeIsOver)
{
    KvarnisConvUnit starting(kvarnisUnitFile(), xsdDir() + QLatin1Char('/'));
    starting.setStartingFor(300);
    // A wait of 0 gives up while the unit is still starting; the wait of 5 outlasts the start.
    EXPECT_FALSE(WaitUnitReady(&starting, 0));
    EXPECT_TRUE(WaitUnitReady(&starting, 5));
    EXPECT_EQ(GetUnitName(&starting), QStringLiteral("Кварнис"));

    AnsweringUnit busy(ConvStatus::kUnitFailure);
    EXPECT_FALSE(WaitUnitReady(&busy, 0));
    EXPECT_EQ(busy.asked, 1);
    // A failure code other than kUnitFailure ends the wait at once and counts as ready: one
    // question, though 30 was allowed.
    AnsweringUnit odd(0x80004005u);
    EXPECT_TRUE(WaitUnitReady(&odd, 30));
    EXPECT_EQ(odd.asked, 1);
    EXPECT_FALSE(WaitUnitReady(nullptr, 1));
}

TEST_F(ConverterFlowsTest, AUnitThatCannotBeMadeIsNamed)
{
    EXPECT_EQ(CreateSourceUnit(QStringLiteral("Nobody.clsXMLConverterService")), nullptr);
    // Each failed creation adds one message, so the texts below follow the order of these two
    // calls.
    EXPECT_EQ(CreateSourceUnit(QString::fromLatin1(KvarnisConvUnit::kProgId)), nullptr); // the product is not installed
    ASSERT_EQ(answers.texts().size(), 2);
    EXPECT_EQ(answers.texts().at(0), QStringLiteral("Не удаётся воспользоваться модулем \"Nobody.clsXMLConverterService\"."));
    EXPECT_EQ(answers.texts().at(1), QStringLiteral("Не удаётся воспользоваться модулем \"Kvarnis.clsXMLConverterService\"."));
}

} // namespace
