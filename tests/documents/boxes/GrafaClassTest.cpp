/*
 * Exercises a finder that looks up the boxes, labels, grids, check boxes and buttons of a form by
 * field name or Tag, and reads, writes, focuses and reorders them. SetUp binds the finder to the
 * form while it has no boxes of the test yet, so lookups have to see controls added later. The
 * finder keeps state between calls: GrafaType tells what kind the last lookup hit, while
 * MatchVisible and DoubleFormat change how later calls behave. The GrafaUtilities functions do
 * similar work with the form passed as an argument, and some tests set the two side by side where
 * their matching rules differ.
 */
#include "foundation/ui/BoundBoxes.h"
#include "BoxTestHome.h"

#include "documents/boxes/GrafaClass.h"
#include "documents/boxes/GrafaUtilities.h"
#include "foundation/db/DataControl.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/text/mdlDecimalInString.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class GrafaClassTest : public BoxTestHome
{
protected:
    void SetUp() override
    {
        BoxTestHome::SetUp();
        mdlDecimalInString::SetLocaleDecimalSeparator(QStringLiteral(","));
        // The finder is given this one form. A test that replaces the form would have to call
        // setForm again.
        grafa.setForm(form.get());
    }
    void TearDown() override
    {
        // The separator is not tied to the fixture, so it is given back here; otherwise the comma
        // would carry over into later tests.
        mdlDecimalInString::SetLocaleDecimalSeparator(QString());
        BoxTestHome::TearDown();
    }

    GrafaClass grafa;
};

TEST_F(GrafaClassTest, FindsTheFirstBoxOfAFieldInAnyCaseAndCollectsAll)
{
    QLineEdit *first = box("txtG33", "G33");
    QLineEdit *second = box("txtG33_1", "G33");
    box<QLabel>("lblG33", "G33");

    EXPECT_EQ(grafa.FindGrafa("g33"), first);
    EXPECT_EQ(grafa.GrafaType, 1);
    // Both boxes come back in the order they were created, and the label with the same field is
    // left out.
    EXPECT_EQ(grafa.CollectGrafa("G33"), (QList<QWidget *> {first, second}));
    EXPECT_NE(grafa.FindLabel("g33"), nullptr);
    EXPECT_EQ(grafa.GrafaType, 2);

    // A trailing blank is part of the name; an empty name matches nothing.
    EXPECT_EQ(grafa.FindGrafa("G33 "), nullptr);
    EXPECT_EQ(grafa.FindGrafa(""), nullptr);
    EXPECT_TRUE(grafa.CollectGrafa("").isEmpty());
    // A lookup that finds nothing resets the kind; the label found above had left it at 2.
    EXPECT_EQ(grafa.GrafaType, 0);

    // The older helpers focus only by the exact name.
    form->show();
    EXPECT_FALSE(GrafaUtilities::FocusGrafa("g33", form.get()));
    EXPECT_TRUE(GrafaUtilities::FocusGrafa("G33", form.get()));
    // focusWidget of the form names the child that was last given the focus within it, so the
    // check does not depend on the window being active.
    EXPECT_EQ(form->focusWidget(), first);
}

TEST_F(GrafaClassTest, ANameNoControlCarriesGivesTheEmptyResults)
{
    // One filled box with another name is on the form, so a lookup that fell back to any box at
    // hand would give 7 and fail below.
    box("txtG33", "G33")->setText("7");
    EXPECT_EQ(grafa.Value("G99"), "");
    EXPECT_EQ(grafa.dValue("G99"), 0.0);
    EXPECT_FALSE(grafa.cbValue("G99"));
    EXPECT_FALSE(grafa.Visible("G99"));
    // 0 is also the index of the first control in the chain, so this result alone does not tell a
    // missing name from the first box.
    EXPECT_EQ(grafa.TabIndex("G99"), 0);
    // The invalid QVariant is what sets a missing control apart from one that holds an empty text.
    EXPECT_FALSE(grafa.GetValueAny("G99").isValid());
    EXPECT_EQ(grafa.GrafaType, 0);
    EXPECT_EQ(GrafaUtilities::GetGrafaText("G99", form.get()), "");
}

