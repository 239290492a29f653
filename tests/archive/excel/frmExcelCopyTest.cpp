/*
 * Drives the window that copies rows from an Excel workbook into a database table, through its
 * widgets and methods and without a user. The fixture prepares a database, a copy target and the
 * same data as .xlsx and .xls in a temporary home. A test opens a workbook in the window, marks
 * rows or links columns to fields, and then checks the table, the registry or the link list.
 * Messages are answered and recorded by ScriptedAnswerer, which has to exist before the step that
 * asks.
 */
#include "archive/excel/frmExcelCopy.h"

#include "archive/excel/ExcelSchemes.h"
#include "WorkbookFixtures.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace ExcelCopy;
using MessageSeam::Button;

namespace {

class ExcelCopyWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry store is one object for the whole process, so it is reloaded before the
        // window reads any schemes.
        RegistryStore::instance().reload();
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        // The comments in the SQL matter: the window shows them as field captions, such as "Код
        // товара" for G33. The line breaks are needed too, since an SQL comment runs to the end of
        // its line.
        ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE Goods (\n"
                                                    "    Counter INTEGER PRIMARY KEY,\n"
                                                    "    ND VARCHAR(50), -- Номер документа\n"
                                                    "    G31 TEXT, -- Описание товара\n"
                                                    "    G33 VARCHAR(10) -- Код товара\n"
                                                    ")")));
        out = Recordset::open(db, QStringLiteral("SELECT * FROM Goods WHERE ND='A/1'"));
        parent.setWindowTitle(QStringLiteral("Список товаров"));
        target.parentForm = &parent;
        target.db = &db;
        target.table = QStringLiteral("Goods");
        target.outRs = out.get();
        // ND is not offered for linking; its value comes from constParams instead, so copied rows
        // land under document A/1, where goods() counts them.
        target.excludedFields = QStringLiteral(",ND,");
        target.constParams = {{QStringLiteral("ND"), QStringLiteral("A/1")}};
        // The first row of a sheet holds the column headings, so the first sheet has two rows of
        // data. The codes consist of digits: they are text in the .xlsx file but numbers in the
        // .xls file, and both must copy alike.
        const std::vector<std::pair<QString, std::vector<QStringList>>> sheets {
            {QStringLiteral("Товары"),
             {{QStringLiteral("Код"), QStringLiteral("Наименование")},
              {QStringLiteral("7318"), QStringLiteral("Болты")},
              {QStringLiteral("8471"), QStringLiteral("Компьютеры")}}},
            {QStringLiteral("Прочее"), {{QStringLiteral("X")}}}};
        workbook = home.filePath(QStringLiteral("Поставка.xlsx"));
        oldWorkbook = home.filePath(QStringLiteral("Поставка.xls"));
        ASSERT_TRUE(WorkbookFixtures::WriteSimpleXlsx(workbook, sheets));
        ASSERT_TRUE(WorkbookFixtures::WriteSimpleXls(oldWorkbook, sheets));
    }
    // The asker is static and would otherwise stay in place for the next test.
    void TearDown() override { frmExcelCopy::setNameAsker({}); }

    // Counts only rows whose code was filled in. A failed query gives -1, which cannot be mistaken
    // for an empty table.
    int goods()
    {
        auto rs = Recordset::open(db, QStringLiteral("SELECT COUNT(*) FROM Goods WHERE ND='A/1' AND G33 IS NOT NULL"),
                                  Recordset::Snapshot);
        return rs && rs->hasCurrent() ? rs->value(0).toInt() : -1;
    }

    // Members are destroyed in reverse order: the recordset goes before its database, and the
    // database before the home that holds its file.
    TempHome home;
    Database db;
    std::unique_ptr<Recordset> out;
    QWidget parent;
    ExcelTarget target;
    QString workbook;
    QString oldWorkbook;
};

