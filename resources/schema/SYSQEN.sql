-- System data: read-only while the program runs.
CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT DEFAULT 0, Revision SMALLINT DEFAULT 0);

-- Hints of the status line, by form, control and data field.
CREATE TABLE STATUS_LINES_QEN (
    FormName VARCHAR(64),
    ObjectName VARCHAR(64),
    ObjectDataField VARCHAR(64),
    StatusLine_1 VARCHAR(255),
    StatusLine_2 VARCHAR(255)
);
CREATE INDEX STATUS_LINES_QEN_Form ON STATUS_LINES_QEN (FormName, ObjectName, ObjectDataField);

-- The known versions of each customs program's file format. A numbered
-- version has FMT_MAJOR, FMT_MINOR and FMT_REVISION; a named one has
-- VER_NAME, VER_DATE and VER_COMMENT. A version is the default from
-- DEFAULT_FROM on; a higher ID is a newer row.
CREATE TABLE XML_VERSIONS (
    ID INTEGER PRIMARY KEY,
    VER_TMPL VARCHAR(50),
    FMT_MAJOR SMALLINT,
    FMT_MINOR SMALLINT,
    FMT_REVISION SMALLINT,
    FMT_DATE DATETIME,
    VER_NAME VARCHAR(50),
    VER_DATE DATETIME,
    VER_COMMENT VARCHAR(255),
    DEFAULT_FROM DATETIME
);
CREATE TABLE DOST_VERSIONS (
    ID INTEGER PRIMARY KEY,
    VER_TMPL VARCHAR(50),
    FMT_MAJOR SMALLINT,
    FMT_MINOR SMALLINT,
    FMT_REVISION SMALLINT,
    FMT_DATE DATETIME,
    VER_NAME VARCHAR(50),
    VER_DATE DATETIME,
    VER_COMMENT VARCHAR(255),
    DEFAULT_FROM DATETIME
);
CREATE TABLE KALININGRAD_VERSIONS (
    ID INTEGER PRIMARY KEY,
    VER_TMPL VARCHAR(50),
    FMT_MAJOR SMALLINT,
    FMT_MINOR SMALLINT,
    FMT_REVISION SMALLINT,
    FMT_DATE DATETIME,
    VER_NAME VARCHAR(50),
    VER_DATE DATETIME,
    VER_COMMENT VARCHAR(255),
    DEFAULT_FROM DATETIME
);
CREATE TABLE GtdOut_Versions_Valid (
    ID INTEGER PRIMARY KEY,
    VER_TMPL VARCHAR(50),
    FMT_MAJOR SMALLINT,
    FMT_MINOR SMALLINT,
    FMT_REVISION SMALLINT,
    FMT_DATE DATETIME,
    VER_NAME VARCHAR(50),
    VER_DATE DATETIME,
    VER_COMMENT VARCHAR(255),
    DEFAULT_FROM DATETIME
);

INSERT INTO XML_VERSIONS (ID, VER_TMPL, VER_NAME) VALUES (1, '3', '3');
INSERT INTO DOST_VERSIONS (ID, VER_TMPL, VER_NAME) VALUES (1, '510', '510');
INSERT INTO KALININGRAD_VERSIONS (ID, VER_TMPL, VER_NAME) VALUES (1, '100', '100');
INSERT INTO GtdOut_Versions_Valid (ID, VER_TMPL, VER_NAME) VALUES (1, '505', '505');

