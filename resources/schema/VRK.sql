-- Firms, banks and currencies shared with the declaration product.
CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT DEFAULT 0, Revision SMALLINT DEFAULT 0);

-- The current currency list of each workplace: one row per workplace and currency code.
CREATE TABLE VAL_LOCAL (
  WorkPlace VARCHAR(2) COLLATE JETNOCASE NOT NULL DEFAULT '00',
  KOD VARCHAR(3) COLLATE JETNOCASE NOT NULL,
  KRNAIM VARCHAR(100) COLLATE JETNOCASE,
  ABR VARCHAR(3) COLLATE JETNOCASE,
  NPP INTEGER DEFAULT 0,
  KOL DOUBLE DEFAULT 1,
  OKURS DOUBLE DEFAULT 1,
  DATA DATETIME,
  PRIMARY KEY (WorkPlace, KOD)
);

-- The rate archive shared by the workplaces: one rate per currency and date.
CREATE TABLE VALUTA (
  KOD VARCHAR(3) COLLATE JETNOCASE NOT NULL,
  BUK VARCHAR(3) COLLATE JETNOCASE,
  KOL DOUBLE DEFAULT 1,
  OKURS DOUBLE DEFAULT 1,
  DATA DATETIME NOT NULL
);
CREATE INDEX DATA ON VALUTA (DATA);
CREATE UNIQUE INDEX VALUTA_KOD_DATA ON VALUTA (KOD, DATA);

-- The firms directory. Russian firms are told apart by INN and KPP (a branch
-- has the same INN with its own KPP), by OKPO and KPP or by the railway code;
-- failing those, by the name, compared without case, blanks and punctuation.
-- HOME is the house of the old address layout: the firms window merges it
-- into Street. WorkingId holds the roles as bits: 1 broker, 2 carrier,
-- 4 principal, 8 forwarder, 16 sender, 32 receiver.
CREATE TABLE RusFirm (
  RusFirmID INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT COLLATE JETNOCASE,
  Adress TEXT COLLATE JETNOCASE,
  [Index] VARCHAR(10) COLLATE JETNOCASE,
  Region VARCHAR(100) COLLATE JETNOCASE,
  City VARCHAR(100) COLLATE JETNOCASE,
  Street VARCHAR(255) COLLATE JETNOCASE,
  HOME VARCHAR(50) COLLATE JETNOCASE,
  Phone VARCHAR(50) COLLATE JETNOCASE,
  OKPO VARCHAR(10) COLLATE JETNOCASE,
  INN VARCHAR(12) COLLATE JETNOCASE,
  KPP VARCHAR(9) COLLATE JETNOCASE,
  Code VARCHAR(20) COLLATE JETNOCASE,
  SOATO VARCHAR(4) COLLATE JETNOCASE,
  OKATO VARCHAR(17) COLLATE JETNOCASE,
  OGRN VARCHAR(15) COLLATE JETNOCASE,
  ITN VARCHAR(20) COLLATE JETNOCASE,
  REG_CARD_N VARCHAR(50) COLLATE JETNOCASE,
  REG_CARD_D DATETIME,
  BrokerCode VARCHAR(20) COLLATE JETNOCASE,
  BrokerDate DATETIME,
  TransprLicenseNo VARCHAR(50) COLLATE JETNOCASE,
  TransprLicenseDate DATETIME,
  RailStationCode VARCHAR(10) COLLATE JETNOCASE,
  RailCode VARCHAR(20) COLLATE JETNOCASE,
  WorkingID INTEGER DEFAULT 0
);
CREATE INDEX RusFirm_INN ON RusFirm (INN, KPP);
CREATE INDEX RusFirm_OKPO ON RusFirm (OKPO, KPP);
CREATE INDEX RusFirm_RailCode ON RusFirm (RailCode);
CREATE INDEX RusFirm_Name ON RusFirm (Name COLLATE FIRMNAME);
-- The firms window lists by name under the column's own collation: this index keeps that order.
CREATE INDEX RusFirm_ListOrder ON RusFirm (Name);
-- Only rows with a house not yet merged into the street: the firms window looks for them at opening.
CREATE INDEX RusFirm_Home ON RusFirm (HOME) WHERE HOME <> '';

-- Foreign firms; INN holds the INN of the Russian firm the foreign one is tied to,
-- FirmINN the foreign firm's own tax number.
CREATE TABLE InoFirm (
  InoFirmCode INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT COLLATE JETNOCASE,
  Adress TEXT COLLATE JETNOCASE,
  CountryCode VARCHAR(3) COLLATE JETNOCASE,
  Country VARCHAR(100) COLLATE JETNOCASE,
  [Index] VARCHAR(20) COLLATE JETNOCASE,
  Region VARCHAR(100) COLLATE JETNOCASE,
  City VARCHAR(100) COLLATE JETNOCASE,
  Street VARCHAR(255) COLLATE JETNOCASE,
  HOME VARCHAR(50) COLLATE JETNOCASE,
  OKPO VARCHAR(10) COLLATE JETNOCASE,
  INN VARCHAR(12) COLLATE JETNOCASE,
  FirmINN VARCHAR(30) COLLATE JETNOCASE,
  RailStationCode VARCHAR(10) COLLATE JETNOCASE,
  RailCode VARCHAR(20) COLLATE JETNOCASE,
  WorkingID INTEGER DEFAULT 0
);
CREATE INDEX InoFirm_RailCode ON InoFirm (RailCode);
CREATE INDEX InoFirm_Name ON InoFirm (Name COLLATE FIRMNAME);
CREATE INDEX InoFirm_ListOrder ON InoFirm (Name);
CREATE INDEX InoFirm_Home ON InoFirm (HOME) WHERE HOME <> '';

