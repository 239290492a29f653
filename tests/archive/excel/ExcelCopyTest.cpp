/*
 * Checks the copying of spreadsheet rows into a database table, from reading the header to the
 * rows that arrive. A sheet becomes named columns and a recordset, the offered target fields are
 * linked to those columns, and TransferRows writes the marked rows through the target's recordset,
 * asking the user and the parent form on the way. The fixture prepares a fresh database with two
 * documents, so a test can see both what changed and what had to stay. Other tests cover the saved
 * link schemes, which live in the registry per target table. Questions are answered by a
 * ScriptedAnswerer, which has to exist before the call that asks.
 */
#include "archive/excel/ExcelLinks.h"
#include "archive/excel/ExcelSchemes.h"
#include "archive/excel/ExcelSheetData.h"
#include "archive/excel/ExcelTransfer.h"

#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "foundation/registry/RegistryStore.h"
#include "foundation/registry/clsRegistry.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace ExcelCopy;
using MessageSeam::Button;

namespace {

// The goods table of a declaration, its columns described as the archive describes them.
const char *const kGoods = "CREATE TABLE Goods (\n"
                           "    Counter INTEGER PRIMARY KEY,\n"
                           "    ND VARCHAR(50), -- Номер документа\n"
                           "    G32 SMALLINT, -- Номер товара\n"
                           "    G31 TEXT, -- Описание товара\n"
                           "    G33 VARCHAR(10), -- Код товара\n"
                           "    G35 DOUBLE, -- Вес брутто\n"
                           "    NOTE VARCHAR(20)\n"
                           ")";

// Inside this unnamed namespace the name ExcelCopy means the fixture and hides the namespace of
// the same name; the functions under test are reached through the using directive above.
class ExcelCopy : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registry store is shared by the tests of the process, and some of them write
        // schemes. Without the reload a later test could find them, such as the one that expects
        // QENDOP to have no scheme.
        RegistryStore::instance().reload();
        Database::Options create;
        create.create = true;
        ASSERT_TRUE(db.open(home.filePath(QStringLiteral("QEN.db")), create));
        ASSERT_TRUE(db.executeScript(QString::fromUtf8(kGoods)));
        // A/1 is the document the tests write to; the row of A/2 is the control that shows whether
        // a transfer touched a foreign document.
        ASSERT_TRUE(db.execute(QStringLiteral("INSERT INTO Goods (ND, G32, G31) VALUES ('A/1', 1, 'old'), "
                                              "('A/2', 1, 'other document')")));
        // The recordset is limited to A/1, so an overwrite through it cannot reach A/2. The
        // overwrite test replaces it with one over the entire table.
        out = Recordset::open(db, QStringLiteral("SELECT * FROM Goods WHERE ND='A/1'"));
        ASSERT_TRUE(out);
        target.db = &db;
        target.table = QStringLiteral("Goods");
        target.outRs = out.get();
        // The list carries a comma before and after every name, at both ends too. With ND, G32 and
        // the undescribed fields gone, the offered ones are G31, G33 and G35 in that order.
        target.excludedFields = QStringLiteral(",ND,G32,");
        // ND is not offered for linking, so this constant is what gives a new row its document
        // number; goodsOf finds the added rows by it.
        target.constParams = {{QStringLiteral("ND"), QStringLiteral("A/1")}};
        target.deleteTestParams = {{QStringLiteral("ND"), QStringLiteral("A/1")}};
    }

    // A sheet with a header row: Код | Описание | Доп | Вес
    std::unique_ptr<Recordset> sheet(const std::vector<QStringList> &rows)
    {
        // The header names are distinct and filled, so the header is not data and position 0 of
        // the recordset is the first element of rows.
        ExcelWorkbook::Sheet s;
        s.name = QStringLiteral("Лист1");
        s.rows.append({QStringLiteral("Код"), QStringLiteral("Описание"), QStringLiteral("Доп"), QStringLiteral("Вес")});
        for (const QStringList &row : rows)
            s.rows.append(row);
        // Kept in the fixture because TransferRows needs the column names along with the
        // recordset. A second call replaces them, so a test must use the names together with its
        // latest sheet.
        columns = ReadSheetColumns(s);
        return SheetRecordset(db, s, columns);
    }

    ExcelLinks links(std::initializer_list<std::pair<const char *, QStringList>> linked)
    {
        // The result holds every offered field, linked or not, which is why tests can take l[0] as
        // G31 even after links({}). A name that is not offered matches no entry and is silently
        // passed over.
        ExcelLinks result = FillTargetFields(db, target.table, target.excludedFields, target.includedFields, {});
        for (const auto &[field, cols] : linked)
            for (ExcelLinkEntry &e : result)
                if (e.field == QLatin1String(field))
                    for (const QString &c : cols)
                        AddLink(e, c);
        return result;
    }

    // The bookmarks of sheet rows by their positions, as the grid marks them.
    static QList<int> marks(Recordset &rs, std::initializer_list<int> positions)
    {
        // The order of the positions is kept, and it decides the order in which the rows are
        // added.
        QList<int> result;
        for (int p : positions)
            result.append(rs.bookmarkAt(p));
        return result;
    }

    QList<QVariantList> goodsOf(const QString &nd)
    {
        // Each row is returned as G31, G33, G35, ND. Sorting by Counter puts the row inserted by
        // SetUp first and added rows after it in the order of their adding. A query that cannot be
        // opened gives an empty list, the same as a document without rows.
        QList<QVariantList> rows;
        auto rs = Recordset::open(db, QStringLiteral("SELECT G31, G33, G35, ND FROM Goods WHERE ND=? ORDER BY Counter"),
                                  Recordset::Snapshot, {nd});
        for (; rs && rs->hasCurrent(); rs->moveNext())
            rows.append({rs->value(0), rs->value(1), rs->value(2), rs->value(3)});
        return rows;
    }

    // Members are destroyed in reverse order: the recordset goes before its database, and the
    // database before the temporary home that holds its file. The target keeps bare pointers to db
    // and out and owns neither.
    TempHome home;
    Database db;
    std::unique_ptr<Recordset> out;
    ExcelTarget target;
    SheetColumns columns;
};

