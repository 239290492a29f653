/*
 * Input texts that the transformation tests run through the stylesheets, kept as inline constants
 * so that more than one source can include them. Rows nest under their parent and repeat its keys,
 * and the tests reach them by path, so the nesting matters as much as the values. The tests also
 * expect exact results: G42 of 15000.255 must come out as 15000.26 and DocCode 2015 as 02015. One
 * test inserts a row by searching for the header's ND line, the line break and the two spaces
 * before TypeQEN, so that layout has to stay.
 */
#pragma once

// Own-scheme documents of the tests: a transit declaration with two goods (the first with a
// presented document and a package row, the consignee naming the supplement) and a TIR carnet
// with two goods, one consignment and one document.

inline constexpr char kDeclarationQnaa[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<QENPRIM>
  <ND>10210000/191226/0100001</ND>
  <TypeQEN>ИМ</TypeQEN>
  <G542>2026-12-19</G542>
  <G011>ТТ</G011>
  <G013>ИМ</G013>
  <G022>ООО "ВЕКТОР"</G022>
  <G021>7701234567</G021>
  <KPP>770101001</KPP>
  <G082>АО "СЕВЕР" СМ. ДОП. № 1 НА 1 Л.</G082>
  <G081>7812345678</G081>
  <KPP_RECEIV>781201001</KPP_RECEIV>
  <G05>2</G05>
  <G06>14</G06>
  <G02_CountryCode>DE</G02_CountryCode>
  <G02_City>BERLIN</G02_City>
  <G08_CountryCode>RU</G08_CountryCode>
  <G08_City>САНКТ-ПЕТЕРБУРГ</G08_City>
  <G15>ГЕРМАНИЯ</G15>
  <G15C_ABC2>DE</G15C_ABC2>
  <G17B>РОССИЯ</G17B>
  <G17C_ABC2>RU</G17C_ABC2>
  <G181>А123ВС77</G181>
  <G182_ABC2>RU</G182_ABC2>
  <G183>1</G183>
  <G19>0</G19>
  <G221_BUK>EUR</G221_BUK>
  <G26>30</G26>
  <G251>30</G251>
  <G501>ООО "ПЕРЕВОЗЧИК"</G501>
  <INN_DRIVER>7703333333</INN_DRIVER>
  <G53>10216100</G53>
  <G541>САНКТ-ПЕТЕРБУРГ</G541>
  <QENDOP>
    <ND>10210000/191226/0100001</ND>
    <G32>1</G32>
    <G312>СТАНКИ ТОКАРНЫЕ</G312>
    <G311>10</G311>
    <G33>8458110000</G33>
    <G35>1250.5</G35>
    <NETTO>1200</NETTO>
    <G42>15000.255</G42>
    <G34_ABC2>DE</G34_ABC2>
    <QenDopPresDocs>
      <ND>10210000/191226/0100001</ND>
      <G32>1</G32>
      <NPP>1</NPP>
      <DocCode>2015</DocCode>
      <DocNum>CMR 15</DocNum>
      <DocDate>2026-12-18</DocDate>
    </QenDopPresDocs>
    <QENDOPPACK>
      <ND>10210000/191226/0100001</ND>
      <G32>1</G32>
      <NPP>1</NPP>
      <G318>PX</G318>
      <G314>10</G314>
    </QENDOPPACK>
  </QENDOP>
  <QENDOP>
    <ND>10210000/191226/0100001</ND>
    <G32>2</G32>
    <G312>ЗАПАСНЫЕ ЧАСТИ</G312>
    <G311>4</G311>
    <G33>8466930000</G33>
    <G35>80</G35>
    <G42>900</G42>
  </QENDOP>
</QENPRIM>
)xml";

// The header's G222 of 20000.5 is the sum of the two G42 amounts, 12000.5 and 8000, so change them
// together. No name here carries a supplement reference, which lets the round trip leave out
// FilterApndxRef.xsl and still compare G082 unchanged. The destination is given both as RU and as
// 643, and the test expects RU in the customs file. DocCode already has five digits here, unlike
// the 2015 of the declaration.
inline constexpr char kCarnetQnmd[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<jTIR_XX>
  <ND>10210000/191226/0100002</ND>
  <JournalType>6</JournalType>
  <G542>2026-12-19</G542>
  <G15C_ABC2>PL</G15C_ABC2>
  <G15C>ПОЛЬША</G15C>
  <G17C_ABC2>RU</G17C_ABC2>
  <G17C>643</G17C>
  <W_LIST_NO>3</W_LIST_NO>
  <N_MDP>12345678</N_MDP>
  <MDPLetters>XZ</MDPLetters>
  <DRIVE_ABC2>PL</DRIVE_ABC2>
  <G501>TRANS-POL SP. Z O.O.</G501>
  <HOLDERIDN>POL/123/456</HOLDERIDN>
  <TC_ABC2>PL</TC_ABC2>
  <N_TR>WX12345</N_TR>
  <N_TRAILER>WX6789P</N_TRAILER>
  <G26>30</G26>
  <G05>2</G05>
  <G222>20000.5</G222>
  <jGDS_XX>
    <ND>10210000/191226/0100002</ND>
    <G32>1</G32>
    <G311>20</G311>
    <G318>PX</G318>
    <G221_BUK>EUR</G221_BUK>
    <G42>12000.5</G42>
    <G35>5000</G35>
    <G33>8708299009</G33>
    <G312>ЧАСТИ КУЗОВОВ</G312>
  </jGDS_XX>
  <jGDS_XX>
    <ND>10210000/191226/0100002</ND>
    <G32>2</G32>
    <G311>5</G311>
    <G221_BUK>EUR</G221_BUK>
    <G42>8000</G42>
    <G35>900.25</G35>
    <G33>4016930005</G33>
    <G312>ПРОКЛАДКИ РЕЗИНОВЫЕ</G312>
  </jGDS_XX>
  <jTIR_XX_CSGNT>
    <ND>10210000/191226/0100002</ND>
    <N_TD>CMR 7</N_TD>
    <G022>AUTOPARTS S.A.</G022>
    <Csgnor_CountryCode>PL</Csgnor_CountryCode>
    <Csgnor_City>WARSZAWA</Csgnor_City>
    <G082>ООО "ДЕТАЛЬ"</G082>
    <INNR>5001234567</INNR>
    <Csgnee_CountryCode>RU</Csgnee_CountryCode>
  </jTIR_XX_CSGNT>
  <jTIR_XX_DOCS>
    <ND>10210000/191226/0100002</ND>
    <NPP>1</NPP>
    <DocCode>02015</DocCode>
    <DocNum>CMR 7</DocNum>
    <DocDate>2026-12-17</DocDate>
  </jTIR_XX_DOCS>
</jTIR_XX>
)xml";
