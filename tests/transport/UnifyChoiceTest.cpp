/*
 * Checks how the question about the cargo code length turns an option into a length, remembers the
 * last choice and treats Cancel. A callback plays the user, and the remembered choice lives as
 * long as the temporary home, so successive questions in a test build on each other.
 */
#include "transport/conversions/mdlReadWriteUnify.h"

#include "foundation/ui/OptionsDialog.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Answers the question with the option of index (-1: Cancel) and tells which option was preselected.
struct Answer
{
    // The callback captures this, so the object must stay alive and in place until the question
    // has been asked.
    explicit Answer(int index)
    {
        OptionsDialog::setAnswerer([this, index](OptionsDialog &d) {
            // The preselection is read before the callback ticks an option of its own, which would
            // hide it.
            for (int i = 0; i < d.Option1.size(); ++i)
                if (d.Option1.at(i)->isChecked())
                    preselected = i;
            captions = int(d.Option1.size());
            if (index < 0) {
                d.CancelButton->click();
                // Leaves before the index is used, since -1 is no valid position in the option
                // list.
                return;
            }
            d.Option1.at(index)->setChecked(true);
            d.OKButton->click();
        });
    }
    ~Answer() { OptionsDialog::setAnswerer({}); }
    int preselected = -1;
    int captions = 0;
};

TEST(UnifyChoice, TheLastLengthIsRememberedAndPreselectedAndCancelStoresNothing)
{
    // One home serves all the questions below, so each finds what the one before it stored.
    TempHome home;
    {
        // The block ends this Answer before the next is built; a later destructor would remove the
        // new callback.
        Answer first(0);
        EXPECT_EQ(mdlReadWrite::AskUnifyCargoCodeLen(-1, -1), 0);
        EXPECT_EQ(first.preselected, 1) << "by the whole code at first";
        EXPECT_EQ(first.captions, 4);
    }
    {
        Answer again(2);
        // Option 2 means length 6, while the preselected 0 is the choice of the first question.
        EXPECT_EQ(mdlReadWrite::AskUnifyCargoCodeLen(-1, -1), 6);
        EXPECT_EQ(again.preselected, 0);
    }
    {
        Answer cancel(-1);
        EXPECT_EQ(mdlReadWrite::AskUnifyCargoCodeLen(-1, -1), -1);
        EXPECT_EQ(cancel.preselected, 2);
    }
    Answer after(3);
    EXPECT_EQ(mdlReadWrite::AskUnifyCargoCodeLen(-1, -1), 4);
    EXPECT_EQ(after.preselected, 2) << "Cancel kept the length chosen before";
}

} // namespace

namespace {

TEST(UnifyChoice, WithAPackageShowingItsDocumentsAsksAgain)
{
    TempHome home;
    ScriptedAnswerer answers({MessageSeam::OK}); // the border-station program is not installed here
    QList<int> offered;
    int asked = 0;
    OptionsDialog::setAnswerer([&](OptionsDialog &d) {
        offered << int(d.Option1.size());
        // The first question gets option 4, which shows the documents and asks again; the second
        // gets option 2, hence the result 6.
        d.Option1.at(asked++ == 0 ? 4 : 2)->setChecked(true);
        d.OKButton->click();
    });
    EXPECT_EQ(mdlReadWrite::AskUnifyCargoCodeLen(-1, 3), 6);
    // The callback refers to locals of this test, so it is removed before they go.
    OptionsDialog::setAnswerer({});
    EXPECT_EQ(offered, QList<int>({5, 5}));
    EXPECT_EQ(answers.shown().size(), 1) << "the documents were asked for once";
}

} // namespace