TEST_F(ExcelCopy, OfferedFieldsFollowTheListsAndTheDescriptions)
{
    // Field names are matched without regard to case: nd excludes ND, and both g35 and G35
    // describe the same field, where the later pair wins over the earlier one and over the table's
    // own text. Being on the included list outweighs being on the excluded one, as G33 shows.
    ExcelLinks offered = FillTargetFields(db, QStringLiteral("Goods"), QStringLiteral(",nd,G32,G33,"),
                                          QStringLiteral(",G33,"),
                                          {{QStringLiteral("g35"), QStringLiteral("Брутто")},
                                           {QStringLiteral("G35"), QStringLiteral("Вес брутто, кг")}});
    QStringList shown;
    for (const ExcelLinkEntry &e : offered)
        shown << e.field + QLatin1Char('=') + e.description;
    // NOTE has no description; Counter neither; ND and G32 are excluded, G33 included again.
    EXPECT_EQ(shown, (QStringList {QStringLiteral("G31=Описание товара"), QStringLiteral("G33=Код товара"),
                                   QStringLiteral("G35=Вес брутто, кг")}));
}

TEST_F(ExcelCopy, TheGoodsOfAnArchiveAreDescribedEvenWhereItsFileDescribesNothing)
{
    // An archive made before the columns were described: its own CREATE text has no comments.
    ASSERT_TRUE(db.executeScript(QStringLiteral("CREATE TABLE QENDOP (Counter INTEGER PRIMARY KEY, ND VARCHAR(50), "
                                                "G32 SMALLINT, G33 VARCHAR(255), G35 DOUBLE, G022 VARCHAR(255))")));
    // G023, G031 and G032 are excluded although this table lacks them, which must do no harm. The
    // descriptions expected below cannot come from the CREATE text, and G35 reads differently from
    // the one in Goods.
    const ExcelLinks offered
        = FillTargetFields(db, QStringLiteral("QENDOP"), QStringLiteral(",ND,G32,G022,G023,G031,G032,"), QString(), {});
    QStringList shown;
    for (const ExcelLinkEntry &e : offered)
        shown << e.field + QLatin1Char('=') + e.description;
    EXPECT_EQ(shown, (QStringList {QStringLiteral("G33=Код товара"), QStringLiteral("G35=Вес брутто (кг)")}));
}

