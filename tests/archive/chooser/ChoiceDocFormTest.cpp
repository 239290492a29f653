/*
 * Drives the document chooser through its own widgets and methods against temporary archives built
 * from the program's schema scripts. The fixture fills a working archive with a few numbered
 * documents of several kinds; a test then opens a form for a purpose and a journal kind, moves or
 * marks rows, accepts or cancels, and reads back the form's public fields, its grid and the
 * scripted message boxes. Purpose and kind must be set before the form loads, because loading
 * picks the database, query, columns and buttons. Settings travel through global variables and the
 * registry store, so a test sets them before it opens the form. Later tests add an external
 * archive or a transport database when they need one.
 */
#include "archive/chooser/FindLetterForm.h"
#include "archive/chooser/ChoiceDocForm.h"
#include "archive/chooser/ChoiceDocFormInstall.h"
#include "archive/chooser/ChoiceDocFormSelection.h"
#include "reference/classifiers/ClfCardControl.h"
#include "archive/chooser/ExtendedSearchForm.h"
#include "archive/chooser/FindFilterHost.h"
#include "foundation/grid/mdlGridFindFilter.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/AppDatabases.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/SqliteStatement.h"
#include "foundation/db/zavUtilitiesDBEngine.h"
#include "foundation/grid/GridRecordModel.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "foundation/registry/mdlRegistry.h"
#include "foundation/system/Clock.h"
#include "foundation/ui/ChooseDatesForm.h"
#include "foundation/ui/Twips.h"
#include "shell/databases/ProgramDatabases.h"
#include "window/QENMDIForm.h"
#include "shell/commands/SchemaTemplates.h"
#include "shell/settings/DirectorySettings.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"
#include "support/TestDocumentHost.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSplitter>
#include <QDir>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QAction>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Turns a UTF-8 literal into a QString. The narrow literals here hold Cyrillic, so the encoding is
// named explicitly instead of relying on a default conversion.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A working archive made from the program's schema, with documents of
// several kinds: declarations (one without goods, one with two goods items),
// TIR carnets (one with goods items 0 and 1, so its number shows twice),
// destination pages of both cases, destination TIR carnets, export pages and
// an IE015 declaration.
const char *const kArchiveRows = R"SQL(
INSERT INTO QENPRIM (ND, TypeQEN, DeclGuid, N_BLANK, G07, G022, IsTemplate) VALUES
  ('10000000/211226/00/00001', 'ЭК', 'g1', 'B1', 'R1', 'ООО Ромашка', 0),
  ('10000000/211226/00/00002', 'ЭК', 'g2', NULL, 'R2', 'ИВАНОВ', -1),
  ('10000000/211226/00/00003', 'ЭК', NULL, 'B3', NULL, 'без товаров', 0),
  ('10000000/211226/00/00004', 'ИМ', NULL, 'B4', NULL, 'импорт', 0);
INSERT INTO QENDOP (ND, G32, G3160) VALUES
  ('10000000/211226/00/00001', 1, 'первый'), ('10000000/211226/00/00001', 2, 'второй'),
  ('10000000/211226/00/00002', 1, 'один'), ('10000000/211226/00/00002', 2, 'два');
INSERT INTO QenDopPresDocs (ND, G32, DocCode, DocNum) VALUES
  ('10000000/211226/00/00001', 1, 2015, 'CMR-1'), ('10000000/211226/00/00001', 1, 3001, 'INV-1'),
  ('10000000/211226/00/00002', 2, 2015, 'CMR-2');
INSERT INTO edpistatus (DeclGuid, RegId, Actn, Step, ResultText) VALUES
  ('g1', 'REG1', 100, 777, NULL), ('g2', 'REG2', 300, 999, 'Принято с замечаниями');
INSERT INTO jTIR_XX (ND, JournalType, N_MDP) VALUES
  ('10000000/211226/00/00011', 0, 'XA1'), ('10000000/211226/00/00012', 1, 'XA2');
INSERT INTO jGDS_XX (ND, G32) VALUES
  ('10000000/211226/00/00011', 0), ('10000000/211226/00/00011', 1), ('10000000/211226/00/00011', 2);
INSERT INTO jTIR_XX_CSGNT (ND, N_TD, INN, INNR) VALUES ('10000000/211226/00/00012', 'TD-12', '7701', '7702');
INSERT INTO jPRIL6 (ND, TransitCase, G07) VALUES
  ('10000000/211226/00/00021', 'В', 'P1'), ('10000000/211226/00/00022', 'М', 'P2');
INSERT INTO jPGDS6 (ND, G32) VALUES ('10000000/211226/00/00021', 1), ('10000000/211226/00/00021', 2);
INSERT INTO jTIR6 (ND, N_MDP, IsTemplate) VALUES
  ('10000000/211226/00/00031', 'XB1', 0), ('10000000/211226/00/00032', 'XB2', -1);
INSERT INTO jGDS6 (ND, G32) VALUES ('10000000/211226/00/00031', 1), ('10000000/211226/00/00031', 2);
INSERT INTO jPRIL8 (ND, G07) VALUES ('10000000/211226/00/00041', 'E1'), ('10000000/211226/00/00042', 'E2');
INSERT INTO jPGDS8 (ND, G32) VALUES ('10000000/211226/00/00041', 1), ('10000000/211226/00/00041', 2);
INSERT INTO I15_HEADER (IE015ID, CNORNAME) VALUES ('K1', 'Отправитель'), ('K2', 'Другой');
)SQL";

// Builds the number of test document n, padded to five digits: nd(21) gives
// 10000000/211226/00/00021, the same text as in the SQL rows above. The fixed width makes text
// order equal numeric order, which the sorted lists in the tests rely on.
QString nd(int n)
{
    return QStringLiteral("10000000/211226/00/%1").arg(n, 5, 10, QLatin1Char('0'));
}

// Gives each test its own folder, archive and message script. The static helpers work on a form
// that is already loaded and reach its rows through the recordset, then bring the grid along where
// the grid's row matters.
class ChoiceDocFormTest : public ::testing::Test
{
protected:
    // Puts back the global switches that tests change, so no test inherits a filter or check from
    // the one before. gTranspDir and gSyncExternalArc are not reset here; the tests that set them
    // clear them at their end. The external archive folder is only named, not created, which the
    // test of a missing external archive depends on.
    void SetUp() override
    {
        RegistryStore::instance().reload();
        gArchiveDir = home.path();
        gExternalArchiveDir = home.filePath(QStringLiteral("ext"));
        gOnlyTemplates = false;
        gChecking = false;
        gNoWriteWithoutBlankNo = false;
        // The file is made from the program's own schema script before it is opened and filled, so
        // the journal queries meet the real tables and columns. A failed step ends the set-up, and
        // googletest then skips the test body.
        ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), home.filePath(QStringLiteral("QEN.db"))));
        ASSERT_TRUE(archive.open(home.filePath(QStringLiteral("QEN.db"))));
        ASSERT_TRUE(archive.executeScript(QString::fromUtf8(kArchiveRows)));
    }

    // Loads a form without showing it. Purpose and kind go in before Load, which reads them. With
    // the default kind of -1 the form settles the kind itself: with the main window at kind 0, a
    // form opened that way ends with nTypeArcDoc 0.
    std::unique_ptr<ChoiceDocForm> open(int purpose, int kind = -1)
    {
        auto form = std::make_unique<ChoiceDocForm>();
        form->PurposeOfSelection = purpose;
        form->nTypeArcDoc = kind;
        form->Load();
        QApplication::processEvents(); // the record count follows the first page
        return form;
    }

    // The numbers of the journal rows, sorted.
    static QStringList listed(ChoiceDocForm &form)
    {
        // Reads by row index and leaves the current row where it is. A number that stands in two
        // rows is returned twice. A form without a recordset gives an empty list, just as an empty
        // journal does, so tests that must tell the two apart also check isJournalLoaded().
        QStringList numbers;
        Recordset *rs = form.data().recordset.get();
        if (!rs)
            return numbers;
        const int field = rs->fieldIndex(QStringLiteral("ND"));
        for (int row = 0; row < rs->recordCount(); ++row)
            numbers << rs->valueAt(row, field).toString();
        numbers.sort();
        return numbers;
    }

    // Finds a column by its data field, without regard to letter case, and returns -1 when there
    // is none. Lookup columns have no data field of their own and have to be found by caption
    // instead.
    static int columnOf(ChoiceDocForm &form, const QString &field)
    {
        for (int c = 0; c < form.grid()->ColumnCount(); ++c)
            if (form.grid()->recordModel()->dataField(c).compare(field, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }

    static void moveTo(ChoiceDocForm &form, const QString &number)
    {
        // The search moves the recordset alone; followRecordset() then takes the grid to the same
        // row, so that Row() and the cell reads agree with it. Where a number stands in two rows
        // the first is taken. A failed assertion leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(form.data().recordset->findFirst(QStringLiteral("ND = '%1'").arg(number)));
        form.grid()->followRecordset();
    }

    // Marks the rows number by number, so the marks are made in the order of the argument and not
    // in journal order; the tests of SelectedND count on this. A number found in two rows marks
    // both, one that is not listed marks none, and the current row does not move.
    static void mark(ChoiceDocForm &form, const QStringList &numbers)
    {
        Recordset *rs = form.data().recordset.get();
        const int field = rs->fieldIndex(QStringLiteral("ND"));
        for (const QString &number : numbers)
            for (int row = 0; row < rs->recordCount(); ++row)
                if (rs->valueAt(row, field).toString() == number)
                    form.grid()->SelBookmarksAdd(rs->bookmarkAt(row));
    }

    // An empty external archive made from the program's schema; its file.
    static QString makeExternalArchive()
    {
        // The folder has to exist before the script can create the database in it. EXPECT is used
        // here because the fatal ASSERT macros cannot stand in a function that returns a value.
        QDir().mkpath(gExternalArchiveDir);
        const QString external = gExternalArchiveDir + QStringLiteral("/QEN.db");
        EXPECT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("QEN"), external));
        return external;
    }

    // The folder is declared first and so is destroyed last: the archive connection below closes
    // before the folder goes.
    TempHome home;
    ScriptedAnswerer answers;
    Database archive;
    TestDocumentHost host {0}; // the main window: its current kind and number
    // These two are references into host, so they must be declared after it; members are
    // initialised in the order of their declaration.
    int &mainKind = host.kind;
    QString &mainNd = host.nd;
};

