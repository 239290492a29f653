/*
 * Pins down how mdlEditAuto settles the office of destination: the choice between a post and its
 * customs house, the lookup from a station, the warnings about codes that disagree and the message
 * when no single office is found. The tests run on a reference database built anew from the NSI
 * script. Choices are answered by answerChoice, which records what the dialog offered before it
 * clicks, while plain messages end up in a ScriptedAnswerer whose texts are compared. An answer
 * lives on in the stored setting and in what mdlEditAuto remembers, so the order of calls inside a
 * test matters.
 */
#include "rules/offices/DestinationCustoms.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/ConfigClass.h"

#include "foundation/db/Database.h"
#include "foundation/ui/OptionsDialog.h"

#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The shipped reference database: Zabaykalsk (94150) is served by the Chita customs house
// 10612000 and its post 10612050, Grodekovo (98470) by the Ussuriysk customs house 10716000.
class DestinationOffice : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so no test meets a reference database
    // that was not created or opened; TearDown still runs.
    void SetUp() override
    {
        const QString file = home.filePath(QStringLiteral("NSI.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("NSI"), file));
        gReferenceDb = std::make_unique<Database>();
        ASSERT_TRUE(gReferenceDb->open(file));
        // The wish for no more questions is kept outside the fixture. Without this call a test
        // that ticked the box could leave the next one without its dialog.
        mdlEditAuto::ForgetHeadCustomsAnswer();
    }
    void TearDown() override
    {
        // The answerer set by answerChoice captures this fixture, so it has to be replaced before
        // the fixture is destroyed.
        OptionsDialog::setAnswerer({});
        gReferenceDb.reset();
        mdlEditAuto::ForgetHeadCustomsAnswer();
    }

    // Answers the choice with option (-1: Cancel), ticking "Не предлагать выбор в дальнейшем" when asked.
    void answerChoice(int option, bool noMoreQuestions = false)
    {
        // Everything the dialog shows is read before anything is changed, because checking another
        // option below would overwrite the preselection. The counter opened adds up over the whole
        // test, while captions, preselected and cancelOffered describe the last dialog only.
        OptionsDialog::setAnswerer([this, option, noMoreQuestions](OptionsDialog &d) {
            ++opened;
            captions.clear();
            preselected = -1;
            for (int i = 0; i < d.Option1.size(); ++i) {
                captions << d.Option1.at(i)->text();
                if (d.Option1.at(i)->isChecked())
                    preselected = i;
            }
            // isHidden tells whether the button itself was hidden; isVisible would also be false
            // while the dialog is not on screen.
            cancelOffered = !d.CancelButton->isHidden();
            d.chkNoDlgInFuture->setChecked(noMoreQuestions);
            if (option < 0) {
                d.CancelButton->click();
                return;
            }
            // The index follows the order of the captions: 0 is the post, 1 the customs house.
            d.Option1.at(option)->setChecked(true);
            d.OKButton->click();
        });
    }

    // Returns true for the house 10612000 and false for the post 10612050. The value behind cancel
    // works both ways: true on entry requests a Cancel button, and on return it tells whether that
    // button was used.
    bool ask(bool *cancel = nullptr)
    {
        return mdlEditAuto::AskIfHeadCustoms(QStringLiteral("RU"), QStringLiteral("10612050"),
                                             QStringLiteral("Таможенный пост Забайкальский"), QStringLiteral("10612000"),
                                             QStringLiteral("Читинская таможня"), cancel);
    }

    TempHome home;
    ScriptedAnswerer answers;
    int opened = 0;
    int preselected = -1;
    bool cancelOffered = false;
    QStringList captions;
};

// The first answer becomes the preselection of the second dialog: it moves from 1, the default, to
// 0 after the post was chosen. The box for no more questions stays unticked, so the dialog opens
// again and opened reaches 2.
TEST_F(DestinationOffice, TheChoiceOfHouseOrPostIsAskedWithTheSettingPreselectedAndStored)
{
    answerChoice(0);
    EXPECT_FALSE(ask());
    EXPECT_EQ(captions, (QStringList {QStringLiteral("таможенный пост - 10612050 - Таможенный пост Забайкальский"),
                                      QStringLiteral("таможню - 10612000 - Читинская таможня")}));
    EXPECT_EQ(preselected, 1) << "the customs house when nothing is stored";
    EXPECT_FALSE(ConfigClass::DestinationIsCustomsHouse());

    answerChoice(1);
    EXPECT_TRUE(ask());
    EXPECT_EQ(preselected, 0);
    EXPECT_TRUE(ConfigClass::DestinationIsCustomsHouse());
    EXPECT_EQ(opened, 2);
}

TEST_F(DestinationOffice, NothingIsAskedForACustomsHouseOrAfterNoMoreQuestionsWasTicked)
{
    answerChoice(0, true);
    // The office and its house have the same code, so there is nothing to choose and the result is
    // true without a dialog.
    EXPECT_TRUE(mdlEditAuto::AskIfHeadCustoms(QStringLiteral("RU"), QStringLiteral("10612000"), QString(),
                                              QStringLiteral("10612000"), QString()));
    EXPECT_EQ(opened, 0);

    EXPECT_FALSE(ask());
    EXPECT_EQ(opened, 1);
    // The dialog was answered with the post and the setting is then switched to the house. The
    // result true shows that later calls read the setting and do not repeat the last answer.
    ConfigClass::DestinationIsCustomsHouse(true);
    EXPECT_TRUE(ask()) << "the stored setting decides";
    EXPECT_EQ(opened, 1);
}

TEST_F(DestinationOffice, CancelIsOfferedOnlyWhenAskedForAndKeepsTheSetting)
{
    // The post is stored first because the house is the default; a Cancel that reset the setting
    // would show up as true.
    ConfigClass::DestinationIsCustomsHouse(false);
    bool cancel = true;
    answerChoice(-1);
    EXPECT_FALSE(ask(&cancel));
    EXPECT_TRUE(cancelOffered);
    EXPECT_TRUE(cancel);
    EXPECT_FALSE(ConfigClass::DestinationIsCustomsHouse());

    // False on entry leaves the button out. The earlier Cancel did not silence the question, so
    // this dialog opens and takes the house.
    cancel = false;
    answerChoice(1);
    EXPECT_TRUE(ask(&cancel));
    EXPECT_FALSE(cancelOffered);
    EXPECT_FALSE(cancel);
}

TEST_F(DestinationOffice, TheOfficeOfDestinationIsFoundFromTheStation)
{
    QString code, name, outCode, outName;
    bool cancel = false;
    int count = 0;
    // The code is empty here, which makes the call search by station. The sixth digit of 984708
    // does not keep station 98470 from being found.
    mdlEditAuto::FindDestinationCustoms(QStringLiteral("RU"), QStringLiteral("984708"), code, name, outCode, outName,
                                        cancel, count);
    EXPECT_EQ(code, QStringLiteral("10716000"));
    EXPECT_EQ(name, QStringLiteral("Уссурийская таможня"));
    EXPECT_EQ(outCode, code);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(opened, 0) << "a customs house asks nothing";

    // Two offices serve Zabaykalsk: none is chosen, and the count tells the caller.
    code.clear();
    // The code had to be emptied first, since a filled one is kept and the station would not
    // decide.
    mdlEditAuto::FindDestinationCustoms(QStringLiteral("RU"), QStringLiteral("94150"), code, name, outCode, outName,
                                        cancel, count);
    EXPECT_EQ(code, QString());
    EXPECT_EQ(count, 2);

    // A post of a known house is kept whatever the station, and box 53 may take its house.
    code = QStringLiteral("10612050");
    // Station 98470 alone would give 10716000, so the unchanged code shows that the given post
    // wins. The chosen house goes to outCode and outName only, and the name of the post is
    // replaced by the one in the reference database.
    answerChoice(1);
    mdlEditAuto::FindDestinationCustoms(QStringLiteral("RU"), QStringLiteral("98470"), code, name, outCode, outName,
                                        cancel, count);
    EXPECT_EQ(code, QStringLiteral("10612050"));
    EXPECT_EQ(name, QStringLiteral("Таможенный пост Забайкальский ЖДПП"));
    EXPECT_EQ(outCode, QStringLiteral("10612000"));
    EXPECT_EQ(outName, QStringLiteral("Читинская таможня"));
}

// The table runs with nothing stored, so the customs house is the expected destination. An empty
// station ends the check: the first case has a delivery and a destination of different houses and
// still brings no message. With an empty delivery code the destination is compared with the
// station instead.
TEST_F(DestinationOffice, StationDeliveryAndDestinationThatDoNotFitAreWarnedOf)
{
    const QString unlisted = QStringLiteral("Такое соответствие не обнаружено в классификаторе станций");
    const struct
    {
        const char *country, *station, *delivery, *destination;
        const char *warning; // a part of the one warning, or nullptr for none
    } cases[] = {
        {"RU", "", "10612050", "10716000", nullptr},
        {"RU", "984708", "10716000", "10716000", nullptr},
        {"RU", "98470", "", "10716000", nullptr},
        {"RU", "94150", "10612050", "10612000", nullptr},
        {"RU", "98470", "10612050", "", "Cтанции назначения 98470 \"Гродеково\",\nвозможно, не соответствует "
                                        "код таможенного органа места доставки 10612050 (Россия)."},
        {"", "98470", "", "10702030", "возможно, не соответствует код таможенного органа назначения 10702030 (Россия)."},
        {"BY", "94150", "10612050", "", "10612050 (Россия),\nесли страной назначения является Беларусь."},
        // Only the delivery code is checked against the station; the destination against the delivery.
        {"RU", "94150", "10612050", "10702030",
         "Внимание!\n\nВозможно, требуется таможенный орган назначения 10612000 для указанного места доставки 10612050"},
    };
    for (const auto &c : cases) {
        // A new answerer for each case starts with an empty list, so the count of one belongs to
        // this case alone.
        ScriptedAnswerer shown;
        mdlEditAuto::CheckDestinationCustoms(QString::fromUtf8(c.country), QString::fromUtf8(c.station),
                                             QString::fromUtf8(c.delivery), QString::fromUtf8(c.destination));
        const std::string which = std::string(c.station) + " " + c.delivery + " " + c.destination;
        if (!c.warning) {
            EXPECT_TRUE(shown.texts().isEmpty()) << which << ": " << shown.texts().join(QLatin1Char('|')).toStdString();
            continue;
        }
        // This must stop the test, because first() on an empty list is not allowed.
        ASSERT_EQ(shown.texts().size(), 1) << which;
        EXPECT_TRUE(shown.texts().first().contains(QString::fromUtf8(c.warning)))
            << which << ": " << shown.texts().first().toStdString();
        // The two kinds of warning differ in this sentence: those about a station carry it, the
        // one that begins with "Внимание" compares destination and delivery and does not.
        EXPECT_EQ(shown.texts().first().contains(unlisted), !QString::fromUtf8(c.warning).startsWith(QStringLiteral("Внимание"))) << which;
    }
    // The same codes brought no warning in the table above. Once the setting asks for posts,
    // 10612000 no longer fits delivery 10612050.
    ConfigClass::DestinationIsCustomsHouse(false);
    ScriptedAnswerer shown;
    mdlEditAuto::CheckDestinationCustoms(QStringLiteral("RU"), QStringLiteral("94150"), QStringLiteral("10612050"),
                                         QStringLiteral("10612000"));
    ASSERT_EQ(shown.texts().size(), 1) << "the post itself is expected when box 53 holds posts";
    EXPECT_TRUE(shown.texts().first().contains(QStringLiteral("орган назначения 10612050 для")))
        << shown.texts().first().toStdString();
}

// An office for box 53 takes its own country when none is given; Cancel leaves code and name as they were.
TEST_F(DestinationOffice, AnOfficeForBox53BecomesItsCustomsHouseWhenAskedAndStaysWhenCancelled)
{
    QString country, code = QStringLiteral("10612050"), name = QStringLiteral("пост");
    // Starts as true so that the expected false can only come from the call.
    bool cancelled = true;
    answerChoice(1);
    mdlEditAuto::ApplyDestinationOfficeChoice(country, code, name, cancelled);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(country, QStringLiteral("RU"));
    EXPECT_EQ(code, QStringLiteral("10612000"));
    EXPECT_EQ(name, QStringLiteral("Читинская таможня"));
    EXPECT_TRUE(cancelOffered);

    // The first call turned both values into those of the house, for which no question would be
    // asked, so the post is put back before Cancel is tried.
    code = QStringLiteral("10612050");
    name = QStringLiteral("пост");
    cancelled = true;
    answerChoice(-1);
    mdlEditAuto::ApplyDestinationOfficeChoice(country, code, name, cancelled);
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(code, QStringLiteral("10612050"));
    EXPECT_EQ(name, QStringLiteral("пост"));
}

// A station no single office serves: several offices ask for a choice, none offers the map (Cancel declines).
TEST_F(DestinationOffice, AStationWithoutOneOfficeIsToldWithItsNameAndCountry)
{
    {
        ScriptedAnswerer shown;
        // The last argument is the number of offices found, as FindDestinationCustoms counts them.
        // Two lead to a message with nothing to decide, zero to the offer of a map.
        EXPECT_FALSE(mdlEditAuto::ReportStationCustomsNotFound(QStringLiteral("94150"), QStringLiteral("RU"), 2));
        EXPECT_EQ(shown.texts(), QStringList {QStringLiteral(
                                     "Несколько таможенных органов (2) связаны с этой станцией назначения 94150 "
                                     "\"Забайкальск\" в стране назначения Россия (RU).\n\nВыберите один из них "
                                     "из классификатора станций и таможенных органов.")});
        EXPECT_EQ(shown.shown().first().style, int(MessageSeam::Information));
    }
    // The scripted Cancel answers the offer. With an empty country the text gives the bare number
    // 99999, without the station name and country of the first message.
    ScriptedAnswerer shown({MessageSeam::Cancel});
    EXPECT_FALSE(mdlEditAuto::ReportStationCustomsNotFound(QStringLiteral("99999"), QString(), 0));
    ASSERT_EQ(shown.texts().size(), 1) << "Cancel shows no map";
    EXPECT_TRUE(shown.texts().first().startsWith(QStringLiteral(
        "Не удаётся автоматически определить место доставки (таможенный орган) для станции назначения 99999.\n\n"
        "Возможно, страна или станция указаны неверно.\n\nПредлагаем найти на карте Стальмап")))
        << shown.texts().first().toStdString();
    EXPECT_EQ(shown.shown().first().style, MessageSeam::OkCancel | MessageSeam::Information);
}

} // namespace
