/*
 * Checks the rows of CLASSIF_QEN and CLASSIF_QEN_JOINS against the databases and form boxes they
 * refer to. SetUp builds five databases from the schema scripts and reads the descriptors into
 * rows in ID order; the tests then compare field names with what formFields collects, and run the
 * SQL bodies through databaseOf and openBody. Checks are data-driven, so a failure message carries
 * the row's id, and floors on the counts keep a loop from passing over nothing. A separate test
 * downgrades a firms database, runs the structure upgrade on it and checks that old rows survive
 * and the constants table can be edited.
 */
#include "reference/currency/frmAddValuta.h"

#include "forms/declaration/TdForm2011Layout.h"
#include "forms/declaration/TdFormLayout.h"

#include "shell/commands/SchemaTemplates.h"
#include "shell/app/ConfigForm.h"
#include "shell/commands/StructureUpgrade.h"

#include "foundation/db/Database.h"
#include "foundation/db/DbTypes.h"
#include "foundation/db/Recordset.h"
#include "foundation/errors/PendingError.h"
#include "foundation/ui/BoundBoxes.h"

#include "support/TempHome.h"

#include <QRegularExpression>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

using Names = QSet<QString>; // upper-cased

// Null and unset values become an empty string, so callers test isEmpty() alone and need not tell
// a missing value from a blank one.
QString text(const Recordset &rs, const char *name)
{
    const QVariant v = rs.value(QString::fromLatin1(name));
    return DbTypes::isNullOrUnset(v) ? QString() : v.toString();
}

// ";"-separated names, upper-cased, empty places kept.
QStringList listOf(const QString &fields)
{
    // Positions matter, so empty parts stay: "a;;b" gives A, an empty place and B. An empty string
    // gives one empty entry, not none, which is why callers check isEmpty() before they use the
    // size.
    QStringList names = fields.toUpper().split(QLatin1Char(';'));
    for (QString &n : names)
        n = n.trimmed();
    return names;
}

// One descriptor row as the program reads it.
struct Descriptor
{
    int id = 0;
    QString form, object, field, fields, hidden, disabled, footer, caption, altDbName;
    // Order counts here: the tests take the first entry to decide whether the row is a picker and
    // to find the columns a join refers to.
    QStringList bodies; // ClfBody, ClfBodyNew, AltClfBody, AltClfBodyNew, the empty ones left out
    int visible = 0;
    bool archive = false;

    // Goes into failure messages: id 12 on form DOST with field SENDER reads "row 12 (DOST,
    // SENDER)".
    std::string where() const { return QStringLiteral("row %1 (%2, %3)").arg(id).arg(form, field).toStdString(); }
};

// The classifier descriptors and the databases their bodies run on, all made from the program's scripts.
class ClassifierRowsTest : public ::testing::Test
{
protected:
    // Runs anew for each test. A failed ASSERT here is fatal, so the test body is not run with a
    // half-filled set of databases or rows.
    void SetUp() override
    {
        for (const char *name : {"SYSQEN", "NSI", "QEN", "VRK", "STORE"}) {
            auto db = std::make_unique<Database>();
            const QString file = home.filePath(QString::fromLatin1(name) + QStringLiteral(".db"));
            ASSERT_TRUE(SchemaTemplates::createFromScript(QString::fromLatin1(name), file)) << name;
            ASSERT_TRUE(db->open(file)) << name;
            dbs[QString::fromLatin1(name)] = std::move(db);
        }
        // ID order is relied on later: the menu test compares its codes in this sequence.
        auto rs = Recordset::open(db("SYSQEN"), QStringLiteral("SELECT * FROM CLASSIF_QEN ORDER BY ID"));
        ASSERT_TRUE(rs && rs->isOpen());
        for (; !rs->isEOF(); rs->moveNext()) {
            Descriptor d;
            d.id = rs->value(QStringLiteral("ID")).toInt();
            // Form, object and field are upper-cased at once because they are compared with
            // upper-case keys and column names. The field lists stay as stored and are upper-cased
            // by listOf.
            d.form = text(*rs, "FormName").toUpper();
            d.object = text(*rs, "ObjectName").toUpper();
            d.field = text(*rs, "ObjectDataField").toUpper();
            d.fields = text(*rs, "ClfFields");
            d.hidden = text(*rs, "HiddenFieldsOnForm");
            d.disabled = text(*rs, "DisabledFieldsOnForm");
            d.footer = text(*rs, "FooterDataField");
            d.caption = text(*rs, "FormCaption");
            d.altDbName = text(*rs, "AltDbName");
            d.visible = rs->value(QStringLiteral("VisFieldsCount")).toInt();
            d.archive = rs->value(QStringLiteral("isArcQuery")).toBool();
            // Blank bodies are dropped, so a row with ClfBody and AltClfBody alone ends with two
            // entries, ClfBody first.
            for (const char *body : {"ClfBody", "ClfBodyNew", "AltClfBody", "AltClfBodyNew"})
                if (!text(*rs, body).isEmpty())
                    d.bodies << text(*rs, body);
            rows.push_back(d);
        }
    }