TEST_F(ChoiceDocFormTest, EachKindListsOneRowPerDocumentOfItsJournal)
{
    struct Case
    {
        int kind;
        QStringList numbers;
    };
    // Several kinds share one table and differ by a column. Kinds 0 and 1 split QENPRIM by TypeQEN
    // and 100 takes both; 5 and 6 split jTIR_XX by JournalType; 9 and 14 split jPRIL6 by
    // TransitCase. Document 1 has two goods items and shows once, document 3 has none and still
    // shows. Kind 2 has no rows in the fixture.
    const QList<Case> cases {
        {0, {nd(1), nd(2), nd(3)}},
        {1, {nd(4)}},
        {2, {}},
        {100, {nd(1), nd(2), nd(3), nd(4)}},
        {5, {nd(11), nd(11)}}, // goods items 0 and 1 both join
        {6, {nd(12)}},
        {9, {nd(21)}},
        {14, {nd(22)}},
        {10, {nd(31), nd(32)}},
        {11, {nd(41), nd(42)}},
        {15, {s("K1"), s("K2")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        auto form = open(ChoiceDocForm::PurposeOpen, c.kind);
        EXPECT_TRUE(form->isJournalLoaded());
        EXPECT_EQ(listed(*form), c.numbers);
        EXPECT_EQ(form->DataBaseName, home.filePath(QStringLiteral("QEN.db")));
    }
    // A loaded journal must not have raised a message box that the script did not foresee; the
    // texts are printed so that a failure names the box.
    EXPECT_EQ(answers.unexpected(), 0) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ChoiceDocFormTest, JournalRowsCarryFirstGoodsItemStatusAndGroupedNames)
{
    auto decl = open(ChoiceDocForm::PurposeOpen, 0);
    moveTo(*decl, nd(1));
    Recordset &rs = *decl->data().recordset;
    // Document 1 has goods items 1 and 2, and its single row carries the text of item 1. The
    // status values come from the edpistatus row with the same DeclGuid, g1.
    EXPECT_EQ(rs.value(QStringLiteral("G3160")).toString(), s("первый"));
    EXPECT_EQ(rs.value(QStringLiteral("Step")).toInt(), 777);
    EXPECT_EQ(rs.value(QStringLiteral("RegId")).toString(), s("REG1"));
    moveTo(*decl, nd(3));
    // Document 3 has no goods row, so the goods column is null while the document itself stays in
    // the list.
    EXPECT_TRUE(rs.value(QStringLiteral("G3160")).isNull());
    // the find of the journal's search dialogs: Cyrillic text without regard to case
    ASSERT_TRUE(rs.findFirst(s("G022 Like '*иванов*'")));
    EXPECT_EQ(rs.value(QStringLiteral("ND")).toString(), nd(2));
    ASSERT_TRUE(rs.findFirst(s("G022 Like 'ооо ром*'")));
    EXPECT_EQ(rs.value(QStringLiteral("ND")).toString(), nd(1));

    auto all = open(ChoiceDocForm::PurposeOpen, 100);
    // The type column appears only in the list that mixes the declaration types; in the journal of
    // a single type it would repeat one value.
    EXPECT_TRUE(all->data().recordset->hasField(s("Режим")));
    EXPECT_FALSE(decl->data().recordset->hasField(s("Режим")));

    auto grouped = open(ChoiceDocForm::PurposeOpen, 10);
    const QStringList fields = grouped->data().recordset->fieldNames();
    EXPECT_TRUE(fields.contains(QStringLiteral("First_N_MDP")));
    // The grouped query returns its columns as First_ plus the name, except the number itself. The
    // lookup therefore gives First_N_MDP for N_MDP, because that field exists, and returns ND
    // unchanged.
    EXPECT_EQ(ChoiceDocForm::MayPrefixedFieldName(QStringLiteral("N_MDP"), fields), QStringLiteral("First_N_MDP"));
    EXPECT_EQ(ChoiceDocForm::MayPrefixedFieldName(QStringLiteral("ND"), fields), QStringLiteral("ND"));
    // the column shows the name without the prefix
    EXPECT_EQ(grouped->grid()->Columns(columnOf(*grouped, QStringLiteral("First_N_MDP"))).Caption(),
              QStringLiteral("N_MDP"));
}

TEST_F(ChoiceDocFormTest, RewrittenJournalQueriesReturnTheRowsOfPlainSqlite)
{
    // Each journal query against its hand-written SQLite form, row for row.
    struct Case
    {
        int kind;
        QStringList jetColumns;
        const char *sqlite;
        bool sorted;
    };
    // The sorted flag marks the case where only the set of rows is compared. The other two check
    // the order as well: the last four characters of the number descending, so document 42 comes
    // before 41, and for the carnet that shows twice the goods item ascending.
    const QList<Case> cases {
        {11, {QStringLiteral("ND"), QStringLiteral("First_G07")},
         "SELECT ND || '|' || G07 FROM jPRIL8 ORDER BY substr(ND, -4) DESC", false},
        {0, {QStringLiteral("ND"), QStringLiteral("G3160"), QStringLiteral("RegId")},
         "SELECT p.ND || '|' || ifnull(d.G3160, '') || '|' || ifnull(e.RegId, '') FROM QENPRIM p "
         "LEFT JOIN QENDOP d ON p.ND = d.ND LEFT JOIN edpistatus e ON e.DeclGuid = p.DeclGuid "
         "WHERE (d.G32 IS NULL OR d.G32 <= 1) AND p.TypeQEN = 'ЭК' ORDER BY 1", true},
        {5, {QStringLiteral("ND"), QStringLiteral("N_MDP")},
         "SELECT p.ND || '|' || p.N_MDP FROM jTIR_XX p LEFT JOIN jGDS_XX g ON p.ND = g.ND AND g.G32 <= 1 "
         "WHERE p.JournalType = 0 ORDER BY substr(p.ND, -4) DESC, g.G32", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        ChoiceDocForm::JournalQuery query;
        query.kind = c.kind;
        // The form's query text runs through Recordset, while the hand-written text goes straight
        // to SQLite further down. Any difference in joins, filters or order shows up as a
        // difference between two lists of joined strings.
        auto rs = Recordset::open(archive, ChoiceDocForm::BuildJournalSql(query), Recordset::Snapshot);
        ASSERT_TRUE(rs && rs->isOpen());
        QStringList viaJet;
        for (rs->moveFirst(); !rs->isEOF(); rs->moveNext()) {
            QStringList values;
            // A null column becomes an empty string here, which is why the hand-written query
            // wraps the joined columns in ifnull.
            for (const QString &column : c.jetColumns)
                values << rs->value(column).toString();
            viaJet << values.join(QLatin1Char('|'));
        }
        if (c.sorted)
            viaJet.sort();
        SqliteStatement plain(archive.handle(), QString::fromUtf8(c.sqlite));
        QStringList expected;
        while (plain.step())
            expected << plain.value(0).toString();
        // Two empty lists would also be equal, so at least two rows are demanded before the
        // comparison means anything.
        EXPECT_GE(viaJet.size(), 2);
        EXPECT_EQ(viaJet, expected);
    }
}

TEST_F(ChoiceDocFormTest, ExternalNumberColumnOnlyWhenTheArchiveHasIt)
{
    ChoiceDocForm::JournalQuery query;
    // Kind 10 is a grouped query, so its external number has to be wrapped in First(). Kind 15
    // keeps that number in a column of another name and renames it to ExternalND, so that the rest
    // of the form finds one name.
    query.kind = 10;
    query.withExternal = true;
    EXPECT_TRUE(ChoiceDocForm::BuildJournalSql(query).contains(QStringLiteral("First(ExternalND) AS First_ExternalND")));
    query.kind = 15;
    EXPECT_TRUE(ChoiceDocForm::BuildJournalSql(query).contains(QStringLiteral("ExternalIE015ID AS ExternalND")));
    // The same query object is reused, so this flag stays off for the checks that follow. The ship
    // name is then asked of kind 11, and kind 12, which has no journal query, gives an empty text
    // even with that flag set.
    query.withExternal = false;
    EXPECT_FALSE(ChoiceDocForm::BuildJournalSql(query).contains(QStringLiteral("External")));
    query.kind = 11;
    query.shipName = true;
    EXPECT_TRUE(ChoiceDocForm::BuildJournalSql(query).contains(QStringLiteral("First(SHIPNAME)")));
    query.kind = 12;
    EXPECT_TRUE(ChoiceDocForm::BuildJournalSql(query).isEmpty());
}

TEST_F(ChoiceDocFormTest, ExternalArchiveWithoutExternalNumberStillOpens)
{
    {
        // The inner block closes this connection before the form opens the file.
        Database db;
        ASSERT_TRUE(db.open(makeExternalArchive()));
        // The index goes first, because SQLite refuses to drop a column that an index still uses.
        // The column is then removed to stand for an external archive with an earlier structure,
        // and one row is added so that the list is seen to load.
        ASSERT_TRUE(db.executeScript(QStringLiteral("DROP INDEX jTIR6_ExternalND;"
                                                    "ALTER TABLE jTIR6 DROP COLUMN ExternalND;"
                                                    "INSERT INTO jTIR6 (ND, N_MDP) VALUES ('X/1', 'M1');")));
    }
    auto form = open(ChoiceDocForm::PurposeReadExternal, 10);
    EXPECT_TRUE(form->isJournalLoaded());
    EXPECT_EQ(listed(*form), QStringList {QStringLiteral("X/1")});
    EXPECT_FALSE(form->data().recordset->hasField(QStringLiteral("First_ExternalND")));
    EXPECT_EQ(form->windowTitle(), s("Прочитать из внешнего архива"));
    EXPECT_EQ(answers.unexpected(), 0);
}

TEST_F(ChoiceDocFormTest, MissingExternalArchiveSaysSoAndListsNothing)
{
    // No external archive has been created in this test, only its path is set. The form must
    // report that once, keep DataBaseName empty and leave the journal unloaded, and not fall back
    // to the working archive.
    auto form = open(ChoiceDocForm::PurposeReadExternal, 0);
    EXPECT_FALSE(form->isJournalLoaded());
    EXPECT_TRUE(form->DataBaseName.isEmpty());
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_EQ(answers.shown().first().text, s("Ошибка при попытке открытия внешнего архива.\r\nОбновите его структуру"));
}

TEST_F(ChoiceDocFormTest, OpensOnCurrentDocumentAndCountsMarkedRows)
{
    // The main window stands on document 2 of kind 0, and the form is opened without a kind, so
    // both the journal and the starting row have to come from the host.
    mainKind = 0;
    mainNd = nd(2);
    auto form = open(ChoiceDocForm::PurposeOpen);
    EXPECT_EQ(form->nTypeArcDoc, 0);
    EXPECT_EQ(form->data().recordset->value(QStringLiteral("ND")).toString(), nd(2));
    EXPECT_TRUE(form->journalOption(0)->isChecked());
    // The recordset counts positions from 0 and the label from 1. The position is read and not
    // written down as a number, so the check does not depend on the order of the journal.
    const int position = form->data().recordset->absolutePosition() + 1;
    EXPECT_EQ(form->recordCounter()->text(), s("Запись %1 : Всего 3").arg(position));
    mark(*form, {nd(3), nd(1)});
    // The helper adds bookmarks to the grid directly; SetVisible() is the call that refreshes the
    // window for the current row, and with it the counter text.
    form->SetVisible(0);
    EXPECT_EQ(form->recordCounter()->text(), s("Запись %1 : Всего 3 : Отмечено 2").arg(position));
}

TEST_F(ChoiceDocFormTest, MarkedRowsWinOverTheCurrentRow)
{
    auto form = open(ChoiceDocForm::PurposeWriteDisk, 0);
    moveTo(*form, nd(2));
    mark(*form, {nd(3), nd(1)});
    form->AcceptChoice();
    // Choice and SelectedND answer different questions. Choice is the current row, document 2,
    // though it is not marked; SelectedND holds the marked rows 3 and 1 in the order they were
    // marked. The list is also kept outside the form for a later caller.
    EXPECT_EQ(form->Choice, nd(2));
    EXPECT_EQ(form->SelectedND, (QStringList {nd(3), nd(1)}));
    EXPECT_EQ(ChoiceDocFormSelection::lastSelectedNds(), form->SelectedND);
    // One map is returned for each marked row, in marking order, so the first belongs to document
    // 3. A field the journal does not have is left out of the map instead of being stored as an
    // empty value.
    const QList<QVariantMap> values = form->SelectedValues({QStringLiteral("ND"), QStringLiteral("G022"),
                                                            QStringLiteral("NoSuchField")});
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[0].value(QStringLiteral("G022")).toString(), s("без товаров"));
    EXPECT_EQ(values[1].value(QStringLiteral("ND")).toString(), nd(1));
    EXPECT_FALSE(values[0].contains(QStringLiteral("NoSuchField")));
    EXPECT_GT(form->SelectedValues().first().size(), 20); // every field when none is named
}

TEST_F(ChoiceDocFormTest, SameNumberMarkedTwiceIsHeldOnceButBothRowsKeepTheirValues)
{
    auto form = open(ChoiceDocForm::PurposeWriteDisk, 5);
    // Goods items 0 and 1 of carnet 11 give two rows with one number. The number list drops the
    // repeat, since the caller works by document, while the value maps stay one per marked row.
    mark(*form, {nd(11)}); // both rows of the carnet
    ASSERT_EQ(form->grid()->SelBookmarksCount(), 2);
    form->AcceptChoice();
    EXPECT_EQ(form->SelectedND, QStringList {nd(11)});
    EXPECT_EQ(form->SelectedValues({QStringLiteral("ND")}).size(), 2);
}

TEST_F(ChoiceDocFormTest, WithoutMarksTheCurrentRowIsTheChoice)
{
    // Kind 1 holds one document, number 4, so it is the current row without any move. With nothing
    // marked, that row fills both Choice and SelectedND.
    auto form = open(ChoiceDocForm::PurposeOpen, 1);
    form->AcceptChoice();
    EXPECT_EQ(form->Choice, nd(4));
    EXPECT_EQ(form->SelectedND, QStringList {nd(4)});
    EXPECT_EQ(form->result(), QDialog::Accepted);
}

TEST_F(ChoiceDocFormTest, EmptyJournalLeavesThePresetChoice)
{
    // Kind 2 is loaded but has no rows, which differs from a journal that failed to load. Without
    // a current row AcceptChoice() has nothing to put into Choice, so the value the caller set
    // beforehand must survive.
    auto form = open(ChoiceDocForm::PurposeOpen, 2);
    EXPECT_TRUE(form->isJournalLoaded());
    EXPECT_EQ(form->recordCounter()->text(), s("Нет записей"));
    EXPECT_FALSE(form->statusButton()->isEnabled());
    form->Choice = QStringLiteral("preset");
    form->AcceptChoice();
    EXPECT_EQ(form->Choice, QStringLiteral("preset"));
    EXPECT_TRUE(form->SelectedND.isEmpty());
}

TEST_F(ChoiceDocFormTest, CancelEmptiesTheChoiceButEscapeKeepsAPresetOne)
{
    // Cancelling is an answer, "nothing chosen", and clears both results even with a row marked.
    // Esc only closes the window and leaves the caller's earlier choice standing.
    auto cancelled = open(ChoiceDocForm::PurposeOpen, 0);
    cancelled->Choice = nd(1);
    mark(*cancelled, {nd(1)});
    cancelled->CancelChoice();
    EXPECT_TRUE(cancelled->Choice.isEmpty());
    EXPECT_TRUE(cancelled->SelectedND.isEmpty());

    auto escaped = open(ChoiceDocForm::PurposeOpen, 0);
    escaped->Choice = nd(1);
    // The window has to be shown first; on a form that was never shown the later check that it is
    // not visible would hold without Esc doing anything.
    escaped->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(escaped.get(), &esc);
    EXPECT_FALSE(escaped->isVisible());
    EXPECT_EQ(escaped->Choice, nd(1));

    auto editing = open(ChoiceDocForm::PurposeOpen, 0); // Esc over an unsaved cell edit only drops the edit
    editing->show();
    const int column = columnOf(*editing, QStringLiteral("N_BLANK"));
    // Puts an unsaved text into the cell, so DataChanged() becomes true. The first Esc is spent on
    // dropping that text and the window stays; the second finds nothing to drop and closes it.
    editing->grid()->recordModel()->setCellText(editing->grid()->Row(), column, QStringLiteral("typed"));
    ASSERT_TRUE(editing->grid()->DataChanged());
    QApplication::sendEvent(editing.get(), &esc);
    EXPECT_TRUE(editing->isVisible());
    EXPECT_FALSE(editing->grid()->DataChanged());
    QApplication::sendEvent(editing.get(), &esc);
    EXPECT_FALSE(editing->isVisible());
}

TEST_F(ChoiceDocFormTest, EachPurposeSetsCaptionMainButtonAndStrips)
{
    struct Case
    {
        int purpose;
        const char *caption;
        const char *main;
        bool statusStrip, selectorStrip, selectAll;
    };
    // The purposes are the numbers held by PurposeOfSelection. Purposes 17 and 33 get no transport
    // database here, since the test looks at caption, buttons and strips and not at rows.
    const QList<Case> cases {
        {0, "Открыть документ", "Открыть", true, true, true},
        {1, "Записать на диск", "Записать", true, false, true},
        {6, "Выбор образца для создания нового документа", "Создать", true, true, false},
        {8, "Прочитать из внешнего архива", "Прочитать", false, true, true},
        {9, "Записать во внешний архив", "Записать", true, true, true},
        {10, "Открыть документ", "Открыть", true, false, true},
        {11, "Выбрать", "Выбрать", true, false, true},
        {17, "Конвертировать из железнодорожной накладной (СМГС)", "Прочитать", false, false, false},
        {33, "Конвертировать из передаточной ведомости", "Прочитать", false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.purpose);
        auto form = open(c.purpose, 0);
        EXPECT_EQ(form->windowTitle(), s(c.caption));
        EXPECT_EQ(form->mainButton()->text(), s(c.main));
        // These windows are loaded but not shown, so isVisible() would be false for every strip.
        // isHidden() tells whether the form itself hid the strip.
        EXPECT_EQ(!form->toolStrip(1)->isHidden(), c.statusStrip);
        EXPECT_EQ(!form->toolStrip(2)->isHidden(), c.selectorStrip);
        EXPECT_TRUE(form->toolStrip(3)->isHidden());
        EXPECT_EQ(form->findChild<QPushButton *>(QStringLiteral("cmdSelectAll"))->isEnabled(), c.selectAll);
    }
}

TEST_F(ChoiceDocFormTest, TirCarnetAtDestinationForcesItsJournal)
{
    // The purpose outranks the kind it was given: 0 is asked for, and the form changes nTypeArcDoc
    // to 10 and lists the destination carnets.
    auto form = open(ChoiceDocForm::PurposeTirDestination, 0);
    EXPECT_EQ(form->nTypeArcDoc, 10);
    EXPECT_EQ(listed(*form), (QStringList {nd(31), nd(32)}));
}

TEST_F(ChoiceDocFormTest, SampleJournalKeepsOnlyItsFamilyAndOptionallyTemplates)
{
    // With a declaration in the main window, the journals that can serve as a sample are limited
    // to its family: option 3 can be chosen, the carnets of option 5 cannot.
    mainKind = 0;
    auto form = open(ChoiceDocForm::PurposeSample);
    EXPECT_TRUE(form->journalOption(3)->isEnabled());
    EXPECT_FALSE(form->journalOption(5)->isEnabled());
    EXPECT_EQ(listed(*form).size(), 3);
    // Ticking the box stores the global flag and lists the journal again at once. Document 2 is
    // the only declaration of this kind with IsTemplate set, -1 in the table.
    form->onlyTemplatesBox()->setChecked(true);
    EXPECT_TRUE(gOnlyTemplates);
    EXPECT_EQ(listed(*form), QStringList {nd(2)});

    // The flag is still on from the tick above, so a newly opened form starts filtered: of carnets
    // 31 and 32 only the template, 32, is listed.
    auto carnets = open(ChoiceDocForm::PurposeSample, 10);
    EXPECT_EQ(listed(*carnets), QStringList {nd(32)});
}

TEST_F(ChoiceDocFormTest, StatusButtonShowsAndTogglesTheTemplateFlag)
{
    auto form = open(ChoiceDocForm::PurposeOpen, 0);
    moveTo(*form, nd(1));
    form->SetVisible(0);
    EXPECT_EQ(form->statusButton()->text(), s("Декларация"));
    // The toggle writes the flag to the archive and must come back to the same document, which the
    // next check confirms. The button text follows the stored state.
    form->ToggleTemplateStatus();
    EXPECT_EQ(form->data().recordset->value(QStringLiteral("ND")).toString(), nd(1));
    EXPECT_EQ(form->statusButton()->text(), s("Шаблон"));
    // Read through the fixture's own archive object and not the form's rows, so the stored value
    // is what counts. The bare IsTemplate condition accepts any non-zero value, so it does not
    // matter whether true is kept as 1 or -1.
    EXPECT_TRUE(zavUtilitiesDB::SqlSelectValue(
                    archive, QStringLiteral("SELECT Count(*) FROM QENPRIM WHERE IsTemplate AND ND = '%1'").arg(nd(1)))
                    .toInt() == 1);
    form->ToggleTemplateStatus();
    EXPECT_EQ(form->statusButton()->text(), s("Декларация"));
}

TEST_F(ChoiceDocFormTest, SwitchingJournalsListsTheOtherKindAndKeepsTheLayoutContext)
{
    auto form = open(ChoiceDocForm::PurposeOpen, 0);
    // Only nTypeArcDoc follows the click. oDocId keeps the value of the journal the window was
    // opened with, 0, so the two must not be treated as one number.
    form->journalOption(9)->click();
    EXPECT_EQ(form->nTypeArcDoc, 9);
    EXPECT_EQ(form->oDocId, 0);
    EXPECT_TRUE(form->journalOption(9)->isChecked());
    EXPECT_FALSE(form->journalOption(0)->isChecked());
    EXPECT_EQ(listed(*form), QStringList {nd(21)});
}

TEST_F(ChoiceDocFormTest, BlankNumberIsRequiredBeforeWritingDeclarations)
{
    gNoWriteWithoutBlankNo = true;
    mainKind = 0;
    auto form = open(ChoiceDocForm::PurposeWriteDisk, 0);
    moveTo(*form, nd(1));
    // Document 3 has blank B3 and document 2 has none, while the current row, document 1, has B1.
    // The check therefore has to go over the marked rows. On refusal Choice stays empty and the
    // cursor lands on the cell to be filled, in document 2.
    mark(*form, {nd(3), nd(2)});
    form->AcceptChoice();
    EXPECT_EQ(answers.texts(), QStringList {s("Требуется заполнить номер бланка декларации перед записью.")});
    EXPECT_TRUE(form->Choice.isEmpty());
    EXPECT_EQ(form->data().recordset->value(QStringLiteral("ND")).toString(), nd(2));
    EXPECT_EQ(form->grid()->Col(), columnOf(*form, QStringLiteral("N_BLANK")));

    // With the rule switched off the same window accepts. The marks outlived the refusal, so both
    // documents are returned in their marking order.
    gNoWriteWithoutBlankNo = false;
    form->AcceptChoice();
    EXPECT_EQ(form->SelectedND, (QStringList {nd(3), nd(2)}));
}

TEST_F(ChoiceDocFormTest, StatusColumnsAreCaptionedAndShowTheirTexts)
{
    auto form = open(ChoiceDocForm::PurposeOpen, 0);
    const int step = columnOf(*form, QStringLiteral("Step"));
    const int actn = columnOf(*form, QStringLiteral("Actn"));
    ASSERT_GE(step, 0);
    EXPECT_EQ(form->grid()->Columns(step).Caption(), s("ПИ. Результат"));
    EXPECT_EQ(form->grid()->Columns(actn).Caption(), s("ПИ. Действие"));
    EXPECT_FALSE(form->grid()->Columns(columnOf(*form, QStringLiteral("ResultText"))).Visible());
    form->SetVisible(0); // a second setup keeps one set of items
    // The codes stay in the data and only the column's delegate turns them into words. Step 777
    // has a text; 999 has none and is shown as the number itself.
    QAbstractItemDelegate *delegate = form->grid()->itemDelegateForColumn(step);
    ASSERT_NE(delegate, nullptr);
    auto *styled = static_cast<QStyledItemDelegate *>(delegate);
    EXPECT_EQ(styled->displayText(QStringLiteral("777"), QLocale()), s("Успешно завершено"));
    EXPECT_EQ(styled->displayText(QStringLiteral("999"), QLocale()), QStringLiteral("999"));
    EXPECT_EQ(static_cast<QStyledItemDelegate *>(form->grid()->itemDelegateForColumn(actn))
                  ->displayText(QStringLiteral("300"), QLocale()),
              s("Аннулирование"));
}

TEST_F(ChoiceDocFormTest, StepCellShowsTheResultText)
{
    auto form = open(ChoiceDocForm::PurposeOpen, 0);
    const int step = columnOf(*form, QStringLiteral("Step"));
    // Document 2 has a result text and shows it. Document 1 has a status row without one, so the
    // words for step 777 are used. Document 3 has no DeclGuid, hence no status row, and gets the
    // notice that nothing is known.
    const struct
    {
        int number;
        const char *text;
    } cases[] = {{2, "Объяснение результата: Принято с замечаниями"}, {1, "Успешно завершено"}, {3, "Нет сведений о предварительном информировании."}};
    for (const auto &c : cases) {
        moveTo(*form, nd(c.number));
        // The double click is sent as a signal, so no mouse position is needed; the row is the one
        // moveTo() has just set in the grid.
        Q_EMIT form->grid()->doubleClicked(form->grid()->model()->index(form->grid()->Row(), step));
        EXPECT_EQ(answers.texts().last(), s(c.text));
    }
}

TEST_F(ChoiceDocFormTest, JournalColumnsTakeTheirWidthsOrAreHidden)
{
    struct Case
    {
        int kind;
        const char *field;
        int twips; // 0 hidden
    };
    // The fields are named as they come from the query, so the grouped carnet number is
    // First_N_MDP and not the caption shown to the user.
    const QList<Case> cases {{0, "G022", 2200}, {0, "G07", 2500}, {0, "N_BLANK", 1300}, {0, "ND", 2200},
                             {0, "IsTemplate", 0}, {0, "DeclGuid", 0}, {100, "Режим", 700}, {9, "TransitCase", 0},
                             {10, "First_N_MDP", 2500}, {15, "IE015ID", 0}, {15, "CNORNAME", 2200}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        auto form = open(ChoiceDocForm::PurposeOpen, c.kind);
        const int index = columnOf(*form, s(c.field));
        const TDBColumn column = form->grid()->Columns(index);
        ASSERT_TRUE(column.isValid());
        EXPECT_EQ(column.Visible(), c.twips > 0);
        // A twip is 1/1440 inch, so 2200 twips make about 147 pixels at 96 dpi. The wider of that
        // and the heading's own need is expected, which keeps the check independent of the font in
        // use.
        if (c.twips > 0) { // widened where the heading needs more
            EXPECT_EQ(column.Width(),
                      std::max(Twips::toPixels(c.twips), form->grid()->horizontalHeader()->sectionSizeHint(index)));
        }
    }
}

TEST_F(ChoiceDocFormTest, LookupColumnsShowPresentedTransportDocumentsAndFindByThem)
{
    auto form = open(ChoiceDocForm::PurposeOpen, 0);
    TDBGrid &grid = *form->grid();
    int lookup = -1;
    // The column is found by its caption, because its text is looked up for each document and does
    // not come from a field of the journal query.
    for (int c = 0; c < grid.ColumnCount(); ++c)
        if (grid.Columns(c).Caption() == s("Номера транспортных документов"))
            lookup = c;
    ASSERT_GE(lookup, 0);
    // Order() is the place on screen, not the column index: the transport documents must stand
    // directly to the right of the number.
    EXPECT_EQ(grid.Columns(lookup).Order(), grid.Columns(columnOf(*form, QStringLiteral("ND"))).Order() + 1);
    const auto cellOf = [&](int number) {
        moveTo(*form, nd(number));
        return grid.model()->data(grid.model()->index(grid.Row(), lookup)).toString();
    };
    EXPECT_EQ(cellOf(1), QStringLiteral("CMR-1")); // the code-3 document is not a transport document
    EXPECT_EQ(cellOf(2), QString());              // its only one is of the second goods item
    EXPECT_EQ(cellOf(3), QString());

    // UnboundFind() is given only a text, so the column to search is the one made current here. A
    // hit moves the journal to document 1; a miss says so and leaves the journal on document 3.
    grid.setCol(lookup);
    form->UnboundFind(QStringLiteral("CMR-1"));
    EXPECT_EQ(form->data().recordset->value(QStringLiteral("ND")).toString(), nd(1));
    moveTo(*form, nd(3));
    form->UnboundFind(QStringLiteral("NOTHING"));
    EXPECT_EQ(answers.texts(), QStringList {s("Не найдено.")});
    EXPECT_EQ(form->data().recordset->value(QStringLiteral("ND")).toString(), nd(3));

    // The carnets of kind 6 have three such columns, all filled from the consignment row of
    // document 12. Columns without a data field are collected as caption and value pairs, so a
    // missing or extra column also fails the check.
    auto carnets = open(ChoiceDocForm::PurposeOpen, 6);
    QStringList captions;
    for (int c = 0; c < carnets->grid()->ColumnCount(); ++c)
        if (carnets->grid()->Columns(c).DataField().isEmpty())
            captions << carnets->grid()->Columns(c).Caption()
                     << carnets->grid()->model()->data(carnets->grid()->model()->index(0, c)).toString();
    EXPECT_EQ(captions, (QStringList {s("Номера транспортных документов"), s("TD-12"), s("ИНН отправителей"), s("7701"),
                                      s("ИНН получателей"), s("7702")}));
}

TEST_F(ChoiceDocFormTest, RecordCardFollowsTheCurrentRowAndTheViewMenu)
{
    auto form = open(ChoiceDocForm::PurposeOpen, 0);
    form->show();
    ASSERT_TRUE(form->card()->isInitialised());
    EXPECT_TRUE(form->card()->isVisible());
    // Looks the box up again at each call, since the card shows the current row. An empty string
    // comes back when the card has no box for G022.
    const auto nameBox = [&] {
        for (const auto &field : form->card()->shownFields())
            if (field.dataField == QStringLiteral("G022"))
                return static_cast<QLineEdit *>(field.box)->text();
        return QString();
    };
    moveTo(*form, nd(2));
    // Moving the recordset and the grid is not enough for the check; SetVisible() brings the card
    // to the current row.
    form->SetVisible(0);
    EXPECT_EQ(nameBox(), s("ИВАНОВ"));
    // The journal is read, not edited, through its card.
    for (const auto &field : form->card()->shownFields()) {
        if (auto *box = qobject_cast<QLineEdit *>(field.box)) {
            EXPECT_TRUE(box->isReadOnly()) << field.dataField.toStdString();
        }
    }
    form->serviceAction(s("Показывать карточку записи"))->setChecked(false);
    EXPECT_FALSE(form->card()->isVisible());
    form->CancelChoice();
}

TEST_F(ChoiceDocFormTest, ServiceMenuOffersTheSearchesOfItsPurpose)
{
    // a declaration of this workplace written today and not yet in the external archive
    const QString missing = s("10000000/") + Clock::today().toString(s("ddMMyy")) + s("/") + AppDatabases::workPlace() + s("00009");
    // The document is dated today at 14:30 and not at midnight. A period that ends "today" must
    // take in the whole day, or this row would fall outside it.
    ASSERT_TRUE(archive.execute(s("INSERT INTO QENPRIM (ND, TypeQEN, G542) VALUES (?, 'ЭК', ?)"),
                                {missing, QDateTime(Clock::today(), QTime(14, 30))}));
    ASSERT_TRUE(archive.execute(s("INSERT INTO AllDocuments (ND) VALUES (?)"), {missing}));
    int letterSearches = 0;
    FindLetterForm::setAnswerer([&](FindLetterForm &) { ++letterSearches; });
    gSyncExternalArc = true;
    struct Case
    {
        int purpose, kind;
        bool letters, wagons, external;
    };
    // Work with the external archive is switched on for all these cases, yet its reminder is
    // expected only for declarations that are opened or written to that archive. The letter
    // searches and the wagon search each belong to one purpose.
    const QList<Case> cases {
        {ChoiceDocForm::PurposeOpen, 0, false, false, true},
        {ChoiceDocForm::PurposeWriteExternal, 3, false, false, true},
        {ChoiceDocForm::PurposeOpen, 5, false, false, false}, // TIR carnets have no external reminder
        {ChoiceDocForm::PurposeWriteDisk, 0, false, false, false},
        {ChoiceDocForm::PurposeFromLetter, -1, true, false, false},
        {ChoiceDocForm::PurposeFromTrain, -1, false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(c.purpose).arg(c.kind).toStdString());
        auto form = open(c.purpose, c.kind);
        EXPECT_EQ(form->serviceAction(s("Поиск по номерам трансп. средств и накладных"))->isEnabled(), c.letters);
        EXPECT_EQ(form->serviceAction(s("Поиск по данным о поезде"))->isEnabled(), c.letters);
        // The wagon search is hidden as well as disabled outside its purpose, while the letter
        // searches above are checked only for being disabled.
        EXPECT_EQ(form->serviceAction(s("Поиск по номеру вагона"))->isVisible(), c.wagons);
        EXPECT_EQ(form->serviceAction(s("Поиск по номеру вагона"))->isEnabled(), c.wagons);
        EXPECT_EQ(form->serviceAction(s("Показать документы, не записанные во внешний архив"))->isEnabled(), c.external);
        EXPECT_EQ(!form->findChild<QLabel *>(QStringLiteral("lblExtArc"))->isHidden(), c.external);
        EXPECT_TRUE(form->serviceAction(s("Настройка фильтра")) != nullptr);
        if (c.letters) {
            form->serviceAction(s("Поиск по номерам трансп. средств и накладных"))->trigger();
            EXPECT_EQ(letterSearches, 1);
        }
        form->CancelChoice();
    }

    // Asked for the period (today, every workplace), the journal shows only the documents missing from the
    // external archive.
    FindLetterForm::setAnswerer({});
    // Answers the period window: option 1 stands for every workplace, and the dates are left as
    // the window offers them. The click on the first button accepts.
    ChooseDatesForm::setAnswerer([](ChooseDatesForm &dates) {
        dates.optWP[1]->setChecked(true);
        dates.Command1[0]->click();
    });
    auto form = open(ChoiceDocForm::PurposeOpen, 0);
    form->serviceAction(s("Показать документы, не записанные во внешний архив"))->trigger();
    EXPECT_EQ(listed(*form), QStringList {missing});
    form->CancelChoice();
    // Once it is written there, nothing is missing: the notice goes and the search says so.
    ASSERT_TRUE(archive.execute(s("UPDATE QENPRIM SET ExternalND = 'E9' WHERE ND = ?"), {missing}));
    // This answerer hides the fixture's one for the rest of the test. Its list starts empty, so
    // the comparison below sees just the one message of this search.
    ScriptedAnswerer answers({MessageSeam::OK});
    form = open(ChoiceDocForm::PurposeOpen, 0);
    EXPECT_TRUE(form->findChild<QLabel *>(QStringLiteral("lblExtArc"))->isHidden());
    form->serviceAction(s("Показать документы, не записанные во внешний архив"))->trigger();
    EXPECT_EQ(answers.texts(), QStringList {s("Нет данных, удовлетворяющих выбранному фильтру")});
    form->CancelChoice();
    ChooseDatesForm::setAnswerer({});
    // SetUp() does not reset this switch, so it is turned off here for the tests that follow.
    gSyncExternalArc = false;
}

TEST_F(ChoiceDocFormTest, EditableColumnsOnlyForDeclarationsOpenedOrWritten)
{
    // A column can be typed into only if purpose, kind and field all allow it. The blank number is
    // open in a declaration journal being opened, the name G022 beside it is not; the same blank
    // number is locked when choosing a sample, and the pages of kind 9 stay locked too.
    auto open0 = open(ChoiceDocForm::PurposeOpen, 0);
    EXPECT_FALSE(open0->grid()->Columns(columnOf(*open0, QStringLiteral("N_BLANK"))).Locked());
    EXPECT_TRUE(open0->grid()->Columns(columnOf(*open0, QStringLiteral("G022"))).Locked());
    auto sample = open(ChoiceDocForm::PurposeSample, 0);
    EXPECT_TRUE(sample->grid()->Columns(columnOf(*sample, QStringLiteral("N_BLANK"))).Locked());
    auto pages = open(ChoiceDocForm::PurposeOpen, 9);
    EXPECT_TRUE(pages->grid()->Columns(columnOf(*pages, QStringLiteral("G07"))).Locked());
}

TEST_F(ChoiceDocFormTest, EditedBlankNumberMustBeUniqueWhenCheckingIsOn)
{
    struct Case
    {
        bool checking;
        const char *text;
        bool refused;
    };
    // B3 already belongs to document 3, so giving it to document 1 is refused while checking is on
    // and accepted when it is off. Spaces count as no number and cannot be a duplicate, and NEW is
    // not in use.
    const QList<Case> cases {{true, "B3", true}, {false, "B3", false}, {true, "   ", false}, {true, "NEW", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        gChecking = c.checking;
        auto form = open(ChoiceDocForm::PurposeOpen, 0);
        moveTo(*form, nd(1));
        const int column = columnOf(*form, QStringLiteral("N_BLANK"));
        form->grid()->setCol(column);
        form->grid()->recordModel()->setCellText(form->grid()->Row(), column, s(c.text));
        bool cancel = false;
        const qsizetype before = answers.shown().size();
        // The signal is sent by hand with the old value B1; the new text was put into the cell
        // just before. The receiver answers through cancel, which is passed by reference.
        Q_EMIT form->grid()->BeforeColUpdate(column, QStringLiteral("B1"), cancel);
        // Lets queued work run before the messages are counted, so a message shown after the
        // signal returns is counted too.
        QApplication::processEvents();
        EXPECT_EQ(cancel, c.refused);
        EXPECT_EQ(answers.shown().size() > before, c.refused);
    }
}

TEST_F(ChoiceDocFormTest, TransferStatementPresetIsMarked)
{
    const QString transp = home.filePath(QStringLiteral("transp"));
    QDir().mkpath(transp);
    gTranspDir = transp;
    {
        Database db;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(transp + QStringLiteral("/TRANSP.db"), create));
        ASSERT_TRUE(db.executeScript(QStringLiteral(
            "CREATE TABLE TRAINS (DOC_ID INTEGER PRIMARY KEY, DOC_N VARCHAR(20), TRAIN VARCHAR(10), TRAIN_D DATETIME, "
            "C_FROM_N VARCHAR(10), ST_FROM_N VARCHAR(10), C_TO_N VARCHAR(10), ST_TO_N VARCHAR(10));"
            "INSERT INTO TRAINS (DOC_ID, DOC_N) VALUES (1, 'a'), (2, 'b'), (3, 'c');")));
    }
    struct Case
    {
        QStringList preset;
        int current;
        int marked;
    };
    // Preset 2 is in the list, so the journal opens on it with one mark. Preset 9 is not: nothing
    // is marked and the journal stands on its first row, statement 3, the newest.
    for (const Case &c : {Case {{QStringLiteral("2")}, 2, 1}, Case {{QStringLiteral("9")}, 3, 0}}) {
        auto form = std::make_unique<ChoiceDocForm>();
        form->PurposeOfSelection = ChoiceDocForm::PurposeFromTrain;
        // The preset must be in place before Load, which marks the matching rows; the open()
        // helper has no room for it, so the form is built here step by step.
        form->SelectedND = c.preset;
        form->Load();
        ASSERT_TRUE(form->isJournalLoaded());
        EXPECT_EQ(form->oDocId, 33);
        const TDBColumn number = form->grid()->Columns(columnOf(*form, QStringLiteral("DOC_ID")));
        EXPECT_EQ(number.Caption(), s("Архивный номер"));
        EXPECT_TRUE(form->grid()->Columns(columnOf(*form, QStringLiteral("TRAIN"))).Visible());
        EXPECT_EQ(form->data().recordset->value(QStringLiteral("DOC_ID")).toInt(), c.current);
        EXPECT_EQ(form->grid()->SelBookmarksCount(), c.marked);
        form->AcceptChoice();
        EXPECT_EQ(form->Choice, QString::number(c.current));
    }
    gTranspDir.clear();
}

TEST_F(ChoiceDocFormTest, LettersAreListedNewestFirstWithTheirFilters)
{
    const QString transp = home.filePath(QStringLiteral("transp"));
    QDir().mkpath(transp);
    gTranspDir = transp;
    // The filter by train list compares this workplace with NATUR_LIST. Only a.xml is entered for
    // 07; c.xml belongs to 08 and must not pass.
    gWorkPlace = QStringLiteral("07");
    {
        Database db;
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(transp + QStringLiteral("/TRANSP.db"), create));
        ASSERT_TRUE(db.executeScript(QString::fromUtf8(
            "CREATE TABLE POST_LETTER (ID INTEGER PRIMARY KEY, FILENAME VARCHAR(50), SENDER_ID INTEGER, RECIVER_ID INTEGER,"
            " SENDED_DATE DATETIME, RECIVED_DATE DATETIME, ND VARCHAR(50), SMGS_ID INTEGER, DIRECT SMALLINT, Status SMALLINT);"
            "CREATE TABLE POST_SENDER (Code INTEGER PRIMARY KEY, Name VARCHAR(50));"
            "CREATE TABLE InvoicePrim (ND VARCHAR(50), InvoiceNo VARCHAR(20), InvoiceDate DATETIME, G022 VARCHAR(50), G092 VARCHAR(50));"
            "CREATE TABLE SMGS (DOC_ID INTEGER PRIMARY KEY, DOC_N VARCHAR(20), G1_1 VARCHAR(50), G5_1 VARCHAR(50), G3 VARCHAR(50), G8_1 VARCHAR(50));"
            "CREATE TABLE NATUR_LIST (FILENAME VARCHAR(50), WORKPLACE VARCHAR(2), TRAIN VARCHAR(10));"
            "INSERT INTO POST_SENDER VALUES (1, 'Станция'), (2, 'Брокер');"
            "INSERT INTO SMGS (DOC_ID, DOC_N) VALUES (5, 'СМГС-5');"
            "INSERT INTO POST_LETTER (ID, FILENAME, SENDER_ID, RECIVER_ID, SMGS_ID, Status) VALUES"
            " (1, 'a.xml', 1, 2, 5, 2), (2, 'b.xml', 1, 2, NULL, 0), (3, 'c.xml', 2, 1, NULL, 1);"
            "INSERT INTO NATUR_LIST VALUES ('a.xml', '07', '101'), ('c.xml', '08', '102');")));
    }
    const QString letterKey = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\LETTER"));
    struct Case
    {
        bool natur, unprocessed;
        QStringList ids;
    };
    // Letter 1 has status 2 and is dropped by the unprocessed filter, which leaves 3 and 2. The
    // train filter leaves letter 1 alone. Together they leave nothing, because the one letter of
    // this workplace is already processed.
    const QList<Case> cases {{false, false, {"3", "2", "1"}}, {false, true, {"3", "2"}}, {true, false, {"1"}},
                             {true, true, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.natur).arg(c.unprocessed).toStdString());
        // Both filters are read from the registry when the form loads, so they are written first.
        // The tick in the window must then show the stored state.
        Registry().PutBoolean(HKEY_CURRENT_USER, letterKey, s("Фильтр по натурному листу"), c.natur);
        Registry().PutBoolean(HKEY_CURRENT_USER, letterKey, s("Показывать только необработанные письма"), c.unprocessed);
        auto form = open(ChoiceDocForm::PurposeFromLetter);
        ASSERT_TRUE(form->isJournalLoaded());
        QStringList ids;
        Recordset *rs = form->data().recordset.get();
        for (int row = 0; row < rs->recordCount(); ++row)
            ids << rs->valueAt(row, 0).toString();
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(form->oDocId, 20);
        EXPECT_EQ(form->findChild<QCheckBox *>(QStringLiteral("chkTrainFilter"))->isChecked(), c.natur);
        // The train number comes from the list entry of a.xml. With the filter off, or with no
        // letter left, the label has to be empty.
        EXPECT_EQ(form->findChild<QLabel *>(QStringLiteral("lblTrain"))->text(),
                  c.natur && !c.ids.isEmpty() ? s("Поезд №101") : QString());
    }
    Registry().PutBoolean(HKEY_CURRENT_USER, letterKey, s("Фильтр по натурному листу"), false);
    Registry().PutBoolean(HKEY_CURRENT_USER, letterKey, s("Показывать только необработанные письма"), false);
    // The name is stored with spaces around it, and the form must still find b.xml and open on it
    // and not on the newest letter, 3.
    Registry().PutString(HKEY_CURRENT_USER, letterKey, s("Последнее преобразованное в ВТТ письмо"), QStringLiteral(" b.xml "));
    auto form = open(ChoiceDocForm::PurposeFromLetter);
    EXPECT_EQ(form->data().recordset->value(QStringLiteral("FILENAME")).toString(), QStringLiteral("b.xml"));
    // The filters of the window list the letters again.
    form->findChild<QCheckBox *>(QStringLiteral("chkUnprocessedLetters"))->setChecked(true);
    // Only letters 3 and 2 are unprocessed. Clearing the box must bring letter 1 back, which shows
    // that the list is read again and not merely thinned out.
    EXPECT_EQ(form->data().recordset->recordCount(), 2);
    form->findChild<QCheckBox *>(QStringLiteral("chkUnprocessedLetters"))->setChecked(false);
    EXPECT_EQ(form->data().recordset->recordCount(), 3);
    EXPECT_FALSE(form->grid()->Columns(columnOf(*form, QStringLiteral("DOC_ID"))).Visible());
    EXPECT_FALSE(form->grid()->Columns(columnOf(*form, QStringLiteral("ND"))).Visible());
    EXPECT_EQ(form->grid()->Columns(columnOf(*form, QStringLiteral("DOC_N"))).Caption(), s("Номер СМГС"));
    // The result is letter 2, the one the journal opened on, so the current letter has survived
    // both re-readings of the list.
    form->AcceptChoice();
    EXPECT_EQ(form->Choice, QStringLiteral("2"));
    EXPECT_EQ(form->SelectedND, QStringList {QStringLiteral("2")});
    gTranspDir.clear();
    gWorkPlace.clear();
}

