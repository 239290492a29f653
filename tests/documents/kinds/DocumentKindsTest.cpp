/*
 * Checks the rules that tie a document kind number to its tables, key and date fields, codes, SQL
 * conditions and form. Most tests compare plain lookups; those that depend on the current document
 * set it through a CurrentDocumentScope, and two read kinds or tables from real records or
 * widgets. The form tests register small factories under the form names, count how often these
 * run, and follow a form from its first request to its deletion. Factories and the active form
 * setting outlive a test, so tests that register a factory remove it again at their end.
 */
#include "CurrentDocumentFixture.h"
#include "support/ScriptedAnswerer.h"
#include "support/TempHome.h"

#include "documents/kinds/DocumentForms.h"
#include "documents/kinds/DocumentKinds.h"
#include "documents/kinds/UtilitiesKinds.h"
#include "documents/kinds/clsTdFormFormSetter.h"
#include "documents/kinds/mdlCU2011.h"
#include "documents/kinds/mdlGoodsKinds.h"
#include "documents/kinds/mdlTdFormFormSetter.h"
#include "foundation/db/Database.h"
#include "foundation/db/Recordset.h"
#include "shell/settings/UtilitiesSettings.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(DocumentKinds, TablesKeysAndTitlesOfEveryKind)
{
    // The last column is the name under which the last used number is kept; it is empty for kinds
    // that have none.
    struct Row { int kind; const char *header; const char *goods; const char *key; const char *date; const char *last; };
    // Kinds of one family share tables, as 0 and 3 or 9 and 14 do. Kind 100 has the declaration
    // tables but no last number. Kinds 4 and 99 have no tables, yet still get the common key and
    // date fields, so a key name does not prove that a kind has a table.
    const Row rows[] = {
        {0, "QENPRIM", "QENDOP", "ND", "G542", "Last_QENPRIM"},   {3, "QENPRIM", "QENDOP", "ND", "G542", "Last_QENPRIM"},
        {6, "jTIR_XX", "jGDS_XX", "ND", "G542", "Last_TIR_XX"},   {9, "jPRIL6", "jPGDS6", "ND", "G542", "Last_PRIL6"},
        {14, "jPRIL6", "jPGDS6", "ND", "G542", "Last_PRIL6"},     {10, "jTIR6", "jGDS6", "ND", "G542", "Last_TIR6"},
        {11, "jPRIL8", "jPGDS8", "ND", "G542", "Last_PRIL8"},     {15, "I15_HEADER", "I15_CARGO", "IE015ID", "DH_DATE", "Last_I15_HEADER"},
        {100, "QENPRIM", "QENDOP", "ND", "G542", ""},            {99, "", "", "ND", "G542", ""},
        {4, "", "", "ND", "G542", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(Utilities::DocumentTableName(r.kind, false), QString::fromUtf8(r.header));
        EXPECT_EQ(Utilities::DocumentTableName(r.kind, true), QString::fromUtf8(r.goods));
        EXPECT_EQ(Utilities::KeyFieldName(r.kind), QString::fromUtf8(r.key));
        EXPECT_EQ(Utilities::DocumentDateField(r.kind), QString::fromUtf8(r.date));
        EXPECT_EQ(Utilities::LastNumberValueName(r.kind), QString::fromUtf8(r.last));
    }
    EXPECT_EQ(mdlGoods::DocumentKindTitle(3), QStringLiteral("Транзитная декларация - ВТ, ТС"));
    EXPECT_EQ(mdlGoods::DocumentKindTitle(15), QStringLiteral("Транзитная декларация - КПС \"Калининградский Транзит\""));
    EXPECT_EQ(mdlGoods::DocumentKindTitle(100), QString());
    EXPECT_EQ(mdlGoods::DocumentKindTitle(-1), QString());
    // The two carnet families differ in the third field, W_LIST_NO against G_LIST_NO. An unknown
    // kind such as 33 gets G07.
    EXPECT_EQ(Utilities::RegistrationNumberFields(7), QStringLiteral("MDPLETTERS, N_MDP, W_LIST_NO, CUST_REG_N"));
    EXPECT_EQ(Utilities::RegistrationNumberFields(10), QStringLiteral("MDPLETTERS, N_MDP, G_LIST_NO, CUST_REG_N"));
    EXPECT_EQ(Utilities::RegistrationNumberFields(33), QStringLiteral("G07"));
}

TEST(DocumentKinds, MinusOneMeansTheCurrentKindAndIsHandedBack)
{
    CurrentDocumentScope current(gcTirTr, QStringLiteral("X"));
    int kind = -1;
    // The pointer form replaces -1 with the kind it resolved, so a caller can go on with the real
    // number. The value form used below cannot hand it back.
    EXPECT_EQ(Utilities::DocumentTableName(&kind, true), QStringLiteral("jGDS_XX"));
    EXPECT_EQ(kind, gcTirTr);
    current.set(gcDeclTrKD, QStringLiteral("X"));
    EXPECT_EQ(Utilities::KeyFieldName(-1), QStringLiteral("IE015ID"));
    EXPECT_EQ(Utilities::GoodsHeaderJoin(), QStringLiteral("I15_CARGO LEFT JOIN I15_HEADER ON I15_HEADER.IE015ID = I15_CARGO.IE015ID"));
    current.set(gcDeclIm, QStringLiteral("X"));
    EXPECT_EQ(Utilities::GoodsHeaderJoin(5), QStringLiteral("QENDOP LEFT JOIN QENPRIM ON QENPRIM.ND = QENDOP.ND"));
}

TEST(DocumentKinds, CodesOfTheTransitFamily)
{
    // Type and direction are separate codes. They agree for kinds 0 to 2, but kind 3 has type ПР
    // and direction ВТ, and kind 14 has a direction only.
    struct Row { int kind; const char *type; const char *direction; const char *procedure; };
    const Row rows[] = {{0, "ЭК", "ЭК", "ВТТ"}, {1, "ИМ", "ИМ", "ВТТ"}, {2, "ТР", "ТР", "МТТ"},
                        {3, "ПР", "ВТ", "ВТТ"}, {14, "", "ТР", ""},      {9, "", "", ""}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.kind);
        EXPECT_EQ(mdlGoods::TransitTypeCode(r.kind), QString::fromUtf8(r.type));
        EXPECT_EQ(mdlGoods::TransitDirectionCode(r.kind), QString::fromUtf8(r.direction));
        EXPECT_EQ(mdlGoods::TransitProcedureCode(r.kind), QString::fromUtf8(r.procedure));
    }
    // Three codes lead to kind 3, so turning a code into a kind and back does not always return
    // the same code. The match is exact: small letters or a leading space give -1.
    const std::pair<const char *, int> codes[] = {{"ИМ", 1}, {"ЭК", 0}, {"ТР", 2}, {"ПР", 3}, {"ВТ", 3},
                                                  {"ТС", 3}, {"им", -1}, {" ЭК", -1}, {"", -1}};
    for (const auto &[code, kind] : codes) {
        EXPECT_EQ(mdlGoods::DocumentKindFromCode(QString::fromUtf8(code)), kind) << code;
        EXPECT_EQ(mdlGoods::DocumentKindFromCode2(QString::fromUtf8(code)), kind) << code;
    }
    // An unknown code returns the fallback passed in, here 7, where the functions above return -1.
    EXPECT_EQ(mdlGoods::TransitKindFromCode(QStringLiteral("XX"), 7), 7);
    EXPECT_EQ(mdlGoods::TransitKindFromCode(QStringLiteral("ТС"), 7), 3);
}

