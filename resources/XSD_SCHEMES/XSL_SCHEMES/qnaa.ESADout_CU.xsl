<?xml version="1.0" encoding="UTF-8"?>
<!-- A transit declaration of the archive (scheme qnaa: QENPRIM, its goods QENDOP and their
     documents) as the customs electronic copy of a transit declaration ESADout_CU 5.4.0.
     Empty values give empty elements, which FilterEmpties.xsl removes afterwards; the document
     ids get a placeholder that the writer replaces by a new GUID. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
  xmlns:ESADout_CU="urn:customs.ru:Information:CustomsDocuments:ESADout_CU:5.4.0"
  xmlns:catESAD_cu="urn:customs.ru:CUESADCommonAggregateTypesCust:5.4.0"
  xmlns:cat_ru="urn:customs.ru:CommonAggregateTypes:5.4.0"
  exclude-result-prefixes="">
  <xsl:output method="xml" encoding="UTF-8" indent="yes"/>

  <xsl:key name="presented" match="QenDopPresDocs" use="concat(ND, '|', G32)"/>
  <xsl:key name="preceding" match="GTD40" use="concat(ND, '|', G32)"/>
  <xsl:key name="packages" match="QENDOPPACK" use="concat(ND, '|', G32)"/>

  <!-- One document: the file's root row, or the first row of a list of documents. -->
  <xsl:template match="/">
    <xsl:apply-templates select="(/QENPRIM/QENPRIM | /QENPRIM[not(QENPRIM)])[1]"/>
  </xsl:template>

  <xsl:template match="QENPRIM">
    <ESADout_CU:ESADout_CU DocumentModeID="1006107E">
      <cat_ru:DocumentID><xsl:value-of select="generate-id()"/></cat_ru:DocumentID>
      <ESADout_CU:CustomsProcedure>
        <xsl:choose>
          <xsl:when test="string-length(normalize-space(G011)) = 2"><xsl:value-of select="normalize-space(G011)"/></xsl:when>
          <xsl:otherwise>ТТ</xsl:otherwise>
        </xsl:choose>
      </ESADout_CU:CustomsProcedure>
      <ESADout_CU:TransitDirectionCode>
        <xsl:choose>
          <xsl:when test="string-length(normalize-space(G013)) = 2"><xsl:value-of select="normalize-space(G013)"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="normalize-space(TypeQEN)"/></xsl:otherwise>
        </xsl:choose>
      </ESADout_CU:TransitDirectionCode>
      <ESADout_CU:SealQuantity><xsl:value-of select="SealQuantity"/></ESADout_CU:SealQuantity>
      <ESADout_CU:RecipientCountryCode>RU</ESADout_CU:RecipientCountryCode>
      <ESADout_CU:ExecutionPlace><xsl:value-of select="normalize-space(G541)"/></ESADout_CU:ExecutionPlace>
      <ESADout_CU:ExecutionDate><xsl:value-of select="substring(G542, 1, 10)"/></ESADout_CU:ExecutionDate>
      <ESADout_CU:ESADout_CUGoodsShipment>
        <catESAD_cu:TotalGoodsNumber>
          <xsl:choose>
            <xsl:when test="string(number(G05)) != 'NaN'"><xsl:value-of select="G05"/></xsl:when>
            <xsl:otherwise><xsl:value-of select="count(.//QENDOP)"/></xsl:otherwise>
          </xsl:choose>
        </catESAD_cu:TotalGoodsNumber>
        <catESAD_cu:TotalPackageNumber><xsl:call-template name="whole"><xsl:with-param name="v" select="G06"/></xsl:call-template></catESAD_cu:TotalPackageNumber>
        <catESAD_cu:TotalSheetNumber><xsl:value-of select="G032"/></catESAD_cu:TotalSheetNumber>
        <catESAD_cu:TotalCustCost><xsl:call-template name="amount"><xsl:with-param name="v" select="G12"/></xsl:call-template></catESAD_cu:TotalCustCost>
        <catESAD_cu:CustCostCurrencyCode><xsl:if test="string(G12) != ''"><xsl:value-of select="G221_BUK"/></xsl:if></catESAD_cu:CustCostCurrencyCode>
        <ESADout_CU:ESADout_CUConsignor>
          <xsl:call-template name="organization">
            <xsl:with-param name="name" select="G022"/>
            <xsl:with-param name="ogrn" select="SenderOgrn"/>
            <xsl:with-param name="inn" select="G021"/>
            <xsl:with-param name="kpp" select="KPP"/>
            <xsl:with-param name="prefix" select="'G02_'"/>
          </xsl:call-template>
        </ESADout_CU:ESADout_CUConsignor>
        <ESADout_CU:ESADout_CUConsignee>
          <xsl:call-template name="organization">
            <xsl:with-param name="name" select="G082"/>
            <xsl:with-param name="ogrn" select="ReceivOgrn"/>
            <xsl:with-param name="inn" select="G081"/>
            <xsl:with-param name="kpp" select="KPP_RECEIV"/>
            <xsl:with-param name="prefix" select="'G08_'"/>
          </xsl:call-template>
        </ESADout_CU:ESADout_CUConsignee>
        <ESADout_CU:ESADout_CUCarrier>
          <cat_ru:OrganizationName><xsl:value-of select="normalize-space(G501)"/></cat_ru:OrganizationName>
          <xsl:call-template name="features">
            <xsl:with-param name="ogrn" select="DRIVEROGRN"/>
            <xsl:with-param name="inn" select="INN_DRIVER"/>
            <xsl:with-param name="kpp" select="KPP_DRIVER"/>
          </xsl:call-template>
          <cat_ru:Address>
            <cat_ru:CountryCode><xsl:value-of select="normalize-space(DRIVE_ABC2)"/></cat_ru:CountryCode>
            <cat_ru:StreetHouse><xsl:value-of select="normalize-space(G502)"/></cat_ru:StreetHouse>
          </cat_ru:Address>
        </ESADout_CU:ESADout_CUCarrier>
        <ESADout_CU:ESADout_CUConsigment>
          <catESAD_cu:ContainerIndicator><xsl:call-template name="indicator"><xsl:with-param name="v" select="G19"/></xsl:call-template></catESAD_cu:ContainerIndicator>
          <catESAD_cu:DispatchCountryCode><xsl:value-of select="normalize-space(G15C_ABC2)"/></catESAD_cu:DispatchCountryCode>
          <catESAD_cu:DispatchCountryName><xsl:value-of select="normalize-space(G15)"/></catESAD_cu:DispatchCountryName>
          <catESAD_cu:DestinationCountryCode><xsl:value-of select="normalize-space(G17C_ABC2)"/></catESAD_cu:DestinationCountryCode>
          <catESAD_cu:DestinationCountryName><xsl:value-of select="normalize-space(G17B)"/></catESAD_cu:DestinationCountryName>
          <catESAD_cu:BorderCustomsOffice><cat_ru:Code><xsl:value-of select="normalize-space(G29)"/></cat_ru:Code></catESAD_cu:BorderCustomsOffice>
          <ESADout_CU:ESADout_CUDepartureArrivalTransport>
            <cat_ru:TransportModeCode><xsl:value-of select="normalize-space(G26)"/></cat_ru:TransportModeCode>
            <cat_ru:TransportNationalityCode><xsl:value-of select="normalize-space(G182_ABC2)"/></cat_ru:TransportNationalityCode>
            <ESADout_CU:TransportMeansQuantity><xsl:call-template name="whole"><xsl:with-param name="v" select="G183"/></xsl:call-template></ESADout_CU:TransportMeansQuantity>
            <ESADout_CU:TransportMeans>
              <cat_ru:VIN><xsl:value-of select="normalize-space(VIN)"/></cat_ru:VIN>
              <cat_ru:TransportKindCode><xsl:value-of select="normalize-space(TransportKindCode)"/></cat_ru:TransportKindCode>
              <cat_ru:TransportMarkCode><xsl:value-of select="normalize-space(TransportMarkCode)"/></cat_ru:TransportMarkCode>
              <cat_ru:TransportIdentifier><xsl:value-of select="normalize-space(G181)"/></cat_ru:TransportIdentifier>
            </ESADout_CU:TransportMeans>
          </ESADout_CU:ESADout_CUDepartureArrivalTransport>
          <ESADout_CU:ESADout_CUBorderTransport>
            <cat_ru:TransportModeCode><xsl:value-of select="normalize-space(G251)"/></cat_ru:TransportModeCode>
            <cat_ru:TransportNationalityCode><xsl:value-of select="normalize-space(G212_ABC2)"/></cat_ru:TransportNationalityCode>
            <ESADout_CU:TransportMeansQuantity><xsl:call-template name="whole"><xsl:with-param name="v" select="G213"/></xsl:call-template></ESADout_CU:TransportMeansQuantity>
            <ESADout_CU:TransportMeans>
              <cat_ru:TransportIdentifier><xsl:value-of select="normalize-space(G211)"/></cat_ru:TransportIdentifier>
            </ESADout_CU:TransportMeans>
          </ESADout_CU:ESADout_CUBorderTransport>
          <ESADout_CU:DeliveryCustomsOffice><cat_ru:Code><xsl:value-of select="normalize-space(G53)"/></cat_ru:Code></ESADout_CU:DeliveryCustomsOffice>
        </ESADout_CU:ESADout_CUConsigment>
        <xsl:apply-templates select=".//QENDOP"/>
        <ESADout_CU:TDGuarantee>
          <catESAD_cu:MeasureCode><xsl:value-of select="normalize-space(G52CODE)"/></catESAD_cu:MeasureCode>
          <catESAD_cu:DocNumber><xsl:value-of select="normalize-space(G52DOC)"/></catESAD_cu:DocNumber>
          <catESAD_cu:DocDate><xsl:value-of select="substring(G52DATE, 1, 10)"/></catESAD_cu:DocDate>
          <catESAD_cu:GuaranteeTD>
            <catESAD_cu:GeneralNumber><xsl:value-of select="normalize-space(GrntGeneralNum)"/></catESAD_cu:GeneralNumber>
            <catESAD_cu:GeneralDate><xsl:value-of select="substring(GrntGeneralDate, 1, 10)"/></catESAD_cu:GeneralDate>
            <catESAD_cu:GuaranteeNumber><xsl:value-of select="normalize-space(GrntContractNum)"/></catESAD_cu:GuaranteeNumber>
            <catESAD_cu:GuaranteeDate><xsl:value-of select="substring(GrntContractDate, 1, 10)"/></catESAD_cu:GuaranteeDate>
          </catESAD_cu:GuaranteeTD>
        </ESADout_CU:TDGuarantee>
      </ESADout_CU:ESADout_CUGoodsShipment>
    </ESADout_CU:ESADout_CU>
  </xsl:template>

  <xsl:template match="QENDOP">
    <xsl:variable name="item" select="concat(ND, '|', G32)"/>
    <xsl:variable name="header" select="ancestor::QENPRIM[1]"/>
    <ESADout_CU:ESADout_CUGoods>
      <catESAD_cu:GoodsNumeric><xsl:value-of select="G32"/></catESAD_cu:GoodsNumeric>
      <xsl:call-template name="description"><xsl:with-param name="text" select="normalize-space(G312)"/></xsl:call-template>
      <catESAD_cu:GrossWeightQuantity><xsl:call-template name="quantity"><xsl:with-param name="v" select="G35"/></xsl:call-template></catESAD_cu:GrossWeightQuantity>
      <catESAD_cu:NetWeightQuantity><xsl:call-template name="quantity"><xsl:with-param name="v" select="NETTO"/></xsl:call-template></catESAD_cu:NetWeightQuantity>
      <catESAD_cu:InvoicedCost><xsl:call-template name="amount"><xsl:with-param name="v" select="G42"/></xsl:call-template></catESAD_cu:InvoicedCost>
      <catESAD_cu:CustomsCost><xsl:call-template name="amount"><xsl:with-param name="v" select="G45"/></xsl:call-template></catESAD_cu:CustomsCost>
      <catESAD_cu:StatisticalCost><xsl:call-template name="amount"><xsl:with-param name="v" select="G46"/></xsl:call-template></catESAD_cu:StatisticalCost>
      <catESAD_cu:GoodsTNVEDCode><xsl:value-of select="normalize-space(G33)"/></catESAD_cu:GoodsTNVEDCode>
      <catESAD_cu:OriginCountryCode><xsl:value-of select="normalize-space(G34_ABC2)"/></catESAD_cu:OriginCountryCode>
      <ESADout_CU:CurrencyCode><xsl:if test="string(G42) != ''"><xsl:value-of select="normalize-space($header/G221_BUK)"/></xsl:if></ESADout_CU:CurrencyCode>
      <xsl:for-each select="key('presented', $item)">
        <xsl:sort select="NPP" data-type="number"/>
        <ESADout_CU:ESADout_CUPresentedDocument>
          <cat_ru:PrDocumentNumber><xsl:value-of select="normalize-space(DocNum)"/></cat_ru:PrDocumentNumber>
          <cat_ru:PrDocumentDate><xsl:value-of select="substring(DocDate, 1, 10)"/></cat_ru:PrDocumentDate>
          <catESAD_cu:PresentedDocumentModeCode><xsl:call-template name="code5"><xsl:with-param name="v" select="DocCode"/></xsl:call-template></catESAD_cu:PresentedDocumentModeCode>
        </ESADout_CU:ESADout_CUPresentedDocument>
      </xsl:for-each>
      <xsl:for-each select="key('preceding', $item)">
        <ESADout_CU:ESADout_CUPrecedingDocument>
          <catESAD_cu:PrecedingDocumentCustomsCode><xsl:value-of select="normalize-space(G401)"/></catESAD_cu:PrecedingDocumentCustomsCode>
          <catESAD_cu:PrecedingDocumentDate><xsl:value-of select="substring(G404, 1, 10)"/></catESAD_cu:PrecedingDocumentDate>
          <catESAD_cu:PrecedingDocumentNumber><xsl:value-of select="normalize-space(G403)"/></catESAD_cu:PrecedingDocumentNumber>
          <catESAD_cu:PrecedingDocumentName><xsl:value-of select="normalize-space(G402)"/></catESAD_cu:PrecedingDocumentName>
          <catESAD_cu:PrecedingDocumentModeCode><xsl:call-template name="code5"><xsl:with-param name="v" select="DocCode"/></xsl:call-template></catESAD_cu:PrecedingDocumentModeCode>
        </ESADout_CU:ESADout_CUPrecedingDocument>
      </xsl:for-each>
      <xsl:if test="string(G315) != ''">
        <ESADout_CU:SupplementaryGoodsQuantity>
          <cat_ru:GoodsQuantity><xsl:call-template name="quantity"><xsl:with-param name="v" select="G315"/></xsl:call-template></cat_ru:GoodsQuantity>
          <cat_ru:MeasureUnitQualifierName><xsl:value-of select="normalize-space(G317)"/></cat_ru:MeasureUnitQualifierName>
          <cat_ru:MeasureUnitQualifierCode><xsl:value-of select="normalize-space(G317A)"/></cat_ru:MeasureUnitQualifierCode>
        </ESADout_CU:SupplementaryGoodsQuantity>
      </xsl:if>
      <ESADout_CU:ESADGoodsPackaging>
        <catESAD_cu:PakageQuantity><xsl:call-template name="whole"><xsl:with-param name="v" select="G311"/></xsl:call-template></catESAD_cu:PakageQuantity>
        <xsl:for-each select="key('packages', $item)[normalize-space(G318) != '']">
          <xsl:sort select="NPP" data-type="number"/>
          <catESAD_cu:PackingInformation>
            <catESAD_cu:PackingCode><xsl:value-of select="normalize-space(G318)"/></catESAD_cu:PackingCode>
            <catESAD_cu:PakingQuantity><xsl:call-template name="whole"><xsl:with-param name="v" select="G314"/></xsl:call-template></catESAD_cu:PakingQuantity>
          </catESAD_cu:PackingInformation>
        </xsl:for-each>
      </ESADout_CU:ESADGoodsPackaging>
    </ESADout_CU:ESADout_CUGoods>
  </xsl:template>

  <!-- A party: its name, its Russian registration numbers, its address and identity card, the
       columns of the address and card named by the prefix (G02_PostalCode, G02_PersCardNum ...). -->
  <xsl:template name="organization">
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
      <cat_ru:CounryName><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'CountryName')])"/></cat_ru:CounryName>
      <cat_ru:Region><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'Region')])"/></cat_ru:Region>
      <cat_ru:City><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'City')])"/></cat_ru:City>
      <cat_ru:StreetHouse><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'StreetHouse')])"/></cat_ru:StreetHouse>
    </cat_ru:Address>
    <cat_ru:IdentityCard>
      <cat_ru:IdentityCardCode><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'PersCardCode')])"/></cat_ru:IdentityCardCode>
      <cat_ru:IdentityCardName><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'PersCardName')])"/></cat_ru:IdentityCardName>
      <cat_ru:IdentityCardSeries><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'PersCardSeries')])"/></cat_ru:IdentityCardSeries>
      <cat_ru:IdentityCardNumber><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'PersCardNum')])"/></cat_ru:IdentityCardNumber>
      <cat_ru:IdentityCardDate><xsl:value-of select="substring(*[name() = concat($prefix, 'PersCardDate')], 1, 10)"/></cat_ru:IdentityCardDate>
      <cat_ru:OrganizationName><xsl:value-of select="normalize-space(*[name() = concat($prefix, 'PersCardOrg')])"/></cat_ru:OrganizationName>
    </cat_ru:IdentityCard>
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

  <!-- Box 31's description in parts of at most 250 characters. -->
  <xsl:template name="description">
    <xsl:param name="text"/>
    <xsl:if test="$text != ''">
      <catESAD_cu:GoodsDescription><xsl:value-of select="substring($text, 1, 250)"/></catESAD_cu:GoodsDescription>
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

  <xsl:template name="whole">
    <xsl:param name="v"/>
    <xsl:if test="string(number($v)) != 'NaN'"><xsl:value-of select="format-number($v, '0')"/></xsl:if>
  </xsl:template>

  <!-- A document kind of the customs classifier: five digits, the leading zeros an integer lost. -->
  <xsl:template name="code5">
    <xsl:param name="v"/>
    <xsl:choose>
      <xsl:when test="string(number($v)) != 'NaN'"><xsl:value-of select="format-number($v, '00000')"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="normalize-space($v)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="indicator">
    <xsl:param name="v"/>
    <xsl:choose>
      <xsl:when test="$v = '1' or $v = 'true'">true</xsl:when>
      <xsl:when test="$v = '0' or $v = 'false'">false</xsl:when>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
