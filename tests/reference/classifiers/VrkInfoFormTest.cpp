/*
 * Drives the classifier browser VrkInfoForm end to end: queries, captions, choosing, editing,
 * filters, saved settings and refusals. The fixture points the global data folders at a temporary
 * home and builds two databases with the same five countries, so a test names an SQL text and a
 * caption, sets further members, and calls Load before looking at anything. Results are read from
 * the form's recordset, its grid and its child widgets found by object name, while questions to
 * the user are met by answers queued beforehand. Where something must outlive the window, the test
 * calls Unload or drops the form, then opens a second form with the same caption or a second
 * database connection.
 */
#include "reference/classifiers/VrkInfoForm.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "reference/classifiers/ClfCardControl.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/ZavIni.h"
#include "platform/stalmap/StalmapApplication.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The literals hold Cyrillic, so they are decoded as UTF-8; reading them as Latin-1 would turn
// each letter into two wrong ones.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A reference database and a firms database of small classifiers in a
// temporary home; every browser opens on one of them.
class VrkInfoFormTest : public ::testing::Test
{
protected:
    // The temporary home is a member and so exists before this runs. The four folder globals are
    // set before the database paths are asked for and the files made. Three of them share the vrk
    // folder. A fatal failure in here keeps the test body from running.
    void SetUp() override
    {
        RegistryStore::instance().reload();
        QDir(home.path()).mkpath(s("nsi"));
        QDir(home.path()).mkpath(s("vrk"));
        gReferenceDir = home.filePath(s("nsi"));
        gVrkDir = home.filePath(s("vrk"));
        gArchiveDir = home.filePath(s("vrk"));
        gSystemDir = home.filePath(s("vrk"));
        make(Utilities::NsiDatabasePath());
        make(Utilities::VrkDatabasePath());
    }

    void TearDown() override
    {
        // The answerer is static and belongs to no single form, so one left behind would answer
        // for the forms of later tests. TearDown runs even when the body stopped at a failed
        // ASSERT.
        VrkInfoForm::setAnswerer(nullptr);
        RegistryStore::instance().reload();
    }

    // Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, so
    // a test body that calls it directly goes on to its next line.
    static void make(const QString &file)
    {
        Database db;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(file, create));
        // CODE and NUM disagree on purpose: 120 is the code of КАМЕРУН but the number of КАНАДА,
        // so a search in the wrong column lands on another row. Sorted by CODE or by NUM the rows
        // come in the same order, with the second and fourth marked '1' in NonClassifRecordId. In
        // FieldCaptions, NOTE has a description but neither caption nor width, and the other
        // fields except ABC2 have no entry.
        ASSERT_TRUE(db.executeScript(s(
            "CREATE TABLE Lands (Id INTEGER PRIMARY KEY, NUM INTEGER, CODE VARCHAR(5) COLLATE JETNOCASE,"
            " KRNAIM VARCHAR(40) COLLATE JETNOCASE, ABC2 VARCHAR(2), NOTE TEXT, FLAG BOOLEAN,"
            " NonClassifRecordId VARCHAR(1));"
            "INSERT INTO Lands (NUM, CODE, KRNAIM, ABC2, NOTE, FLAG, NonClassifRecordId) VALUES"
            " (5, '050', 'БАНГЛАДЕШ', 'BD', NULL, 0, '0'),"
            " (12, '120', 'КАМЕРУН', 'CM', NULL, -1, '1'),"
            " (120, '124', 'КАНАДА', 'CA', 'O''Brien', 0, '0'),"
            " (276, '276', 'ГЕРМАНИЯ', 'DE', NULL, -1, '1'),"
            " (643, '643', 'РОССИЯ', 'RU', NULL, 0, '0');"
            "CREATE TABLE FieldCaptions (TableName VARCHAR(64), FieldName VARCHAR(64), Caption VARCHAR(100),"
            " Description VARCHAR(255), ColumnWidth INTEGER);"
            "INSERT INTO FieldCaptions VALUES ('Lands', 'ABC2', 'Альфа-2', 'Буквенный код', 1500),"
            " ('Lands', 'NOTE', NULL, 'Примечание к стране', NULL);")));
    }

    // A browser over the reference database, loaded but not shown.
    std::unique_ptr<VrkInfoForm> open(const QString &sql, const QString &caption = s("Страны"))
    {
        // Load is left to the caller, since AltDbName, InitialText, VisFieldsCount and the like
        // have to be set before it. The caption also matters beyond the title: saved settings are
        // kept under it.
        auto form = std::make_unique<VrkInfoForm>();
        form->FormCaption = caption;
        form->SQLStmt = sql;
        return form;
    }

    int rowOf(VrkInfoForm &form) { return form.grid()->Row(); }

    // Keys into the current cell: the first opens its editor, the others go to it.
    static QWidget *cellTarget(TDBGrid *grid)
    {
        // Asked again for each event, press and release alike, because the first press may put an
        // editor in the cell and the release then has to go there.
        QWidget *editor = grid->editorIn(grid->Col());
        return editor ? editor : static_cast<QWidget *>(grid);
    }
    static void typeCell(TDBGrid *grid, const QString &text)
    {
        for (const QChar ch : text) {
            // Qt's key codes for Latin letters and digits equal their upper-case character codes,
            // so 'x' is sent as Key_X while the event text keeps the case as typed.
            const auto key = Qt::Key(ch.toUpper().unicode());
            QTest::sendKeyEvent(QTest::Press, cellTarget(grid), key, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, cellTarget(grid), key, QString(ch), Qt::NoModifier);
        }
    }
    QString current(VrkInfoForm &form, const char *field)
    {
        // Reads the recordset's current row and not the grid's, so it shows where the form's data
        // stands. A NULL comes back as an empty string.
        return form.data().recordset->value(QString::fromLatin1(field)).toString();
    }

    TempHome home;
    // Answers are pushed before the call that asks. The list from texts() grows through the whole
    // test, so later checks compare against everything asked so far.
    ScriptedAnswerer answers;
};