TEST_F(GrafaClassTest, KindsAreMatchedByDataFieldOrTagInTheMembersOrder)
{
    auto *grid = new TDBGrid(form.get());
    grid->setObjectName("grdDocs");
    grid->setProperty("Tag", "DOCS");
    grid->addColumn("G44_DOC", "Документ");
    auto *button = new QPushButton(form.get());
    button->setObjectName("cmdDocs");
    button->setProperty("Tag", "BTN");
    // The object name has nothing in common with the field, so a hit on "onlyonegds" can come from
    // the field alone.
    QCheckBox *flag = check("chkOne", "ONLYONEGDS");

    EXPECT_EQ(grafa.FindAnyControl("docs"), grid);
    EXPECT_EQ(grafa.GrafaType, 3);
    EXPECT_EQ(grafa.FindAnyControl("btn"), button);
    EXPECT_EQ(grafa.GrafaType, 6);
    EXPECT_EQ(grafa.FindAnyControl("onlyonegds"), flag);
    EXPECT_EQ(grafa.GrafaType, 5);
    // A grid is found by its Tag, never by the data field of a column.
    EXPECT_EQ(grafa.FindAnyControl("G44_DOC"), nullptr);

    // The grid column is found even in a hidden grid with MatchVisible.
    grid->hide();
    // With MatchVisible on, FindGrid and FindGridColumn pass over the hidden grid, but
    // FindEditableControl still returns its column.
    grafa.MatchVisible = true;
    const GrafaClass::Found found = grafa.FindEditableControl("g44_doc");
    // An ASSERT, because the next line reads the field name from this column.
    ASSERT_TRUE(found.column.isValid());
    EXPECT_EQ(found.column.DataField(), "G44_DOC");
    EXPECT_EQ(grafa.GrafaType, 4);
    EXPECT_EQ(grafa.FindGrid("DOCS"), nullptr);
    EXPECT_FALSE(grafa.FindGridColumn("G44_DOC").isValid());
}

TEST_F(GrafaClassTest, ADataControlSelectsTheBoxBoundToIt)
{
    DataControl head;
    DataControl goods;
    QLineEdit *inHead = box("txtHeadName", "NAME");
    BoundBoxes::bind(inHead, QStringLiteral("NAME"), &head);
    QLineEdit *inGoods = box("txtGoodsName", "NAME");
    BoundBoxes::bind(inGoods, QStringLiteral("NAME"), &goods);

    // Without a data control the field name decides alone, and the box created first wins; naming
    // &goods picks the second box instead.
    EXPECT_EQ(grafa.FindGrafa("NAME"), inHead);
    EXPECT_EQ(grafa.FindGrafa("NAME", &goods), inGoods);
    EXPECT_EQ(grafa.CollectGrafa("NAME", &goods), QList<QWidget *> {inGoods});
    // Two boxes carry the field NAME, but neither is bound to this control, so the binding has to
    // match as well as the name.
    DataControl other;
    EXPECT_EQ(grafa.FindGrafaOrLabel("NAME", &other), nullptr);
}

