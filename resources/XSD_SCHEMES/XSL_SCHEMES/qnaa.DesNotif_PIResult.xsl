<?xml version="1.0" encoding="UTF-8"?>
<!-- The customs answer to the preliminary information of a transit declaration (the data of the
     form DesNotif_PIResult): the declaration with the status record of its information
     (edpistatus) put into it. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:template match="/">
    <xsl:apply-templates select="(//QENPRIM[not(QENPRIM)])[1]"/>
  </xsl:template>

  <xsl:template match="QENPRIM">
    <xsl:variable name="status" select="(//edpistatus)[1]"/>
    <PIResult>
      <CustomsCode><xsl:value-of select="substring-before(ND, '/')"/></CustomsCode>
      <RegNumber><xsl:value-of select="normalize-space($status/RegId)"/></RegNumber>
      <RegDate><xsl:call-template name="date"><xsl:with-param name="v" select="$status/DateLastStep"/></xsl:call-template></RegDate>
      <DocumentId>
        <xsl:choose>
          <xsl:when test="normalize-space($status/DeclGuid) != ''"><xsl:value-of select="normalize-space($status/DeclGuid)"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="normalize-space(DeclGuid)"/></xsl:otherwise>
        </xsl:choose>
      </DocumentId>
      <DeclNumber>
        <xsl:choose>
          <xsl:when test="normalize-space(G07) != ''"><xsl:value-of select="normalize-space(G07)"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="ND"/></xsl:otherwise>
        </xsl:choose>
      </DeclNumber>
      <Declarant><xsl:value-of select="normalize-space(G501)"/></Declarant>
      <Carrier>
        <xsl:value-of select="normalize-space(G501)"/>
        <xsl:if test="normalize-space(G181) != ''"><xsl:value-of select="concat(' (', normalize-space(G181), ')')"/></xsl:if>
      </Carrier>
      <Result><xsl:if test="normalize-space($status/RegId) != ''">Зарегистрирована</xsl:if></Result>
      <ResultText><xsl:value-of select="$status/ResultText"/></ResultText>
    </PIResult>
  </xsl:template>

  <xsl:template name="date">
    <xsl:param name="v"/>
    <xsl:if test="string-length($v) &gt;= 10">
      <xsl:value-of select="concat(substring($v, 9, 2), '.', substring($v, 6, 2), '.', substring($v, 1, 4))"/>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
