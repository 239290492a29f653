/*
 * Drives clsXMLConverterService through a whole transfer: connect for a scheme, open tables, send
 * rows, close them, end the transfer, then read the archive with SQL to see what was stored. Calls
 * answer with a ConvStatus; check turns a failed one into an exception, and thrownBy turns that
 * back into a code and text to compare. The order of calls matters, because rows, field names and
 * filters apply to the table that is active at that moment. Messages shown along the way are
 * collected in answers, separately from the returned status, and several tests compare the two.
 */
#include "ConverterUnitHome.h"

#include "archive/chooser/ChoiceDocForm.h"
#include "exchange/converter/clsXMLConverterService.h"
#include "foundation/system/ProgramTitle.h"
#include "platform/converter/ConvParamList.h"

#include <gmock/gmock.h>

namespace {

// Parameters travel as rows of two elements, name then value. The value may itself be a list of
// such rows, which is how nested parameters such as DopParams are built.
QVariant pair(const QString &name, const QVariant &value)
{
    return QVariantList {name, value};
}

// Each argument stays one row, so list({pair(a, b)}) is a list holding one two-element row, not a
// flat list of two values.
QVariant list(std::initializer_list<QVariant> rows)
{
    return QVariantList(rows);
}

// The first failure the unit answered with in a run of calls.
struct Thrown
{
    // Zero stands for "nothing failed", which is what thrownBy returns when each check in the call
    // passed.
    quint32 code = 0;
    QString description;
};

// Carries no data: the code and text are left in lastFailure, and this type only unwinds the
// calls.
struct FirstFailure
{
};

// One slot shared by all tests in the program, so it holds the latest failure only until the next
// thrownBy clears it.
Thrown &lastFailure()
{
    static Thrown failure;
    return failure;
}

// A member's answer: a failure ends the run of calls.
void check(const ConvStatus &status)
{
    if (status.ok())
        return;
    // Must be filled before the throw, since the exception itself says nothing about the failure.
    lastFailure() = {status.code, status.description};
    throw FirstFailure();
}

// Runs the call up to its first failed check and returns that failure by value; the steps after it
// are skipped. Exceptions of other types pass through.
template <typename Call>
Thrown thrownBy(Call call)
{
    // Without this reset, a call that succeeds would report the failure of an earlier one.
    lastFailure() = {};
    try {
        call();
    } catch (const FirstFailure &) {
    }
    return lastFailure();
}

class ConverterUnitTest : public ConverterUnitHome
{
protected:
    // A refused connection leaves through check, so the pointer is dereferenced only after the
    // unit has answered with success.
    IAppDB &connect(clsXMLConverterService &unit, const QString &scheme)
    {
        IAppDB *db = nullptr;
        QVariant results;
        check(unit.GetDBInterf(list({pair(QStringLiteral("schemeId"), scheme)}), results, db));
        return *db;
    }

    // Gives the column names of the active table in the unit's own order. Row values are matched
    // to columns by position, so rowOf and lookups in returned rows depend on this order.
    static QStringList fields(IAppDB &db)
    {
        QVariant names;
        QVariant results;
        check(db.GetFields(names, QVariant(), results));
        QStringList out;
        for (const QVariant &name : names.toList())
            out << name.toString();
        return out;
    }

    // The row of the active table with the named values, the others empty.
    static QVariantList rowOf(IAppDB &db, const QVariantMap &values)
    {
        // Builds exactly one value per column, as UpdateRow refuses other sizes. Names are looked
        // up with exact letter case, and a name in values that is no column is dropped without a
        // word, so a misspelt one shows up only as an empty field.
        QVariantList row;
        for (const QString &field : fields(db))
            row << values.value(field);
        return row;
    }

    // The row is passed as a modifiable variable because the unit may change it. The returned copy
    // is how a caller learns the number given to a new document.
    static QVariantList update(IAppDB &db, const QVariantMap &values)
    {
        QVariant row = rowOf(db, values);
        QVariant results;
        check(db.UpdateRow(row, QVariant(), results));
        return row.toList();
    }

