/*
 * Tests of what the declaration window does with classifiers: F4 in a box, the check on leaving a
 * box, the classifier menu and the goods choosers. useDescriptorRows writes descriptor rows to the
 * system file and reopens the descriptors; these rows give the query and caption for a box or menu
 * command and the fields that a chosen row fills. Dialogs are answered by callbacks, which must be
 * installed before the key or command that opens the dialog and are cleared afterwards. The
 * results are then read from the boxes, from the messages collected in answers and from the stored
 * declaration.
 */
#include "ProgramHome.h"
#include "support/CommodityReferenceCopy.h"

#include "forms/declaration/TdFormGeneral.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/ui/CalendarForm.h"
#include "foundation/ui/DialogSeam.h"
#include "foundation/ui/OptionsDialog.h"
#include "platform/commodity/CommodityReference.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "reference/commodity/RJChooseCodeForm.h"
#include "reference/commodity/mdlRJDeclarations.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/app/ConfigForm.h"
#include "shell/settings/DirectorySettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

using Row = QMap<QString, QVariant>;

// The descriptor tables of an older system file, for a home whose file has none.
const char *const kDescriptorTables =
    "CREATE TABLE IF NOT EXISTS CLASSIF_QEN (ID INTEGER PRIMARY KEY, FormName VARCHAR(64) COLLATE JETNOCASE,"
    " ObjectName VARCHAR(64) COLLATE JETNOCASE, ObjectDataField VARCHAR(64) COLLATE JETNOCASE,"
    " ClfFields VARCHAR(255) COLLATE JETNOCASE, ClfBody TEXT COLLATE JETNOCASE, ClfCaption VARCHAR(255) COLLATE JETNOCASE,"
    " AltClfBody TEXT COLLATE JETNOCASE, AltClfCaption VARCHAR(255) COLLATE JETNOCASE,"
    " FooterDataField VARCHAR(64) COLLATE JETNOCASE, VisFieldsCount SMALLINT DEFAULT 0,"
    " FormCaption VARCHAR(255) COLLATE JETNOCASE, isArcQuery BOOLEAN DEFAULT 0, AltDbName VARCHAR(255) COLLATE JETNOCASE,"
    " AllowAddNew BOOLEAN DEFAULT 0, ClfType BYTE DEFAULT 0, RestoreDataProcName VARCHAR(64) COLLATE JETNOCASE);";