    // The name must be one of the five opened in SetUp, in the same upper case; at() throws for
    // another one.
    Database &db(const char *name) { return *dbs.at(QString::fromLatin1(name)); }

    // The columns of tables; the date and check-box columns among them also go to noCode.
    Names columnsOf(const char *database, std::initializer_list<const char *> tables, Names *noCode = nullptr)
    {
        // The result is the union over the tables, so a name found in two tables counts once.
        // Failures are reported with EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        Names names;
        for (const char *table : tables) {
            auto rs = Recordset::open(db(database), QString::fromLatin1(table), Recordset::Snapshot);
            EXPECT_TRUE(rs && rs->isOpen()) << table;
            // The null test in the condition lets the loop skip a table that failed to open, after
            // the failure above is recorded.
            for (int i = 0; rs && i < rs->fieldCount(); ++i) {
                names.insert(rs->fieldInfo(i).name.toUpper());
                if (noCode && (rs->fieldInfo(i).type == DbTypes::Date || rs->fieldInfo(i).type == DbTypes::Boolean))
                    noCode->insert(rs->fieldInfo(i).name.toUpper());
            }
        }
        return names;
    }

    // The columns a form's boxes and grids are bound to, by the form's caller name; noCode gets
    // the date boxes and check boxes of each form, where F4 has no classifier to open.
    std::map<QString, Names> formFields(std::map<QString, Names> &noCode)
    {
        // Keys must be upper case, as d.form is. References into a std::map stay valid while other
        // keys are added, so declaration and pages can be held while the maps grow.
        std::map<QString, Names> forms;
        Names &declaration = forms[QStringLiteral("QENPRIMFORMNEW")];
        for (const TdFormLayout::Table &edition : {TdFormLayout::general(), TdForm2011Layout::table()})
            for (const TdFormLayout::Cell &cell : edition.cells)
                if (cell.field) {
                    // Cells of both editions go into one set, so a descriptor may name a box that
                    // exists in just one of them.
                    declaration.insert(QString::fromLatin1(cell.field).toUpper());
                    if (cell.kind == TdFormLayout::Kind::Check || QLatin1String(cell.array) == QLatin1String("tDate"))
                        noCode[QStringLiteral("QENPRIMFORMNEW")].insert(QString::fromLatin1(cell.field).toUpper());
                }
        declaration += columnsOf("QEN", {"QenDopPresDocs", "QenCarrierDrivers"}, &noCode[QStringLiteral("QENPRIMFORMNEW")]);
        // One set gathers the date and check-box columns of the TIR and PRIL tables below, under
        // the form name DOST.
        Names &pages = noCode[QStringLiteral("DOST")];
        const Names tir = columnsOf("QEN", {"jTIR_XX", "jGDS_XX", "jTIR_XX_CSGNT", "jTIR_XX_DOCS"}, &pages);
        for (const char *form : {"TIR_EXFORM", "TIR_IMFORM", "TIR_TRFORM", "TIR_PRFORM"})
            forms[QString::fromLatin1(form)] = tir;
        forms[QStringLiteral("PRIL6FORM")] = columnsOf("QEN", {"jPRIL6", "jPGDS6"}, &pages);
        forms[QStringLiteral("TIR6FORM")] = columnsOf("QEN", {"jTIR6", "jGDS6"}, &pages);
        forms[QStringLiteral("PRIL8FORM")] = columnsOf("QEN", {"jPRIL8", "jPGDS8"}, &pages);
        // DOST takes the union of the page forms' columns. It has to come after them: operator[]
        // on a form not yet filled would quietly add an empty set.
        forms[QStringLiteral("DOST")] = tir + forms[QStringLiteral("PRIL6FORM")] + forms[QStringLiteral("TIR6FORM")]
            + forms[QStringLiteral("PRIL8FORM")];
        forms[QStringLiteral("IE15FORM")] = columnsOf(
            "QEN", {"I15_HEADER", "I15_CUSTOMS", "I15_SEAL", "I15_GARANT", "I15_CNTRY_LIM"}, &noCode[QStringLiteral("IE15FORM")]);
        forms[QStringLiteral("IE15CARGOFORM")] =
            columnsOf("QEN", {"I15_CARGO", "I15_CONT", "I15_PACK", "I15_DOC", "I15_ADMIN_REF", "I15_SPEC_COND", "I15_CARGO_SENS"},
                      &noCode[QStringLiteral("IE15CARGOFORM")]);
        // G221 is added by hand because it belongs to the header table QENPRIM, although the goods
        // list edits it too.
        forms[QStringLiteral("DECLGOODSFORM")] = columnsOf("QEN", {"QENDOP"}) + Names {QStringLiteral("G221")};
        // Constructing the dialogs is enough, since the bound column is read from the widgets
        // themselves; nothing is loaded or shown.
        frmAddValuta currency;
        forms[QStringLiteral("FRMADDVALUTA")] = boundFields(currency);
        ConfigForm settings;
        forms[QStringLiteral("CONFIGFORM")] = boundFields(settings);
        // The new document's dialog belongs to the archive, above this library: its customs box.
        forms[QStringLiteral("FRMNEWDOC")] = {QStringLiteral("CUSTCODE")};
        // Naming the key inserts an empty set. Without it the lookup of a menu row's form would
        // fail as an unknown form.
        forms[QStringLiteral("NO_FORM")];
        return forms;
    }

