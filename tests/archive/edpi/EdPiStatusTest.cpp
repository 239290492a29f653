/*
 * Checks the life of an electronic document's status, kept as one edpistatus row with an action
 * code and a step code. Tests place a row in a chosen state with statusAt(), call the status
 * object, and read the table back with stored(), so they see what was really saved. Action starts
 * set a new action and return the step to 0; within an action the steps only grow. Further tests
 * cover captions, state predicates, the first query for a document and the refresh of an object
 * whose row was changed elsewhere.
 */
#include "archive/edpi/EdPiStatus.h"
#include "archive/edpi/mdlEdPiStatus.h"
#include "foundation/db/Database.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/system/Clock.h"
#include "shell/commands/SchemaTemplates.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

class EdPiStatusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString file = home.filePath(QStringLiteral("QEN.db"));
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), file));
        ASSERT_TRUE(db.open(file));
    }

    // A status row (actn, step) with known message GUIDs.
    std::unique_ptr<EdPiStatus> statusAt(int actn, int step, const QString &guid = QStringLiteral("G1"))
    {
        // Deleting first lets a loop use the same GUID for case after case, each starting from a
        // clean row with AIM and GOAL as its message ids.
        EXPECT_TRUE(db.execute(QStringLiteral("DELETE FROM edpistatus WHERE DeclGuid = ?"), {guid}));
        EXPECT_TRUE(db.execute(QStringLiteral("INSERT INTO edpistatus (DeclGuid, AimDocId, GoalDocId, Actn, Step) "
                                              "VALUES (?, 'AIM', 'GOAL', ?, ?)"),
                               {guid, actn, step}));
        // The object comes from the ordinary lookup, so each test also goes through the reading of
        // the row.
        return mdlEdPiStatus::GetEdPiStatusByGuid(guid, &db);
    }

    // Reads the table and not the status object, so a change made only in memory would not pass.
    QVariant stored(const QString &column, const QString &guid = QStringLiteral("G1"))
    {
        return zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT ") + column
                                                      + QStringLiteral(" FROM edpistatus WHERE DeclGuid = '") + guid
                                                      + QStringLiteral("'"));
    }

    TempHome home;
    Database db;
    ScriptedAnswerer answers;
};

// Anchored at both ends and limited to upper-case hex digits without braces, so the placeholder
// AIM can never match it.
const QRegularExpression kGuid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));

} // namespace

TEST_F(EdPiStatusTest, ActionAndStepTextsAndCaptions)
{
    // A caption is the action text, a dash and the step text. Action 0 has an empty text and then
    // the dash is dropped too, as in the first and last cases. Unknown codes such as 150 and 999
    // are shown as numbers in brackets instead of failing.
    const struct
    {
        int actn, step;
        const char *caption;
    } cases[] = {
        {0, 0, "Никогда не отправлялась"},
        {100, 111, "Регистрация - Идёт отправка данных"},
        {100, 222, "Регистрация - CБОЙ отправки данных"},
        {100, 333, "Регистрация - Ожидается ответ (о получении данных)"},
        {200, 444, "Замена - Ожидается ответ (о корректности данных)"},
        {200, 555, "Замена - Ожидается ответ (о регистрации данных)"},
        {300, 666, "Аннулирование - ОТКАЗАНО"},
        {300, 777, "Аннулирование - Успешно завершено"},
        {150, 0, "(код действия 150) - Никогда не отправлялась"},
        {0, 999, "(код шага 999)"},
    };
    for (const auto &c : cases) {
        auto status = statusAt(c.actn, c.step);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->StatusCaption(), s(c.caption)) << c.actn << " " << c.step;
    }
    // the Latin C of the failed send
    EXPECT_EQ(mdlEdPiStatus::GetEdPiStepText(222).at(0), QLatin1Char('C'));
    // The lists hold the known codes only: actions 0, 100, 200 and 300, and steps 0 and 111 to
    // 777. Codes 150 and 999 from the table above are not among them.
    EXPECT_EQ(mdlEdPiStatus::GetEdPiActions().size(), 4);
    EXPECT_EQ(mdlEdPiStatus::GetEdPiSteps().size(), 8);
    EXPECT_EQ(mdlEdPiStatus::GetEdPiActions().first(), qMakePair(0, QString()));
}

TEST_F(EdPiStatusTest, PredicatesFollowTheRow)
{
    // The predicates are not exclusive. At 200/555 a replacement is under way while the document
    // still counts as registered, and at 300/777 it is both registered and annulled but no longer
    // open for update. A failed first sending, 100/222, is the one false start here and is not
    // logged.
    const struct
    {
        int actn, step;
        bool inProgress, registered, annulled, forUpdate, logged, falseStart;
    } cases[] = {
        {0, 0, false, false, false, false, false, false},
        {100, 222, false, false, false, false, false, true},
        {100, 333, true, false, false, false, true, false},
        {100, 666, false, false, false, false, true, false},
        {100, 777, false, true, false, true, true, false},
        {200, 0, false, true, false, true, true, false},
        {200, 555, true, true, false, true, true, false},
        {300, 777, false, true, true, false, true, false},
    };
    for (const auto &c : cases) {
        auto st = statusAt(c.actn, c.step);
        ASSERT_TRUE(st);
        EXPECT_EQ(st->IsInProgress(), c.inProgress) << c.actn << " " << c.step;
        EXPECT_EQ(st->IsRegistered(), c.registered) << c.actn << " " << c.step;
        EXPECT_EQ(st->IsAnnulled(), c.annulled) << c.actn << " " << c.step;
        EXPECT_EQ(st->StateForUpdate(), c.forUpdate) << c.actn << " " << c.step;
        EXPECT_EQ(st->StateLogged(), c.logged) << c.actn << " " << c.step;
        EXPECT_EQ(st->ActnFalseStart(), c.falseStart) << c.actn << " " << c.step;
    }
}