TEST_F(ExcelCopy, AHeaderThatCannotNameTheColumnsMakesTheFirstRowData)
{
    // A header serves as names if no cell is empty and no name repeats, case ignored: Код and КОД
    // clash. Texts that look like numbers are still accepted as names.
    struct Case { QStringList header; bool generic; };
    const std::vector<Case> cases {
        {{QStringLiteral("Код"), QStringLiteral("Вес")}, false},
        {{QStringLiteral("Код"), QString()}, true},
        {{QStringLiteral("Код"), QStringLiteral("КОД")}, true},
        {{QStringLiteral("12"), QStringLiteral("3.5")}, false},
    };
    for (const Case &c : cases) {
        ExcelWorkbook::Sheet s;
        s.rows = {c.header, {QStringLiteral("7318"), QStringLiteral("1.5")}};
        const SheetColumns cols = ReadSheetColumns(s);
        EXPECT_EQ(cols.generic, c.generic) << c.header.join(QLatin1Char('|')).toStdString();
        auto rs = SheetRecordset(db, s, cols);
        ASSERT_TRUE(rs);
        // The sheet has two rows. With a usable header one record is left; with generic names the
        // header row is data as well, which makes two, and it comes first.
        EXPECT_EQ(rs->recordCount(), c.generic ? 2 : 1);
        if (c.generic) {
            EXPECT_EQ(cols.names, (QStringList {QStringLiteral("F1"), QStringLiteral("F2")}));
            EXPECT_EQ(rs->value(0).toString(), c.header.first());
        }
    }
    // A sheet without any rows gives an empty column list, so callers need not test for it
    // beforehand.
    EXPECT_TRUE(ReadSheetColumns(ExcelWorkbook::Sheet {}).names.isEmpty());
}

TEST_F(ExcelCopy, AddAppendsTheMarkedRowsWithLinksAndConstants)
{
    auto rs = sheet({{QStringLiteral("7318"), QStringLiteral("Болты"), QStringLiteral("стальные"), QStringLiteral("12,5")},
                     {QStringLiteral("skip"), QStringLiteral("не отмечена"), QString(), QString()},
                     {QStringLiteral("8471"), QStringLiteral("Компьютеры"), QString(), QStringLiteral("3")}});
    // G31 takes two columns. Their texts are joined by a space, and an empty one adds nothing:
    // Болты and стальные give one text of two words, while Компьютеры stays without a trailing
    // space.
    ExcelLinks l = links({{"G33", {QStringLiteral("Код")}},
                          {"G31", {QStringLiteral("Описание"), QStringLiteral("Доп")}},
                          {"G35", {QStringLiteral("Вес")}}});
    ScriptedAnswerer answers;
    // The last two arguments are the overwriting of earlier rows and the conversion of texts to
    // upper case. The marks run 2, 0, so the third sheet row is added before the first, and the
    // unmarked middle row is skipped.
    const TransferResult result = TransferRows(target, l, columns.names, *rs, marks(*rs, {2, 0}), false, false);
    EXPECT_EQ(result.added, 2);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("Данные перенесены.")});
    const QList<QVariantList> rows = goodsOf(QStringLiteral("A/1"));
    // The count of three is the old row plus the two added. Since goodsOf selects by ND, it also
    // proves that the constant was written.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1][0].toString(), QStringLiteral("Компьютеры"));
    EXPECT_EQ(rows[1][2].toDouble(), 3.0);
    EXPECT_EQ(rows[2][0].toString(), QStringLiteral("Болты стальные"));
    EXPECT_EQ(rows[2][1].toString(), QStringLiteral("7318"));
    // The sheet holds 12,5 with a decimal comma, and the DOUBLE field must receive 12.5.
    EXPECT_DOUBLE_EQ(rows[2][2].toDouble(), 12.5);
}

