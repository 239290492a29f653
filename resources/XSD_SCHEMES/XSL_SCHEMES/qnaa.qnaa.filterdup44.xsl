<?xml version="1.0" encoding="UTF-8"?>
<!-- Leaves out a document of box 44 that its goods item lists a second time (the same code,
     number and date); the rows left are numbered densely. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:key name="document" match="QenDopPresDocs"
           use="concat(ND, '|', G32, '|', DocCode, '|', normalize-space(DocNum), '|', substring(DocDate, 1, 10))"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="QenDopPresDocs">
    <xsl:if test="generate-id() = generate-id(key('document', concat(ND, '|', G32, '|', DocCode, '|', normalize-space(DocNum), '|', substring(DocDate, 1, 10)))[1])">
      <xsl:copy>
        <xsl:apply-templates select="@* | node()"/>
      </xsl:copy>
    </xsl:if>
  </xsl:template>

  <xsl:template match="QenDopPresDocs/NPP">
    <NPP>
      <xsl:value-of select="count(../preceding-sibling::QenDopPresDocs[generate-id() = generate-id(key('document', concat(ND, '|', G32, '|', DocCode, '|', normalize-space(DocNum), '|', substring(DocDate, 1, 10)))[1])]) + 1"/>
    </NPP>
  </xsl:template>
</xsl:stylesheet>
