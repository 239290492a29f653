<?xml version="1.0" encoding="UTF-8"?>
<!-- A transit declaration of Зилмор (scheme qnaa) as a CMR consignment note of the
     transport-document program: parties, countries, the vehicle and each goods item. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns:zavtd="urn:zilmor:transpdoc" exclude-result-prefixes="zavtd">
  <zavtd:info module="QEN.clsXMLConverterService" scheme="qnaa"/>
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <xsl:apply-templates select="(/QENPRIM/QENPRIM | /QENPRIM[not(QENPRIM)])[1]"/>
  </xsl:template>

  <xsl:template match="QENPRIM">
    <CMR>
      <xsl:for-each select="(.//QenDopPresDocs[DocCode = 2015])[1]">
        <DOCNUMBER><xsl:value-of select="normalize-space(DocNum)"/></DOCNUMBER>
        <xsl:if test="DocDate != ''"><DOCDATE><xsl:value-of select="substring(DocDate, 1, 10)"/></DOCDATE></xsl:if>
      </xsl:for-each>
      <xsl:if test="normalize-space(G022) != ''"><SENDER><xsl:value-of select="normalize-space(G022)"/></SENDER></xsl:if>
      <xsl:if test="normalize-space(G082) != ''"><RECEIVER><xsl:value-of select="normalize-space(G082)"/></RECEIVER></xsl:if>
      <xsl:if test="normalize-space(G15) != ''"><DISPATCHCOUNTRY><xsl:value-of select="normalize-space(G15)"/></DISPATCHCOUNTRY></xsl:if>
      <xsl:if test="normalize-space(G17B) != ''"><DESTCOUNTRY><xsl:value-of select="normalize-space(G17B)"/></DESTCOUNTRY></xsl:if>
      <xsl:if test="normalize-space(G181) != ''"><VEHICLE><xsl:value-of select="normalize-space(G181)"/></VEHICLE></xsl:if>
      <SOURCEND><xsl:value-of select="ND"/></SOURCEND>
      <xsl:for-each select="QENDOP">
        <CMRGOODS>
          <NPP><xsl:value-of select="G32"/></NPP>
          <xsl:if test="normalize-space(G312) != ''"><DESCRIPTION><xsl:value-of select="normalize-space(G312)"/></DESCRIPTION></xsl:if>
          <xsl:if test="normalize-space(G33) != ''"><HSCODE><xsl:value-of select="normalize-space(G33)"/></HSCODE></xsl:if>
          <xsl:if test="string(number(G311)) != 'NaN'"><PLACES><xsl:value-of select="number(G311)"/></PLACES></xsl:if>
          <xsl:if test="string(number(G35)) != 'NaN'"><GROSSWEIGHT><xsl:value-of select="G35"/></GROSSWEIGHT></xsl:if>
        </CMRGOODS>
      </xsl:for-each>
    </CMR>
  </xsl:template>
</xsl:stylesheet>