// The transport database made from the program's own script, with letters, their
// waybill's detail rows and a transfer statement with its wagons.
void makeLettersDatabase(const QString &folder)
{
    const QString path = folder + QStringLiteral("/TRANSP.db");
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("TRANSP"), path));
    Database db;
    ASSERT_TRUE(db.open(path));
    // The wagon rows are uneven on purpose: waybill 5 has an empty one, a null one and 52001
    // twice. Letter 1 belongs to waybill 5, letter 3 to waybill 6 with a status code of 7 that has
    // no text, and letter 2 to no waybill at all.
    ASSERT_TRUE(db.executeScript(QString::fromUtf8(
        "INSERT INTO POST_SENDER VALUES (1, 'Станция'), (2, 'Брокер');"
        "INSERT INTO SMGS (DOC_ID, DOC_N) VALUES (5, 'СМГС-5'), (6, 'СМГС-6');"
        "INSERT INTO SMGS_VAGONS (DOC_ID, VAGON) VALUES (5, '52001'), (5, ''), (5, NULL), (5, '52002'), (5, '52001'),"
        " (6, '61000');"
        "INSERT INTO SMGS_STATIONS (DOC_ID, G07NAME) VALUES (5, 'Брест');"
        "INSERT INTO POST_LETTER (ID, FILENAME, SENDER_ID, RECIVER_ID, SMGS_ID, Status) VALUES"
        " (1, 'a.xml', 1, 2, 5, 2), (2, 'b.xml', 1, 2, NULL, 0), (3, 'c.xml', 2, 1, 6, 7);"
        "INSERT INTO TRAINS (DOC_ID, DOC_N) VALUES (1, 'ПВ-1');"
        "INSERT INTO TRAINS_VAG (DOC_ID, VAGON) VALUES (1, '70001'), (1, '70002');")));
}

