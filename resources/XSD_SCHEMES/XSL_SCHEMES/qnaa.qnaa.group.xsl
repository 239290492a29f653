<?xml version="1.0" encoding="UTF-8"?>
<!-- Joins the goods of a transit declaration that have the same commodity code (box 33) into one
     item: weights, values, places and quantities are added, the descriptions joined with "; ",
     the rows of every joined item (documents, packages ...) gathered under it and numbered
     densely. Items without a code stay as they are. The items are numbered again from 1. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:key name="code" match="QENDOP[normalize-space(G33) != '']" use="concat(ND, '|', normalize-space(G33))"/>

  <!-- The columns that are added up, and the goods' row tables in their order. -->
  <xsl:variable name="summed" select="'|G35|NETTO|G42|G45|G46|G311|G315|G315A|'"/>
  <xsl:variable name="tables" select="'GTD40 GTD44 GTDAVTO GTDBACK QENDOPPACK QenDopPresDocs '"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="QENDOP">
    <xsl:if test="normalize-space(G33) = '' or generate-id() = generate-id(key('code', concat(ND, '|', normalize-space(G33)))[1])">
      <xsl:variable name="group" select=". | key('code', concat(ND, '|', normalize-space(G33)))"/>
      <xsl:variable name="number" select="count(preceding-sibling::QENDOP[normalize-space(G33) = '' or generate-id() = generate-id(key('code', concat(ND, '|', normalize-space(G33)))[1])]) + 1"/>
      <QENDOP>
        <xsl:for-each select="*[not(*)]">
          <xsl:variable name="column" select="name()"/>
          <xsl:choose>
            <xsl:when test="$column = 'G32'"><G32><xsl:value-of select="$number"/></G32></xsl:when>
            <xsl:when test="$column = 'G312'">
              <G312>
                <xsl:for-each select="$group/G312[normalize-space() != '']">
                  <xsl:if test="position() &gt; 1">; </xsl:if>
                  <xsl:value-of select="normalize-space()"/>
                </xsl:for-each>
              </G312>
            </xsl:when>
            <xsl:when test="contains($summed, concat('|', $column, '|'))">
              <xsl:element name="{$column}">
                <xsl:value-of select="format-number(sum($group/*[name() = $column][string(number(.)) != 'NaN']), '0.######')"/>
              </xsl:element>
            </xsl:when>
            <xsl:otherwise><xsl:copy-of select="."/></xsl:otherwise>
          </xsl:choose>
        </xsl:for-each>
        <xsl:call-template name="rows">
          <xsl:with-param name="group" select="$group"/>
          <xsl:with-param name="number" select="$number"/>
          <xsl:with-param name="tables" select="$tables"/>
        </xsl:call-template>
      </QENDOP>
    </xsl:if>
  </xsl:template>

  <!-- The rows of the joined items, table by table, with the item's number and dense NPP. -->
  <xsl:template name="rows">
    <xsl:param name="group"/>
    <xsl:param name="number"/>
    <xsl:param name="tables"/>
    <xsl:if test="$tables != ''">
      <xsl:variable name="table" select="substring-before($tables, ' ')"/>
      <xsl:for-each select="$group/*[* and name() = $table]">
        <xsl:variable name="npp" select="position()"/>
        <xsl:copy>
          <xsl:for-each select="*">
            <xsl:choose>
              <xsl:when test="name() = 'G32'"><G32><xsl:value-of select="$number"/></G32></xsl:when>
              <xsl:when test="name() = 'NPP'"><NPP><xsl:value-of select="$npp"/></NPP></xsl:when>
              <xsl:otherwise><xsl:copy-of select="."/></xsl:otherwise>
            </xsl:choose>
          </xsl:for-each>
        </xsl:copy>
      </xsl:for-each>
      <xsl:call-template name="rows">
        <xsl:with-param name="group" select="$group"/>
        <xsl:with-param name="number" select="$number"/>
        <xsl:with-param name="tables" select="substring-after($tables, ' ')"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
