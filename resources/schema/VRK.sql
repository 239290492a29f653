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

-- Texts that F8 inserts into the box in hand, each with a key word to find it by; the user keeps them
-- in the classifier browser.
CREATE TABLE CONSTANTS (
  ID INTEGER PRIMARY KEY,
  NAME TEXT COLLATE JETNOCASE,
  KeyWord VARCHAR(50) COLLATE JETNOCASE
);
CREATE INDEX CONSTANTS_KeyWord ON CONSTANTS (KeyWord);

INSERT INTO Config (Major, Minor, Revision) VALUES (1, 2, 0);