TEST_F(ExcelCopy, ConstantsFillOnlyWhatTheLinksLeftEmptyAndOnlyUsableValues)
{
    // Each constant stands for one rule. The text field G33 accepts 0000, though a numeric field
    // refuses 0; an empty constant writes nothing, so G31 stays null; and a field the table lacks
    // is passed over without stopping the transfer.
    target.constParams = {{QStringLiteral("ND"), QStringLiteral("A/1")},
                          {QStringLiteral("G33"), QStringLiteral("0000")},
                          {QStringLiteral("G31"), QString()},
                          {QStringLiteral("G35"), QStringLiteral("0")},
                          {QStringLiteral("G32"), QStringLiteral("текст")},
                          {QStringLiteral("NOSUCH"), QStringLiteral("1")}};
    // The first row has a code but no description, the second the reverse. So the first keeps 7318
    // against the constant, and the second gets 0000 from it.
    auto rs = sheet({{QStringLiteral("7318"), QString(), QString(), QString()},
                     {QString(), QStringLiteral("x"), QString(), QString()}});
    ExcelLinks l = links({{"G33", {QStringLiteral("Код")}}, {"G31", {QStringLiteral("Описание")}}});
    ScriptedAnswerer answers;
    ASSERT_EQ(TransferRows(target, l, columns.names, *rs, marks(*rs, {0, 1}), false, true).added, 2);
    // The row from SetUp has the description old, so a null G31 picks out the first sheet row
    // alone.
    auto check = Recordset::open(db, QStringLiteral("SELECT G33, G35, G32 FROM Goods WHERE ND='A/1' AND G31 IS NULL"),
                                 Recordset::Snapshot);
    ASSERT_TRUE(check && check->hasCurrent());
    EXPECT_EQ(check->value(0).toString(), QStringLiteral("7318")); // the link's value stays
    EXPECT_TRUE(check->value(1).isNull());                        // "0" is no number above 0
    EXPECT_TRUE(check->value(2).isNull());                        // text is no number
    auto second = Recordset::open(db, QStringLiteral("SELECT G33 FROM Goods WHERE G31='X'"), Recordset::Snapshot);
    ASSERT_TRUE(second && second->hasCurrent()); // upper-cased by the setting
    EXPECT_EQ(second->value(0).toString(), QStringLiteral("0000"));
}

TEST_F(ExcelCopy, OverwriteRemovesOnlyTheRowsOfTheTestParameters)
{
    // This recordset covers both documents, so the test parameters alone decide which rows an
    // overwrite removes.
    auto all = Recordset::open(db, QStringLiteral("SELECT * FROM Goods"));
    target.outRs = all.get();
    auto rs = sheet({{QStringLiteral("7318"), QStringLiteral("Болты"), QString(), QString()}});
    ExcelLinks l = links({{"G31", {QStringLiteral("Описание")}}});
    ScriptedAnswerer answers({Button::Yes});
    ASSERT_EQ(TransferRows(target, l, columns.names, *rs, marks(*rs, {0}), true, false).added, 1);
    EXPECT_EQ(answers.texts().first(), QStringLiteral("При перезаписи прежняя информация будет утеряна.\nПродолжать?"));
    const QList<QVariantList> mine = goodsOf(QStringLiteral("A/1"));
    // One row means that old was removed before Болты was added; A/2 keeps its row.
    ASSERT_EQ(mine.size(), 1);
    EXPECT_EQ(mine[0][0].toString(), QStringLiteral("Болты"));
    EXPECT_EQ(goodsOf(QStringLiteral("A/2")).size(), 1);

    // Without test parameters every row of the recordset goes; No keeps them all.
    target.deleteTestParams.clear();
    ScriptedAnswerer refuse({Button::No});
    // A refusal leaves started false and must come before anything is deleted, as the row of A/2
    // proves.
    EXPECT_FALSE(TransferRows(target, l, columns.names, *rs, marks(*rs, {0}), true, false).started);
    EXPECT_EQ(goodsOf(QStringLiteral("A/2")).size(), 1);
    ScriptedAnswerer agree({Button::Yes});
    ASSERT_EQ(TransferRows(target, l, columns.names, *rs, marks(*rs, {0}), true, false).added, 1);
    // With Yes and no parameters both documents lose their rows. The single row then found under
    // A/1 is the one just added, with ND from the constant.
    EXPECT_EQ(goodsOf(QStringLiteral("A/2")).size(), 0);
    EXPECT_EQ(goodsOf(QStringLiteral("A/1")).size(), 1);
}