-- Individuals: a person is told apart by the identity document (kind code,
-- document name, series, number), or by the name when no number is given.
CREATE TABLE Individuals (
  Counter INTEGER PRIMARY KEY AUTOINCREMENT,
  Name TEXT COLLATE JETNOCASE,
  Address TEXT COLLATE JETNOCASE,
  CountryCode VARCHAR(3) COLLATE JETNOCASE,
  Country VARCHAR(100) COLLATE JETNOCASE,
  [Index] VARCHAR(10) COLLATE JETNOCASE,
  Region VARCHAR(100) COLLATE JETNOCASE,
  City VARCHAR(100) COLLATE JETNOCASE,
  Street VARCHAR(255) COLLATE JETNOCASE,
  HOME VARCHAR(50) COLLATE JETNOCASE,
  INN VARCHAR(12) COLLATE JETNOCASE,
  Code VARCHAR(20) COLLATE JETNOCASE,
  SOATO VARCHAR(4) COLLATE JETNOCASE,
  OKATO VARCHAR(17) COLLATE JETNOCASE,
  OGRN VARCHAR(15) COLLATE JETNOCASE,
  DocCode VARCHAR(5) COLLATE JETNOCASE,
  DocName VARCHAR(100) COLLATE JETNOCASE,
  PassportSeries VARCHAR(20) COLLATE JETNOCASE,
  PassportNumber VARCHAR(30) COLLATE JETNOCASE,
  DocOrg VARCHAR(255) COLLATE JETNOCASE,
  DocDate DATETIME
);
CREATE INDEX Individuals_Name ON Individuals (Name COLLATE FIRMNAME);
CREATE INDEX Individuals_ListOrder ON Individuals (Name);
CREATE INDEX Individuals_Home ON Individuals (HOME) WHERE HOME <> '';
CREATE INDEX Individuals_Document ON Individuals (PassportNumber COLLATE FIRMNAME);

-- Bank accounts of Russian firms, the firm named by its INN; a row with
-- neither bank OKPO nor account is a place kept for an account.
CREATE TABLE UsersBanks (
  Counter INTEGER PRIMARY KEY AUTOINCREMENT,
  UserOKPO VARCHAR(10) COLLATE JETNOCASE,
  UserINN VARCHAR(12) COLLATE JETNOCASE,
  OKPO VARCHAR(10) COLLATE JETNOCASE,
  Name VARCHAR(255) COLLATE JETNOCASE,
  Address VARCHAR(255) COLLATE JETNOCASE,
  CurrencyCode VARCHAR(3) COLLATE JETNOCASE,
  Account VARCHAR(30) COLLATE JETNOCASE
);
CREATE INDEX UsersBanks_UserINN ON UsersBanks (UserINN);

-- The bank classifier, one row per bank by its OKPO.
CREATE TABLE BANKLIST (
  ID INTEGER,
  OKPO VARCHAR(10) COLLATE JETNOCASE NOT NULL PRIMARY KEY,
  FULL_NAME VARCHAR(255) COLLATE JETNOCASE,
  ADRESS VARCHAR(255) COLLATE JETNOCASE
);

-- Deal passports of the firms: the firm's INN (G024C) and the passport number (P0);
-- the bank of the deal under the same Counter: its OKPO (P01), name (P2),
-- address (P3), account (P7) and currency code (P14).
CREATE TABLE Pasport (
  Counter INTEGER PRIMARY KEY AUTOINCREMENT,
  G024C VARCHAR(12) COLLATE JETNOCASE,
  P0 VARCHAR(50) COLLATE JETNOCASE
);
CREATE INDEX Pasport_G024C ON Pasport (G024C);
CREATE TABLE Pasport_2 (
  Counter INTEGER PRIMARY KEY,
  P01 VARCHAR(10) COLLATE JETNOCASE,
  P2 VARCHAR(255) COLLATE JETNOCASE,
  P3 VARCHAR(255) COLLATE JETNOCASE,
  P7 VARCHAR(30) COLLATE JETNOCASE,
  P14 VARCHAR(3) COLLATE JETNOCASE
);

