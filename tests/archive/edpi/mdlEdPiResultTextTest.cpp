/*
 * Checks how a customs result, stored as XML or as a bare text, becomes plain text for reading.
 * The tests pass the stored string to GetResultPlainText and compare the complete output, line
 * breaks included. A ScriptedAnswerer is in place before the calls and its list of texts must stay
 * empty, so the conversion has to work without putting a message to the user.
 */
#include "archive/edpi/mdlEdPiResultText.h"
#include "support/ScriptedAnswerer.h"

#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(mdlEdPiResultText, ItemsWithAnErrorAreSpelledOutAndTheOtherTextsListedLineByLine)
{
    ScriptedAnswerer answers;
    // as the monitor hands it: an encoding declared that the stored text no longer has
    const QString result = s("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
                             "<RESULT>\n"
                             "  <DocumentID>0F6A2B1C-0000-0000-0000-000000000001</DocumentID>\n"
                             "  <Head>Уведомление</Head>\n"
                             "  <RESULTINFORMATION_ITEM>\n"
                             "    <ResultCode>0.0</ResultCode>\n"
                             "    <ResultDescription>OK</ResultDescription>\n"
                             "  </RESULTINFORMATION_ITEM>\n"
                             "  <RESULTINFORMATION_ITEM>\n"
                             "    <ResultCode>05.12</ResultCode>\n"
                             "    <ResultDescription>Не заполнена графа 2</ResultDescription>\n"
                             "    <ResultCategory>ERROR</ResultCategory>\n"
                             "  </RESULTINFORMATION_ITEM>\n"
                             "  <RESULTINFORMATION_ITEM>\n"
                             "    <ResultCode>000.</ResultCode>\n"
                             "    <ResultDescription></ResultDescription>\n"
                             "  </RESULTINFORMATION_ITEM>\n"
                             "  <Tail>Конец</Tail>\n"
                             "</RESULT>\n");
    // Codes 0.0 and 000. count as no error: their items leave neither code nor description, so OK
    // is absent, while 05.12 gives its description with code and category in brackets. No line
    // break follows the bracket, so the text of Tail joins it directly. DocumentID is left out
    // here.
    EXPECT_EQ(mdlEdPiResultText::GetResultPlainText(result),
              s("Уведомление\r\n\r\n\r\nНе заполнена графа 2 (05.12 ERROR)Конец\r\n"));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST(mdlEdPiResultText, NamespacedCustomsResultGivesItsTextsLineByLine)
{
    ScriptedAnswerer answers;
    const QString result = s(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<npir:Notif_PIResult xmlns:npir=\"urn:customs.ru:Information:PriorInformation:Notif_PIResult:5.4.0\"\n"
        "    xmlns:cat_ru=\"urn:customs.ru:CommonAggregateTypes:5.4.0\" DocumentModeID=\"1006802E\">\n"
        "  <cat_ru:DocumentID>8D2E54A1-3C1B-4F7A-9B0E-2A6C1D3E4F50</cat_ru:DocumentID>\n"
        "  <npir:Response>\n"
        "    <npir:ResultInformation>\n"
        "      <npir:ResultCode>0</npir:ResultCode>\n"
        "      <npir:ResultDescription>Принято</npir:ResultDescription>\n"
        "    </npir:ResultInformation>\n"
        "    <npir:PI_DocResult>\n"
        "      <npir:PI_RegID>10000000/281226/П000123</npir:PI_RegID>\n"
        "      <npir:PI_Status>Зарегистрирована</npir:PI_Status>\n"
        "    </npir:PI_DocResult>\n"
        "  </npir:Response>\n"
        "</npir:Notif_PIResult>\n");
    // ResultInformation is not the item element of the test above, so its code 0 is listed like
    // other text, and so is the prefixed DocumentID. Attribute values such as 1006802E do not
    // appear.
    EXPECT_EQ(mdlEdPiResultText::GetResultPlainText(result),
              s("8D2E54A1-3C1B-4F7A-9B0E-2A6C1D3E4F50\r\n0\r\nПринято\r\n10000000/281226/П000123\r\n"
                "Зарегистрирована\r\n"));
    EXPECT_TRUE(answers.texts().isEmpty());
}

TEST(mdlEdPiResultText, PlainAndEmptyResults)
{
    ScriptedAnswerer answers;
    EXPECT_EQ(mdlEdPiResultText::GetResultPlainText(QString()), QString());
    // Blanks and line breaks alone count as no result, so not even the prefix is given.
    EXPECT_EQ(mdlEdPiResultText::GetResultPlainText(s("  \r\n ")), QString());
    EXPECT_EQ(mdlEdPiResultText::GetResultPlainText(s("  Нет связи с таможней  ")),
              s("Объяснение результата: Нет связи с таможней"));
    // An unclosed tag is not well-formed XML, so the input is shown as a plain text instead of
    // being lost.
    EXPECT_EQ(mdlEdPiResultText::GetResultPlainText(s("<broken>")), s("Объяснение результата: <broken>"));
    EXPECT_TRUE(answers.texts().isEmpty());
}