TEST_F(ExcelCopy, TheQuestionsBeforeATransferStopIt)
{
    auto rs = sheet({{QStringLiteral("7318"), QStringLiteral("Болты"), QString(), QString()}});
    ExcelLinks missing = links({{"G31", {QStringLiteral("Нет такого")}}});
    {
        ScriptedAnswerer answers;
        // Both faults are present here, no marked row and no usable link, but the missing marks
        // are reported first and alone. The second call has a mark and so gets as far as the
        // links.
        EXPECT_FALSE(TransferRows(target, missing, columns.names, *rs, marks(*rs, {}), false, false).started);
        EXPECT_FALSE(TransferRows(target, missing, columns.names, *rs, marks(*rs, {0}), false, false).started);
        EXPECT_EQ(answers.texts(), (QStringList {QStringLiteral("Не выделено ни одной строки."),
                                                 QStringLiteral("Выбранная схема настроек не содержит ни одной связи")}));
        // AddLink enters a new link with state 1, so the 0 was set by TransferRows: it writes into
        // the links it is given to show which columns the sheet lacks.
        EXPECT_EQ(missing[0].states, QStringList {QStringLiteral("0")});
    }
    // One usable link is enough to go on, but the missing column has to be confirmed first. No
    // leaves the table with its old row only.
    ExcelLinks partly = links({{"G31", {QStringLiteral("Описание")}}, {"G33", {QStringLiteral("Нет такого")}}});
    ScriptedAnswerer answers({Button::No});
    EXPECT_FALSE(TransferRows(target, partly, columns.names, *rs, marks(*rs, {0}), false, false).started);
    EXPECT_EQ(answers.texts(), QStringList {QStringLiteral("В данном файле отсутствуют некоторые поля выбранной схемы.\n"
                                                          "Выполнять перенос данных?")});
    EXPECT_EQ(goodsOf(QStringLiteral("A/1")).size(), 1);
}

// A document form that refuses rows without a code and counts what it is told.
class RefusingForm : public QObject
{
    Q_OBJECT
public:
    // The counters show which calls reached the form. Q_OBJECT in a source file needs the include
    // of the generated .moc at the end of this file.
    int spied = 0;
    int checked = 0;
    int refreshed = 0;
    // The transfer cannot know this local class, so it reaches these methods through the QObject
    // by name and argument types. Q_INVOKABLE makes them visible there, and a changed name or
    // signature would no longer be the one looked for.
    Q_INVOKABLE void SpyOnExcelCopyData(const QVariant &, const QString &) { ++spied; }
    Q_INVOKABLE QString OnBeforeUpdateRecordset(Recordset *rs)
    {
        // A text that is not empty refuses the row and becomes the reason shown to the user; an
        // empty one lets it pass. The check needs the linked values to be in the record already
        // when it is called.
        return rs->value(QStringLiteral("G33")).isNull() ? QStringLiteral("нет кода") : QString();
    }
    Q_INVOKABLE void AutoCheckCurrentRecord() { ++checked; }
    Q_INVOKABLE void DataRefresh() { ++refreshed; }
};

