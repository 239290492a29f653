/*
 * Builds a small form of data-bound boxes, opens the field chooser on it and checks which boxes
 * are offered, which line starts as current and which widgets come back. FieldsForm is the form
 * under test; an answerer registered before the call plays the user while the chooser is open.
 * What the answerer sees goes into local variables that are compared after the call returns. The
 * answerer is registered statically and captures those locals by reference, so the fixture clears
 * it when the test ends.
 */
#include "foundation/ui/BoundBoxes.h"
#include "archive/chooser/frmSelectFormDataFields.h"

#include "foundation/ui/mdlStatusLine.h"
#include "support/TempHome.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A document form: two boxes the user may fill and some that are not offered.
struct FieldsForm
{
    FieldsForm()
    {
        auto *layout = new QVBoxLayout(&form);
        number = bound(new QLineEdit(&form), "G07");
        goods = bound(new QPlainTextEdit(&form), "G31");
        locked = bound(new QLineEdit(&form), "G541");
        locked->setReadOnly(true);
        auto *disabled = bound(new QLineEdit(&form), "G542");
        disabled->setEnabled(false);
        auto *hidden = bound(new QLineEdit(&form), "G543");
        // An explicit hide survives form.show(), so this box stays invisible while its siblings
        // appear.
        hidden->setVisible(false);
        layout->addWidget(new QLineEdit(&form)); // no data field
        layout->addWidget(new QPushButton(QStringLiteral("..."), &form));
        for (QWidget *w : {static_cast<QWidget *>(number), static_cast<QWidget *>(goods), static_cast<QWidget *>(locked),
                           static_cast<QWidget *>(disabled)})
            layout->addWidget(w);
        // Child widgets count as visible in Qt only once their window is shown, so this has to
        // come before the chooser is opened.
        form.show();
    }
    template <class Box> Box *bound(Box *box, const char *field)
    {
        BoundBoxes::bind(box, QString::fromLatin1(field));
        box->setToolTip(QStringLiteral("Графа ") + QString::fromLatin1(field));
        return box;
    }
    QString line(int position, QWidget *box)
    {
        // A line is the zero-based position padded to three digits, five spaces and the box's
        // hint, so position 1 starts with 001.
        return QStringLiteral("%1     ").arg(position, 3, 10, QLatin1Char('0')) + mdlStatusLine::GetControlHint(&form, box, true);
    }
    QWidget form;
    QLineEdit *number = nullptr;
    QPlainTextEdit *goods = nullptr;
    QLineEdit *locked = nullptr;
};

class FieldChooser : public ::testing::Test
{
protected:
    void TearDown() override { frmSelectFormDataFields::setAnswerer({}); }
    TempHome home;
};

} // namespace

TEST_F(FieldChooser, OffersTheBoxesTheUserMayFillAndHandsBackTheChosenInListOrder)
{
    FieldsForm f;
    struct Case { const char *name; QWidget *active; int current; QList<int> alsoSelected; bool ok; QList<QWidget *> chosen; };
    const Case cases[] = {
        {"active box preselected, another added", f.goods, 1, {0}, true, {f.number, f.goods}},
        {"only the active box", f.number, 0, {}, true, {f.number}},
        {"a locked active box: no line current", f.locked, -1, {}, true, {}},
        {"cancelled", f.goods, 1, {0}, false, {}},
    };
    for (const Case &c : cases) {
        QStringList lines;
        // Neither a row nor Qt's -1 for "no current row", so an answerer that never ran cannot
        // pass for the locked case.
        int current = -2;
        frmSelectFormDataFields::setAnswerer([&](frmSelectFormDataFields &d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Выбор заполняемых полей"));
            for (int i = 0; i < d.List1->count(); ++i)
                lines << d.List1->item(i)->text();
            current = d.List1->currentRow();
            // Adds to the chooser's own preselection: with the goods box active, row 1 is already
            // selected and row 0 joins it.
            for (int row : c.alsoSelected)
                d.List1->item(row)->setSelected(true);
            (c.ok ? d.cmdOK : d.cmdCancel)->click();
        });
        QList<QWidget *> chosen {f.locked}; // whatever was there goes
        EXPECT_EQ(frmSelectFormDataFields::SelectFormDataFields(&f.form, c.active, chosen), c.ok) << c.name;
        EXPECT_EQ(lines, (QStringList {f.line(0, f.number), f.line(1, f.goods)})) << c.name;
        EXPECT_EQ(current, c.current) << c.name;
        // A cancelled call also leaves the list empty; the locked box put in beforehand does not
        // survive it.
        EXPECT_EQ(chosen, c.chosen) << c.name;
    }
}