    // Each needed key becomes a row of its name and an empty value under NeedKeyFields; without
    // needKeys an empty list is sent.
    static void open(IAppDB &db, const QString &table, const QStringList &needKeys = {})
    {
        QVariantList keys;
        for (const QString &key : needKeys)
            keys << pair(key, QVariant());
        QVariant results;
        check(db.OpenTable(table, list({pair(QStringLiteral("NeedKeyFields"), keys)}), results));
    }

    static void close(IAppDB &db)
    {
        QVariant results;
        check(db.CloseTable(QVariant(), results));
    }

    // The table name is joined into the text because SQL cannot bind identifiers; the number is
    // bound as ?1.
    int count(const QString &table, const QString &nd) const
    {
        return archiveValue(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ND = ?1"), {nd}).toInt();
    }

    // Writes a declaration of one goods item with two presented documents and
    // two box 44 rows, as a new document; its number.
    QString writeNewDeclaration(clsXMLConverterService &unit, const QString &end = QStringLiteral("done"),
                                const QString &scheme = QStringLiteral("qnaa"))
    {
        // Makes the unit give the header a new number instead of keeping the one that is sent.
        unit.ModeAddNewOnly = true;
        IAppDB &db = connect(unit, scheme);
        // The number as the source knows it. The child rows repeat it, and the unit has to put
        // them under the new number.
        const QString old = QStringLiteral("10210000/011226/0100007");
        open(db, QStringLiteral("QENPRIM"), {QStringLiteral("ND")});
        const QVariantList header = update(db, {{QStringLiteral("ND"), old}, {QStringLiteral("G022"), QStringLiteral("Ромашка")}});
        // Has to be read while QENPRIM is still active: after the next open, fields would list the
        // columns of QENDOP and the position would be wrong.
        const QString nd = header.at(fields(db).indexOf(QStringLiteral("ND"))).toString();
        open(db, QStringLiteral("QENDOP"));
        update(db, {{QStringLiteral("ND"), old}, {QStringLiteral("G32"), 1}, {QStringLiteral("G312"), QStringLiteral("Гвозди")}});
        open(db, QStringLiteral("QenDopPresDocs"));
        // ND and G32 are the same in both rows, so NPP 1 and 2 tell them apart; the documents are
        // numbered Д-1 and Д-2.
        for (int npp : {1, 2})
            update(db, {{QStringLiteral("ND"), old}, {QStringLiteral("G32"), 1}, {QStringLiteral("NPP"), npp},
                        {QStringLiteral("DocCode"), 2015}, {QStringLiteral("DocNum"), QStringLiteral("Д-%1").arg(npp)}});
        close(db);
        // Only QenDopPresDocs has been closed, so the header and the goods item are still open
        // here. These rows carry no ND, yet the tests find them under the new number.
        open(db, QStringLiteral("GTD44"));
        for (const char *number : {"A-1", "A-2"})
            update(db, {{QStringLiteral("G32"), 1}, {QStringLiteral("DOC_NUM"), QString::fromLatin1(number)}});
        // Three closes match the three tables still open: GTD44, QENDOP and QENPRIM.
        close(db);
        close(db);
        close(db);
        QVariant results;
        // With an empty end nothing is sent, which leaves the transfer unfinished for the test of
        // that case.
        if (!end.isEmpty())
            check(unit.CustomAction(list({pair(QStringLiteral("transferEnd"), end)}), results));
        return nd;
    }
};

TEST_F(ConverterUnitTest, NewDocumentGetsANumberAndItsRowsFollowTheHeader)
{
    clsXMLConverterService unit;
    QString nd;
    // Run inside thrownBy so that a failure is printed with its text and the messages shown,
    // rather than ending the test as a bare exception.
    const Thrown thrown = thrownBy([&] { nd = writeNewDeclaration(unit); });
    ASSERT_EQ(thrown.code, 0u) << thrown.description.toStdString() << answers.texts().join(QLatin1Char('\n')).toStdString();
    ASSERT_FALSE(nd.isEmpty());
    EXPECT_NE(nd, QStringLiteral("10210000/011226/0100007"));
    EXPECT_EQ(unit.LastLoadedJournalId(), 0);
    EXPECT_EQ(count(QStringLiteral("QENPRIM"), nd), 1);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G022 FROM QENPRIM WHERE ND = ?1"), {nd}).toString(), QStringLiteral("Ромашка"));
    EXPECT_FALSE(archiveValue(QStringLiteral("SELECT DeclGuid FROM QENPRIM WHERE ND = ?1"), {nd}).toString().isEmpty());
    EXPECT_EQ(count(QStringLiteral("QENDOP"), nd), 1);
    EXPECT_EQ(count(QStringLiteral("QenDopPresDocs"), nd), 2);
    // Box 44 rows have no key of their own: both are kept, the second does not overwrite the first.
    EXPECT_EQ(count(QStringLiteral("GTD44"), nd), 2);
    // Counts without a number, to prove that no second header was left under the old one.
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM")).toInt(), 1);
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();

    // The same rows again make a second document.
    clsXMLConverterService again;
    // A fresh unit with the same input. The counts after it show that the second document has its
    // own rows and the first one still has its two.
    const QString second = writeNewDeclaration(again);
    EXPECT_NE(second, nd);
    EXPECT_EQ(count(QStringLiteral("QENDOP"), second), 1);
    EXPECT_EQ(count(QStringLiteral("GTD44"), nd), 2);
}

TEST_F(ConverterUnitTest, ALoadThatDidNotEndAsDoneLeavesNothing)
{
    // The two ways of not finishing act at different times: "failed" removes the rows during the
    // call, while with no end at all they stay visible until the unit is destroyed.
    const QString ends[] = {QStringLiteral("failed"), QString()};
    for (const QString &end : ends) {
        {
            // The inner block destroys the unit before the archive is counted, since the
            // unfinished load is undone only then.
            clsXMLConverterService unit;
            const QString nd = writeNewDeclaration(unit, end);
            EXPECT_EQ(count(QStringLiteral("QENDOP"), nd), end.isEmpty() ? 1 : 0); // seen inside the load
        }
        EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM")).toInt(), 0);
        EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENDOP")).toInt(), 0);
        EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM GTD44")).toInt(), 0);
        EXPECT_FALSE(gArchiveDb->inTransaction());
    }
}

TEST_F(ConverterUnitTest, ReadingEndsWithTheUnitFailureAndNoStaleText)
{
    clsXMLConverterService writer;
    const QString nd = writeNewDeclaration(writer);
    clsXMLConverterService unit;
    IAppDB &db = connect(unit, QStringLiteral("qnaa"));
    open(db, QStringLiteral("[QENDOP]"));
    QVariant results;
    // The goods row has G32 = 1 and is still read below, so a condition with an empty value does
    // not narrow the rows. The name may be opened in square brackets, as above.
    check(db.SetFilter(list({pair(QStringLiteral("ND"), nd), pair(QStringLiteral("G32"), QString())}), QVariant(), results));
    // A name that is no column is reported and left out.
    check(db.SetFilter(list({pair(QStringLiteral("G32) OR (1=1"), 1)}), QVariant(), results));
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_THAT(answers.texts().first().toStdString(), ::testing::HasSubstr("AddToCriteria"));
    QVariant values;
    // Each call hands over the next row. The filter leaves one, so this call gets it and the
    // following call meets the end.
    check(db.RowValues(values, QVariant(), results));
    EXPECT_EQ(values.toList().at(fields(db).indexOf(QStringLiteral("G312"))).toString(), QStringLiteral("Гвозди"));
    // A failure recorded before is not sent with the end of the rows.
    const Thrown end = thrownBy([&] { check(db.RowValues(values, QVariant(), results)); });
    EXPECT_EQ(end.code, ConvStatus::kUnitFailure);
    EXPECT_TRUE(end.description.isEmpty()) << end.description.toStdString();
    EXPECT_EQ(answers.shown().size(), 1);

    // A second filter narrows what the first left: nothing.
    check(db.SetFilter(list({pair(QStringLiteral("G32"), 2)}), QVariant(), results));
    EXPECT_EQ(thrownBy([&] { check(db.RowValues(values, QVariant(), results)); }).code, ConvStatus::kUnitFailure);
    EXPECT_EQ(answers.shown().size(), 1);
}

TEST_F(ConverterUnitTest, TableNamesAreCheckedAgainstTheDatabase)
{
    clsXMLConverterService unit;
    IAppDB &db = connect(unit, QStringLiteral("qnaa"));
    // The second name closes the bracket early and adds a statement. It is compared with the table
    // names as one string, so it is refused like the first and QENDOP still exists afterwards.
    const QString names[] = {QStringLiteral("[NOTABLE]"), QStringLiteral("QENPRIM]; DROP TABLE QENDOP; --")};
    for (const QString &name : names) {
        const Thrown thrown = thrownBy([&] { open(db, name); });
        EXPECT_EQ(thrown.code, ConvStatus::kUnitFailure);
        EXPECT_THAT(thrown.description.toStdString(),
                    ::testing::HasSubstr(("таблица с именем " + name + " отсутствует в БД").toStdString()));
    }
    EXPECT_TRUE(gArchiveDb->isTable(QStringLiteral("QENDOP")));
    // A refused open leaves no table active, so even asking for the field names fails.
    const Thrown none = thrownBy([&] { fields(db); });
    EXPECT_THAT(none.description.toStdString(), ::testing::HasSubstr("не задана активная таблица"));
}

TEST_F(ConverterUnitTest, RowsOfTheWrongSizeAreRefusedAndOneColumnTablesTakeOneValue)
{
    ASSERT_TRUE(gArchiveDb->executeScript(QStringLiteral("CREATE TABLE Marks (Mark VARCHAR(20) PRIMARY KEY)")));
    gArchiveDb->schemaChanged();
    clsXMLConverterService unit;
    IAppDB &db = connect(unit, QStringLiteral("qnaa"));
    open(db, QStringLiteral("QENDOP"));
    QVariant results;
    struct Case
    {
        QVariant row;
        const char *text;
    };
    // An empty list and no list at all get the same answer. Two values are too few for QENDOP,
    // which has at least ND, G32 and G312.
    const Case cases[] = {
        {QVariantList {}, "список полей не заполнен"},
        {QVariant(), "список полей не заполнен"},
        {QVariantList {1, 2}, "несовпадение количества полей в активной таблице и входном списке"},
    };
    for (const Case &c : cases) {
        QVariant row = c.row;
        const Thrown thrown = thrownBy([&] { check(db.UpdateRow(row, QVariant(), results)); });
        EXPECT_EQ(thrown.code, ConvStatus::kUnitFailure);
        EXPECT_THAT(thrown.description.toStdString(), ::testing::HasSubstr(c.text));
    }
    open(db, QStringLiteral("Marks"));
    // Even a table of one column takes its value wrapped in a list.
    QVariant one = QVariantList {QStringLiteral("ТИР")};
    check(db.UpdateRow(one, QVariant(), results));
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM Marks WHERE Mark = 'ТИР'")).toInt(), 1);
}

TEST_F(ConverterUnitTest, AHeaderOfASchemeWithoutAJournalGetsNoNumber)
{
    clsXMLConverterService unit;
    unit.ModeAddNewOnly = true;
    IAppDB &db = connect(unit, QStringLiteral("lost"));
    open(db, QStringLiteral("QENPRIM"));
    const Thrown thrown = thrownBy([&] { update(db, {{QStringLiteral("G022"), QStringLiteral("Ромашка")}}); });
    EXPECT_EQ(thrown.code, ConvStatus::kUnitFailure);
    // Asserted rather than expected because both messages are read by index below. The first names
    // the cause, the missing journal; the second, about the keys, is the one returned in the
    // status.
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_THAT(answers.texts().at(0).toStdString(), ::testing::HasSubstr("ошибка при определении принадлежности данных к журналу."));
    EXPECT_THAT(answers.texts().at(1).toStdString(),
                ::testing::HasSubstr("недостаточно информации об индексах для добавления/изменения записи ("));
    EXPECT_EQ(thrown.description, answers.texts().at(1));
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT COUNT(*) FROM QENPRIM")).toInt(), 0);
}

TEST_F(ConverterUnitTest, AGeneratedDeclarationKindIsTheKindOfTheSchemesJournal)
{
    // TypeQEN is the only unique key of this table and the row sent lacks it, so the unit must
    // supply it: ТР for the scheme qntr.
    ASSERT_TRUE(gArchiveDb->executeScript(
        QStringLiteral("CREATE TABLE Kinds (TypeQEN VARCHAR(2), Note VARCHAR(20)); CREATE UNIQUE INDEX Kinds_T ON Kinds (TypeQEN)")));
    gArchiveDb->schemaChanged();
    clsXMLConverterService unit;
    IAppDB &db = connect(unit, QStringLiteral("qntr"));
    open(db, QStringLiteral("Kinds"));
    update(db, {{QStringLiteral("Note"), QStringLiteral("транзит")}});
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT TypeQEN FROM Kinds")).toString(), QStringLiteral("ТР"));
}

TEST_F(ConverterUnitTest, WithoutNewOnlyARowWithItsNumberEditsTheDocument)
{
    clsXMLConverterService writer;
    const QString nd = writeNewDeclaration(writer);
    // ModeAddNewOnly is left unset, so ND and G32 lead to the stored row and it is changed in
    // place. The count stays 1 and only G312 differs.
    clsXMLConverterService unit;
    IAppDB &db = connect(unit, QStringLiteral("qnaa"));
    open(db, QStringLiteral("QENDOP"));
    update(db, {{QStringLiteral("ND"), nd}, {QStringLiteral("G32"), 1}, {QStringLiteral("G312"), QStringLiteral("Шурупы")}});
    EXPECT_EQ(count(QStringLiteral("QENDOP"), nd), 1);
    EXPECT_EQ(archiveValue(QStringLiteral("SELECT G312 FROM QENDOP WHERE ND = ?1"), {nd}).toString(), QStringLiteral("Шурупы"));
}

TEST_F(ConverterUnitTest, UnitInfoAndReadiness)
{
    clsXMLConverterService unit;
    QVariant info;
    check(unit.GetUnitInfo(QVariant(), info));
    EXPECT_EQ(clsXMLConverterService::GetParamByName(info, QStringLiteral("UNITNAME")).toString(), ProgramTitle());
    EXPECT_TRUE(clsXMLConverterService::GetParamByName(info, QStringLiteral("schemesPath")).toString().endsWith(QStringLiteral("XSD_SCHEMES/")));
    check(unit.IsReady());
    // Readiness follows this global flag at each call. The refusal is only returned, not shown as
    // a message.
    gStartupDone = false;
    const Thrown thrown = thrownBy([&] { check(unit.IsReady()); });
    EXPECT_EQ(thrown.code, ConvStatus::kUnitFailure);
    EXPECT_EQ(thrown.description, QStringLiteral("Program is not yet loaded"));
    EXPECT_TRUE(answers.shown().isEmpty());
}

TEST_F(ConverterUnitTest, EveryUnitCountsAsAnAutomationClient)
{
    const int before = gAutomationClients;
    {
        clsXMLConverterService unit;
        EXPECT_EQ(gAutomationClients, before + 1);
    }
    EXPECT_EQ(gAutomationClients, before);
}

TEST_F(ConverterUnitTest, TheExternalArchiveWantsItsFolder)
{
    const QString kept = gExternalArchiveDir;
    gExternalArchiveDir = home.filePath(QStringLiteral("nowhere"));
    clsXMLConverterService unit;
    QVariant results;
    // The value sits one level down, inside DopParams, and must be set before connecting, because
    // connecting is what looks for the folder.
    check(unit.SetParams(list({pair(QStringLiteral("DopParams"), list({pair(QStringLiteral("_D_LOCALDB"), 0)}))}), results));
    const Thrown thrown = thrownBy([&] { connect(unit, QStringLiteral("qnaa")); });
    // Put back before the assertions, since a failed ASSERT leaves the test at once and later
    // tests share this folder.
    gExternalArchiveDir = kept;
    EXPECT_EQ(thrown.code, ConvStatus::kUnitFailure);
    ASSERT_EQ(answers.shown().size(), 2);
    EXPECT_THAT(answers.texts().at(0).toStdString(), ::testing::HasSubstr("путь к внешнему архиву указан неверно."));
    EXPECT_THAT(answers.texts().at(1).toStdString(), ::testing::HasSubstr("при подключении к базе данных"));
}

} // namespace

namespace {

TEST_F(ConverterUnitTest, TheChosenDocumentIsHandedOverByItsKeyFields)
{
    clsXMLConverterService writer;
    const QString nd = writeNewDeclaration(writer);
    const QString keptDir = gArchiveDir;
    gArchiveDir = home.path(); // where the chooser finds the archive
    // Start values that no real answer here gives, so the test fails if the chooser was never
    // opened.
    int purpose = -1;
    int journal = -2;
    // Stands in for the user: it notes how the unit set up the chooser, loads the list and accepts
    // the choice.
    ChoiceDocForm::setAnswerer([&](ChoiceDocForm &chooser) {
        purpose = chooser.PurposeOfSelection;
        journal = chooser.nTypeArcDoc;
        chooser.Load();
        chooser.AcceptChoice();
    });
    clsXMLConverterService unit;
    QVariant results;
    const QVariant params = list({pair(QStringLiteral("schemeId"), QStringLiteral("qnaa")),
                                  pair(QStringLiteral("direction"), 1),
                                  pair(QStringLiteral("resultFields"),
                                       list({pair(QStringLiteral("ND"), QVariant()), pair(QStringLiteral("G07"), QVariant())}))});
    // The status is kept instead of passed to check, so that the answerer, which refers to local
    // variables, and the archive folder are reset before anything can leave the test.
    const ConvStatus chosen = unit.SelectDocument(params, results);
    ChoiceDocForm::setAnswerer({});
    gArchiveDir = keptDir;
    ASSERT_TRUE(chosen.ok()) << chosen.description.toStdString();
    EXPECT_EQ(purpose, ChoiceDocForm::PurposeSample);
    EXPECT_EQ(journal, 0);
    // The number has a value, box 7 none: only the number is handed over.
    EXPECT_EQ(ConvList::atPath(results, QStringLiteral("destDocId/0/ID/ND")).toString(), nd);
    EXPECT_EQ(ConvList::count(ConvList::atPath(results, QStringLiteral("destDocId/0/ID"))), 1);
    EXPECT_TRUE(answers.shown().isEmpty()) << "first " << answers.texts().join(QLatin1Char('\n')).toStdString();

    ChoiceDocForm::setAnswerer([](ChoiceDocForm &chooser) { chooser.CancelChoice(); });
    // Cancelling has its own code, apart from kUnitFailure, and shows no message.
    EXPECT_EQ(unit.SelectDocument(params, results).code, ConvStatus::kCancelled);
    ChoiceDocForm::setAnswerer({});
    EXPECT_TRUE(answers.shown().isEmpty()) << answers.texts().join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

TEST_F(ConverterUnitTest, WithTheFirmsDatabaseSetTheUnitWorksOnItAlone)
{
    // The database is global and is used only after setUseVrkArc. From then on FIRMS opens and the
    // archive's QENPRIM is unknown.
    gVrkDb = std::make_unique<Database>();
    Database::Options create;
    create.create = true;
    ASSERT_TRUE(gVrkDb->open(home.filePath(QStringLiteral("VRK.db")), create));
    ASSERT_TRUE(gVrkDb->executeScript(QStringLiteral("CREATE TABLE FIRMS (ID INTEGER PRIMARY KEY, NAME VARCHAR(80))")));
    clsXMLConverterService unit;
    unit.setUseVrkArc(QStringLiteral("True"));
    IAppDB &db = connect(unit, QStringLiteral("qnaa"));
    open(db, QStringLiteral("FIRMS"));
    EXPECT_EQ(fields(db), (QStringList {QStringLiteral("ID"), QStringLiteral("NAME")}));
    const Thrown archiveTable = thrownBy([&] { open(db, QStringLiteral("QENPRIM")); });
    EXPECT_EQ(archiveTable.code, ConvStatus::kUnitFailure);
    // With the database gone, a new connection is refused; the unit does not fall back to the
    // archive.
    gVrkDb.reset();
    const Thrown closed = thrownBy([&] { connect(unit, QStringLiteral("qnaa")); });
    EXPECT_THAT(closed.description.toStdString(), ::testing::HasSubstr("при подключении к базе данных"));
}

} // namespace