TEST(DocumentKinds, TirAndDestinationFamilies)
{
    // Carnet kinds 5 to 8 lie five above the declaration kinds, so 8 becomes 3. Kind 9 is outside
    // that range and gives -1.
    EXPECT_EQ(mdlGoods::TirKindToTransitKind(8), 3);
    EXPECT_EQ(mdlGoods::TirKindToTransitKind(9), -1);
    // Journal types count from 0 and start at kind 5; type 4 would pass the last carnet kind, 8.
    EXPECT_EQ(mdlGoods::TirKindFromJournalType(0), 5);
    EXPECT_EQ(mdlGoods::TirKindFromJournalType(4), -1);
    EXPECT_EQ(mdlGoods::TransitCaseCode(14), QStringLiteral("М"));
    EXPECT_EQ(mdlGoods::DestinationKindFromCase(QStringLiteral("В")), 9);
    EXPECT_EQ(mdlGoods::DestinationKindFromCase(QStringLiteral("B")), -1); // a Latin letter
    // The second argument names the family and so how the value is read: a type code for
    // declarations, a journal type for carnets (5 + 2 = 7), a case letter for kinds 9 and 14. A
    // code unknown to the family gives -1.
    EXPECT_EQ(mdlGoods::DocIdFromKindValue(QStringLiteral("ТС"), 0), 3);
    EXPECT_EQ(mdlGoods::DocIdFromKindValue(QStringLiteral("XX"), 1), -1);
    EXPECT_EQ(mdlGoods::DocIdFromKindValue(2, 5), 7);
    EXPECT_EQ(mdlGoods::DocIdFromKindValue(QStringLiteral("М"), 9), 14);
    EXPECT_EQ(mdlGoods::DocIdFromKindValue(QStringLiteral("ИМ"), 11), 11); // another family: unchanged
    // A null value keeps the kind passed in, unlike an unknown code, which gives -1.
    EXPECT_EQ(mdlGoods::DocIdFromKindValue(QVariant(), 2), 2);
}

