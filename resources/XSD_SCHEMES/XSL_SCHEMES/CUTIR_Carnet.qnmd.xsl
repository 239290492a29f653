<?xml version="1.0" encoding="UTF-8"?>
<!-- The customs TIR carnet CUTIR_Carnet 5.4.0 as a TIR carnet of the archive: the boxes that
     qnmd.CUTIR_Carnet.xsl writes come back to their columns; each shipment gives one
     consignment and its goods name it by N_RECEIVER. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns:cutirc="urn:customs.ru:Information:TransportDocuments:Car:CUTIR_Carnet:5.4.0"
  xmlns:catTrans_cu="urn:customs.ru:Information:TransportDocuments:CUTransportCommonAgregateTypesCust:5.4.0"
  xmlns:cat_ru="urn:customs.ru:CommonAggregateTypes:5.4.0"
  exclude-result-prefixes="cutirc catTrans_cu cat_ru">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <xsl:apply-templates select="cutirc:CUTIR_Carnet"/>
  </xsl:template>

  <xsl:template match="cutirc:CUTIR_Carnet">
    <xsl:variable name="carrier" select="cutirc:Carrier"/>
    <xsl:variable name="driver" select="$carrier/cutirc:CUDriverInformation"/>
    <xsl:variable name="transport" select="cutirc:CUTransport"/>
    <xsl:variable name="vehicle" select="$transport/cutirc:TransportMeans[1]"/>
    <xsl:variable name="trailer" select="$transport/cutirc:TransportMeans[2]"/>
    <jTIR_XX>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'JournalType'"/>
        <xsl:with-param name="v">
          <xsl:choose>
            <xsl:when test="cutirc:TransitDirectionCode = 'ЭК'">5</xsl:when>
            <xsl:when test="cutirc:TransitDirectionCode = 'ИМ'">6</xsl:when>
            <xsl:when test="cutirc:TransitDirectionCode = 'ТР'">7</xsl:when>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'PiArrivalDate'"/><xsl:with-param name="v" select="cutirc:DateExpectedArrival"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G15C_ABC2'"/><xsl:with-param name="v" select="cutirc:DispatchCountryCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G15C'"/><xsl:with-param name="v" select="cutirc:DispatchCountryName[. != ../cutirc:DispatchCountryCode]"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G17C_ABC2'"/><xsl:with-param name="v" select="cutirc:DestinationCountryCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G17C'"/><xsl:with-param name="v" select="cutirc:DestinationCountryName[. != ../cutirc:DestinationCountryCode]"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'W_LIST_NO'"/><xsl:with-param name="v" select="cutirc:TIRIdentifier/catTrans_cu:TIRWhitePageNumber"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'N_MDP'"/><xsl:with-param name="v" select="cutirc:TIRIdentifier/catTrans_cu:TIRID"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'MDPLetters'"/><xsl:with-param name="v" select="cutirc:TIRIdentifier/catTrans_cu:TIRSeries"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'KPP_DRIVER'"/><xsl:with-param name="v" select="$carrier/cat_ru:RFOrganizationFeatures/cat_ru:KPP"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'DRIVE_ABC2'"/><xsl:with-param name="v" select="$carrier/cat_ru:Address/cat_ru:CountryCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'DRIVEROGRN'"/><xsl:with-param name="v" select="$carrier/cat_ru:RFOrganizationFeatures/cat_ru:OGRN"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G501'"/><xsl:with-param name="v" select="$carrier/cat_ru:OrganizationName"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'INN_DRIVER'"/><xsl:with-param name="v" select="$carrier/cat_ru:RFOrganizationFeatures/cat_ru:INN"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'Carrier_Region'"/><xsl:with-param name="v" select="$carrier/cat_ru:Address/cat_ru:Region"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'Carrier_PostalCode'"/><xsl:with-param name="v" select="$carrier/cat_ru:Address/cat_ru:PostalCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'Carrier_City'"/><xsl:with-param name="v" select="$carrier/cat_ru:Address/cat_ru:City"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'Carrier_StreetHouse'"/><xsl:with-param name="v" select="$carrier/cat_ru:Address/cat_ru:StreetHouse"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'DriverPersCountryCode'"/><xsl:with-param name="v" select="$driver/cat_ru:RegCountryCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'DriverSurname'"/><xsl:with-param name="v" select="$driver/cat_ru:PersonSurname"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'DriverMidName'"/><xsl:with-param name="v" select="$driver/cat_ru:PersonMiddleName"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'DriverName'"/><xsl:with-param name="v" select="$driver/cat_ru:PersonName"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'CarrierPersCardOrg'"/><xsl:with-param name="v" select="$driver/cat_ru:IdentityCard/cat_ru:OrganizationName"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'CarrierPersCardNum'"/><xsl:with-param name="v" select="$driver/cat_ru:IdentityCard/cat_ru:IdentityCardNumber"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'CarrierPersCardCode'"/><xsl:with-param name="v" select="$driver/cat_ru:IdentityCard/cat_ru:IdentityCardCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'CarrierPersCardName'"/><xsl:with-param name="v" select="$driver/cat_ru:IdentityCard/cat_ru:IdentityCardName"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'CarrierPersCardSeries'"/><xsl:with-param name="v" select="$driver/cat_ru:IdentityCard/cat_ru:IdentityCardSeries"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'CarrierPersCardDate'"/><xsl:with-param name="v" select="$driver/cat_ru:IdentityCard/cat_ru:IdentityCardDate"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'TransportMarkCode'"/><xsl:with-param name="v" select="$vehicle/cat_ru:TransportMarkCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'TransportKindCode'"/><xsl:with-param name="v" select="$vehicle/cat_ru:TransportKindCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'TransportMarkCode1'"/><xsl:with-param name="v" select="$trailer/cat_ru:TransportMarkCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'TransportKindCode1'"/><xsl:with-param name="v" select="$trailer/cat_ru:TransportKindCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'VIN1'"/><xsl:with-param name="v" select="$trailer/cat_ru:VIN"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'TC_ABC2'"/><xsl:with-param name="v" select="$transport/cat_ru:TransportNationalityCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'N_TRAILER'"/><xsl:with-param name="v" select="$trailer/cat_ru:TransportIdentifier"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'N_TR'"/><xsl:with-param name="v" select="$vehicle/cat_ru:TransportIdentifier"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G26'"/><xsl:with-param name="v" select="$transport/cat_ru:TransportModeCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'VIN'"/><xsl:with-param name="v" select="$vehicle/cat_ru:VIN"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G05'"/><xsl:with-param name="v" select="cutirc:GoodsQuantity"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G222'"/><xsl:with-param name="v" select="cutirc:TotalInvoicedCost"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'HOLDERIDN'"/><xsl:with-param name="v" select="$carrier/cutirc:TIRHolderID"/></xsl:call-template>
      <xsl:for-each select="cutirc:TIRShipment">
        <xsl:variable name="receiver" select="position()"/>
        <xsl:for-each select="cutirc:TIRGoods">
          <jGDS_XX>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'G32'"/><xsl:with-param name="v" select="cutirc:GoodsNumeric"/></xsl:call-template>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'NetWeight'"/><xsl:with-param name="v" select="cutirc:NetWeightQuantity"/></xsl:call-template>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'G315'"/><xsl:with-param name="v" select="cutirc:SupplementaryGoodsQuantity"/></xsl:call-template>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'G311'"/><xsl:with-param name="v" select="cutirc:PlacesInfo[1]/catTrans_cu:PakingQuantity"/></xsl:call-template>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'G318'"/><xsl:with-param name="v" select="cutirc:PlacesInfo[1]/catTrans_cu:PackingCode"/></xsl:call-template>
            <N_RECEIVER><xsl:value-of select="$receiver"/></N_RECEIVER>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'N_TTH'"/><xsl:with-param name="v" select="cutirc:TTNNumber"/></xsl:call-template>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'G221_BUK'"/><xsl:with-param name="v" select="cutirc:InvoicedCostCurrencyCode"/></xsl:call-template>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'G42'"/><xsl:with-param name="v" select="cutirc:InvoicedCost"/></xsl:call-template>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'G35'"/><xsl:with-param name="v" select="cutirc:GrossWeightQuantity"/></xsl:call-template>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'G33'"/><xsl:with-param name="v" select="cutirc:GoodsTNVEDCode"/></xsl:call-template>
            <xsl:call-template name="column"><xsl:with-param name="name" select="'G312'"/>
              <xsl:with-param name="v"><xsl:for-each select="cutirc:GoodsDescription"><xsl:value-of select="."/></xsl:for-each></xsl:with-param>
            </xsl:call-template>
          </jGDS_XX>
        </xsl:for-each>
      </xsl:for-each>
      <xsl:for-each select="cutirc:TIRShipment[cutirc:TIRConsignor or cutirc:TIRConsignee]">
        <jTIR_XX_CSGNT>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'N_TD'"/><xsl:with-param name="v" select="cutirc:TIRGoods[1]/cutirc:TTNNumber"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'KPP'"/><xsl:with-param name="v" select="cutirc:TIRConsignor/cat_ru:RFOrganizationFeatures/cat_ru:KPP"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'G022'"/><xsl:with-param name="v" select="cutirc:TIRConsignor/cat_ru:OrganizationName"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'OGRN'"/><xsl:with-param name="v" select="cutirc:TIRConsignor/cat_ru:RFOrganizationFeatures/cat_ru:OGRN"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'INN'"/><xsl:with-param name="v" select="cutirc:TIRConsignor/cat_ru:RFOrganizationFeatures/cat_ru:INN"/></xsl:call-template>
          <xsl:apply-templates select="cutirc:TIRConsignor/cat_ru:Address" mode="address"><xsl:with-param name="prefix" select="'Csgnor_'"/></xsl:apply-templates>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'G082'"/><xsl:with-param name="v" select="cutirc:TIRConsignee/cat_ru:OrganizationName"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'KPP_RECEIV'"/><xsl:with-param name="v" select="cutirc:TIRConsignee/cat_ru:RFOrganizationFeatures/cat_ru:KPP"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'INNR'"/><xsl:with-param name="v" select="cutirc:TIRConsignee/cat_ru:RFOrganizationFeatures/cat_ru:INN"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'OGRNR'"/><xsl:with-param name="v" select="cutirc:TIRConsignee/cat_ru:RFOrganizationFeatures/cat_ru:OGRN"/></xsl:call-template>
          <xsl:apply-templates select="cutirc:TIRConsignee/cat_ru:Address" mode="address"><xsl:with-param name="prefix" select="'Csgnee_'"/></xsl:apply-templates>
        </jTIR_XX_CSGNT>
      </xsl:for-each>
      <xsl:for-each select="cutirc:CUPresentedDocuments">
        <jTIR_XX_DOCS>
          <NPP><xsl:value-of select="position()"/></NPP>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'DocCode'"/><xsl:with-param name="v" select="cutirc:PresentedDocumentModeCode"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'DocNum'"/><xsl:with-param name="v" select="cat_ru:PrDocumentNumber"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'DocDate'"/><xsl:with-param name="v" select="cat_ru:PrDocumentDate"/></xsl:call-template>
        </jTIR_XX_DOCS>
      </xsl:for-each>
    </jTIR_XX>
  </xsl:template>

  <xsl:template match="cat_ru:Address" mode="address">
    <xsl:param name="prefix"/>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'StreetHouse')"/><xsl:with-param name="v" select="cat_ru:StreetHouse"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'City')"/><xsl:with-param name="v" select="cat_ru:City"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'Region')"/><xsl:with-param name="v" select="cat_ru:Region"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'CountryCode')"/><xsl:with-param name="v" select="cat_ru:CountryCode"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'PostalCode')"/><xsl:with-param name="v" select="cat_ru:PostalCode"/></xsl:call-template>
  </xsl:template>

  <xsl:template name="column">
    <xsl:param name="name"/>
    <xsl:param name="v"/>
    <xsl:if test="normalize-space($v) != ''">
      <xsl:element name="{$name}"><xsl:value-of select="normalize-space($v)"/></xsl:element>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