QStringList panelValues(ChoiceDocForm &form)
{
    QStringList values;
    // The panel may have no recordset, for example for a letter without a waybill. The loop
    // condition then stops at once and the result is an empty list.
    Recordset *rs = form.addInfoGrid()->recordset();
    for (int row = 0; rs && row < rs->recordCount(); ++row)
        values << rs->valueAt(row, 0).toString();
    return values;
}

// The lists of waybills and transfer statements open on a transport database made by the program's script.
TEST_F(ChoiceDocFormTest, EveryTransportDocumentListOpensOnTheProgramsTransportDatabase)
{
    const QString transp = home.filePath(QStringLiteral("transp"));
    QDir().mkpath(transp);
    makeLettersDatabase(transp);
    gTranspDir = transp;
    for (int purpose : {ChoiceDocForm::PurposeFromSmgs, ChoiceDocForm::PurposeFromCmr, ChoiceDocForm::PurposeFromAirWaybill,
                        ChoiceDocForm::PurposeFromTrain, ChoiceDocForm::PurposeFromLetter}) {
        // A fresh answerer for each purpose keeps the printed messages to those of the list being
        // opened.
        ScriptedAnswerer answers;
        auto form = open(purpose);
        EXPECT_TRUE(form->isJournalLoaded()) << purpose << " " << answers.texts().join(QLatin1Char('|')).toStdString();
    }
    gTranspDir.clear();
}