-- How a TIR carnet at the office of destination becomes a new TIR carnet:
-- one row per column pair, the column of jTIR6 or jGDS6 and the column of
-- jTIR_XX or jGDS_XX that receives its value.
CREATE TABLE ConverterTir6TirPr (
    ID INTEGER PRIMARY KEY,
    Tir6Field VARCHAR(64),
    TirPrField VARCHAR(64)
);
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('FormXml', 'FormXml');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G35_NTF', 'G35_NTF');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('SPECIF_GDS', 'SPECIF_GDS');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G05', 'G05');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G222', 'G222');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G3161', 'G3161');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('TC_ABC2', 'TC_ABC2');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('TC_COUNTRY', 'TC_COUNTRY');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('N_TRAILER2', 'N_TRAILER2');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('VIN', 'VIN');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('TC_VOLUME', 'TC_VOLUME');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G26', 'G26');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('N_TR', 'N_TR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('N_TRAILER', 'N_TRAILER');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('FAGENTADDR', 'FAGENTADDR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('FAGENTNAME', 'FAGENTNAME');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('CNTRYDRIVE', 'CNTRYDRIVE');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('DRIVE_ABC2', 'DRIVE_ABC2');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('INN_DRIVER', 'INN_DRIVER');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G502', 'G502');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G501', 'G501');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('DRIVER_FIO', 'DRIVER_FIO');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('DRIVERPASS', 'DRIVERPASS');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('DRIVEROGRN', 'DRIVEROGRN');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('DRIVERITN', 'DRIVERITN');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('DRIVERTYPE', 'DRIVERTYPE');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G222_NTFT', 'G222_NTFT');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G05_NTFT', 'G05_NTFT');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G35_NTFT', 'G35_NTFT');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('OnlyOneGd3', 'OnlyOneGd3');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G083T', 'G083T');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G082T', 'G082T');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('CUSTCODET', 'CUSTCODET');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G222_NTFS', 'G222_NTFS');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G05_NTFS', 'G05_NTFS');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G35_NTFS', 'G35_NTFS');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('OnlyOneGd2', 'OnlyOneGd2');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('CUSTCODES', 'CUSTCODES');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G082S', 'G082S');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G083S', 'G083S');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G17C_ABC2', 'G17C_ABC2');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G222_NTFR', 'G222_NTFR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G05_NTFR', 'G05_NTFR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G35_NTFR', 'G35_NTFR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('OnlyOneGds', 'OnlyOneGds');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G17C', 'G17C');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('OGRNR', 'OGRNR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('ITNR', 'ITNR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('ITN_RECEIV', 'ITN_RECEIV');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('INNR', 'INNR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G083', 'G083');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G082', 'G082');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('NUM_PLOM', 'NUM_PLOM');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G52DATE', 'G52DATE');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G447C', 'G447C');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G52CODE', 'G52CODE');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('NLIST', 'NLIST');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('KODT_OTPR', 'KODT_OTPR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('DESIGN_PPP', 'DESIGN_PPP');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('SMELLEDATE', 'SMELLEDATE');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('SMELLED', 'SMELLED');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('NUM_LNP_O', 'NUM_LNP_O');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('CODELNP_O', 'CODELNP_O');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('GA1', 'GA1');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G504', 'G504');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('GA3', 'GA3');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('PRIM', 'PRIM');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G15C_ABC2', 'G15C_ABC2');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G15C', 'G15C');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('OGRN', 'OGRN');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('ITN', 'ITN');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G023', 'G023');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G022', 'G022');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('MDPLetters', 'MDPLetters');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('N_MDP', 'N_MDP');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('HOLDERIDN', 'HOLDERIDN');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G53', 'G53');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('TAM_OTPR', 'TAM_OTPR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('FIO_DL', 'FIO_DL');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('POL_NAIM', 'POL_NAIM');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('POL_ADR', 'POL_ADR');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G221', 'G221');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G40', 'G40');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G405', 'G405');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G40T', 'G40T');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G442REGNU', 'G442REGNU');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('N_TTH', 'N_TTH');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G318', 'G318');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G311', 'G311');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('KODS_PT', 'KODS_PT');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G42', 'G42');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G35', 'G35');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G33', 'G33');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G315', 'G315');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G317C', 'G317C');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G312', 'G312');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('N_RECEIVER', 'N_RECEIVER');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('G221_BUK', 'G221_BUK');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('KODS_ABC2', 'KODS_ABC2');
INSERT INTO ConverterTir6TirPr (Tir6Field, TirPrField) VALUES ('DELIV_PPP', 'DELIV_PPP');

INSERT INTO Config (Major, Minor, Revision) VALUES (1, 2, 0);
