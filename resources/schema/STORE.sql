-- Warehouse store.
CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT DEFAULT 0, Revision SMALLINT DEFAULT 0);

-- The warehouses of the boxes "Лицензия склада": the customs warehouses (STATE True, from the customs
-- reference file skladtm.dbf) and the temporary-storage warehouses (STATE False, from skladbx.dbf).
-- CODE is the customs post code the boxes take, KODT the code as the reference file gives it; NLIC the
-- licence (certificate) number and PR_PER its letter, DLIC its date, DEND the last day it holds (Null:
-- without end); NAME, ADRES, TELEFS, INN the owner of the warehouse.
CREATE TABLE STORES (
  ID INTEGER PRIMARY KEY,
  CODE VARCHAR(8) COLLATE JETNOCASE,
  KODT VARCHAR(8) COLLATE JETNOCASE,
  STATE BOOLEAN DEFAULT 0,
  NLIC VARCHAR(50) COLLATE JETNOCASE,
  PR_PER VARCHAR(5) COLLATE JETNOCASE,
  DLIC DATETIME,
  DEND DATETIME,
  NAME VARCHAR(255) COLLATE JETNOCASE,
  ADRES VARCHAR(255) COLLATE JETNOCASE,
  TELEFS VARCHAR(100) COLLATE JETNOCASE,
  INN VARCHAR(12) COLLATE JETNOCASE
);
CREATE INDEX STORES_STATE ON STORES (STATE);
CREATE INDEX STORES_NLIC ON STORES (NLIC);

-- The queries of the extension from the reference files. "FromSkladTM" and "FromSkladBX" name the
-- columns they fill, the columns of the reference file (or a constant) that fill them and the file
-- itself, which lies in the folder the word PATH stands for; the program reads the file and adds its
-- rows. The four others bring the post codes of the boxes to the length the file gave: 5-digit codes
-- go to CODE as they stand; 8-digit codes go to CODE and KODT keeps their first five digits.
CREATE TABLE StoredQueries (Name VARCHAR(64) PRIMARY KEY COLLATE NOCASE, SQL TEXT);
INSERT INTO StoredQueries VALUES ('FromSkladTM', 'INSERT INTO STORES (KODT, NLIC, PR_PER, DLIC, DEND, NAME, ADRES, TELEFS, INN, STATE) SELECT KODT, NLIC, PR_PER, DLIC, DEND, NAME, ADRES, TELEFS, INN, True FROM skladtm IN PATH');
INSERT INTO StoredQueries VALUES ('FromSkladBX', 'INSERT INTO STORES (KODT, NLIC, PR_PER, DLIC, DEND, NAME, ADRES, TELEFS, INN, STATE) SELECT KODT, NLIC, PR_PER, DLIC, DEND, NAME, ADRES, TELEFS, INN, False FROM skladbx IN PATH');
INSERT INTO StoredQueries VALUES ('UPDATE STORES SET CODE', 'UPDATE STORES SET CODE = KODT WHERE KODT IS NOT NULL AND KODT <> ''''');
INSERT INTO StoredQueries VALUES ('COPY KODT TO CODE', 'UPDATE STORES SET CODE = KODT WHERE KODT IS NOT NULL AND KODT <> ''''');
INSERT INTO StoredQueries VALUES ('CLEAR KODT', 'UPDATE STORES SET KODT = NULL');
INSERT INTO StoredQueries VALUES ('UPDATE STORES SET KODT', 'UPDATE STORES SET KODT = Left(CODE, 5) WHERE CODE IS NOT NULL AND Len(CODE) = 8');

INSERT INTO Config (Major, Minor, Revision) VALUES (1, 0, 1);
