#include "transport/letters/mdlLetters.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "archive/disk/mdlReadWriteRead.h"
#include "foundation/db/Database.h"
#include "foundation/ui/OptionsDialog.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/LetterSettings.h"
#include "transport/TransportHome.h"

#include <QPushButton>
#include <QRadioButton>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

class LetterConversion : public TransportHome
{
protected:
    void SetUp() override
    {
        TransportHome::SetUp();
        // Letter 1: an invoice and an SMGS; letter 2: an SMGS alone; letter 3: an invoice and a CMR.
        transp(s("INSERT INTO SMGS (DOC_ID, DOC_N, G1_1, G5_1, G8_3) VALUES (5, 'С-5', 'ОТПРАВИТЕЛЬ СМГС', 'ПОЛУЧАТЕЛЬ СМГС', '196806')"));
        transp(s("INSERT INTO SMGS_VAGONS (DOC_ID, VAGON) VALUES (5, '52011111')"));
        transp(s("INSERT INTO CMR (DOC_ID, DOC_N, G1_1, G25) VALUES (7, 'CMR-7', 'ОТПРАВИТЕЛЬ CMR', 'А123ВС77')"));
        for (const char *nd : {"INV-1", "INV-3"}) {
            transp(s("INSERT INTO InvoicePrim (ND, NPP, InvoiceNo, Total, G221) VALUES (?1, 1, ?1, 100, '840')"), {s(nd)});
            transp(s("INSERT INTO InvoiceDop (ND, NPP, G32, G33, G312, Price) VALUES (?1, 1, 1, '8471300000', ?1, 100)"),
                   {s(nd)});
        }
        transp(s("INSERT INTO POST_LETTER (ID, FILENAME, ND, SMGS_ID, CMR_ID) VALUES "
                 "(1, 'letter-1.xml', 'INV-1', 5, 7), (2, 'letter-2.xml', NULL, 5, NULL), (3, 'letter-3.xml', 'INV-3', NULL, 7)"));
    }
    void TearDown() override
    {
        OptionsDialog::setAnswerer({});
        ChoiceDocForm::setAnswerer({});
        TransportHome::TearDown();
    }

    // The letters chosen in the journal; the merging question answered with option index (-1: Cancel).
    void choose(const QStringList &ids, int merging)
    {
        ChoiceDocForm::setAnswerer([ids](ChoiceDocForm &chooser) {
            EXPECT_EQ(chooser.PurposeOfSelection, 7);
            chooser.Choice = ids.first();
            chooser.SelectedND = ids;
        });
        OptionsDialog::setAnswerer([merging](OptionsDialog &d) {
            if (merging < 0) {
                d.CancelButton->click();
                return;
            }
            d.Option1.at(merging)->setChecked(true);
            d.OKButton->click();
        });
    }

    int count(const QString &sql) { return archiveValue(sql).toInt(); }
};

TEST_F(LetterConversion, ChosenLettersMakeOneDeclarationAndAreMarkedOnceItIsWritten)
{
    choose({s("1"), s("2"), s("3")}, 1);
    ScriptedAnswerer answers({MessageSeam::OK});
    mdlReadWrite::ConvertFromLetter();

    EXPECT_EQ(answers.texts(), QStringList {s("Письмо letter-2.xml не содержит инвойс и не может быть преобразовано в "
                                              "транзитную декларацию")});
    const QString nd = gLastAddedNd;
    ASSERT_FALSE(nd.isEmpty());
    EXPECT_EQ(opened(), QStringList {nd});
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENPRIM")), 1);
    EXPECT_EQ(header(nd, s("LetterName")), s("letter-1.xml"));
    EXPECT_EQ(header(nd, s("G022")), s("ОТПРАВИТЕЛЬ CMR")) << "the SMGS of letter 1, then the CMR of letter 3";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM GTDDKD WHERE NTRANS = '52011111'")), 1) << "letter 1's SMGS, not its CMR";
    EXPECT_EQ(archiveValue(s("SELECT G222 FROM QENPRIM")).toDouble(), 200);
    EXPECT_EQ(transpValue(s("SELECT group_concat(FILENAME) FROM (SELECT FILENAME FROM POST_LETTER WHERE Status = 2 "
                            "ORDER BY ID)")).toString(),
              s("letter-1.xml,letter-3.xml"));
    EXPECT_EQ(transpValue(s("SELECT COUNT(*) FROM POST_LETTER_RES_DOCS WHERE DOC_ID_TEXT = ? AND DOC_TYPE = 0"), {nd}).toInt(), 2);
    EXPECT_EQ(mdlLetters::LastConvertedLetter(), s("letter-3.xml"));

    mdlReadWrite::SetLetterResultDoc(s("letter-1.xml"), 0, nd);
    EXPECT_EQ(transpValue(s("SELECT COUNT(*) FROM POST_LETTER_RES_DOCS WHERE FILENAME = 'letter-1.xml'")).toInt(), 1);
}

TEST_F(LetterConversion, CancellingTheMergingQuestionConvertsNothingAndTakesNoNumber)
{
    choose({s("1")}, -1);
    ScriptedAnswerer answers;
    mdlReadWrite::ConvertFromLetter();
    EXPECT_TRUE(gLastAddedNd.isEmpty());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENPRIM")), 0);
    EXPECT_TRUE(archiveValue(s("SELECT Last_QENPRIM FROM CONFIG")).isNull()
                || archiveValue(s("SELECT Last_QENPRIM FROM CONFIG")).toInt() == 0);
    EXPECT_EQ(transpValue(s("SELECT COUNT(*) FROM POST_LETTER WHERE Status = 2")).toInt(), 0);
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST_F(LetterConversion, CancelAtALockOfAnotherWorkstationLeavesNoHeaderAndMarksNoLetter)
{
    Database::setBusyTimeoutMs(50);
    Database other;
    ASSERT_TRUE(other.open(gArchiveDir + s("/QEN.db")));
    ASSERT_TRUE(other.beginTrans());
    choose({s("1"), s("3")}, 1);
    ScriptedAnswerer answers({MessageSeam::Cancel});
    mdlReadWrite::ConvertFromLetter();
    other.rollback();
    Database::setBusyTimeoutMs(2000);

    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(s("В данный момент нужная Вам таблица занята другим пользователем")))
        << answers.texts().first().toStdString();
    EXPECT_TRUE(gLastAddedNd.isEmpty());
    EXPECT_TRUE(opened().isEmpty());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENPRIM")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM QENDOP")), 0);
    EXPECT_EQ(transpValue(s("SELECT COUNT(*) FROM POST_LETTER WHERE Status = 2")).toInt(), 0);
    EXPECT_EQ(transpValue(s("SELECT COUNT(*) FROM POST_LETTER_RES_DOCS")).toInt(), 0);
}

} // namespace
