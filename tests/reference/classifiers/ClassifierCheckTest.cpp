/*
 * Drives the classifier functions against the databases that the fixture sets up: binding of
 * system names in a classifier body, the check of a box's value, enrichment from a closing form,
 * pasting of a constant and the restore command. The checking and enriching tests first store
 * descriptor rows for the form TESTFORM and then create boxes bound to the same data fields, so
 * form name and field together lead from a box to its classifier. Scripted answerers take the
 * place of dialogs, and their recorded texts show whether the user would have been told anything.
 */
#include "ClassifierHome.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "reference/classifiers/VrkInfoForm.h"
#include "reference/classifiers/clsClassifRestore.h"
#include "reference/classifiers/mdlClassificatorCommon.h"
#include "shell/databases/ProgramDatabases.h"
#include "support/ScriptedAnswerer.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

using namespace mdlClassificatorCommon;

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }
QVariant v(const char *text) { return QString::fromUtf8(text); }
// A set flag is stored as -1, while the descriptor table's flags default to 0, so a row that does
// not name a flag has it off.
QVariant yes() { return -1; }

} // namespace

using ClassifierCheck = ClassifierHome;

// The four system names become bound parameters, in any case, each name one
// parameter; a name inside a literal stays text.
TEST_F(ClassifierCheck, SystemNamesOfABodyAreBoundNeverPasted)
{
    QVariantList values;
    // Numbers are given by first appearance: [wp] is ?1 and [ActDate] is ?2. The quoted '[ND]' is
    // skipped without using up a number, so [InitialText] is ?3, and [initialtext] reuses ?3
    // instead of adding a fourth value.
    const QString sql = BindClfParameters(
        QStringLiteral("SELECT * FROM T WHERE W=[wp] AND D<=[ActDate] AND N='[ND]' AND K=[InitialText] OR Z=[initialtext]"),
        QStringLiteral("O'Neil"), values);
    EXPECT_EQ(sql, QStringLiteral("SELECT * FROM T WHERE W=?1 AND D<=?2 AND N='[ND]' AND K=?3 OR Z=?3"));
    ASSERT_EQ(values.size(), 3);
    // The workplace number comes from gWorkPlace, which the fixture sets to 01.
    EXPECT_EQ(values.at(0).toString(), QStringLiteral("01"));
    EXPECT_EQ(values.at(1).toDate(), QDate(2026, 12, 21));
    EXPECT_EQ(values.at(2).toString(), QStringLiteral("O'Neil"));

    // The rows make each condition count. With the date expected above, 21 December 2026, the
    // O'Neil row of the 20th passes and that of the 22nd does not, and Smith fails on the name,
    // which leaves one record. The quote is doubled here because this is literal SQL; as a bound
    // value the name is passed as it is.
    onReference(QStringLiteral("CREATE TABLE Names (N VARCHAR(20), WP VARCHAR(2), D DATETIME);"
                               "INSERT INTO Names VALUES ('O''Neil', '01', '2026-12-20 00:00:00'),"
                               "('O''Neil', '01', '2026-12-22 00:00:00'), ('Smith', '01', NULL);"));
    std::unique_ptr<Recordset> rows;
    ASSERT_TRUE(OpenClfRecords(rows, *gReferenceDb,
                               QStringLiteral("SELECT N FROM Names WHERE N=[InitialText] AND WP=[WP] AND D<=[ActDate]"),
                               QStringLiteral("O'Neil")));
    EXPECT_EQ(rows->recordCount(), 1);
}

