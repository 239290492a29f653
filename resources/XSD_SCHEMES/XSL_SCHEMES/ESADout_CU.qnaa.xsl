<?xml version="1.0" encoding="UTF-8"?>
<!-- The customs electronic copy of a transit declaration ESADout_CU 5.4.0 as a transit declaration
     of the archive (scheme qnaa): the boxes qnaa.ESADout_CU.xsl writes come back to their columns.
     The archive number is left to the archive; the goods' rows are linked by nesting. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns:ESADout_CU="urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0"
  xmlns:catESAD_cu="urn:customs.ru:CUESADCommonAggregateTypesCust:5.4.0"
  xmlns:cat_ru="urn:customs.ru:CommonAggregateTypes:5.4.0"
  exclude-result-prefixes="ESADout_CU catESAD_cu cat_ru">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:template match="/">
    <xsl:apply-templates select="ESADout_CU:ESADout_CU"/>
  </xsl:template>

  <xsl:template match="ESADout_CU:ESADout_CU">
    <xsl:variable name="shipment" select="ESADout_CU:ESADout_CUGoodsShipment"/>
    <xsl:variable name="consignment" select="$shipment/ESADout_CU:ESADout_CUConsigment"/>
    <xsl:variable name="departure" select="$consignment/ESADout_CU:ESADout_CUDepartureArrivalTransport"/>
    <xsl:variable name="border" select="$consignment/ESADout_CU:ESADout_CUBorderTransport"/>
    <xsl:variable name="carrier" select="$shipment/ESADout_CU:ESADout_CUCarrier"/>
    <xsl:variable name="guarantee" select="$shipment/ESADout_CU:TDGuarantee[1]"/>
    <QENPRIM>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'TypeQEN'"/><xsl:with-param name="v" select="ESADout_CU:TransitDirectionCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G542'"/><xsl:with-param name="v" select="ESADout_CU:ExecutionDate"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G011'"/><xsl:with-param name="v" select="ESADout_CU:CustomsProcedure"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G013'"/><xsl:with-param name="v" select="ESADout_CU:TransitDirectionCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G06'"/><xsl:with-param name="v" select="$shipment/catESAD_cu:TotalPackageNumber"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G15'"/><xsl:with-param name="v" select="$consignment/catESAD_cu:DispatchCountryName"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G17B'"/><xsl:with-param name="v" select="$consignment/catESAD_cu:DestinationCountryName"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G17C_ABC2'"/><xsl:with-param name="v" select="$consignment/catESAD_cu:DestinationCountryCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G15C_ABC2'"/><xsl:with-param name="v" select="$consignment/catESAD_cu:DispatchCountryCode"/></xsl:call-template>
      <xsl:apply-templates select="$shipment/ESADout_CU:ESADout_CUConsignor" mode="party">
        <xsl:with-param name="name" select="'G022'"/>
        <xsl:with-param name="inn" select="'G021'"/>
        <xsl:with-param name="ogrn" select="'SenderOgrn'"/>
        <xsl:with-param name="kpp" select="'KPP'"/>
      </xsl:apply-templates>
      <xsl:apply-templates select="$shipment/ESADout_CU:ESADout_CUConsignee" mode="party">
        <xsl:with-param name="name" select="'G082'"/>
        <xsl:with-param name="inn" select="'G081'"/>
        <xsl:with-param name="ogrn" select="'ReceivOgrn'"/>
        <xsl:with-param name="kpp" select="'KPP_RECEIV'"/>
      </xsl:apply-templates>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G05'"/><xsl:with-param name="v" select="$shipment/catESAD_cu:TotalGoodsNumber"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G12'"/><xsl:with-param name="v" select="$shipment/catESAD_cu:TotalCustCost"/></xsl:call-template>
      <xsl:apply-templates select="$shipment/ESADout_CU:ESADout_CUConsignor/cat_ru:Address" mode="address"><xsl:with-param name="prefix" select="'G02_'"/></xsl:apply-templates>
      <xsl:apply-templates select="$shipment/ESADout_CU:ESADout_CUConsignee/cat_ru:Address" mode="address"><xsl:with-param name="prefix" select="'G08_'"/></xsl:apply-templates>
      <xsl:apply-templates select="$shipment/ESADout_CU:ESADout_CUConsignor/cat_ru:IdentityCard" mode="card"><xsl:with-param name="prefix" select="'G02_'"/></xsl:apply-templates>
      <xsl:apply-templates select="$shipment/ESADout_CU:ESADout_CUConsignee/cat_ru:IdentityCard" mode="card"><xsl:with-param name="prefix" select="'G08_'"/></xsl:apply-templates>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G181'"/><xsl:with-param name="v" select="$departure/ESADout_CU:TransportMeans[1]/cat_ru:TransportIdentifier"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G183'"/><xsl:with-param name="v" select="$departure/ESADout_CU:TransportMeansQuantity"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G182_ABC2'"/><xsl:with-param name="v" select="$departure/cat_ru:TransportNationalityCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'VIN'"/><xsl:with-param name="v" select="$departure/ESADout_CU:TransportMeans[1]/cat_ru:VIN"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G211'"/><xsl:with-param name="v" select="$border/ESADout_CU:TransportMeans[1]/cat_ru:TransportIdentifier"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G213'"/><xsl:with-param name="v" select="$border/ESADout_CU:TransportMeansQuantity"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G212_ABC2'"/><xsl:with-param name="v" select="$border/cat_ru:TransportNationalityCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G221_BUK'"/><xsl:with-param name="v" select="($shipment/catESAD_cu:CustCostCurrencyCode | $shipment/ESADout_CU:ESADout_CUGoods/ESADout_CU:CurrencyCode)[1]"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G26'"/><xsl:with-param name="v" select="$departure/cat_ru:TransportModeCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G251'"/><xsl:with-param name="v" select="$border/cat_ru:TransportModeCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'TransportKindCode'"/><xsl:with-param name="v" select="$departure/ESADout_CU:TransportMeans[1]/cat_ru:TransportKindCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'TransportMarkCode'"/><xsl:with-param name="v" select="$departure/ESADout_CU:TransportMeans[1]/cat_ru:TransportMarkCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G541'"/><xsl:with-param name="v" select="ESADout_CU:ExecutionPlace"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'DRIVEROGRN'"/><xsl:with-param name="v" select="$carrier/cat_ru:RFOrganizationFeatures/cat_ru:OGRN"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'KPP_DRIVER'"/><xsl:with-param name="v" select="$carrier/cat_ru:RFOrganizationFeatures/cat_ru:KPP"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'INN_DRIVER'"/><xsl:with-param name="v" select="$carrier/cat_ru:RFOrganizationFeatures/cat_ru:INN"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G501'"/><xsl:with-param name="v" select="$carrier/cat_ru:OrganizationName"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G502'"/><xsl:with-param name="v" select="$carrier/cat_ru:Address/cat_ru:StreetHouse"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'DRIVE_ABC2'"/><xsl:with-param name="v" select="$carrier/cat_ru:Address/cat_ru:CountryCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G52DOC'"/><xsl:with-param name="v" select="$guarantee/catESAD_cu:DocNumber"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G52CODE'"/><xsl:with-param name="v" select="$guarantee/catESAD_cu:MeasureCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'GrntGeneralNum'"/><xsl:with-param name="v" select="$guarantee/catESAD_cu:GuaranteeTD/catESAD_cu:GeneralNumber"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'GrntContractNum'"/><xsl:with-param name="v" select="$guarantee/catESAD_cu:GuaranteeTD/catESAD_cu:GuaranteeNumber"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G53'"/><xsl:with-param name="v" select="$consignment/ESADout_CU:DeliveryCustomsOffice/cat_ru:Code"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G52DATE'"/><xsl:with-param name="v" select="$guarantee/catESAD_cu:DocDate"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'GrntGeneralDate'"/><xsl:with-param name="v" select="$guarantee/catESAD_cu:GuaranteeTD/catESAD_cu:GeneralDate"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'GrntContractDate'"/><xsl:with-param name="v" select="$guarantee/catESAD_cu:GuaranteeTD/catESAD_cu:GuaranteeDate"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'SealQuantity'"/><xsl:with-param name="v" select="ESADout_CU:SealQuantity"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G19'"/>
        <xsl:with-param name="v">
          <xsl:choose>
            <xsl:when test="$consignment/catESAD_cu:ContainerIndicator = 'true' or $consignment/catESAD_cu:ContainerIndicator = '1'">1</xsl:when>
            <xsl:when test="$consignment/catESAD_cu:ContainerIndicator">0</xsl:when>
          </xsl:choose>
        </xsl:with-param>
      </xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G29'"/><xsl:with-param name="v" select="$consignment/catESAD_cu:BorderCustomsOffice[1]/cat_ru:Code"/></xsl:call-template>
      <xsl:apply-templates select="$shipment/ESADout_CU:ESADout_CUGoods"/>
    </QENPRIM>
  </xsl:template>

  <xsl:template match="ESADout_CU:ESADout_CUGoods">
    <xsl:variable name="number" select="catESAD_cu:GoodsNumeric"/>
    <QENDOP>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G32'"/><xsl:with-param name="v" select="$number"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G312'"/>
        <xsl:with-param name="v"><xsl:for-each select="catESAD_cu:GoodsDescription"><xsl:value-of select="."/></xsl:for-each></xsl:with-param>
      </xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G317'"/><xsl:with-param name="v" select="ESADout_CU:SupplementaryGoodsQuantity/cat_ru:MeasureUnitQualifierName"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G317A'"/><xsl:with-param name="v" select="ESADout_CU:SupplementaryGoodsQuantity/cat_ru:MeasureUnitQualifierCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G315'"/><xsl:with-param name="v" select="ESADout_CU:SupplementaryGoodsQuantity/cat_ru:GoodsQuantity"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G311'"/><xsl:with-param name="v" select="ESADout_CU:ESADGoodsPackaging/catESAD_cu:PakageQuantity"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G42'"/><xsl:with-param name="v" select="catESAD_cu:InvoicedCost"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G33'"/><xsl:with-param name="v" select="catESAD_cu:GoodsTNVEDCode"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G35'"/><xsl:with-param name="v" select="catESAD_cu:GrossWeightQuantity"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'NETTO'"/><xsl:with-param name="v" select="catESAD_cu:NetWeightQuantity"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G45'"/><xsl:with-param name="v" select="catESAD_cu:CustomsCost"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G46'"/><xsl:with-param name="v" select="catESAD_cu:StatisticalCost"/></xsl:call-template>
      <xsl:call-template name="column"><xsl:with-param name="name" select="'G34_ABC2'"/><xsl:with-param name="v" select="catESAD_cu:OriginCountryCode"/></xsl:call-template>
      <xsl:for-each select="ESADout_CU:ESADout_CUPrecedingDocument">
        <GTD40>
          <G32><xsl:value-of select="$number"/></G32>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'DocCode'"/><xsl:with-param name="v" select="catESAD_cu:PrecedingDocumentModeCode"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'G401'"/><xsl:with-param name="v" select="catESAD_cu:PrecedingDocumentCustomsCode"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'G402'"/><xsl:with-param name="v" select="catESAD_cu:PrecedingDocumentName"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'G403'"/><xsl:with-param name="v" select="catESAD_cu:PrecedingDocumentNumber"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'G404'"/><xsl:with-param name="v" select="catESAD_cu:PrecedingDocumentDate"/></xsl:call-template>
        </GTD40>
      </xsl:for-each>
      <xsl:for-each select="ESADout_CU:ESADGoodsPackaging/catESAD_cu:PackingInformation">
        <QENDOPPACK>
          <G32><xsl:value-of select="$number"/></G32>
          <NPP><xsl:value-of select="position()"/></NPP>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'G318'"/><xsl:with-param name="v" select="catESAD_cu:PackingCode"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'G314'"/><xsl:with-param name="v" select="catESAD_cu:PakingQuantity"/></xsl:call-template>
        </QENDOPPACK>
      </xsl:for-each>
      <xsl:for-each select="ESADout_CU:ESADout_CUPresentedDocument">
        <QenDopPresDocs>
          <G32><xsl:value-of select="$number"/></G32>
          <NPP><xsl:value-of select="position()"/></NPP>
          <xsl:if test="string(number(catESAD_cu:PresentedDocumentModeCode)) != 'NaN'">
            <DocCode><xsl:value-of select="number(catESAD_cu:PresentedDocumentModeCode)"/></DocCode>
          </xsl:if>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'DocNum'"/><xsl:with-param name="v" select="cat_ru:PrDocumentNumber"/></xsl:call-template>
          <xsl:call-template name="column"><xsl:with-param name="name" select="'DocDate'"/><xsl:with-param name="v" select="cat_ru:PrDocumentDate"/></xsl:call-template>
        </QenDopPresDocs>
      </xsl:for-each>
    </QENDOP>
  </xsl:template>

  <xsl:template match="*" mode="party">
    <xsl:param name="name"/>
    <xsl:param name="inn"/>
    <xsl:param name="ogrn"/>
    <xsl:param name="kpp"/>
    <xsl:call-template name="column"><xsl:with-param name="name" select="$name"/><xsl:with-param name="v" select="cat_ru:OrganizationName"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="$inn"/><xsl:with-param name="v" select="cat_ru:RFOrganizationFeatures/cat_ru:INN"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="$ogrn"/><xsl:with-param name="v" select="cat_ru:RFOrganizationFeatures/cat_ru:OGRN"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="$kpp"/><xsl:with-param name="v" select="cat_ru:RFOrganizationFeatures/cat_ru:KPP"/></xsl:call-template>
  </xsl:template>

  <xsl:template match="cat_ru:Address" mode="address">
    <xsl:param name="prefix"/>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'PostalCode')"/><xsl:with-param name="v" select="cat_ru:PostalCode"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'CountryCode')"/><xsl:with-param name="v" select="cat_ru:CountryCode"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'CountryName')"/><xsl:with-param name="v" select="cat_ru:CounryName"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'Region')"/><xsl:with-param name="v" select="cat_ru:Region"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'City')"/><xsl:with-param name="v" select="cat_ru:City"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'StreetHouse')"/><xsl:with-param name="v" select="cat_ru:StreetHouse"/></xsl:call-template>
  </xsl:template>

  <xsl:template match="cat_ru:IdentityCard" mode="card">
    <xsl:param name="prefix"/>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'PersCardDate')"/><xsl:with-param name="v" select="cat_ru:IdentityCardDate"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'PersCardCode')"/><xsl:with-param name="v" select="cat_ru:IdentityCardCode"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'PersCardName')"/><xsl:with-param name="v" select="cat_ru:IdentityCardName"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'PersCardSeries')"/><xsl:with-param name="v" select="cat_ru:IdentityCardSeries"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'PersCardNum')"/><xsl:with-param name="v" select="cat_ru:IdentityCardNumber"/></xsl:call-template>
    <xsl:call-template name="column"><xsl:with-param name="name" select="concat($prefix, 'PersCardOrg')"/><xsl:with-param name="v" select="cat_ru:OrganizationName"/></xsl:call-template>
  </xsl:template>

  <!-- A column of the row; an empty value is left out, as the archive's own files leave it. -->
  <xsl:template name="column">
    <xsl:param name="name"/>
    <xsl:param name="v"/>
    <xsl:if test="normalize-space($v) != ''">
      <xsl:element name="{$name}"><xsl:value-of select="normalize-space($v)"/></xsl:element>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