TEST_F(EdPiStatusTest, ActionsStartOnlyWhereAllowedAndDrawANewMessageWhereDue)
{
    enum Op { RegNew, Update, Annul };
    // The column newAim tells whether a permitted start replaces AimDocId. Starts from 0/0, from a
    // refusal (666) and from a finished registration (100/777) draw a new id, while both starts
    // from a finished replacement (200/777) keep the one in the row.
    const struct
    {
        int actn, step;
        Op op;
        bool allowed;
        bool newAim;
    } cases[] = {
        {0, 0, RegNew, true, true},
        {100, 333, RegNew, false, false},
        {100, 666, RegNew, true, true},
        {100, 777, RegNew, false, false},
        {100, 777, Update, true, true},
        {200, 777, Update, true, false},
        {200, 666, Update, true, true},
        {200, 444, Annul, false, false},
        {100, 777, Annul, true, true},
        {200, 777, Annul, true, false},
        {300, 777, Annul, false, false},
        {300, 777, Update, false, false},
        {0, 0, Update, false, false},
        {0, 0, Annul, false, false},
    };
    // With the clock standing still, DateLastActn can be compared with Clock::now() for equality.
    Clock::setFixedNow(QDateTime(QDate(2026, 12, 28), QTime(9, 15)));
    for (const auto &c : cases) {
        auto st = statusAt(c.actn, c.step);
        ASSERT_TRUE(st);
        // The answerer collects messages over the whole loop, so each case compares with the count
        // from before its own call.
        const int shownBefore = int(answers.texts().size());
        const bool started = c.op == RegNew ? st->BeginRegNew() : c.op == Update ? st->BeginUpdate() : st->BeginAnnul();
        const QString where = QStringLiteral("%1/%2 op %3").arg(c.actn).arg(c.step).arg(int(c.op));
        EXPECT_EQ(started, c.allowed) << where.toStdString();
        const int newActn = c.op == RegNew ? 100 : c.op == Update ? 200 : 300;
        // A refused start must leave both codes as they were: annulling at 200/444 keeps 200 and
        // 444, while annulling at 200/777 gives 300 and 0.
        EXPECT_EQ(stored(QStringLiteral("Actn")).toInt(), c.allowed ? newActn : c.actn) << where.toStdString();
        EXPECT_EQ(stored(QStringLiteral("Step")).toInt(), c.allowed ? 0 : c.step) << where.toStdString();
        const QString aim = stored(QStringLiteral("AimDocId")).toString();
        if (c.newAim)
            EXPECT_TRUE(kGuid.match(aim).hasMatch()) << where.toStdString() << " " << aim.toStdString();
        else
            EXPECT_EQ(aim, QStringLiteral("AIM")) << where.toStdString();
        // Starting an action never touches GoalDocId, whether it is allowed or refused; the goal
        // changes when a registration arrives.
        EXPECT_EQ(stored(QStringLiteral("GoalDocId")).toString(), QStringLiteral("GOAL"));
        if (c.allowed) {
            EXPECT_EQ(answers.texts().size(), shownBefore);
            EXPECT_EQ(stored(QStringLiteral("DateLastActn")).toDateTime(), Clock::now());
            // The inserted row has no DateStart, and only a new registration fills it; replacement
            // and annulment leave it NULL.
            EXPECT_EQ(stored(QStringLiteral("DateStart")).isNull(), newActn != 100) << where.toStdString();
        } else {
            // A refusal shows exactly one message. Its end is compared with the caption read after
            // the call, so the object too must still be in its old state.
            ASSERT_EQ(answers.texts().size(), shownBefore + 1) << where.toStdString();
            EXPECT_EQ(answers.texts().last(),
                      s("Невозможно выполнить в текущем статусе ПИ: \r\n\r\n") + st->StatusCaption());
        }
    }
    // The fixed time is global and would otherwise carry over into later tests.
    Clock::reset();
}

