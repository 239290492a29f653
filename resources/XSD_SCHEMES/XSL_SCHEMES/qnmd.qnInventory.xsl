<?xml version="1.0" encoding="UTF-8"?>
<!-- The inventory of the documents of a TIR carnet (the data of the form qnInventory): the carnet's
     series and number, its date, the holder and each document of the carnet in its order. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:template match="/">
    <xsl:apply-templates select="(/jTIR_XX/jTIR_XX | /jTIR_XX[not(jTIR_XX)])[1]"/>
  </xsl:template>

  <xsl:template match="jTIR_XX">
    <Inventory>
      <DeclNumber><xsl:value-of select="normalize-space(concat(MDPLetters, ' ', N_MDP))"/></DeclNumber>
      <DeclDate><xsl:call-template name="date"><xsl:with-param name="v" select="G542"/></xsl:call-template></DeclDate>
      <Declarant><xsl:value-of select="normalize-space(G501)"/></Declarant>
      <Documents>
        <xsl:for-each select="jTIR_XX_DOCS">
          <xsl:sort select="NPP" data-type="number"/>
          <Document>
            <Code><xsl:if test="string(number(DocCode)) != 'NaN'"><xsl:value-of select="format-number(DocCode, '00000')"/></xsl:if></Code>
            <Number><xsl:value-of select="normalize-space(DocNum)"/></Number>
            <Date><xsl:call-template name="date"><xsl:with-param name="v" select="DocDate"/></xsl:call-template></Date>
          </Document>
        </xsl:for-each>
      </Documents>
      <FillDate><xsl:call-template name="date"><xsl:with-param name="v" select="G542"/></xsl:call-template></FillDate>
    </Inventory>
  </xsl:template>

  <xsl:template name="date">
    <xsl:param name="v"/>
    <xsl:if test="string-length($v) &gt;= 10">
      <xsl:value-of select="concat(substring($v, 9, 2), '.', substring($v, 6, 2), '.', substring($v, 1, 4))"/>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