TEST_F(ChoiceDocFormTest, TheLetterPanelShowsTheWaybillRowsOfTheCurrentLetterAndItsStatus)
{
    const QString transp = home.filePath(QStringLiteral("transp"));
    QDir().mkpath(transp);
    makeLettersDatabase(transp);
    gTranspDir = transp;
    auto form = open(ChoiceDocForm::PurposeFromLetter);
    ASSERT_TRUE(form->isJournalLoaded());
    ASSERT_EQ(form->addInfoList()->count(), 3);
    EXPECT_EQ(form->addInfoList()->itemText(0), s("Вагоны по СМГС"));
    EXPECT_EQ(form->addInfoList()->itemText(2), s("Товары по СМГС"));
    EXPECT_FALSE(form->gridArea()->isCollapsible(0));

    struct Row { int position; QStringList wagons; QString status; };
    // Newest first: letter 3 (waybill 6, a code without a text keeps the label), 2 (no waybill), 1.
    const QList<Row> rows {{0, {QStringLiteral("61000")}, QString()},
                           {1, {}, s("Не обработано")},
                           // DISTINCTROW keeps rows that differ outside the list: the wagon twice
                           {2, {QStringLiteral("52001"), QStringLiteral("52002"), QStringLiteral("52001")},
                            s("Обработано")},
                           {0, {QStringLiteral("61000")}, s("Обработано")}};
    // The first and the last entry are the same letter, with status 7. At first the label is still
    // empty; the second time it follows letter 1 and keeps that letter's text. The expected status
    // therefore depends on the order of these entries.
    for (const Row &r : rows) {
        SCOPED_TRACE(r.position);
        form->data().recordset->setAbsolutePosition(r.position);
        form->grid()->followRecordset();
        // This call refreshes both the panel and the status label for the row just set. It is
        // given the form's own oDocId, as for the other kinds.
        form->SetVisible(form->oDocId);
        EXPECT_EQ(panelValues(*form), r.wagons);
        EXPECT_EQ(form->letterStatusLabel()->text(), r.status);
    }
    // The second entry of the list shows stations instead of wagons. Letter 1, at position 2, has
    // waybill 5, whose one station row is expected.
    form->addInfoList()->setCurrentIndex(1);
    form->data().recordset->setAbsolutePosition(2);
    form->SetVisible(form->oDocId);
    EXPECT_EQ(panelValues(*form), QStringList {s("Брест")});

    // Both filters and no row: no status, no panel grid; the clicks are kept for the next time.
    gWorkPlace = QStringLiteral("07");
    // Letters 3 and 2 pass this filter. The train filter then removes them too, since no train
    // list was entered in this database.
    form->findChild<QCheckBox *>(QStringLiteral("chkUnprocessedLetters"))->setChecked(true);
    form->findChild<QCheckBox *>(QStringLiteral("chkTrainFilter"))->setChecked(true);
    EXPECT_EQ(form->data().recordset->recordCount(), 0);
    EXPECT_EQ(form->letterStatusLabel()->text(), QString());
    // The window is not shown, so visibility is asked relative to the form: whether the grid would
    // appear if the form did.
    EXPECT_FALSE(form->addInfoGrid()->isVisibleTo(form.get()));
    const QString letterKey = mdlRegistry::GetProgramKeyPath(QStringLiteral("MAIN\\LETTER"));
    EXPECT_TRUE(Registry().GetValueAsBoolean(HKEY_CURRENT_USER, letterKey, s("Фильтр по натурному листу"), false));
    EXPECT_TRUE(Registry().GetValueAsBoolean(HKEY_CURRENT_USER, letterKey, s("Показывать только необработанные письма"),
                                             false));
    // The clicks above were stored, so they are taken back; otherwise a letter list opened later
    // would start filtered.
    Registry().PutBoolean(HKEY_CURRENT_USER, letterKey, s("Фильтр по натурному листу"), false);
    Registry().PutBoolean(HKEY_CURRENT_USER, letterKey, s("Показывать только необработанные письма"), false);

    // A transfer statement shows its wagons; other journals have no panel.
    auto trains = open(ChoiceDocForm::PurposeFromTrain);
    ASSERT_EQ(trains->addInfoList()->count(), 1);
    EXPECT_EQ(panelValues(*trains), (QStringList {QStringLiteral("70001"), QStringLiteral("70002")}));
    EXPECT_EQ(trains->letterStatusLabel()->text(), QString());
    gTranspDir.clear();
    gWorkPlace.clear();
    auto journal = open(ChoiceDocForm::PurposeOpen, 0);
    EXPECT_EQ(journal->addInfoList()->count(), 0);
    EXPECT_FALSE(journal->addInfoList()->isVisibleTo(journal.get()));
}