    // The search goes through nested containers as well, and widgets with no bound column are
    // passed over.
    static Names boundFields(const QWidget &form)
    {
        Names names;
        for (const QWidget *box : form.findChildren<QWidget *>())
            if (!BoundBoxes::column(box).isEmpty())
                names.insert(BoundBoxes::column(box).toUpper());
        return names;
    }

    // The names that box rules and dialogs ask for in place of a box's column.
    static Names namedCalls(const QString &form)
    {
        static const std::map<QString, Names> calls {
            {QStringLiteral("QENPRIMFORMNEW"),
             {QStringLiteral("RAILWAYST_SPEC"), QStringLiteral("STATIONOFF_SPEC"), QStringLiteral("STORES")}},
            {QStringLiteral("DOST"), {QStringLiteral("SENDER")}},
            {QStringLiteral("PRIL8FORM"), {QStringLiteral("SENDER"), QStringLiteral("RECEIVER")}},
            {QStringLiteral("FRMADDVALUTA"), {QStringLiteral("CURRENCY")}},
        };
        // The prefix covers the four TIR_ forms and TIR6FORM alike. These are answered before the
        // map is consulted, so an entry for them in calls would have no effect.
        if (form.startsWith(QLatin1String("TIR")) || form == QLatin1String("PRIL6FORM"))
            return {QStringLiteral("RECEIVER")};
        const auto it = calls.find(form);
        return it == calls.end() ? Names() : it->second;
    }

