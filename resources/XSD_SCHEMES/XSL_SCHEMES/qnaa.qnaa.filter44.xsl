<?xml version="1.0" encoding="UTF-8"?>
<!-- Keeps of the documents of box 44 only those a transit declaration presents: the transport
     (code 02...) and the commercial (04...) documents; the rows left are numbered densely. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="QenDopPresDocs">
    <xsl:if test="starts-with(format-number(DocCode, '00000'), '02') or starts-with(format-number(DocCode, '00000'), '04')">
      <xsl:copy>
        <xsl:apply-templates select="@* | node()"/>
      </xsl:copy>
    </xsl:if>
  </xsl:template>

  <xsl:template match="QenDopPresDocs/NPP">
    <NPP>
      <xsl:value-of select="count(../preceding-sibling::QenDopPresDocs[starts-with(format-number(DocCode, '00000'), '02') or starts-with(format-number(DocCode, '00000'), '04')]) + 1"/>
    </NPP>
  </xsl:template>
</xsl:stylesheet>
