#include "ClassifierHome.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/db/DataControl.h"
#include "foundation/grid/TDBGrid.h"
#include "foundation/ui/BoundBoxes.h"
#include "foundation/ui/CalendarForm.h"
#include "shell/app/UtilitiesDatabaseFiles.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "reference/currency/frmAddValuta.h"
#include "reference/firms/NewFirmForm.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "shell/databases/ProgramDatabases.h"
#include "shell/settings/UtilitiesSettings.h"
#include "support/ScriptedAnswerer.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace mdlClassificatorCommon;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

// The browser answered as a user who picks the row; what the opener handed it is kept.
struct BrowserPick
{
    explicit BrowserPick(QList<QPair<QString, QVariant>> row, bool ok = true)
    {
        VrkInfoForm::setAnswerer([this, row, ok](VrkInfoForm &form) {
            ++shown;
            sql = form.SQLStmt;
            initialText = form.InitialText;
            viewOnly = form.ModeDontGiveAChoice;
            altDbName = form.AltDbName;
            form.OK = ok;
            form.Response = row;
        });
    }
    ~BrowserPick() { VrkInfoForm::setAnswerer({}); }
    int shown = 0;
    QString sql;
    QString initialText;
    QString altDbName;
    bool viewOnly = false;
};

QVariant v(const char *text) { return QString::fromUtf8(text); }

} // namespace

using ClassifierCall = ClassifierHome;

// The row of the exact object wins over a row without one; a row without an
// object serves any other object of the form and field; ";;TOPIC" forces the field.
TEST_F(ClassifierCall, TheDescriptorOfTheBoxIsFoundWithTheFallbackForAnyObject)
{
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectName", v("")}, {"ObjectDataField", v("G15C")}, {"ClfBody", v("any")}});
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectName", v("Data1")}, {"ObjectDataField", v("G15C")}, {"ClfBody", v("exact")}});
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("TOPIC")}, {"ClfBody", v("topic")}});
    QLineEdit *code = box(QStringLiteral("tCountryCode_0"), QStringLiteral("G15C"));
    struct Case
    {
        const char *spec;
        const char *body; // "" when none is found
    } cases[] = {
        {";Data1;", "exact"}, {";Other;", "any"}, {";;TOPIC", "topic"}, {";Data1;TOPIC", "topic"}, {";;NONE", ""},
        {"OTHERFORM;;", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spec);
        ClfContext context;
        BuildClassifContext(context, true, QString::fromUtf8(c.spec), &form, code);
        QString criteria;
        const bool found = FindClassifDescriptor(context, false, criteria);
        EXPECT_EQ(found, *c.body != 0);
        if (found) {
            ClfDescriptor d;
            LoadClassifDescriptor(d, context.ObjectName);
            EXPECT_EQ(d.ClfBody, s(c.body));
        }
    }
}

// The new edition of a body replaces the old one unless it is empty; an empty
// caption is the body cut before its first "NEW".
TEST_F(ClassifierCall, TheDescriptorTakesTheNewBodyAndACaptionFromTheBody)
{
    struct Case
    {
        const char *field, *body, *bodyNew, *caption;
        const char *expectedBody, *expectedCaption;
    } cases[] = {
        {"A", "SELECT * FROM KTAM1", "SELECT * FROM [KTAM1 new]", "", "SELECT * FROM [KTAM1 new]", "SELECT * FROM [KTAM1 "},
        {"B", "SELECT * FROM OKSMT", "", "", "SELECT * FROM OKSMT", "SELECT * FROM OKSMT"},
        {"C", "SELECT * FROM OKSMT", nullptr, "Страны", "SELECT * FROM OKSMT", "Страны"},
    };
    for (const Case &c : cases) {
        QMap<QString, QVariant> row {{"FormName", v("F")}, {"ObjectDataField", v(c.field)}, {"ClfBody", v(c.body)},
                                     {"FormCaption", v(c.caption)}};
        if (c.bodyNew)
            row.insert(QStringLiteral("ClfBodyNew"), v(c.bodyNew));
        descriptor(row);
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        ClfContext context {QStringLiteral("F"), QString(), s(c.field), false};
        QString criteria;
        ASSERT_TRUE(FindClassifDescriptor(context, false, criteria));
        ClfDescriptor d;
        LoadClassifDescriptor(d, QString());
        EXPECT_EQ(d.ClfBody, s(c.expectedBody));
        EXPECT_EQ(d.FormCaption, s(c.expectedCaption));
    }
}

