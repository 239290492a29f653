#include "ProgramHome.h"

#include "archive/chooser/GetFilesForm.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/frmAskParams.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "shell/settings/ConfigClass.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The texts of a grid a user cannot read whole: headings and cells of the rows
// in view narrower than their text, as "column: text".
QStringList cutTexts(TDBGrid &grid)
{
    QStringList cut;
    const QFontMetrics cells(grid.font());
    const QFontMetrics headings(grid.horizontalHeader()->font());
    const int margin = 2 * grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 2;
    const QRect view = grid.viewport()->rect();
    for (int c = 0; c < grid.model()->columnCount(); ++c) {
        if (grid.isColumnHidden(c))
            continue;
        const int width = grid.columnWidth(c);
        const QString heading = grid.model()->headerData(c, Qt::Horizontal).toString();
        if (headings.horizontalAdvance(heading) + margin > width)
            cut << QString::number(c) + QStringLiteral(": ") + heading;
        for (int row = grid.rowAt(0); row >= 0 && row <= grid.rowAt(view.height() - 1); ++row) {
            const QString text = grid.model()->index(row, c).data().toString();
            if (cells.horizontalAdvance(text) + margin > width)
                cut << QString::number(c) + QStringLiteral(": ") + text;
        }
    }
    return cut;
}

// The right edge of the last column shown, in the grid's viewport.
int columnsRight(TDBGrid &grid)
{
    int right = 0;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        if (!grid.isColumnHidden(c))
            right = std::max(right, grid.columnViewportPosition(c) + grid.columnWidth(c));
    return right;
}

} // namespace

// What a user sees of a look-up's grid once its window is up at a broker's size.
struct GridSight
{
    QStringList cut;    // texts not shown whole
    int right = -1;     // right edge of the columns
    int viewWidth = -1; // width of the grid's inside
    int rows = -1;
};

class PickersShowWhatTheyList : public ProgramHome
{
protected:
    static GridSight lookAt(VrkInfoForm &form)
    {
        form.resize(900, 600);
        form.show();
        settle();
        GridSight sight;
        TDBGrid *grid = form.grid();
        if (!grid || !grid->recordset())
            return sight;
        sight.rows = grid->recordset()->recordCount();
        sight.cut = cutTexts(*grid);
        sight.right = columnsRight(*grid);
        sight.viewWidth = grid->viewport()->width();
        return sight;
    }
};

// "Страны" of the "Справочники" menu: every heading and name can be read
// whole, the last column reaches the grid's right edge, and after the user
// types the first letters of a name the counter names the row found.
TEST_F(PickersShowWhatTheyList, TheCountriesShowTheirNamesWholeAndTheCounterFollowsTheRow)
{
    GridSight sight;
    QString before;
    QString after;
    int found = -1;
    int total = -1;
    VrkInfoForm::setAnswerer([&](VrkInfoForm &form) {
        sight = lookAt(form);
        TDBGrid *grid = form.grid();
        ASSERT_TRUE(grid && grid->recordset());
        auto *counter = form.findChild<QLabel *>(QStringLiteral("LabelCount"));
        ASSERT_TRUE(counter);
        before = counter->text();
        // The names column, then "Р", "О": the grid's type-ahead goes to the first name so begun.
        int names = -1;
        for (int c = 0; c < grid->ColumnCount(); ++c)
            if (grid->Columns(c).DataField().compare(QStringLiteral("KRNAIM"), Qt::CaseInsensitive) == 0)
                names = c;
        ASSERT_GE(names, 0);
        grid->setFocus();
        grid->setCol(names);
        settle();
        for (const QChar ch : u("РО")) {
            QTest::sendKeyEvent(QTest::Press, grid, keyOf(ch), QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, grid, keyOf(ch), QString(ch), Qt::NoModifier);
        }
        settle();
        found = grid->currentIndex().row() + 1;
        total = grid->recordset()->recordCount();
        after = counter->text();
        form.hide();
    });
    trigger("ClassMenu_1");
    VrkInfoForm::setAnswerer({});
    ASSERT_GT(total, 1);
    EXPECT_TRUE(sight.cut.isEmpty()) << sight.cut.join(QStringLiteral(" | ")).toStdString();
    EXPECT_GE(sight.right, sight.viewWidth - 1);
    EXPECT_EQ(before, u("Запись 1 : Всего %1").arg(total));
    EXPECT_GT(found, 1);
    EXPECT_EQ(after, u("Запись %1 : Всего %2").arg(found).arg(total));
}

// The other look-ups of the "Справочники" menu read as whole: currencies,
// transport kinds (the longest names), units of measure.
TEST_F(PickersShowWhatTheyList, TheLookUpsOfTheMenuShowTheirTextsWhole)
{
    for (const char *command : {"ClassMenu_0", "ClassMenu_9", "ClassMenu_10"}) {
        SCOPED_TRACE(command);
        GridSight sight;
        VrkInfoForm::setAnswerer([&](VrkInfoForm &form) {
            sight = lookAt(form);
            form.hide();
        });
        trigger(command);
        VrkInfoForm::setAnswerer({});
        EXPECT_GT(sight.rows, 0);
        EXPECT_TRUE(sight.cut.isEmpty()) << sight.cut.join(QStringLiteral(" | ")).toStdString();
        EXPECT_GE(sight.right, sight.viewWidth - 1);
    }
}

// The restore's file picker shows in its path box the folder it lists: the
// backups folder it starts in, a folder opened from the list, and one typed
// there with Enter (which does not confirm the picker).
TEST_F(PickersShowWhatTheyList, TheRestorePickerShowsTheFolderItLists)
{
    newDocument(0);
    closeDocumentWindows();
    frmAskParams::setAnswerer([](frmAskParams &form) { form.OKButton->click(); });
    trigger("mnuArcBackupMake");
    frmAskParams::setAnswerer({});
    const QString backups = QDir(ConfigClass::ReservHomeDirectory()).absolutePath();
    ASSERT_TRUE(QDir(backups + QStringLiteral("/19_12_26")).exists());

    QStringList shown;
    QString listed;
    bool stillOpen = false;
    GetFilesForm::setAnswerer([&](GetFilesForm &form) {
        form.show();
        settle();
        shown << form.Drive1->currentText();
        const QList<QListWidgetItem *> day = form.Dir1->findItems(QStringLiteral("19_12_26"), Qt::MatchExactly);
        ASSERT_EQ(day.size(), 1);
        const QRect place = form.Dir1->visualItemRect(day.first());
        // A double click: the first click, then the second one the desktop reports as a double click.
        QTest::mouseClick(form.Dir1->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        QTest::mouseDClick(form.Dir1->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
        settle();
        shown << form.Drive1->currentText();
        QLineEdit *path = form.Drive1->lineEdit();
        ASSERT_TRUE(path);
        path->setFocus();
        path->selectAll();
        QTest::keyClicks(path, QDir::toNativeSeparators(home.path()));
        QTest::keyClick(path, Qt::Key_Return);
        settle();
        shown << form.Drive1->currentText();
        listed = form.currentFolder();
        stillOpen = form.isVisible() && form.result() == 0;
        form.CancelButton->click();
    });
    trigger("mnuArcBackupRestore");
    GetFilesForm::setAnswerer({});
    EXPECT_EQ(shown, QStringList({QDir::toNativeSeparators(backups), QDir::toNativeSeparators(backups + QStringLiteral("/19_12_26")),
                                  QDir::toNativeSeparators(QDir(home.path()).absolutePath())}));
    EXPECT_EQ(listed, QDir(home.path()).absolutePath());
    EXPECT_TRUE(stillOpen);
}