TEST_F(ExcelCopy, TheParentFormMayRefuseARowAndAbortTheRest)
{
    RefusingForm form;
    target.parentForm = &form;
    auto rs = sheet({{QStringLiteral("7318"), QStringLiteral("a"), QString(), QString()},
                     {QString(), QStringLiteral("b"), QString(), QString()},
                     {QStringLiteral("8471"), QStringLiteral("c"), QString(), QString()}});
    ExcelLinks l = links({{"G33", {QStringLiteral("Код")}}, {"G31", {QStringLiteral("Описание")}}});
    {
        // The middle row has no code and is refused. No to the question about stopping means carry
        // on, so the first and third rows are added.
        ScriptedAnswerer goOn({Button::No});
        const TransferResult r = TransferRows(target, l, columns.names, *rs, marks(*rs, {0, 1, 2}), false, false);
        EXPECT_EQ(r.added, 2);
        EXPECT_EQ(goOn.texts().first(), QStringLiteral("Не удалось добавить запись: нет кода\nПрервать перенос данных ?"));
        // The check of the current record runs for the two added rows and not for the refused one;
        // the refresh comes once for the transfer as a whole.
        EXPECT_EQ(form.checked, 2);
        EXPECT_EQ(form.refreshed, 1);
        EXPECT_EQ(form.spied, 6); // each linked cell of each row tried, the refused one too
    }
    ScriptedAnswerer stop({Button::Yes});
    // The first marked row is the refused one, and Yes stops there, so the row with 8471 is not
    // tried. The three rows at the end are the old one and the two of the first transfer.
    const TransferResult r = TransferRows(target, l, columns.names, *rs, marks(*rs, {1, 2}), false, false);
    EXPECT_TRUE(r.aborted);
    EXPECT_EQ(r.added, 0);
    EXPECT_EQ(stop.texts().last(), QStringLiteral("Перенос данных прерван"));
    EXPECT_EQ(goodsOf(QStringLiteral("A/1")).size(), 3);
}

TEST_F(ExcelCopy, MissingTargetPartsAreListedTogether)
{
    EXPECT_EQ(CheckDestination(target), QString());
    // An empty target lacks name, database and recordset, and the message names them in that
    // order, one per line. Constants, test parameters and the parent form are not demanded.
    EXPECT_EQ(CheckDestination(ExcelTarget {}),
              QStringLiteral("Не задано имя таблицы-приемника (TName)\nНе задана база данных приемника\n"
                             "Не задан набор записей таблицы-приемника"));
}

TEST_F(ExcelCopy, SchemesAreKeptPerTableAndOldSettingsConvertedOnce)
{
    clsRegistry &reg = Registry();
    const QString goods = SchemesKey(QStringLiteral("QENDOP"));
    // In the old form the links are values directly under the table's key. The converted scheme is
    // named after the file in DatabaseName, without folder and extension; GTD44 has no such value
    // and gets the numbered name Схема 1.
    reg.PutString(HKEY_CURRENT_USER, goods, QStringLiteral("DatabaseName"), QStringLiteral("/home/b/Поставка.xls"));
    reg.PutString(HKEY_CURRENT_USER, goods, QStringLiteral("G31"), QStringLiteral("Описание,Доп"));
    reg.PutString(HKEY_CURRENT_USER, SchemesKey(QStringLiteral("GTD44")), QStringLiteral("G441"), QStringLiteral("Код"));
    ConvertSettingsToNewFormat(reg);

    EXPECT_EQ(SchemeNames(reg, QStringLiteral("QENDOP")), QStringList {QStringLiteral("Поставка")});
    EXPECT_EQ(SchemeNames(reg, QStringLiteral("GTD44")), QStringList {QStringLiteral("Схема 1")});
    // The link values move into the scheme and vanish from the old place, while DatabaseName
    // stays.
    EXPECT_FALSE(reg.KeyValueExists(HKEY_CURRENT_USER, goods, QStringLiteral("G31")));
    EXPECT_TRUE(reg.KeyValueExists(HKEY_CURRENT_USER, goods, QStringLiteral("DatabaseName")));

    // Converted once: a later old-style value stays where it is.
    reg.PutString(HKEY_CURRENT_USER, goods, QStringLiteral("G33"), QStringLiteral("Код"));
    ConvertSettingsToNewFormat(reg);
    EXPECT_TRUE(reg.KeyValueExists(HKEY_CURRENT_USER, goods, QStringLiteral("G33")));

    // These are the fields of Goods without links; LoadScheme fills them from a scheme saved for
    // another table, matching by field name.
    ExcelLinks l = links({});
    LoadScheme(reg, QStringLiteral("QENDOP"), QStringLiteral("Поставка"), l);
    ASSERT_EQ(l[0].field, QStringLiteral("G31"));
    // The stored value is one string with commas between the columns, and loading splits it in
    // order.
    EXPECT_EQ(l[0].columns, (QStringList {QStringLiteral("Описание"), QStringLiteral("Доп")}));

    // Saved afresh: a field without links is not written, an unlinked one removed.
    l[0].columns = {QStringLiteral("Наименование")};
    ASSERT_TRUE(SaveScheme(reg, QStringLiteral("QENDOP"), QStringLiteral("Поставка"), l));
    QStringList values;
    reg.EnumValues(HKEY_CURRENT_USER, SchemeKey(QStringLiteral("QENDOP"), QStringLiteral("Поставка")), values);
    // G33 and G35 have no links in l, so G31 is the only value written.
    EXPECT_EQ(values, QStringList {QStringLiteral("G31")});

    // Loading a scheme that does not exist clears the links instead of leaving those of the scheme
    // loaded before.
    LoadScheme(reg, QStringLiteral("QENDOP"), QStringLiteral("Нет такой"), l);
    EXPECT_TRUE(l[0].columns.isEmpty());
}