// Without values from the form the picker gets the parameters, as far as they
// reach; a chosen row fills only the named, allowed and visible boxes.
TEST_F(ClassifierCall, TheAnswerGoesIntoTheNamedAllowedAndVisibleBoxesOnly)
{
    QLineEdit *code = box(QStringLiteral("txtCode"), QStringLiteral("F1"));
    QLineEdit *disabled = box(QStringLiteral("txtDisabled"), QStringLiteral("F2"));
    QLineEdit *hidden = box(QStringLiteral("txtHidden"), QStringLiteral("F3"));
    QLineEdit *invisible = box(QStringLiteral("txtInvisible"), QStringLiteral("F4"));
    hidden->hide();
    invisible->hide();
    ClfDescriptor d;
    d.ClfBody = QStringLiteral("SELECT KOD, BUK, KRNAIM, DATA1, KOD FROM VALNAME");
    d.ClfFields = QStringLiteral("F1;F2;F3;F4");
    d.DisabledFieldsOnForm = QStringLiteral(";F2;");
    d.HiddenFieldsOnForm = QStringLiteral(";F3;");
    BrowserPick pick({{"KOD", v("840")}, {"BUK", v("USD")}, {"KRNAIM", v("Доллар США")}, {"DATA1", v("x")}, {"E", v("y")}});
    EXPECT_EQ(OpenClassifOn(&form, code, ReturnValues, d, {QStringLiteral("84"), QStringLiteral("U")}), 1);
    EXPECT_EQ(gClfValues, QStringList({QStringLiteral("84"), QStringLiteral("U"), QString(), QString()}));
    EXPECT_EQ(pick.initialText, QStringLiteral("84"));
    EXPECT_EQ(code->text(), QStringLiteral("840"));
    EXPECT_TRUE(BoundBoxes::changed(code)); // the form saves the chosen value
    EXPECT_EQ(disabled->text(), QString());
    EXPECT_FALSE(BoundBoxes::changed(disabled));
    EXPECT_EQ(hidden->text(), s("Доллар США"));
    EXPECT_EQ(invisible->text(), QString());
}

// Values from the form; view only hands the browser no choice and writes nothing.
TEST_F(ClassifierCall, ValuesComeFromTheBoxesAndAViewOnlyCallWritesNothing)
{
    QLineEdit *code = box(QStringLiteral("txtCode"), QStringLiteral("KOD"));
    box(QStringLiteral("txtName"), QStringLiteral("NAME"));
    code->setText(QStringLiteral("978"));
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("KOD")}, {"ClfFields", v("KOD;NAME")},
                {"ClfBody", v("SELECT KOD, KRNAIM FROM VALNAME")}});
    BrowserPick pick({{"KOD", v("840")}, {"KRNAIM", v("Доллар США")}});
    EXPECT_EQ(FindAndCallClassifOn(&form, code, ViewOnly | ValuesFromForm | ReturnValues, QString()), 1);
    EXPECT_EQ(pick.initialText, QStringLiteral("978"));
    EXPECT_EQ(gClfValues, QStringList({QStringLiteral("978"), QString()}));
    EXPECT_TRUE(pick.viewOnly);
    // The answer of a view-only call is read, not written: written only when the caller asks.
    EXPECT_EQ(code->text(), QStringLiteral("840"));
    code->setText(QStringLiteral("978"));
    EXPECT_EQ(FindAndCallClassifOn(&form, code, ViewOnly | ValuesFromForm, QString()), 1);
    EXPECT_EQ(code->text(), QStringLiteral("978"));
    EXPECT_EQ(gClfResponse.value(QStringLiteral("krnaim")).toString(), s("Доллар США"));
}

