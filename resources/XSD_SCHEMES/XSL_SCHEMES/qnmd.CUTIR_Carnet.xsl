<?xml version="1.0" encoding="UTF-8"?>
<!-- A TIR carnet of the archive (jTIR_XX with its goods jGDS_XX, consignments jTIR_XX_CSGNT and
     documents jTIR_XX_DOCS) as the customs TIR carnet CUTIR_Carnet 5.4.0. Each consignment is one
     shipment with the goods whose N_RECEIVER names it (its place in the list; goods naming none
     go to the first); without consignments all goods make one shipment. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns:cutirc="urn:customs.ru:Information:TransportDocuments:Car:CUTIR_Carnet:5.4.0"
  xmlns:catTrans_cu="urn:customs.ru:Information:TransportDocuments:CUTransportCommonAgregateTypesCust:5.4.0"
  xmlns:cat_ru="urn:customs.ru:CommonAggregateTypes:5.4.0">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:key name="goods" match="jGDS_XX" use="ND"/>
  <xsl:key name="consignments" match="jTIR_XX_CSGNT" use="ND"/>
  <xsl:key name="documents" match="jTIR_XX_DOCS" use="ND"/>

  <xsl:template match="/">
    <xsl:apply-templates select="(/jTIR_XX/jTIR_XX | /jTIR_XX[not(jTIR_XX)])[1]"/>
  </xsl:template>

  <xsl:template match="jTIR_XX">
    <xsl:variable name="goods" select="key('goods', ND)"/>
    <xsl:variable name="consignments" select="key('consignments', ND)"/>
    <cutirc:CUTIR_Carnet DocumentModeID="1003106E">
      <cat_ru:DocumentID><xsl:value-of select="generate-id()"/></cat_ru:DocumentID>
      <cutirc:TransitDirectionCode>
        <xsl:choose>
          <xsl:when test="JournalType = 5">ЭК</xsl:when>
          <xsl:when test="JournalType = 6">ИМ</xsl:when>
          <xsl:when test="JournalType = 7">ТР</xsl:when>
        </xsl:choose>
      </cutirc:TransitDirectionCode>
      <cutirc:CustomsProcedure>МДП</cutirc:CustomsProcedure>
      <cutirc:GoodsQuantity>
        <xsl:choose>
          <xsl:when test="string(number(G05)) != 'NaN'"><xsl:value-of select="G05"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="count($goods)"/></xsl:otherwise>
        </xsl:choose>
      </cutirc:GoodsQuantity>
      <cutirc:DispatchCountryCode><xsl:value-of select="normalize-space(G15C_ABC2)"/></cutirc:DispatchCountryCode>
      <cutirc:DestinationCountryCode><xsl:value-of select="normalize-space(G17C_ABC2)"/></cutirc:DestinationCountryCode>
      <cutirc:TotalInvoicedCost><xsl:call-template name="amount"><xsl:with-param name="v" select="G222"/></xsl:call-template></cutirc:TotalInvoicedCost>
      <cutirc:InvoicedCostCurrencyCode><xsl:if test="string(G222) != ''"><xsl:value-of select="normalize-space($goods[1]/G221_BUK)"/></xsl:if></cutirc:InvoicedCostCurrencyCode>
      <cutirc:DestinationCountryName><xsl:call-template name="country"><xsl:with-param name="name" select="G17C"/><xsl:with-param name="code" select="G17C_ABC2"/></xsl:call-template></cutirc:DestinationCountryName>
      <cutirc:DispatchCountryName><xsl:call-template name="country"><xsl:with-param name="name" select="G15C"/><xsl:with-param name="code" select="G15C_ABC2"/></xsl:call-template></cutirc:DispatchCountryName>
      <cutirc:DateExpectedArrival><xsl:value-of select="substring(PiArrivalDate, 1, 10)"/></cutirc:DateExpectedArrival>
      <cutirc:TIRIdentifier>
        <catTrans_cu:TIRID><xsl:value-of select="normalize-space(N_MDP)"/></catTrans_cu:TIRID>
        <catTrans_cu:TIRSeries><xsl:value-of select="normalize-space(MDPLetters)"/></catTrans_cu:TIRSeries>
        <catTrans_cu:TIRWhitePageNumber><xsl:value-of select="normalize-space(W_LIST_NO)"/></catTrans_cu:TIRWhitePageNumber>
      </cutirc:TIRIdentifier>
      <cutirc:Carrier>
        <cat_ru:OrganizationName><xsl:value-of select="normalize-space(G501)"/></cat_ru:OrganizationName>
        <xsl:call-template name="features">
          <xsl:with-param name="ogrn" select="DRIVEROGRN"/>
          <xsl:with-param name="inn" select="INN_DRIVER"/>
          <xsl:with-param name="kpp" select="KPP_DRIVER"/>
        </xsl:call-template>
        <cat_ru:Address>
          <cat_ru:PostalCode><xsl:value-of select="normalize-space(Carrier_PostalCode)"/></cat_ru:PostalCode>
          <cat_ru:CountryCode><xsl:value-of select="normalize-space(DRIVE_ABC2)"/></cat_ru:CountryCode>
          <cat_ru:Region><xsl:value-of select="normalize-space(Carrier_Region)"/></cat_ru:Region>
          <cat_ru:City><xsl:value-of select="normalize-space(Carrier_City)"/></cat_ru:City>
          <cat_ru:StreetHouse><xsl:value-of select="normalize-space(Carrier_StreetHouse)"/></cat_ru:StreetHouse>
        </cat_ru:Address>
        <cutirc:TIRHolderID><xsl:value-of select="normalize-space(HOLDERIDN)"/></cutirc:TIRHolderID>
        <xsl:if test="normalize-space(DriverSurname) != '' and normalize-space(DriverName) != ''">
          <cutirc:CUDriverInformation>
            <cat_ru:PersonSurname><xsl:value-of select="normalize-space(DriverSurname)"/></cat_ru:PersonSurname>
            <cat_ru:PersonName><xsl:value-of select="normalize-space(DriverName)"/></cat_ru:PersonName>
            <cat_ru:PersonMiddleName><xsl:value-of select="normalize-space(DriverMidName)"/></cat_ru:PersonMiddleName>
            <cat_ru:RegCountryCode><xsl:value-of select="normalize-space(DriverPersCountryCode)"/></cat_ru:RegCountryCode>
            <cat_ru:IdentityCard>
              <cat_ru:IdentityCardCode><xsl:value-of select="normalize-space(CarrierPersCardCode)"/></cat_ru:IdentityCardCode>
              <cat_ru:IdentityCardName><xsl:value-of select="normalize-space(CarrierPersCardName)"/></cat_ru:IdentityCardName>
              <cat_ru:IdentityCardSeries><xsl:value-of select="normalize-space(CarrierPersCardSeries)"/></cat_ru:IdentityCardSeries>
              <cat_ru:IdentityCardNumber><xsl:value-of select="normalize-space(CarrierPersCardNum)"/></cat_ru:IdentityCardNumber>
              <cat_ru:IdentityCardDate><xsl:value-of select="substring(CarrierPersCardDate, 1, 10)"/></cat_ru:IdentityCardDate>
              <cat_ru:OrganizationName><xsl:value-of select="normalize-space(CarrierPersCardOrg)"/></cat_ru:OrganizationName>
            </cat_ru:IdentityCard>
          </cutirc:CUDriverInformation>
        </xsl:if>
      </cutirc:Carrier>
      <cutirc:CUTransport>
        <cat_ru:TransportModeCode><xsl:value-of select="normalize-space(G26)"/></cat_ru:TransportModeCode>
        <cat_ru:TransportNationalityCode><xsl:value-of select="normalize-space(TC_ABC2)"/></cat_ru:TransportNationalityCode>
        <cutirc:TransportMeans>
          <cat_ru:VIN><xsl:value-of select="normalize-space(VIN)"/></cat_ru:VIN>
          <cat_ru:TransportKindCode><xsl:value-of select="normalize-space(TransportKindCode)"/></cat_ru:TransportKindCode>
          <cat_ru:TransportMarkCode><xsl:value-of select="normalize-space(TransportMarkCode)"/></cat_ru:TransportMarkCode>
          <cat_ru:TransportIdentifier><xsl:value-of select="normalize-space(N_TR)"/></cat_ru:TransportIdentifier>
        </cutirc:TransportMeans>
        <cutirc:TransportMeans>
          <cat_ru:VIN><xsl:value-of select="normalize-space(VIN1)"/></cat_ru:VIN>
          <cat_ru:TransportKindCode><xsl:value-of select="normalize-space(TransportKindCode1)"/></cat_ru:TransportKindCode>
          <cat_ru:TransportMarkCode><xsl:value-of select="normalize-space(TransportMarkCode1)"/></cat_ru:TransportMarkCode>
          <cat_ru:TransportIdentifier><xsl:value-of select="normalize-space(N_TRAILER)"/></cat_ru:TransportIdentifier>
        </cutirc:TransportMeans>
      </cutirc:CUTransport>
      <xsl:for-each select="key('documents', ND)">
        <xsl:sort select="NPP" data-type="number"/>
        <cutirc:CUPresentedDocuments>
          <cat_ru:PrDocumentNumber><xsl:value-of select="normalize-space(DocNum)"/></cat_ru:PrDocumentNumber>
          <cat_ru:PrDocumentDate><xsl:value-of select="substring(DocDate, 1, 10)"/></cat_ru:PrDocumentDate>
          <cutirc:PresentedDocumentModeCode><xsl:call-template name="code5"><xsl:with-param name="v" select="DocCode"/></xsl:call-template></cutirc:PresentedDocumentModeCode>
        </cutirc:CUPresentedDocuments>
      </xsl:for-each>
      <xsl:choose>
        <xsl:when test="$consignments">
          <xsl:for-each select="$consignments">
            <xsl:variable name="place" select="position()"/>
            <xsl:call-template name="shipment">
              <xsl:with-param name="consignment" select="."/>
              <xsl:with-param name="goods" select="$goods[N_RECEIVER = $place or ($place = 1 and string(number(N_RECEIVER)) = 'NaN')]"/>
            </xsl:call-template>
          </xsl:for-each>
        </xsl:when>
        <xsl:otherwise>
          <xsl:call-template name="shipment">
            <xsl:with-param name="consignment" select="/.."/>
            <xsl:with-param name="goods" select="$goods"/>
          </xsl:call-template>
        </xsl:otherwise>
      </xsl:choose>
    </cutirc:CUTIR_Carnet>
  </xsl:template>

  <xsl:template name="shipment">
    <xsl:param name="consignment"/>
    <xsl:param name="goods"/>
    <xsl:variable name="header" select="ancestor-or-self::jTIR_XX[1]"/>
    <cutirc:TIRShipment>
      <cutirc:ContainerIndicator>false</cutirc:ContainerIndicator>
      <xsl:for-each select="$consignment">
        <cutirc:TIRConsignor>
          <xsl:call-template name="party">
            <xsl:with-param name="name" select="G022"/>
            <xsl:with-param name="ogrn" select="OGRN"/>
            <xsl:with-param name="inn" select="INN"/>
            <xsl:with-param name="kpp" select="KPP"/>
            <xsl:with-param name="prefix" select="'Csgnor_'"/>
          </xsl:call-template>
        </cutirc:TIRConsignor>
        <cutirc:TIRConsignee>
          <xsl:call-template name="party">
            <xsl:with-param name="name" select="G082"/>
            <xsl:with-param name="ogrn" select="OGRNR"/>
            <xsl:with-param name="inn" select="INNR"/>
            <xsl:with-param name="kpp" select="KPP_RECEIV"/>
            <xsl:with-param name="prefix" select="'Csgnee_'"/>
          </xsl:call-template>
        </cutirc:TIRConsignee>
      </xsl:for-each>
      <xsl:for-each select="$goods">
        <xsl:sort select="G32" data-type="number"/>
        <cutirc:TIRGoods>
          <cutirc:GoodsNumeric><xsl:value-of select="G32"/></cutirc:GoodsNumeric>
          <cutirc:GoodsTNVEDCode><xsl:value-of select="normalize-space(G33)"/></cutirc:GoodsTNVEDCode>
          <xsl:call-template name="description"><xsl:with-param name="text" select="normalize-space(G312)"/></xsl:call-template>
          <cutirc:SupplementaryGoodsQuantity><xsl:call-template name="quantity"><xsl:with-param name="v" select="G315"/></xsl:call-template></cutirc:SupplementaryGoodsQuantity>
          <cutirc:GrossWeightQuantity><xsl:call-template name="quantity"><xsl:with-param name="v" select="G35"/></xsl:call-template></cutirc:GrossWeightQuantity>
          <cutirc:NetWeightQuantity><xsl:call-template name="quantity"><xsl:with-param name="v" select="NetWeight"/></xsl:call-template></cutirc:NetWeightQuantity>
          <cutirc:InvoicedCost><xsl:call-template name="amount"><xsl:with-param name="v" select="G42"/></xsl:call-template></cutirc:InvoicedCost>
          <cutirc:InvoicedCostCurrencyCode><xsl:if test="string(G42) != ''"><xsl:value-of select="normalize-space(G221_BUK)"/></xsl:if></cutirc:InvoicedCostCurrencyCode>
          <cutirc:TTNNumber><xsl:value-of select="normalize-space(N_TTH)"/></cutirc:TTNNumber>
          <cutirc:PlacesInfo>
            <catTrans_cu:PackingCode><xsl:value-of select="normalize-space(G318)"/></catTrans_cu:PackingCode>
            <catTrans_cu:PakingQuantity>
              <xsl:choose>
                <xsl:when test="string(number(G311)) != 'NaN'"><xsl:value-of select="format-number(G311, '0')"/></xsl:when>
                <xsl:otherwise>0</xsl:otherwise>
              </xsl:choose>
            </catTrans_cu:PakingQuantity>
          </cutirc:PlacesInfo>
        </cutirc:TIRGoods>
      </xsl:for-each>
    </cutirc:TIRShipment>
  </xsl:template>

  <xsl:template name="party">
    <xsl:param name="name"/>
    <xsl:param name="ogrn"/>
    <xsl:param name="inn"/>
    <xsl:param name="kpp"/>
    <xsl:param name="prefix"/>
    <cat_ru:OrganizationName><xsl:value-of select="normalize-space($name)"/></cat_ru:OrganizationName>
    <xsl:call-template name="features">
      <xsl:with-param name="ogrn" select="$ogrn"/>
      <xsl:with-param name="inn" select="$inn"/>
      <xsl:with-param name="kpp" select="$kpp"/>
    </xsl:call-template>
    <cat_ru:Address>
      <cat_ru:PostalCode><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'PostalCode')])"/></cat_ru:PostalCode>
      <cat_ru:CountryCode><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'CountryCode')])"/></cat_ru:CountryCode>
      <cat_ru:Region><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'Region')])"/></cat_ru:Region>
      <cat_ru:City><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'City')])"/></cat_ru:City>
      <cat_ru:StreetHouse><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'StreetHouse')])"/></cat_ru:StreetHouse>
    </cat_ru:Address>
  </xsl:template>

  <xsl:template name="features">
    <xsl:param name="ogrn"/>
    <xsl:param name="inn"/>
    <xsl:param name="kpp"/>
    <xsl:if test="normalize-space(concat($ogrn, $inn, $kpp)) != ''">
      <cat_ru:RFOrganizationFeatures>
        <cat_ru:OGRN><xsl:value-of select="normalize-space($ogrn)"/></cat_ru:OGRN>
        <cat_ru:INN><xsl:value-of select="normalize-space($inn)"/></cat_ru:INN>
        <cat_ru:KPP><xsl:value-of select="normalize-space($kpp)"/></cat_ru:KPP>
      </cat_ru:RFOrganizationFeatures>
    </xsl:if>
  </xsl:template>

  <!-- A country's name: the name column unless it holds a numeric code, else the letter code. -->
  <xsl:template name="country">
    <xsl:param name="name"/>
    <xsl:param name="code"/>
    <xsl:choose>
      <xsl:when test="normalize-space($name) != '' and string(number($name)) = 'NaN'"><xsl:value-of select="normalize-space($name)"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="normalize-space($code)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="description">
    <xsl:param name="text"/>
    <xsl:if test="$text != ''">
      <cutirc:GoodsDescription><xsl:value-of select="substring($text, 1, 250)"/></cutirc:GoodsDescription>
      <xsl:call-template name="description"><xsl:with-param name="text" select="substring($text, 251)"/></xsl:call-template>
    </xsl:if>
  </xsl:template>

  <xsl:template name="amount">
    <xsl:param name="v"/>
    <xsl:if test="string(number($v)) != 'NaN'"><xsl:value-of select="format-number($v, '0.00')"/></xsl:if>
  </xsl:template>

  <xsl:template name="quantity">
    <xsl:param name="v"/>
    <xsl:if test="string(number($v)) != 'NaN'"><xsl:value-of select="format-number($v, '0.######')"/></xsl:if>
  </xsl:template>

  <xsl:template name="code5">
    <xsl:param name="v"/>
    <xsl:choose>
      <xsl:when test="string(number($v)) != 'NaN'"><xsl:value-of select="format-number($v, '00000')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="normalize-space($v)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