TEST(DocumentKinds, TableNamesReadBackIntoKinds)
{
    // Letter case is ignored. A table shared by several kinds gives the first of them, so jPRIL6
    // means 9 even though 14 uses it too; the record itself is needed to tell them apart.
    EXPECT_EQ(Utilities::DocIdFromTableName(QStringLiteral("jpril6"), 7), 9);
    EXPECT_EQ(Utilities::DocIdFromTableName(QStringLiteral("QENPRIM"), 7), 0);
    EXPECT_EQ(Utilities::DocIdFromTableName(QStringLiteral("jgds_xx"), 7), 5);
    EXPECT_EQ(Utilities::DocIdFromTableName(QStringLiteral("I15_CARGO"), 7), 15);
    // A table that is neither a header nor a goods table returns the second argument.
    EXPECT_EQ(Utilities::DocIdFromTableName(QStringLiteral("GTD44"), 7), 7);
    EXPECT_TRUE(mdlGoods::SameHeaderTable(9, 14));
    EXPECT_TRUE(mdlGoods::SameHeaderTable(0, 100));
    EXPECT_FALSE(mdlGoods::SameHeaderTable(5, 10));
    // Two kinds without a header table do not count as sharing one, not even a kind compared with
    // itself.
    EXPECT_FALSE(mdlGoods::SameHeaderTable(99, 99));
}

TEST(DocumentKinds, KindConditionsAndSelects)
{
    EXPECT_EQ(mdlGoods::KindCondition(0), QStringLiteral("TypeQEN='ЭК'"));
    EXPECT_EQ(mdlGoods::KindCondition(7), QStringLiteral("JournalType=2"));
    EXPECT_EQ(mdlGoods::KindCondition(14), QStringLiteral("TransitCase='М'"));
    // No column has to be tested for these kinds. Kind 100 shares its table with kinds 0 to 3 and,
    // having no condition, selects them all.
    for (int kind : {10, 11, 15, 100})
        EXPECT_EQ(mdlGoods::KindCondition(kind), QString()) << kind;
    // The kind's condition comes first and is joined to the caller's with AND. When both are
    // empty, as for kind 100 below, the WHERE is left out altogether.
    EXPECT_EQ(mdlGoods::BuildDocumentSelect(2, QStringLiteral("ND='X'"), false, QStringLiteral("*")),
              QStringLiteral("select * from QENPRIM WHERE TypeQEN='ТР' AND ND='X'"));
    EXPECT_EQ(mdlGoods::BuildDocumentSelect(100, QString(), false, QStringLiteral("*")),
              QStringLiteral("select * from QENPRIM"));
    // A select on the goods table leaves out the kind's condition, since TypeQEN is read from the
    // header; the caller's condition has to pick the document.
    EXPECT_EQ(mdlGoods::BuildDocumentSelect(2, QStringLiteral("ND='X'"), true, QStringLiteral("G32")),
              QStringLiteral("select G32 from QENDOP WHERE ND='X'"));
    EXPECT_EQ(mdlGoods::BuildDocumentSelect(6, QString(), false, QStringLiteral("count(*)")),
              QStringLiteral("select count(*) from jTIR_XX WHERE JournalType=1"));
    // The quote in the number is doubled so that it stays inside the SQL literal. The outer spaces
    // and brackets let the text be placed within a longer condition.
    EXPECT_EQ(mdlGoods::NdCondition(QStringLiteral("O'1"), QStringLiteral("QENDOP")),
              QStringLiteral(" (QENDOP.ND='O''1') "));
    EXPECT_EQ(mdlGoods::NdCondition(QStringLiteral("1")), QStringLiteral(" (ND='1') "));
}