TEST_F(GrafaClassTest, WritesTouchABoxOnlyWhenItsValueChanges)
{
    auto *memo = box<QPlainTextEdit>("txtG31", "G31");
    memo->setPlainText("один\nдва");
    // The spy is attached after the first fill, so that fill is not counted.
    QSignalSpy changes(memo, &QPlainTextEdit::textChanged);

    // The widget keeps a lone LF between lines while Value gives CR LF. Writing the CR LF text
    // back must compare equal to what is shown, otherwise the write would count as a change and
    // raise textChanged.
    EXPECT_EQ(grafa.Value("G31"), "один\r\nдва");
    grafa.setValue("G31", "один\r\nдва");
    EXPECT_EQ(changes.count(), 0);
    grafa.setValue("G31", "три");
    EXPECT_EQ(changes.count(), 1);

    QLineEdit *weight = box("txtG35", "G35");
    // The text has a dot although the separator is set to a comma: reading accepts it, and writing
    // below produces the comma.
    weight->setText("12.5");
    EXPECT_DOUBLE_EQ(grafa.dValue("G35"), 12.5);
    grafa.DoubleFormat = 2;
    // As a double 2.675 lies slightly below the half, so rounding the raw binary value to two
    // places would give 2,67. The expected 2,68 requires rounding the decimal value half up.
    grafa.setDValue("G35", 2.675);
    EXPECT_EQ(weight->text(), "2,68");
    QSignalSpy weightChanges(weight, &QLineEdit::textChanged);
    // 2.6751 also rounds to 2,68. The comparison is made on the formatted text, so the box is not
    // touched.
    grafa.setDValue("G35", 2.6751);
    EXPECT_EQ(weightChanges.count(), 0);
    grafa.DoubleFormat = -1;
    grafa.setDValue("G35", 1.25);
    EXPECT_EQ(weight->text(), "1,25");
}

TEST_F(GrafaClassTest, LetValueAnyWritesOnlyVisibleControlsAndCheckBoxValues)
{
    QLineEdit *hidden = box("txtG12", "G12");
    hidden->setText("old");
    hidden->hide();
    QCheckBox *flag = check("chkOne", "ONLYONEGDS");

    // The write is dropped because the box is hidden, although MatchVisible has not been turned on
    // yet. Reading is different: GetValueAny reaches a hidden box until MatchVisible is set and
    // then returns an invalid QVariant.
    grafa.LetValueAny("G12", "new");
    EXPECT_EQ(hidden->text(), "old");
    grafa.MatchVisible = true;
    EXPECT_FALSE(grafa.GetValueAny("G12").isValid());
    grafa.MatchVisible = false;
    EXPECT_EQ(grafa.GetValueAny("G12").toString(), "old");

    // The number 2 means partially checked here, unlike in Qt, where Qt::Checked is 2 and
    // Qt::PartiallyChecked is 1. Casting the value straight to Qt::CheckState would therefore give
    // wrong states.
    const struct
    {
        QVariant value;
        Qt::CheckState state;
    } cases[] = {{true, Qt::Checked}, {false, Qt::Unchecked}, {2, Qt::PartiallyChecked}, {"1", Qt::Checked}};
    for (const auto &c : cases) {
        grafa.LetValueAny("ONLYONEGDS", c.value);
        EXPECT_EQ(flag->checkState(), c.state) << c.value.toString().toStdString();
    }
    // Relies on the last case of the table having left the box checked.
    EXPECT_TRUE(grafa.cbValue("ONLYONEGDS")); // checked
    grafa.setCbValue("ONLYONEGDS", false);
    EXPECT_EQ(grafa.GetValueAny("ONLYONEGDS").toInt(), 0);
}

TEST_F(GrafaClassTest, SetFocusOpensAHiddenBoxOnlyWhenTheUserAgrees)
{
    QLineEdit *start = box("txtG33", "G33");
    QLineEdit *closed = box("txtG34", "G34");
    closed->hide();
    form->show();
    start->setFocus();

    // The reply is queued before the call, because SetFocus asks its question while it runs.
    answers.push(MessageSeam::No);
    grafa.SetFocus("G34", true, false);
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown()[0].text, "Открыть графу G34 ?");
    // The second argument makes SetFocus ask, and the third chooses the default button: false puts
    // it on the second one, No, and true leaves it on Yes.
    EXPECT_EQ(answers.shown()[0].style,
              MessageSeam::YesNo | MessageSeam::Question | MessageSeam::DefaultButton2);
    EXPECT_TRUE(closed->isHidden());
    EXPECT_EQ(form->focusWidget(), start);

    // Without the question a hidden box stays hidden unless it is to be opened.
    grafa.SetFocus("G34", false, false);
    EXPECT_TRUE(closed->isHidden());

    answers.push(MessageSeam::Yes);
    grafa.SetFocus("G34", true, true);
    // Index 1 is the second question of the test, so the call made in between without a question
    // must have shown nothing.
    EXPECT_EQ(answers.shown()[1].style, MessageSeam::YesNo | MessageSeam::Question);
    EXPECT_FALSE(closed->isHidden());
    EXPECT_EQ(form->focusWidget(), closed);
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST_F(GrafaClassTest, ParentControlsBindTheFinderToAContainer)
{
    box("txtOutside", "KOD")->setText("outside");
    auto *card = new QWidget(form.get());
    card->setObjectName("card");
    box("txtInside", "KOD", card)->setText("inside");

    GrafaClass cardFinder;
    // From here lookups stay inside the card, so the box of the same field directly on the form is
    // not seen.
    cardFinder.setParentControls(card);
    EXPECT_EQ(cardFinder.Value("KOD"), "inside");
    EXPECT_EQ(grafa.Value("KOD"), "outside");
}