    // The database a descriptor's body runs on.
    Database *databaseOf(const Descriptor &d)
    {
        // The archive flag wins over AltDbName; with neither set, the body runs on NSI.
        if (d.archive)
            return &db("QEN");
        if (d.altDbName.isEmpty())
            return &db("NSI");
        // Keeps the last path part up to its first dot, with either slash: "data\vrk.mdb" gives
        // "vrk", which is upper-cased for the lookup. A base name outside the five gives a null
        // pointer.
        const QString base = d.altDbName.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1).section(QLatin1Char('.'), 0, 0);
        const auto it = dbs.find(base.toUpper());
        return it == dbs.end() ? nullptr : it->second.get();
    }

    // The body opened with the system parameters it names bound to sample values.
    std::unique_ptr<Recordset> openBody(Database &database, const QString &body)
    {
        const struct { const char *name; const char *type; QVariant value; } parameters[] = {
            {"WP", "Text", QStringLiteral("01")}, {"ND", "Text", QStringLiteral("10216000/211226/0000001")},
            {"InitialText", "Text", QStringLiteral("276")}, {"ActDate", "DateTime", QDate(2026, 12, 21)},
        };
        QStringList declared;
        QVariantList values;
        // Parameters the body does not name are left out, so declarations and values stay equal in
        // number and order. A body with [ActDate] and [WP] becomes "PARAMETERS [WP] Text,
        // [ActDate] DateTime; ..." with the values "01" and 21 December 2026: the order is that of
        // the table above, not of the body.
        for (const auto &p : parameters)
            if (body.contains(QLatin1Char('[') + QString::fromLatin1(p.name) + QLatin1Char(']'), Qt::CaseInsensitive)) {
                declared << QStringLiteral("[%1] %2").arg(QString::fromLatin1(p.name), QString::fromLatin1(p.type));
                values << p.value;
            }
        const QString sql = declared.isEmpty() ? body : QStringLiteral("PARAMETERS ") + declared.join(QStringLiteral(", "))
                + QStringLiteral("; ") + body;
        // Clears an error left by an earlier call, so the description printed on failure belongs
        // to this body.
        PendingError::clear();
        return Recordset::open(database, sql, Recordset::Snapshot, values);
    }

    // Declared before dbs on purpose: members are destroyed in reverse, so the databases are
    // released before the home that holds their files.
    TempHome home;
    std::map<QString, std::unique_ptr<Database>> dbs;
    std::vector<Descriptor> rows;
};

// A leading "@" marks a body that names a picker rather than SQL to run.
bool isPseudo(const QString &body) { return body.startsWith(QLatin1Char('@')); }

