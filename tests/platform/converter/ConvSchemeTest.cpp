/*
 * Writes small schemas into a temporary home, finds and loads them with ConvSchemes, and checks
 * the table tree, the keys and the links read from them, then the inputs that must be turned down.
 */
#include "platform/converter/ConvScheme.h"

#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(ConvScheme, TablesKeysAndLinksComeFromTheSchema)
{
    TempHome home;
    // The child tables sit under sequence, all and choice, and each has to be found. ND has a
    // simple type, so it is a column and not a child, which leaves two children.
    home.writeFile(QStringLiteral("TIR.XSD"), R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:c="urn:zilmor:converter">
      <xs:element name="jTIR_XX" c:key="ND JournalType">
        <xs:complexType><xs:sequence>
          <xs:element name="ND" type="xs:string"/>
          <xs:element name="jGDS_XX" maxOccurs="unbounded"><xs:complexType><xs:all>
            <xs:element name="G32" type="xs:string"/></xs:all></xs:complexType></xs:element>
          <xs:choice><xs:element name="jTIR_XX_DOCS" c:link="DOC_ND=ND  KIND"><xs:complexType/></xs:element></xs:choice>
        </xs:sequence></xs:complexType>
      </xs:element>
      <xs:element name="Other"/>
    </xs:schema>)");
    const QString path = ConvSchemes::schemeFile(home.path(), QStringLiteral("tir"));
    ASSERT_FALSE(path.isEmpty()) << "the file's name is found in any case";
    const std::optional<ConvScheme> scheme = ConvSchemes::load(path);
    ASSERT_TRUE(scheme);
    EXPECT_EQ(scheme->root.name, QStringLiteral("jTIR_XX"));
    EXPECT_EQ(scheme->keyFields, (QStringList{QStringLiteral("ND"), QStringLiteral("JournalType")}));
    ASSERT_EQ(scheme->root.children.size(), 2);
    EXPECT_EQ(scheme->root.children.at(0).name, QStringLiteral("jGDS_XX"));
    // jGDS_XX names no link and is joined on ND alone, although the key also has JournalType.
    EXPECT_EQ(scheme->root.children.at(0).links, (QList<QPair<QString, QString>>{{QStringLiteral("ND"), QStringLiteral("ND")}}));
    // "DOC_ND=ND" pairs the child's column with the parent's; a bare "KIND" stands for the same
    // name on both sides. The double space between them adds no empty link.
    EXPECT_EQ(scheme->root.children.at(1).links,
              (QList<QPair<QString, QString>>{{QStringLiteral("DOC_ND"), QStringLiteral("ND")},
                                              {QStringLiteral("KIND"), QStringLiteral("KIND")}}));
    // Both children link to ND, yet it is listed once.
    EXPECT_EQ(scheme->root.parentColumnsOfLinks(), (QStringList{QStringLiteral("ND"), QStringLiteral("KIND")}));

    // A schema without any element is well formed but has no root table, so it is refused with a
    // reason.
    QString reason;
    EXPECT_FALSE(ConvSchemes::load(home.writeFile(QStringLiteral("empty.xsd"),
                                         "<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\"/>"),
                                   &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(ConvSchemes::load(home.writeFile(QStringLiteral("bad.xsd"), "<xsd:schema"), &reason));
    EXPECT_TRUE(ConvSchemes::schemeFile(home.path(), QStringLiteral("none")).isEmpty());
}