// A box's value against its classifier: the key field, a field further on
// (queried with the form's key value), the first characters of a short box, and
// a text typed into a numeric field, which matches nothing and breaks nothing.
TEST_F(ClassifierCheck, ABoxValueIsCheckedAgainstItsClassifier)
{
    onReference(QStringLiteral("CREATE TABLE Nums (N INTEGER, NAME VARCHAR(20)); INSERT INTO Nums VALUES (5, 'пять');"));
    // The field is the first of ClfFields, so its value is looked for in the whole body. The
    // caption carries trailing blanks that the expected message does not have, so they must be
    // trimmed.
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("KOD")}, {"ClfFields", v("KOD;BUK")},
                {"ClfBody", v("SELECT KOD, BUK FROM VALNAME")}, {"FormCaption", v("Валюты  ")}});
    // BUK comes second in ClfFields, so the body is narrowed by [InitialText], which takes the
    // form's KOD value. The letters are then right or wrong for that code only.
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("BUK")}, {"ClfFields", v("KOD;BUK")},
                {"ClfBody", v("SELECT KOD, BUK FROM VALNAME WHERE KOD=[InitialText]")}, {"FormCaption", v("Валюты")}});
    // The body's column is called KRNAIM and the field COUNTRY, so the comparison cannot rely on
    // the two names being equal.
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("COUNTRY")}, {"ClfFields", v("COUNTRY")},
                {"ClfBody", v("SELECT KRNAIM FROM OKSMT")}, {"FormCaption", v("Страны")}});
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("N")}, {"ClfFields", v("N")},
                {"ClfBody", v("SELECT N FROM Nums")}, {"FormCaption", v("Числа")}});
    QLineEdit *code = box(QStringLiteral("txtCode"), QStringLiteral("KOD"));
    QLineEdit *letters = box(QStringLiteral("txtLetters"), QStringLiteral("BUK"));
    QLineEdit *country = box(QStringLiteral("txtCountry"), QStringLiteral("COUNTRY"));
    // The limit makes the five letters "Герма" a full box, which is compared with as many first
    // characters of a country name instead of the whole name.
    country->setMaxLength(5);
    QLineEdit *number = box(QStringLiteral("txtNumber"), QStringLiteral("N"));
    // The code column is the KOD value that stands on the form during the check. It decides the
    // two letters cases: USD is found with 840 and refused with 978, although the typed text is
    // the same.
    struct Case
    {
        QLineEdit *box;
        const char *code;
        const char *text;
        bool found;
        const char *message;
    } cases[] = {
        {code, "840", "840", true, nullptr},
        {code, "999", "999", false, "Значение 999 не соответствует классификатору \"Валюты\"."},
        {letters, "840", "USD", true, nullptr},
        {letters, "978", "USD", false, "Значение USD не соответствует классификатору \"Валюты\"."},
        {country, "", "Герма", true, nullptr},
        {number, "", "5", true, nullptr},
        {number, "", "5 OR 1=1", false, "Значение 5 OR 1=1 не соответствует классификатору \"Числа\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The code goes in first, because the check of the letters box reads it from the form.
        // Where the checked box is the code box itself, the next line writes the same text again.
        code->setText(s(c.code));
        c.box->setText(s(c.text));
        // A new answerer for each case keeps the messages of one case out of the next comparison.
        ScriptedAnswerer answers;
        EXPECT_EQ(CheckByClassif(&form, c.box, false), c.found);
        EXPECT_EQ(answers.texts(), c.message ? QStringList {s(c.message)} : QStringList());
    }
}

// Nothing to check: no message and no answer.
TEST_F(ClassifierCheck, EmptyUnlistedAndArchiveBoxesAreNotChecked)
{
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("OTHER")}, {"ClfFields", v("KOD")},
                {"ClfBody", v("SELECT KOD FROM VALNAME")}});
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("ND")}, {"ClfFields", v("ND")},
                {"ClfBody", v("SELECT ND FROM QENPRIM")}, {"isArcQuery", yes()}});
    // This descriptor is an ordinary one that would be checked, so only the box's being empty
    // keeps it from being looked up.
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("KOD")}, {"ClfFields", v("KOD")},
                {"ClfBody", v("SELECT KOD FROM VALNAME")}});
    QLineEdit *empty = box(QStringLiteral("txtCode"), QStringLiteral("KOD"));
    QLineEdit *unlisted = box(QStringLiteral("txtOther"), QStringLiteral("OTHER"));
    QLineEdit *archive = box(QStringLiteral("txtNd"), QStringLiteral("ND"));
    // Both boxes are filled so that emptiness cannot be what stops their check.
    unlisted->setText(QStringLiteral("x"));
    archive->setText(QStringLiteral("x"));
    ScriptedAnswerer answers;
    // False is also the result for a value that was not found. Only the empty message list below
    // tells "not checked" from "checked and refused".
    for (QLineEdit *b : {empty, unlisted, archive})
        EXPECT_FALSE(CheckByClassif(&form, b, false)) << b->objectName().toStdString();
    EXPECT_TRUE(answers.texts().isEmpty());
}

