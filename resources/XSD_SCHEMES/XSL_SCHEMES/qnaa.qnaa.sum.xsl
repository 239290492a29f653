<?xml version="1.0" encoding="UTF-8"?>
<!-- Sets the totals of a transit declaration's header from its goods: the number of items (box 5),
     the places (box 6), the invoice value (box 22) and the gross and net weights. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="QENPRIM[not(QENPRIM)]">
    <xsl:variable name="goods" select="QENDOP"/>
    <xsl:copy>
      <xsl:apply-templates select="@* | *[not(*)][not(self::G05 or self::G06 or self::G222 or self::G35_NTF or self::G38_NTF)]"/>
      <G05><xsl:value-of select="count($goods)"/></G05>
      <xsl:call-template name="total"><xsl:with-param name="name" select="'G06'"/><xsl:with-param name="values" select="$goods/G311"/></xsl:call-template>
      <xsl:call-template name="total"><xsl:with-param name="name" select="'G222'"/><xsl:with-param name="values" select="$goods/G42"/></xsl:call-template>
      <xsl:call-template name="total"><xsl:with-param name="name" select="'G35_NTF'"/><xsl:with-param name="values" select="$goods/G35"/></xsl:call-template>
      <xsl:call-template name="total"><xsl:with-param name="name" select="'G38_NTF'"/><xsl:with-param name="values" select="$goods/NETTO"/></xsl:call-template>
      <xsl:apply-templates select="*[*]"/>
    </xsl:copy>
  </xsl:template>

  <!-- A total of the values that are numbers; none when no item has one. -->
  <xsl:template name="total">
    <xsl:param name="name"/>
    <xsl:param name="values"/>
    <xsl:variable name="numbers" select="$values[string(number(.)) != 'NaN']"/>
    <xsl:if test="$numbers">
      <xsl:element name="{$name}"><xsl:value-of select="format-number(sum($numbers), '0.######')"/></xsl:element>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