TEST_F(ExcelCopyWindow, ASavedSchemeCopiesTheMarkedRowsOfTheChosenSheetOfEitherKind)
{
    // A scheme is a registry key with one value per link: the value's name is the field, its data
    // the heading of the Excel column.
    Registry().PutString(HKEY_CURRENT_USER, SchemeKey(QStringLiteral("Goods"), QStringLiteral("Поставка")),
                         QStringLiteral("G33"), QStringLiteral("Код"));
    Registry().PutString(HKEY_CURRENT_USER, SchemeKey(QStringLiteral("Goods"), QStringLiteral("Поставка")),
                         QStringLiteral("G31"), QStringLiteral("Наименование"));
    int expected = 0;
    // Both files go into the same table, so the expected count is 2 after the first pass and 4
    // after the second.
    for (const QString &path : {workbook, oldWorkbook}) {
        SCOPED_TRACE(path.toStdString());
        frmExcelCopy window(target);
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Копирование из Excel в таблицу \"Список товаров\""));
        EXPECT_FALSE(window.cmdAppend->isEnabled());
        EXPECT_EQ(window.lblFile->text(), QStringLiteral("Файл не выбран"));

        window.OpenWorkbook(path);
        ASSERT_TRUE(window.dataLoaded());
        EXPECT_EQ(window.XlsFileName(), path);
        EXPECT_EQ(window.tabSheets->count(), 2);
        EXPECT_EQ(window.tabSheets->tabText(0), QStringLiteral("Товары"));
        EXPECT_EQ(window.cboSchemes->currentText(), QStringLiteral("Поставка"));
        // The heading row is not counted as data.
        EXPECT_EQ(window.grdExcel->recordset()->recordCount(), 2);
        // Opening a workbook also stores its path in the registry.
        EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER,
                                              mdlRegistry::GetProgramKeyPath(QStringLiteral("CONV")),
                                              QStringLiteral("DataBaseName"), QString()),
                  path);

        // Created after the workbook is opened, so the exact comparison below covers just the
        // messages of the copy.
        ScriptedAnswerer answers;
        window.cmdAppend->click();
        EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Не выделено ни одной строки.")});
        window.cmdSelectAll->click();
        window.cmdAppend->click();
        EXPECT_EQ(answers.texts().last(), QStringLiteral("Данные перенесены."));
        EXPECT_TRUE(window.copied());
        EXPECT_EQ(goods(), expected += 2);
        EXPECT_EQ(LastScheme(Registry(), QStringLiteral("Goods")), QStringLiteral("Поставка"));
    }
    // Looks at one copied row to see that the code and the name of the same Excel row stayed
    // together.
    auto rs = Recordset::open(db, QStringLiteral("SELECT G31 FROM Goods WHERE G33='8471'"), Recordset::Snapshot);
    ASSERT_TRUE(rs && rs->hasCurrent());
    EXPECT_EQ(rs->value(0).toString(), QStringLiteral("Компьютеры"));
}

// The same scheme is set up twice: the first time saving is refused, the second time it is
// confirmed.
TEST_F(ExcelCopyWindow, ANewSchemeIsNamedLinkedAndSavedOnlyWhenTheUserSaysYes)
{
    // Stands in for the name prompt and accepts the proposal, which joins the sheet name and the
    // file's base name with an underscore.
    frmExcelCopy::setNameAsker([](const QString &prompt, const QString &proposed) -> std::optional<QString> {
        EXPECT_EQ(prompt, QStringLiteral("Имя новой схемы настроек"));
        EXPECT_EQ(proposed, QStringLiteral("Товары_Поставка"));
        return proposed;
    });
    frmExcelCopy window(target);
    // With no saved scheme the box shows a placeholder and cannot be used.
    EXPECT_EQ(window.cboSchemes->currentText(), QStringLiteral("Нет схем"));
    EXPECT_FALSE(window.cboSchemes->isEnabled());
    window.OpenWorkbook(workbook);
    window.AddScheme();
    ASSERT_TRUE(window.picSettings->isVisibleTo(&window));
    ASSERT_EQ(window.lstExcelColumns->count(), 2);
    window.lstExcelColumns->setCurrentRow(0);                 // Код
    window.lstFields->setCurrentRow(1);                       // Код товара
    window.AddSelectedLink();
    window.AddSelectedLink();                                 // once only
    ASSERT_EQ(window.lvLinks->topLevelItemCount(), 1);
    EXPECT_EQ(window.lvLinks->topLevelItem(0)->text(1), QStringLiteral("Код товара"));

    {
        // The braces end this answerer before the one that says Yes is created.
        ScriptedAnswerer no({Button::No});
        window.SettingsOK();
    }
    EXPECT_EQ(window.cboSchemes->currentText(), QStringLiteral("Нет схем")); // the unsaved scheme is gone

    // The asker checks the proposed name again here, so the refused scheme must not have used it
    // up.
    window.AddScheme();
    window.lstExcelColumns->setCurrentRow(0);
    window.lstFields->setCurrentRow(1);
    window.AddSelectedLink();
    ScriptedAnswerer yes({Button::Yes});
    window.SettingsOK();
    EXPECT_EQ(window.cboSchemes->currentText(), QStringLiteral("Товары_Поставка"));
    // The scheme is stored in the layout that the first test writes by hand: the field as the
    // name, the heading as the data.
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER,
                                          SchemeKey(QStringLiteral("Goods"), QStringLiteral("Товары_Поставка")),
                                          QStringLiteral("G33"), QString()),
              QStringLiteral("Код"));
}

