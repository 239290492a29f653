<?xml version="1.0" encoding="UTF-8"?>
<!-- A declaration of the declaration product "Кварнис" (scheme kvlb) as a transit declaration of
     the archive (scheme qnaa): parties, countries, currency and invoice value of the header, and
     each goods item with its description, code, weights and value. The archive gives the number. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="KVDECL/KVDECL">
        <QENPRIM><xsl:apply-templates select="KVDECL/KVDECL"/></QENPRIM>
      </xsl:when>
      <xsl:otherwise><xsl:apply-templates select="KVDECL"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="KVDECL">
    <QENPRIM>
      <xsl:copy-of select="G542 | G022 | G082 | G15"/>
      <xsl:if test="normalize-space(G17) != ''"><G17B><xsl:value-of select="normalize-space(G17)"/></G17B></xsl:if>
      <xsl:copy-of select="G221 | G222"/>
      <xsl:apply-templates select="KVGOODS"/>
    </QENPRIM>
  </xsl:template>

  <xsl:template match="KVGOODS">
    <QENDOP>
      <xsl:copy-of select="G32 | G312 | G33 | G35"/>
      <xsl:if test="normalize-space(G38) != ''"><NETTO><xsl:value-of select="normalize-space(G38)"/></NETTO></xsl:if>
      <xsl:copy-of select="G42"/>
    </QENDOP>
  </xsl:template>
</xsl:stylesheet>