TEST_F(ExcelCopy, SchemeNamesThatWouldNameOtherKeysAreRefused)
{
    clsRegistry &reg = Registry();
    ExcelLinks l = links({{"G31", {QStringLiteral("Описание")}}});
    // A backslash separates the levels of a registry key, so the first name would lead out of the
    // table's schemes. A slash and a name of blanks are refused too.
    for (const QString &bad : {QStringLiteral("..\\..\\MAIN"), QStringLiteral("a/b"), QStringLiteral(" ")})
        EXPECT_FALSE(SaveScheme(reg, QStringLiteral("QENDOP"), bad, l)) << bad.toStdString();
    EXPECT_TRUE(SchemeNames(reg, QStringLiteral("QENDOP")).isEmpty());
    // A refused name must leave no trace, not even an empty key.
    EXPECT_FALSE(reg.SubKeyExists(HKEY_CURRENT_USER, SchemeKey(QStringLiteral("QENDOP"), QStringLiteral(".."))));
}

TEST_F(ExcelCopy, ANewSchemeIsProposedUnderAFreeName)
{
    // The proposal is the sheet name, an underscore and the file name without extension. That name
    // and _2 are taken, so counting goes on to _3; a free name gets no number.
    const QStringList taken {QStringLiteral("Лист1_Поставка"), QStringLiteral("Лист1_Поставка_2")};
    EXPECT_EQ(ProposedSchemeName(QStringLiteral("Лист1"), QStringLiteral("/x/Поставка.xls"), taken),
              QStringLiteral("Лист1_Поставка_3"));
    EXPECT_EQ(ProposedSchemeName(QStringLiteral("Лист2"), QStringLiteral("/x/Поставка.xls"), taken),
              QStringLiteral("Лист2_Поставка"));
    // The quotes around the name and the closing dollar sign are not part of the caption.
    EXPECT_EQ(SheetCaption(QStringLiteral("'Мой лист'$")), QStringLiteral("Мой лист"));
}

TEST_F(ExcelCopy, LinksAreAddedOnceAndRemovedByDescription)
{
    ExcelLinks l = links({});
    EXPECT_TRUE(AddLink(l[0], QStringLiteral("A")));
    // A repeated column is reported by false and not entered again, so one removal is enough to be
    // rid of it.
    EXPECT_FALSE(AddLink(l[0], QStringLiteral("A")));
    EXPECT_TRUE(AddLink(l[0], QStringLiteral("B")));
    // The entry is found by its description. Column A is linked to G31, not to the field described
    // here, so nothing is removed.
    EXPECT_FALSE(RemoveLink(l, QStringLiteral("Код товара"), QStringLiteral("A")));
    EXPECT_TRUE(RemoveLink(l, QStringLiteral("Описание товара"), QStringLiteral("A")));
    EXPECT_EQ(l[0].columns, QStringList {QStringLiteral("B")});
    // Columns and states run side by side, one state per column, so removing A must take its state
    // along.
    EXPECT_EQ(l[0].states, QStringList {QStringLiteral("1")});
}

} // namespace

#include "ExcelCopyTest.moc"