TEST_F(VrkInfoFormTest, SystemParametersBecomeBoundValuesOutsideTexts)
{
    struct Case
    {
        const char *sql;
        const char *bound;
        int values;
    };
    // Numbers are given by first appearance and names compared without case: [wp] and [WP] share
    // ?1 and one value, and [InitialText] then becomes ?2. In the third case the quoted '[WP]' is
    // plain text and takes no number, which leaves ?1 for [ND]. A bracketed name that is no system
    // parameter stays as a column.
    const Case cases[] = {
        {"SELECT * FROM T WHERE WP = [WP]", "SELECT * FROM T WHERE WP = ?1", 1},
        {"SELECT * FROM T WHERE A = [wp] OR B = [WP] OR C LIKE [InitialText]",
         "SELECT * FROM T WHERE A = ?1 OR B = ?1 OR C LIKE ?2", 2},
        {"SELECT '[WP]' AS X, [ND] FROM T WHERE D <= [ActDate]", "SELECT '[WP]' AS X, ?1 FROM T WHERE D <= ?2", 2},
        {"SELECT [Name] FROM T", "SELECT [Name] FROM T", 0},
    };
    for (const Case &c : cases) {
        const auto bound = VrkInfoForm::BindSystemParameters(s(c.sql), s("x"));
        EXPECT_EQ(bound.sql, s(c.bound)) << c.sql;
        EXPECT_EQ(bound.values.size(), c.values) << c.sql;
    }
    // A typed text with an apostrophe is a value, never SQL.
    auto form = open(s("SELECT CODE, KRNAIM FROM Lands WHERE NOTE = [InitialText] OR CODE = [InitialText]"));
    // Both uses of the parameter take this one value. It equals the NOTE of row 124 and no CODE,
    // hence exactly one row and no error message.
    form->InitialText = s("O'Brien");
    form->Load();
    ASSERT_FALSE(form->loadFailed());
    EXPECT_EQ(form->data().recordset->recordCount(), 1);
    EXPECT_EQ(current(*form, "CODE"), s("124"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(VrkInfoFormTest, LoadShapesTheWindowAfterItsMembers)
{
    // The second argument is the caption, here an SQL text, and the title must stay empty for it.
    // The pattern uses the asterisk as wildcard and finds codes 120 and 124, which gives the count
    // of 2 below.
    auto form = open(s("SELECT CODE, KRNAIM FROM Lands WHERE CODE LIKE '1*'"), s("SELECT CODE FROM Lands"));
    form->ModeDontGiveAChoice = true;
    form->Load();
    EXPECT_EQ(form->windowTitle(), QString());
    // The form is never shown, so isVisible would be false for its children whatever Load did;
    // isHidden is true only for those hidden explicitly. Actions have a visibility of their own
    // and can be asked directly.
    EXPECT_TRUE(form->findChild<QPushButton *>(s("cmdOK"))->isHidden());
    EXPECT_EQ(form->findChild<QPushButton *>(s("cmdCancel"))->text(), s("Закрыть"));
    for (const char *hidden : {"cmdEdit", "cmdDelete", "cmdStalmap"})
        EXPECT_TRUE(form->findChild<QPushButton *>(QLatin1String(hidden))->isHidden()) << hidden;
    EXPECT_FALSE(form->action(s("mnuEdit"))->isVisible());
    EXPECT_FALSE(form->action(s("mnuRestore"))->isVisible());
    EXPECT_TRUE(form->findChild<QWidget *>(s("frameAltSQL"))->isHidden());
    EXPECT_TRUE(form->findChild<QLabel *>(s("lblFooter"))->isHidden());
    EXPECT_EQ(form->findChild<QLabel *>(s("LabelCount"))->text(), s("Запись 1 : Всего 2"));
    // View only: a double click chooses nothing.
    const QModelIndex cell = form->grid()->model()->index(0, 0);
    // Emitting the signal reaches the form's handler without a real mouse event, which would need
    // a shown window and a cell position.
    Q_EMIT form->grid()->doubleClicked(cell);
    EXPECT_FALSE(form->OK);
    // The settings of a caption that is SQL are those of the empty caption.
    form->Unload();
    // Unload has written the number of the chosen list. The default "?" tells a stored "0" from a
    // value that was never saved.
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, VrkInfoForm::ClassifRegistryKey(QString()),
                                          s("SQL_Index"), s("?")),
              s("0"));
}

TEST_F(VrkInfoFormTest, ColumnsTakeCaptionsAndWidthsFromTheDatabase)
{
    auto form = open(s("SELECT NUM, CODE, KRNAIM, ABC2, NOTE, FLAG FROM Lands"));
    // Only the first three columns are shown; the rest stay in the grid, so the column count is
    // still 6.
    form->VisFieldsCount = 3;
    form->Load();
    TDBGrid *grid = form->grid();
    ASSERT_EQ(grid->ColumnCount(), 6);
    // Each source of a caption appears once or more: NUM and FLAG fall back to the field name,
    // ABC2 has its Caption in the table, NOTE has a NULL there and takes the Description, and CODE
    // and KRNAIM get their names without any entry in the table.
    const QStringList captions = {s("NUM"), s("Код"), s("Наименование"), s("Альфа-2"), s("Примечание к стране"),
                                  s("FLAG")};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid->Columns(c).Caption(), captions.at(c)) << c;
        EXPECT_EQ(grid->Columns(c).Visible(), c < 3) << c;
    }

    auto all = open(s("SELECT NUM, CODE, KRNAIM, ABC2, NOTE, FLAG FROM Lands"), s("Все"));
    all->Load();
    for (int c = 0; c < 6; ++c)
        EXPECT_TRUE(all->grid()->Columns(c).Visible()) << c;
    grid = all->grid();
    // At 15 twips to a pixel, 1500 / 15 = 100 and 15000 / 15 = 1000.
    EXPECT_EQ(grid->Columns(3).Width(), 100);  // 1500 twips
    EXPECT_EQ(grid->Columns(4).Width(), 1000); // a memo: 15000 twips
    EXPECT_GT(grid->Columns(2).Width(), grid->Columns(1).Width()); // 40 letters against 5
}