// A selection of the box with the selection flag is replaced, the rest of the text kept.
TEST_F(ClassifierCall, TheSelectedTextIsReplacedWhenTheCallAsksForIt)
{
    QLineEdit *note = box(QStringLiteral("txtNote"), QStringLiteral("NOTE"));
    note->setText(QStringLiteral("до XXX включительно"));
    note->setSelection(3, 3);
    ClfDescriptor d;
    d.ClfBody = QStringLiteral("SELECT KRNAIM FROM VALNAME");
    d.ClfFields = QStringLiteral("NOTE");
    BrowserPick pick({{"KRNAIM", v("евро")}});
    OpenClassifOn(&form, note, ValuesFromForm | ReturnValues | IntoSelection, d);
    EXPECT_EQ(gClfValues, QStringList {QStringLiteral("XXX")});
    EXPECT_EQ(note->text(), s("до евро включительно"));
}

// F4 in the browser of a topic list calls the classifier of the topic, not with Shift.
TEST_F(ClassifierCall, F4InTheBrowserCallsTheClassifierOfItsTopic)
{
    onReference(QStringLiteral("CREATE TABLE Topics (CODE VARCHAR(5), KRNAIM VARCHAR(40));"
                               "INSERT INTO Topics VALUES ('01', 'Первая')"));
    descriptor({{"FormName", v("VRKINFOFORM")}, {"ObjectDataField", v("TOPIC")}, {"ClfFields", v("TOPIC")},
                {"ClfBody", v("SELECT CODE FROM Topics")}});
    VrkInfoForm browser;
    browser.FormCaption = s("Темы");
    browser.SQLStmt = s("SELECT CODE, KRNAIM FROM Topics AS ORDERS_NSI");
    browser.Load();
    browser.show();
    browser.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&browser));
    browser.grid()->setFocus();
    BrowserPick pick({}, false);
    QTest::keyClick(browser.grid(), Qt::Key_F4);
    QTest::keyClick(browser.grid(), Qt::Key_F4, Qt::ShiftModifier);
    EXPECT_EQ(pick.shown, 1);
    EXPECT_EQ(pick.sql, s("SELECT CODE FROM Topics"));
}