TEST_F(ClassifierRowsTest, EveryRowNamesBoxesOfItsFormAndIsFoundByOneKeyOfACodeBox)
{
    std::map<QString, Names> noCode;
    const std::map<QString, Names> forms = formFields(noCode);
    QSet<QString> keys;
    // A floor on the count, since an empty or cut-off descriptor table would make the loop below
    // pass without checking much.
    ASSERT_GT(rows.size(), 150u);
    for (const Descriptor &d : rows) {
        const auto form = forms.find(d.form);
        // Fatal, because the iterator is dereferenced on the next line.
        ASSERT_NE(form, forms.end()) << d.where() << ": no such form";
        const Names &boxes = form->second;
        const QStringList fields = listOf(d.fields);
        for (const QString &f : fields)
            EXPECT_TRUE(f.isEmpty() || boxes.contains(f)) << d.where() << ": ClfFields names " << f.toStdString();
        for (const QString &list : {d.hidden, d.disabled}) {
            if (list.isEmpty())
                continue;
            // These lists carry a semicolon at both ends, as in ";G15;G16;". listOf then returns
            // an empty first and last place, which the loop below accepts.
            EXPECT_TRUE(list.startsWith(QLatin1Char(';')) && list.endsWith(QLatin1Char(';'))) << d.where();
            for (const QString &f : listOf(list))
                EXPECT_TRUE(f.isEmpty() || boxes.contains(f)) << d.where() << ": hidden or disabled " << f.toStdString();
        }
        if (d.form == QLatin1String("NO_FORM")) {
            EXPECT_TRUE(d.fields.isEmpty()) << d.where() << ": the menu's lists fill no box";
        } else if (boxes.contains(d.field)) {
            // Choosing a value has to fill the box it was called from, so the box's own column
            // must be among ClfFields.
            EXPECT_TRUE(fields.contains(d.field)) << d.where() << ": the box does not take its own value";
            // A form without an entry in noCode gets an empty set from operator[], and the check
            // passes.
            EXPECT_FALSE(noCode[d.form].contains(d.field)) << d.where() << ": F4 in a date box or check box";
        } else {
            // A field that is no column of the form is allowed if namedCalls lists it for that
            // form.
            EXPECT_TRUE(namedCalls(d.form).contains(d.field)) << d.where() << ": no box and no rule asks for it";
        }
        EXPECT_FALSE(d.caption.isEmpty()) << d.where();
        // The separator keeps different triples apart: without it "AB" + "C" and "A" + "BC" would
        // give the same key.
        const QString key = d.form + QLatin1Char('|') + d.object + QLatin1Char('|') + d.field;
        EXPECT_FALSE(keys.contains(key)) << d.where() << ": a second row with this key is never found";
        keys.insert(key);
    }
}

TEST_F(ClassifierRowsTest, EveryBodyOpensAndHoldsTheColumnsTheRowUses)
{
    // The pickers of their own and the number of values each answers.
    const std::map<QString, int> pickers {
        {QStringLiteral("@ВАЛЮТА"), 6}, {QStringLiteral("@ПРЕДПРИЯТИЯ"), 35}, {QStringLiteral("@ИНОСТРАННЫЕ ПРЕДПРИЯТИЯ"), 35},
        {QStringLiteral("@РОССИЙСКИЕ ПРЕДПРИЯТИЯ"), 35}, {QStringLiteral("@ФИЗИЧЕСКИЕ ЛИЦА"), 35},
        {QStringLiteral("@КОДЫ ТНВЭД"), 1}, {QStringLiteral("@ДАТА"), 1}, {QStringLiteral("@STALMAP"), 0},
        {QStringLiteral("@ДОКУМЕНТ ТЕЛЬМИР"), 0}};
    int opened = 0;
    for (const Descriptor &d : rows) {
        ASSERT_FALSE(d.bodies.isEmpty()) << d.where();
        // Looking at the first body is enough, as a picker row must have exactly one, checked
        // below.
        if (isPseudo(d.bodies.first())) {
            const auto picker = pickers.find(d.bodies.first());
            ASSERT_NE(picker, pickers.end()) << d.where() << ": no picker " << d.bodies.first().toStdString();
            // Places count even when empty, so "@ВАЛЮТА" allows up to six and "@STALMAP" requires
            // an empty ClfFields. The empty list is handled apart because listOf would report one
            // place for it.
            EXPECT_LE(d.fields.isEmpty() ? 0 : listOf(d.fields).size(), picker->second) << d.where();
            EXPECT_EQ(d.bodies.size(), 1) << d.where() << ": a picker has no second list";
            continue;
        }
        Database *database = databaseOf(d);
        ASSERT_NE(database, nullptr) << d.where() << ": " << d.altDbName.toStdString();
        for (const QString &body : d.bodies) {
            const auto rs = openBody(*database, body);
            ASSERT_TRUE(rs && rs->isOpen()) << d.where() << ": " << body.toStdString() << ": "
                                            << PendingError::description().toStdString();
            ++opened;
            // the warehouse list ships empty: its rows come from the customs reference files
            if (database != &db("STORE")) {
                EXPECT_FALSE(rs->isEmpty()) << d.where() << ": " << body.toStdString();
            }
            // Each place in ClfFields needs a column in the result, blank places included: "A;;B"
            // needs three.
            EXPECT_GE(rs->fieldCount(), d.fields.isEmpty() ? 0 : listOf(d.fields).size()) << d.where();
            EXPECT_LE(d.visible, rs->fieldCount()) << d.where();
            if (!d.footer.isEmpty()) {
                EXPECT_TRUE(rs->hasField(d.footer)) << d.where() << ": footer " << d.footer.toStdString();
            }
        }
    }
    // Counts bodies, not rows, and leaves pickers out; it guards against a table in which nearly
    // all rows are skipped.
    EXPECT_GT(opened, 100);
}