-- Captions of the columns the firms window and the bank lists show.
CREATE TABLE FieldCaptions (
  TableName VARCHAR(64) COLLATE JETNOCASE NOT NULL,
  FieldName VARCHAR(64) COLLATE JETNOCASE NOT NULL,
  Caption VARCHAR(100) COLLATE JETNOCASE,
  Description VARCHAR(255) COLLATE JETNOCASE,
  ColumnWidth INTEGER,
  PRIMARY KEY (TableName, FieldName)
);
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'Name', 'Наименование', 'Наименование');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'Adress', 'Адрес', 'Адрес');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'Index', 'Почтовый индекс', 'Почтовый индекс');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'Region', 'Регион', 'Регион');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'City', 'Город', 'Город');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'Street', 'Улица, дом', 'Улица, дом');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'Phone', 'Телефон', 'Телефон');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'OKPO', 'ОКПО', 'ОКПО');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'INN', 'ИНН', 'ИНН');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'KPP', 'КПП', 'КПП');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'Code', 'Код фирмы', 'Код фирмы');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'SOATO', 'Код СОАТО', 'Код СОАТО');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'OKATO', 'Код ОКАТО', 'Код ОКАТО');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'OGRN', 'ОГРН', 'ОГРН');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'ITN', 'ИТН', 'ИТН');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'REG_CARD_N', 'Номер регистрации таможенного брокера', 'Номер регистрации таможенного брокера');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'REG_CARD_D', 'Дата регистрации таможенного брокера', 'Дата регистрации таможенного брокера');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'BrokerCode', 'Код брокера', 'Код брокера');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'BrokerDate', 'Дата брокера', 'Дата брокера');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'TransprLicenseNo', 'Номер лицензии перевозчика', 'Номер лицензии перевозчика');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'TransprLicenseDate', 'Дата лицензии перевозчика', 'Дата лицензии перевозчика');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'RailStationCode', 'Код ж/д станции', 'Код ж/д станции');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('RusFirm', 'RailCode', 'Ж/д код фирмы', 'Ж/д код фирмы');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'Name', 'Наименование', 'Наименование');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'Adress', 'Адрес', 'Адрес');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'CountryCode', 'Код страны', 'Код страны');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'Country', 'Страна', 'Страна');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'Index', 'Почтовый индекс', 'Почтовый индекс');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'Region', 'Регион', 'Регион');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'City', 'Город', 'Город');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'Street', 'Улица, дом', 'Улица, дом');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'FirmINN', 'Налоговый номер', 'Налоговый номер');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'RailStationCode', 'Код ж/д станции', 'Код ж/д станции');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('InoFirm', 'RailCode', 'Ж/д код фирмы', 'Ж/д код фирмы');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'Name', 'Фамилия, имя, отчество', 'Фамилия, имя, отчество');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'Address', 'Адрес', 'Адрес');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'CountryCode', 'Код страны', 'Код страны');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'Country', 'Страна', 'Страна');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'Index', 'Почтовый индекс', 'Почтовый индекс');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'Region', 'Регион', 'Регион');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'City', 'Город', 'Город');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'Street', 'Улица, дом', 'Улица, дом');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'INN', 'ИНН', 'ИНН');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'Code', 'Код', 'Код');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'SOATO', 'Код СОАТО', 'Код СОАТО');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'OKATO', 'Код ОКАТО', 'Код ОКАТО');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'OGRN', 'ОГРНИП', 'ОГРНИП');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'DocCode', 'Код вида документа', 'Код вида документа');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'DocName', 'Документ, удостоверяющий личность', 'Документ, удостоверяющий личность');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'PassportSeries', 'Серия документа', 'Серия документа');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'PassportNumber', 'Номер документа', 'Номер документа');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'DocOrg', 'Кем выдан', 'Кем выдан');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('Individuals', 'DocDate', 'Дата выдачи', 'Дата выдачи');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('UsersBanks', 'UserINN', 'ИНН фирмы', 'ИНН фирмы');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('UsersBanks', 'UserOKPO', 'ОКПО фирмы', 'ОКПО фирмы');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('UsersBanks', 'OKPO', 'ОКПО банка', 'ОКПО банка');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('UsersBanks', 'Name', 'Наименование банка', 'Наименование банка');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('UsersBanks', 'Address', 'Адрес банка', 'Адрес банка');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('UsersBanks', 'CurrencyCode', 'Код валюты', 'Код валюты');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('UsersBanks', 'Account', 'Счет', 'Счет');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('BANKLIST', 'OKPO', 'ОКПО банка', 'ОКПО банка');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('BANKLIST', 'FULL_NAME', 'Наименование банка', 'Наименование банка');
INSERT INTO FieldCaptions (TableName, FieldName, Caption, Description) VALUES ('BANKLIST', 'ADRESS', 'Адрес банка', 'Адрес банка');

-- Texts that F8 inserts into the box in hand, each with a key word to find it by; the user keeps them
-- in the classifier browser.
CREATE TABLE CONSTANTS (
  ID INTEGER PRIMARY KEY,
  NAME TEXT COLLATE JETNOCASE,
  KeyWord VARCHAR(50) COLLATE JETNOCASE
);
CREATE INDEX CONSTANTS_KeyWord ON CONSTANTS (KeyWord);

INSERT INTO Config (Major, Minor, Revision) VALUES (1, 4, 0);