TEST(DocumentKinds, KindOfAHeaderRecord)
{
    TempHome home;
    Database db;
    ASSERT_TRUE(db.open(home.filePath(QStringLiteral("k.db")), {false, false, true}));
    ASSERT_TRUE(db.executeScript(QStringLiteral(
        "CREATE TABLE QENPRIM (ND VARCHAR(20), TypeQEN VARCHAR(2));"
        "INSERT INTO QENPRIM VALUES ('1', 'ТС');"
        "CREATE TABLE jTIR_XX (ND VARCHAR(20), JournalType SMALLINT);"
        "INSERT INTO jTIR_XX VALUES ('2', 3);")));
    auto declaration = Recordset::open(db, QStringLiteral("QENPRIM"), Recordset::Snapshot);
    // The kind argument chooses which column is read. The record says ТС, so the result is 3
    // although 0 was passed.
    EXPECT_EQ(mdlGoods::DocIdOfRecord(*declaration, 0), 3);
    auto carnet = Recordset::open(db, QStringLiteral("jTIR_XX"), Recordset::Snapshot);
    // Journal type 3 gives 5 + 3 = 8.
    EXPECT_EQ(mdlGoods::DocIdOfRecord(*carnet, 5), 8);

    ScriptedAnswerer answers;
    // Asking for a declaration kind makes the function look for a column this record lacks. It
    // reports that in one message and returns the kind it was given.
    EXPECT_EQ(mdlGoods::DocIdOfRecord(*carnet, 1), 1); // no TypeQEN in the carnet's record
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("при определении журнала декларации")));
}

TEST(DocumentKinds, FormNamesOfTheKinds)
{
    // The form name of kind 2 depends on this setting, which is shared by the whole program, so it
    // is fixed before the names are compared.
    mdlTdFormFormSetter::SetActiveTdForm(0);
    EXPECT_EQ(Utilities::DocumentFormName(2), QStringLiteral("TdFormGeneral"));
    EXPECT_EQ(Utilities::DocumentFormName(6), QStringLiteral("Tir_XxForm"));
    EXPECT_EQ(Utilities::DocumentFormName(9), QStringLiteral("Pril6Form"));
    EXPECT_EQ(Utilities::DocumentFormName(10), QStringLiteral("Tir6Form"));
    EXPECT_EQ(Utilities::DocumentFormName(12), QStringLiteral("GTD_OUTForm"));
    // Kind 14 has no form name of its own here. ActiveDocumentFormName maps it to the form of kind
    // 9, so the two functions cannot be swapped for each other.
    EXPECT_EQ(Utilities::DocumentFormName(14), QString());
    EXPECT_EQ(mdlGoods::ActiveDocumentFormName(14), QStringLiteral("Pril6Form"));
    EXPECT_EQ(mdlGoods::ActiveDocumentFormName(15), QStringLiteral("IE15Form"));
    EXPECT_EQ(mdlGoods::ActiveDocumentFormName(4), QString());

    int made = 0;
    DocumentForms::Register(QStringLiteral("Pril6Form"), [&made] {
        ++made;
        return new QWidget;
    });
    CurrentDocumentScope current(14, QStringLiteral("1"));
    QWidget *form = mdlGoods::ActiveDocumentForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->objectName(), QStringLiteral("Pril6Form"));
    // Kinds 14 and 9 resolve to the same form name, so the second request returns the existing
    // widget and the factory is not run again.
    EXPECT_EQ(mdlGoods::DocumentFormOfKind(9), form); // one shared instance
    EXPECT_EQ(made, 1);
    current.set(100, QStringLiteral("1"));
    EXPECT_EQ(mdlGoods::ActiveDocumentForm(), nullptr);
    // The test owns the widget and deletes it. The factory is then replaced by an empty one,
    // because it refers to the local counter, which is gone once the test returns.
    delete form;
    DocumentForms::Register(QStringLiteral("Pril6Form"), {});
}