TEST_F(ChoiceDocFormTest, AWagonFoundMovesTheJournalToItsStatementAndMarksItInThePanel)
{
    const QString transp = home.filePath(QStringLiteral("transp"));
    QDir().mkpath(transp);
    makeLettersDatabase(transp);
    {
        // The second statement is needed so that the journal starts on another row than the one
        // searched for. Only then does the move from statement 2 to statement 1 prove anything.
        Database db;
        ASSERT_TRUE(db.open(transp + QStringLiteral("/TRANSP.db")));
        ASSERT_TRUE(db.executeScript(QStringLiteral("INSERT INTO TRAINS (DOC_ID, DOC_N) VALUES (2, 'ПВ-2');"
                                                    "INSERT INTO TRAINS_VAG (DOC_ID, VAGON) VALUES (2, '80001');")));
    }
    gTranspDir = transp;
    auto form = open(ChoiceDocForm::PurposeFromTrain);
    ASSERT_EQ(form->data().recordset->value(QStringLiteral("DOC_ID")).toInt(), 2); // newest first
    QString caption;
    // Takes the place of the search dialog. It receives the same request, does the finding itself
    // and returns no text. It writes to a local variable, so it is removed right after the search.
    mdlGrid::SetFieldDialogOpener([&](const FindFilterRequest &request) -> std::optional<QString> {
        caption = request.Caption;
        // As the dialog does: find the wagon and show the found row.
        EXPECT_TRUE(request.FindData->recordset->findFirst(QStringLiteral("VAGON='70002'")));
        FindFilterHost::ShowCurrentRecord(request.FindForm, *request.FindData);
        return std::nullopt;
    });
    form->FindByWagonNumber();
    mdlGrid::SetFieldDialogOpener({});
    EXPECT_EQ(caption, s("Поиск по полю Номер вагона"));
    // Wagon 70002 belongs to statement 1. The journal moves there, the panel is filled with that
    // statement's wagons, and in it the found wagon is both marked and current.
    EXPECT_EQ(form->data().recordset->value(QStringLiteral("DOC_ID")).toInt(), 1);
    EXPECT_EQ(panelValues(*form), (QStringList {QStringLiteral("70001"), QStringLiteral("70002")}));
    ASSERT_EQ(form->addInfoGrid()->SelBookmarksCount(), 1);
    EXPECT_EQ(form->addInfoGrid()->recordset()->value(QStringLiteral("VAGON")).toString(), QStringLiteral("70002"));
    EXPECT_FALSE(form->wagonSearchData().recordset); // the search rows go with the dialog
    gTranspDir.clear();
}

