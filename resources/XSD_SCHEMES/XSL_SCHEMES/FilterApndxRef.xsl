<?xml version="1.0" encoding="UTF-8"?>
<!-- Takes the reference to the supplement sheet ("СМ. ДОП. № 1 НА 2 Л.") out of every box text,
     with the separator before it: an XML document lists in full what the paper form sends to
     the supplement. Everything else is copied as it stands. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:variable name="reference" select="'СМ. ДОП.'"/>

  <xsl:template match="@* | node()">
    <xsl:copy>
      <xsl:apply-templates select="@* | node()"/>
    </xsl:copy>
  </xsl:template>

  <xsl:template match="text()[contains(., 'СМ. ДОП.')]">
    <xsl:call-template name="without-reference">
      <xsl:with-param name="text" select="."/>
    </xsl:call-template>
  </xsl:template>

  <xsl:template name="without-reference">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, $reference)">
        <xsl:call-template name="trim-end">
          <xsl:with-param name="text" select="substring-before($text, $reference)"/>
        </xsl:call-template>
        <xsl:variable name="after" select="substring-after($text, $reference)"/>
        <xsl:if test="contains($after, 'Л.')">
          <xsl:call-template name="without-reference">
            <xsl:with-param name="text" select="substring-after($after, 'Л.')"/>
          </xsl:call-template>
        </xsl:if>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The text without the blanks, commas and line breaks at its end. -->
  <xsl:template name="trim-end">
    <xsl:param name="text"/>
    <xsl:variable name="last" select="substring($text, string-length($text))"/>
    <xsl:choose>
      <xsl:when test="$text != '' and contains(' ,;&#10;&#13;&#9;', $last)">
        <xsl:call-template name="trim-end">
          <xsl:with-param name="text" select="substring($text, 1, string-length($text) - 1)"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