TEST_F(VrkInfoFormTest, InitialTextPutsTheGridOnItsRow)
{
    struct Case
    {
        const char *sql;
        const char *text;
        const char *code;
    };
    // The text is looked for in the first column of the query. In a number column 12 must match
    // whole, so NUM 120 does not count; in a text column both 120 and 124 begin with it and the
    // first in order wins. The last text has an apostrophe and is no number, and must lead to the
    // first row without a message.
    const Case cases[] = {
        {"SELECT NUM, CODE FROM Lands ORDER BY NUM", "12", "120"},      // a number equals
        {"SELECT CODE, NUM FROM Lands ORDER BY CODE", "12", "120"},     // a text begins with it
        {"SELECT KRNAIM, CODE FROM Lands ORDER BY CODE", "КАН", "124"}, // any case
        {"SELECT CODE, NUM FROM Lands ORDER BY CODE DESC", "9", "643"}, // none: the first row
        {"SELECT NUM, CODE FROM Lands ORDER BY NUM", "x'y", "050"},     // no number: the first row
    };
    for (const Case &c : cases) {
        auto form = open(s(c.sql), s(c.text));
        form->InitialText = s(c.text);
        form->Load();
        EXPECT_EQ(current(*form, "CODE"), s(c.code)) << c.sql << " " << c.text;
        // Both positions count from zero and must move together, or the grid would mark one row
        // while a choice took another.
        EXPECT_EQ(form->grid()->Row(), form->data().recordset->absolutePosition());
    }
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(VrkInfoFormTest, ChoosingHandsBackTheRowAndNeverANonClassifierRow)
{
    // NonClassifRecordId has to be among the selected fields for the rows to be told apart. By
    // CODE the order is 050, 120, 124, 276, 643, with 120 and 276 not to be chosen, so the arrow
    // keys go through rows 0, 2 and 4.
    auto form = open(s("SELECT CODE, KRNAIM, NonClassifRecordId FROM Lands ORDER BY CODE"));
    form->Load();
    form->show();
    ASSERT_TRUE(form->hasNonClassifRows());
    form->grid()->setFocus();
    EXPECT_EQ(rowOf(*form), 0);
    QTest::keyClick(form->grid(), Qt::Key_Down); // over КАМЕРУН
    EXPECT_EQ(current(*form, "CODE"), s("124"));
    QTest::keyClick(form->grid(), Qt::Key_Down); // over ГЕРМАНИЯ
    EXPECT_EQ(current(*form, "CODE"), s("643"));
    QTest::keyClick(form->grid(), Qt::Key_Down); // the last row: back up
    EXPECT_EQ(current(*form, "CODE"), s("643"));
    QTest::keyClick(form->grid(), Qt::Key_Up);
    EXPECT_EQ(current(*form, "CODE"), s("124"));
    QTest::keyClick(form->grid(), Qt::Key_Return);
    ASSERT_TRUE(form->OK);
    // The response holds a name and value pair for each selected field in query order, the marker
    // column included. responseValue finds a name in any case.
    ASSERT_EQ(form->Response.size(), 3);
    EXPECT_EQ(form->Response.at(0).first, s("CODE"));
    EXPECT_EQ(form->Response.at(1).first, s("KRNAIM"));
    EXPECT_EQ(form->responseValue(s("krnaim")).toString(), s("КАНАДА"));

    // Put on such a row by the program, a choice closes without one.
    form->data().recordset->setAbsolutePosition(1);
    // The earlier choice left OK and Response filled; a refused one must clear both, or the caller
    // would take КАНАДА again.
    form->Choose();
    EXPECT_FALSE(form->OK);
    EXPECT_TRUE(form->Response.isEmpty());
}

TEST_F(VrkInfoFormTest, AReferenceListOpensReadOnly)
{
    auto form = open(s("SELECT CODE, KRNAIM FROM Lands"));
    // Allowing additions is not enough: without AltDbName the list comes from the reference
    // database, and even ToggleEditMode leaves the grid locked.
    form->isAddAllowed = true;
    form->Load();
    form->ToggleEditMode();
    TDBGrid *grid = form->grid();
    EXPECT_FALSE(grid->AllowAddNew());
    EXPECT_FALSE(grid->AllowUpdate());
    EXPECT_FALSE(grid->AllowDelete());
}

TEST_F(VrkInfoFormTest, EditModeAddsRowsWithTheUpdateConstants)
{
    auto form = open(s("SELECT CODE, KRNAIM, ABC2 FROM Lands ORDER BY Id"), s("Свои страны"));
    // Together with isAddAllowed this makes the list editable, though only after ToggleEditMode;
    // Load itself leaves the grid read-only.
    form->AltDbName = Utilities::VrkDatabasePath();
    form->isAddAllowed = true;
    // Fills ABC2 of an added row without any typing. The value is in lower case so that the check
    // at the end can show it is stored as given.
    form->setUpdateConstantsInfo({{s("ABC2"), s("zz")}});
    form->Load();
    form->show();
    TDBGrid *grid = form->grid();
    EXPECT_FALSE(grid->AllowUpdate());
    form->ToggleEditMode();
    EXPECT_EQ(form->findChild<QPushButton *>(s("cmdEdit"))->text(), s("Завершить ред."));
    EXPECT_FALSE(form->findChild<QPushButton *>(s("cmdOK"))->isDefault());
    ASSERT_TRUE(grid->AllowAddNew());

    grid->setFocus();
    // Five rows take the indexes 0 to 4, so 5 is the empty row after them.
    grid->setRow(5); // the add-new row
    grid->setCol(0);
    typeCell(grid, s("999"));
    QTest::keyClick(cellTarget(grid), Qt::Key_Return); // a changed row: on to the next column
    EXPECT_EQ(grid->Col(), 1);
    typeCell(grid, s("NEW"));
    QTest::keyClick(cellTarget(grid), Qt::Key_Return);

    EXPECT_TRUE(grid->DataChanged());
    // Leaving edit mode stores the row still being typed: DataChanged goes from true to false, and
    // the new row is found in the file at the end.
    form->ToggleEditMode();
    EXPECT_FALSE(grid->DataChanged());
    // Esc while a row holds unsaved typing is the grid's: the window stays.
    form->ToggleEditMode();
    grid->setRow(0);
    grid->setCol(1);
    typeCell(grid, s("X"));
    ASSERT_TRUE(grid->DataChanged());
    QTest::keyClick(cellTarget(grid), Qt::Key_Escape);
    EXPECT_TRUE(form->isVisible());
    // Without this the next ToggleEditMode would find the typed X still pending, and leaving edit
    // mode stores a pending row.
    grid->recordModel()->discardRow();
    form->ToggleEditMode();
    EXPECT_EQ(form->findChild<QPushButton *>(s("cmdEdit"))->text(), s("Редактировать таблицу"));
    EXPECT_TRUE(form->findChild<QPushButton *>(s("cmdOK"))->isDefault());
    form->Unload();

    // A separate connection, opened after Unload, sees only what has reached the file and not what
    // the form holds in memory.
    Database db;
    ASSERT_TRUE(db.open(Utilities::VrkDatabasePath()));
    auto rs = Recordset::open(db, s("SELECT KRNAIM, ABC2 FROM Lands WHERE CODE = '999'"));
    ASSERT_TRUE(rs && !rs->isEmpty());
    EXPECT_EQ(rs->value(0).toString(), s("NEW"));
    EXPECT_EQ(rs->value(1).toString(), s("zz")); // not upper-cased
}

TEST_F(VrkInfoFormTest, ASecondOpeningComesBackOnTheListAndFilterLeftLast)
{
    // Both openings need the same caption, as the settings are found again through it. The lambda
    // hides the fixture's make within this test.
    const auto make = [this] {
        auto form = open(s("SELECT CODE, KRNAIM FROM Lands ORDER BY CODE"), s("Страны"));
        form->SQLStmtAlt = s("SELECT CODE, KRNAIM FROM Lands WHERE NUM > 100 ORDER BY CODE");
        form->MainSQLCaption = s("Все");
        form->AltSQLCaption = s("Крупные");
        return form;
    };
    {
        auto form = make();
        form->Load();
        EXPECT_FALSE(form->findChild<QWidget *>(s("frameAltSQL"))->isHidden());
        EXPECT_EQ(form->data().recordset->recordCount(), 5);
        // Checking the button switches the list at once: NUM above 100 leaves 120, 276 and 643,
        // that is 3 of the 5 rows.
        form->findChild<QRadioButton *>(s("optSQL_1"))->setChecked(true);
        EXPECT_EQ(form->data().recordset->recordCount(), 3);
        EXPECT_TRUE(form->findChild<QRadioButton *>(s("optSQL_1"))->font().bold());
        form->SetFilterCriteria(s("CODE <> '124'"));
        form->CancelFilter(); // dropped again ...
        EXPECT_FALSE(form->IsFilterVisible());
        form->SetFilterCriteria(s("CODE <> '124'")); // ... and set for the next opening
        // Sort works on the current column, so CODE is made current first; false means descending.
        form->grid()->setCol(0);
        form->Sort(false);
        form->Unload();
    }
    const QString key = VrkInfoForm::ClassifRegistryKey(s("Страны"));
    EXPECT_EQ(Registry().GetValueAsString(HKEY_CURRENT_USER, key, s("SQL_Index"), QString()), s("1"));
    auto again = make();
    again->Load();
    EXPECT_TRUE(again->findChild<QRadioButton *>(s("optSQL_1"))->isChecked());
    EXPECT_TRUE(again->IsFilterVisible());
    // The second list has 3 rows and the kept filter takes out 124, leaving 276 and 643. The
    // list's own ORDER BY would put 276 first, so finding 643 there shows that the sort was kept
    // too.
    EXPECT_EQ(again->data().recordset->recordCount(), 2);
    again->data().recordset->moveFirst();
    EXPECT_EQ(current(*again, "CODE"), s("643")); // sorted down, as left
}

TEST_F(VrkInfoFormTest, QuickSearchBySubstringIsKeptAndSparesKeyColumns)
{
    {
        auto form = open(s("SELECT CODE, KRNAIM FROM Lands ORDER BY CODE"), s("Поиск"));
        form->Load();
        form->show();
        // Switches on the search by substring for the form, yet the answer still depends on the
        // current column, as the two checks below show.
        form->action(s("mnuPartialSearch"))->trigger();
        form->grid()->setCol(0);
        EXPECT_FALSE(form->GridSearch_PartialMatch()); // "Код" is searched from its beginning
        form->grid()->setCol(1);
        EXPECT_TRUE(form->GridSearch_PartialMatch());
        form->grid()->setFocus();
        const QString typed = s("ЕРМ");
        for (const QChar ch : typed) {
            // The letters travel only as event text with an unknown key code, so the quick search
            // has to go by the text.
            QTest::sendKeyEvent(QTest::Press, form->grid(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, form->grid(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        EXPECT_EQ(current(*form, "CODE"), s("276")); // ГЕРМАНИЯ holds it
        QTest::keyClick(form->grid(), Qt::Key_Escape); // nothing typed into a row: the window closes
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->OK);
    }
    // The first window was closed with Esc and then destroyed, with no call of Unload in the test,
    // and its search mode must still have been saved.
    auto again = open(s("SELECT CODE, KRNAIM FROM Lands ORDER BY CODE"), s("Поиск"));
    again->Load();
    EXPECT_TRUE(again->action(s("mnuPartialSearch"))->isChecked());
}

TEST_F(VrkInfoFormTest, TheWindowWidensToItsColumnsUpToHalfTheScreen)
{
    auto narrow = open(s("SELECT CODE FROM Lands"), s("Узкий"));
    narrow->Load();
    EXPECT_EQ(narrow->width(), 640);
    // A memo column asks for 1000 pixels, so these columns want far more than the limit allows.
    auto wide = open(s("SELECT NOTE, NOTE AS N2, NOTE AS N3 FROM Lands"), s("Широкий"));
    wide->Load();
    const int half = wide->screen()->availableGeometry().width() / 2;
    // Half the available screen width is the limit, but the layout's minimum size wins when it is
    // larger.
    EXPECT_EQ(wide->width(), std::max(half, wide->minimumSizeHint().width()));
    // Holds only on a test screen less than 1280 pixels wide, where half of it is below the 640 of
    // the narrow window. The limit can thus make a wide list's window smaller than a narrow
    // list's.
    EXPECT_LT(wide->width(), 640);
}

TEST_F(VrkInfoFormTest, DeletingAsksAndListsTheRowsLeft)
{
    auto form = open(s("SELECT CODE, KRNAIM FROM Lands ORDER BY CODE"), s("Удаление"));
    form->AltDbName = Utilities::VrkDatabasePath();
    form->isAddAllowed = true;
    form->Load();
    // Position 2, counted from zero, is code 124. Moving the recordset does not by itself bring
    // the grid along, so followRecordset comes next.
    form->data().recordset->setAbsolutePosition(2);
    form->grid()->followRecordset();
    answers.push(MessageSeam::No);
    form->DeleteRows();
    EXPECT_EQ(form->data().recordset->recordCount(), 5);
    // Refusing must also leave no row selected. The current row stays where it was, so the second
    // DeleteRows asks about 124 again.
    EXPECT_EQ(form->grid()->SelBookmarksCount(), 0);
    answers.push(MessageSeam::Yes);
    form->DeleteRows();
    EXPECT_EQ(answers.texts(), QStringList({s("Удалить строку?"), s("Удалить строку?")}));
    EXPECT_EQ(form->data().recordset->recordCount(), 4);
    form->Unload();
    Database db;
    ASSERT_TRUE(db.open(Utilities::VrkDatabasePath()));
    EXPECT_TRUE(Recordset::open(db, s("SELECT * FROM Lands WHERE CODE = '124'"))->isEmpty());
}

// The drivers' list is filled from the archive's declarations once the user agrees.
TEST_F(VrkInfoFormTest, AnEmptyListOffersItsRestoreOnceShown)
{
    Database vrk;
    ASSERT_TRUE(vrk.open(Utilities::VrkDatabasePath()));
    // The stored query's name is the form's RestoreDataProcName, ClfDriver, with Enrich added. Its
    // text is itself an SQL literal, hence the doubled quotes around 001 and the name.
    ASSERT_TRUE(vrk.executeScript(s("DELETE FROM Lands;"
                                    "CREATE TABLE StoredQueries (Name VARCHAR(64), SQL TEXT);"
                                    "INSERT INTO StoredQueries VALUES ('ClfDriverEnrich',"
                                    " 'INSERT INTO Lands (CODE, KRNAIM) VALUES (''001'', ''ВОССТАНОВЛЕНО'')')")));
    // Opened on the same file that holds the list, so the row inserted by the stored query is one
    // the list can show.
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(Utilities::VrkDatabasePath()));
    QStringList asked;
    // No has to come first: it leaves the list empty, so the second opening asks again. After a
    // Yes there would be a row and nothing to restore.
    for (const MessageSeam::Button answer : {MessageSeam::No, MessageSeam::Yes}) {
        answers.push(answer);
        auto form = open(s("SELECT CODE, KRNAIM FROM Lands"), s("Восстановление"));
        form->AltDbName = Utilities::VrkDatabasePath();
        form->RestoreDataProcName = s("ClfDriver");
        form->Load();
        EXPECT_TRUE(form->action(s("mnuRestore"))->isVisible());
        form->show();
        // The question is put only once the window is shown, so pending events are run before the
        // texts are checked.
        QCoreApplication::processEvents();
        asked << s("Дополнить сведениями из всех деклараций?");
        EXPECT_EQ(answers.texts(), asked);
        ASSERT_EQ(form->data().recordset->recordCount(), answer == MessageSeam::Yes ? 1 : 0);
        if (answer == MessageSeam::Yes) {
            EXPECT_EQ(current(*form, "KRNAIM"), s("ВОССТАНОВЛЕНО"));
        }
    }
    // The connection is global and would otherwise stay open on a file of this test's temporary
    // home.
    gArchiveDb.reset();
}

TEST_F(VrkInfoFormTest, ADatabaseOutsideTheDataFoldersIsRefused)
{
    QDir(home.path()).mkpath(s("elsewhere"));
    // A proper database with the same tables, so a refusal can only come from where it lies.
    make(home.filePath(s("elsewhere/OTHER.db")));
    // The second name begins with an allowed folder and leaves it through "..", so comparing the
    // beginning of the path as written would let it in.
    for (const QString &name : {home.filePath(s("elsewhere/OTHER.db")), gVrkDir + s("/../elsewhere/OTHER.db")}) {
        // Made anew for each name, so its list starts empty and exactly one message is expected
        // each time.
        ScriptedAnswerer refused;
        auto form = open(s("SELECT CODE FROM Lands"));
        form->AltDbName = name;
        form->Load();
        EXPECT_TRUE(form->loadFailed()) << name.toStdString();
        EXPECT_EQ(form->grid()->model()->rowCount(), 0);
        ASSERT_EQ(refused.texts().size(), 1);
        EXPECT_TRUE(refused.texts().first().contains(s("OTHER.db")));
    }
    // A database of the data folders opens, its name written any way.
    auto form = open(s("SELECT CODE FROM Lands"));
    // This name also goes through "..", but it ends in the vrk folder, which is one of the data
    // folders.
    form->AltDbName = gReferenceDir + s("/../vrk/VRK.MDB");
    form->Load();
    EXPECT_FALSE(form->loadFailed());
}

TEST_F(VrkInfoFormTest, TheStationMapButtonShowsTheCurrentStation)
{
    // The bracketed alias is no system parameter and has to remain as the column's name.
    // InitialText 27 then puts the form on code 276, the one the map must show.
    auto form = open(s("SELECT CODE AS [Код станции], KRNAIM FROM Lands ORDER BY CODE"));
    form->InitialText = s("27");
    InstallMakerProgram(s("Stalmap"), home.filePath(s("stalmap")));
    form->Load();
    QPushButton *map = form->findChild<QPushButton *>(s("cmdStalmap"));
    ASSERT_FALSE(map->isHidden());
    map->click();
    ASSERT_NE(Stalmap::Application::window(), nullptr);
    EXPECT_EQ(Stalmap::Application::window()->code(), s("276"));
    // The map window does not belong to the form, so the test deletes it itself and leaves none
    // for later tests.
    delete Stalmap::Application::window();
}

TEST_F(VrkInfoFormTest, TheCardStandsBesideTheGridAndKeepsItsMode)
{
    {
        auto form = open(s("SELECT CODE, KRNAIM FROM Lands ORDER BY CODE"), s("Карточка"));
        form->Load();
        form->show();
        EXPECT_TRUE(form->card()->isHidden());
        form->action(s("mnuViewInCardMode"))->trigger();
        EXPECT_FALSE(form->card()->isHidden());
        ASSERT_EQ(form->card()->shownFields().size(), 2);
        EXPECT_EQ(form->card()->shownFields().at(1).caption, s("Наименование"));
        // Another list with other fields: the card follows its columns.
        form->SQLStmtAlt = s("SELECT ABC2, KRNAIM, NUM FROM Lands");
        form->findChild<QRadioButton *>(s("optSQL_1"))->setChecked(true);
        ASSERT_EQ(form->card()->shownFields().size(), 3);
        EXPECT_EQ(form->card()->shownFields().at(0).caption, s("Альфа-2"));
        form->Unload();
    }
    auto again = open(s("SELECT CODE, KRNAIM FROM Lands ORDER BY CODE"), s("Карточка"));
    again->Load();
    EXPECT_TRUE(again->action(s("mnuViewInCardMode"))->isChecked());
    // Turning the card off must be saved as well, not just turning it on; the third form finds the
    // mode unchecked.
    again->ShowCard(false);
    again->Unload();
    auto third = open(s("SELECT CODE, KRNAIM FROM Lands ORDER BY CODE"), s("Карточка"));
    third->Load();
    EXPECT_FALSE(third->action(s("mnuViewInCardMode"))->isChecked());
}

TEST_F(VrkInfoFormTest, TheAnswererChoosesThroughShowModal)
{
    // Stands in for the user inside ShowModal, which hands it the form and returns after the
    // click. There is no call of Load here: ShowModal has loaded the list and placed it on 643 by
    // then.
    VrkInfoForm::setAnswerer([](VrkInfoForm &form) { form.findChild<QPushButton *>(QStringLiteral("cmdOK"))->click(); });
    auto form = open(s("SELECT CODE, KRNAIM FROM Lands ORDER BY CODE"));
    form->InitialText = s("643");
    form->ShowModal();
    EXPECT_TRUE(form->OK);
    EXPECT_EQ(form->responseValue(s("CODE")).toString(), s("643"));
}

// The warehouse list keeps its ORDER BY, GROUP BY or missing WHERE under the condition.
TEST_F(VrkInfoFormTest, TheStoresFilterKeepsTheListsOrderGroupsAndMissingWhere)
{
    Database db;
    ASSERT_TRUE(db.open(Utilities::VrkDatabasePath()));
    // Store 1 ended in 2020 and must drop out; store 2 ends in 2030 and stays, as do 3 and 4,
    // which have no end date. The expected lists hold while the date compared with lies between
    // those two.
    ASSERT_TRUE(db.executeScript(s("CREATE TABLE STORES (NLIC VARCHAR(10), NAME VARCHAR(20), DEND DATETIME);"
                                   "INSERT INTO STORES VALUES ('3', 'В', NULL), ('1', 'А', '2020-01-01 00:00:00'),"
                                   " ('2', 'Б', '2030-01-01 00:00:00'), ('4', 'Г', NULL);")));
    struct Case
    {
        const char *sql;
        const char *expected;
    };
    // The condition has to go in ahead of GROUP BY and ORDER BY and be joined to a WHERE already
    // there. In the second case the list's own WHERE drops store 4 and the filter drops store 1,
    // so descending order gives 3,2.
    const Case cases[] = {
        {"SELECT * FROM STORES", "3,2,4"},
        {"SELECT S.NLIC, S.NAME, S.DEND FROM STORES AS S WHERE NAME <> 'Г' ORDER BY S.NLIC DESC", "3,2"},
        {"SELECT NLIC, Max(DEND) AS DEND FROM STORES GROUP BY NLIC ORDER BY NLIC", "2,3,4"},
    };
    gActiveStoresOnly = true;
    for (const Case &c : cases) {
        QString sql = s(c.sql);
        QString alt;
        QString dbName;
        // Rewrites the query in place and names the database to use. The rewritten text is then
        // run on the test's own STORES table, while for the name only its ending is checked.
        mdlClassificatorCommon::ApplyStoresFilter(sql, alt, dbName);
        EXPECT_TRUE(alt.isEmpty());
        EXPECT_TRUE(dbName.endsWith(s("STORE.db"))) << dbName.toStdString();
        auto rs = Recordset::open(db, sql);
        ASSERT_TRUE(rs) << sql.toStdString();
        QStringList got;
        for (; !rs->isEOF(); rs->moveNext())
            got << rs->value(s("NLIC")).toString();
        EXPECT_EQ(got.join(QLatin1Char(',')), s(c.expected)) << c.sql;
    }
    // With the flag off the query must come back letter for letter. The flag is global, and the
    // test ends by setting it to true again.
    gActiveStoresOnly = false;
    QString plain = s("SELECT * FROM STORES ORDER BY NLIC");
    QString alt;
    QString dbName;
    mdlClassificatorCommon::ApplyStoresFilter(plain, alt, dbName);
    EXPECT_EQ(plain, s("SELECT * FROM STORES ORDER BY NLIC"));
    gActiveStoresOnly = true;
}

} // namespace