TEST(ChoiceDocFormAddInfo, TheCriteriaPlaceholderTakesTheLinksOfTheRowInAnyLetterCase)
{
    TempHome home;
    Database db;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("t.db")), create));
    // The row holds the two awkward values: a null link, and a name with an apostrophe, which
    // would end an SQL string early if it were not doubled.
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE L (SMGS_ID INTEGER, NAME VARCHAR(10));"
                                                "INSERT INTO L VALUES (NULL, 'O''Brien');")));
    auto row = Recordset::open(db, QStringLiteral("SELECT * FROM L"));
    ASSERT_TRUE(row && row->hasCurrent());
    // Each pair links a field of the letter row to a field of the detail query. The third pair
    // names no second field, so that an empty partner is tried as well.
    const ChoiceDocForm::AddInfoItem item {QStringLiteral("x"), QStringLiteral("SELECT * FROM D [criteria] ORDER BY ID"),
                                           {{QStringLiteral("SMGS_ID"), QStringLiteral("DOC_ID")},
                                            {QStringLiteral("NAME"), QStringLiteral("WHO")},
                                            {QStringLiteral("NAME"), QString()}}};
    const QString sql = ChoiceDocForm::AddInfoSql(item, *row);
    // The two spaces are expected: one stood before the placeholder and one begins the inserted
    // condition. DOC_ID must appear although the row's value for it is null.
    EXPECT_TRUE(sql.startsWith(QStringLiteral("SELECT * FROM D  WHERE "))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("O''Brien"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("DOC_ID"))) << sql.toStdString();
    EXPECT_FALSE(sql.contains(QStringLiteral("[criteria]")));
    // A missing status and an undefined one are kept apart: null gives no text at all, while -1
    // has words of its own.
    EXPECT_EQ(ChoiceDocForm::LetterStatusText(QVariant()), QString());
    EXPECT_EQ(ChoiceDocForm::LetterStatusText(-1), s("Статус не определен"));
    EXPECT_EQ(ChoiceDocForm::LetterStatusText(1), s("Послан запрос"));
}

