<?xml version="1.0" encoding="UTF-8"?>
<!-- Orders the goods of a transit declaration by their commodity code (box 33; items without a
     code last, the others in their order) and numbers them again from 1, their rows with them. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="QENPRIM[not(QENPRIM)]">
    <xsl:copy>
      <xsl:apply-templates select="@* | *[not(*)]"/>
      <xsl:for-each select="QENDOP">
        <xsl:sort select="number(normalize-space(G33) = '')" data-type="number"/>
        <xsl:sort select="normalize-space(G33)" data-type="number"/>
        <xsl:apply-templates select="." mode="numbered">
          <xsl:with-param name="number" select="position()"/>
        </xsl:apply-templates>
      </xsl:for-each>
      <xsl:apply-templates select="*[* and not(self::QENDOP)]"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="QENDOP" mode="numbered">
    <xsl:param name="number"/>
    <xsl:copy>
      <xsl:apply-templates select="@* | node()" mode="numbered">
        <xsl:with-param name="number" select="$number"/>
      </xsl:apply-templates>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="*" mode="numbered">
    <xsl:param name="number"/>
    <xsl:copy>
      <xsl:apply-templates select="@* | node()" mode="numbered">
        <xsl:with-param name="number" select="$number"/>
      </xsl:apply-templates>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="G32" mode="numbered">
    <xsl:param name="number"/>
    <G32><xsl:value-of select="$number"/></G32>
  </xsl:template>

  <xsl:template match="@* | text()" mode="numbered">
    <xsl:copy/>
  </xsl:template>
</xsl:stylesheet>