TEST_F(ExcelCopyWindow, AColumnDroppedOnAFieldIsLinkedToIt)
{
    frmExcelCopy::setNameAsker([](const QString &, const QString &proposed) { return std::optional<QString>(proposed); });
    frmExcelCopy window(target);
    window.resize(900, 600);
    // The window is shown at a fixed size so that the field list is laid out and its items have
    // real positions to drop on.
    window.show();
    window.OpenWorkbook(workbook);
    window.AddScheme();
    ASSERT_TRUE(window.picSettings->isVisible());
    const QPoint onDescription = window.lstFields->visualItemRect(window.lstFields->item(0)).center();
    // A dragged column is named "List_" plus its index from 0. The sheet has two columns, so
    // List_7 is refused, and so is a name with another prefix; List_1 is the second column.
    EXPECT_FALSE(window.DropColumn(QStringLiteral("List_7"), onDescription)); // no such column
    EXPECT_FALSE(window.DropColumn(QStringLiteral("Text_1"), onDescription));
    EXPECT_TRUE(window.DropColumn(QStringLiteral("List_1"), onDescription));
    ASSERT_EQ(window.lvLinks->topLevelItemCount(), 1);
    EXPECT_EQ(window.lvLinks->topLevelItem(0)->text(0), QStringLiteral("Наименование"));
    EXPECT_EQ(window.lvLinks->topLevelItem(0)->text(1), QStringLiteral("Описание товара"));
    window.lvLinks->setFocus();
    window.RemoveSelectedLink();
    EXPECT_EQ(window.lvLinks->topLevelItemCount(), 0);
}

// Space adds the current row to a selection but does not begin one.
TEST_F(ExcelCopyWindow, SpaceMarksFurtherRowsOnceOneIsMarked)
{
    frmExcelCopy window(target);
    window.show();
    window.OpenWorkbook(workbook);
    TDBGrid *grid = window.grdExcel;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->SelBookmarksCount(), 0); // nothing marked yet: Space is no mark
    // The first row is marked directly, as Space cannot do it. Down then moves from position 0 to
    // 1, and Space marks that second row.
    grid->SelBookmarksAdd(grid->recordset()->bookmarkAt(0));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->recordset()->absolutePosition(), 1);
    QTest::keyClick(grid, Qt::Key_Space);
    EXPECT_EQ(grid->SelBookmarksCount(), 2);
}

TEST_F(ExcelCopyWindow, ADamagedOrTooLargeWorkbookLeavesTheWindowWithoutData)
{
    const QString damaged = QStringLiteral("Файл повреждён или имеет неизвестный формат.");
    const QString bad = home.filePath(QStringLiteral("bad.xls"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    file.close();
    const QString empty = home.filePath(QStringLiteral("empty.xls"));
    // A well-formed container without a single sheet, which is reported with the same message as a
    // damaged file.
    ASSERT_TRUE(WorkbookFixtures::WriteSimpleXls(empty, {}));
    // 300 rows from column A to the last column: more cells than a workbook may hold.
    QStringList wideRow(16384);
    // Only the two end cells are filled, so the file stays small while the used area spans 300 ×
    // 16384 = 4,915,200 cells.
    wideRow.first() = QStringLiteral("1");
    wideRow.last() = QStringLiteral("2");
    const QString wide = home.filePath(QStringLiteral("wide.xlsx"));
    ASSERT_TRUE(WorkbookFixtures::WriteSimpleXlsx(wide, {{QStringLiteral("Лист1"), std::vector<QStringList>(300, wideRow)}}));
    const struct
    {
        QString path;
        QString told;
    } cases[] = {
        {bad, damaged},
        {empty, damaged},
        {wide, QStringLiteral("Невозможно отобразить выбранный лист, поскольку таблица слишком велика. Попробуйте "
                              "скопировать в чистый лист только ту часть данных, которую планируете загружать.")},
    };
    // Each case gets a new window and a new answerer, so the one expected message and the missing
    // tabs belong to that file alone.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        frmExcelCopy window(target);
        ScriptedAnswerer answers;
        window.OpenWorkbook(c.path);
        EXPECT_EQ(answers.texts(), QStringList {c.told});
        EXPECT_FALSE(window.dataLoaded());
        EXPECT_EQ(window.tabSheets->count(), 0);
    }
}

// Only the database is set. Both missing items must be named in a single message, and the window
// must not be shown.
TEST_F(ExcelCopyWindow, AnIncompleteTargetOpensNoWindow)
{
    ExcelTarget none;
    none.db = &db;
    ScriptedAnswerer answers;
    bool shown = false;
    frmExcelCopy::setAnswerer([&](frmExcelCopy &) { shown = true; });
    EXPECT_FALSE(frmExcelCopy::CopyData(none));
    // Reset at once, because the lambda refers to the local variable shown and TearDown clears
    // only the name asker.
    frmExcelCopy::setAnswerer({});
    EXPECT_FALSE(shown);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Не задано имя таблицы-приемника (TName)\n"
                                                          "Не задан набор записей таблицы-приемника")});
}

} // namespace