TEST_F(GrafaClassTest, TabIndexFollowsTheFocusChain)
{
    QLineEdit *a = box("txtA", "A");
    QLineEdit *b = box("txtB", "B");
    QLineEdit *c = box("txtC", "C");
    EXPECT_EQ(grafa.TabIndex("A"), 0);
    EXPECT_EQ(grafa.TabIndex("C"), 2);
    // Moving C to the front shifts the others by one: A goes from 0 to 1 and B from 1 to 2.
    grafa.setTabIndex("C", 0);
    EXPECT_EQ(grafa.TabIndex("C"), 0);
    EXPECT_EQ(grafa.TabIndex("A"), 1);
    EXPECT_EQ(grafa.TabIndex("B"), 2);
    // The order is read from Qt itself, which shows that the real focus chain was changed and not
    // just a stored number.
    EXPECT_EQ(a->nextInFocusChain(), b);
    EXPECT_EQ(c->nextInFocusChain(), a);
}

TEST_F(GrafaClassTest, OlderHelpersWorkOnTheFormDirectly)
{
    QLineEdit *g12 = box("txtG12", "G12");
    QCheckBox *flag = check("chkG12", "G12");
    flag->setChecked(true);
    g12->setText("x");
    box<QLabel>("lblG13", "G13")->setText("подпись");

    EXPECT_EQ(GrafaUtilities::GetGrafaText("g13", form.get()), "подпись");
    // G99 is missing and is passed over, G13 has a text, and so the "x" in G12 is never reached.
    EXPECT_EQ(GrafaUtilities::FirstNonEmptyGrafaText(form.get(), {"G99", "G13", "G12"}), "подпись");
    EXPECT_TRUE(GrafaUtilities::IsGrafaAvailable("G12", form.get(), true));
    // The fourth argument is the answer for a box that does not exist. When it is left out the
    // answer is true, as the lookup of "g12" below shows.
    EXPECT_FALSE(GrafaUtilities::IsGrafaAvailable("G99", form.get(), true, false));
    EXPECT_TRUE(GrafaUtilities::IsGrafaAvailable("g12", form.get(), true)); // no such box by the exact name
    g12->setEnabled(false);
    EXPECT_FALSE(GrafaUtilities::IsGrafaAvailable("G12", form.get(), true));
    // With false as the third argument a disabled box still counts as available.
    EXPECT_TRUE(GrafaUtilities::IsGrafaAvailable("G12", form.get(), false));

    // Hiding also empties: the text box and the check box share the field G12, and both lose their
    // values.
    GrafaUtilities::SetGrafaVisible(false, "G12", form.get());
    EXPECT_TRUE(g12->isHidden());
    EXPECT_EQ(g12->text(), "");
    EXPECT_EQ(flag->checkState(), Qt::Unchecked);

    GrafaUtilities::SetGrafaText("y", "G12", form.get()); // hidden: not written
    EXPECT_EQ(g12->text(), "");
}

} // namespace
