<?xml version="1.0" encoding="UTF-8"?>
<!-- Leaves out a preceding document of box 40 that its goods item lists a second time (the same
     code, office, name, number and date). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>
  <xsl:strip-space elements="*"/>

  <xsl:key name="document" match="GTD40"
           use="concat(ND, '|', G32, '|', DocCode, '|', normalize-space(G401), '|', normalize-space(G402), '|', normalize-space(G403), '|', substring(G404, 1, 10))"/>

  <xsl:template match="@* | node()">
    <xsl:copy><xsl:apply-templates select="@* | node()"/></xsl:copy>
  </xsl:template>

  <xsl:template match="GTD40">
    <xsl:if test="generate-id() = generate-id(key('document', concat(ND, '|', G32, '|', DocCode, '|', normalize-space(G401), '|', normalize-space(G402), '|', normalize-space(G403), '|', substring(G404, 1, 10)))[1])">
      <xsl:copy>
        <xsl:apply-templates select="@* | node()"/>
      </xsl:copy>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