TEST_F(ChoiceDocFormTest, ShellHooksHandTheChoiceBack)
{
    const DialogSeam::ModalRun modalRun; // answered through its widgets
    const auto answerWith = [](const std::function<void(ChoiceDocForm &)> &act) {
        // The calls under test return only when the dialog closes, so the answer is queued
        // beforehand and runs inside the dialog's own event loop. The action is captured by value,
        // because this lambda has already returned by then.
        QTimer::singleShot(0, [act] {
            auto *form = qobject_cast<ChoiceDocForm *>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            act(*form);
        });
    };
    answerWith([](ChoiceDocForm &form) {
        mark(form, {nd(1), nd(2)});
        form.AcceptChoice();
    });
    EXPECT_EQ(ChoiceDocFormRuns::ChooseDocumentNds(11, 0, false), (QStringList {nd(1), nd(2)}));

    // The structure carries values both ways. It goes in with kind 0 and document 3, the user
    // switches to journal 1, and it comes back with kind 1 and its only document, 4. The last run
    // starts from those values, and cancelling empties the choice.
    ChoiceDocFormRuns::DocumentChoice choice;
    choice.kind = 0;
    choice.choice = nd(3);
    answerWith([](ChoiceDocForm &form) { form.journalOption(1)->click(), form.AcceptChoice(); });
    ChoiceDocFormRuns::ChooseDocument(choice);
    EXPECT_EQ(choice.kind, 1);
    EXPECT_EQ(choice.choice, nd(4));

    answerWith([](ChoiceDocForm &form) { form.CancelChoice(); });
    ChoiceDocFormRuns::ChooseDocument(choice);
    EXPECT_TRUE(choice.choice.isEmpty());
}

// The extended search driven from the chooser's menu: each press of the
// search button lands the journal on the document of the match.
TEST_F(ChoiceDocFormTest, ExtendedSearchStepsTheJournalThroughEachMatch)
{
    auto form = open(ChoiceDocForm::PurposeOpen, 0);
    moveTo(*form, nd(1));
    QStringList landed;
    QStringList results;
    ExtendedSearchForm::setAnswerer([&](ExtendedSearchForm &search) {
        // The letter occurs in the headers of documents 2 and 3, in both goods texts of document 1
        // and in the second of document 2. That makes five matches, so the sixth press finds
        // nothing and leaves the journal on document 2.
        search.txtSearch->setText(s("в"));
        for (int press = 0; press < 6; ++press) {
            search.cmdSearch_Click();
            landed << form->data().recordset->value(QStringLiteral("ND")).toString();
            // Only the first line of the result is kept; it names the document and the part of it
            // where the match was found.
            results << search.txtResult->toPlainText().section(QLatin1Char('\n'), 0, 0);
        }
        search.txtSearch->setText(s("импорт")); // a document of another journal
        search.cmdSearch_Click();
        landed << form->data().recordset->value(QStringLiteral("ND")).toString();
        search.cmdClose_Click();
    });
    form->serviceAction(s("Расширенный поиск в архиве"))->trigger();
    ExtendedSearchForm::setAnswerer({});
    // Header matches of the second and third documents, then goods: two items of the first,
    // one of the second; past the last one the journal stays where it was.
    EXPECT_EQ(landed, (QStringList {nd(2), nd(3), nd(1), nd(1), nd(2), nd(2), nd(2)}));
    EXPECT_EQ(results.first(), s("ТД № %1. Основная часть").arg(nd(2)));
    EXPECT_EQ(results.value(2), s("ТД № %1. Сведения о товарах").arg(nd(1)));
    EXPECT_TRUE(answers.texts().contains(s("Строка не найдена")));
    // The search moves the recordset, and the grid must have followed, or the highlighted row
    // would differ from the document just found.
    EXPECT_EQ(form->grid()->currentIndex().row(), form->data().recordset->absolutePosition());
}

// The chooser's "Удалить": the marked documents go with their goods and
// their presented documents, one held at another workplace stays, and the
// journal is read again.
TEST_F(ChoiceDocFormTest, DeleteRemovesMarkedDocumentsButNotOneHeldElsewhere)
{
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db"))));
    // This workplace is 00 and the lock entered below belongs to 03, so document 2 counts as held
    // by someone else.
    gWorkPlace = QStringLiteral("00");
    ASSERT_TRUE(archive.execute(QStringLiteral("INSERT INTO NET_LOCKS (WorkPlace, DocId, ND) VALUES ('03', 0, ?1)"),
                                {nd(2)}));
    auto form = open(ChoiceDocForm::PurposeOpen, 0);
    ASSERT_TRUE(form->deleteButton()->isEnabled());
    mark(*form, {nd(1), nd(2), nd(3)});
    // Answering No must change nothing: the documents stay, and so do the three marks, which the
    // second attempt then uses without marking again.
    answers.push(MessageSeam::No);
    form->deleteButton()->click();
    EXPECT_EQ(listed(*form), (QStringList {nd(1), nd(2), nd(3)}));
    EXPECT_EQ(form->grid()->SelBookmarksCount(), 3);

    answers.push(MessageSeam::Yes);
    answers.push(MessageSeam::OK);
    form->deleteButton()->click();
    // Index 2 is the third message of the test: the question answered No, the question answered
    // Yes, then the notice about the held document. One refused document does not stop the
    // deletion of the other two.
    EXPECT_EQ(answers.texts().value(2),
              s("Документ № %1 занят пользователем на рабочем месте '03' и не может быть удален.").arg(nd(2)));
    EXPECT_EQ(listed(*form), QStringList {nd(2)});
    // Document 2 is still listed but no longer marked, so a further press cannot act on marks left
    // from this run.
    EXPECT_EQ(form->grid()->SelBookmarksCount(), 0);
    EXPECT_EQ(form->grid()->recordModel()->rowCount(), 1);
    // Counts what is left of documents 1 and 3 in a table. A query that fails gives -1, so it
    // cannot pass for an empty result.
    const auto left = [this](const char *table) {
        const auto rs = Recordset::open(archive, s("SELECT Count(*) FROM %1 WHERE ND IN (?1, ?2)").arg(s(table)),
                                        Recordset::Snapshot, {nd(1), nd(3)});
        return rs && rs->hasCurrent() ? rs->value(0).toInt() : -1;
    };
    for (const char *table : {"QENPRIM", "QENDOP", "QenDopPresDocs"})
        EXPECT_EQ(left(table), 0) << table;
    // The global connection would outlive the fixture, so it is closed while the temporary folder
    // still exists.
    gArchiveDb.reset();
}

TEST_F(ChoiceDocFormTest, DeleteIsOfferedOnlyWhereTheListIsAnArchiveJournal)
{
    struct Case
    {
        int purpose;
        bool activeExternalWork;
        bool enabled;
    };
    // The button stays in view for each of these purposes and is only disabled where the rows are
    // files or transport documents. For the external archive it depends on the switch: allowed
    // while synchronised work with it is off, refused while it is on.
    for (const Case &c : {Case {ChoiceDocForm::PurposeOpen, false, true}, Case {ChoiceDocForm::PurposeSample, false, true},
                          Case {ChoiceDocForm::PurposeReadDisk, false, false},
                          Case {ChoiceDocForm::PurposeFromSmgs, false, false},
                          Case {ChoiceDocForm::PurposeReadExternal, false, true},
                          Case {ChoiceDocForm::PurposeReadExternal, true, false}}) {
        gSyncExternalArc = c.activeExternalWork;
        auto form = open(c.purpose, 0);
        EXPECT_FALSE(form->deleteButton()->isHidden()) << c.purpose;
        EXPECT_EQ(form->deleteButton()->isEnabled(), c.enabled) << c.purpose << c.activeExternalWork;
    }
    gSyncExternalArc = false;
}

// The list of the external archive is searched and deleted from there, never
// in the working archive that holds documents of the same numbers.
TEST_F(ChoiceDocFormTest, ExternalArchiveListSearchesAndDeletesInTheExternalArchive)
{
    Database externalDb;
    ASSERT_TRUE(externalDb.open(makeExternalArchive()));
    // Number 31 exists in both archives on purpose, so a deletion that went to the wrong database
    // would show. X/2 exists only in the external one.
    ASSERT_TRUE(externalDb.execute(QStringLiteral("INSERT INTO jTIR6 (ND, N_MDP) VALUES (?1, 'XB1'), ('X/2', 'внешний')"),
                                   {nd(31)}));
    gArchiveDb = std::make_unique<Database>();
    ASSERT_TRUE(gArchiveDb->open(home.filePath(QStringLiteral("QEN.db"))));
    auto form = open(ChoiceDocForm::PurposeReadExternal, 10);
    ASSERT_EQ(listed(*form), (QStringList {nd(31), QStringLiteral("X/2")}));

    Database *searched = nullptr;
    QList<clsExtendedSearch> sections;
    // Fills in the database to be searched and the sections to search. The pointer must be the
    // database the form's list was read from, otherwise matches would be found that the list does
    // not hold.
    form->InitExtendedSearch(searched, sections);
    EXPECT_EQ(searched, form->data().database);
    ASSERT_EQ(sections.size(), 1);
    // Hands the form a match as the search window would: table, field, found text and the
    // document's key. The journal has to move to that key.
    form->OnExtendedSearchMatchFound(QStringLiteral("jTIR6"), QStringLiteral("N_MDP"), s("внешний"), {QStringLiteral("X/2")});
    EXPECT_EQ(form->data().recordset->value(QStringLiteral("ND")).toString(), QStringLiteral("X/2"));

    moveTo(*form, nd(31));
    answers.push(MessageSeam::Yes);
    form->deleteButton()->click();
    EXPECT_EQ(listed(*form), QStringList {QStringLiteral("X/2")});
    // Asks the working archive itself: its carnet 31 must still be there after the one of the same
    // number was deleted from the external archive.
    const auto working = Recordset::open(archive, QStringLiteral("SELECT Count(*) FROM jTIR6 WHERE ND = ?1"),
                                         Recordset::Snapshot, {nd(31)});
    EXPECT_EQ(working->value(0).toInt(), 1);
    gArchiveDb.reset();
}

} // namespace