TEST_F(ClassifierRowsTest, TheMenuListsAreTheElevenCodes)
{
    QStringList codes;
    for (const Descriptor &d : rows)
        if (d.form == QLatin1String("NO_FORM"))
            codes << d.field;
    // The comparison is by position, so a reordered, missing or repeated code fails as well as a
    // wrong one.
    EXPECT_EQ(codes, (QStringList {"CURRENCY", "COUNTRIES", "CUSTOMS", "STATIONS_JOIN", "STATIONSCUSTOMS", "FIRMS", "SOATO",
                                   "OKATO", "CATEGORY", "TRANSPORT", "EDIZM"}));
}

TEST_F(ClassifierRowsTest, JoinsFetchTheirColumnsByTheRowsOfTheirClassifier)
{
    // Holds pointers into rows, which stay valid because no test adds to or reorders that vector.
    std::map<int, const Descriptor *> byId;
    for (const Descriptor &d : rows)
        byId[d.id] = &d;
    auto rs = Recordset::open(db("SYSQEN"), QStringLiteral("SELECT * FROM CLASSIF_QEN_JOINS ORDER BY clf_id"));
    ASSERT_TRUE(rs && rs->isOpen());
    int columns = 0;
    for (; !rs->isEOF(); rs->moveNext()) {
        const int id = rs->value(QStringLiteral("clf_id")).toInt();
        ASSERT_TRUE(byId.count(id)) << "join of no descriptor " << id;
        const QString field = text(*rs, "clf_fld");
        bool numeric = false;
        // clf_fld holds either a column name or a number. A number is the id of another
        // descriptor, and for it the existence of that descriptor is all that is checked.
        const int referred = field.toInt(&numeric);
        if (numeric) {
            EXPECT_TRUE(byId.count(referred)) << "join of " << id << " refers to no descriptor " << referred;
            continue;
        }
        const QString joinOn = text(*rs, "JoinOn");
        if (joinOn.isEmpty())
            continue;
        const auto it = dbs.find(text(*rs, "DataBaseName").toUpper());
        ASSERT_NE(it, dbs.end()) << id;
        const auto lookup = Recordset::open(*it->second, text(*rs, "RecordSource"), Recordset::Snapshot);
        ASSERT_TRUE(lookup && lookup->isOpen()) << id;
        EXPECT_TRUE(lookup->hasField(field)) << id << ": " << field.toStdString();
        // The classifier's own list is opened because the names in braces in JoinOn refer to its
        // columns, while clf_fld is a column of the lookup table.
        const auto body = openBody(*databaseOf(*byId[id]), byId[id]->bodies.first());
        // Captures the name between braces: "KOD = {CODE}" yields CODE, which the body must return
        // as a column.
        const QRegularExpression placeholder(QStringLiteral("\\{([^}]+)\\}"));
        for (auto m = placeholder.globalMatch(joinOn); m.hasNext();)
            EXPECT_TRUE(body->hasField(m.next().captured(1))) << id << ": " << joinOn.toStdString();
        ++columns;
    }
    // Rows with a numeric field or an empty JoinOn are skipped above, so this makes sure at least
    // two joins were really followed.
    EXPECT_GE(columns, 2);
}