TEST(DocumentKinds, DeclarationFormSetterMakesOneInstancePerEditionWhenFirstAsked)
{
    int general = 0;
    int simplified = 0;
    DocumentForms::Register(QStringLiteral("TdFormGeneral"), [&general] {
        ++general;
        return new QWidget;
    });
    DocumentForms::Register(QStringLiteral("TdForm2011"), [&simplified] {
        ++simplified;
        return new QWidget;
    });
    {
        // The setter lives in an inner block so that it is destroyed while both factories and
        // their counters still exist.
        clsTdFormFormSetter setter;
        EXPECT_EQ(setter.FormObjectName(), QStringLiteral("TdFormGeneral"));
        EXPECT_EQ(general, 0); // nothing is built before the form is asked for
        // FormObject() reports the instance without making one, whereas form() makes it when
        // needed.
        EXPECT_EQ(setter.FormObject(), nullptr);
        QWidget *generalForm = setter.form();
        EXPECT_EQ(general, 1);
        EXPECT_EQ(setter.form(), generalForm);
        // Setting the value already in force keeps the form and anything entered in it.
        setter.setActiveSetting(0);
        EXPECT_EQ(setter.form(), generalForm);
        EXPECT_EQ(general, 1);
        setter.setActiveSetting(1);
        EXPECT_EQ(setter.FormObject(), nullptr); // the other edition's form went
        QWidget *first = setter.form();
        // Choosing setting 1 again changes nothing, so the widget made just before must still be
        // the one returned.
        setter.setActiveSetting(1);
        EXPECT_EQ(simplified, 1);
        EXPECT_EQ(setter.form(), first);
        EXPECT_EQ(setter.FormObjectName(), QStringLiteral("TdForm2011"));
        // A value other than 0 and 1 falls back to 0. That counts as a change of edition, so the
        // general form is made a second time.
        setter.setActiveSetting(2);
        EXPECT_EQ(setter.ActiveSetting(), 0);
        EXPECT_EQ(setter.FormObjectName(), QStringLiteral("TdFormGeneral"));
        EXPECT_EQ(setter.form()->objectName(), QStringLiteral("TdFormGeneral"));
        EXPECT_EQ(general, 2);
        // A closed instance is made again at the next use.
        delete setter.FormObject();
        EXPECT_NE(setter.form(), nullptr);
        EXPECT_EQ(general, 3);
    }
    DocumentForms::Register(QStringLiteral("TdFormGeneral"), {});
    DocumentForms::Register(QStringLiteral("TdForm2011"), {});
}

// Utilities and mdlTdFormFormSetter reach the same setting, and a value set through either is seen
// through the other. The test ends on 0, the value it sets last.
TEST(DocumentKinds, TheDeclarationFormInUseIsTheSettingsChoice)
{
    Utilities::SetActiveTdForm(1); // as the settings dialog or the settings' reading sets it
    EXPECT_EQ(mdlTdFormFormSetter::GetTdFormName(), QStringLiteral("TdForm2011"));
    EXPECT_EQ(mdlTdFormFormSetter::GetActiveTdForm(), 1);
    mdlTdFormFormSetter::SetActiveTdForm(0);
    EXPECT_EQ(Utilities::GetActiveTdForm(), 0); // and what the settings write
    EXPECT_EQ(mdlTdFormFormSetter::GetTdFormName(), QStringLiteral("TdFormGeneral"));
}

TEST(DocumentKinds, AFormNeverPlacedGoesWhenTheApplicationQuits)
{
    DocumentForms::Register(QStringLiteral("TdFormGeneral"), [] { return new QWidget; });
    {
        clsTdFormFormSetter setter;
        // A QPointer turns null when its widget is deleted, so the deletion can be checked without
        // touching freed memory.
        QPointer<QWidget> form = setter.form();
        ASSERT_TRUE(form);
        // Deleted while the application still exists, not by the setter's destructor after it.
        ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
        EXPECT_FALSE(form);
        EXPECT_EQ(setter.FormObject(), nullptr);
    }
    DocumentForms::Register(QStringLiteral("TdFormGeneral"), {});
}