// Enrichment adds the form's values once, and nothing for values already there
// (an empty value matching Null) or for a form whose values are all empty.
TEST_F(ClassifierCheck, AClosingFormEnrichesItsClassifierOnce)
{
    // The Null name is there for the case that enters 8 with an empty name: the row has to count
    // as already present.
    onReference(QStringLiteral("CREATE TABLE Drivers (CODE VARCHAR(10), NAME VARCHAR(40));"
                               "INSERT INTO Drivers VALUES ('8', NULL);"));
    // Both flags are set here: AutoEnrich asks for the enrichment and AllowAddNew permits new
    // rows.
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("CODE")}, {"ClfFields", v("CODE;NAME")},
                {"ClfBody", v("SELECT CODE, NAME FROM Drivers")}, {"AutoEnrich", yes()}, {"AllowAddNew", yes()}});
    // A row that may not be enriched, and one that is not added to.
    descriptor({{"FormName", v("TESTFORM")}, {"ObjectDataField", v("NAME")}, {"ClfFields", v("NAME")},
                {"ClfBody", v("SELECT NAME FROM Drivers")}, {"AutoEnrich", yes()}});
    QLineEdit *code = box(QStringLiteral("txtCode"), QStringLiteral("CODE"));
    QLineEdit *name = box(QStringLiteral("txtName"), QStringLiteral("NAME"));
    // The recordset is opened anew for each count, so it shows what is stored in the table and not
    // an earlier snapshot.
    auto rows = [] {
        return Recordset::open(*gReferenceDb, QStringLiteral("SELECT * FROM Drivers"), Recordset::Snapshot)->recordCount();
    };
    // The cases run in order on one table, which starts with one row. 7 with Иван adds the second
    // row and its repetition adds none. Two empty values add none, and 8 with an empty name
    // matches the Null row. 8 with Пётр differs in the name and gives the third row.
    struct Case
    {
        const char *code, *name;
        int rows;
    } cases[] = {{"7", "Иван", 2}, {"7", "Иван", 2}, {"", "", 2}, {"8", "", 2}, {"8", "Пётр", 3}};
    ScriptedAnswerer answers;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.name);
        code->setText(s(c.code));
        name->setText(s(c.name));
        AutoEnrichClassif(&form, code);
        EXPECT_EQ(rows(), c.rows);
    }
    EXPECT_TRUE(answers.texts().isEmpty());
}

// F8: the constant goes in where the caret stood, the caret stays where it
// begins and the clipboard keeps what it held.
TEST_F(ClassifierCheck, AConstantIsPastedAtTheCaretAndTheClipboardIsKept)
{
    QLineEdit *note = box(QStringLiteral("txtNote"), QStringLiteral("NOTE"));
    note->setText(s("до после"));
    // InsertConstant takes no box as an argument, so the note has to hold the focus in an active
    // window. The assertion before the call stops the test if the platform did not grant it.
    form.show();
    QApplication::setActiveWindow(&form);
    note->setFocus();
    // Position 3 lies behind the blank of "до ". The constant ends in a blank of its own, which is
    // kept, so the result reads "до " + "ООО Ромашка " + "после".
    note->setCursorPosition(3);
    QApplication::clipboard()->setText(s("старое"));
    QString sql;
    bool editable = false;
    Database *db = nullptr;
    // The answerer plays the user in the browser form: it notes what the form was asked to show,
    // then accepts with one chosen row. It holds references to the locals above, so it must be
    // removed before they go out of scope.
    VrkInfoForm::setAnswerer([&](VrkInfoForm &browser) {
        sql = browser.SQLStmt;
        editable = browser.isAddAllowed;
        db = browser.AltDb;
        browser.OK = true;
        // The chosen row is keyed by column caption. Only the constant's text may reach the box;
        // the keyword must not.
        browser.Response = {{s("ТЕКСТ ДЛЯ ВСТАВКИ"), s("ООО Ромашка ")}, {s("КЛЮЧЕВОЕ СЛОВО"), s("р")}};
    });
    ASSERT_EQ(QApplication::focusWidget(), note);
    InsertConstant();
    VrkInfoForm::setAnswerer({});
    EXPECT_TRUE(sql.endsWith(QStringLiteral("FROM CONSTANTS")));
    EXPECT_TRUE(editable);
    EXPECT_EQ(db, gVrkDb.get());
    EXPECT_EQ(note->text(), s("до ООО Ромашка после"));
    EXPECT_EQ(note->cursorPosition(), 3);
    EXPECT_EQ(QApplication::clipboard()->text(), s("старое"));
}

// The browser's restore command runs only the routines of its own list.
TEST_F(ClassifierCheck, RestoreRunsOnlyItsOwnRoutines)
{
    clsClassifRestore restore;
    // An empty routine name gives no value at all, which a caller can tell from the false of a
    // question answered with No.
    EXPECT_FALSE(restore.AskForRestore(QString()).has_value());
    // Answers are used up in order: Yes goes to the ClfDriver question and No to the general
    // question that the other name gets.
    ScriptedAnswerer answers({MessageSeam::Yes, MessageSeam::No});
    EXPECT_EQ(restore.AskForRestore(QStringLiteral("ClfDriver")), std::optional<bool>(true));
    EXPECT_EQ(restore.AskForRestore(QStringLiteral("Other")), std::optional<bool>(false));
    EXPECT_EQ(answers.texts(), QStringList({s("Дополнить сведениями из всех деклараций?"),
                                            s("Восстановить стандартный набор записей классификатора?")}));
    ScriptedAnswerer failure;
    // A name outside the list ends in one error message that names the procedure, so the caller
    // needs no check of its own.
    restore.CallRestore(QStringLiteral("deleteEverything"));
    ASSERT_EQ(failure.texts().size(), 1);
    EXPECT_TRUE(failure.texts().first().contains(QStringLiteral("при вызове процедуры deleteEverything")));
}
