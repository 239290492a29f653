/*
 * Checks the helpers around the converter: guessing a scheme from a table name or an XML file,
 * reading nested parameters by path, and printing values as text. A guess compares the name with
 * the first element declared in each schema file of the folder and answers with that file's name
 * up to its first dot. A schema or document that cannot be parsed is told to the user and gives no
 * scheme.
 */
#include "exchange/converter/clsZavConvParams.h"
#include "exchange/converter/mdlZavConvGeneral.h"
#include "exchange/converter/mdlZavConvValuesAsText.h"
#include "foundation/db/DbTypes.h"
#include "platform/converter/ConvParamList.h"

#include "ConverterFilesHome.h"

using namespace mdlZavConvGeneral;

namespace {

// Declares two elements, the given root first and OTHER second, to show that only the first
// counts. The prefix varies because schemas may use xsd or xs.
QString schema(const char *prefix, const char *root)
{
    return QStringLiteral("<%1:schema xmlns:%1=\"http://www.w3.org/2001/XMLSchema\"><%1:element name=\"%2\"/>"
                          "<%1:element name=\"OTHER\"/></%1:schema>")
        .arg(QLatin1String(prefix), QLatin1String(root));
}

} // namespace

TEST_F(ConverterFilesHome, ATableOrAFileFindsTheSchemeDeclaringItAsRoot)
{
    write(xsdDir() + QStringLiteral("/qnaa.xsd"), schema("xsd", "QENPRIM"));
    write(xsdDir() + QStringLiteral("/QNPI.XSD"), schema("xs", "edpistatus"));
    write(xsdDir() + QStringLiteral("/qntr.v2.xsd"), schema("xsd", "TIRPRIM")); // cut at its first dot: no qntr.xsd
    write(xsdDir() + QStringLiteral("/broken.xsd"), QStringLiteral("<xsd:schema"));
    write(xsdDir() + QStringLiteral("/notes.txt"), schema("xsd", "NOTES"));

    // The table name matches without regard to letter case, while the answer keeps the spelling of
    // the file name, as QNPI below shows.
    EXPECT_EQ(GuessSchemeForTable(QStringLiteral("qenprim")), QStringLiteral("qnaa"));
    EXPECT_EQ(answers.shown().size(), 1) << "the broken schema is told once and skipped";
    EXPECT_EQ(GuessSchemeForTable(QStringLiteral("EDPISTATUS")), QStringLiteral("QNPI"));
    EXPECT_EQ(GuessSchemeForTable(QStringLiteral("TIRPRIM")), QString());
    EXPECT_EQ(GuessSchemeForTable(QStringLiteral("OTHER")), QString()) << "only the first element names the root";
    EXPECT_EQ(GuessSchemeForTable(QStringLiteral("NOTES")), QString());
    EXPECT_EQ(GuessSchemeForTable(QString()), QString());

    const QString document = home.filePath(QStringLiteral("doc.xml"));
    write(document, QStringLiteral("<QENPRIM><ND>1</ND></QENPRIM>"));
    EXPECT_EQ(GuessSchemeForFile(document), QStringLiteral("qnaa"));
    write(document, QStringLiteral("<QENPRIM><ND>1</ND>"));
    // Messages from the steps above are still in the list, so only the increase by one is checked.
    const int before = int(answers.shown().size());
    EXPECT_EQ(GuessSchemeForFile(document), QString());
    EXPECT_EQ(answers.shown().size(), before + 1);
    EXPECT_TRUE(answers.texts().last().startsWith(QStringLiteral("Ошибка при загрузке файла")));
}

TEST(ConverterValues, KeyFieldsAndPaths)
{
    EXPECT_EQ(GetSchemeKeyField(QStringLiteral("qnpi")), QStringLiteral("DECLGUID"));
    EXPECT_EQ(GetSchemeKeyField(QStringLiteral("QNPI")), QStringLiteral("DECLGUID"));
    EXPECT_EQ(GetSchemeKeyField(QStringLiteral("qnaa")), QStringLiteral("ND"));

    // A path such as srcDocId/1/ID/ND builds nested lists, so both srcDocId paths share one top
    // row. With withDialogs that makes two rows, although Set is called four times.
    ConvParamList list;
    list.Set(QStringLiteral("withDialogs"), 1);
    list.Set(QStringLiteral("srcDocId/1/ID/ND"), QStringLiteral("10/1"));
    list.Set(QStringLiteral("srcDocId/1/ID/G32"), 2);
    list.Set(QStringLiteral("withDialogs"), 0);
    clsZavConvParams params;
    params.setParams(list.Get());
    EXPECT_EQ(params.GetParam(QStringLiteral("withDialogs")).toInt(), 0);
    EXPECT_EQ(ConvList::count(list.Get()), 2) << "a name set again replaces its row";
    EXPECT_EQ(params.GetParam(QStringLiteral("srcDocId/1/ID/ND")).toString(), QStringLiteral("10/1"));
    EXPECT_EQ(params.GetParam(QStringLiteral("srcDocId/1/ID/G32")).toInt(), 2);
    EXPECT_FALSE(params.GetParam(QStringLiteral("withDialogs/x")).isValid()) << "a number is no list";
    EXPECT_FALSE(params.GetParam(QStringLiteral("srcdocid")).isValid()) << "names compare exactly";
    list.Clear();
    EXPECT_EQ(ConvList::count(list.Get()), 0);
}

TEST(ConverterValues, ValuesAsText)
{
    using mdlZavConvValuesAsText::JoinVariant;
    const QString sep = QStringLiteral(", ");
    // A value never set and a database null are told apart in the text.
    EXPECT_EQ(JoinVariant(QVariant(), sep), QStringLiteral("<EMPTY>"));
    EXPECT_EQ(JoinVariant(DbTypes::null(), sep), QStringLiteral("<NULL>"));
    EXPECT_EQ(JoinVariant(QStringLiteral("x"), sep), QStringLiteral("\"x\""));
    EXPECT_EQ(JoinVariant(QVariantList{1, 2, 3}, sep), QStringLiteral("ARRAY(1, 2, 3)"));
    // Lists side by side become rows in brackets after a single ARRAY. In the next case the list
    // is a value inside a row, so it gets its own ARRAY.
    EXPECT_EQ(JoinVariant(QVariantList{QVariantList{1, 2}, QVariantList{3, 4}}, sep), QStringLiteral("ARRAY(1, 2)(3, 4)"));
    EXPECT_EQ(JoinVariant(QVariantList{ConvList::row(QStringLiteral("ND"), QVariantList{1, QStringLiteral("a")})},
                          sep),
              QStringLiteral("ARRAY(\"ND\", ARRAY(1, \"a\"))"));
    // A value that is no list leaves the bare word, without brackets.
    EXPECT_EQ(mdlZavConvValuesAsText::JoinVariantArray(5, sep), QStringLiteral("ARRAY"));
}