TEST_F(ClassifierRowsTest, TheTablesTheBrowserShowsHaveCaptions)
{
    // Captures the word or bracketed name after FROM or JOIN: "FROM [My List] a JOIN CODES b"
    // gives "[My List]" and "CODES". The brackets are stripped before the name is stored.
    const QRegularExpression source(QStringLiteral("\\b(?:FROM|JOIN)\\s+(\\[[^\\]]+\\]|\\w+)"),
                                    QRegularExpression::CaseInsensitiveOption);
    QSet<QString> tables;
    // Picker rows can resolve to NSI too, but their bodies contain no FROM or JOIN and add no
    // table.
    for (const Descriptor &d : rows)
        if (databaseOf(d) == &db("NSI"))
            for (const QString &body : d.bodies)
                for (auto m = source.globalMatch(body); m.hasNext();)
                    tables.insert(m.next().captured(1).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
    ASSERT_GE(tables.size(), 10);
    for (const QString &table : tables) {
        const auto rs = Recordset::open(db("NSI"), QStringLiteral("SELECT * FROM FieldCaptions WHERE TableName = ?"),
                                        Recordset::Snapshot, {table});
        ASSERT_TRUE(rs && rs->isOpen());
        EXPECT_FALSE(rs->isEmpty()) << table.toStdString();
    }
}

// A firms database of the workplace keeps its rows and gets the constants' table, in which the
// browser adds a text that F8 then finds.
TEST(ConstantsTable, AnOlderFirmsDatabaseGetsItByTheUpgrade)
{
    TempHome home;
    const QString file = home.filePath(QStringLiteral("VRK.db"));
    ASSERT_TRUE(SchemaTemplates::createFromScript(QStringLiteral("VRK"), file));
    {
        // The inner scope closes the database before the upgrade works on the same file.
        Database db;
        ASSERT_TRUE(db.open(file));
        // Recreates the older state: no CONSTANTS table and structure version 1.1.0, so that the
        // upgrade has something to do. The VAL_LOCAL row is there to show that existing data
        // survives.
        ASSERT_TRUE(db.executeScript(QStringLiteral("DROP TABLE CONSTANTS; UPDATE Config SET Major = 1, Minor = 1, Revision = 0; "
                                                    "INSERT INTO VAL_LOCAL (WorkPlace, KOD, KRNAIM) VALUES ('01', '978', 'Евро')")));
    }
    ASSERT_TRUE(StructureUpgrade::run(QStringLiteral("SMP_VRK.MDB"), file).ok);
    Database db;
    ASSERT_TRUE(db.open(file));
    auto kept = Recordset::open(db, QStringLiteral("SELECT KRNAIM FROM VAL_LOCAL WHERE KOD = '978'"));
    ASSERT_TRUE(kept && !kept->isEmpty());
    EXPECT_EQ(kept->value(0).toString(), QStringLiteral("Евро"));
    // The columns are renamed with AS, yet the recordset must stay updatable: values written under
    // these captions have to reach NAME and KeyWord.
    auto constants = Recordset::open(db, QStringLiteral("SELECT NAME AS [Текст для вставки], KeyWord AS [Ключевое слово] "
                                                        "FROM CONSTANTS"));
    ASSERT_TRUE(constants && constants->isOpen());
    ASSERT_TRUE(constants->isUpdatable());
    ASSERT_TRUE(constants->addNew());
    ASSERT_TRUE(constants->setValue(0, QStringLiteral("Товар следует транзитом через территорию Российской Федерации")));
    ASSERT_TRUE(constants->setValue(1, QStringLiteral("транзит")));
    ASSERT_TRUE(constants->update());
    // The key word was stored in lower case and is sought in upper case, so the comparison has to
    // ignore case for Cyrillic letters, which SQLite's built-in NOCASE does not do.
    auto found = Recordset::open(db, QStringLiteral("SELECT NAME FROM CONSTANTS WHERE KeyWord = 'ТРАНЗИТ'"));
    ASSERT_TRUE(found && !found->isEmpty());
    EXPECT_TRUE(found->value(0).toString().startsWith(QStringLiteral("Товар следует")));
}

} // namespace