TEST(DocumentKinds, CurrentDirectionMapsTirAndExportKinds)
{
    CurrentDocumentScope current(0, QStringLiteral("1"));
    // Kinds 5 to 8 give the directions of declaration kinds 0 to 3, and kind 11 counts as export.
    // Kinds 9, 10 and 15 have no direction.
    const std::pair<int, const char *> rows[] = {{3, "ВТ"}, {5, "ЭК"}, {11, "ЭК"}, {6, "ИМ"}, {7, "ТР"},
                                                {8, "ВТ"}, {9, ""},   {10, ""},   {14, "ТР"}, {15, ""}};
    for (const auto &[kind, code] : rows) {
        current.set(kind, QStringLiteral("1"));
        EXPECT_EQ(Utilities::CurrentTransitDirectionCode(), QString::fromUtf8(code)) << kind;
    }
    // The import test follows the direction code, so carnet kind 6 counts as import just as
    // declaration kind 1 would.
    current.set(6, QStringLiteral("1"));
    EXPECT_TRUE(Utilities::IsImportDocument());
    EXPECT_FALSE(Utilities::IsNotImportDocument());
    EXPECT_EQ(Utilities::CurrentND().toString(), QStringLiteral("1"));
}

TEST(DocumentKinds, DeclarationExchangeFileTitles)
{
    ScriptedAnswerer answers;
    // A .TXT file passes here because of its DECL name, while ANY.TXT is refused further down. The
    // .dbf ending is accepted under any name and in small letters.
    EXPECT_TRUE(Utilities::IsDeclarationDbfFile(QStringLiteral("DECL01.TXT")));
    EXPECT_TRUE(Utilities::IsDeclarationDbfFile(QStringLiteral("any.dbf")));
    EXPECT_TRUE(answers.shown().isEmpty());
    // A name without an ending and an ending without a name are both refused, each with its own
    // message.
    EXPECT_FALSE(Utilities::IsDeclarationDbfFile(QStringLiteral("DECL01")));
    EXPECT_FALSE(Utilities::IsDeclarationDbfFile(QStringLiteral(".DBF")));
    EXPECT_EQ(answers.texts(), QStringList(2, QStringLiteral("Выбранный файл не соответствует формату DBF.")));
    // With true as second argument the refusal is silent, and an empty name is silent even without
    // it, so the count stays at two.
    EXPECT_FALSE(Utilities::IsDeclarationDbfFile(QStringLiteral("ANY.TXT"), true));
    EXPECT_FALSE(Utilities::IsDeclarationDbfFile(QString()));
    EXPECT_EQ(answers.shown().size(), 2);
}

TEST(DocumentKinds, CustomsUnion2011Rules)
{
    // Version 13 is the first that counts as following the 2011 rules.
    EXPECT_FALSE(mdlCU2011::IsCustProgVersionCU2011(12));
    EXPECT_TRUE(mdlCU2011::IsCustProgVersionCU2011(13));
    // Table names are matched without regard to case. A table with no known key field gives an
    // empty string, which a caller must expect.
    EXPECT_EQ(Utilities::TableKeyField(QStringLiteral("jtir_xx_csgnt")), QStringLiteral("Counter"));
    EXPECT_EQ(Utilities::TableKeyField(QStringLiteral("QenDopPresDocs")), mdlCU2011::PresDocsOrderBy());
    EXPECT_EQ(Utilities::TableKeyField(QStringLiteral("GTD44")), QString());

    QWidget form;
    for (const char *name : {"Gr01_1", "Gr01_2", "Gr01_3"})
        (new QLineEdit(&form))->setObjectName(QString::fromLatin1(name));
    // A child of a window that is not shown is never visible, so without this the isVisible()
    // checks could not tell a hidden box from a shown one.
    form.show();
    ScriptedAnswerer answers;
    // The missing label costs one message but does not stop the adjustment: Gr01_2 is hidden all
    // the same.
    mdlCU2011::AdjustFormCU2011(&form, true); // lblDT is missing: reported, the rest done
    EXPECT_FALSE(form.findChild<QWidget *>(QStringLiteral("Gr01_2"))->isVisible());
    ASSERT_EQ(answers.shown().size(), 1);
    EXPECT_TRUE(answers.texts().first().contains(QStringLiteral("с учётом ТС 2011 (True)")));
    mdlCU2011::AdjustFormCU2011(&form, false);
    EXPECT_TRUE(form.findChild<QWidget *>(QStringLiteral("Gr01_1"))->isVisible());
}

} // namespace