// Without any descriptor row F4 in a date box opens the calendar, elsewhere nothing.
TEST_F(ClassifierCall, WithoutDescriptorsADateBoxGetsTheCalendar)
{
    QLineEdit *date = box(QStringLiteral("tDate_0"), QStringLiteral("G541"));
    QLineEdit *other = box(QStringLiteral("txtOther"), QStringLiteral("G542"));
    reload();
    ASSERT_FALSE(DescriptorsReady());
    int shown = 0;
    CalendarForm::setAnswerer([&shown](CalendarForm &calendar) {
        ++shown;
        calendar.ChooseDay(5, true);
    });
    EXPECT_EQ(FindAndCallClassifOn(&form, date, ValuesFromForm | ReturnValues, QString()), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(date->text().startsWith(QStringLiteral("05.")));
    EXPECT_EQ(FindAndCallClassifOn(&form, other, ValuesFromForm | ReturnValues, QString()), 0);
    EXPECT_EQ(shown, 1);
    CalendarForm::setAnswerer({});
}

// Bodies that open nothing; the calendar's answer in words, none when it is cancelled.
TEST_F(ClassifierCall, PseudoClassifiersThatOpenNothingAndTheDateInWords)
{
    BrowserPick pick({{"X", v("1")}});
    for (const char *body : {"", "@ПРЕФЕРЕНЦИИ", "@ПРОЦЕДУРЫ", "@ДОКУМЕНТ ТЕЛЬМИР"}) {
        SCOPED_TRACE(body);
        ClfDescriptor d;
        d.ClfBody = s(body);
        EXPECT_FALSE(DispatchClassif(d, false));
    }
    EXPECT_EQ(pick.shown, 0);
    ClfDescriptor date;
    date.ClfBody = s("@ДАТА");
    CalendarForm::setAnswerer([](CalendarForm &calendar) { calendar.Command1_Click(2); });
    gClfResponse.clear();
    EXPECT_FALSE(DispatchClassif(date, false));
    EXPECT_TRUE(gClfResponse.isEmpty());
    CalendarForm::setAnswerer([](CalendarForm &calendar) { calendar.ChooseDay(5, true); });
    EXPECT_TRUE(DispatchClassif(date, false));
    EXPECT_EQ(gClfResponse.value(QStringLiteral("DATE")).toString(), s("5 декабря 2026 г."));
    CalendarForm::setAnswerer({});
}

// A firm pseudo-classifier opens the firms window on its kind; its choice is the answer.
TEST_F(ClassifierCall, AFirmListOpensTheFirmsWindow)
{
    for (const bool ok : {false, true}) {
        int shown = 0;
        NewFirmForm::setAnswerer([&](NewFirmForm &firms) {
            ++shown;
            EXPECT_EQ(firms.MainMode, 1);
            firms.OK = ok;
            firms.Response = {{QStringLiteral("NAME"), v("Шенкер")}};
        });
        ClfDescriptor d;
        d.ClfBody = s("@ИНОСТРАННЫЕ ПРЕДПРИЯТИЯ");
        gClfResponse.clear();
        EXPECT_EQ(DispatchClassif(d, false), ok);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(gClfResponse.value(QStringLiteral("NAME")).toString(), ok ? s("Шенкер") : QString());
    }
    NewFirmForm::setAnswerer({});
}

// Which firms a firm pseudo-classifier opens on, and which role filters it sets.
TEST_F(ClassifierCall, TheFirmPickerOpensOnTheKindTheCallAsksFor)
{
    QStringList foreignCountry(21);
    foreignCountry[14] = QStringLiteral("DE");
    QStringList russianCountry(21);
    russianCountry[14] = QStringLiteral("RU");
    QStringList passport = russianCountry;
    passport[17] = QStringLiteral("4509");
    struct Case
    {
        const char *body;
        quint8 type;
        const char *direction;
        QStringList values;
        int mode;
        quint8 options;
    } cases[] = {
        {"@ИНОСТРАННЫЕ ПРЕДПРИЯТИЯ", 8, "ИМ", {}, 1, 4},
        {"@ФИЗИЧЕСКИЕ ЛИЦА", 8 | 16, "ИМ", {}, 2, 4},
        {"@РОССИЙСКИЕ ПРЕДПРИЯТИЯ", 4 | 16 | 128, "ИМ", {}, 0, 2 | 16 | 128},
        {"@ПРЕДПРИЯТИЯ", 2, "ЭК", {}, 1, 0},
        {"@ПРЕДПРИЯТИЯ", 2, "ТР", {}, 1, 0},
        {"@ПРЕДПРИЯТИЯ", 2, "ИМ", {}, 0, 0},
        {"@ПРЕДПРИЯТИЯ", 1, "ИМ", {}, 1, 0},
        {"@ПРЕДПРИЯТИЯ", 1, "ЭК", {}, 0, 0},
        {"@ПРЕДПРИЯТИЯ", 0, "ИМ", foreignCountry, 1, 0},
        {"@ПРЕДПРИЯТИЯ", 0, "ИМ", russianCountry, 0, 0},
        {"@ПРЕДПРИЯТИЯ", 32, "ИМ", passport, 2, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.body) + " " + std::to_string(c.type) + " " + c.direction);
        ClfDescriptor d;
        d.ClfBody = s(c.body);
        d.ClfType = c.type;
        const FirmPickRequest r = FirmRequestFor(d, c.values, s(c.direction));
        EXPECT_EQ(r.MainMode, c.mode);
        EXPECT_EQ(r.ModeOptions, c.options);
    }
}

