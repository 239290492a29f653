<?xml version="1.0" encoding="UTF-8"?>
<!-- The inventory of the documents of a transit declaration (the data of the form qnInventory):
     its number and date, the declarant and each document of box 44 once, in the order of the
     goods and their rows. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:key name="document" match="QenDopPresDocs"
           use="concat(ND, '|', DocCode, '|', normalize-space(DocNum), '|', substring(DocDate, 1, 10))"/>

  <xsl:template match="/">
    <xsl:apply-templates select="(/QENPRIM/QENPRIM | /QENPRIM[not(QENPRIM)])[1]"/>
  </xsl:template>

  <xsl:template match="QENPRIM">
    <Inventory>
      <DeclNumber>
        <xsl:choose>
          <xsl:when test="normalize-space(G07) != ''"><xsl:value-of select="normalize-space(G07)"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="ND"/></xsl:otherwise>
        </xsl:choose>
      </DeclNumber>
      <DeclDate><xsl:call-template name="date"><xsl:with-param name="v" select="G542"/></xsl:call-template></DeclDate>
      <Declarant><xsl:value-of select="normalize-space(G501)"/></Declarant>
      <Documents>
        <xsl:for-each select=".//QenDopPresDocs[generate-id() = generate-id(key('document', concat(ND, '|', DocCode, '|', normalize-space(DocNum), '|', substring(DocDate, 1, 10)))[1])]">
          <Document>
            <Code><xsl:if test="string(number(DocCode)) != 'NaN'"><xsl:value-of select="format-number(DocCode, '00000')"/></xsl:if></Code>
            <Number><xsl:value-of select="normalize-space(DocNum)"/></Number>
            <Date><xsl:call-template name="date"><xsl:with-param name="v" select="DocDate"/></xsl:call-template></Date>
          </Document>
        </xsl:for-each>
      </Documents>
      <Signer>
        <xsl:value-of select="normalize-space(concat(PrincipalPersSurName, ' ', PrincipalPersName, ' ', PrincipalPersMiddleName))"/>
      </Signer>
      <FillDate><xsl:call-template name="date"><xsl:with-param name="v" select="G542"/></xsl:call-template></FillDate>
    </Inventory>
  </xsl:template>

  <!-- yyyy-mm-dd as the form shows dates, dd.mm.yyyy. -->
  <xsl:template name="date">
    <xsl:param name="v"/>
    <xsl:if test="string-length($v) &gt;= 10">
      <xsl:value-of select="concat(substring($v, 9, 2), '.', substring($v, 6, 2), '.', substring($v, 1, 4))"/>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
