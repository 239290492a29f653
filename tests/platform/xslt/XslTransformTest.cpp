/*
 * Tests stylesheet transformations on small in-memory documents. One test replaces a document by
 * its transformed form through TransformInPlace; the other loads a stylesheet and applies it as
 * separate steps, to see at which of them a forbidden feature is stopped.
 */
#include "platform/xslt/XslTransform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Uses EXPECT because a fatal ASSERT returns without a value and does not compile in a function
// that returns one.
QString write(const QTemporaryDir &dir, const char *name, const QByteArray &text)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    return path;
}

} // namespace

// A stylesheet transforms a document into a new one, in place too.
TEST(XslTransform, TransformsADocumentInPlace)
{
    QTemporaryDir dir;
    const QString path = write(dir, "t.xsl", R"x(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
<xsl:template match="/"><Out><xsl:value-of select="count(//Row)"/></Out></xsl:template></xsl:stylesheet>)x");
    XmlCore::DocPtr doc = XmlCore::parseMemory("<In><Row/><Row/></In>");
    QString error;
    // The input has two Row elements, so count(//Row) puts the text "2" into the new root.
    ASSERT_TRUE(TransformInPlace(doc, path, &error)) << error.toStdString();
    EXPECT_EQ(XmlCore::nodeText(xmlDocGetRootElement(doc.get())), QStringLiteral("2"));
    // A stylesheet that cannot be loaded leaves the document as the first transformation made it,
    // with Out still its root.
    EXPECT_FALSE(TransformInPlace(doc, dir.filePath(QStringLiteral("missing.xsl")), &error));
    EXPECT_EQ(XmlCore::nodeName(xmlDocGetRootElement(doc.get())), QStringLiteral("Out"));
}

// A stylesheet may not write files (xsl:document into an existing folder): the transformation
// fails and nothing is written. One with a DTD of its own is not even loaded.
TEST(XslTransform, AStylesheetWritesNoFileAndBringsNoDtd)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("written.xml"));
    const QByteArray writer = "<xsl:stylesheet version=\"1.1\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                              "<xsl:template match=\"/\"><xsl:document href=\"" + target.toUtf8()
                            + "\"><x/></xsl:document><Out/></xsl:template></xsl:stylesheet>";
    auto style = XslStylesheet::load(write(dir, "w.xsl", writer));
    // Loading succeeds: writing is refused when the stylesheet is applied, not when it is read.
    ASSERT_TRUE(style);
    XmlCore::DocPtr doc = XmlCore::parseMemory("<In/>");
    QString error;
    EXPECT_FALSE(style->apply(doc.get(), &error));
    EXPECT_FALSE(QFile::exists(target));

    // Apart from its DTD this is a well-formed, empty stylesheet, so the DTD is the reason for the
    // refusal.
    const QByteArray withDtd = "<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"e\">]>"
                               "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"/>";
    EXPECT_FALSE(XslStylesheet::load(write(dir, "d.xsl", withDtd), &error));
}