// A list of warehouses comes from the store database, only the licences still
// valid, whatever the body's ORDER BY; the letter joins the licence number.
TEST_F(ClassifierCall, WarehouseListsKeepTheirOrderAndGetTheLicenceLetter)
{
    gActiveStoresOnly = true;
    QString sql = QStringLiteral("SELECT * FROM STORES");
    QString alt;
    QString db;
    ApplyStoresFilter(sql, alt, db);
    EXPECT_TRUE(db.endsWith(QStringLiteral("/STORE.db")));
    EXPECT_EQ(alt, QString());
    Database store;
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(store.open(home.filePath(QStringLiteral("store.db")), create));
    ASSERT_TRUE(store.executeScript(QStringLiteral(
        "CREATE TABLE STORES (NLIC VARCHAR(20), PR_PER VARCHAR(2), TELEFS VARCHAR(20), DEND DATETIME);"
        "INSERT INTO STORES VALUES ('2', 'А', 't2', NULL), ('1', 'Б', 't1', '2030-01-01 00:00:00'),"
        "('0', 'В', 't0', '2001-01-01 00:00:00');")));
    ScriptedAnswerer answers;
    struct Case
    {
        const char *body;
        QStringList licences;
    } cases[] = {
        {"SELECT NLIC, PR_PER, TELEFS FROM STORES ORDER BY NLIC", {"1", "2"}},
        {"SELECT NLIC FROM STORES WHERE NLIC<>'1' OR PR_PER='А' ORDER BY NLIC DESC", {"2"}},
        {"SELECT NLIC FROM STORES WHERE NLIC IN (SELECT NLIC FROM STORES WHERE TELEFS<>'x') GROUP BY NLIC",
         {"1", "2"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        QString body = s(c.body);
        QString none;
        ApplyStoresFilter(body, none, db);
        std::unique_ptr<Recordset> rows;
        ASSERT_TRUE(OpenClfRecords(rows, store, body, QString()));
        QStringList licences;
        for (rows->moveFirst(); !rows->isEOF(); rows->moveNext())
            licences << rows->value(0).toString();
        EXPECT_EQ(licences, c.licences);
    }
    EXPECT_EQ(answers.shown().size(), 0);

    gStoreNumberLetter = true;
    gClfResponse.setItems({{"NLIC", v("1")}, {"TELEFS", v("t1")}, {"PR_PER", v("Б")}});
    AppendLicenceLetter();
    EXPECT_EQ(gClfResponse.key(1), QStringLiteral("NLIC"));
    EXPECT_EQ(gClfResponse.item(1).toString(), s("1Б"));
    EXPECT_EQ(gClfResponse.key(2), QStringLiteral("TELEFS"));
    gStoreNumberLetter = false;
}

// A descriptor's database is only ever one of the program's data folders.
TEST_F(ClassifierCall, AnAlternativeDatabaseIsLookedForOnlyInTheDataFolders)
{
    EXPECT_EQ(ResolveAltDbName(QStringLiteral("C:\\QEN\\NSI.MDB")), Utilities::NsiDatabasePath());
    EXPECT_EQ(ResolveAltDbName(QStringLiteral("../../") + home.filePath(QStringLiteral("nsi/NSI.db"))),
              Utilities::NsiDatabasePath());
    EXPECT_EQ(ResolveAltDbName(QStringLiteral("/etc/passwd")), QString());
}

// "Из классификатора" of the dialog that adds a currency: the classifier of the
// dialog's currency boxes fills them, the letters follow the code.
TEST_F(ClassifierCall, TheAddCurrencyDialogTakesItsCurrencyFromTheClassifier)
{
    descriptor({{"FormName", v("FRMADDVALUTA")}, {"ObjectDataField", v("CURRENCY")}, {"ClfFields", v("KOD;FNAIM")},
                {"ClfBody", v("SELECT KOD, KRNAIM FROM VALNAME")}, {"FormCaption", v("Валюты")}});
    frmAddValuta dialog;
    dialog.txtCode->setText(QStringLiteral("97"));
    BrowserPick pick({{"KOD", v("978")}, {"KRNAIM", v("Евро")}});
    dialog.cmdClassif_Click();
    EXPECT_EQ(pick.shown, 1);
    EXPECT_EQ(pick.initialText, QStringLiteral("97"));
    EXPECT_EQ(dialog.txtCode->text(), QStringLiteral("978"));
    EXPECT_EQ(dialog.txtName->text(), s("Евро"));
    EXPECT_EQ(dialog.txtABR->text(), QStringLiteral("EUR"));
}

// A descriptor's lookup columns are its own join rows with a condition, then
// those of the descriptor a numbered row refers to; a loop of references ends.
TEST_F(ClassifierCall, JoinsTakeTheRowsOfAReferredDescriptorToo)
{
    const int own = descriptor({{"FormName", v("F")}, {"ObjectDataField", v("A")}});
    const int shared = descriptor({{"FormName", v("F")}, {"ObjectDataField", v("B")}});
    join({{"clf_id", own}, {"clf_fld", v("NAME")}, {"RecordSource", v("OKSMT")}, {"JoinOn", v("KOD={KOD}")}});
    join({{"clf_id", own}, {"clf_fld", v("TYPE")}, {"UpdateConstant", v("A")}});
    join({{"clf_id", own}, {"clf_fld", QString::number(shared)}});
    join({{"clf_id", shared}, {"clf_fld", v("ROAD")}, {"RecordSource", v("StationsRoad")}, {"JoinOn", v("ID={RoadId}")}});
    join({{"clf_id", shared}, {"clf_fld", QString::number(own)}});
    ClfDescriptor d;
    LoadClassifJoins(own, d, false);
    QStringList fields;
    for (const clsUnboundColumnFetchInfo &info : d.Joins)
        fields << info.FieldName;
    EXPECT_EQ(fields, QStringList({QStringLiteral("NAME"), QStringLiteral("ROAD")}));
}

// Into a grid: the current row's visible columns, texts cut to their field's
// size; a grid that may not be changed is left alone; the picker gets the row's values.
TEST_F(ClassifierCall, TheAnswerGoesIntoTheCurrentRowOfAGridThatMayBeChanged)
{
    onReference(QStringLiteral("CREATE TABLE Docs (CODE VARCHAR(3), NAME VARCHAR(10), NOTE VARCHAR(10));"
                               "INSERT INTO Docs VALUES ('643', 'Рубль', 'n');"));
    DataControl data;
    data.database = gReferenceDb.get();
    data.recordset = Recordset::open(*gReferenceDb, QStringLiteral("SELECT CODE, NAME, NOTE FROM Docs"));
    ASSERT_TRUE(data.recordset);
    auto *grid = new TDBGrid(&form);
    grid->setObjectName(QStringLiteral("grdDocs"));
    for (const QString &name : data.recordset->fieldNames())
        grid->addColumn(name, name);
    grid->setDataSource(&data);
    grid->Columns(2).setVisible(false);
    grid->setRow(0);
    ClfDescriptor d;
    d.ClfBody = QStringLiteral("SELECT KOD, KRNAIM, KOD FROM VALNAME");
    d.ClfFields = QStringLiteral("CODE;NAME;NOTE");
    BrowserPick pick({{"KOD", v("8400")}, {"KRNAIM", v("Доллар США наличный")}, {"X", v("скрытое")}});
    grid->setAllowUpdate(false);
    OpenClassifOn(&form, grid, ValuesFromForm | ReturnValues, d);
    EXPECT_EQ(gClfValues, QStringList({QStringLiteral("643"), s("Рубль"), QStringLiteral("n")}));
    EXPECT_EQ(grid->Columns(0).Text(), QStringLiteral("643"));
    grid->setAllowUpdate(true);
    OpenClassifOn(&form, grid, ValuesFromForm | ReturnValues, d);
    EXPECT_EQ(grid->Columns(0).Text(), QStringLiteral("840"));
    EXPECT_EQ(grid->Columns(1).Text(), s("Доллар США"));
    EXPECT_EQ(grid->Columns(2).Text(), QStringLiteral("n"));
}