// The program's system file gets these rows in place of its own for the same form and field.
void useDescriptorRows(const QList<Row> &rows)
{
    {
        // The inner block ends this connection's life before the descriptors are reopened below. A
        // failed ASSERT_TRUE returns from this helper only, so the reopening is then skipped while
        // the calling test goes on.
        Database system;
        ASSERT_TRUE(system.open(Utilities::SystemDatabasePath()));
        ASSERT_TRUE(system.executeScript(QLatin1String(kDescriptorTables)));
        // Incremented before use, so the first row gets 90001 and the second 90002. The deletion
        // goes by form and field, not by ID, so rows of other boxes stay in the table and the new
        // IDs must not meet theirs.
        int id = 90000;
        // Taken by value because the ID is added to the row, while the caller's rows are const.
        for (Row row : rows) {
            // Two rows for the same form and field in one call would leave only the later one.
            ASSERT_TRUE(system.executeScript(
                QStringLiteral("DELETE FROM CLASSIF_QEN WHERE FormName = ?1 AND ObjectDataField = ?2"),
                {row.value(QStringLiteral("FormName")), row.value(QStringLiteral("ObjectDataField"))}));
            row.insert(QStringLiteral("ID"), ++id);
            // One numbered placeholder for each column, counted after the ID went in: a row of
            // five entries gives ?1 to ?6.
            QStringList marks;
            for (int i = 1; i <= row.size(); ++i)
                marks << QStringLiteral("?%1").arg(i);
            // QMap returns keys() and values() in the same sorted key order, so each name meets
            // its own value: for kCountryOfDispatch ?1 is ClfBody and ?5 is ID. Columns the row
            // does not name get the table's defaults.
            ASSERT_TRUE(system.executeScript(QStringLiteral("INSERT INTO CLASSIF_QEN (")
                                                 + QStringList(row.keys()).join(QLatin1Char(','))
                                                 + QStringLiteral(") VALUES (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                             row.values()));
        }
    }
    // Comes after the rows are written, so that the descriptors opened here include them.
    mdlClassificatorCommon::OpenClassifDescriptors();
}

// Decodes as UTF-8 because captions and some bodies are Cyrillic, which a Latin-1 conversion would
// garble.
QVariant v(const char *text) { return QString::fromUtf8(text); }

// ClfFields and the columns of ClfBody pair up by position: KOD goes to G15C, ABC2 to G15C_ABC2
// and KRNAIM to G15. Changing the order of one list means changing the other.
const Row kCountryOfDispatch {{"FormName", v("QENPRIMFORMNEW")}, {"ObjectDataField", v("G15C")},
                              {"ClfFields", v("G15C;G15C_ABC2;G15")},
                              {"ClfBody", v("SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD")},
                              {"FormCaption", v("Страны")}};

// The browser answered as a user who takes the row of the initial text.
struct CountryBrowser
{
    // The callback keeps a pointer to this object, so the object must stay in place until its
    // destructor clears the callback; a copy would not receive the values.
    CountryBrowser()
    {
        VrkInfoForm::setAnswerer([this](VrkInfoForm &form) {
            caption = form.FormCaption;
            initialText = form.InitialText;
            // Runs the query the form was given, so a descriptor whose SQL does not fit the
            // reference database fails here. A failed assertion leaves only the callback, before
            // OK is set.
            std::unique_ptr<Recordset> rows = Recordset::open(*gReferenceDb, form.SQLStmt, Recordset::Snapshot);
            ASSERT_TRUE(rows);
            ASSERT_TRUE(rows->findFirst(QStringLiteral("KOD='") + form.InitialText + QLatin1Char('\'')));
            ASSERT_FALSE(rows->noMatch());
            // Response takes pairs of upper-case column name and value in the order of the query,
            // here KOD, ABC2, KRNAIM.
            for (int i = 0; i < rows->fieldCount(); ++i)
                form.Response.append({rows->fieldInfo(i).name.toUpper(), rows->value(i)});
            form.OK = true;
        });
    }
    // Clears the callback even when an assertion ends the test early; otherwise it would be left
    // pointing at a destroyed object.
    ~CountryBrowser() { VrkInfoForm::setAnswerer({}); }
    QString caption;
    QString initialText;
};

} // namespace

using ClassifierCall = ProgramHome;

// F4 in the country code of box 15 opens the countries on the typed code; the
// chosen country fills the code, its letters and its name, and they are saved.
TEST_F(ClassifierCall, F4InTheCountryOfDispatchFillsCodeLettersAndName)
{
    useDescriptorRows({kCountryOfDispatch});
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *code = box<QLineEdit>("tCountryCode_0");
    type(code, QStringLiteral("276"));
    CountryBrowser browser;
    // The key goes to the widget that has the focus, not to the code box by name, so the test
    // relies on type() leaving the focus there.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    settle();
    EXPECT_EQ(answers.texts(), QStringList());
    EXPECT_EQ(browser.caption, u("Страны"));
    EXPECT_EQ(browser.initialText, QStringLiteral("276"));
    EXPECT_EQ(code->text(), QStringLiteral("276"));
    EXPECT_EQ(box<QLineEdit>("tCountryCode_3")->text(), QStringLiteral("DE"));
    EXPECT_EQ(box<QLineEdit>("tCountry_0")->text(), u("Германия"));
    // Leaves the box before saving, as a user would, so the value also passes through the handling
    // of a finished entry.
    QTest::keyClick(code, Qt::Key_Tab);
    trigger("cmdSave");
    closeDocumentWindows();
    // Joins the three fields in one string, so a single comparison covers all of them and their
    // order.
    EXPECT_EQ(stored(QStringLiteral("SELECT G15C & '/' & G15C_ABC2 & '/' & G15 FROM QENPRIM WHERE ND = ?"), {nd}),
              QVariant(u("276/DE/Германия")));
    EXPECT_EQ(answers.unexpected(), 0);
}

// With the check on, a code its classifier lacks is told when the box is left.
TEST_F(ClassifierCall, AValueOutsideItsClassifierIsToldWhenTheCheckIsOn)
{
    useDescriptorRows({kCountryOfDispatch});
    changeSettings([](ConfigForm &form) { form.Check1[1]->setChecked(true); });
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *code = box<QLineEdit>("tCountryCode_0");
    // The counter-case first: 276 is in the list and must pass silently, which ties the later
    // message to the value 999 and not to leaving the box.
    type(code, QStringLiteral("276"));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
    EXPECT_TRUE(answers.texts().isEmpty());
    type(code, QStringLiteral("999"));
    QTest::keyClick(code, Qt::Key_Tab);
    settle();
    // Compares the whole list, so a second message would fail too. The name in quotes is the
    // FormCaption of the descriptor row.
    EXPECT_EQ(answers.texts(), QStringList {u("Значение 999 не соответствует классификатору \"Страны\".")});
}

// F4 on box 33 opens the commodity chooser on the typed code; the chosen code comes back.
TEST_F(ClassifierCall, F4OnBox33TakesTheCodeFromTheCommodityChooser)
{
    // This body starts with "@" and is no query: F4 then leads to RJChooseCodeForm instead of the
    // VrkInfoForm browser.
    useDescriptorRows({{{"FormName", v("QENPRIMFORMNEW")}, {"ObjectDataField", v("G33")}, {"ClfFields", v("G33")},
                        {"ClfBody", v("@КОДЫ ТНВЭД")}}});
    UseOwnCommodityReference(home.filePath(QStringLiteral("telmir")));
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *code = box<QLineEdit>("tTnvedCode");
    type(code, QStringLiteral("0901210001"));
    QString shownOn;
    DialogSeam::Answerers<RJChooseCodeForm>::install([&shownOn](RJChooseCodeForm &chooser) {
        // Read before the loop below moves the selection, so it holds the code the chooser opened
        // on.
        shownOn = chooser.currentCode();
        // If the tree lacks 8471300000 the selection stays where it was, and the final comparison
        // of the box fails.
        for (QTreeWidgetItemIterator it(chooser.tvCodes); *it; ++it) {
            if ((*it)->text(0) == QStringLiteral("8471300000"))
                chooser.tvCodes->setCurrentItem(*it);
        }
        chooser.accept();
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    settle();
    DialogSeam::Answerers<RJChooseCodeForm>::install({});
    mdlRJDeclarations::UnloadRJ();
    EXPECT_EQ(shownOn, QStringLiteral("0901210001"));
    EXPECT_EQ(code->text(), QStringLiteral("8471300000"));
}

// Without the commodity reference F4 on box 33 says so and leaves the box as typed.
TEST_F(ClassifierCall, F4OnBox33WithoutTheCommodityReferenceSaysItIsMissing)
{
    useDescriptorRows({{{"FormName", v("QENPRIMFORMNEW")}, {"ObjectDataField", v("G33")}, {"ClfFields", v("G33")},
                        {"ClfBody", v("@КОДЫ ТНВЭД")}}});
    // Unloads first, so that a reference loaded earlier cannot answer in place of the folder set
    // on the next line, which this test never creates.
    mdlRJDeclarations::UnloadRJ();
    gRJPath = home.filePath(QStringLiteral("no-telmir"));
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *code = box<QLineEdit>("tTnvedCode");
    type(code, QStringLiteral("0901210001"));
    // The answer must be queued before the key is pressed, because the message appears while F4 is
    // being handled.
    answers.push(MessageSeam::OK);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    settle();
    ASSERT_FALSE(answers.texts().isEmpty());
    EXPECT_TRUE(answers.texts().first().startsWith(QStringLiteral("Не найден справочник"))) << answers.texts().first().toStdString();
    EXPECT_EQ(code->text(), QStringLiteral("0901210001"));
}

// Each list of the classifier menu opens for viewing only, on no form.
TEST_F(ClassifierCall, TheClassifierMenuOpensItsListsForViewingOnly)
{
    // Each entry gives the menu command to trigger and the code, query and caption of its
    // descriptor row; the code is stored as ObjectDataField under the form name NO_FORM.
    struct Item
    {
        const char *command, *code, *body, *caption;
    } items[] = {
        {"ClassMenu_1", "COUNTRIES", "SELECT KOD, ABC2, KRNAIM FROM [oksmt now]", "Страны"},
        {"ClassMenu_2", "CUSTOMS", "SELECT CODE, NAMT FROM KTAM1actual", "Таможни"},
        {"ClassMenu_3", "STATIONS_JOIN", "SELECT KOD5, NewName FROM stations5_actual", "Станции"},
        {"ClassMenu_4", "STATIONSCUSTOMS", "SELECT * FROM [gd_stations customs]", "Станции и таможни"},
        {"ClassMenu_6", "SOATO", "SELECT * FROM SOATO", "СОАТО"},
        {"ClassMenu_7", "OKATO", "SELECT * FROM OKATO", "ОКАТО"},
        {"ClassMenu_8", "CATEGORY", "SELECT * FROM CATEGORY", "Категории"},
        {"ClassMenu_9", "TRANSPORT", "SELECT * FROM [TRANSPORT New]", "Виды транспорта"},
        {"ClassMenu_10", "EDIZM", "SELECT * FROM [EDIZM New]", "Единицы измерения"},
    };
    QList<Row> rows;
    for (const Item &item : items)
        rows << Row {{"FormName", v("NO_FORM")}, {"ObjectDataField", v(item.code)}, {"ClfFields", v("")},
                     {"ClfBody", v(item.body)}, {"FormCaption", v(item.caption)}};
    // All nine rows go in with one call, so the descriptors are reopened once, before the first
    // command.
    useDescriptorRows(rows);
    for (const Item &item : items) {
        SCOPED_TRACE(item.command);
        QString caption;
        bool viewOnly = false;
        // Starts at -1 so that the check for more than 0 fails in three cases: the browser never
        // opened, its query could not be opened (-1 again), or the list is empty (0).
        int rowsListed = -1;
        // Captures this pass's locals by reference, so it is replaced on the next pass and cleared
        // after the loop. It leaves OK alone, since no choice is made here.
        VrkInfoForm::setAnswerer([&](VrkInfoForm &form) {
            caption = form.FormCaption;
            viewOnly = form.ModeDontGiveAChoice;
            std::unique_ptr<Recordset> list = Recordset::open(*gReferenceDb, form.SQLStmt, Recordset::Snapshot);
            rowsListed = list ? list->recordCount() : -1;
        });
        trigger(item.command);
        EXPECT_EQ(caption, u(item.caption));
        EXPECT_TRUE(viewOnly);
        EXPECT_GT(rowsListed, 0);
    }
    VrkInfoForm::setAnswerer({});
    EXPECT_EQ(answers.unexpected(), 0);
}

// "К товару..." lists the goods of the declaration and goes to the item taken;
// "+" by sample offers the items of this declaration and of all of them.
TEST_F(ClassifierCall, TheGoodsChoosersListTheItemsAndTakeTheChosenOne)
{
    const QString nd = newDocument(0);
    ASSERT_TRUE(declarationForm());
    // Item 1 gets one code and item 2 another. The window then stands on item 2, so the first code
    // showing again proves the move to item 1.
    type(box<QLineEdit>("tTnvedCode"), QStringLiteral("8458110000"));
    addGoodsItem();
    type(box<QLineEdit>("tTnvedCode"), QStringLiteral("8207700000"));
    QStringList captions;
    QList<QVariant> numbers;
    // One callback serves both "К товару..." and the copy by sample. It takes item 1 each time.
    VrkInfoForm::setAnswerer([&](VrkInfoForm &form) {
        captions << form.FormCaption + QLatin1Char('|') + form.MainSQLCaption + QLatin1Char('|') + form.AltSQLCaption;
        // The goods are read through the form's AltDb, not gReferenceDb as in the classifier tests
        // above.
        ASSERT_TRUE(form.AltDb);
        std::unique_ptr<Recordset> rows = Recordset::open(*form.AltDb, form.SQLStmt, Recordset::Snapshot);
        ASSERT_TRUE(rows);
        // Keeps the numbers of the latest call only; captions, in contrast, gathers one entry per
        // call.
        numbers.clear();
        for (rows->moveFirst(); !rows->isEOF(); rows->moveNext())
            numbers << rows->value(QStringLiteral("G32"));
        ASSERT_TRUE(rows->findFirst(QStringLiteral("G32=1")));
        for (int i = 0; i < rows->fieldCount(); ++i)
            form.Response.append({rows->fieldInfo(i).name.toUpper(), rows->value(i)});
        form.OK = true;
    });
    trigger("cmdGoTovar");
    EXPECT_EQ(numbers, QList<QVariant>({1, 2}));
    EXPECT_EQ(box<QLineEdit>("tTnvedCode")->text(), QStringLiteral("8458110000"));

    OptionsDialog::setAnswerer([](OptionsDialog &dialog) {
        dialog.Option1.at(1)->setChecked(true); // "ПО ОБРАЗЦУ товара"
        dialog.OKButton->click();
    });
    trigger("cmdTovar_1");
    // The first caption ends in "||" because going to an item offers no main and alternative
    // lists; copying by sample names both.
    EXPECT_EQ(captions, QStringList({u("Перейти к товару||"),
                                     u("Выбор товара для копирования|из текущей декларации|из всех деклараций")}));
    // Two items were typed and the copy of item 1 makes three.
    EXPECT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {nd}), 3);
    // A sample chooser closed without a choice adds nothing.
    VrkInfoForm::setAnswerer([](VrkInfoForm &form) { form.OK = false; });
    // OptionsDialog still answers "by sample" here; only the browser's answer has changed, so the
    // count must stay at 3.
    trigger("cmdTovar_1");
    OptionsDialog::setAnswerer({});
    VrkInfoForm::setAnswerer({});
    EXPECT_EQ(count(QStringLiteral("SELECT G32 FROM QENDOP WHERE ND=?"), {nd}), 3);
    EXPECT_EQ(answers.unexpected(), 0);
}

// Without the descriptor tables F4 in a date box still opens the calendar.
TEST_F(ClassifierCall, WithoutDescriptorsF4InADateBoxOpensTheCalendar)
{
    mdlClassificatorCommon::CloseClassifDescriptors();
    newDocument(0);
    ASSERT_TRUE(declarationForm());
    auto *date = box<QLineEdit>("tDate_1");
    // Emptied so that the calendar does not open on a date already in the box.
    type(date, QString());
    int shown = 0;
    CalendarForm::setAnswerer([&shown](CalendarForm &calendar) {
        ++shown;
        // Only the day is given; the month and year are those the calendar shows for an empty box,
        // which makes 5 into 05.12.2026.
        calendar.ChooseDay(5, true);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    settle();
    CalendarForm::setAnswerer({});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(date->text(), QStringLiteral("05.12.2026"));
}