TEST_F(EdPiStatusTest, StepsMoveOnlyForward)
{
    auto st = statusAt(100, 0);
    ASSERT_TRUE(st);
    st->StepToSending();
    EXPECT_EQ(st->Step(), 111);
    st->StepToMailed(false);
    EXPECT_EQ(st->Step(), 222);
    EXPECT_TRUE(st->ActnFalseStart());
    st->StepToSending(); // refused: 111 is behind
    EXPECT_EQ(stored(QStringLiteral("Step")).toInt(), 222);
    // A repeated sending can still succeed after a failure, because 333 lies ahead of 222 even
    // though 111 does not.
    st->StepToMailed(true);
    EXPECT_EQ(stored(QStringLiteral("Step")).toInt(), 333);
    st->StepToChecked();
    st->StepToReceipt(); // a late receipt does not move it back
    EXPECT_EQ(stored(QStringLiteral("Step")).toInt(), 555);
    // An error stores its text as the result but leaves GoalDocId alone, since nothing was
    // registered.
    st->StepToErr(QStringLiteral("отказ"));
    EXPECT_EQ(stored(QStringLiteral("Step")).toInt(), 666);
    EXPECT_EQ(stored(QStringLiteral("ResultText")).toString(), s("отказ"));
    EXPECT_EQ(stored(QStringLiteral("GoalDocId")).toString(), QStringLiteral("GOAL"));
    // Registration is accepted even after a refusal, as 777 is ahead of 666. It replaces the
    // refusal text and copies AimDocId into GoalDocId, so GOAL becomes AIM.
    st->StepToGoalReg(QStringLiteral("10000000/281226/П000123"), QStringLiteral("<r/>"));
    EXPECT_EQ(stored(QStringLiteral("Step")).toInt(), 777);
    EXPECT_EQ(stored(QStringLiteral("RegId")).toString(), s("10000000/281226/П000123"));
    EXPECT_EQ(stored(QStringLiteral("ResultText")).toString(), QStringLiteral("<r/>"));
    EXPECT_EQ(stored(QStringLiteral("GoalDocId")).toString(), QStringLiteral("AIM"));
    st->StepToErr(QStringLiteral("поздний отказ")); // after the goal: refused, the result stays
    EXPECT_EQ(stored(QStringLiteral("Step")).toInt(), 777);
    EXPECT_EQ(stored(QStringLiteral("ResultText")).toString(), QStringLiteral("<r/>"));
}

TEST_F(EdPiStatusTest, FirstQueryGivesTheDocumentAGuidAndARow)
{
    // The apostrophe in the number checks that the lookup and the update handle it as data; the
    // plain SQL further down has to double it.
    const QString nd = QStringLiteral("10000000/281226/00/0'001");
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES (?, 'ЭК')"), {nd}));
    ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO QENPRIM (ND, TypeQEN) VALUES ('other', 'ЭК')")));
    // The first query has two effects: it writes a new GUID into the document's DeclGuid and adds
    // a status row at 0/0 under that GUID with a message id already drawn.
    auto status = mdlEdPiStatus::GetDocEdPiStatus(nd, 0, &db);
    ASSERT_TRUE(status);
    const QString guid = zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = '10000000/281226/00/0''001'")).toString();
    EXPECT_TRUE(kGuid.match(guid).hasMatch()) << guid.toStdString();
    EXPECT_EQ(status->DeclGuid(), guid);
    EXPECT_EQ(status->StatusCaption(), s("Никогда не отправлялась"));
    EXPECT_TRUE(kGuid.match(status->AimDocId()).hasMatch());
    EXPECT_EQ(stored(QStringLiteral("Actn"), guid).toInt(), 0);
    // the other document was not touched, and a second query finds the same row
    EXPECT_TRUE(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = 'other'")).isNull());
    auto again = mdlEdPiStatus::GetDocEdPiStatus(nd, 0, &db);
    ASSERT_TRUE(again);
    // An equal AimDocId shows that the existing row was read again, since a new row would have
    // drawn another id.
    EXPECT_EQ(again->AimDocId(), status->AimDocId());
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT COUNT(*) FROM edpistatus")).toInt(), 1);
    // a number that is a piece of SQL finds nothing and changes nothing
    EXPECT_FALSE(mdlEdPiStatus::GetEdPiStatusByGuid(QStringLiteral("x' OR '1'='1"), &db));
    EXPECT_FALSE(mdlEdPiStatus::GetEdPiStatusByGuid(QStringLiteral("NOSUCH"), &db));
    // a number of no document gets no status row
    EXPECT_FALSE(mdlEdPiStatus::GetDocEdPiStatus(QStringLiteral("no such"), 0, &db));
    // The count is still 1, so none of the failed lookups above left a row behind.
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, QStringLiteral("SELECT COUNT(*) FROM edpistatus")).toInt(), 1);
}

TEST_F(EdPiStatusTest, RefreshReadsTheRowAfresh)
{
    auto st = statusAt(100, 111);
    ASSERT_TRUE(st);
    // another status object (a callback) moves the row meanwhile
    mdlEdPiStatus::GetEdPiStatusByGuid(QStringLiteral("G1"), &db)->StepToMailed(false);
    EXPECT_TRUE(mdlEdPiStatus::IsFalseStartAfterRefresh(st));
    // The refresh gets the pointer by reference, so it is checked again before Step() is read
    // through it.
    ASSERT_TRUE(st);
    EXPECT_EQ(st->Step(), 222);
}
