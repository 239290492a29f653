/*
 * Checks the per-user visibility flags of document boxes, from the registry string that holds them
 * to the widgets and goods columns they act on. A flag is one letter at a place that depends on
 * the document kind: T opens a box, F hides it, L locks it and D leaves the built-in default in
 * force. The tests write strings with store(), call mdlVisibility and read the outcome from
 * stored(), the widgets or a table. The inherited kind has to be set before saving or applying,
 * since those calls are given no kind of their own.
 */
#include "foundation/ui/BoundBoxes.h"
#include "../session/StatementLog.h"
#include "BoxTestHome.h"

#include "documents/boxes/mdlVisibility.h"

#include "documents/boxes/BoxServices.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/registry/clsRegistry.h"

#include <QStringList>

namespace {

// The context is appended directly, so the trailing backslash must stay.
const QString VisKey = QStringLiteral("Software\\ZAV\\QEN\\VIS\\");

class mdlVisibilityTest : public BoxTestHome
{
protected:
    // A failed ASSERT leaves only this helper; the calling test carries on after it.
    void store(const QString &context, const QString &field, const QString &flags)
    {
        ASSERT_TRUE(Registry().PutString(HKEY_CURRENT_USER, VisKey + context, field, flags));
    }
    QString stored(const QString &context, const QString &field)
    {
        return Registry().GetValueAsString(HKEY_CURRENT_USER, VisKey + context, field, "<none>");
    }
};

TEST_F(mdlVisibilityTest, FlagPositionsOfTheKinds)
{
    // Positions count from 1. Kinds 0 to 3 stand three places apart, 1 + 3 * kind, so kind 3 reads
    // character 10. Kinds 5 to 8 take places 1 to 4 of their string, and 9, 10, 11 and 14 take the
    // first. The result -1 marks a kind without flags.
    const std::pair<int, int> cases[] = {{0, 1},  {1, 4},  {2, 7},  {3, 10}, {5, 1},   {6, 2},  {7, 3},
                                         {8, 4},  {9, 1},  {10, 1}, {11, 1}, {14, 1},  {4, -1}, {12, -1},
                                         {13, -1}, {15, -1}, {-1, -1}};
    for (const auto &[docId, position] : cases) {
        kind = docId;
        EXPECT_EQ(mdlVisibility::GetFlagPosition(), position) << docId;
    }
}

TEST_F(mdlVisibilityTest, BuiltInDefaultsAreInForceWithoutAStoredValue)
{
    kind = 0;
    EXPECT_EQ(mdlVisibility::GetEffectiveFlag("G34", 0), "F");
    EXPECT_EQ(mdlVisibility::GetEffectiveFlag("g34", 0), "F");
    EXPECT_EQ(mdlVisibility::GetEffectiveFlag("G33", 0), "D");
    // With D in force the answer is the value passed in, so G33 gives true and then false. The
    // built-in F of G34 overrides the true passed here.
    EXPECT_FALSE(mdlVisibility::GetVisibilityFlag("G34", true));
    EXPECT_TRUE(mdlVisibility::GetVisibilityFlag("G33", true));
    EXPECT_FALSE(mdlVisibility::GetVisibilityFlag("G33", false));
    // Lists of the declaration group, of the 2011 mode and of the carnets.
    EXPECT_EQ(mdlVisibility::DefaultVisibilityFlag("NETTO", 2), "F");
    EXPECT_EQ(mdlVisibility::DefaultVisibilityFlag("G315", 3), "F");
    EXPECT_EQ(mdlVisibility::DefaultVisibilityFlag("G211", 3), "D");
    EXPECT_EQ(mdlVisibility::DefaultVisibilityFlag("TRANSPORTKINDCODE2", 7), "F");
    EXPECT_EQ(mdlVisibility::DefaultVisibilityFlag("VALID_DATE", 6), "F");
    EXPECT_EQ(mdlVisibility::DefaultVisibilityFlag("VALID_DATE", 5), "D");
    EXPECT_EQ(mdlVisibility::DefaultVisibilityFlag("G34", 9), "D");
}

TEST_F(mdlVisibilityTest, AStoredLetterCountsOnlyForItsOwnKind)
{
    // Fifteen characters with T at place 1. Kind 0 reads the T, while kinds 1, 2 and 3 find D at
    // places 4, 7 and 10 and fall back to the built-in letter, which for G34 is F under kind 3 and
    // D under the other two.
    store("QEN Visibility", "G34", "T" + QString(14, 'D'));
    const std::pair<int, const char *> cases[] = {{0, "T"}, {1, "D"}, {2, "D"}, {3, "F"}};
    for (const auto &[docId, flag] : cases) {
        kind = docId;
        EXPECT_EQ(mdlVisibility::GetEffectiveFlag("G34", docId), flag) << docId;
    }
    store("QEN Visibility", "G33", "X" + QString(14, 'D'));
    store("QEN Visibility", "G36", "t" + QString(14, 'D'));
    kind = 0;
    // An unknown letter reads as D, a small letter as its capital, and a blank box name gives D.
    EXPECT_EQ(mdlVisibility::ReadUserFlag("G33", 1, 0), "D");
    EXPECT_EQ(mdlVisibility::ReadUserFlag("G36", 1, 0), "T");
    EXPECT_EQ(mdlVisibility::ReadUserFlag("  ", 1, 0), "D");
    // A value shorter than the position stands for the built-in default.
    store("QEN Visibility", "G35", "FD");
    // "FD" has a character at place 1 but none at place 4.
    EXPECT_EQ(mdlVisibility::ReadUserFlag("G35", 1, 0), "F");
    EXPECT_EQ(mdlVisibility::ReadUserFlag("G35", 4, 1), "D");
}

TEST_F(mdlVisibilityTest, SavingForAKindExtendsTheStoredStringToItsPosition)
{
    store("QEN Visibility", "G34", "TDFD");
    kind = 3;
    // Two false arguments write L. Kind 3 owns place 10, so the four stored letters are kept,
    // places 5 to 9 are filled with D and L comes last. Without the filling the letter would land
    // on another kind's place.
    mdlVisibility::SaveVisibilityFlag("g34", false, false);
    EXPECT_EQ(stored("QEN Visibility", "G34"), "TDFDDDDDDL");

    kind = 7;
    // Nothing is stored for this box yet, so T goes to place 3 of a string of D. The string has
    // four characters, one place for each of the kinds 5 to 8.
    mdlVisibility::SaveVisibilityFlag("G05_NTFR", true, true);
    EXPECT_EQ(stored("MDP TO Visibility", "G05_NTFR"), "DDTD");

    // Kinds without a position store nothing and change nothing on a form.
    kind = 12;
    mdlVisibility::SaveVisibilityFlag("G33", false, true);
    EXPECT_EQ(stored("QEN Visibility", "G33"), "<none>");
    // G34 is hidden and emptied by default under kind 0, so a box left alone here shows that the
    // defaults are skipped too.
    QLineEdit *g34 = box("txtG34", "G34");
    g34->setText("keep");
    mdlVisibility::ApplyVisibility(form.get());
    EXPECT_FALSE(g34->isHidden());
    EXPECT_EQ(g34->text(), "keep");
}

TEST_F(mdlVisibilityTest, ApplyingShowsHidesAndLocksTheBoxes)
{
    store("QEN Visibility", "G33", "L" + QString(14, 'D'));
    store("QEN Visibility", "G12", "F" + QString(14, 'D'));
    kind = 0;
    QLineEdit *g34 = box("txtG34", "G34");
    g34->setText("closed by default");
    QLineEdit *g33 = box("txtG33", "G33");
    QCheckBox *g12 = check("chkG12", "G12");
    g12->setChecked(true);
    QLineEdit *designed = box("txtG35", "G35");
    // Disabled before the flags are applied, with no letter stored for G35, to show that D does
    // not enable a box again.
    designed->setEnabled(false);

    mdlVisibility::ApplyVisibility(form.get());
    // Hiding a text box also empties it, unlike the check box below.
    EXPECT_TRUE(g34->isHidden());
    EXPECT_EQ(g34->text(), "");
    EXPECT_FALSE(g33->isHidden());
    EXPECT_FALSE(g33->isEnabled());
    EXPECT_TRUE(g12->isHidden());
    EXPECT_TRUE(g12->isChecked()); // a hidden check box keeps its value
    EXPECT_FALSE(designed->isEnabled()); // "D" changes nothing

    // "T" shows a box but leaves a lock in place.
    mdlVisibility::ApplyVisibilityFlag("T", g33);
    EXPECT_FALSE(g33->isEnabled());
    mdlVisibility::ApplyVisibilityFlag("T", g34);
    EXPECT_FALSE(g34->isHidden());
}

TEST_F(mdlVisibilityTest, ABoxHiddenForOneKindAndShownForAnotherStaysSoAfterARestart)
{
    kind = 0;
    mdlVisibility::SaveVisibilityFlag("G33", false, true); // excluded for kind 0
    kind = 3;
    // Kind 0 has put F at place 1 of G33 and kind 3 puts T at place 10 of G34. Kind 0 still reads
    // D for G34 and so its built-in F, which is why both boxes are hidden for kind 0 and shown for
    // kind 3.
    mdlVisibility::SaveVisibilityFlag("G34", true, true); // opened for kind 3, closed by default
    restart();

    for (int docId : {0, 3}) {
        kind = docId;
        QWidget page;
        auto *g33 = new QLineEdit(&page);
        g33->setObjectName("txtG33");
        BoundBoxes::bind(g33, "G33");
        auto *g34 = new QLineEdit(&page);
        g34->setObjectName("txtG34");
        BoundBoxes::bind(g34, "G34");
        mdlVisibility::ApplyVisibility(&page);
        // The page is never shown, so isVisible() would be false for both boxes in either case;
        // isHidden() reports the explicit hiding alone.
        EXPECT_EQ(g33->isHidden(), docId == 0) << docId;
        EXPECT_EQ(g34->isHidden(), docId == 0) << docId;
    }
}

TEST_F(mdlVisibilityTest, RestoringASetAsksAndDeletesOnlyItsOwnKey)
{
    store("Pril6", "G33", "F");
    store("Pril8", "G33", "F");
    // The argument selects a settings key: 2 answers for Pril6 and 5 for Pril8.
    EXPECT_TRUE(mdlVisibility::HasUserVisibility(2));
    EXPECT_FALSE(mdlVisibility::HasUserVisibility(0));
    EXPECT_FALSE(mdlVisibility::HasUserVisibility(6));

    // Refusing the question leaves the stored value in place.
    answers.push(MessageSeam::No);
    mdlVisibility::RestoreDefaultVisibility(2);
    EXPECT_EQ(stored("Pril6", "G33"), "F");

    // A restore that goes through shows two messages, the question and then the confirmation, so
    // two answers are queued.
    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    mdlVisibility::RestoreDefaultVisibility(2);
    EXPECT_EQ(stored("Pril6", "G33"), "<none>");
    EXPECT_EQ(stored("Pril8", "G33"), "F");
    EXPECT_FALSE(mdlVisibility::HasUserVisibility(2));
    EXPECT_TRUE(mdlVisibility::HasUserVisibility(5));

    // Nothing is stored for 7, so the question is skipped and a single notice appears.
    answers.push(MessageSeam::OK);
    mdlVisibility::RestoreDefaultVisibility(7);
    EXPECT_EQ(answers.texts(),
              (QStringList {"Восстановить исходные настройки видимости граф при заполнении "
                            "'Таможня назначения - ЭК, ИМ, ВТ, ТС'?",
                            "Восстановить исходные настройки видимости граф при заполнении "
                            "'Таможня назначения - ЭК, ИМ, ВТ, ТС'?",
                            "Настройки видимости восстановлены.", "Нет информации о настройках видимости."}));
    // The second button, No, is preselected, so pressing Enter keeps the settings.
    EXPECT_EQ(answers.shown()[0].style, MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2);
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST_F(mdlVisibilityTest, ClosedGoodsColumnsAreEmptiedInEveryRow)
{
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(home.filePath("ARC.db"), create));
    ASSERT_TRUE(db.execute("CREATE TABLE Goods (Id INTEGER PRIMARY KEY, G33 VARCHAR(10), G34 VARCHAR(10), "
                           "G331 VARCHAR(10))"));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(db.execute("INSERT INTO Goods (G33, G34, G331) VALUES ('a', 'b', 'c')"));
    store("QEN Visibility", "G331", "T" + QString(14, 'D'));
    kind = 0;
    auto goods = Recordset::open(db, "SELECT * FROM Goods");
    ASSERT_TRUE(goods);

    // G34 falls to its built-in F and becomes NULL in all three rows. G33 reads D and G331 the
    // stored T, so their values stay.
    EXPECT_FALSE(mdlVisibility::ClearClosedGrafas(*goods, 0));
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, "SELECT COUNT(*) FROM Goods WHERE G34 IS NULL").toInt(), 3);
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, "SELECT COUNT(*) FROM Goods WHERE G33 = 'a' AND G331 = 'c'").toInt(),
              3);
    EXPECT_EQ(answers.shown().size(), 0);

    // Cleared once, the rows are not written again.
    StatementLog log(db);
    // The log begins after the first clearing, so an update found in it would come from the second
    // pass. The requery lets that pass see the NULLs already written.
    goods->requery();
    EXPECT_FALSE(mdlVisibility::ClearClosedGrafas(*goods, 0));
    EXPECT_TRUE(log.updates().isEmpty()) << log.updates().join(QLatin1Char('\n')).toStdString();

    // A box the user closes afterwards is emptied at the next opening.
    store("QEN Visibility", "G331", "F" + QString(14, 'D'));
    goods->requery();
    EXPECT_FALSE(mdlVisibility::ClearClosedGrafas(*goods, 0));
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, "SELECT COUNT(*) FROM Goods WHERE G331 IS NULL").toInt(), 3);

    // The same columns of another kind are closed by that kind's flags: G33 of the second declaration kind.
    ASSERT_TRUE(db.execute("UPDATE Goods SET G33 = 'a', G34 = 'b'"));
    // F stands at place 4, which belongs to kind 1. Kind 0 reads D at place 1 and keeps G33.
    store("QEN Visibility", "G33", "DDDF" + QString(11, 'D'));
    goods->requery();
    EXPECT_FALSE(mdlVisibility::ClearClosedGrafas(*goods, 0));
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, "SELECT COUNT(*) FROM Goods WHERE G33 = 'a' AND G34 IS NULL").toInt(),
              3);
    kind = 1;
    // The pass for kind 0 has just emptied G34. It is filled again so that the pass for kind 1 can
    // be seen to leave it alone while it clears G33.
    ASSERT_TRUE(db.execute("UPDATE Goods SET G34 = 'b'"));
    goods->requery();
    EXPECT_FALSE(mdlVisibility::ClearClosedGrafas(*goods, 1));
    EXPECT_EQ(zavUtilitiesDB::SqlSelectValue(db, "SELECT COUNT(*) FROM Goods WHERE G33 IS NULL AND G34 = 'b'").toInt(),
              3);
}

} // namespace
