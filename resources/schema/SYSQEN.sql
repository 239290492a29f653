-- System data: read-only while the program runs.
CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT DEFAULT 0, Revision SMALLINT DEFAULT 0);

-- Hints of the status line, by form, control and data field.
CREATE TABLE STATUS_LINES_QEN (
    FormName VARCHAR(64) COLLATE JETNOCASE,
    ObjectName VARCHAR(64) COLLATE JETNOCASE,
    ObjectDataField VARCHAR(64) COLLATE JETNOCASE,
    StatusLine_1 VARCHAR(255) COLLATE JETNOCASE,
    StatusLine_2 VARCHAR(255) COLLATE JETNOCASE
);
CREATE INDEX STATUS_LINES_QEN_Form ON STATUS_LINES_QEN (FormName, ObjectName, ObjectDataField);

-- The known versions of each customs program's file format. A numbered
-- version has FMT_MAJOR, FMT_MINOR and FMT_REVISION; a named one has
-- VER_NAME, VER_DATE and VER_COMMENT. A version is the default from
-- DEFAULT_FROM on; a higher ID is a newer row.
CREATE TABLE XML_VERSIONS (
    ID INTEGER PRIMARY KEY,
    VER_TMPL VARCHAR(50) COLLATE JETNOCASE,
    FMT_MAJOR SMALLINT,
    FMT_MINOR SMALLINT,
    FMT_REVISION SMALLINT,
    FMT_DATE DATETIME,
    VER_NAME VARCHAR(50) COLLATE JETNOCASE,
    VER_DATE DATETIME,
    VER_COMMENT VARCHAR(255) COLLATE JETNOCASE,
    DEFAULT_FROM DATETIME
);
CREATE TABLE DOST_VERSIONS (
    ID INTEGER PRIMARY KEY,
    VER_TMPL VARCHAR(50) COLLATE JETNOCASE,
    FMT_MAJOR SMALLINT,
    FMT_MINOR SMALLINT,
    FMT_REVISION SMALLINT,
    FMT_DATE DATETIME,
    VER_NAME VARCHAR(50) COLLATE JETNOCASE,
    VER_DATE DATETIME,
    VER_COMMENT VARCHAR(255) COLLATE JETNOCASE,
    DEFAULT_FROM DATETIME
);
CREATE TABLE KALININGRAD_VERSIONS (
    ID INTEGER PRIMARY KEY,
    VER_TMPL VARCHAR(50) COLLATE JETNOCASE,
    FMT_MAJOR SMALLINT,
    FMT_MINOR SMALLINT,
    FMT_REVISION SMALLINT,
    FMT_DATE DATETIME,
    VER_NAME VARCHAR(50) COLLATE JETNOCASE,
    VER_DATE DATETIME,
    VER_COMMENT VARCHAR(255) COLLATE JETNOCASE,
    DEFAULT_FROM DATETIME
);
CREATE TABLE GtdOut_Versions_Valid (
    ID INTEGER PRIMARY KEY,
    VER_TMPL VARCHAR(50) COLLATE JETNOCASE,
    FMT_MAJOR SMALLINT,
    FMT_MINOR SMALLINT,
    FMT_REVISION SMALLINT,
    FMT_DATE DATETIME,
    VER_NAME VARCHAR(50) COLLATE JETNOCASE,
    VER_DATE DATETIME,
    VER_COMMENT VARCHAR(255) COLLATE JETNOCASE,
    DEFAULT_FROM DATETIME
);

-- The customs XML album served: release 5.4.5, whose documents carry the namespace version 5.4.0.
-- VER_TMPL is the number that the templates, the special rules and VersionLink of conv.ini repeat.
INSERT INTO XML_VERSIONS (ID, VER_TMPL, FMT_MAJOR, FMT_MINOR, FMT_REVISION) VALUES (1, '540', 5, 4, 0);
INSERT INTO DOST_VERSIONS (ID, VER_TMPL, VER_NAME) VALUES (1, '510', '510');
INSERT INTO KALININGRAD_VERSIONS (ID, VER_TMPL, VER_NAME) VALUES (1, '100', '100');
INSERT INTO GtdOut_Versions_Valid (ID, VER_TMPL, VER_NAME) VALUES (1, '505', '505');

-- How a TIR carnet at the office of destination becomes a new TIR carnet:
-- one row per column pair, the column of jTIR6 or jGDS6 and the column of
-- jTIR_XX or jGDS_XX that receives its value.
CREATE TABLE ConverterTir6TirPr (
    ID INTEGER PRIMARY KEY,
    Tir6Field VARCHAR(64) COLLATE JETNOCASE,
    TirPrField VARCHAR(64) COLLATE JETNOCASE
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

-- The file sets of the disk exchange: one row per journal (ID1, the document
-- kind) and file (ID2, from 1; file 1 the main file, file 2 the goods file).
-- NameKey and ExtKey name the values under MAIN\FILES_QEN that may give a file
-- another name or extension; Template names the layout of the file in
-- DiskFieldMaps, from which its empty template file is made.
CREATE TABLE DiskFilesInfo (
    ID1     SMALLINT NOT NULL,
    ID2     SMALLINT NOT NULL,
    DocName VARCHAR(100) COLLATE JETNOCASE,
    NameKey VARCHAR(64) COLLATE JETNOCASE,
    ExtKey  VARCHAR(64) COLLATE JETNOCASE,
    DefName VARCHAR(64) COLLATE JETNOCASE,
    DefExt  VARCHAR(16) COLLATE JETNOCASE,
    Template VARCHAR(64) COLLATE JETNOCASE,
    PRIMARY KEY (ID1, ID2)
);

-- The columns of each exchange file layout, in file order: the dBASE column
-- (at most 10 characters), its type, width and decimals, and the archive
-- column it carries (Null: the column is filled by the exchange's own rules or
-- left blank). Correcting a broker's file layout means editing these rows.
CREATE TABLE DiskFieldMaps (
    MapName     VARCHAR(16) COLLATE JETNOCASE NOT NULL,
    Ord         SMALLINT NOT NULL,
    DbfField    VARCHAR(10) COLLATE JETNOCASE NOT NULL,
    DbfType     CHAR(1) COLLATE JETNOCASE NOT NULL,
    DbfWidth    SMALLINT NOT NULL,
    DbfDecimals SMALLINT DEFAULT 0,
    ArcField    VARCHAR(64) COLLATE JETNOCASE,
    PRIMARY KEY (MapName, Ord)
);

-- The meanings of the columns of the customs programs' DBF files, by the
-- file's base name (goods files of the four declaration journals share DOBL)
-- and column name, both in capitals: the disk viewer and the journal chooser
-- caption a file's columns with them, the value checks name a field by them.
CREATE TABLE ARM_TI_Translation (
    FILENAME    VARCHAR(16) NOT NULL,
    FieldName   VARCHAR(10) NOT NULL,
    Translation VARCHAR(255),
    PRIMARY KEY (FILENAME, FieldName)
);

-- Stored queries of the program, by name; the converters of the disk exchange
-- pair the fields of one layout in one direction (FieldIn the source column,
-- FieldOut the target column).
CREATE TABLE StoredQueries (Name VARCHAR(64) PRIMARY KEY COLLATE NOCASE, SQL TEXT);

INSERT INTO DiskFilesInfo VALUES ( 0,  1, 'ВТТ ЭК: основной лист', 'DECL01 файл', 'DECL01 расширение', 'DECL01', 'DBF', 'DECL');
INSERT INTO DiskFilesInfo VALUES ( 0,  2, 'ВТТ ЭК: товары', 'DOBL01 файл', 'DOBL01 расширение', 'DOBL01', 'DBF', 'DOBL');
INSERT INTO DiskFilesInfo VALUES ( 1,  1, 'ВТТ ИМ: основной лист', 'DECL02 файл', 'DECL02 расширение', 'DECL02', 'DBF', 'DECL');
INSERT INTO DiskFilesInfo VALUES ( 1,  2, 'ВТТ ИМ: товары', 'DOBL02 файл', 'DOBL02 расширение', 'DOBL02', 'DBF', 'DOBL');
INSERT INTO DiskFilesInfo VALUES ( 2,  1, 'ВТТ ТР: основной лист', 'DECL03 файл', 'DECL03 расширение', 'DECL03', 'DBF', 'DECL');
INSERT INTO DiskFilesInfo VALUES ( 2,  2, 'ВТТ ТР: товары', 'DOBL03 файл', 'DOBL03 расширение', 'DOBL03', 'DBF', 'DOBL');
INSERT INTO DiskFilesInfo VALUES ( 3,  1, 'ВТТ ВТ: основной лист', 'DECL04 файл', 'DECL04 расширение', 'DECL04', 'DBF', 'DECL');
INSERT INTO DiskFilesInfo VALUES ( 3,  2, 'ВТТ ВТ: товары', 'DOBL04 файл', 'DOBL04 расширение', 'DOBL04', 'DBF', 'DOBL');
INSERT INTO DiskFilesInfo VALUES ( 5,  1, 'Книжка МДП ЭК: основной лист', 'TIR_EK файл', 'TIR_EK расширение', 'TIR_EK', 'DBF', 'TIR');
INSERT INTO DiskFilesInfo VALUES ( 5,  2, 'Книжка МДП ЭК: товары', 'GDS_EX файл', 'GDS_EX расширение', 'GDS_EX', 'DBF', 'PGDS');
INSERT INTO DiskFilesInfo VALUES ( 6,  1, 'Книжка МДП ИМ: основной лист', 'TIR_IM файл', 'TIR_IM расширение', 'TIR_IM', 'DBF', 'TIR');
INSERT INTO DiskFilesInfo VALUES ( 6,  2, 'Книжка МДП ИМ: товары', 'GDS_IM файл', 'GDS_IM расширение', 'GDS_IM', 'DBF', 'PGDS');
INSERT INTO DiskFilesInfo VALUES ( 7,  1, 'Книжка МДП ТР: основной лист', 'TIR_TR файл', 'TIR_TR расширение', 'TIR_TR', 'DBF', 'TIR');
INSERT INTO DiskFilesInfo VALUES ( 7,  2, 'Книжка МДП ТР: товары', 'GDS_TR файл', 'GDS_TR расширение', 'GDS_TR', 'DBF', 'PGDS');
INSERT INTO DiskFilesInfo VALUES ( 8,  1, 'Книжка МДП ПР: основной лист', 'TIR_PR файл', 'TIR_PR расширение', 'TIR_PR', 'DBF', 'TIR');
INSERT INTO DiskFilesInfo VALUES ( 8,  2, 'Книжка МДП ПР: товары', 'GDS_PR файл', 'GDS_PR расширение', 'GDS_PR', 'DBF', 'PGDS');
INSERT INTO DiskFilesInfo VALUES ( 9,  1, 'Лист ВТТ таможни назначения', 'PRIL6 файл', 'PRIL6 расширение', 'PRIL6', 'DBF', 'PRIL6');
INSERT INTO DiskFilesInfo VALUES ( 9,  2, 'Лист ВТТ таможни назначения: товары', 'PGDS6 файл', 'PGDS6 расширение', 'PGDS6', 'DBF', 'PGDS');
INSERT INTO DiskFilesInfo VALUES (10,  1, 'Книжка МДП таможни назначения', 'TIR6 файл', 'TIR6 расширение', 'TIR6', 'DBF', 'TIR6');
INSERT INTO DiskFilesInfo VALUES (10,  2, 'Книжка МДП таможни назначения: товары', 'GDS6 файл', 'GDS6 расширение', 'GDS6', 'DBF', 'PGDS');
INSERT INTO DiskFilesInfo VALUES (11,  1, 'Вывоз товаров: основной лист', 'PRIL8 файл', 'PRIL8 расширение', 'PRIL8', 'DBF', 'PRIL8');
INSERT INTO DiskFilesInfo VALUES (11,  2, 'Вывоз товаров: товары', 'PGDS8 файл', 'PGDS8 расширение', 'PGDS8', 'DBF', 'PGDS8');
INSERT INTO DiskFilesInfo VALUES (12,  1, 'Вывоз ГТД: основной лист', 'GTD_OUT файл', 'GTD_OUT расширение', 'GTD_OUT', 'DBF', 'PRIL8');
INSERT INTO DiskFilesInfo VALUES (12,  2, 'Вывоз ГТД: товары', 'GDS_OUT файл', 'GDS_OUT расширение', 'GDS_OUT', 'DBF', 'PGDS8');
INSERT INTO DiskFilesInfo VALUES (13,  1, 'Вывоз ГТД-Т: основной лист', 'PRILT файл', 'PRILT расширение', 'PRILT', 'DBF', 'PRIL8');
INSERT INTO DiskFilesInfo VALUES (13,  2, 'Вывоз ГТД-Т: товары', 'PGDST файл', 'PGDST расширение', 'PGDST', 'DBF', 'PGDS8');
INSERT INTO DiskFilesInfo VALUES (14,  1, 'Лист МТТ таможни назначения', 'PMTT6 файл', 'PMTT6 расширение', 'PMTT6', 'DBF', 'PRIL6');
INSERT INTO DiskFilesInfo VALUES (14,  2, 'Лист МТТ таможни назначения: товары', 'MGDS6 файл', 'MGDS6 расширение', 'MGDS6', 'DBF', 'PGDS');
INSERT INTO DiskFilesInfo VALUES (15,  1, 'Транзитная декларация КПС: общие сведения', 'I15HEAD файл', 'I15HEAD расширение', 'I15HEAD', 'DBF', 'I15_HEADER');
INSERT INTO DiskFilesInfo VALUES (15,  2, 'Транзитная декларация КПС: товары', 'I15CARGO файл', 'I15CARGO расширение', 'I15CARGO', 'DBF', 'I15_CARGO');
INSERT INTO DiskFilesInfo VALUES (15,  3, 'Транзитная декларация КПС: таможни транзита', 'I15CUST файл', 'I15CUST расширение', 'I15CUST', 'DBF', 'I15_CUSTOMS');
INSERT INTO DiskFilesInfo VALUES (15,  4, 'Транзитная декларация КПС: печати', 'I15SEAL файл', 'I15SEAL расширение', 'I15SEAL', 'DBF', 'I15_SEAL');
INSERT INTO DiskFilesInfo VALUES (15,  5, 'Транзитная декларация КПС: гарантии', 'I15GRNT файл', 'I15GRNT расширение', 'I15GRNT', 'DBF', 'I15_GARANT');
INSERT INTO DiskFilesInfo VALUES (15,  6, 'Транзитная декларация КПС: страны огр. действия', 'I15CLIM файл', 'I15CLIM расширение', 'I15CLIM', 'DBF', 'I15_CNTRY_LIM');
INSERT INTO DiskFilesInfo VALUES (15,  7, 'Транзитная декларация КПС: контейнеры', 'I15CONT файл', 'I15CONT расширение', 'I15CONT', 'DBF', 'I15_CONT');
INSERT INTO DiskFilesInfo VALUES (15,  8, 'Транзитная декларация КПС: упаковка', 'I15PACK файл', 'I15PACK расширение', 'I15PACK', 'DBF', 'I15_PACK');
INSERT INTO DiskFilesInfo VALUES (15,  9, 'Транзитная декларация КПС: сопровод. документы', 'I15DOC файл', 'I15DOC расширение', 'I15DOC', 'DBF', 'I15_DOC');
INSERT INTO DiskFilesInfo VALUES (15, 10, 'Транзитная декларация КПС: административная ссылка', 'I15ADMIN файл', 'I15ADMIN расширение', 'I15ADMIN', 'DBF', 'I15_ADMIN_REF');
INSERT INTO DiskFilesInfo VALUES (15, 11, 'Транзитная декларация КПС: особые условия', 'I15SPEC файл', 'I15SPEC расширение', 'I15SPEC', 'DBF', 'I15_SPEC_COND');
INSERT INTO DiskFilesInfo VALUES (15, 12, 'Транзитная декларация КПС: коды товаров риска', 'I15SENS файл', 'I15SENS расширение', 'I15SENS', 'DBF', 'I15_CARGO_SENS');

INSERT INTO DiskFieldMaps VALUES ('DECL', 1, 'ND', 'C', 50, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('DECL', 2, 'G542', 'D', 8, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('DECL', 3, 'G032', 'N', 6, 0, 'G032');
INSERT INTO DiskFieldMaps VALUES ('DECL', 4, 'G011', 'C', 254, 0, 'G011');
INSERT INTO DiskFieldMaps VALUES ('DECL', 5, 'G013', 'C', 254, 0, 'G013');
INSERT INTO DiskFieldMaps VALUES ('DECL', 6, 'G0131', 'C', 254, 0, 'G0131');
INSERT INTO DiskFieldMaps VALUES ('DECL', 7, 'G012', 'C', 254, 0, 'G012');
INSERT INTO DiskFieldMaps VALUES ('DECL', 8, 'G01MPO', 'C', 254, 0, 'G01MPO');
INSERT INTO DiskFieldMaps VALUES ('DECL', 9, 'G06', 'N', 19, 4, 'G06');
INSERT INTO DiskFieldMaps VALUES ('DECL', 10, 'G19', 'C', 254, 0, 'G19');
INSERT INTO DiskFieldMaps VALUES ('DECL', 11, 'STRANSSIB', 'C', 254, 0, 'STRANSSIB');
INSERT INTO DiskFieldMaps VALUES ('DECL', 12, 'G07', 'C', 254, 0, 'G07');
INSERT INTO DiskFieldMaps VALUES ('DECL', 13, 'ONLYONEGDS', 'L', 1, 0, 'OnlyOneGds');
INSERT INTO DiskFieldMaps VALUES ('DECL', 14, 'G15', 'C', 254, 0, 'G15');
INSERT INTO DiskFieldMaps VALUES ('DECL', 15, 'G17B', 'C', 254, 0, 'G17B');
INSERT INTO DiskFieldMaps VALUES ('DECL', 16, 'G15C', 'C', 254, 0, 'G15C');
INSERT INTO DiskFieldMaps VALUES ('DECL', 17, 'G17C', 'C', 254, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('DECL', 18, 'G17C_ABC2', 'C', 254, 0, 'G17C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 19, 'G15C_ABC2', 'C', 254, 0, 'G15C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 20, 'M021', 'C', 254, 0, 'M021');
INSERT INTO DiskFieldMaps VALUES ('DECL', 21, 'G022', 'C', 1000, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('DECL', 22, 'G023', 'C', 1000, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('DECL', 23, 'G021', 'C', 254, 0, 'G021');
INSERT INTO DiskFieldMaps VALUES ('DECL', 24, 'N_BLANK', 'C', 254, 0, 'N_BLANK');
INSERT INTO DiskFieldMaps VALUES ('DECL', 25, 'SENDEROGRN', 'C', 254, 0, 'SenderOgrn');
INSERT INTO DiskFieldMaps VALUES ('DECL', 26, 'RECEIVOGRN', 'C', 254, 0, 'ReceivOgrn');
INSERT INTO DiskFieldMaps VALUES ('DECL', 27, 'SENDERMPO', 'C', 254, 0, 'SenderMPO');
INSERT INTO DiskFieldMaps VALUES ('DECL', 28, 'KPP', 'C', 254, 0, 'KPP');
INSERT INTO DiskFieldMaps VALUES ('DECL', 29, 'M081', 'C', 254, 0, 'M081');
INSERT INTO DiskFieldMaps VALUES ('DECL', 30, 'G082', 'C', 1000, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('DECL', 31, 'G083', 'C', 1000, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('DECL', 32, 'G081', 'C', 254, 0, 'G081');
INSERT INTO DiskFieldMaps VALUES ('DECL', 33, 'KPP_RECEIV', 'C', 254, 0, 'KPP_RECEIV');
INSERT INTO DiskFieldMaps VALUES ('DECL', 34, 'RECEIVMPO', 'C', 254, 0, 'ReceivMPO');
INSERT INTO DiskFieldMaps VALUES ('DECL', 35, 'G05', 'N', 6, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('DECL', 36, 'NLIST', 'N', 11, 0, 'NLIST');
INSERT INTO DiskFieldMaps VALUES ('DECL', 37, 'SPECIF_GDS', 'N', 11, 0, 'SPECIF_GDS');
INSERT INTO DiskFieldMaps VALUES ('DECL', 38, 'G04', 'N', 11, 0, 'G04');
INSERT INTO DiskFieldMaps VALUES ('DECL', 39, 'G12', 'N', 19, 4, 'G12');
INSERT INTO DiskFieldMaps VALUES ('DECL', 40, 'G38_NTF', 'N', 19, 4, 'G38_NTF');
INSERT INTO DiskFieldMaps VALUES ('DECL', 41, 'G35_NTF', 'N', 19, 4, 'G35_NTF');
INSERT INTO DiskFieldMaps VALUES ('DECL', 42, 'RAILWAYST', 'C', 254, 0, 'RAILWAYST');
INSERT INTO DiskFieldMaps VALUES ('DECL', 43, 'RWSNAME', 'C', 254, 0, 'RWSName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 44, 'STATIONOFF', 'C', 254, 0, 'STATIONOFF');
INSERT INTO DiskFieldMaps VALUES ('DECL', 45, 'STOFFNAME', 'C', 254, 0, 'StOFFName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 46, 'G02_PST', 'C', 254, 0, 'G02_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 47, 'G02_CNTC', 'C', 254, 0, 'G02_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 48, 'G02_CNTN', 'C', 254, 0, 'G02_CountryName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 49, 'G02_REGION', 'C', 254, 0, 'G02_Region');
INSERT INTO DiskFieldMaps VALUES ('DECL', 50, 'G02_CITY', 'C', 254, 0, 'G02_City');
INSERT INTO DiskFieldMaps VALUES ('DECL', 51, 'G02_STR', 'C', 254, 0, 'G02_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('DECL', 52, 'G08_STR', 'C', 254, 0, 'G08_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('DECL', 53, 'G08_CITY', 'C', 254, 0, 'G08_City');
INSERT INTO DiskFieldMaps VALUES ('DECL', 54, 'G08_REGION', 'C', 254, 0, 'G08_Region');
INSERT INTO DiskFieldMaps VALUES ('DECL', 55, 'G08_CNTN', 'C', 254, 0, 'G08_CountryName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 56, 'G08_CNTC', 'C', 254, 0, 'G08_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 57, 'G08_PST', 'C', 254, 0, 'G08_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 58, 'G02_PCDATE', 'D', 8, 0, 'G02_PersCardDate');
INSERT INTO DiskFieldMaps VALUES ('DECL', 59, 'G02_PCCODE', 'C', 254, 0, 'G02_PersCardCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 60, 'G02_PCNAME', 'C', 254, 0, 'G02_PersCardName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 61, 'G02_PCSER', 'C', 254, 0, 'G02_PersCardSeries');
INSERT INTO DiskFieldMaps VALUES ('DECL', 62, 'G02_PCNUM', 'C', 254, 0, 'G02_PersCardNum');
INSERT INTO DiskFieldMaps VALUES ('DECL', 63, 'G02_PCORG', 'C', 254, 0, 'G02_PersCardOrg');
INSERT INTO DiskFieldMaps VALUES ('DECL', 64, 'G08_PCDATE', 'D', 8, 0, 'G08_PersCardDate');
INSERT INTO DiskFieldMaps VALUES ('DECL', 65, 'G08_PCSER', 'C', 254, 0, 'G08_PersCardSeries');
INSERT INTO DiskFieldMaps VALUES ('DECL', 66, 'G08_PCNAME', 'C', 254, 0, 'G08_PersCardName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 67, 'G08_PCCODE', 'C', 254, 0, 'G08_PersCardCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 68, 'G08_PCNUM', 'C', 254, 0, 'G08_PersCardNum');
INSERT INTO DiskFieldMaps VALUES ('DECL', 69, 'G08_PCORG', 'C', 254, 0, 'G08_PersCardOrg');
INSERT INTO DiskFieldMaps VALUES ('DECL', 70, 'G181', 'C', 254, 0, 'G181');
INSERT INTO DiskFieldMaps VALUES ('DECL', 71, 'G182', 'C', 254, 0, 'G182');
INSERT INTO DiskFieldMaps VALUES ('DECL', 72, 'G183', 'C', 254, 0, 'G183');
INSERT INTO DiskFieldMaps VALUES ('DECL', 73, 'G182_ABC2', 'C', 254, 0, 'G182_ABC2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 74, 'VIN', 'C', 254, 0, 'VIN');
INSERT INTO DiskFieldMaps VALUES ('DECL', 75, 'G211', 'C', 254, 0, 'G211');
INSERT INTO DiskFieldMaps VALUES ('DECL', 76, 'G212', 'C', 254, 0, 'G212');
INSERT INTO DiskFieldMaps VALUES ('DECL', 77, 'G213', 'C', 254, 0, 'G213');
INSERT INTO DiskFieldMaps VALUES ('DECL', 78, 'G212_ABC2', 'C', 254, 0, 'G212_ABC2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 79, 'PRECEDVIN', 'C', 254, 0, 'PrecedVIN');
INSERT INTO DiskFieldMaps VALUES ('DECL', 80, 'G221', 'C', 3, 0, 'G221');
INSERT INTO DiskFieldMaps VALUES ('DECL', 81, 'G221_BUK', 'C', 3, 0, 'G221_BUK');
INSERT INTO DiskFieldMaps VALUES ('DECL', 82, 'G23', 'C', 254, 0, 'G23');
INSERT INTO DiskFieldMaps VALUES ('DECL', 83, 'GB1', 'C', 1000, 0, 'GB1');
INSERT INTO DiskFieldMaps VALUES ('DECL', 84, 'G26', 'C', 254, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('DECL', 85, 'G251', 'C', 254, 0, 'G251');
INSERT INTO DiskFieldMaps VALUES ('DECL', 86, 'G222', 'N', 19, 4, 'G222');
INSERT INTO DiskFieldMaps VALUES ('DECL', 87, 'TRKINDCODE', 'C', 254, 0, 'TransportKindCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 88, 'TRMARKCODE', 'C', 254, 0, 'TransportMarkCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 89, 'TRAILER', 'C', 254, 0, 'Trailer');
INSERT INTO DiskFieldMaps VALUES ('DECL', 90, 'TRAILER2', 'C', 254, 0, 'Trailer2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 91, 'VIN1', 'C', 254, 0, 'VIN1');
INSERT INTO DiskFieldMaps VALUES ('DECL', 92, 'VIN2', 'C', 254, 0, 'VIN2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 93, 'TRKCODE1', 'C', 254, 0, 'TransportKindCode1');
INSERT INTO DiskFieldMaps VALUES ('DECL', 94, 'TRKCODE2', 'C', 254, 0, 'TransportKindCode2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 95, 'TRMCODE1', 'C', 254, 0, 'TransportMarkCode1');
INSERT INTO DiskFieldMaps VALUES ('DECL', 96, 'TRMCODE2', 'C', 254, 0, 'TransportMarkCode2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 97, 'PRTRKCODE', 'C', 254, 0, 'PrecedTransportKindCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 98, 'PRTRMCODE', 'C', 254, 0, 'PrecedTransportMarkCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 99, 'PRTRAILER', 'C', 254, 0, 'PrecedTrailer');
INSERT INTO DiskFieldMaps VALUES ('DECL', 100, 'PRTRAILER2', 'C', 254, 0, 'PrecedTrailer2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 101, 'PRECEDVIN1', 'C', 254, 0, 'PrecedVIN1');
INSERT INTO DiskFieldMaps VALUES ('DECL', 102, 'PRECEDVIN2', 'C', 254, 0, 'PrecedVIN2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 103, 'PRTRKCODE1', 'C', 254, 0, 'PrecedTransportKindCode1');
INSERT INTO DiskFieldMaps VALUES ('DECL', 104, 'PRTRKCODE2', 'C', 254, 0, 'PrecedTransportKindCode2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 105, 'PRTRMCODE1', 'C', 254, 0, 'PrecedTransportMarkCode1');
INSERT INTO DiskFieldMaps VALUES ('DECL', 106, 'PRTRMCODE2', 'C', 254, 0, 'PrecedTransportMarkCode2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 107, 'DRVINFO', 'C', 1000, 0, 'DriversInfo');
INSERT INTO DiskFieldMaps VALUES ('DECL', 108, 'D50_NLIC', 'C', 254, 0, 'D50_NLIC');
INSERT INTO DiskFieldMaps VALUES ('DECL', 109, 'G541', 'C', 254, 0, 'G541');
INSERT INTO DiskFieldMaps VALUES ('DECL', 110, 'DELIVERTO', 'C', 254, 0, 'DeliverTo');
INSERT INTO DiskFieldMaps VALUES ('DECL', 111, 'REG_TIME', 'C', 254, 0, 'REG_TIME');
INSERT INTO DiskFieldMaps VALUES ('DECL', 112, 'ISWEAR', 'C', 254, 0, 'ISWEAR');
INSERT INTO DiskFieldMaps VALUES ('DECL', 113, 'D50_DATE', 'D', 8, 0, 'D50_DATE');
INSERT INTO DiskFieldMaps VALUES ('DECL', 114, 'DRIVEROGRN', 'C', 254, 0, 'DRIVEROGRN');
INSERT INTO DiskFieldMaps VALUES ('DECL', 115, 'DRIVERITN', 'C', 254, 0, 'DRIVERITN');
INSERT INTO DiskFieldMaps VALUES ('DECL', 116, 'FA_KPP', 'C', 254, 0, 'FA_KPP');
INSERT INTO DiskFieldMaps VALUES ('DECL', 117, 'FA_OGRN', 'C', 254, 0, 'FA_OGRN');
INSERT INTO DiskFieldMaps VALUES ('DECL', 118, 'KPP_DRIVER', 'C', 254, 0, 'KPP_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('DECL', 119, 'CODELNP_O', 'C', 254, 0, 'CODELNP_O');
INSERT INTO DiskFieldMaps VALUES ('DECL', 120, 'DRIVERTYPE', 'N', 6, 0, 'DRIVERTYPE');
INSERT INTO DiskFieldMaps VALUES ('DECL', 121, 'INN_DRIVER', 'C', 254, 0, 'INN_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('DECL', 122, 'G501', 'C', 254, 0, 'G501');
INSERT INTO DiskFieldMaps VALUES ('DECL', 123, 'G502', 'C', 1000, 0, 'G502');
INSERT INTO DiskFieldMaps VALUES ('DECL', 124, 'CNTRYDRIVE', 'C', 254, 0, 'CNTRYDRIVE');
INSERT INTO DiskFieldMaps VALUES ('DECL', 125, 'FA_INN', 'C', 254, 0, 'FA_INN');
INSERT INTO DiskFieldMaps VALUES ('DECL', 126, 'FAGENTNAME', 'C', 1000, 0, 'FAGENTNAME');
INSERT INTO DiskFieldMaps VALUES ('DECL', 127, 'FAGENTADDR', 'C', 1000, 0, 'FAGENTADDR');
INSERT INTO DiskFieldMaps VALUES ('DECL', 128, 'DRIVE_ABC2', 'C', 254, 0, 'DRIVE_ABC2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 129, 'G14_STR', 'C', 254, 0, 'G14_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('DECL', 130, 'G14_CITY', 'C', 254, 0, 'G14_City');
INSERT INTO DiskFieldMaps VALUES ('DECL', 131, 'G14_REGION', 'C', 254, 0, 'G14_Region');
INSERT INTO DiskFieldMaps VALUES ('DECL', 132, 'G14_CNTN', 'C', 254, 0, 'G14_CountryName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 133, 'G14_CNTC', 'C', 254, 0, 'G14_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 134, 'G14_PST', 'C', 254, 0, 'G14_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 135, 'FA_PST', 'C', 254, 0, 'FA_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 136, 'FA_CNTC', 'C', 254, 0, 'FA_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 137, 'FA_CNTN', 'C', 254, 0, 'FA_CountryName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 138, 'FA_REGION', 'C', 254, 0, 'FA_Region');
INSERT INTO DiskFieldMaps VALUES ('DECL', 139, 'FA_CITY', 'C', 254, 0, 'FA_City');
INSERT INTO DiskFieldMaps VALUES ('DECL', 140, 'FA_STR', 'C', 254, 0, 'FA_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('DECL', 141, 'G14_PCDATE', 'D', 8, 0, 'G14_PersCardDate');
INSERT INTO DiskFieldMaps VALUES ('DECL', 142, 'G14_PCSER', 'C', 254, 0, 'G14_PersCardSeries');
INSERT INTO DiskFieldMaps VALUES ('DECL', 143, 'G14_PCNAME', 'C', 254, 0, 'G14_PersCardName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 144, 'G14_PCCODE', 'C', 254, 0, 'G14_PersCardCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 145, 'G14_PCNUM', 'C', 254, 0, 'G14_PersCardNum');
INSERT INTO DiskFieldMaps VALUES ('DECL', 146, 'G14_PCORG', 'C', 254, 0, 'G14_PersCardOrg');
INSERT INTO DiskFieldMaps VALUES ('DECL', 147, 'FA_PCDATE', 'D', 8, 0, 'FA_PersCardDate');
INSERT INTO DiskFieldMaps VALUES ('DECL', 148, 'FA_PCORG', 'C', 254, 0, 'FA_PersCardOrg');
INSERT INTO DiskFieldMaps VALUES ('DECL', 149, 'FA_PCNUM', 'C', 254, 0, 'FA_PersCardNum');
INSERT INTO DiskFieldMaps VALUES ('DECL', 150, 'FA_PCCODE', 'C', 254, 0, 'FA_PersCardCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 151, 'FA_PCNAME', 'C', 254, 0, 'FA_PersCardName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 152, 'FA_PCSER', 'C', 254, 0, 'FA_PersCardSeries');
INSERT INTO DiskFieldMaps VALUES ('DECL', 153, 'PRINCIPALP', 'D', 8, 0, 'PrincipalPersCardDate');
INSERT INTO DiskFieldMaps VALUES ('DECL', 154, 'PRINCIPAL1', 'C', 254, 0, 'PrincipalPersCardNum');
INSERT INTO DiskFieldMaps VALUES ('DECL', 155, 'PRINCIPAL2', 'C', 254, 0, 'PrincipalPersCardOrg');
INSERT INTO DiskFieldMaps VALUES ('DECL', 156, 'PRINCIPAL3', 'C', 254, 0, 'PrincipalPersCardCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 157, 'PRINCIPAL4', 'C', 254, 0, 'PrincipalPersCardName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 158, 'PRINCIPAL5', 'C', 254, 0, 'PrincipalPersCardSeries');
INSERT INTO DiskFieldMaps VALUES ('DECL', 159, 'G505', 'C', 254, 0, 'G505');
INSERT INTO DiskFieldMaps VALUES ('DECL', 160, 'G505_1', 'C', 254, 0, 'G505_1');
INSERT INTO DiskFieldMaps VALUES ('DECL', 161, 'PRINCIPAL6', 'C', 254, 0, 'PrincipalPersMiddleName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 162, 'PRINCIPAL7', 'C', 254, 0, 'PrincipalPersName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 163, 'PRINCIPAL8', 'C', 254, 0, 'PrincipalPersSurName');
INSERT INTO DiskFieldMaps VALUES ('DECL', 164, 'G503', 'C', 254, 0, 'G503');
INSERT INTO DiskFieldMaps VALUES ('DECL', 165, 'DECLCONTRA', 'C', 254, 0, 'DeclContractNum');
INSERT INTO DiskFieldMaps VALUES ('DECL', 166, 'DECLACCOUN', 'C', 254, 0, 'DeclAccountsNum');
INSERT INTO DiskFieldMaps VALUES ('DECL', 167, 'G52DOC', 'C', 254, 0, 'G52DOC');
INSERT INTO DiskFieldMaps VALUES ('DECL', 168, 'G52CODE', 'C', 254, 0, 'G52CODE');
INSERT INTO DiskFieldMaps VALUES ('DECL', 169, 'GRNTGENERA', 'C', 254, 0, 'GrntGeneralNum');
INSERT INTO DiskFieldMaps VALUES ('DECL', 170, 'GRNTCONTRA', 'C', 254, 0, 'GrntContractNum');
INSERT INTO DiskFieldMaps VALUES ('DECL', 171, 'G53', 'C', 254, 0, 'G53');
INSERT INTO DiskFieldMaps VALUES ('DECL', 172, 'G531', 'C', 254, 0, 'G531');
INSERT INTO DiskFieldMaps VALUES ('DECL', 173, 'DELIVERYCS', 'C', 254, 0, 'DeliveryCustomsCountryCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 174, 'PIARRIVALC', 'C', 254, 0, 'PiArrivalCountryCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 175, 'PIARRIVALP', 'C', 254, 0, 'PiArrivalPlaceCode');
INSERT INTO DiskFieldMaps VALUES ('DECL', 176, 'PIEXPCNT', 'C', 254, 0, 'PiExpCountry');
INSERT INTO DiskFieldMaps VALUES ('DECL', 177, 'PIARRIVALT', 'C', 254, 0, 'PiArrivalTime');
INSERT INTO DiskFieldMaps VALUES ('DECL', 178, 'A_PLACE', 'C', 1000, 0, 'A_PLACE');
INSERT INTO DiskFieldMaps VALUES ('DECL', 179, 'A_NLIC', 'C', 254, 0, 'A_NLIC');
INSERT INTO DiskFieldMaps VALUES ('DECL', 180, 'GA2', 'C', 254, 0, 'GA2');
INSERT INTO DiskFieldMaps VALUES ('DECL', 181, 'GA3', 'C', 254, 0, 'GA3');
INSERT INTO DiskFieldMaps VALUES ('DECL', 182, 'GA1', 'C', 254, 0, 'GA1');
INSERT INTO DiskFieldMaps VALUES ('DECL', 183, 'A_DLIC', 'D', 8, 0, 'A_DLIC');
INSERT INTO DiskFieldMaps VALUES ('DECL', 184, 'G52DATE', 'D', 8, 0, 'G52DATE');
INSERT INTO DiskFieldMaps VALUES ('DECL', 185, 'G504', 'D', 8, 0, 'G504');
INSERT INTO DiskFieldMaps VALUES ('DECL', 186, 'GRNTGENER1', 'D', 8, 0, 'GrntGeneralDate');
INSERT INTO DiskFieldMaps VALUES ('DECL', 187, 'GRNTCONTR1', 'D', 8, 0, 'GrntContractDate');
INSERT INTO DiskFieldMaps VALUES ('DECL', 188, 'PIARRIVALD', 'D', 8, 0, 'PiArrivalDate');
INSERT INTO DiskFieldMaps VALUES ('DECL', 189, 'DECLCONTR1', 'D', 8, 0, 'DeclContractDate');
INSERT INTO DiskFieldMaps VALUES ('DECL', 190, 'SMELLEDATE', 'D', 8, 0, 'SMELLEDATE');
INSERT INTO DiskFieldMaps VALUES ('DECL', 191, 'NUM_LNP_O', 'C', 254, 0, 'NUM_LNP_O');
INSERT INTO DiskFieldMaps VALUES ('DECL', 192, 'NUM_PLOM', 'C', 254, 0, 'NUM_PLOM');
INSERT INTO DiskFieldMaps VALUES ('DECL', 193, 'PIEXPDECL', 'C', 254, 0, 'PiExpDecl');
INSERT INTO DiskFieldMaps VALUES ('DECL', 194, 'SMELLED', 'C', 254, 0, 'SMELLED');
INSERT INTO DiskFieldMaps VALUES ('DECL', 195, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('DECL', 196, 'PIPREDECL', 'C', 254, 0, 'PiPreDecl');
INSERT INTO DiskFieldMaps VALUES ('DECL', 197, 'SEALTYPE', 'C', 254, 0, 'SealType');
INSERT INTO DiskFieldMaps VALUES ('DECL', 198, 'SMELLEDNAM', 'C', 254, 0, 'SMELLEDNAM');
INSERT INTO DiskFieldMaps VALUES ('DECL', 199, 'SEALQTY', 'N', 11, 0, 'SealQuantity');
INSERT INTO DiskFieldMaps VALUES ('DECL', 200, 'FAGENTDRIV', 'L', 1, 0, 'FAGENTDRIV');
INSERT INTO DiskFieldMaps VALUES ('DECL', 201, 'ONCE_ADM', 'N', 1, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DECL', 202, 'PREDECL', 'C', 254, 0, 'PreDecl');
INSERT INTO DiskFieldMaps VALUES ('DECL', 203, 'SENDERITN', 'C', 254, 0, 'SenderItn');
INSERT INTO DiskFieldMaps VALUES ('DECL', 204, 'RECEIVITN', 'C', 254, 0, 'ReceivItn');
INSERT INTO DiskFieldMaps VALUES ('DECL', 205, 'GB21', 'C', 1000, 0, 'GB21');
INSERT INTO DiskFieldMaps VALUES ('DECL', 206, 'G29', 'C', 254, 0, 'G29');
INSERT INTO DiskFieldMaps VALUES ('DECL', 207, 'G29A', 'C', 254, 0, 'G29A');
INSERT INTO DiskFieldMaps VALUES ('DECL', 208, 'G550', 'C', 254, 0, 'G550');
INSERT INTO DiskFieldMaps VALUES ('DECL', 209, 'G551', 'C', 254, 0, 'G551');
INSERT INTO DiskFieldMaps VALUES ('DECL', 210, 'G552', 'C', 254, 0, 'G552');
INSERT INTO DiskFieldMaps VALUES ('DECL', 211, 'D501', 'C', 254, 0, 'D501');
INSERT INTO DiskFieldMaps VALUES ('DECL', 212, 'D502', 'C', 254, 0, 'D502');
INSERT INTO DiskFieldMaps VALUES ('DECL', 213, 'D50_NSMARK', 'C', 254, 0, 'D50_NSMARK');
INSERT INTO DiskFieldMaps VALUES ('DECL', 214, 'D50_CUSTF', 'C', 254, 0, 'D50_CUSTF');
INSERT INTO DiskFieldMaps VALUES ('DECL', 215, 'DRIVER_FIO', 'C', 254, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DECL', 216, 'DRIVERPASS', 'C', 254, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DECL', 217, 'G442REGNU', 'C', 254, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DOBL', 1, 'ND', 'C', 50, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 2, 'G32', 'N', 6, 0, 'G32');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 3, 'G031', 'N', 6, 0, 'G031');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 4, 'G032', 'N', 6, 0, 'G032');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 5, 'G34', 'C', 254, 0, 'G34');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 6, 'G34_ABC2', 'C', 254, 0, 'G34_ABC2');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 7, 'G40', 'C', 254, 0, 'G40');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 8, 'G40T', 'C', 254, 0, 'G40T');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 9, 'G405', 'C', 254, 0, 'G405');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 10, 'PRDOCTYPE', 'C', 254, 0, 'PrecedDocType');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 11, 'G312', 'C', 1000, 0, 'G312');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 12, 'G318', 'C', 254, 0, 'G318');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 13, 'G313', 'C', 254, 0, 'G313');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 14, 'G314', 'C', 254, 0, 'G314');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 15, 'G317', 'C', 254, 0, 'G317');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 16, 'G317A', 'C', 254, 0, 'G317A');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 17, 'G3161', 'C', 1000, 0, 'G3161');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 18, 'G3160', 'C', 254, 0, 'G3160');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 19, 'ADDG312', 'C', 254, 0, 'AddG312');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 20, 'G331', 'C', 254, 0, 'G331');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 21, 'INVCCOSTC', 'C', 254, 0, 'InvcCostCode');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 22, 'G315', 'N', 19, 4, 'G315');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 23, 'G315A', 'N', 19, 4, 'G315A');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 24, 'G311', 'C', 254, 0, 'G311');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 25, 'G42', 'N', 19, 4, 'G42');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 26, 'G33', 'C', 254, 0, 'G33');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 27, 'G35', 'N', 19, 4, 'G35');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 28, 'NETTO', 'N', 19, 4, 'NETTO');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 29, 'G446ADD', 'C', 254, 0, 'G446Add');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 30, 'G45', 'N', 19, 4, 'G45');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 31, 'G46', 'N', 19, 4, 'G46');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 32, 'G41A', 'C', 254, 0, 'G41A');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 33, 'G444DSD', 'D', 8, 0, 'G444DSD');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 34, 'G443D', 'D', 8, 0, 'G443D');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 35, 'G441D', 'D', 8, 0, 'G441D');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 36, 'G447B', 'D', 8, 0, 'G447B');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 37, 'G444DCD', 'D', 8, 0, 'G444DCD');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 38, 'G442', 'C', 254, 0, 'G442');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 39, 'G447', 'C', 254, 0, 'G447');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 40, 'G443', 'C', 254, 0, 'G443');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 41, 'G445', 'C', 254, 0, 'G445');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 42, 'G441', 'C', 254, 0, 'G441');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 43, 'G444NSD', 'C', 254, 0, 'G444NSD');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 44, 'G446', 'C', 254, 0, 'G446');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 45, 'G447A', 'C', 254, 0, 'G447A');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 46, 'G447C', 'C', 254, 0, 'G447C');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 47, 'G442REGNU', 'C', 254, 0, 'G442REGNU');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 48, 'G444NCD', 'C', 254, 0, 'G444NCD');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 49, 'GOODSLANGU', 'C', 254, 0, 'GoodsLanguage');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 50, 'M447B', 'C', 254, 0, 'M447B');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 51, 'ADDG44', 'C', 254, 0, 'AddG44');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 52, 'G022', 'C', 254, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('DOBL', 53, 'G023', 'C', 254, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('TIR', 1, 'ND', 'C', 50, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('TIR', 2, 'G542', 'D', 8, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('TIR', 3, 'PIEXPCNT', 'C', 254, 0, 'PiExpCountry');
INSERT INTO DiskFieldMaps VALUES ('TIR', 4, 'PIEXPDECL', 'C', 254, 0, 'PiExpDecl');
INSERT INTO DiskFieldMaps VALUES ('TIR', 5, 'PIPREDECL', 'C', 254, 0, 'PiPreDecl');
INSERT INTO DiskFieldMaps VALUES ('TIR', 6, 'PIARRIVALD', 'D', 8, 0, 'PiArrivalDate');
INSERT INTO DiskFieldMaps VALUES ('TIR', 7, 'PIARRIVALC', 'C', 254, 0, 'PiArrivalCountryCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 8, 'PIARRIVALP', 'C', 254, 0, 'PiArrivalPlaceCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 9, 'PIARRIVALT', 'C', 254, 0, 'PiArrivalTime');
INSERT INTO DiskFieldMaps VALUES ('TIR', 10, 'ONCE_ADM', 'N', 1, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('TIR', 11, 'NUM_PLOM', 'C', 254, 0, 'NUM_PLOM');
INSERT INTO DiskFieldMaps VALUES ('TIR', 12, 'G52CODE', 'C', 254, 0, 'G52CODE');
INSERT INTO DiskFieldMaps VALUES ('TIR', 13, 'G447C', 'C', 254, 0, 'G447C');
INSERT INTO DiskFieldMaps VALUES ('TIR', 14, 'G52DATE', 'D', 8, 0, 'G52DATE');
INSERT INTO DiskFieldMaps VALUES ('TIR', 15, 'NUM_LNP_O', 'C', 254, 0, 'NUM_LNP_O');
INSERT INTO DiskFieldMaps VALUES ('TIR', 16, 'CODELNP_O', 'C', 254, 0, 'CODELNP_O');
INSERT INTO DiskFieldMaps VALUES ('TIR', 17, 'REG_TIME', 'C', 254, 0, 'REG_TIME');
INSERT INTO DiskFieldMaps VALUES ('TIR', 18, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('TIR', 19, 'ONLYONEGD3', 'L', 1, 0, 'OnlyOneGd3');
INSERT INTO DiskFieldMaps VALUES ('TIR', 20, 'G35_NTFT', 'N', 19, 4, 'G35_NTFT');
INSERT INTO DiskFieldMaps VALUES ('TIR', 21, 'G05_NTFT', 'N', 11, 0, 'G05_NTFT');
INSERT INTO DiskFieldMaps VALUES ('TIR', 22, 'G222_NTFT', 'N', 19, 4, 'G222_NTFT');
INSERT INTO DiskFieldMaps VALUES ('TIR', 23, 'G35_NTFS', 'N', 19, 4, 'G35_NTFS');
INSERT INTO DiskFieldMaps VALUES ('TIR', 24, 'G05_NTFS', 'N', 11, 0, 'G05_NTFS');
INSERT INTO DiskFieldMaps VALUES ('TIR', 25, 'G222_NTFS', 'N', 19, 4, 'G222_NTFS');
INSERT INTO DiskFieldMaps VALUES ('TIR', 26, 'ONLYONEGD2', 'L', 1, 0, 'OnlyOneGd2');
INSERT INTO DiskFieldMaps VALUES ('TIR', 27, 'CUSTCODES', 'C', 254, 0, 'CUSTCODES');
INSERT INTO DiskFieldMaps VALUES ('TIR', 28, 'CUSTCODET', 'C', 254, 0, 'CUSTCODET');
INSERT INTO DiskFieldMaps VALUES ('TIR', 29, 'G35_NTFR', 'N', 19, 4, 'G35_NTFR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 30, 'ONLYONEGDS', 'L', 1, 0, 'OnlyOneGds');
INSERT INTO DiskFieldMaps VALUES ('TIR', 31, 'G05_NTFR', 'N', 11, 0, 'G05_NTFR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 32, 'G222_NTFR', 'N', 19, 4, 'G222_NTFR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 33, 'G531', 'C', 254, 0, 'G531');
INSERT INTO DiskFieldMaps VALUES ('TIR', 34, 'GA3', 'C', 254, 0, 'GA3');
INSERT INTO DiskFieldMaps VALUES ('TIR', 35, 'A_DLIC', 'D', 8, 0, 'A_DLIC');
INSERT INTO DiskFieldMaps VALUES ('TIR', 36, 'A_NLIC', 'C', 254, 0, 'A_NLIC');
INSERT INTO DiskFieldMaps VALUES ('TIR', 37, 'G504', 'D', 8, 0, 'G504');
INSERT INTO DiskFieldMaps VALUES ('TIR', 38, 'GA1', 'C', 254, 0, 'GA1');
INSERT INTO DiskFieldMaps VALUES ('TIR', 39, 'DEST_RGN', 'C', 254, 0, 'Dest_Region');
INSERT INTO DiskFieldMaps VALUES ('TIR', 40, 'DEST_PST', 'C', 254, 0, 'Dest_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 41, 'DEST_CNTC', 'C', 254, 0, 'Dest_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 42, 'DEST_CITY', 'C', 254, 0, 'Dest_City');
INSERT INTO DiskFieldMaps VALUES ('TIR', 43, 'DEST_STR', 'C', 254, 0, 'Dest_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('TIR', 44, 'G15C_ABC2', 'C', 254, 0, 'G15C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('TIR', 45, 'G15C', 'C', 254, 0, 'G15C');
INSERT INTO DiskFieldMaps VALUES ('TIR', 46, 'G17C_ABC2', 'C', 254, 0, 'G17C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('TIR', 47, 'G17C', 'C', 254, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('TIR', 48, 'NLIST', 'N', 11, 0, 'NLIST');
INSERT INTO DiskFieldMaps VALUES ('TIR', 49, 'SMELLEDATE', 'D', 8, 0, 'SMELLEDATE');
INSERT INTO DiskFieldMaps VALUES ('TIR', 50, 'SMELLED', 'C', 254, 0, 'SMELLED');
INSERT INTO DiskFieldMaps VALUES ('TIR', 51, 'HOLDERIDN', 'C', 254, 0, 'HOLDERIDN');
INSERT INTO DiskFieldMaps VALUES ('TIR', 52, 'DESIGN_PPP', 'C', 254, 0, 'DESIGN_PPP');
INSERT INTO DiskFieldMaps VALUES ('TIR', 53, 'CUSTOMPOST', 'C', 254, 0, 'CUSTOMPOST');
INSERT INTO DiskFieldMaps VALUES ('TIR', 54, 'CUST_REG_N', 'C', 254, 0, 'CUST_REG_N');
INSERT INTO DiskFieldMaps VALUES ('TIR', 55, 'VALID_DATE', 'D', 8, 0, 'VALID_DATE');
INSERT INTO DiskFieldMaps VALUES ('TIR', 56, 'W_LIST_NO', 'C', 254, 0, 'W_LIST_NO');
INSERT INTO DiskFieldMaps VALUES ('TIR', 57, 'N_MDP', 'C', 254, 0, 'N_MDP');
INSERT INTO DiskFieldMaps VALUES ('TIR', 58, 'MDPLETTERS', 'C', 254, 0, 'MDPLetters');
INSERT INTO DiskFieldMaps VALUES ('TIR', 59, 'KPP_DRIVER', 'C', 254, 0, 'KPP_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('TIR', 60, 'CNTRYDRIVE', 'C', 254, 0, 'CNTRYDRIVE');
INSERT INTO DiskFieldMaps VALUES ('TIR', 61, 'DRIVE_ABC2', 'C', 254, 0, 'DRIVE_ABC2');
INSERT INTO DiskFieldMaps VALUES ('TIR', 62, 'DRIVERTYPE', 'N', 6, 0, 'DRIVERTYPE');
INSERT INTO DiskFieldMaps VALUES ('TIR', 63, 'DRIVERITN', 'C', 254, 0, 'DRIVERITN');
INSERT INTO DiskFieldMaps VALUES ('TIR', 64, 'DRIVEROGRN', 'C', 254, 0, 'DRIVEROGRN');
INSERT INTO DiskFieldMaps VALUES ('TIR', 65, 'G501', 'C', 254, 0, 'G501');
INSERT INTO DiskFieldMaps VALUES ('TIR', 66, 'INN_DRIVER', 'C', 254, 0, 'INN_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('TIR', 67, 'CARRIER_RG', 'C', 254, 0, 'Carrier_Region');
INSERT INTO DiskFieldMaps VALUES ('TIR', 68, 'CARRIER_PS', 'C', 254, 0, 'Carrier_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 69, 'CARRIER_CT', 'C', 254, 0, 'Carrier_City');
INSERT INTO DiskFieldMaps VALUES ('TIR', 70, 'CARRIER_ST', 'C', 254, 0, 'Carrier_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('TIR', 71, 'G502', 'C', 1000, 0, 'G502');
INSERT INTO DiskFieldMaps VALUES ('TIR', 72, 'DRIVERPERS', 'C', 254, 0, 'DriverPersCountryCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 73, 'DRIVERSURN', 'C', 254, 0, 'DriverSurname');
INSERT INTO DiskFieldMaps VALUES ('TIR', 74, 'DRIVERMIDN', 'C', 254, 0, 'DriverMidName');
INSERT INTO DiskFieldMaps VALUES ('TIR', 75, 'DRIVERNAME', 'C', 254, 0, 'DriverName');
INSERT INTO DiskFieldMaps VALUES ('TIR', 76, 'CARRIERPCO', 'C', 254, 0, 'CarrierPersCardOrg');
INSERT INTO DiskFieldMaps VALUES ('TIR', 77, 'CARRIERPCN', 'C', 254, 0, 'CarrierPersCardNum');
INSERT INTO DiskFieldMaps VALUES ('TIR', 78, 'CARRIERPCC', 'C', 254, 0, 'CarrierPersCardCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 79, 'CARRIERPE1', 'C', 254, 0, 'CarrierPersCardName');
INSERT INTO DiskFieldMaps VALUES ('TIR', 80, 'CARRIERPCS', 'C', 254, 0, 'CarrierPersCardSeries');
INSERT INTO DiskFieldMaps VALUES ('TIR', 81, 'CARRIERPCD', 'D', 8, 0, 'CarrierPersCardDate');
INSERT INTO DiskFieldMaps VALUES ('TIR', 82, 'DRIVER_FIO', 'C', 254, 0, 'DRIVER_FIO');
INSERT INTO DiskFieldMaps VALUES ('TIR', 83, 'DRIVERPASS', 'C', 254, 0, 'DRIVERPASS');
INSERT INTO DiskFieldMaps VALUES ('TIR', 84, 'TRMARKCODE', 'C', 254, 0, 'TransportMarkCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 85, 'TRKINDCODE', 'C', 254, 0, 'TransportKindCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 86, 'TRMCODE2', 'C', 254, 0, 'TransportMarkCode2');
INSERT INTO DiskFieldMaps VALUES ('TIR', 87, 'TRMCODE1', 'C', 254, 0, 'TransportMarkCode1');
INSERT INTO DiskFieldMaps VALUES ('TIR', 88, 'TRKCODE2', 'C', 254, 0, 'TransportKindCode2');
INSERT INTO DiskFieldMaps VALUES ('TIR', 89, 'TRKCODE1', 'C', 254, 0, 'TransportKindCode1');
INSERT INTO DiskFieldMaps VALUES ('TIR', 90, 'VIN2', 'C', 254, 0, 'VIN2');
INSERT INTO DiskFieldMaps VALUES ('TIR', 91, 'VIN1', 'C', 254, 0, 'VIN1');
INSERT INTO DiskFieldMaps VALUES ('TIR', 92, 'TC_COUNTRY', 'C', 254, 0, 'TC_COUNTRY');
INSERT INTO DiskFieldMaps VALUES ('TIR', 93, 'TC_ABC2', 'C', 254, 0, 'TC_ABC2');
INSERT INTO DiskFieldMaps VALUES ('TIR', 94, 'G3161', 'C', 1000, 0, 'G3161');
INSERT INTO DiskFieldMaps VALUES ('TIR', 95, 'N_TRAILER', 'C', 254, 0, 'N_TRAILER');
INSERT INTO DiskFieldMaps VALUES ('TIR', 96, 'N_TR', 'C', 254, 0, 'N_TR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 97, 'G26', 'C', 254, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('TIR', 98, 'TC_VOLUME', 'C', 254, 0, 'TC_VOLUME');
INSERT INTO DiskFieldMaps VALUES ('TIR', 99, 'VIN', 'C', 254, 0, 'VIN');
INSERT INTO DiskFieldMaps VALUES ('TIR', 100, 'N_TRAILER2', 'C', 254, 0, 'N_TRAILER2');
INSERT INTO DiskFieldMaps VALUES ('TIR', 101, 'G35_NTF', 'N', 19, 4, 'G35_NTF');
INSERT INTO DiskFieldMaps VALUES ('TIR', 102, 'SPECIF_GDS', 'N', 11, 0, 'SPECIF_GDS');
INSERT INTO DiskFieldMaps VALUES ('TIR', 103, 'G05', 'N', 6, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('TIR', 104, 'G222', 'N', 19, 4, 'G222');
INSERT INTO DiskFieldMaps VALUES ('TIR', 105, 'FAGENTNAME', 'C', 1000, 0, 'FAGENTNAME');
INSERT INTO DiskFieldMaps VALUES ('TIR', 106, 'FAGENTADDR', 'C', 1000, 0, 'FAGENTADDR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 107, 'PRINC_RGN', 'C', 254, 0, 'Princ_Region');
INSERT INTO DiskFieldMaps VALUES ('TIR', 108, 'PRINC_PST', 'C', 254, 0, 'Princ_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 109, 'PRINC_STR', 'C', 254, 0, 'Princ_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('TIR', 110, 'PRINC_CITY', 'C', 254, 0, 'Princ_City');
INSERT INTO DiskFieldMaps VALUES ('TIR', 111, 'PRINC_CNTC', 'C', 254, 0, 'Princ_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 112, 'G022', 'C', 1000, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('TIR', 113, 'G023', 'C', 1000, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('TIR', 114, 'OGRN', 'C', 254, 0, 'OGRN');
INSERT INTO DiskFieldMaps VALUES ('TIR', 115, 'INN', 'C', 254, 0, 'INN');
INSERT INTO DiskFieldMaps VALUES ('TIR', 116, 'ITN', 'C', 254, 0, 'ITN');
INSERT INTO DiskFieldMaps VALUES ('TIR', 117, 'CSGNOR_PST', 'C', 254, 0, 'Csgnor_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 118, 'CSGNOR_RGN', 'C', 254, 0, 'Csgnor_Region');
INSERT INTO DiskFieldMaps VALUES ('TIR', 119, 'CSGNOR_CTY', 'C', 254, 0, 'Csgnor_City');
INSERT INTO DiskFieldMaps VALUES ('TIR', 120, 'CSGNOR_STR', 'C', 254, 0, 'Csgnor_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('TIR', 121, 'CSGNOR_CNT', 'C', 254, 0, 'Csgnor_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 122, 'G082', 'C', 1000, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('TIR', 123, 'G083', 'C', 1000, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('TIR', 124, 'OGRNR', 'C', 254, 0, 'OGRNR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 125, 'INNR', 'C', 254, 0, 'INNR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 126, 'KPP_RECEIV', 'C', 254, 0, 'KPP_RECEIV');
INSERT INTO DiskFieldMaps VALUES ('TIR', 127, 'ITNR', 'C', 254, 0, 'ITNR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 128, 'ITN_RECEIV', 'C', 254, 0, 'ITN_RECEIV');
INSERT INTO DiskFieldMaps VALUES ('TIR', 129, 'G082S', 'C', 1000, 0, 'G082S');
INSERT INTO DiskFieldMaps VALUES ('TIR', 130, 'G083S', 'C', 1000, 0, 'G083S');
INSERT INTO DiskFieldMaps VALUES ('TIR', 131, 'GINNS', 'C', 254, 0, 'GINNS');
INSERT INTO DiskFieldMaps VALUES ('TIR', 132, 'GKPPS', 'C', 254, 0, 'GKPPS');
INSERT INTO DiskFieldMaps VALUES ('TIR', 133, 'G082T', 'C', 1000, 0, 'G082T');
INSERT INTO DiskFieldMaps VALUES ('TIR', 134, 'G083T', 'C', 1000, 0, 'G083T');
INSERT INTO DiskFieldMaps VALUES ('TIR', 135, 'GINNT', 'C', 254, 0, 'GINNT');
INSERT INTO DiskFieldMaps VALUES ('TIR', 136, 'GKPPT', 'C', 254, 0, 'GKPPT');
INSERT INTO DiskFieldMaps VALUES ('TIR', 137, 'CSGNEE1_PS', 'C', 254, 0, 'Csgnee1_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 138, 'CSGNEE1_RG', 'C', 254, 0, 'Csgnee1_Region');
INSERT INTO DiskFieldMaps VALUES ('TIR', 139, 'CSGNEE1_CT', 'C', 254, 0, 'Csgnee1_City');
INSERT INTO DiskFieldMaps VALUES ('TIR', 140, 'CSGNEE1_ST', 'C', 254, 0, 'Csgnee1_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('TIR', 141, 'CSGNEE1_CN', 'C', 254, 0, 'Csgnee1_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 142, 'CSGNEE2_PS', 'C', 254, 0, 'Csgnee2_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 143, 'CSGNEE2_RG', 'C', 254, 0, 'Csgnee2_Region');
INSERT INTO DiskFieldMaps VALUES ('TIR', 144, 'CSGNEE2_CT', 'C', 254, 0, 'Csgnee2_City');
INSERT INTO DiskFieldMaps VALUES ('TIR', 145, 'CSGNEE2_ST', 'C', 254, 0, 'Csgnee2_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('TIR', 146, 'CSGNEE2_CN', 'C', 254, 0, 'Csgnee2_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 147, 'CSGNEE3_PS', 'C', 254, 0, 'Csgnee3_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 148, 'CSGNEE3_RG', 'C', 254, 0, 'Csgnee3_Region');
INSERT INTO DiskFieldMaps VALUES ('TIR', 149, 'CSGNEE3_CT', 'C', 254, 0, 'Csgnee3_City');
INSERT INTO DiskFieldMaps VALUES ('TIR', 150, 'CSGNEE3_ST', 'C', 254, 0, 'Csgnee3_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('TIR', 151, 'CSGNEE3_CN', 'C', 254, 0, 'Csgnee3_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('TIR', 152, 'G081', 'C', 254, 0, 'G081');
INSERT INTO DiskFieldMaps VALUES ('TIR', 153, 'STATIONOFF', 'C', 254, 0, 'STATIONOFF');
INSERT INTO DiskFieldMaps VALUES ('TIR', 154, 'RAILWAYST', 'C', 254, 0, 'RAILWAYST');
INSERT INTO DiskFieldMaps VALUES ('TIR', 155, 'KPP', 'C', 254, 0, 'KPP');
INSERT INTO DiskFieldMaps VALUES ('TIR', 156, 'G53', 'C', 254, 0, 'G53');
INSERT INTO DiskFieldMaps VALUES ('TIR', 157, 'KODT_OTPR', 'C', 254, 0, 'KODT_OTPR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 158, 'TAM_OTPR', 'C', 254, 0, 'TAM_OTPR');
INSERT INTO DiskFieldMaps VALUES ('TIR', 159, 'FIO_DL', 'C', 254, 0, 'FIO_DL');
INSERT INTO DiskFieldMaps VALUES ('TIR', 160, 'POL_NAIM', 'C', 254, 0, 'POL_NAIM');
INSERT INTO DiskFieldMaps VALUES ('TIR', 161, 'POL_ADR', 'C', 1000, 0, 'POL_ADR');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 1, 'ND', 'C', 50, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 2, 'G32', 'N', 6, 0, 'G32');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 3, 'KODS_ABC2', 'C', 254, 0, 'KODS_ABC2');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 4, 'G40', 'C', 254, 0, 'G40');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 5, 'DELIV_PPP', 'C', 254, 0, 'DELIV_PPP');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 6, 'G317C', 'C', 254, 0, 'G317C');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 7, 'G315', 'N', 19, 4, 'G315');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 8, 'G311', 'C', 254, 0, 'G311');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 9, 'G318', 'C', 254, 0, 'G318');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 10, 'KODS_PT', 'C', 254, 0, 'KODS_PT');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 11, 'G42', 'N', 19, 4, 'G42');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 12, 'G35', 'N', 19, 4, 'G35');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 13, 'G33', 'C', 254, 0, 'G33');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 14, 'G312', 'C', 1000, 0, 'G312');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 15, 'G40T', 'C', 254, 0, 'G40T');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 16, 'G405', 'C', 254, 0, 'G405');
INSERT INTO DiskFieldMaps VALUES ('PGDS', 17, 'G33_DELIV', 'C', 254, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('PGDS', 18, 'G35_DELIV', 'N', 19, 4, NULL);
INSERT INTO DiskFieldMaps VALUES ('PGDS', 19, 'G221_DELIV', 'C', 3, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('PGDS', 20, 'G42_DELIV', 'N', 19, 4, NULL);
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 1, 'ND', 'C', 50, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 2, 'G542', 'D', 8, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 3, 'RETARRIVAL', 'D', 8, 0, 'RETARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 4, 'CSTARRIVAL', 'C', 254, 0, 'CSTARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 5, 'PLOM_OK', 'L', 1, 0, 'PLOM_OK');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 6, 'LNPARRIVAL', 'C', 254, 0, 'LNPARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 7, 'DNARRIVAL', 'C', 254, 0, 'DNARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 8, 'DDARRIVAL', 'D', 8, 0, 'DDARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 9, 'SNIFFEDATE', 'D', 8, 0, 'SNIFFEDATE');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 10, 'SNIFFED', 'C', 254, 0, 'SNIFFED');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 11, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 12, 'N_UVED_P', 'C', 254, 0, 'N_UVED_P');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 13, 'DREAM_G531', 'C', 254, 0, 'DREAM_G531');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 14, 'DESIGN_PPP', 'C', 254, 0, 'DESIGN_PPP');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 15, 'G442REGNU', 'C', 254, 0, 'G442REGNU');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 16, 'SMELLEDATE', 'D', 8, 0, 'SMELLEDATE');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 17, 'SMELLED', 'C', 254, 0, 'SMELLED');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 18, 'NUM_LNP_O', 'C', 254, 0, 'NUM_LNP_O');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 19, 'KODT_OTPR', 'C', 254, 0, 'KODT_OTPR');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 20, 'NUM_PLOM', 'C', 254, 0, 'NUM_PLOM');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 21, 'DPERMITION', 'D', 8, 0, 'DPERMITION');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 22, 'NPERMITION', 'C', 254, 0, 'NPERMITION');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 23, 'CODELNP_O', 'C', 254, 0, 'CODELNP_O');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 24, 'NCDELIVERY', 'C', 254, 0, 'NCDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 25, 'DCDELIVERY', 'D', 8, 0, 'DCDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 26, 'NBDELIVERY', 'C', 254, 0, 'NBDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 27, 'GA1', 'C', 254, 0, 'GA1');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 28, 'GA3', 'C', 254, 0, 'GA3');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 29, 'A_NLIC', 'C', 254, 0, 'A_NLIC');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 30, 'A_DLIC', 'D', 8, 0, 'A_DLIC');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 31, 'G52CODE', 'C', 254, 0, 'G52CODE');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 32, 'G447C', 'C', 254, 0, 'G447C');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 33, 'G52DATE', 'D', 8, 0, 'G52DATE');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 34, 'FAGENTNAME', 'C', 1000, 0, 'FAGENTNAME');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 35, 'FAGENTADDR', 'C', 1000, 0, 'FAGENTADDR');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 36, 'G222', 'N', 19, 4, 'G222');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 37, 'G05', 'N', 6, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 38, 'G221', 'C', 3, 0, 'G221');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 39, 'SPECIF_GDS', 'N', 11, 0, 'SPECIF_GDS');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 40, 'G35_NTF', 'N', 19, 4, 'G35_NTF');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 41, 'ONLYONEGDS', 'L', 1, 0, 'OnlyOneGds');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 42, 'G221_BUK', 'C', 3, 0, 'G221_BUK');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 43, 'G182_212', 'C', 254, 0, 'G182_212');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 44, 'CNTRYDRIVE', 'C', 254, 0, 'CNTRYDRIVE');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 45, 'G182_ABC2', 'C', 254, 0, 'G182_ABC2');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 46, 'VIN', 'C', 254, 0, 'VIN');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 47, 'INN_DRIVER', 'C', 254, 0, 'INN_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 48, 'DRIVE_ABC2', 'C', 254, 0, 'DRIVE_ABC2');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 49, 'G501', 'C', 254, 0, 'G501');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 50, 'G502', 'C', 1000, 0, 'G502');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 51, 'G26', 'C', 254, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 52, 'G181_211', 'C', 254, 0, 'G181_211');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 53, 'GB181_211', 'C', 254, 0, 'GB181_211');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 54, 'DRIVER_FIO', 'C', 254, 0, 'DRIVER_FIO');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 55, 'DRIVERPASS', 'C', 254, 0, 'DRIVERPASS');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 56, 'DTC_VOLUME', 'C', 254, 0, 'DTC_VOLUME');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 57, 'DRIVEROGRN', 'C', 254, 0, 'DRIVEROGRN');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 58, 'DRIVERITN', 'C', 254, 0, 'DRIVERITN');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 59, 'DRIVERTYPE', 'N', 6, 0, 'DRIVERTYPE');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 60, 'G17C', 'C', 254, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 61, 'G082', 'C', 1000, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 62, 'G083', 'C', 1000, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 63, 'CODEOKPOR', 'C', 254, 0, 'CODEOKPOR');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 64, 'ITN_RECEIV', 'C', 254, 0, 'ITN_RECEIV');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 65, 'INNR', 'C', 254, 0, 'INNR');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 66, 'OGRNR', 'C', 254, 0, 'OGRNR');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 67, 'ITNR', 'C', 254, 0, 'ITNR');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 68, 'G17C_ABC2', 'C', 254, 0, 'G17C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 69, 'RAILWAYST', 'C', 254, 0, 'RAILWAYST');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 70, 'G15C', 'C', 254, 0, 'G15C');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 71, 'G023', 'C', 1000, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 72, 'G022', 'C', 1000, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 73, 'CODEOKPO', 'C', 254, 0, 'CODEOKPO');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 74, 'INN', 'C', 254, 0, 'INN');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 75, 'OGRN', 'C', 254, 0, 'OGRN');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 76, 'ITN', 'C', 254, 0, 'ITN');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 77, 'G15C_ABC2', 'C', 254, 0, 'G15C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 78, 'STATIONOFF', 'C', 254, 0, 'STATIONOFF');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 79, 'G07', 'C', 254, 0, 'G07');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 80, 'TOREG_TIME', 'C', 254, 0, 'TOREG_TIME');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 81, 'N_BLANK', 'C', 254, 0, 'N_BLANK');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 82, 'G013', 'C', 254, 0, 'G013');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 83, 'G011', 'C', 254, 0, 'G011');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 84, 'STRANSSIB', 'C', 254, 0, 'STRANSSIB');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 85, 'G504', 'D', 8, 0, 'G504');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 86, 'CUST_REG_N', 'C', 254, 0, 'CUST_REG_N');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 87, 'REG_DATE', 'D', 8, 0, 'REG_DATE');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 88, 'NLIST', 'N', 11, 0, 'NLIST');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 89, 'G53', 'C', 254, 0, 'G53');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 90, 'TAM_OTPR', 'C', 254, 0, 'TAM_OTPR');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 91, 'FIO_DL', 'C', 254, 0, 'FIO_DL');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 92, 'POL_NAIM', 'C', 254, 0, 'POL_NAIM');
INSERT INTO DiskFieldMaps VALUES ('PRIL6', 93, 'POL_ADR', 'C', 1000, 0, 'POL_ADR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 1, 'ND', 'C', 50, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 2, 'G542', 'D', 8, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 3, 'G35_NTF', 'N', 19, 4, 'G35_NTF');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 4, 'SPECIF_GDS', 'N', 11, 0, 'SPECIF_GDS');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 5, 'G05', 'N', 6, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 6, 'G222', 'N', 19, 4, 'G222');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 7, 'G3161', 'C', 1000, 0, 'G3161');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 8, 'TC_ABC2', 'C', 254, 0, 'TC_ABC2');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 9, 'TC_COUNTRY', 'C', 254, 0, 'TC_COUNTRY');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 10, 'N_TRAILER2', 'C', 254, 0, 'N_TRAILER2');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 11, 'VIN', 'C', 254, 0, 'VIN');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 12, 'TC_VOLUME', 'C', 254, 0, 'TC_VOLUME');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 13, 'G26', 'C', 254, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 14, 'N_TD', 'C', 254, 0, 'N_TD');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 15, 'N_TR', 'C', 254, 0, 'N_TR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 16, 'N_TRAILER', 'C', 254, 0, 'N_TRAILER');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 17, 'FAGENTADDR', 'C', 1000, 0, 'FAGENTADDR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 18, 'FAGENTNAME', 'C', 1000, 0, 'FAGENTNAME');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 19, 'CNTRYDRIVE', 'C', 254, 0, 'CNTRYDRIVE');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 20, 'DRIVE_ABC2', 'C', 254, 0, 'DRIVE_ABC2');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 21, 'INN_DRIVER', 'C', 254, 0, 'INN_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 22, 'G502', 'C', 1000, 0, 'G502');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 23, 'G501', 'C', 254, 0, 'G501');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 24, 'DRIVER_FIO', 'C', 254, 0, 'DRIVER_FIO');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 25, 'DRIVERPASS', 'C', 254, 0, 'DRIVERPASS');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 26, 'DRIVEROGRN', 'C', 254, 0, 'DRIVEROGRN');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 27, 'DRIVERITN', 'C', 254, 0, 'DRIVERITN');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 28, 'DRIVERTYPE', 'N', 6, 0, 'DRIVERTYPE');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 29, 'G222_NTFT', 'N', 19, 4, 'G222_NTFT');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 30, 'G05_NTFT', 'N', 11, 0, 'G05_NTFT');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 31, 'G35_NTFT', 'N', 19, 4, 'G35_NTFT');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 32, 'ONLYONEGD3', 'L', 1, 0, 'OnlyOneGd3');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 33, 'G083T', 'C', 1000, 0, 'G083T');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 34, 'G082T', 'C', 1000, 0, 'G082T');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 35, 'CUSTCODET', 'C', 254, 0, 'CUSTCODET');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 36, 'G222_NTFS', 'N', 19, 4, 'G222_NTFS');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 37, 'G05_NTFS', 'N', 11, 0, 'G05_NTFS');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 38, 'G35_NTFS', 'N', 19, 4, 'G35_NTFS');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 39, 'ONLYONEGD2', 'L', 1, 0, 'OnlyOneGd2');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 40, 'CUSTCODES', 'C', 254, 0, 'CUSTCODES');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 41, 'G082S', 'C', 1000, 0, 'G082S');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 42, 'G083S', 'C', 1000, 0, 'G083S');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 43, 'G17C_ABC2', 'C', 254, 0, 'G17C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 44, 'G222_NTFR', 'N', 19, 4, 'G222_NTFR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 45, 'G05_NTFR', 'N', 11, 0, 'G05_NTFR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 46, 'G35_NTFR', 'N', 19, 4, 'G35_NTFR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 47, 'ONLYONEGDS', 'L', 1, 0, 'OnlyOneGds');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 48, 'G17C', 'C', 254, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 49, 'OGRNR', 'C', 254, 0, 'OGRNR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 50, 'ITNR', 'C', 254, 0, 'ITNR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 51, 'ITN_RECEIV', 'C', 254, 0, 'ITN_RECEIV');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 52, 'INNR', 'C', 254, 0, 'INNR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 53, 'G083', 'C', 1000, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 54, 'G082', 'C', 1000, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 55, 'NUM_PLOM', 'C', 254, 0, 'NUM_PLOM');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 56, 'G52DATE', 'D', 8, 0, 'G52DATE');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 57, 'G447C', 'C', 254, 0, 'G447C');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 58, 'G52CODE', 'C', 254, 0, 'G52CODE');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 59, 'NLIST', 'N', 11, 0, 'NLIST');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 60, 'KODT_OTPR', 'C', 254, 0, 'KODT_OTPR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 61, 'TO_CUSTREG', 'C', 254, 0, 'TO_CUSTREG');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 62, 'DESIGN_PPP', 'C', 254, 0, 'DESIGN_PPP');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 63, 'SMELLEDATE', 'D', 8, 0, 'SMELLEDATE');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 64, 'SMELLED', 'C', 254, 0, 'SMELLED');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 65, 'NUM_LNP_O', 'C', 254, 0, 'NUM_LNP_O');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 66, 'CODELNP_O', 'C', 254, 0, 'CODELNP_O');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 67, 'TOREG_TIME', 'C', 254, 0, 'TOREG_TIME');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 68, 'DPERMITION', 'D', 8, 0, 'DPERMITION');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 69, 'NPERMITION', 'C', 254, 0, 'NPERMITION');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 70, 'GA1', 'C', 254, 0, 'GA1');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 71, 'G504', 'D', 8, 0, 'G504');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 72, 'GA3', 'C', 254, 0, 'GA3');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 73, 'DREAM_G531', 'C', 254, 0, 'DREAM_G531');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 74, 'OGOVORKA03', 'C', 254, 0, 'OGOVORKA03');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 75, 'OGOVORKA02', 'C', 254, 0, 'OGOVORKA02');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 76, 'OGOVORKA01', 'C', 254, 0, 'OGOVORKA01');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 77, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 78, 'NBDELIVERY', 'C', 254, 0, 'NBDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 79, 'NCDELIVERY', 'C', 254, 0, 'NCDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 80, 'N_CUST_BOR', 'C', 254, 0, 'N_CUST_BOR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 81, 'UNLOADSIGN', 'C', 254, 0, 'UNLOADSIGN');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 82, 'REG_DATE', 'D', 8, 0, 'REG_DATE');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 83, 'SNIFFED', 'C', 254, 0, 'SNIFFED');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 84, 'SNIFFEDATE', 'D', 8, 0, 'SNIFFEDATE');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 85, 'DCDELIVERY', 'D', 8, 0, 'DCDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 86, 'DNARRIVAL', 'C', 254, 0, 'DNARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 87, 'DDARRIVAL', 'D', 8, 0, 'DDARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 88, 'G15C_ABC2', 'C', 254, 0, 'G15C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 89, 'G15C', 'C', 254, 0, 'G15C');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 90, 'OGRN', 'C', 254, 0, 'OGRN');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 91, 'ITN', 'C', 254, 0, 'ITN');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 92, 'G023', 'C', 1000, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 93, 'G022', 'C', 1000, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 94, 'G011', 'C', 254, 0, 'G011');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 95, 'MDPLETTERS', 'C', 254, 0, 'MDPLetters');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 96, 'N_MDP', 'C', 254, 0, 'N_MDP');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 97, 'G_LIST_NO', 'C', 254, 0, 'G_LIST_NO');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 98, 'HOLDERIDN', 'C', 254, 0, 'HOLDERIDN');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 99, 'G53', 'C', 254, 0, 'G53');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 100, 'TAM_OTPR', 'C', 254, 0, 'TAM_OTPR');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 101, 'FIO_DL', 'C', 254, 0, 'FIO_DL');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 102, 'POL_NAIM', 'C', 254, 0, 'POL_NAIM');
INSERT INTO DiskFieldMaps VALUES ('TIR6', 103, 'POL_ADR', 'C', 1000, 0, 'POL_ADR');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 1, 'ND', 'C', 50, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 2, 'G542', 'D', 8, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 3, 'G26', 'C', 254, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 4, 'G083', 'C', 1000, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 5, 'G082', 'C', 1000, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 6, 'G022', 'C', 1000, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 7, 'G023', 'C', 1000, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 8, 'CODELNP_O', 'C', 254, 0, 'CODELNP_O');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 9, 'NUM_LNP_O', 'C', 254, 0, 'NUM_LNP_O');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 10, 'KODT_OTPR', 'C', 254, 0, 'KODT_OTPR');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 11, 'CUSTOMPOST', 'C', 254, 0, 'CUSTOMPOST');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 12, 'G05', 'N', 6, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 13, 'N_SHT', 'C', 254, 0, 'N_SHT');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 14, 'G06', 'N', 19, 4, 'G06');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 15, 'G07', 'C', 254, 0, 'G07');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 16, 'GTD_CUSTOM', 'L', 1, 0, 'GTD_CUSTOM');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 17, 'N_BLANK', 'C', 254, 0, 'N_BLANK');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 18, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 19, 'G17A_ABC2', 'C', 254, 0, 'G17A_ABC2');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 20, 'G222_OUT', 'N', 19, 4, 'G222_OUT');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 21, 'G05_OUT', 'N', 11, 0, 'G05_OUT');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 22, 'G17A', 'C', 254, 0, 'G17A');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 23, 'G222', 'N', 19, 4, 'G222');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 24, 'G05_FULL', 'N', 11, 0, 'G05_FULL');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 25, 'G17C_ABC2', 'C', 254, 0, 'G17C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 26, 'G17C', 'C', 254, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 27, 'G081', 'C', 254, 0, 'G081');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 28, 'OGRN', 'C', 254, 0, 'OGRN');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 29, 'KPP', 'C', 254, 0, 'KPP');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 30, 'G021', 'C', 254, 0, 'G021');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 31, 'G024B', 'C', 254, 0, 'G024B');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 32, 'G024A', 'C', 254, 0, 'G024A');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 33, 'G024C', 'C', 254, 0, 'G024C');
INSERT INTO DiskFieldMaps VALUES ('PRIL8', 34, 'OTPRAV', 'C', 254, 0, 'OTPRAV');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 1, 'ND', 'C', 50, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 2, 'G32', 'N', 6, 0, 'G32');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 3, 'N_LOADREQ', 'C', 254, 0, 'N_LOADREQ');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 4, 'D_LOADREQ', 'D', 8, 0, 'D_LOADREQ');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 5, 'SHIPNAME', 'C', 254, 0, 'SHIPNAME');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 6, 'G35_GTD', 'N', 19, 4, 'G35_GTD');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 7, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 8, 'N_LNP_OUT', 'C', 254, 0, 'N_LNP_OUT');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 9, 'CUSTOM_OUT', 'C', 254, 0, 'CUSTOM_OUT');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 10, 'G37', 'C', 254, 0, 'G37');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 11, 'MDP_LIST_N', 'C', 254, 0, 'MDP_LIST_N');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 12, 'G07_NMDP', 'C', 254, 0, 'G07_NMDP');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 13, 'G53T', 'C', 254, 0, 'G53T');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 14, 'DATA_OFF', 'D', 8, 0, 'DATA_OFF');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 15, 'G45', 'N', 19, 4, 'G45');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 16, 'G3161', 'C', 1000, 0, 'G3161');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 17, 'G32_DKDMDP', 'N', 6, 0, 'G32_DKDMDP');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 18, 'G33', 'C', 254, 0, 'G33');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 19, 'G35', 'N', 19, 4, 'G35');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 20, 'NTRANS', 'C', 254, 0, 'NTRANS');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 21, 'G312', 'C', 1000, 0, 'G312');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 22, 'TC_COUNTRY', 'C', 254, 0, 'TC_COUNTRY');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 23, 'TC_ABC2', 'C', 254, 0, 'TC_ABC2');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 24, 'G442', 'C', 254, 0, 'G442');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 25, 'G442D', 'D', 8, 0, 'G442D');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 26, 'G38', 'N', 19, 4, 'G38');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 27, 'G41A', 'C', 254, 0, 'G41A');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 28, 'G315A', 'N', 19, 4, 'G315A');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 29, 'VIDTRANS', 'C', 254, 0, 'VIDTRANS');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 30, 'D_RETURN', 'D', 8, 0, 'D_RETURN');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 31, 'N_RETURN', 'C', 254, 0, 'N_RETURN');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 32, 'CUSTOM_LNP', 'C', 254, 0, 'CUSTOM_LNP');
INSERT INTO DiskFieldMaps VALUES ('PGDS8', 33, 'ID_PPP', 'C', 254, 0, 'ID_PPP');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 2, 'EXTERNALIE', 'C', 50, 0, 'ExternalIE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 3, 'DH_DATE', 'D', 8, 0, 'DH_DATE');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 4, 'DPRTCUSTID', 'C', 8, 0, 'DPRTCUSTID');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 5, 'DSTNCUSTID', 'C', 8, 0, 'DSTNCUSTID');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 6, 'DH_DSTCNTR', 'C', 3, 0, 'DH_DSTCNTR');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 7, 'DH_EXPCNT', 'C', 3, 0, 'DH_EXPCNT');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 8, 'DH_VRKPLCE', 'C', 254, 0, 'DH_VRKPLCE');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 9, 'DH_AUTHGD', 'C', 17, 0, 'DH_AUTHGD');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 10, 'DH_LOADPCL', 'C', 17, 0, 'DH_LOADPCL');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 11, 'DH_INLANDT', 'C', 2, 0, 'DH_INLANDT');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 12, 'DH_DPRTID', 'C', 30, 0, 'DH_DPRTID');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 13, 'DH_DPRTNTL', 'C', 3, 0, 'DH_DPRTNTL');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 14, 'DH_ATBORD', 'C', 2, 0, 'DH_ATBORD');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 15, 'DH_CRSSID', 'C', 30, 0, 'DH_CRSSID');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 16, 'DH_CRSSNTN', 'C', 3, 0, 'DH_CRSSNTN');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 17, 'DH_CRSSTRT', 'C', 2, 0, 'DH_CRSSTRT');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 18, 'DH_CONTAIN', 'L', 1, 0, 'DH_CONTAIN');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 19, 'DH_LOADLST', 'N', 11, 0, 'DH_LOADLST');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 20, 'DH_TTLGRSS', 'N', 19, 4, 'DH_TTLGRSS');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 21, 'TNETMASS', 'N', 19, 4, 'TNETMASS');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 22, 'DH_PCKTTL', 'N', 11, 0, 'DH_PCKTTL');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 23, 'DH_TTLGOOD', 'N', 11, 0, 'DH_TTLGOOD');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 24, 'GRNT_COUNT', 'N', 11, 0, 'GRNT_COUNT');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 25, 'NUMB_SEALS', 'N', 11, 0, 'NUMB_SEALS');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 26, 'CNORNAME', 'C', 35, 0, 'CNORNAME');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 27, 'CNORCITY', 'C', 35, 0, 'CNORCITY');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 28, 'CNORPSTCOD', 'C', 15, 0, 'CNORPSTCOD');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 29, 'CNORSTREET', 'C', 35, 0, 'CNORSTREET');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 30, 'CNORCNTRY', 'C', 3, 0, 'CNORCNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 31, 'CNORTINID', 'C', 30, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 32, 'CNEENAME', 'C', 35, 0, 'CNEENAME');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 33, 'CNEECITY', 'C', 35, 0, 'CNEECITY');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 34, 'CNEEPSTCOD', 'C', 15, 0, 'CNEEPSTCOD');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 35, 'CNEESTREET', 'C', 35, 0, 'CNEESTREET');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 36, 'CNEECNTRY', 'C', 3, 0, 'CNEECNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 37, 'CNEETINID', 'C', 30, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 38, 'PRCPNAME', 'C', 35, 0, 'PRCPNAME');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 39, 'PRCPCITY', 'C', 35, 0, 'PRCPCITY');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 40, 'PRCPPSTCOD', 'C', 15, 0, 'PRCPPSTCOD');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 41, 'PRCPSTREET', 'C', 35, 0, 'PRCPSTREET');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 42, 'PRCPCNTRY', 'C', 3, 0, 'PRCPCNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 43, 'PRCPTINID', 'C', 30, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 44, 'AUTHCNSEE', 'C', 30, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 45, 'REPR_NAME', 'C', 35, 0, 'REPR_NAME');
INSERT INTO DiskFieldMaps VALUES ('I15_HEADER', 46, 'REPR_CPCTY', 'C', 35, 0, 'REPR_CPCTY');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 2, 'ITEMNUMBER', 'N', 6, 0, 'ITEMNUMBER');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 3, 'COMCODE', 'C', 254, 0, 'COMCODE');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 4, 'TYPE', 'C', 254, 0, 'TYPE');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 5, 'GOODSDESC', 'C', 1000, 0, 'GOODSDESC');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 6, 'GROSSMASS', 'N', 19, 4, 'GROSSMASS');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 7, 'NETMASS', 'N', 19, 4, 'NETMASS');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 8, 'DISPCNTRY', 'C', 254, 0, 'DISPCNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 9, 'DSTNCNTRY', 'C', 254, 0, 'DSTNCNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 10, 'CNT_COUNT', 'N', 11, 0, 'CNT_COUNT');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 11, 'PACK_COUNT', 'N', 11, 0, 'PACK_COUNT');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 12, 'CNORNAME', 'C', 35, 0, 'CNORNAME');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 13, 'CNORCITY', 'C', 35, 0, 'CNORCITY');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 14, 'CNORPSTCOD', 'C', 15, 0, 'CNORPSTCOD');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 15, 'CNORSTREET', 'C', 35, 0, 'CNORSTREET');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 16, 'CNORCNTRY', 'C', 3, 0, 'CNORCNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 17, 'CNORINN', 'C', 20, 0, 'CNORINN');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 18, 'CNORKPP', 'C', 9, 0, 'CNORKPP');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 19, 'CNEENAME', 'C', 35, 0, 'CNEENAME');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 20, 'CNEECITY', 'C', 35, 0, 'CNEECITY');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 21, 'CNEEPSTCOD', 'C', 15, 0, 'CNEEPSTCOD');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 22, 'CNEESTREET', 'C', 35, 0, 'CNEESTREET');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 23, 'CNEECNTRY', 'C', 3, 0, 'CNEECNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 24, 'CNEEINN', 'C', 20, 0, 'CNEEINN');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO', 25, 'CNEEKPP', 'C', 9, 0, 'CNEEKPP');
INSERT INTO DiskFieldMaps VALUES ('I15_CUSTOMS', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_CUSTOMS', 2, 'REFNUM', 'C', 254, 0, 'REFNUM');
INSERT INTO DiskFieldMaps VALUES ('I15_SEAL', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_SEAL', 2, 'SEALID', 'C', 254, 0, 'SEALID');
INSERT INTO DiskFieldMaps VALUES ('I15_GARANT', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_GARANT', 2, 'TYPECODE', 'C', 254, 0, 'TYPECODE');
INSERT INTO DiskFieldMaps VALUES ('I15_GARANT', 3, 'GRNID', 'C', 254, 0, 'GRNID');
INSERT INTO DiskFieldMaps VALUES ('I15_GARANT', 4, 'CNT_I15RC', 'C', 3, 0, 'CNT_I15RC');
INSERT INTO DiskFieldMaps VALUES ('I15_GARANT', 5, 'OTHGRNREF', 'C', 254, 0, 'OTHGRNREF');
INSERT INTO DiskFieldMaps VALUES ('I15_GARANT', 6, 'ACCESSCODE', 'C', 254, 0, 'ACCESSCODE');
INSERT INTO DiskFieldMaps VALUES ('I15_GARANT', 7, 'COUNTRY', 'C', 254, 0, 'COUNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_GARANT', 8, 'NOTVALID', 'L', 1, 0, 'NOTVALID');
INSERT INTO DiskFieldMaps VALUES ('I15_CNTRY_LIM', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_CNTRY_LIM', 2, 'ID_GARANT', 'N', 11, 0, 'ID_GARANT');
INSERT INTO DiskFieldMaps VALUES ('I15_CNTRY_LIM', 3, 'GRNID', 'C', 254, 0, 'GRNID');
INSERT INTO DiskFieldMaps VALUES ('I15_CNTRY_LIM', 4, 'COUNTRY', 'C', 254, 0, 'COUNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_CONT', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_CONT', 2, 'ITEMNUMBER', 'N', 6, 0, 'ITEMNUMBER');
INSERT INTO DiskFieldMaps VALUES ('I15_CONT', 3, 'CONTNUM', 'C', 254, 0, 'CONTNUM');
INSERT INTO DiskFieldMaps VALUES ('I15_PACK', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_PACK', 2, 'ITEMNUMBER', 'N', 6, 0, 'ITEMNUMBER');
INSERT INTO DiskFieldMaps VALUES ('I15_PACK', 3, 'MARKS', 'C', 254, 0, 'MARKS');
INSERT INTO DiskFieldMaps VALUES ('I15_PACK', 4, 'PACKKIND', 'C', 254, 0, 'PACKKIND');
INSERT INTO DiskFieldMaps VALUES ('I15_PACK', 5, 'NUMPACKS', 'N', 11, 0, 'NUMPACKS');
INSERT INTO DiskFieldMaps VALUES ('I15_PACK', 6, 'NUMPIECES', 'N', 11, 0, 'NUMPIECES');
INSERT INTO DiskFieldMaps VALUES ('I15_DOC', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_DOC', 2, 'ITEMNUMBER', 'N', 6, 0, 'ITEMNUMBER');
INSERT INTO DiskFieldMaps VALUES ('I15_DOC', 3, 'DOCTYPE', 'C', 254, 0, 'DOCTYPE');
INSERT INTO DiskFieldMaps VALUES ('I15_DOC', 4, 'DOCREF', 'C', 254, 0, 'DOCREF');
INSERT INTO DiskFieldMaps VALUES ('I15_DOC', 5, 'COMPLINFO', 'C', 254, 0, 'COMPLINFO');
INSERT INTO DiskFieldMaps VALUES ('I15_ADMIN_REF', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_ADMIN_REF', 2, 'ITEMNUMBER', 'N', 6, 0, 'ITEMNUMBER');
INSERT INTO DiskFieldMaps VALUES ('I15_ADMIN_REF', 3, 'DOCTYPE', 'C', 254, 0, 'DOCTYPE');
INSERT INTO DiskFieldMaps VALUES ('I15_ADMIN_REF', 4, 'DOCREF', 'C', 254, 0, 'DOCREF');
INSERT INTO DiskFieldMaps VALUES ('I15_ADMIN_REF', 5, 'COMPLINFO', 'C', 254, 0, 'COMPLINFO');
INSERT INTO DiskFieldMaps VALUES ('I15_SPEC_COND', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_SPEC_COND', 2, 'ITEMNUMBER', 'N', 6, 0, 'ITEMNUMBER');
INSERT INTO DiskFieldMaps VALUES ('I15_SPEC_COND', 3, 'ADDINFO', 'C', 254, 0, 'ADDINFO');
INSERT INTO DiskFieldMaps VALUES ('I15_SPEC_COND', 4, 'ADDINFOCOD', 'C', 254, 0, 'ADDINFOCODE');
INSERT INTO DiskFieldMaps VALUES ('I15_SPEC_COND', 5, 'EXPFROMEC', 'L', 1, 0, 'EXPFROMEC');
INSERT INTO DiskFieldMaps VALUES ('I15_SPEC_COND', 6, 'EXPFROMCOU', 'C', 254, 0, 'EXPFROMCOUNTRY');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO_SENS', 1, 'IE015ID', 'C', 50, 0, 'IE015ID');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO_SENS', 2, 'ITEMNUMBER', 'N', 6, 0, 'ITEMNUMBER');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO_SENS', 3, 'CODE', 'C', 2, 0, 'CODE');
INSERT INTO DiskFieldMaps VALUES ('I15_CARGO_SENS', 4, 'SENSQTY', 'N', 19, 4, 'SENSQTY');

-- The declaration program's set (journal 50): header, goods, vehicles of boxes
-- 18 and 21, box-44 documents and additional information; the documents are
-- told apart by G071 (customs post), G072 (date) and G073 (number). Only the
-- header and goods columns are copied; the other files are read by the
-- exchange's own rules.
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 1, 'G071', 'C', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 2, 'G072', 'D', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 3, 'G073', 'C', 7, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 4, 'G011', 'C', 2, 0, 'G011');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 5, 'G012', 'C', 10, 0, 'G012');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 6, 'G021', 'C', 12, 0, 'G021');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 7, 'G022', 'C', 254, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 8, 'G023', 'C', 254, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 9, 'G081', 'C', 12, 0, 'G081');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 10, 'G082', 'C', 254, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 11, 'G083', 'C', 254, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 12, 'G05', 'N', 5, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 13, 'G06', 'N', 5, 0, 'G06');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 14, 'G12', 'N', 17, 2, 'G12');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 15, 'G15', 'C', 35, 0, 'G15');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 16, 'G15C', 'C', 3, 0, 'G15C');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 17, 'G17B', 'C', 35, 0, 'G17B');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 18, 'G17C', 'C', 3, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 19, 'G19', 'C', 1, 0, 'G19');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 20, 'G211', 'C', 60, 0, 'G211');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 21, 'G212', 'C', 3, 0, 'G212');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 22, 'G221', 'C', 3, 0, 'G221');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 23, 'G222', 'N', 17, 2, 'G222');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 24, 'G251', 'C', 2, 0, 'G251');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 25, 'G26', 'C', 2, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 26, 'DRIVER_FIO', 'C', 100, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 27, 'DRIVERPASS', 'C', 100, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRHEAD', 28, 'G542', 'D', 8, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 1, 'G071', 'C', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 2, 'G072', 'D', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 3, 'G073', 'C', 7, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 4, 'G32', 'N', 3, 0, 'G32');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 5, 'G33', 'C', 10, 0, 'G33');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 6, 'G312', 'C', 254, 0, 'G312');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 7, 'G311', 'C', 20, 0, 'G311');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 8, 'G313', 'C', 100, 0, 'G313');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 9, 'G34', 'C', 3, 0, 'G34');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 10, 'G35', 'N', 15, 3, 'G35');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 11, 'G38', 'N', 15, 3, 'NETTO');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 12, 'G41A', 'C', 3, 0, 'G41A');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 13, 'G42', 'N', 17, 2, 'G42');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 14, 'G45', 'N', 17, 2, 'G45');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 15, 'G46', 'N', 17, 2, 'G46');
INSERT INTO DiskFieldMaps VALUES ('DBRTOVAR', 16, 'G315', 'N', 15, 3, 'G315');
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 1, 'G071', 'C', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 2, 'G072', 'D', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 3, 'G073', 'C', 7, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 4, 'NGR', 'C', 2, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 5, 'NTRANS', 'C', 40, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 6, 'NTRANS_PRI', 'C', 40, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 7, 'VIN', 'C', 40, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 8, 'VIDTRANS', 'C', 3, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 9, 'G212', 'C', 3, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTRANS', 10, 'G19', 'C', 1, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 1, 'G071', 'C', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 2, 'G072', 'D', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 3, 'G073', 'C', 7, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 4, 'G32', 'N', 3, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 5, 'G4401', 'N', 2, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 6, 'G4402', 'N', 2, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 7, 'G441', 'C', 5, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 8, 'G442', 'C', 50, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 9, 'G442R', 'C', 50, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 10, 'G443', 'D', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 11, 'G444', 'C', 50, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 12, 'G445', 'C', 50, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 13, 'G446', 'D', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRTECHD', 14, 'G447', 'D', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRDINFO', 1, 'G071', 'C', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRDINFO', 2, 'G072', 'D', 8, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRDINFO', 3, 'G073', 'C', 7, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRDINFO', 4, 'G32', 'N', 3, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRDINFO', 5, 'NGR', 'C', 2, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRDINFO', 6, 'TYP_NGR', 'C', 2, 0, NULL);
INSERT INTO DiskFieldMaps VALUES ('DBRDINFO', 7, 'TEXT1', 'C', 254, 0, NULL);

INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Экспорт в DECL01', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DECL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Экспорт в DOBL', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Импорт в DECL02', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DECL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Импорт в DOBL', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Транзит в DECL03', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DECL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Транзит в DOBL', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Транзит1 в DECL04', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DECL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Транзит1 в DOBL', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR_XX в TIR_EK', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR_XX в TIR_IM', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR_XX в TIR_TR', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR_XX в TIR_PR', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPGDS и jGDS в файл', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PGDS'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPRIL6 в PRIL6', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PRIL6'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPRIL6 в PMTT6', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PRIL6'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR6 в TIR6', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR6'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPRIL8 в PRIL8', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PRIL8'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPGDS8 в файл', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PGDS8'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15HEAD', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_HEADER'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15CARGO', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CARGO'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15CUST', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CUSTOMS'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15SEAL', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_SEAL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15GRNT', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_GARANT'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15CLIM', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CNTRY_LIM'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15CONT', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CONT'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15PACK', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_PACK'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15DOC', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_DOC'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15ADMIN', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_ADMIN_REF'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15SPEC', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_SPEC_COND'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Выгрузка в I15SENS', 'SELECT ArcField AS FieldIn, DbfField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CARGO_SENS'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Экспорт из DECL01', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DECL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Экспорт из DOBL', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Импорт из DECL02', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DECL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Импорт из DOBL', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Транзит из DECL03', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DECL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Транзит из DOBL', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Транзит1 из DECL04', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DECL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Транзит1 из DOBL', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR_XX из TIR_EK', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR_XX из TIR_IM', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR_XX из TIR_TR', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR_XX из TIR_PR', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPGDS и jGDS из файла', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PGDS'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPRIL6 из PRIL6', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PRIL6'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPRIL6 из PMTT6', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PRIL6'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jTIR6 из TIR6', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''TIR6'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPRIL8 из PRIL8', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PRIL8'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPGDS8 из файла', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''PGDS8'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15HEAD', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_HEADER'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15CARGO', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CARGO'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15CUST', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CUSTOMS'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15SEAL', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_SEAL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15GRNT', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_GARANT'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15CLIM', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CNTRY_LIM'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15CONT', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CONT'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15PACK', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_PACK'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15DOC', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_DOC'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15ADMIN', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_ADMIN_REF'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15SPEC', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_SPEC_COND'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('Загрузка из I15SENS', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''I15_CARGO_SENS'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Экспорт из DECLVRK', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRHEAD'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Экспорт из DECLDBL', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRTOVAR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Экспорт из DECLDOP', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Импорт из DECLVRK', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRHEAD'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Импорт из DECLDBL', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRTOVAR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Импорт из DECLDOP', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Транзит из DECLVRK', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRHEAD'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Транзит из DECLDBL', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRTOVAR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Транзит из DECLDOP', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('ВТТ Таможня Отправления Транзит1 из DECLVRK', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRHEAD'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Транзит1 из DECLDBL', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRTOVAR'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('товары ВТТ Таможня Отправления Транзит1 из DECLDOP', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DOBL'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPRIL8 из DECLVRK', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRHEAD'' AND ArcField IS NOT NULL ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('jPGDS8 из VRKTOVAR', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''DBRTOVAR'' AND ArcField IS NOT NULL ORDER BY Ord');

-- The status line's hints: the box's name on the blank, then what goes into it. The two editions
-- of the declaration form share their rows; grid columns are keyed by their grid's name.
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G021', 'ИНН отправителя (графа 2)', '10 цифр для организации, 12 для индивидуального предпринимателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'KPP', 'КПП отправителя (графа 2)', '9 цифр кода причины постановки на учёт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'SenderOgrn', 'ОГРН отправителя (графа 2)', 'Основной государственный регистрационный номер: 13 цифр, 15 для предпринимателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'M021', 'Код ОКПО отправителя (графа 2)', 'Код по Общероссийскому классификатору предприятий и организаций');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G022', 'Наименование отправителя (графа 2)', 'Полное наименование организации или фамилия, имя и отчество лица; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G023', 'Адрес отправителя (графа 2)', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'SenderMPO', 'Код подачи МПО отправителя (графа 2)', 'Код места подачи международного почтового отправления');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G081', 'ИНН получателя (графа 8)', '10 цифр для организации, 12 для индивидуального предпринимателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'KPP_RECEIV', 'КПП получателя (графа 8)', '9 цифр кода причины постановки на учёт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'ReceivOgrn', 'ОГРН получателя (графа 8)', 'Основной государственный регистрационный номер: 13 цифр, 15 для предпринимателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'M081', 'Код ОКПО получателя (графа 8)', 'Код по Общероссийскому классификатору предприятий и организаций');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G082', 'Наименование получателя (графа 8)', 'Полное наименование организации или фамилия, имя и отчество лица; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G083', 'Адрес получателя (графа 8)', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'ReceivMPO', 'Код назначения МПО получателя (графа 8)', 'Код места назначения международного почтового отправления');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G011', 'Тип декларации (графа 1, первый подраздел)', 'ЭК - экспорт, ИМ - импорт, ТР - транзит, ПР - прочие');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G013', 'Вид декларации (графа 1, третий подраздел)', 'Вид декларации по назначению; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G0131', 'Таможенная процедура (графа 1, третий подраздел)', 'ТТ - таможенный транзит, МТТ - международный, ВТТ - внутренний; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G012', 'Таможенный режим (графа 1, второй подраздел)', 'Код таможенного режима; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G01MPO', 'Признак МПО (графа 1)', 'Отметка о перемещении товаров в международных почтовых отправлениях');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G031', 'Номер добавочного листа (графа 3)', 'Порядковый номер листа декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G032', 'Всего листов (графа 3)', 'Общее число листов декларации с добавочными');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'NLIST', 'Количество листов (графа 3)', 'Число листов декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G04', 'Отгрузочные спецификации (графа 4)', 'Количество листов отгрузочных спецификаций');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G05', 'Всего товаров (графа 5)', 'Общее количество наименований товаров в декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G06', 'Всего мест (графа 6)', 'Общее количество грузовых мест');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'SPECIF_GDS', 'Количество товаров по спецификациям (графа 5)', 'Число наименований товаров в отгрузочных спецификациях');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G07', 'Справочный номер (графа 7)', 'Регистрационный номер декларации: код таможни/дата ДДММГГ/номер');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G15', 'Страна отправления (графа 15)', 'Краткое наименование страны отправления; F4 - классификатор стран');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G15C', 'Код страны отправления (графа 15а)', 'Цифровой код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G15C_ABC2', 'Буквенный код страны отправления (графа 15а)', 'Двухбуквенный код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G17B', 'Страна назначения (графа 17)', 'Краткое наименование страны назначения; F4 - классификатор стран');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G17C', 'Код страны назначения (графа 17а)', 'Цифровой код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G17C_ABC2', 'Буквенный код страны назначения (графа 17а)', 'Двухбуквенный код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'STATIONOFF', 'Код станции отправления', 'Шестизначный код железнодорожной станции отправления; F4 - классификатор станций');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'StOFFName', 'Наименование станции отправления', 'Наименование железнодорожной станции отправления');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'RAILWAYST', 'Код станции назначения', 'Шестизначный код железнодорожной станции назначения; F4 - классификатор станций');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'RWSName', 'Наименование станции назначения', 'Наименование железнодорожной станции назначения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G19', 'Контейнер (графа 19)', '1 - товары перевозятся в контейнере, 0 - без контейнера');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G12', 'Общая стоимость (графа 12)', 'Общая стоимость товаров в валюте графы 22');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G35_NTF', 'Общий вес брутто, кг', 'Сумма веса брутто всех товаров декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G38_NTF', 'Общий вес нетто, кг', 'Сумма веса нетто всех товаров декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'N_BLANK', 'Номер бланка', 'Типографский номер бланка декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'STRANSSIB', 'Ж/д ведомость в качестве транзитной декларации (Транссиб)', 'Отметка о перевозке по Транссибирской магистрали с ведомостью вместо декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'OnlyOneGds', 'Декларирование партии товаров одним товаром', 'Партия указывается одним товаром с наибольшим весом (перевозка железной дорогой и автотранспортом)');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_PostalCode', 'Почтовый индекс отправителя (графа 2)', 'Индекс почтового адреса отправителя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_CountryCode', 'Код страны отправителя (графа 2)', 'Двухбуквенный код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_CountryName', 'Страна отправителя (графа 2)', 'Краткое наименование страны адреса отправителя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_Region', 'Область отправителя (графа 2)', 'Область, край, штат адреса отправителя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_City', 'Населённый пункт отправителя (графа 2)', 'Город или иной населённый пункт адреса отправителя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_StreetHouse', 'Улица и дом отправителя (графа 2)', 'Улица, номер дома, корпуса, офиса');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_PersCardDate', 'Дата выдачи удостоверения личности отправителя (графа 2)', 'Дата выдачи документа физического лица');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_PersCardOrg', 'Кем выдано удостоверение личности отправителя (графа 2)', 'Орган, выдавший документ');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_PersCardCode', 'Код вида удостоверения личности отправителя (графа 2)', 'Код вида документа, удостоверяющего личность');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_PersCardName', 'Наименование удостоверения личности отправителя (графа 2)', 'Например, паспорт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_PersCardSeries', 'Серия удостоверения личности отправителя (графа 2)', 'Серия документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G02_PersCardNum', 'Номер удостоверения личности отправителя (графа 2)', 'Номер документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_PostalCode', 'Почтовый индекс получателя (графа 8)', 'Индекс почтового адреса получателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_CountryCode', 'Код страны получателя (графа 8)', 'Двухбуквенный код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_CountryName', 'Страна получателя (графа 8)', 'Краткое наименование страны адреса получателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_Region', 'Область получателя (графа 8)', 'Область, край, штат адреса получателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_City', 'Населённый пункт получателя (графа 8)', 'Город или иной населённый пункт адреса получателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_StreetHouse', 'Улица и дом получателя (графа 8)', 'Улица, номер дома, корпуса, офиса');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_PersCardDate', 'Дата выдачи удостоверения личности получателя (графа 8)', 'Дата выдачи документа физического лица');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_PersCardOrg', 'Кем выдано удостоверение личности получателя (графа 8)', 'Орган, выдавший документ');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_PersCardCode', 'Код вида удостоверения личности получателя (графа 8)', 'Код вида документа, удостоверяющего личность');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_PersCardName', 'Наименование удостоверения личности получателя (графа 8)', 'Например, паспорт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_PersCardSeries', 'Серия удостоверения личности получателя (графа 8)', 'Серия документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G08_PersCardNum', 'Номер удостоверения личности получателя (графа 8)', 'Номер документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G181', 'Количество транспортных средств при отправлении (графа 18)', 'Число транспортных средств, на которых перевозятся товары');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G182', 'Транспортные средства при отправлении (графа 18)', 'Регистрационные номера тягача и прицепов, номера вагонов или название судна');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G182_ABC2', 'Буквенный код страны регистрации транспорта при отправлении (графа 18)', 'Двухбуквенный код страны регистрации транспортного средства');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G183', 'Код страны регистрации транспорта при отправлении (графа 18)', 'Цифровой код страны регистрации транспортного средства');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'VIN', 'VIN транспортного средства при отправлении (графа 18)', 'Идентификационный номер тягача, 17 знаков');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G211', 'Транспортное средство на границе (графа 21)', 'Регистрационный номер активного транспортного средства на границе');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G212', 'Код страны регистрации транспорта на границе (графа 21)', 'Цифровой код страны регистрации транспортного средства');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G212_ABC2', 'Буквенный код страны регистрации транспорта на границе (графа 21)', 'Двухбуквенный код страны регистрации транспортного средства');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G213', 'Количество транспортных средств на границе (графа 21)', 'Число активных транспортных средств на границе');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedVIN', 'VIN транспортного средства на границе (графа 21)', 'Идентификационный номер тягача, 17 знаков');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G221', 'Код валюты цены договора (графа 22)', 'Трёхзначный цифровой код валюты; F4 - классификатор валют');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G221_BUK', 'Буквенный код валюты цены договора (графа 22)', 'Трёхбуквенный код валюты');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G222', 'Общая стоимость по счёту (графа 22)', 'Общая сумма по счёту-фактуре в валюте договора');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G23', 'Курс валюты (графа 23)', 'Курс валюты договора к рублю на дату декларирования');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'GB1', 'Подробности подсчёта (графа B)', 'Сведения об уплате таможенных платежей');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G251', 'Вид транспорта на границе (графа 25)', 'Код вида транспорта по классификатору видов транспорта');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G26', 'Вид транспорта при отправлении (графа 26)', 'Код вида транспорта по классификатору видов транспорта');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'TransportKindCode', 'Код типа тягача (графа 18)', 'Код типа транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'TransportMarkCode', 'Код марки тягача (графа 18)', 'Код марки транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'Trailer', 'Прицеп (графа 18)', 'Регистрационный номер прицепа или полуприцепа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'VIN1', 'VIN прицепа (графа 18)', 'Идентификационный номер прицепа, 17 знаков');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'TransportKindCode1', 'Код типа прицепа (графа 18)', 'Код типа транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'TransportMarkCode1', 'Код марки прицепа (графа 18)', 'Код марки транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'Trailer2', 'Второй прицеп (графа 18)', 'Регистрационный номер второго прицепа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'VIN2', 'VIN второго прицепа (графа 18)', 'Идентификационный номер второго прицепа, 17 знаков');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'TransportKindCode2', 'Код типа второго прицепа (графа 18)', 'Код типа транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'TransportMarkCode2', 'Код марки второго прицепа (графа 18)', 'Код марки транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedTransportKindCode', 'Код типа тягача на границе (графа 21)', 'Код типа транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedTransportMarkCode', 'Код марки тягача на границе (графа 21)', 'Код марки транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedTrailer', 'Прицеп на границе (графа 21)', 'Регистрационный номер прицепа или полуприцепа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedVIN1', 'VIN прицепа на границе (графа 21)', 'Идентификационный номер прицепа, 17 знаков');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedTransportKindCode1', 'Код типа прицепа на границе (графа 21)', 'Код типа транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedTransportMarkCode1', 'Код марки прицепа на границе (графа 21)', 'Код марки транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedTrailer2', 'Второй прицеп на границе (графа 21)', 'Регистрационный номер второго прицепа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedVIN2', 'VIN второго прицепа на границе (графа 21)', 'Идентификационный номер второго прицепа, 17 знаков');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedTransportKindCode2', 'Код типа второго прицепа на границе (графа 21)', 'Код типа транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedTransportMarkCode2', 'Код марки второго прицепа на границе (графа 21)', 'Код марки транспортного средства по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G32', 'Номер товара (графа 32)', 'Порядковый номер товара в декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G33', 'Код товара (графа 33)', 'Десятизначный код товара по ТН ВЭД; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G312', 'Описание товара (графа 31)', 'Наименование, маркировка и описание товара');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G34', 'Код страны происхождения (графа 34)', 'Цифровой код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G34_ABC2', 'Буквенный код страны происхождения (графа 34)', 'Двухбуквенный код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G35', 'Вес брутто, кг (графа 35)', 'Вес товара с упаковкой в килограммах');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'NETTO', 'Вес нетто, кг (графа 38)', 'Вес товара без упаковки в килограммах');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G40', 'Номер предшествующего документа (графа 40)', 'Номер декларации или иного документа предшествующего режима');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrecedDocType', 'Вид предшествующего документа (графа 40)', 'Код вида предшествующего документа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G40T', 'Тип предшествующего документа (графа 40)', 'Краткое название предшествующего документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G405', 'Номер товара в предшествующем документе (графа 40)', 'Порядковый номер товара в предшествующем документе');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G313', 'Грузовые места и упаковка (графа 31, подраздел 2)', 'Количество и вид упаковки; F5 - таблица упаковок');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G315', 'Количество товара (графа 31)', 'Количество товара в основной единице измерения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G315A', 'Количество в дополнительной единице (графа 31)', 'Количество товара в дополнительной единице измерения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G311', 'Количество мест (графа 31)', 'Число грузовых мест товара');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G314', 'Вид упаковки (графа 31)', 'Вид упаковки грузовых мест');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G318', 'Контейнеры (графа 31, подраздел 3)', 'Номера контейнеров; F5 - таблица контейнеров');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G317', 'Дополнительная единица измерения (графа 31)', 'Наименование дополнительной единицы измерения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G317A', 'Код дополнительной единицы измерения (графа 31)', 'Код единицы измерения по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G42', 'Фактурная стоимость товара (графа 42)', 'Цена товара по счёту в валюте графы 22');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G3161', 'Номера контейнеров (графа 31)', 'Номера контейнеров товара через запятую');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G3160', 'Признак контейнера (графа 31)', 'Отметка о перевозке товара в контейнере');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G331', 'Код товара, дополнительный (графа 33)', 'Дополнительный подраздел кода товара');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'InvcCostCode', 'Код валюты стоимости товара', 'Трёхбуквенный код валюты фактурной стоимости товара');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'AddG312', 'Добавочная строка описания товара', 'Текст, печатаемый после описания товара, только для печати');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'GoodsLanguage', 'Язык описания товара', 'Код языка, на котором написано описание товара');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G41A', 'Код дополнительной единицы измерения (графа 41)', 'Код единицы измерения по классификатору единиц');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G45', 'Таможенная стоимость (графа 45)', 'Таможенная стоимость товара в рублях');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G46', 'Статистическая стоимость (графа 46)', 'Статистическая стоимость товара в долларах США');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G446Add', 'Надпись для печати в графе 44', 'Дополнительная надпись о документах, печатаемая в графе 44');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G441', 'Товаросопроводительный документ (графа 44, п. 1)', 'Номер транспортной накладной (CMR, СМГС, авианакладной, коносамента)');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G441D', 'Дата товаросопроводительного документа (графа 44, п. 1)', 'Дата транспортной накладной');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G442', 'Разрешительный документ (графа 44, п. 2)', 'Номер лицензии, сертификата или разрешения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G442REGNU', 'Регистрационный номер разрешительного документа (графа 44, п. 2)', 'Номер, под которым документ зарегистрирован в таможне');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G443', 'Договор (графа 44, п. 4)', 'Номер внешнеторгового договора (контракта)');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G443D', 'Дата договора (графа 44, п. 4)', 'Дата внешнеторгового договора');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G444NSD', 'Номер спецификации (графа 44, п. 5)', 'Номер спецификации к договору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G444DSD', 'Дата спецификации (графа 44, п. 5)', 'Дата спецификации к договору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G444NCD', 'Номер счёта-фактуры (графа 44, п. 5)', 'Номер инвойса или счёта-фактуры');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G444DCD', 'Дата счёта-фактуры (графа 44, п. 5)', 'Дата инвойса или счёта-фактуры');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G445', 'Код документа (графа 44, п. 6)', 'Код вида документа по классификатору');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G446', 'Прочие документы (графа 44, п. 6)', 'Номера и даты других документов');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G447', 'Предшествующий документ (графа 44, п. 7)', 'Номер предшествующего документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G447A', 'Вид предшествующего документа (графа 44, п. 7)', 'Наименование предшествующего документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G447B', 'Дата предшествующего документа (графа 44, п. 7)', 'Дата предшествующего документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G447C', 'Дополнение к предшествующему документу (графа 44, п. 7)', 'Сведения, дополняющие предшествующий документ');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FIO_DRIVER', 'ФИО водителя (графа 50)', 'Фамилия, имя и отчество водителя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PASS_DRIVER', 'Паспорт водителя (графа 50)', 'Серия, номер и дата выдачи паспорта водителя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DriversInfo', 'Другие водители (графа 50)', 'Фамилии, имена, отчества и паспорта других водителей');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_INN', 'ИНН принципала (графа 50)', '10 цифр для организации, 12 для индивидуального предпринимателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_KPP', 'КПП принципала (графа 50)', '9 цифр кода причины постановки на учёт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_OGRN', 'ОГРН принципала (графа 50)', 'Основной государственный регистрационный номер');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FAGENTNAME', 'Наименование принципала (графа 50)', 'Полное наименование лица, получившего разрешение на транзит; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FAGENTADDR', 'Адрес принципала (графа 50)', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FAGENTDRIV', 'Разрешение на таможенный транзит получено перевозчиком', 'Отметьте, когда принципалом выступает перевозчик');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'INN_DRIVER', 'ИНН перевозчика (графа 50)', '10 цифр для организации, 12 для индивидуального предпринимателя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'KPP_DRIVER', 'КПП перевозчика (графа 50)', '9 цифр кода причины постановки на учёт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DRIVEROGRN', 'ОГРН перевозчика (графа 50)', 'Основной государственный регистрационный номер');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DRIVERITN', 'ИТН перевозчика (графа 50)', 'Идентификационный таможенный номер перевозчика');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DRIVERTYPE', 'Тип перевозчика (графа 50)', 'Код типа лица перевозчика');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G501', 'Наименование перевозчика (графа 50)', 'Полное наименование перевозчика; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'CNTRYDRIVE', 'Код страны перевозчика (графа 50)', 'Цифровой код страны перевозчика');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DRIVE_ABC2', 'Буквенный код страны перевозчика (графа 50)', 'Двухбуквенный код страны перевозчика');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G502', 'Адрес перевозчика (графа 50)', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'ISWEAR', 'Обязательство принципала (графа 50)', 'Текст обязательства о доставке товаров');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DeliverTo', 'Срок доставки в обязательстве (графа 50)', 'Дата, до которой принципал обязуется доставить товары');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'REG_TIME', 'Время оформления', 'Время в виде ЧЧ:ММ');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G541', 'Место составления (графа 54)', 'Место заполнения декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G542', 'Дата составления (графа 54)', 'Дата заполнения декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'CODELNP_O', 'Код таможни отправления', 'Восьмизначный код таможенного органа отправления');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrincipalPersSurName', 'Фамилия представителя принципала (графа 50)', 'Фамилия лица, подписавшего декларацию');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrincipalPersName', 'Имя представителя принципала (графа 50)', 'Имя лица, подписавшего декларацию');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrincipalPersMiddleName', 'Отчество представителя принципала (графа 50)', 'Отчество лица, подписавшего декларацию');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G503', 'Представитель принципала (графа 50)', 'Фамилия и инициалы лица, подписавшего декларацию');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G505', 'Должность представителя принципала (графа 50)', 'Должность лица, подписавшего декларацию');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G505_1', 'Телефон представителя принципала (графа 50)', 'Контактный телефон лица, подписавшего декларацию');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'D50_NLIC', 'Номер доверенности представителя (графа 50)', 'Номер документа, подтверждающего полномочия');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'D50_DATE', 'Дата доверенности представителя (графа 50)', 'Дата документа, подтверждающего полномочия');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrincipalPersCardCode', 'Код вида удостоверения личности представителя (графа 50)', 'Код вида документа, удостоверяющего личность');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrincipalPersCardName', 'Наименование удостоверения личности представителя (графа 50)', 'Например, паспорт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrincipalPersCardSeries', 'Серия удостоверения личности представителя (графа 50)', 'Серия документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrincipalPersCardNum', 'Номер удостоверения личности представителя (графа 50)', 'Номер документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrincipalPersCardDate', 'Дата выдачи удостоверения личности представителя (графа 50)', 'Дата выдачи документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PrincipalPersCardOrg', 'Кем выдано удостоверение личности представителя (графа 50)', 'Орган, выдавший документ');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_PostalCode', 'Почтовый индекс принципала (графа 50)', 'Индекс почтового адреса принципала');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_CountryCode', 'Код страны принципала (графа 50)', 'Двухбуквенный код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_CountryName', 'Страна принципала (графа 50)', 'Краткое наименование страны адреса принципала');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_Region', 'Область принципала (графа 50)', 'Область, край, штат адреса принципала');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_City', 'Населённый пункт принципала (графа 50)', 'Город или иной населённый пункт адреса принципала');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_StreetHouse', 'Улица и дом принципала (графа 50)', 'Улица, номер дома, корпуса, офиса');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_PersCardCode', 'Код вида удостоверения личности принципала (графа 50)', 'Код вида документа, удостоверяющего личность');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_PersCardName', 'Наименование удостоверения личности принципала (графа 50)', 'Например, паспорт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_PersCardSeries', 'Серия удостоверения личности принципала (графа 50)', 'Серия документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_PersCardNum', 'Номер удостоверения личности принципала (графа 50)', 'Номер документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_PersCardDate', 'Дата выдачи удостоверения личности принципала (графа 50)', 'Дата выдачи документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FA_PersCardOrg', 'Кем выдано удостоверение личности принципала (графа 50)', 'Орган, выдавший документ');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_PostalCode', 'Почтовый индекс декларанта (графа 14)', 'Индекс почтового адреса декларанта');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_CountryCode', 'Код страны декларанта (графа 14)', 'Двухбуквенный код страны по классификатору стран мира');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_CountryName', 'Страна декларанта (графа 14)', 'Краткое наименование страны адреса декларанта');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_Region', 'Область декларанта (графа 14)', 'Область, край, штат адреса декларанта');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_City', 'Населённый пункт декларанта (графа 14)', 'Город или иной населённый пункт адреса декларанта');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_StreetHouse', 'Улица и дом декларанта (графа 14)', 'Улица, номер дома, корпуса, офиса');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_PersCardCode', 'Код вида удостоверения личности декларанта (графа 14)', 'Код вида документа, удостоверяющего личность');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_PersCardName', 'Наименование удостоверения личности декларанта (графа 14)', 'Например, паспорт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_PersCardSeries', 'Серия удостоверения личности декларанта (графа 14)', 'Серия документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_PersCardNum', 'Номер удостоверения личности декларанта (графа 14)', 'Номер документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_PersCardDate', 'Дата выдачи удостоверения личности декларанта (графа 14)', 'Дата выдачи документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G14_PersCardOrg', 'Кем выдано удостоверение личности декларанта (графа 14)', 'Орган, выдавший документ');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G52DOC', 'Документ гарантии (графа 52)', 'Номер документа обеспечения уплаты таможенных платежей');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G52CODE', 'Код гарантии (графа 52)', 'Код вида обеспечения; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G52DATE', 'Дата документа гарантии (графа 52)', 'Дата документа обеспечения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G53', 'Орган назначения (графа 53)', 'Наименование таможенного органа назначения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'GrntGeneralNum', 'Номер генерального обеспечения (графа 52)', 'Номер документа генерального обеспечения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'GrntGeneralDate', 'Дата генерального обеспечения (графа 52)', 'Дата документа генерального обеспечения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'GrntContractNum', 'Номер договора поручительства (графа 52)', 'Номер договора поручительства или банковской гарантии');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'GrntContractDate', 'Дата договора поручительства (графа 52)', 'Дата договора поручительства или банковской гарантии');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G531', 'Код органа назначения (графа 53)', 'Восьмизначный код таможенного органа назначения; F4 - классификатор таможен');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DeliveryCustomsCountryCode', 'Страна места доставки (графа 53)', 'Двухбуквенный код страны таможенного органа назначения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'G504', 'Срок доставки (графа 50)', 'Дата, до которой товары должны быть доставлены в орган назначения');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'GA1', 'Адрес таможни отправления (графа A)', 'Адрес таможенного органа отправления');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'GA2', 'Наименование таможни отправления (графа A)', 'Наименование таможенного органа отправления');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'GA3', 'Код таможни отправления (графа A)', 'Восьмизначный код таможенного органа отправления; F4 - классификатор таможен');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'A_NLIC', 'Номер лицензии (графа A)', 'Номер лицензии таможенного брокера или свидетельства');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'A_DLIC', 'Дата лицензии (графа A)', 'Дата выдачи лицензии или свидетельства');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'A_PLACE', 'Место отправления (графа A)', 'Место оформления отправления товаров');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'NUM_PLOM', 'Пломбы', 'Количество и номера наложенных пломб');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'SealType', 'Тип пломб', 'Вид средств идентификации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'SealQuantity', 'Количество пломб', 'Число наложенных пломб');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'ONCE_ADM', 'Разовое допущение ТС', 'Отметьте, когда транспортное средство допущено для однократной перевозки');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'NUM_LNP_O', 'Номер ЛНП таможни отправления', 'Номер личной номерной печати должностного лица');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'SMELLED', 'Отметка таможни отправления (графа D)', 'Результат контроля таможенного органа отправления');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'SMELLEDNAM', 'Должностное лицо таможни отправления (графа D)', 'Фамилия должностного лица, проводившего контроль');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'SMELLEDATE', 'Дата контроля таможни отправления (графа D)', 'Дата проведения контроля');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PiPreDecl', 'Номер предварительной декларации', 'Номер предварительной транзитной декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PiExpDecl', 'Номер экспортной декларации', 'Номер декларации на товары при экспорте');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PiExpCountry', 'Страна экспорта', 'Двухбуквенный код страны экспорта');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PiArrivalPlaceCode', 'Пункт ожидаемого прибытия', 'Код пункта пропуска, куда ожидается прибытие');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PiArrivalCountryCode', 'Страна ожидаемого прибытия', 'Двухбуквенный код страны прибытия');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PiArrivalDate', 'Дата ожидаемого прибытия', 'Дата, когда ожидается прибытие');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PiArrivalTime', 'Время ожидаемого прибытия', 'Время в виде ЧЧ:ММ');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DeclContractNum', 'Номер договора с декларантом', 'Номер договора на оказание услуг');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DeclContractDate', 'Дата договора с декларантом', 'Дата договора на оказание услуг');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'DeclAccountsNum', 'Номера счетов', 'Номера счетов по договору через запятую');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'PRIM', 'Примечание', 'Сведения к документу для себя и коллег');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', NULL, 'FormXml', 'Показ фрагментов для XML', 'Какие фрагменты формы, нужные только для XML, открыты');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDPRESDOCS', 'NPP', 'Порядковый номер документа (графа 44)', 'Номер строки в списке представленных документов');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDPRESDOCS', 'LineNumber', 'Пункт графы 44', 'Номер пункта графы 44, определяется по коду документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDPRESDOCS', 'DocCode', 'Код вида документа (графа 44)', 'Пятизначный код вида документа по классификатору; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDPRESDOCS', 'DocNum', 'Номер документа (графа 44)', 'Номер представленного документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDPRESDOCS', 'DocDate', 'Дата документа (графа 44)', 'Дата представленного документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDPRESDOCS', 'Appendixed', 'Документ в добавочном листе (графа 44)', 'Отметьте, когда документ указывается в добавочном листе');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDCARRIERDRIVERS', 'NPP', 'Порядковый номер водителя (графа 50)', 'Номер строки в списке водителей');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDCARRIERDRIVERS', 'PersonName', 'ФИО водителя (графа 50)', 'Фамилия, имя и отчество водителя');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDCARRIERDRIVERS', 'IdentityCardCode', 'Код вида удостоверения личности водителя (графа 50)', 'Код вида документа, удостоверяющего личность');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDCARRIERDRIVERS', 'IdentityCardName', 'Наименование удостоверения личности водителя (графа 50)', 'Например, паспорт');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDCARRIERDRIVERS', 'IdentityCardNumber', 'Серия и номер удостоверения личности водителя (графа 50)', 'Серия и номер документа');
INSERT INTO STATUS_LINES_QEN VALUES ('QENPRIMFORMNEW', 'GRDCARRIERDRIVERS', 'IdentityCardDate', 'Дата выдачи удостоверения личности водителя (графа 50)', 'Дата выдачи документа');
INSERT INTO STATUS_LINES_QEN VALUES ('CHOICEDOCFORM', 'TDBGCHOICE', 'ND', 'Внутренний номер документа', 'Архивный номер: код таможни/дата/рабочее место и номер по журналу');
INSERT INTO STATUS_LINES_QEN VALUES ('CHOICEDOCFORM', 'TDBGCHOICE', 'ExternalND', 'Оригинальный внутренний номер', 'Номер документа в архиве, из которого он получен');
INSERT INTO STATUS_LINES_QEN VALUES ('CHOICEDOCFORM', 'TDBGCHOICE', 'G07', 'Справочный номер (графа 7)', 'Регистрационный номер декларации: код таможни/дата ДДММГГ/номер');
INSERT INTO STATUS_LINES_QEN VALUES ('CHOICEDOCFORM', 'TDBGCHOICE', 'N_BLANK', 'Номер бланка', 'Типографский номер бланка декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('CHOICEDOCFORM', 'TDBGCHOICE', 'STATIONOFF', 'Код станции отправления', 'Шестизначный код железнодорожной станции отправления');
INSERT INTO STATUS_LINES_QEN VALUES ('CHOICEDOCFORM', 'TDBGCHOICE', 'G542', 'Дата составления (графа 54)', 'Дата заполнения декларации');
INSERT INTO STATUS_LINES_QEN VALUES ('CHOICEDOCFORM', 'TDBGCHOICE', 'G504', 'Срок доставки (графа 50)', 'Дата, до которой товары должны быть доставлены в орган назначения');
INSERT INTO STATUS_LINES_QEN VALUES ('CHOICEDOCFORM', 'TDBGCHOICE', 'G503', 'Представитель принципала (графа 50)', 'Фамилия и инициалы лица, подписавшего декларацию');
INSERT INTO STATUS_LINES_QEN VALUES ('FRMNEWDOC', NULL, 'CUSTCODE', 'Код таможни', 'Восьмизначный код таможенного поста, с которого начинается номер документа');
INSERT INTO STATUS_LINES_QEN VALUES ('FRMNEWDOC', NULL, 'DATA', 'Дата документа', 'Дата, которая войдёт в номер документа');

-- The status line's hints of the page forms (destination and export pages): the leaving rules
-- name their boxes by them.
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G07', 'Регистрационный номер декларации', 'Код таможни / дата ДДММГГ / порядковый номер');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G542', 'Дата оформления декларации', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'N_BLANK', 'Номер бланка декларации', 'Типографский номер бланка');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G05', 'Всего товаров', 'Количество товаров в документе');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G222', 'Общая стоимость товаров', 'Сумма стоимостей всех товаров');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G221', 'Код валюты', 'Буквенный или цифровой код валюты; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G32', 'Номер товара', 'Порядковый номер товара в документе');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G33', 'Код товара по ТН ВЭД', '10 цифр; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G312', 'Наименование товара', 'Описание товара');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G35', 'Вес брутто, кг', 'Вес товара с упаковкой');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G42', 'Стоимость товара', 'Стоимость в валюте документа');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G40', 'Предшествующий документ: номер', 'Номер предшествующего документа');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G40T', 'Предшествующий документ: тип', 'Код вида предшествующего документа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'TA_DOC', 'Тип документа', 'Код вида документа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'N_GTD', 'Номер документа', 'Номер документа указанного типа');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G3161', 'Номера контейнеров', 'Номера через запятую');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'GA1', 'Адрес места доставки', 'Адрес места доставки товаров');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'GA3', 'Код поста места доставки', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'DREAM_G531', 'Код таможни предписания', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'KODT_OTPR', 'Код таможни отправления', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'CODELNP_O', 'Код таможни на оттиске ЛНП отправления', '8 цифр кода таможенного органа');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'NUM_LNP_O', 'Номер ЛНП инспектора таможни отправления', 'Номер личной номерной печати');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'CODELNP_P', 'Код таможни на оттиске ЛНП назначения', '8 цифр кода таможенного органа');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'NUM_LNP_P', 'Номер ЛНП инспектора таможни назначения', 'Номер личной номерной печати');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'FIO_INSP', 'ФИО инспектора', 'Фамилия и инициалы инспектора');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'REG_TIME', 'Время поступления товара', 'чч:мм');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'D_TOVAR', 'Дата поступления товара', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'KODT_PD', 'Код поста подтверждения доставки', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G33_DELIV', 'Доставлен: код товара по ТН ВЭД', 'Код доставленного товара');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G312_DELIV', 'Доставлен: наименование товара', 'Описание доставленного товара');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G35_DELIV', 'Доставлен: вес брутто, кг', 'Вес доставленного товара');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G42_DELIV', 'Доставлен: стоимость', 'Стоимость доставленного товара');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'CNTRYDRIVE', 'Код страны перевозчика', 'Цифровой код страны; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'INN_DRIVER', 'ИНН перевозчика', '10 цифр для организации, 12 для индивидуального предпринимателя');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G501', 'Наименование перевозчика', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G502', 'Адрес перевозчика', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G26', 'Код вида транспорта', 'Код по классификатору видов транспорта; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G082', 'Наименование получателя', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G083', 'Адрес получателя', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G022', 'Наименование отправителя', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G023', 'Адрес отправителя', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G17C', 'Код страны назначения', 'Цифровой код страны; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G15C', 'Код страны отправления', 'Цифровой код страны; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'G504', 'Срок доставки', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL6FORM', NULL, 'PRIM', 'Примечание', 'Произвольный текст');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G542', 'Дата оформления декларации', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G05', 'Всего товаров', 'Количество товаров в документе');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G222', 'Общая стоимость товаров', 'Сумма стоимостей всех товаров');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G221', 'Код валюты', 'Буквенный или цифровой код валюты; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G32', 'Номер товара', 'Порядковый номер товара в документе');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G33', 'Код товара по ТН ВЭД', '10 цифр; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G312', 'Наименование товара', 'Описание товара');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G35', 'Вес брутто, кг', 'Вес товара с упаковкой');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G42', 'Стоимость товара', 'Стоимость в валюте документа');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G40', 'Предшествующий документ: номер', 'Номер предшествующего документа');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G40T', 'Предшествующий документ: тип', 'Код вида предшествующего документа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'TA_DOC', 'Тип документа', 'Код вида документа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'N_GTD', 'Номер документа', 'Номер документа указанного типа');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G3161', 'Номера контейнеров', 'Номера через запятую');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'GA1', 'Адрес места доставки', 'Адрес места доставки товаров');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'GA3', 'Код поста места доставки', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'DREAM_G531', 'Код таможни предписания', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'KODT_OTPR', 'Код таможни отправления', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'CODELNP_O', 'Код таможни на оттиске ЛНП отправления', '8 цифр кода таможенного органа');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'NUM_LNP_O', 'Номер ЛНП инспектора таможни отправления', 'Номер личной номерной печати');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'CODELNP_P', 'Код таможни на оттиске ЛНП назначения', '8 цифр кода таможенного органа');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'NUM_LNP_P', 'Номер ЛНП инспектора таможни назначения', 'Номер личной номерной печати');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'FIO_INSP', 'ФИО инспектора', 'Фамилия и инициалы инспектора');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'REG_TIME', 'Время поступления товара', 'чч:мм');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'D_TOVAR', 'Дата поступления товара', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'KODT_PD', 'Код поста подтверждения доставки', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G33_DELIV', 'Доставлен: код товара по ТН ВЭД', 'Код доставленного товара');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G312_DELIV', 'Доставлен: наименование товара', 'Описание доставленного товара');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G35_DELIV', 'Доставлен: вес брутто, кг', 'Вес доставленного товара');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G42_DELIV', 'Доставлен: стоимость', 'Стоимость доставленного товара');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G221_DELIV', 'Доставлен: код валюты', 'Код валюты стоимости доставленного товара');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'UNLOADSIGN', 'Признак разгрузки', 'P - разгрузка, N - без разгрузки; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'CNTRYDRIVE', 'Код страны перевозчика', 'Цифровой код страны; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'INN_DRIVER', 'ИНН перевозчика', '10 цифр для организации, 12 для индивидуального предпринимателя');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G501', 'Наименование перевозчика', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G502', 'Адрес перевозчика', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G26', 'Код вида транспорта', 'Код по классификатору видов транспорта; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G082', 'Наименование получателя', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G083', 'Адрес получателя', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G022', 'Наименование отправителя', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G023', 'Адрес отправителя', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G17C', 'Код страны назначения', 'Цифровой код страны; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G15C', 'Код страны отправления', 'Цифровой код страны; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'N_RECEIVER', 'Номер получателя товара', 'От 1 до 3');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'N_MDP', 'Номер книжки МДП', 'Номер без серии');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'MDPLETTERS', 'Серия книжки МДП', 'Буквы серии книжки');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G_LIST_NO', 'Номер зелёного листа книжки МДП', 'Номер листа');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'G504', 'Срок доставки', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('TIR6FORM', NULL, 'PRIM', 'Примечание', 'Произвольный текст');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G07', 'Регистрационный номер декларации', 'Код таможни / дата ДДММГГ / порядковый номер');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G542', 'Дата оформления декларации', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'N_BLANK', 'Номер бланка декларации', 'Типографский номер бланка');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G05', 'Всего товаров', 'Количество товаров в документе');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G32', 'Номер товара', 'Порядковый номер товара в документе');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G33', 'Код товара по ТН ВЭД', '10 цифр; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G312', 'Наименование товара', 'Описание товара');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G35', 'Вес брутто, кг', 'Вес товара с упаковкой');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G26', 'Код вида транспорта', 'Код по классификатору видов транспорта; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G082', 'Наименование получателя', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G083', 'Адрес получателя', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G022', 'Наименование отправителя', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G023', 'Адрес отправителя', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'KODT_OTPR', 'Код таможни отправления', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'CODELNP_O', 'Код таможни на оттиске ЛНП отправления', '8 цифр кода таможенного органа');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'NUM_LNP_O', 'Номер ЛНП инспектора таможни отправления', 'Номер личной номерной печати');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G53T', 'Тип документа ДКД/МДП', 'Код вида документа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G07_NMDP', 'Номер документа ДКД/МДП', 'Номер документа указанного типа');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'CUSTOM_OUT', 'Код поста вывоза', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'DATA_OFF', 'Дата вывоза', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'N_LNP_OUT', 'Номер ЛНП инспектора поста вывоза', 'Номер личной номерной печати');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'G3161', 'Номера контейнеров', 'Номера через запятую');
INSERT INTO STATUS_LINES_QEN VALUES ('PRIL8FORM', NULL, 'PRIM', 'Примечание', 'Произвольный текст');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G07', 'Регистрационный номер декларации', 'Код таможни / дата ДДММГГ / порядковый номер');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G542', 'Дата оформления декларации', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'N_BLANK', 'Номер бланка декларации', 'Типографский номер бланка');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G05', 'Всего товаров', 'Количество товаров в документе');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G222', 'Общая стоимость товаров', 'Сумма стоимостей всех товаров');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G32', 'Номер товара', 'Порядковый номер товара в документе');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G33', 'Код товара по ТН ВЭД', '10 цифр; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G312', 'Наименование товара', 'Описание товара');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G35', 'Вес брутто, кг', 'Вес товара с упаковкой');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'VIDTRANS', 'Вид транспорта товара', 'Код по классификатору видов транспорта; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G082', 'Наименование получателя', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G083', 'Адрес получателя', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G022', 'Наименование отправителя', 'Полное наименование; F4 - справочник фирм');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G023', 'Адрес отправителя', 'Страна, индекс, город, улица, дом');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G17C', 'Код страны назначения', 'Цифровой код страны; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'CODELNP_O', 'Код таможни на оттиске ЛНП отправления', '8 цифр кода таможенного органа');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'NUM_LNP_O', 'Номер ЛНП инспектора таможни отправления', 'Номер личной номерной печати');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G222_OUT', 'Общая таможенная стоимость по ГТД', 'Сумма по декларации на товары');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G05_OUT', 'Количество товаров по ГТД', 'Товаров в декларации на товары');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'CUSTOM_OUT', 'Код поста вывоза', '8 цифр кода таможенного органа; F4 - классификатор');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'DATA_OFF', 'Дата вывоза', 'ДД.ММ.ГГГГ; F4 - календарь');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'N_LNP_OUT', 'Номер ЛНП инспектора поста вывоза', 'Номер личной номерной печати');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'G3161', 'Номера контейнеров', 'Номера через запятую');
INSERT INTO STATUS_LINES_QEN VALUES ('GTD_OUTFORM', NULL, 'PRIM', 'Примечание', 'Произвольный текст');

-- The meanings of the columns of the declaration's disk files are the names of the boxes their
-- archive columns are bound to, without the box number.
INSERT INTO ARM_TI_Translation (FILENAME, FieldName, Translation)
SELECT f.FileName, m.DbfField,
       MIN(CASE WHEN instr(h.StatusLine_1, ' (графа') > 0
                THEN substr(h.StatusLine_1, 1, instr(h.StatusLine_1, ' (графа') - 1) ELSE h.StatusLine_1 END)
FROM (SELECT 'DECL01' AS FileName, 'DECL' AS MapName UNION ALL SELECT 'DECL02', 'DECL'
      UNION ALL SELECT 'DECL03', 'DECL' UNION ALL SELECT 'DECL04', 'DECL' UNION ALL SELECT 'DOBL', 'DOBL') AS f
JOIN DiskFieldMaps AS m ON m.MapName = f.MapName
JOIN STATUS_LINES_QEN AS h ON h.FormName = 'QENPRIMFORMNEW' AND h.ObjectName IS NULL
     AND UPPER(h.ObjectDataField) = UPPER(m.ArcField)
GROUP BY f.FileName, m.DbfField;

-- The other layouts: a column bound to an archive column has the meaning of that box on the form of
-- its journal, else on the declaration form; the registration number of the declaration program's
-- files, the IE015 files and the driver's boxes are named here. A column without a row shows its name.
INSERT OR IGNORE INTO ARM_TI_Translation (FILENAME, FieldName, Translation)
SELECT f.FileName, m.DbfField,
       MIN(CASE WHEN instr(h.StatusLine_1, ' (графа') > 0
                THEN substr(h.StatusLine_1, 1, instr(h.StatusLine_1, ' (графа') - 1) ELSE h.StatusLine_1 END)
FROM (SELECT 'TIR_EK' AS FileName, 'TIR' AS MapName, 'TIR6FORM' AS FormName
      UNION ALL SELECT 'TIR_IM', 'TIR', 'TIR6FORM' UNION ALL SELECT 'TIR_TR', 'TIR', 'TIR6FORM'
      UNION ALL SELECT 'TIR_PR', 'TIR', 'TIR6FORM' UNION ALL SELECT 'TIR6', 'TIR6', 'TIR6FORM'
      UNION ALL SELECT 'PRIL6', 'PRIL6', 'PRIL6FORM' UNION ALL SELECT 'PGDS6', 'PGDS', 'PRIL6FORM'
      UNION ALL SELECT 'GDS_EX', 'PGDS', 'TIR6FORM' UNION ALL SELECT 'GDS_IM', 'PGDS', 'TIR6FORM'
      UNION ALL SELECT 'GDS_TR', 'PGDS', 'TIR6FORM' UNION ALL SELECT 'GDS_PR', 'PGDS', 'TIR6FORM'
      UNION ALL SELECT 'GDS6', 'PGDS', 'TIR6FORM' UNION ALL SELECT 'PRIL8', 'PRIL8', 'PRIL8FORM'
      UNION ALL SELECT 'PGDS8', 'PGDS8', 'PRIL8FORM' UNION ALL SELECT 'GTD_OUT', 'PRIL8', 'GTD_OUTFORM'
      UNION ALL SELECT 'GDS_OUT', 'PGDS8', 'GTD_OUTFORM' UNION ALL SELECT 'PRILT', 'PRIL8', 'GTD_OUTFORM'
      UNION ALL SELECT 'PGDST', 'PGDS8', 'GTD_OUTFORM' UNION ALL SELECT 'DBRHEAD', 'DBRHEAD', 'QENPRIMFORMNEW'
      UNION ALL SELECT 'DBRTOVAR', 'DBRTOVAR', 'QENPRIMFORMNEW' UNION ALL SELECT 'DBRTRANS', 'DBRTRANS', 'QENPRIMFORMNEW'
      UNION ALL SELECT 'DBRTECHD', 'DBRTECHD', 'QENPRIMFORMNEW' UNION ALL SELECT 'DBRDINFO', 'DBRDINFO', 'QENPRIMFORMNEW') AS f
JOIN DiskFieldMaps AS m ON m.MapName = f.MapName
JOIN STATUS_LINES_QEN AS h ON h.FormName IN (f.FormName, 'QENPRIMFORMNEW') AND h.ObjectName IS NULL
     AND UPPER(h.ObjectDataField) = UPPER(COALESCE(m.ArcField, m.DbfField))
     AND (h.FormName = f.FormName OR NOT EXISTS (
         SELECT 1 FROM STATUS_LINES_QEN AS o WHERE o.FormName = f.FormName AND o.ObjectName IS NULL
         AND UPPER(o.ObjectDataField) = UPPER(COALESCE(m.ArcField, m.DbfField))))
GROUP BY f.FileName, m.DbfField;
INSERT OR IGNORE INTO ARM_TI_Translation (FILENAME, FieldName, Translation) VALUES
    ('TIR_EK', 'ND', 'Архивный номер'),
    ('TIR_IM', 'ND', 'Архивный номер'),
    ('TIR_TR', 'ND', 'Архивный номер'),
    ('TIR_PR', 'ND', 'Архивный номер'),
    ('TIR6', 'ND', 'Архивный номер'),
    ('PRIL6', 'ND', 'Архивный номер'),
    ('PGDS6', 'ND', 'Архивный номер'),
    ('GDS_EX', 'ND', 'Архивный номер'),
    ('GDS_IM', 'ND', 'Архивный номер'),
    ('GDS_TR', 'ND', 'Архивный номер'),
    ('GDS_PR', 'ND', 'Архивный номер'),
    ('GDS6', 'ND', 'Архивный номер'),
    ('PRIL8', 'ND', 'Архивный номер'),
    ('PGDS8', 'ND', 'Архивный номер'),
    ('GTD_OUT', 'ND', 'Архивный номер'),
    ('GDS_OUT', 'ND', 'Архивный номер'),
    ('PRILT', 'ND', 'Архивный номер'),
    ('PGDST', 'ND', 'Архивный номер'),
    ('TIR_EK', 'DRIVER_FIO', 'Ф.И.О. водителя'),
    ('TIR_EK', 'DRIVERPASS', 'Паспорт водителя'),
    ('TIR_IM', 'DRIVER_FIO', 'Ф.И.О. водителя'),
    ('TIR_IM', 'DRIVERPASS', 'Паспорт водителя'),
    ('TIR_TR', 'DRIVER_FIO', 'Ф.И.О. водителя'),
    ('TIR_TR', 'DRIVERPASS', 'Паспорт водителя'),
    ('TIR_PR', 'DRIVER_FIO', 'Ф.И.О. водителя'),
    ('TIR_PR', 'DRIVERPASS', 'Паспорт водителя'),
    ('TIR6', 'DRIVER_FIO', 'Ф.И.О. водителя'),
    ('TIR6', 'DRIVERPASS', 'Паспорт водителя'),
    ('PRIL6', 'DRIVER_FIO', 'Ф.И.О. водителя'),
    ('PRIL6', 'DRIVERPASS', 'Паспорт водителя'),
    ('DBRHEAD', 'G071', 'Код таможенного органа регистрации'),
    ('DBRHEAD', 'G072', 'Дата регистрации'),
    ('DBRHEAD', 'G073', 'Порядковый номер'),
    ('DBRHEAD', 'DRIVER_FIO', 'Ф.И.О. водителя'),
    ('DBRHEAD', 'DRIVERPASS', 'Паспорт водителя'),
    ('DBRTOVAR', 'G071', 'Код таможенного органа регистрации'),
    ('DBRTOVAR', 'G072', 'Дата регистрации'),
    ('DBRTOVAR', 'G073', 'Порядковый номер'),
    ('DBRTRANS', 'G071', 'Код таможенного органа регистрации'),
    ('DBRTRANS', 'G072', 'Дата регистрации'),
    ('DBRTRANS', 'G073', 'Порядковый номер'),
    ('DBRTRANS', 'NTRANS', 'Номер транспортного средства'),
    ('DBRTRANS', 'NTRANS_PRI', 'Номер прицепа'),
    ('DBRTRANS', 'VIN', 'Идентификационный номер (VIN)'),
    ('DBRTRANS', 'VIDTRANS', 'Вид транспорта'),
    ('DBRTECHD', 'G071', 'Код таможенного органа регистрации'),
    ('DBRTECHD', 'G072', 'Дата регистрации'),
    ('DBRTECHD', 'G073', 'Порядковый номер'),
    ('DBRDINFO', 'G071', 'Код таможенного органа регистрации'),
    ('DBRDINFO', 'G072', 'Дата регистрации'),
    ('DBRDINFO', 'G073', 'Порядковый номер'),
    ('I15HEAD', 'IE015ID', 'Номер ТД'),
    ('I15HEAD', 'EXTERNALIE', 'Внешний номер ТД'),
    ('I15HEAD', 'DH_DATE', 'Дата декларации'),
    ('I15HEAD', 'DPRTCUSTID', 'Таможня отправления'),
    ('I15HEAD', 'DSTNCUSTID', 'Таможня назначения'),
    ('I15HEAD', 'DH_DSTCNTR', 'Страна назначения'),
    ('I15HEAD', 'DH_EXPCNT', 'Страна отправления'),
    ('I15HEAD', 'DH_VRKPLCE', 'Место составления'),
    ('I15HEAD', 'DH_AUTHGD', 'Общая информация'),
    ('I15HEAD', 'DH_LOADPCL', 'Код места погрузки'),
    ('I15HEAD', 'DH_INLANDT', 'Вид транспорта внутри страны'),
    ('I15HEAD', 'DH_DPRTID', 'Номер транспортного средства при отправлении'),
    ('I15HEAD', 'DH_DPRTNTL', 'Страна принадлежности транспортного средства при отправлении'),
    ('I15HEAD', 'DH_ATBORD', 'Вид транспорта на границе'),
    ('I15HEAD', 'DH_CRSSID', 'Номер транспортного средства на границе'),
    ('I15HEAD', 'DH_CRSSNTN', 'Страна принадлежности транспортного средства на границе'),
    ('I15HEAD', 'DH_CRSSTRT', 'Вид транспорта при пересечении границы'),
    ('I15HEAD', 'DH_CONTAIN', 'Перевозка в контейнере'),
    ('I15HEAD', 'DH_LOADLST', 'Всего отгрузочных листов'),
    ('I15HEAD', 'DH_TTLGRSS', 'Общий вес брутто'),
    ('I15HEAD', 'TNETMASS', 'Общий вес нетто'),
    ('I15HEAD', 'DH_PCKTTL', 'Всего упаковок'),
    ('I15HEAD', 'DH_TTLGOOD', 'Всего товаров'),
    ('I15HEAD', 'GRNT_COUNT', 'Всего гарантийных документов'),
    ('I15HEAD', 'NUMB_SEALS', 'Всего печатей'),
    ('I15HEAD', 'CNORNAME', 'Грузоотправитель: название'),
    ('I15HEAD', 'CNORCITY', 'Грузоотправитель: город'),
    ('I15HEAD', 'CNORPSTCOD', 'Грузоотправитель: почтовый индекс'),
    ('I15HEAD', 'CNORSTREET', 'Грузоотправитель: улица и № дома'),
    ('I15HEAD', 'CNORCNTRY', 'Грузоотправитель: страна'),
    ('I15HEAD', 'CNORTINID', 'Грузоотправитель: идентификационный номер'),
    ('I15HEAD', 'CNEENAME', 'Грузополучатель: название'),
    ('I15HEAD', 'CNEECITY', 'Грузополучатель: город'),
    ('I15HEAD', 'CNEEPSTCOD', 'Грузополучатель: почтовый индекс'),
    ('I15HEAD', 'CNEESTREET', 'Грузополучатель: улица и № дома'),
    ('I15HEAD', 'CNEECNTRY', 'Грузополучатель: страна'),
    ('I15HEAD', 'CNEETINID', 'Грузополучатель: идентификационный номер'),
    ('I15HEAD', 'PRCPNAME', 'Принципал: название'),
    ('I15HEAD', 'PRCPCITY', 'Принципал: город'),
    ('I15HEAD', 'PRCPPSTCOD', 'Принципал: почтовый индекс'),
    ('I15HEAD', 'PRCPSTREET', 'Принципал: улица и № дома'),
    ('I15HEAD', 'PRCPCNTRY', 'Принципал: страна'),
    ('I15HEAD', 'PRCPTINID', 'Принципал: идентификационный номер'),
    ('I15HEAD', 'AUTHCNSEE', 'Авторизованный грузополучатель'),
    ('I15HEAD', 'REPR_NAME', 'Представитель: название'),
    ('I15HEAD', 'REPR_CPCTY', 'Представитель: размещение'),
    ('I15CARGO', 'IE015ID', 'Номер ТД'),
    ('I15CARGO', 'ITEMNUMBER', '№ товара'),
    ('I15CARGO', 'COMCODE', 'Код по ТН ВЭД'),
    ('I15CARGO', 'TYPE', 'Тип декларации'),
    ('I15CARGO', 'GOODSDESC', 'Описание товара'),
    ('I15CARGO', 'GROSSMASS', 'Вес брутто'),
    ('I15CARGO', 'NETMASS', 'Вес нетто'),
    ('I15CARGO', 'DISPCNTRY', 'Код страны отправления'),
    ('I15CARGO', 'DSTNCNTRY', 'Код страны назначения'),
    ('I15CARGO', 'CNT_COUNT', 'Общее количество контейнеров'),
    ('I15CARGO', 'PACK_COUNT', 'Общее количество упаковок'),
    ('I15CARGO', 'CNORNAME', 'Грузоотправитель: название'),
    ('I15CARGO', 'CNORCITY', 'Грузоотправитель: город'),
    ('I15CARGO', 'CNORPSTCOD', 'Грузоотправитель: почтовый индекс'),
    ('I15CARGO', 'CNORSTREET', 'Грузоотправитель: улица и № дома'),
    ('I15CARGO', 'CNORCNTRY', 'Грузоотправитель: страна'),
    ('I15CARGO', 'CNORINN', 'Грузоотправитель: ИНН'),
    ('I15CARGO', 'CNORKPP', 'Грузоотправитель: КПП'),
    ('I15CARGO', 'CNEENAME', 'Грузополучатель: название'),
    ('I15CARGO', 'CNEECITY', 'Грузополучатель: город'),
    ('I15CARGO', 'CNEEPSTCOD', 'Грузополучатель: почтовый индекс'),
    ('I15CARGO', 'CNEESTREET', 'Грузополучатель: улица и № дома'),
    ('I15CARGO', 'CNEECNTRY', 'Грузополучатель: страна'),
    ('I15CARGO', 'CNEEINN', 'Грузополучатель: ИНН'),
    ('I15CARGO', 'CNEEKPP', 'Грузополучатель: КПП'),
    ('I15CUST', 'IE015ID', 'Номер ТД'),
    ('I15CUST', 'REFNUM', 'Код таможни транзита'),
    ('I15SEAL', 'IE015ID', 'Номер ТД'),
    ('I15SEAL', 'SEALID', 'Номер печати'),
    ('I15GRNT', 'IE015ID', 'Номер ТД'),
    ('I15GRNT', 'TYPECODE', 'Код вида гарантии'),
    ('I15GRNT', 'GRNID', 'Номер ссылки на гарантию'),
    ('I15GRNT', 'CNT_I15RC', 'Количество ограничений вне ЕС'),
    ('I15GRNT', 'OTHGRNREF', 'Ссылка на другую гарантию'),
    ('I15GRNT', 'ACCESSCODE', 'Код доступа'),
    ('I15GRNT', 'COUNTRY', 'Код страны ограничения действия в ЕС'),
    ('I15GRNT', 'NOTVALID', 'Ограничение действия в ЕС'),
    ('I15CLIM', 'IE015ID', 'Номер ТД'),
    ('I15CLIM', 'ID_GARANT', 'Гарантия'),
    ('I15CLIM', 'GRNID', 'Номер ссылки на гарантию'),
    ('I15CLIM', 'COUNTRY', 'Код страны ограничения действия'),
    ('I15CONT', 'IE015ID', 'Номер ТД'),
    ('I15CONT', 'ITEMNUMBER', '№ товара'),
    ('I15CONT', 'CONTNUM', 'Номер контейнера'),
    ('I15PACK', 'IE015ID', 'Номер ТД'),
    ('I15PACK', 'ITEMNUMBER', '№ товара'),
    ('I15PACK', 'MARKS', 'Маркировка и количество'),
    ('I15PACK', 'PACKKIND', 'Код вида упаковки'),
    ('I15PACK', 'NUMPACKS', 'Число грузовых мест'),
    ('I15PACK', 'NUMPIECES', 'Число предметов'),
    ('I15DOC', 'IE015ID', 'Номер ТД'),
    ('I15DOC', 'ITEMNUMBER', '№ товара'),
    ('I15DOC', 'DOCTYPE', 'Тип документа'),
    ('I15DOC', 'DOCREF', 'Номер документа'),
    ('I15DOC', 'COMPLINFO', 'Дополнение информации'),
    ('I15ADMIN', 'IE015ID', 'Номер ТД'),
    ('I15ADMIN', 'ITEMNUMBER', '№ товара'),
    ('I15ADMIN', 'DOCTYPE', 'Тип предшествующего документа'),
    ('I15ADMIN', 'DOCREF', 'Номер предшествующего документа'),
    ('I15ADMIN', 'COMPLINFO', 'Дополнение информации (дата документа)'),
    ('I15SPEC', 'IE015ID', 'Номер ТД'),
    ('I15SPEC', 'ITEMNUMBER', '№ товара'),
    ('I15SPEC', 'ADDINFO', 'Дополнительная информация'),
    ('I15SPEC', 'ADDINFOCOD', 'Код дополнительной информации'),
    ('I15SPEC', 'EXPFROMEC', 'Экспорт из ЕС'),
    ('I15SPEC', 'EXPFROMCOU', 'Экспорт из страны, код'),
    ('I15SENS', 'IE015ID', 'Номер ТД'),
    ('I15SENS', 'ITEMNUMBER', '№ товара'),
    ('I15SENS', 'CODE', 'Код товара риска'),
    ('I15SENS', 'SENSQTY', 'Количество');

-- Migration of pre-2005 journals: the old tables TIR_EK ... PRIL8 carry the current column names,
-- so each converter pairs a column with itself (FieldIn the old table, FieldOut the journal table).
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 1, 'ND', 'C', 254, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 2, 'DeclGuid', 'C', 254, 0, 'DeclGuid');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 3, 'Status', 'C', 254, 0, 'Status');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 4, 'ExternalND', 'C', 254, 0, 'ExternalND');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 5, 'IsTemplate', 'C', 254, 0, 'IsTemplate');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 6, 'MODIFIED_D', 'C', 254, 0, 'MODIFIED_D');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 7, 'G542', 'C', 254, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 8, 'FormXml', 'C', 254, 0, 'FormXml');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 9, 'PiExpCountry', 'C', 254, 0, 'PiExpCountry');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 10, 'PiExpDecl', 'C', 254, 0, 'PiExpDecl');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 11, 'PiPreDecl', 'C', 254, 0, 'PiPreDecl');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 12, 'PiArrivalDate', 'C', 254, 0, 'PiArrivalDate');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 13, 'PiArrivalCountryCode', 'C', 254, 0, 'PiArrivalCountryCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 14, 'PiArrivalPlaceCode', 'C', 254, 0, 'PiArrivalPlaceCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 15, 'PiArrivalTime', 'C', 254, 0, 'PiArrivalTime');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 16, 'ONCE_ADM', 'C', 254, 0, 'ONCE_ADM');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 17, 'NUM_PLOM', 'C', 254, 0, 'NUM_PLOM');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 18, 'G52CODE', 'C', 254, 0, 'G52CODE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 19, 'G447C', 'C', 254, 0, 'G447C');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 20, 'G52DATE', 'C', 254, 0, 'G52DATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 21, 'NUM_LNP_O', 'C', 254, 0, 'NUM_LNP_O');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 22, 'CODELNP_O', 'C', 254, 0, 'CODELNP_O');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 23, 'REG_TIME', 'C', 254, 0, 'REG_TIME');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 24, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 25, 'OnlyOneGd3', 'C', 254, 0, 'OnlyOneGd3');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 26, 'G35_NTFT', 'C', 254, 0, 'G35_NTFT');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 27, 'G05_NTFT', 'C', 254, 0, 'G05_NTFT');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 28, 'G222_NTFT', 'C', 254, 0, 'G222_NTFT');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 29, 'G35_NTFS', 'C', 254, 0, 'G35_NTFS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 30, 'G05_NTFS', 'C', 254, 0, 'G05_NTFS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 31, 'G222_NTFS', 'C', 254, 0, 'G222_NTFS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 32, 'OnlyOneGd2', 'C', 254, 0, 'OnlyOneGd2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 33, 'CUSTCODES', 'C', 254, 0, 'CUSTCODES');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 34, 'CUSTCODET', 'C', 254, 0, 'CUSTCODET');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 35, 'G35_NTFR', 'C', 254, 0, 'G35_NTFR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 36, 'OnlyOneGds', 'C', 254, 0, 'OnlyOneGds');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 37, 'G05_NTFR', 'C', 254, 0, 'G05_NTFR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 38, 'G222_NTFR', 'C', 254, 0, 'G222_NTFR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 39, 'G531', 'C', 254, 0, 'G531');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 40, 'GA3', 'C', 254, 0, 'GA3');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 41, 'A_DLIC', 'C', 254, 0, 'A_DLIC');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 42, 'A_NLIC', 'C', 254, 0, 'A_NLIC');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 43, 'G504', 'C', 254, 0, 'G504');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 44, 'GA1', 'C', 254, 0, 'GA1');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 45, 'Dest_Region', 'C', 254, 0, 'Dest_Region');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 46, 'Dest_PostalCode', 'C', 254, 0, 'Dest_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 47, 'Dest_CountryCode', 'C', 254, 0, 'Dest_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 48, 'Dest_City', 'C', 254, 0, 'Dest_City');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 49, 'Dest_StreetHouse', 'C', 254, 0, 'Dest_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 50, 'G15C_ABC2', 'C', 254, 0, 'G15C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 51, 'G15C', 'C', 254, 0, 'G15C');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 52, 'G17C_ABC2', 'C', 254, 0, 'G17C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 53, 'G17C', 'C', 254, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 54, 'NLIST', 'C', 254, 0, 'NLIST');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 55, 'SMELLEDATE', 'C', 254, 0, 'SMELLEDATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 56, 'SMELLED', 'C', 254, 0, 'SMELLED');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 57, 'HOLDERIDN', 'C', 254, 0, 'HOLDERIDN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 58, 'DESIGN_PPP', 'C', 254, 0, 'DESIGN_PPP');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 59, 'CUSTOMPOST', 'C', 254, 0, 'CUSTOMPOST');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 60, 'CUST_REG_N', 'C', 254, 0, 'CUST_REG_N');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 61, 'VALID_DATE', 'C', 254, 0, 'VALID_DATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 62, 'W_LIST_NO', 'C', 254, 0, 'W_LIST_NO');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 63, 'N_MDP', 'C', 254, 0, 'N_MDP');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 64, 'MDPLetters', 'C', 254, 0, 'MDPLetters');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 65, 'KPP_DRIVER', 'C', 254, 0, 'KPP_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 66, 'CNTRYDRIVE', 'C', 254, 0, 'CNTRYDRIVE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 67, 'DRIVE_ABC2', 'C', 254, 0, 'DRIVE_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 68, 'DRIVERTYPE', 'C', 254, 0, 'DRIVERTYPE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 69, 'DRIVERITN', 'C', 254, 0, 'DRIVERITN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 70, 'DRIVEROGRN', 'C', 254, 0, 'DRIVEROGRN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 71, 'G501', 'C', 254, 0, 'G501');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 72, 'INN_DRIVER', 'C', 254, 0, 'INN_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 73, 'Carrier_Region', 'C', 254, 0, 'Carrier_Region');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 74, 'Carrier_PostalCode', 'C', 254, 0, 'Carrier_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 75, 'Carrier_City', 'C', 254, 0, 'Carrier_City');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 76, 'Carrier_StreetHouse', 'C', 254, 0, 'Carrier_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 77, 'G502', 'C', 254, 0, 'G502');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 78, 'DriverPersCountryCode', 'C', 254, 0, 'DriverPersCountryCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 79, 'DriverSurname', 'C', 254, 0, 'DriverSurname');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 80, 'DriverMidName', 'C', 254, 0, 'DriverMidName');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 81, 'DriverName', 'C', 254, 0, 'DriverName');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 82, 'CarrierPersCardOrg', 'C', 254, 0, 'CarrierPersCardOrg');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 83, 'CarrierPersCardNum', 'C', 254, 0, 'CarrierPersCardNum');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 84, 'CarrierPersCardCode', 'C', 254, 0, 'CarrierPersCardCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 85, 'CarrierPersCardName', 'C', 254, 0, 'CarrierPersCardName');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 86, 'CarrierPersCardSeries', 'C', 254, 0, 'CarrierPersCardSeries');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 87, 'CarrierPersCardDate', 'C', 254, 0, 'CarrierPersCardDate');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 88, 'DRIVER_FIO', 'C', 254, 0, 'DRIVER_FIO');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 89, 'DRIVERPASS', 'C', 254, 0, 'DRIVERPASS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 90, 'TransportMarkCode', 'C', 254, 0, 'TransportMarkCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 91, 'TransportKindCode', 'C', 254, 0, 'TransportKindCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 92, 'TransportMarkCode2', 'C', 254, 0, 'TransportMarkCode2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 93, 'TransportMarkCode1', 'C', 254, 0, 'TransportMarkCode1');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 94, 'TransportKindCode2', 'C', 254, 0, 'TransportKindCode2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 95, 'TransportKindCode1', 'C', 254, 0, 'TransportKindCode1');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 96, 'VIN2', 'C', 254, 0, 'VIN2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 97, 'VIN1', 'C', 254, 0, 'VIN1');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 98, 'TC_COUNTRY', 'C', 254, 0, 'TC_COUNTRY');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 99, 'TC_ABC2', 'C', 254, 0, 'TC_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 100, 'G3161', 'C', 254, 0, 'G3161');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 101, 'N_TRAILER', 'C', 254, 0, 'N_TRAILER');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 102, 'N_TR', 'C', 254, 0, 'N_TR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 103, 'G26', 'C', 254, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 104, 'TC_VOLUME', 'C', 254, 0, 'TC_VOLUME');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 105, 'VIN', 'C', 254, 0, 'VIN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 106, 'N_TRAILER2', 'C', 254, 0, 'N_TRAILER2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 107, 'G35_NTF', 'C', 254, 0, 'G35_NTF');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 108, 'SPECIF_GDS', 'C', 254, 0, 'SPECIF_GDS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 109, 'G05', 'C', 254, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 110, 'G222', 'C', 254, 0, 'G222');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 111, 'FAGENTNAME', 'C', 254, 0, 'FAGENTNAME');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 112, 'FAGENTADDR', 'C', 254, 0, 'FAGENTADDR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 113, 'Princ_Region', 'C', 254, 0, 'Princ_Region');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 114, 'Princ_PostalCode', 'C', 254, 0, 'Princ_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 115, 'Princ_StreetHouse', 'C', 254, 0, 'Princ_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 116, 'Princ_City', 'C', 254, 0, 'Princ_City');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 117, 'Princ_CountryCode', 'C', 254, 0, 'Princ_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 118, 'G022', 'C', 254, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 119, 'G023', 'C', 254, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 120, 'OGRN', 'C', 254, 0, 'OGRN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 121, 'INN', 'C', 254, 0, 'INN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 122, 'ITN', 'C', 254, 0, 'ITN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 123, 'Csgnor_PostalCode', 'C', 254, 0, 'Csgnor_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 124, 'Csgnor_Region', 'C', 254, 0, 'Csgnor_Region');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 125, 'Csgnor_City', 'C', 254, 0, 'Csgnor_City');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 126, 'Csgnor_StreetHouse', 'C', 254, 0, 'Csgnor_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 127, 'Csgnor_CountryCode', 'C', 254, 0, 'Csgnor_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 128, 'G082', 'C', 254, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 129, 'G083', 'C', 254, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 130, 'OGRNR', 'C', 254, 0, 'OGRNR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 131, 'INNR', 'C', 254, 0, 'INNR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 132, 'KPP_RECEIV', 'C', 254, 0, 'KPP_RECEIV');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 133, 'ITNR', 'C', 254, 0, 'ITNR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 134, 'ITN_RECEIV', 'C', 254, 0, 'ITN_RECEIV');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 135, 'G082S', 'C', 254, 0, 'G082S');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 136, 'G083S', 'C', 254, 0, 'G083S');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 137, 'GINNS', 'C', 254, 0, 'GINNS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 138, 'GKPPS', 'C', 254, 0, 'GKPPS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 139, 'G082T', 'C', 254, 0, 'G082T');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 140, 'G083T', 'C', 254, 0, 'G083T');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 141, 'GINNT', 'C', 254, 0, 'GINNT');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 142, 'GKPPT', 'C', 254, 0, 'GKPPT');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 143, 'Csgnee1_PostalCode', 'C', 254, 0, 'Csgnee1_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 144, 'Csgnee1_Region', 'C', 254, 0, 'Csgnee1_Region');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 145, 'Csgnee1_City', 'C', 254, 0, 'Csgnee1_City');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 146, 'Csgnee1_StreetHouse', 'C', 254, 0, 'Csgnee1_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 147, 'Csgnee1_CountryCode', 'C', 254, 0, 'Csgnee1_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 148, 'Csgnee2_PostalCode', 'C', 254, 0, 'Csgnee2_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 149, 'Csgnee2_Region', 'C', 254, 0, 'Csgnee2_Region');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 150, 'Csgnee2_City', 'C', 254, 0, 'Csgnee2_City');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 151, 'Csgnee2_StreetHouse', 'C', 254, 0, 'Csgnee2_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 152, 'Csgnee2_CountryCode', 'C', 254, 0, 'Csgnee2_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 153, 'Csgnee3_PostalCode', 'C', 254, 0, 'Csgnee3_PostalCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 154, 'Csgnee3_Region', 'C', 254, 0, 'Csgnee3_Region');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 155, 'Csgnee3_City', 'C', 254, 0, 'Csgnee3_City');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 156, 'Csgnee3_StreetHouse', 'C', 254, 0, 'Csgnee3_StreetHouse');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 157, 'Csgnee3_CountryCode', 'C', 254, 0, 'Csgnee3_CountryCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 158, 'G081', 'C', 254, 0, 'G081');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 159, 'STATIONOFF', 'C', 254, 0, 'STATIONOFF');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 160, 'RAILWAYST', 'C', 254, 0, 'RAILWAYST');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 161, 'KPP', 'C', 254, 0, 'KPP');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 162, 'G53', 'C', 254, 0, 'G53');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 163, 'KODT_OTPR', 'C', 254, 0, 'KODT_OTPR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 164, 'TAM_OTPR', 'C', 254, 0, 'TAM_OTPR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 165, 'FIO_DL', 'C', 254, 0, 'FIO_DL');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 166, 'POL_NAIM', 'C', 254, 0, 'POL_NAIM');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR_XX', 167, 'POL_ADR', 'C', 254, 0, 'POL_ADR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 1, 'ND', 'C', 254, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 2, 'DeclGuid', 'C', 254, 0, 'DeclGuid');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 3, 'Status', 'C', 254, 0, 'Status');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 4, 'ExternalND', 'C', 254, 0, 'ExternalND');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 5, 'IsTemplate', 'C', 254, 0, 'IsTemplate');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 6, 'MODIFIED_D', 'C', 254, 0, 'MODIFIED_D');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 7, 'G542', 'C', 254, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 8, 'FormXml', 'C', 254, 0, 'FormXml');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 9, 'G35_NTF', 'C', 254, 0, 'G35_NTF');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 10, 'SPECIF_GDS', 'C', 254, 0, 'SPECIF_GDS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 11, 'G05', 'C', 254, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 12, 'G222', 'C', 254, 0, 'G222');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 13, 'G3161', 'C', 254, 0, 'G3161');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 14, 'TC_ABC2', 'C', 254, 0, 'TC_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 15, 'TC_COUNTRY', 'C', 254, 0, 'TC_COUNTRY');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 16, 'N_TRAILER2', 'C', 254, 0, 'N_TRAILER2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 17, 'VIN', 'C', 254, 0, 'VIN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 18, 'TC_VOLUME', 'C', 254, 0, 'TC_VOLUME');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 19, 'G26', 'C', 254, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 20, 'N_TD', 'C', 254, 0, 'N_TD');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 21, 'N_TR', 'C', 254, 0, 'N_TR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 22, 'N_TRAILER', 'C', 254, 0, 'N_TRAILER');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 23, 'FAGENTADDR', 'C', 254, 0, 'FAGENTADDR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 24, 'FAGENTNAME', 'C', 254, 0, 'FAGENTNAME');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 25, 'CNTRYDRIVE', 'C', 254, 0, 'CNTRYDRIVE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 26, 'DRIVE_ABC2', 'C', 254, 0, 'DRIVE_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 27, 'INN_DRIVER', 'C', 254, 0, 'INN_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 28, 'G502', 'C', 254, 0, 'G502');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 29, 'G501', 'C', 254, 0, 'G501');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 30, 'DRIVER_FIO', 'C', 254, 0, 'DRIVER_FIO');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 31, 'DRIVERPASS', 'C', 254, 0, 'DRIVERPASS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 32, 'DRIVEROGRN', 'C', 254, 0, 'DRIVEROGRN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 33, 'DRIVERITN', 'C', 254, 0, 'DRIVERITN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 34, 'DRIVERTYPE', 'C', 254, 0, 'DRIVERTYPE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 35, 'G222_NTFT', 'C', 254, 0, 'G222_NTFT');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 36, 'G05_NTFT', 'C', 254, 0, 'G05_NTFT');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 37, 'G35_NTFT', 'C', 254, 0, 'G35_NTFT');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 38, 'OnlyOneGd3', 'C', 254, 0, 'OnlyOneGd3');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 39, 'G083T', 'C', 254, 0, 'G083T');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 40, 'G082T', 'C', 254, 0, 'G082T');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 41, 'CUSTCODET', 'C', 254, 0, 'CUSTCODET');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 42, 'G222_NTFS', 'C', 254, 0, 'G222_NTFS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 43, 'G05_NTFS', 'C', 254, 0, 'G05_NTFS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 44, 'G35_NTFS', 'C', 254, 0, 'G35_NTFS');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 45, 'OnlyOneGd2', 'C', 254, 0, 'OnlyOneGd2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 46, 'CUSTCODES', 'C', 254, 0, 'CUSTCODES');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 47, 'G082S', 'C', 254, 0, 'G082S');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 48, 'G083S', 'C', 254, 0, 'G083S');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 49, 'G17C_ABC2', 'C', 254, 0, 'G17C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 50, 'G222_NTFR', 'C', 254, 0, 'G222_NTFR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 51, 'G05_NTFR', 'C', 254, 0, 'G05_NTFR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 52, 'G35_NTFR', 'C', 254, 0, 'G35_NTFR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 53, 'OnlyOneGds', 'C', 254, 0, 'OnlyOneGds');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 54, 'G17C', 'C', 254, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 55, 'OGRNR', 'C', 254, 0, 'OGRNR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 56, 'ITNR', 'C', 254, 0, 'ITNR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 57, 'ITN_RECEIV', 'C', 254, 0, 'ITN_RECEIV');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 58, 'INNR', 'C', 254, 0, 'INNR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 59, 'G083', 'C', 254, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 60, 'G082', 'C', 254, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 61, 'NUM_PLOM', 'C', 254, 0, 'NUM_PLOM');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 62, 'G52DATE', 'C', 254, 0, 'G52DATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 63, 'G447C', 'C', 254, 0, 'G447C');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 64, 'G52CODE', 'C', 254, 0, 'G52CODE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 65, 'NLIST', 'C', 254, 0, 'NLIST');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 66, 'KODT_OTPR', 'C', 254, 0, 'KODT_OTPR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 67, 'TO_CUSTREG', 'C', 254, 0, 'TO_CUSTREG');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 68, 'DESIGN_PPP', 'C', 254, 0, 'DESIGN_PPP');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 69, 'SMELLEDATE', 'C', 254, 0, 'SMELLEDATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 70, 'SMELLED', 'C', 254, 0, 'SMELLED');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 71, 'NUM_LNP_O', 'C', 254, 0, 'NUM_LNP_O');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 72, 'CODELNP_O', 'C', 254, 0, 'CODELNP_O');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 73, 'TOREG_TIME', 'C', 254, 0, 'TOREG_TIME');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 74, 'DPERMITION', 'C', 254, 0, 'DPERMITION');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 75, 'NPERMITION', 'C', 254, 0, 'NPERMITION');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 76, 'GA1', 'C', 254, 0, 'GA1');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 77, 'G504', 'C', 254, 0, 'G504');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 78, 'GA3', 'C', 254, 0, 'GA3');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 79, 'DREAM_G531', 'C', 254, 0, 'DREAM_G531');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 80, 'OGOVORKA03', 'C', 254, 0, 'OGOVORKA03');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 81, 'OGOVORKA02', 'C', 254, 0, 'OGOVORKA02');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 82, 'OGOVORKA01', 'C', 254, 0, 'OGOVORKA01');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 83, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 84, 'NBDELIVERY', 'C', 254, 0, 'NBDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 85, 'NCDELIVERY', 'C', 254, 0, 'NCDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 86, 'N_CUST_BOR', 'C', 254, 0, 'N_CUST_BOR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 87, 'UNLOADSIGN', 'C', 254, 0, 'UNLOADSIGN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 88, 'REG_DATE', 'C', 254, 0, 'REG_DATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 89, 'SNIFFED', 'C', 254, 0, 'SNIFFED');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 90, 'SNIFFEDATE', 'C', 254, 0, 'SNIFFEDATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 91, 'DCDELIVERY', 'C', 254, 0, 'DCDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 92, 'DNARRIVAL', 'C', 254, 0, 'DNARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 93, 'DDARRIVAL', 'C', 254, 0, 'DDARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 94, 'G15C_ABC2', 'C', 254, 0, 'G15C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 95, 'G15C', 'C', 254, 0, 'G15C');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 96, 'OGRN', 'C', 254, 0, 'OGRN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 97, 'ITN', 'C', 254, 0, 'ITN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 98, 'G023', 'C', 254, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 99, 'G022', 'C', 254, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 100, 'G011', 'C', 254, 0, 'G011');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 101, 'MDPLetters', 'C', 254, 0, 'MDPLetters');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 102, 'N_MDP', 'C', 254, 0, 'N_MDP');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 103, 'G_LIST_NO', 'C', 254, 0, 'G_LIST_NO');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 104, 'HOLDERIDN', 'C', 254, 0, 'HOLDERIDN');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 105, 'G53', 'C', 254, 0, 'G53');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 106, 'TAM_OTPR', 'C', 254, 0, 'TAM_OTPR');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 107, 'FIO_DL', 'C', 254, 0, 'FIO_DL');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 108, 'POL_NAIM', 'C', 254, 0, 'POL_NAIM');
INSERT INTO DiskFieldMaps VALUES ('MIG_TIR6', 109, 'POL_ADR', 'C', 254, 0, 'POL_ADR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 1, 'ND', 'C', 254, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 2, 'DeclGuid', 'C', 254, 0, 'DeclGuid');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 3, 'Status', 'C', 254, 0, 'Status');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 4, 'ExternalND', 'C', 254, 0, 'ExternalND');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 5, 'IsTemplate', 'C', 254, 0, 'IsTemplate');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 6, 'MODIFIED_D', 'C', 254, 0, 'MODIFIED_D');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 7, 'G542', 'C', 254, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 8, 'RETARRIVAL', 'C', 254, 0, 'RETARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 9, 'CSTARRIVAL', 'C', 254, 0, 'CSTARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 10, 'PLOM_OK', 'C', 254, 0, 'PLOM_OK');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 11, 'LNPARRIVAL', 'C', 254, 0, 'LNPARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 12, 'DNARRIVAL', 'C', 254, 0, 'DNARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 13, 'DDARRIVAL', 'C', 254, 0, 'DDARRIVAL');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 14, 'SNIFFEDATE', 'C', 254, 0, 'SNIFFEDATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 15, 'SNIFFED', 'C', 254, 0, 'SNIFFED');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 16, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 17, 'N_UVED_P', 'C', 254, 0, 'N_UVED_P');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 18, 'DREAM_G531', 'C', 254, 0, 'DREAM_G531');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 19, 'DESIGN_PPP', 'C', 254, 0, 'DESIGN_PPP');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 20, 'G442REGNU', 'C', 254, 0, 'G442REGNU');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 21, 'SMELLEDATE', 'C', 254, 0, 'SMELLEDATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 22, 'SMELLED', 'C', 254, 0, 'SMELLED');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 23, 'NUM_LNP_O', 'C', 254, 0, 'NUM_LNP_O');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 24, 'KODT_OTPR', 'C', 254, 0, 'KODT_OTPR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 25, 'NUM_PLOM', 'C', 254, 0, 'NUM_PLOM');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 26, 'DPERMITION', 'C', 254, 0, 'DPERMITION');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 27, 'NPERMITION', 'C', 254, 0, 'NPERMITION');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 28, 'CODELNP_O', 'C', 254, 0, 'CODELNP_O');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 29, 'NCDELIVERY', 'C', 254, 0, 'NCDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 30, 'DCDELIVERY', 'C', 254, 0, 'DCDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 31, 'NBDELIVERY', 'C', 254, 0, 'NBDELIVERY');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 32, 'GA1', 'C', 254, 0, 'GA1');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 33, 'GA3', 'C', 254, 0, 'GA3');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 34, 'A_NLIC', 'C', 254, 0, 'A_NLIC');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 35, 'A_DLIC', 'C', 254, 0, 'A_DLIC');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 36, 'G52CODE', 'C', 254, 0, 'G52CODE');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 37, 'G447C', 'C', 254, 0, 'G447C');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 38, 'G52DATE', 'C', 254, 0, 'G52DATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 39, 'FAGENTNAME', 'C', 254, 0, 'FAGENTNAME');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 40, 'FAGENTADDR', 'C', 254, 0, 'FAGENTADDR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 41, 'G222', 'C', 254, 0, 'G222');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 42, 'G05', 'C', 254, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 43, 'G221', 'C', 254, 0, 'G221');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 44, 'SPECIF_GDS', 'C', 254, 0, 'SPECIF_GDS');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 45, 'G35_NTF', 'C', 254, 0, 'G35_NTF');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 46, 'OnlyOneGds', 'C', 254, 0, 'OnlyOneGds');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 47, 'G221_BUK', 'C', 254, 0, 'G221_BUK');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 48, 'G182_212', 'C', 254, 0, 'G182_212');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 49, 'CNTRYDRIVE', 'C', 254, 0, 'CNTRYDRIVE');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 50, 'G182_ABC2', 'C', 254, 0, 'G182_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 51, 'VIN', 'C', 254, 0, 'VIN');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 52, 'INN_DRIVER', 'C', 254, 0, 'INN_DRIVER');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 53, 'DRIVE_ABC2', 'C', 254, 0, 'DRIVE_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 54, 'G501', 'C', 254, 0, 'G501');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 55, 'G502', 'C', 254, 0, 'G502');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 56, 'G26', 'C', 254, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 57, 'G181_211', 'C', 254, 0, 'G181_211');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 58, 'GB181_211', 'C', 254, 0, 'GB181_211');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 59, 'DRIVER_FIO', 'C', 254, 0, 'DRIVER_FIO');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 60, 'DRIVERPASS', 'C', 254, 0, 'DRIVERPASS');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 61, 'DTC_VOLUME', 'C', 254, 0, 'DTC_VOLUME');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 62, 'DRIVEROGRN', 'C', 254, 0, 'DRIVEROGRN');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 63, 'DRIVERITN', 'C', 254, 0, 'DRIVERITN');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 64, 'DRIVERTYPE', 'C', 254, 0, 'DRIVERTYPE');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 65, 'G17C', 'C', 254, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 66, 'G082', 'C', 254, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 67, 'G083', 'C', 254, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 68, 'CODEOKPOR', 'C', 254, 0, 'CODEOKPOR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 69, 'ITN_RECEIV', 'C', 254, 0, 'ITN_RECEIV');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 70, 'INNR', 'C', 254, 0, 'INNR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 71, 'OGRNR', 'C', 254, 0, 'OGRNR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 72, 'ITNR', 'C', 254, 0, 'ITNR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 73, 'G17C_ABC2', 'C', 254, 0, 'G17C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 74, 'RAILWAYST', 'C', 254, 0, 'RAILWAYST');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 75, 'G15C', 'C', 254, 0, 'G15C');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 76, 'G023', 'C', 254, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 77, 'G022', 'C', 254, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 78, 'CODEOKPO', 'C', 254, 0, 'CODEOKPO');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 79, 'INN', 'C', 254, 0, 'INN');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 80, 'OGRN', 'C', 254, 0, 'OGRN');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 81, 'ITN', 'C', 254, 0, 'ITN');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 82, 'G15C_ABC2', 'C', 254, 0, 'G15C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 83, 'STATIONOFF', 'C', 254, 0, 'STATIONOFF');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 84, 'G07', 'C', 254, 0, 'G07');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 85, 'TOREG_TIME', 'C', 254, 0, 'TOREG_TIME');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 86, 'N_BLANK', 'C', 254, 0, 'N_BLANK');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 87, 'G013', 'C', 254, 0, 'G013');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 88, 'G011', 'C', 254, 0, 'G011');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 89, 'STRANSSIB', 'C', 254, 0, 'STRANSSIB');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 90, 'G504', 'C', 254, 0, 'G504');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 91, 'CUST_REG_N', 'C', 254, 0, 'CUST_REG_N');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 92, 'REG_DATE', 'C', 254, 0, 'REG_DATE');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 93, 'NLIST', 'C', 254, 0, 'NLIST');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 94, 'G53', 'C', 254, 0, 'G53');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 95, 'TAM_OTPR', 'C', 254, 0, 'TAM_OTPR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 96, 'FIO_DL', 'C', 254, 0, 'FIO_DL');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 97, 'POL_NAIM', 'C', 254, 0, 'POL_NAIM');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL6', 98, 'POL_ADR', 'C', 254, 0, 'POL_ADR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 1, 'ND', 'C', 254, 0, 'ND');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 2, 'DeclGuid', 'C', 254, 0, 'DeclGuid');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 3, 'Status', 'C', 254, 0, 'Status');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 4, 'ExternalND', 'C', 254, 0, 'ExternalND');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 5, 'IsTemplate', 'C', 254, 0, 'IsTemplate');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 6, 'MODIFIED_D', 'C', 254, 0, 'MODIFIED_D');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 7, 'G542', 'C', 254, 0, 'G542');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 8, 'G26', 'C', 254, 0, 'G26');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 9, 'G083', 'C', 254, 0, 'G083');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 10, 'G082', 'C', 254, 0, 'G082');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 11, 'G022', 'C', 254, 0, 'G022');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 12, 'G023', 'C', 254, 0, 'G023');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 13, 'CODELNP_O', 'C', 254, 0, 'CODELNP_O');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 14, 'NUM_LNP_O', 'C', 254, 0, 'NUM_LNP_O');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 15, 'KODT_OTPR', 'C', 254, 0, 'KODT_OTPR');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 16, 'CUSTOMPOST', 'C', 254, 0, 'CUSTOMPOST');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 17, 'G05', 'C', 254, 0, 'G05');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 18, 'N_SHT', 'C', 254, 0, 'N_SHT');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 19, 'G06', 'C', 254, 0, 'G06');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 20, 'G07', 'C', 254, 0, 'G07');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 21, 'GTD_CUSTOM', 'C', 254, 0, 'GTD_CUSTOM');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 22, 'N_BLANK', 'C', 254, 0, 'N_BLANK');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 23, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 24, 'G17A_ABC2', 'C', 254, 0, 'G17A_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 25, 'G222_OUT', 'C', 254, 0, 'G222_OUT');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 26, 'G05_OUT', 'C', 254, 0, 'G05_OUT');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 27, 'G17A', 'C', 254, 0, 'G17A');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 28, 'G222', 'C', 254, 0, 'G222');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 29, 'G05_FULL', 'C', 254, 0, 'G05_FULL');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 30, 'G17C_ABC2', 'C', 254, 0, 'G17C_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 31, 'G17C', 'C', 254, 0, 'G17C');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 32, 'G081', 'C', 254, 0, 'G081');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 33, 'OGRN', 'C', 254, 0, 'OGRN');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 34, 'KPP', 'C', 254, 0, 'KPP');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 35, 'G021', 'C', 254, 0, 'G021');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 36, 'G024B', 'C', 254, 0, 'G024B');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 37, 'G024A', 'C', 254, 0, 'G024A');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 38, 'G024C', 'C', 254, 0, 'G024C');
INSERT INTO DiskFieldMaps VALUES ('MIG_PRIL8', 39, 'OTPRAV', 'C', 254, 0, 'OTPRAV');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 1, 'G32', 'C', 254, 0, 'G32');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 2, 'InvoiceDate', 'C', 254, 0, 'InvoiceDate');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 3, 'InvoiceNum', 'C', 254, 0, 'InvoiceNum');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 4, 'NetWeight', 'C', 254, 0, 'NetWeight');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 5, 'KODS_ABC2', 'C', 254, 0, 'KODS_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 6, 'G221', 'C', 254, 0, 'G221');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 7, 'G40', 'C', 254, 0, 'G40');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 8, 'DELIV_PPP', 'C', 254, 0, 'DELIV_PPP');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 9, 'G317C', 'C', 254, 0, 'G317C');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 10, 'G315', 'C', 254, 0, 'G315');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 11, 'G311', 'C', 254, 0, 'G311');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 12, 'G318', 'C', 254, 0, 'G318');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 13, 'N_RECEIVER', 'C', 254, 0, 'N_RECEIVER');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 14, 'N_TTH', 'C', 254, 0, 'N_TTH');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 15, 'KODS_PT', 'C', 254, 0, 'KODS_PT');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 16, 'G442REGNU', 'C', 254, 0, 'G442REGNU');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 17, 'G221_BUK', 'C', 254, 0, 'G221_BUK');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 18, 'G42', 'C', 254, 0, 'G42');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 19, 'G35', 'C', 254, 0, 'G35');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 20, 'G33', 'C', 254, 0, 'G33');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 21, 'G312', 'C', 254, 0, 'G312');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 22, 'PrecedDocCode', 'C', 254, 0, 'PrecedDocCode');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 23, 'G40T', 'C', 254, 0, 'G40T');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 24, 'G405', 'C', 254, 0, 'G405');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 25, 'TA_DOC', 'C', 254, 0, 'TA_DOC');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 26, 'N_GTD', 'C', 254, 0, 'N_GTD');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 27, 'A_NLIC', 'C', 254, 0, 'A_NLIC');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 28, 'A_DLIC', 'C', 254, 0, 'A_DLIC');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 29, 'N_KU', 'C', 254, 0, 'N_KU');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 30, 'CODELNP_P', 'C', 254, 0, 'CODELNP_P');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 31, 'NUM_LNP_P', 'C', 254, 0, 'NUM_LNP_P');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 32, 'FIO_INSP', 'C', 254, 0, 'FIO_INSP');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 33, 'REG_TIME', 'C', 254, 0, 'REG_TIME');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 34, 'D_TOVAR', 'C', 254, 0, 'D_TOVAR');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 35, 'KODT_PD', 'C', 254, 0, 'KODT_PD');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 36, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 37, 'G221_DBUK', 'C', 254, 0, 'G221_DBUK');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 38, 'G42_DELIV', 'C', 254, 0, 'G42_DELIV');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 39, 'G35_DELIV', 'C', 254, 0, 'G35_DELIV');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 40, 'G33_DELIV', 'C', 254, 0, 'G33_DELIV');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 41, 'G312_DELIV', 'C', 254, 0, 'G312_DELIV');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 42, 'G221_DELIV', 'C', 254, 0, 'G221_DELIV');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 43, 'NETTO', 'C', 254, 0, 'NETTO');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 44, 'G3161', 'C', 254, 0, 'G3161');
INSERT INTO DiskFieldMaps VALUES ('MIG_GDS', 45, 'N_TD', 'C', 254, 0, 'N_TD');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 1, 'G32', 'C', 254, 0, 'G32');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 2, 'N_LOADREQ', 'C', 254, 0, 'N_LOADREQ');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 3, 'D_LOADREQ', 'C', 254, 0, 'D_LOADREQ');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 4, 'SHIPNAME', 'C', 254, 0, 'SHIPNAME');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 5, 'G35_GTD', 'C', 254, 0, 'G35_GTD');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 6, 'PRIM', 'C', 254, 0, 'PRIM');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 7, 'N_LNP_OUT', 'C', 254, 0, 'N_LNP_OUT');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 8, 'CUSTOM_OUT', 'C', 254, 0, 'CUSTOM_OUT');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 9, 'G37', 'C', 254, 0, 'G37');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 10, 'MDP_LIST_N', 'C', 254, 0, 'MDP_LIST_N');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 11, 'G07_NMDP', 'C', 254, 0, 'G07_NMDP');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 12, 'G53T', 'C', 254, 0, 'G53T');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 13, 'DATA_OFF', 'C', 254, 0, 'DATA_OFF');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 14, 'G45', 'C', 254, 0, 'G45');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 15, 'G3161', 'C', 254, 0, 'G3161');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 16, 'G32_DKDMDP', 'C', 254, 0, 'G32_DKDMDP');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 17, 'G33', 'C', 254, 0, 'G33');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 18, 'G35', 'C', 254, 0, 'G35');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 19, 'NTRANS', 'C', 254, 0, 'NTRANS');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 20, 'G312', 'C', 254, 0, 'G312');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 21, 'TC_COUNTRY', 'C', 254, 0, 'TC_COUNTRY');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 22, 'TC_ABC2', 'C', 254, 0, 'TC_ABC2');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 23, 'G442', 'C', 254, 0, 'G442');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 24, 'G442D', 'C', 254, 0, 'G442D');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 25, 'G38', 'C', 254, 0, 'G38');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 26, 'G41A', 'C', 254, 0, 'G41A');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 27, 'G315A', 'C', 254, 0, 'G315A');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 28, 'VIDTRANS', 'C', 254, 0, 'VIDTRANS');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 29, 'D_RETURN', 'C', 254, 0, 'D_RETURN');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 30, 'N_RETURN', 'C', 254, 0, 'N_RETURN');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 31, 'CUSTOM_LNP', 'C', 254, 0, 'CUSTOM_LNP');
INSERT INTO DiskFieldMaps VALUES ('MIG_PGDS8', 32, 'ID_PPP', 'C', 254, 0, 'ID_PPP');
INSERT INTO StoredQueries VALUES ('миграция TIR_XX', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''MIG_TIR_XX'' ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('миграция TIR6', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''MIG_TIR6'' ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('миграция PRIL6', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''MIG_PRIL6'' ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('миграция PRIL8', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''MIG_PRIL8'' ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('миграция PGDS и GDS', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''MIG_GDS'' ORDER BY Ord');
INSERT INTO StoredQueries VALUES ('миграция PGDS8', 'SELECT DbfField AS FieldIn, ArcField AS FieldOut FROM DiskFieldMaps WHERE MapName = ''MIG_PGDS8'' ORDER BY Ord');

-- Classifier descriptors: which classifier a box opens on F4 and which boxes a chosen row fills.
-- A row is found by FormName (the form's caller name in upper case; both editions of the transit
-- declaration answer QENPRIMFORMNEW, the other document pages share the pseudo-form DOST, the main
-- window's classifier menu is NO_FORM), ObjectName (empty: any data source of the form) and
-- ObjectDataField (the box's column, or the name a box rule asks for). ClfFields lists, in the order
-- of the classifier's columns, the boxes that take them; an empty name takes nothing. A body that
-- begins with "@" names a picker of its own: "@ПРЕДПРИЯТИЯ" answers a firm's NAME, ADDRESS, OKPO,
-- INN, CODE, OKATO, OGRN, BROKERCODE, BROKERDATE, REG_CARD_N, REG_CARD_D, ISREG, KPP, INOFIRMID,
-- COUNTRYCODE, COUNTRYNAME, DOCCODE, DOCNAME, DOCSERIA, DOCNUMBER, DOCORG, DOCDATE, ITN, TRANSPLICNO,
-- TRANSPLICDATE, POSTINDEX, REGION, CITY, STREET, HOME, STREETANDHOME ... in this order, and ClfType
-- picks its list (1: foreign firms on an import or transit document, 2: on an export or transit
-- document; 4 brokers, 8 carriers, 16 principals, 64 senders, 128 receivers); "@ВАЛЮТА" answers
-- CODE, NAME, COURSE, DATE, ABBR, KOL.
-- Bodies are Jet SQL on the reference database; the second list of a row (AltClfBody) keeps the
-- closed entries as well. Date boxes have no row: F4 there opens the calendar.
CREATE TABLE CLASSIF_QEN (
  ID INTEGER PRIMARY KEY,
  FormName VARCHAR(64) COLLATE JETNOCASE NOT NULL,
  ObjectName VARCHAR(64) COLLATE JETNOCASE,
  ObjectDataField VARCHAR(64) COLLATE JETNOCASE,
  AutoEnrich BOOLEAN DEFAULT 0,
  ClfFields VARCHAR(255) COLLATE JETNOCASE,
  HiddenFieldsOnForm VARCHAR(255) COLLATE JETNOCASE,
  DisabledFieldsOnForm VARCHAR(255) COLLATE JETNOCASE,
  ClfBody TEXT COLLATE JETNOCASE,
  ClfBodyNew TEXT COLLATE JETNOCASE,
  ClfCaption VARCHAR(100) COLLATE JETNOCASE,
  AltClfBody TEXT COLLATE JETNOCASE,
  AltClfBodyNew TEXT COLLATE JETNOCASE,
  AltClfCaption VARCHAR(100) COLLATE JETNOCASE,
  FooterDataField VARCHAR(64) COLLATE JETNOCASE,
  VisFieldsCount SMALLINT DEFAULT 0,
  FormCaption VARCHAR(100) COLLATE JETNOCASE,
  isArcQuery BOOLEAN DEFAULT 0,
  AltDbName VARCHAR(255) COLLATE JETNOCASE,
  AllowAddNew BOOLEAN DEFAULT 0,
  ClfType BYTE DEFAULT 0,
  RestoreDataProcName VARCHAR(64) COLLATE JETNOCASE
);
CREATE INDEX CLASSIF_QEN_KEY ON CLASSIF_QEN (FormName, ObjectDataField);

-- Look-up columns of a classifier's browser (clf_fld of RecordSource in database DataBaseName, found by
-- the JoinOn template over the browser's row), or, with a number in clf_fld, the columns of that
-- descriptor as well; UpdateConstant: the text that every row the user adds gets in clf_fld.
CREATE TABLE CLASSIF_QEN_JOINS (
  Counter INTEGER PRIMARY KEY,
  clf_id INTEGER NOT NULL,
  clf_fld VARCHAR(64) COLLATE JETNOCASE,
  RecordSource VARCHAR(255) COLLATE JETNOCASE,
  DataBaseName VARCHAR(255) COLLATE JETNOCASE,
  JoinOn VARCHAR(255) COLLATE JETNOCASE,
  Caption VARCHAR(100) COLLATE JETNOCASE,
  UpdateConstant VARCHAR(255) COLLATE JETNOCASE
);
CREATE INDEX CLASSIF_QEN_JOINS_clf_id ON CLASSIF_QEN_JOINS (clf_id);

-- The transit declaration (both editions): box 2, the consignor, from the senders; the address and the
-- identity card of the XML view are written even while the view hides them. Its card's date is a date box.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  SELECT 100 + column1, 'QENPRIMFORMNEW', column2,
    'G022;G023;G021;M021;;;SenderOgrn;;;;;;KPP;;G02_CountryCode;G02_CountryName;G02_PersCardCode;G02_PersCardName;G02_PersCardSeries;G02_PersCardNum;G02_PersCardOrg;G02_PersCardDate;;;;G02_PostalCode;G02_Region;G02_City;;;G02_StreetHouse',
    ';G02_PostalCode;G02_CountryCode;G02_CountryName;G02_Region;G02_City;G02_StreetHouse;G02_PersCardCode;G02_PersCardName;G02_PersCardSeries;G02_PersCardNum;G02_PersCardOrg;G02_PersCardDate;',
    '@ПРЕДПРИЯТИЯ', 'Отправители', 65
  FROM (VALUES (0, 'G022'), (1, 'G023'), (2, 'M021'), (3, 'G021'), (4, 'SenderOgrn'), (5, 'KPP'),
    (6, 'G02_PostalCode'), (7, 'G02_Region'), (8, 'G02_City'), (9, 'G02_StreetHouse'), (10, 'G02_PersCardCode'),
    (11, 'G02_PersCardName'), (12, 'G02_PersCardSeries'), (13, 'G02_PersCardNum'), (14, 'G02_PersCardOrg'));

-- Box 8, the consignee, from the receivers.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  SELECT 120 + column1, 'QENPRIMFORMNEW', column2,
    'G082;G083;G081;M081;;;ReceivOgrn;;;;;;KPP_RECEIV;;G08_CountryCode;G08_CountryName;G08_PersCardCode;G08_PersCardName;G08_PersCardSeries;G08_PersCardNum;G08_PersCardOrg;G08_PersCardDate;;;;G08_PostalCode;G08_Region;G08_City;;;G08_StreetHouse',
    ';G08_PostalCode;G08_CountryCode;G08_CountryName;G08_Region;G08_City;G08_StreetHouse;G08_PersCardCode;G08_PersCardName;G08_PersCardSeries;G08_PersCardNum;G08_PersCardOrg;G08_PersCardDate;',
    '@ПРЕДПРИЯТИЯ', 'Получатели', 130
  FROM (VALUES (0, 'G082'), (1, 'G083'), (2, 'M081'), (3, 'G081'), (4, 'ReceivOgrn'), (5, 'KPP_RECEIV'),
    (6, 'G08_PostalCode'), (7, 'G08_Region'), (8, 'G08_City'), (9, 'G08_StreetHouse'), (10, 'G08_PersCardCode'),
    (11, 'G08_PersCardName'), (12, 'G08_PersCardSeries'), (13, 'G08_PersCardNum'), (14, 'G08_PersCardOrg'));

-- Countries of the addresses of boxes 2, 8, 14 and the principal: letters and name.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (140, 'QENPRIMFORMNEW', 'G02_CountryCode', 'G02_CountryCode;G02_CountryName',
    ';G02_CountryCode;G02_CountryName;', 'SELECT ABC2, KRNAIM, KOD FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KRNAIM, KOD FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (141, 'QENPRIMFORMNEW', 'G02_CountryName', 'G02_CountryName;G02_CountryCode',
    ';G02_CountryCode;G02_CountryName;', 'SELECT KRNAIM, ABC2, KOD FROM [oksmt now] ORDER BY KRNAIM', 'Действующие',
    'SELECT KRNAIM, ABC2, KOD FROM OKSMT ORDER BY KRNAIM', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (142, 'QENPRIMFORMNEW', 'G08_CountryCode', 'G08_CountryCode;G08_CountryName',
    ';G08_CountryCode;G08_CountryName;', 'SELECT ABC2, KRNAIM, KOD FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KRNAIM, KOD FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (143, 'QENPRIMFORMNEW', 'G08_CountryName', 'G08_CountryName;G08_CountryCode',
    ';G08_CountryCode;G08_CountryName;', 'SELECT KRNAIM, ABC2, KOD FROM [oksmt now] ORDER BY KRNAIM', 'Действующие',
    'SELECT KRNAIM, ABC2, KOD FROM OKSMT ORDER BY KRNAIM', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (144, 'QENPRIMFORMNEW', 'G14_CountryCode', 'G14_CountryCode;G14_CountryName',
    ';G14_CountryCode;G14_CountryName;', 'SELECT ABC2, KRNAIM, KOD FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KRNAIM, KOD FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (145, 'QENPRIMFORMNEW', 'G14_CountryName', 'G14_CountryName;G14_CountryCode',
    ';G14_CountryCode;G14_CountryName;', 'SELECT KRNAIM, ABC2, KOD FROM [oksmt now] ORDER BY KRNAIM', 'Действующие',
    'SELECT KRNAIM, ABC2, KOD FROM OKSMT ORDER BY KRNAIM', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (146, 'QENPRIMFORMNEW', 'FA_CountryCode', 'FA_CountryCode;FA_CountryName',
    ';FA_CountryCode;FA_CountryName;', 'SELECT ABC2, KRNAIM, KOD FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KRNAIM, KOD FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (147, 'QENPRIMFORMNEW', 'FA_CountryName', 'FA_CountryName;FA_CountryCode',
    ';FA_CountryCode;FA_CountryName;', 'SELECT KRNAIM, ABC2, KOD FROM [oksmt now] ORDER BY KRNAIM', 'Действующие',
    'SELECT KRNAIM, ABC2, KOD FROM OKSMT ORDER BY KRNAIM', 'Все, включая исключённые', 'Страны');

-- Box 15, the country of dispatch, and box 17, the country of destination: code, letters and name,
-- each box listing the countries by what it holds.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (150, 'QENPRIMFORMNEW', 'G15C', 'G15C;G15C_ABC2;G15',
    'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD', 'Действующие',
    'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (151, 'QENPRIMFORMNEW', 'G15C_ABC2', 'G15C_ABC2;G15C;G15',
    'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (152, 'QENPRIMFORMNEW', 'G15', 'G15;G15C;G15C_ABC2',
    'SELECT KRNAIM, KOD, ABC2 FROM [oksmt now] ORDER BY KRNAIM', 'Действующие',
    'SELECT KRNAIM, KOD, ABC2 FROM OKSMT ORDER BY KRNAIM', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (153, 'QENPRIMFORMNEW', 'G17C', 'G17C;G17C_ABC2;G17B',
    'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD', 'Действующие',
    'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (154, 'QENPRIMFORMNEW', 'G17C_ABC2', 'G17C_ABC2;G17C;G17B',
    'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (155, 'QENPRIMFORMNEW', 'G17B', 'G17B;G17C;G17C_ABC2',
    'SELECT KRNAIM, KOD, ABC2 FROM [oksmt now] ORDER BY KRNAIM', 'Действующие',
    'SELECT KRNAIM, KOD, ABC2 FROM OKSMT ORDER BY KRNAIM', 'Все, включая исключённые', 'Страны');

-- Boxes 18 and 21, the nationality of the means of transport at departure and at the border; box 34,
-- the country of origin of the goods item; the country of the carrier in box 50: code and letters.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (160, 'QENPRIMFORMNEW', 'G182', 'G182;G182_ABC2', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD',
    'Действующие', 'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (161, 'QENPRIMFORMNEW', 'G182_ABC2', 'G182_ABC2;G182',
    'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (162, 'QENPRIMFORMNEW', 'G212', 'G212;G212_ABC2', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD',
    'Действующие', 'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (163, 'QENPRIMFORMNEW', 'G212_ABC2', 'G212_ABC2;G212',
    'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (164, 'QENPRIMFORMNEW', 'G34', 'G34;G34_ABC2', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD',
    'Действующие', 'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (165, 'QENPRIMFORMNEW', 'G34_ABC2', 'G34_ABC2;G34',
    'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (166, 'QENPRIMFORMNEW', 'CNTRYDRIVE', 'CNTRYDRIVE;DRIVE_ABC2',
    'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD', 'Действующие',
    'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (167, 'QENPRIMFORMNEW', 'DRIVE_ABC2', 'DRIVE_ABC2;CNTRYDRIVE',
    'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');

-- Letters of a country alone: the country of the delivery office, of the expected arrival and of the
-- export declaration of the pre-arrival information.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  SELECT 170 + column1, 'QENPRIMFORMNEW', column2, column2,
    'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны'
  FROM (VALUES (0, 'DeliveryCustomsCountryCode'), (1, 'PiArrivalCountryCode'), (2, 'PiExpCountry'));

-- Boxes 22 and 23: the invoice currency, its letters and its rate; the currency of the goods item's invoice.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  SELECT 175 + column1, 'QENPRIMFORMNEW', column2, 'G221;;G23;;G221_BUK', '@ВАЛЮТА', 'Валюты'
  FROM (VALUES (0, 'G221'), (1, 'G221_BUK'), (2, 'G23'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (178, 'QENPRIMFORMNEW', 'InvcCostCode', 'InvcCostCode', '@ВАЛЮТА', 'Валюты');

-- Boxes 25 and 26: the mode of transport at the border and inland.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FormCaption)
  SELECT 180 + column1, 'QENPRIMFORMNEW', column2, column2, 'SELECT KOD, NAIM FROM [TRANSPORT] ORDER BY KOD',
    'SELECT KOD, NAIM FROM [TRANSPORT New] ORDER BY KOD', 'Виды транспорта'
  FROM (VALUES (0, 'G251'), (1, 'G26'));

-- Box 33: the commodity code of the goods item.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (185, 'QENPRIMFORMNEW', 'G33', 'G33', '@КОДЫ ТНВЭД', 'Коды ТН ВЭД');

-- Box 41 and the supplementary unit of box 31: the unit's code and its short name.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FooterDataField, FormCaption)
  VALUES (186, 'QENPRIMFORMNEW', 'G41A', 'G41A;G317A', 'SELECT KOD, KRNAIM, NAIM FROM EDIZM ORDER BY KOD',
    'SELECT KOD, KRNAIM, NAIM FROM [EDIZM New] ORDER BY KOD', 'NAIM', 'Единицы измерения');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FooterDataField, FormCaption)
  VALUES (187, 'QENPRIMFORMNEW', 'G317A', 'G317A;G41A', 'SELECT KRNAIM, KOD, NAIM FROM EDIZM ORDER BY KRNAIM',
    'SELECT KRNAIM, KOD, NAIM FROM [EDIZM New] ORDER BY KRNAIM', 'NAIM', 'Единицы измерения');

-- Box 50: the principal from the principals (its address and card as in box 2); the carrier from the
-- carriers, also asked for by the carrier boxes' rule under the name G501.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  SELECT 190 + column1, 'QENPRIMFORMNEW', column2,
    'FAGENTNAME;FAGENTADDR;;FA_INN;;;FA_OGRN;;;;;;FA_KPP;;FA_CountryCode;FA_CountryName;FA_PersCardCode;FA_PersCardName;FA_PersCardSeries;FA_PersCardNum;FA_PersCardOrg;FA_PersCardDate;;;;FA_PostalCode;FA_Region;FA_City;;;FA_StreetHouse',
    ';FA_PostalCode;FA_CountryCode;FA_CountryName;FA_Region;FA_City;FA_StreetHouse;FA_PersCardCode;FA_PersCardName;FA_PersCardSeries;FA_PersCardNum;FA_PersCardOrg;FA_PersCardDate;',
    '@ПРЕДПРИЯТИЯ', 'Принципалы', 16
  FROM (VALUES (0, 'FAGENTNAME'), (1, 'FAGENTADDR'), (2, 'FA_INN'), (3, 'FA_KPP'), (4, 'FA_OGRN'),
    (5, 'FA_PostalCode'), (6, 'FA_Region'), (7, 'FA_City'), (8, 'FA_StreetHouse'), (9, 'FA_PersCardCode'),
    (10, 'FA_PersCardName'), (11, 'FA_PersCardSeries'), (12, 'FA_PersCardNum'), (13, 'FA_PersCardOrg'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  VALUES (204, 'QENPRIMFORMNEW', 'G501',
    'G501;G502;;INN_DRIVER;;;DRIVEROGRN;;;;;;KPP_DRIVER;;;;;;;;;;DRIVERITN;;;G14_PostalCode;G14_Region;G14_City;;;G14_StreetHouse',
    ';G14_PostalCode;G14_Region;G14_City;G14_StreetHouse;', '@ПРЕДПРИЯТИЯ', 'Перевозчики', 8);

-- Box 53, the office of destination: code and short name; the office of departure.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (210, 'QENPRIMFORMNEW', 'G531', 'G531;G53',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (211, 'QENPRIMFORMNEW', 'G53', 'G53;G531',
    'SELECT NAM1T, CODE, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY NAM1T', 'Действующие',
    'SELECT NAM1T, CODE, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY NAM1T', 'Все, включая закрытые',
    'ADRTAM', 'Таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (212, 'QENPRIMFORMNEW', 'CODELNP_O', 'CODELNP_O',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы');

-- The place of delivery: the office's code, name, address and telephone; the expected arrival office.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  SELECT 215 + column1, 'QENPRIMFORMNEW', column2, 'GA3;GA1;A_PLACE;GA2',
    'SELECT CODE, NAM1T, ADRTAM, TELEFON, NamT, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, ADRTAM, TELEFON, NamT, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы'
  FROM (VALUES (0, 'GA3'), (1, 'A_PLACE'), (2, 'GA2'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (218, 'QENPRIMFORMNEW', 'GA1', 'GA1;GA3;A_PLACE;GA2',
    'SELECT NAM1T, CODE, ADRTAM, TELEFON, NamT, STRANA2 FROM KTAM1actual ORDER BY NAM1T', 'Действующие',
    'SELECT NAM1T, CODE, ADRTAM, TELEFON, NamT, STRANA2 FROM KTAM1 ORDER BY NAM1T', 'Все, включая закрытые',
    'ADRTAM', 'Таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (219, 'QENPRIMFORMNEW', 'PiArrivalPlaceCode', 'PiArrivalPlaceCode;;;;;PiArrivalCountryCode',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы');

-- Stations of destination and departure: code and name with the office that serves the station (its
-- "Код таможни" leads the box-53 rule); the names RAILWAYST_SPEC and STATIONOFF_SPEC, which the
-- station rule asks for on the foreign side, list every station with its railway and country.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  SELECT 220 + column1, 'QENPRIMFORMNEW', column2, 'RAILWAYST;RWSName',
    'SELECT s.KOD5 AS [Код станции], s.NewName AS [Станция], g.[Код таможни], g.[Код страны таможни] FROM stations5_actual AS s LEFT JOIN [gd_stations customs] AS g ON g.KOD = s.KOD5 ORDER BY s.NewName',
    'Действующие',
    'SELECT s.KOD5 AS [Код станции], s.NewName AS [Станция], g.[Код таможни], g.[Код страны таможни] FROM stations5 AS s LEFT JOIN [gd_stations customs] AS g ON g.KOD = s.KOD5 ORDER BY s.NewName',
    'Все, включая закрытые', 'Станции'
  FROM (VALUES (0, 'RAILWAYST'), (1, 'RWSName'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  SELECT 222 + column1, 'QENPRIMFORMNEW', column2, 'STATIONOFF;StOFFName',
    'SELECT s.KOD5 AS [Код станции], s.NewName AS [Станция], g.[Код таможни], g.[Код страны таможни] FROM stations5_actual AS s LEFT JOIN [gd_stations customs] AS g ON g.KOD = s.KOD5 ORDER BY s.NewName',
    'Действующие',
    'SELECT s.KOD5 AS [Код станции], s.NewName AS [Станция], g.[Код таможни], g.[Код страны таможни] FROM stations5 AS s LEFT JOIN [gd_stations customs] AS g ON g.KOD = s.KOD5 ORDER BY s.NewName',
    'Все, включая закрытые', 'Станции'
  FROM (VALUES (0, 'STATIONOFF'), (1, 'StOFFName'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (224, 'QENPRIMFORMNEW', 'RAILWAYST_SPEC', 'RAILWAYST;RWSName',
    'SELECT KOD5 AS [Код станции], NewName AS [Станция], LandId, RoadId FROM stations5_actual ORDER BY NewName',
    'Действующие',
    'SELECT KOD5 AS [Код станции], NewName AS [Станция], LandId, RoadId FROM stations5 ORDER BY NewName',
    'Все, включая закрытые', 'Железнодорожные станции');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (225, 'QENPRIMFORMNEW', 'STATIONOFF_SPEC', 'STATIONOFF;StOFFName',
    'SELECT KOD5 AS [Код станции], NewName AS [Станция], LandId, RoadId FROM stations5_actual ORDER BY NewName',
    'Действующие',
    'SELECT KOD5 AS [Код станции], NewName AS [Станция], LandId, RoadId FROM stations5 ORDER BY NewName',
    'Все, включая закрытые', 'Железнодорожные станции');

-- The IE015 declaration: offices of departure and destination and the offices of transit (grid).
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  SELECT 300 + column1, 'IE15FORM', column2, column2,
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы'
  FROM (VALUES (0, 'DPRTCUSTID'), (1, 'DSTNCUSTID'), (2, 'REFNUM'));

-- Countries by their letters: destination, dispatch, nationality of the means of transport, the parties'
-- countries and the countries of the guarantees' limitations (both grids).
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  SELECT 305 + column1, 'IE15FORM', column2, column2, 'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2',
    'Действующие', 'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны'
  FROM (VALUES (0, 'DH_DSTCNTR'), (1, 'DH_EXPCNT'), (2, 'DH_DPRTNTL'), (3, 'DH_CRSSNTN'), (4, 'CNORCNTRY'),
    (5, 'CNEECNTRY'), (6, 'PRCPCNTRY'), (7, 'COUNTRY'));

-- Modes of transport inland, at the border and crossing the border.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FormCaption)
  SELECT 315 + column1, 'IE15FORM', column2, column2, 'SELECT KOD, NAIM FROM [TRANSPORT] ORDER BY KOD',
    'SELECT KOD, NAIM FROM [TRANSPORT New] ORDER BY KOD', 'Виды транспорта'
  FROM (VALUES (0, 'DH_INLANDT'), (1, 'DH_ATBORD'), (2, 'DH_CRSSTRT'));

-- The consignor, the consignee and the principal from the firms; their tax codes are written also while
-- the optional fields are hidden. The authorised consignee and the representative.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  SELECT 320 + column1, 'IE15FORM', column2,
    'CNORNAME;;;CNORINN;;;;;;;;;CNORKPP;;CNORCNTRY;;;;;;;;;;;CNORPSTCOD;;CNORCITY;;;CNORSTREET', ';CNORINN;CNORKPP;',
    '@ПРЕДПРИЯТИЯ', 'Отправители', 65
  FROM (VALUES (0, 'CNORNAME'), (1, 'CNORCITY'), (2, 'CNORPSTCOD'), (3, 'CNORSTREET'), (4, 'CNORINN'),
    (5, 'CNORKPP'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  SELECT 326 + column1, 'IE15FORM', column2,
    'CNEENAME;;;CNEEINN;;;;;;;;;CNEEKPP;;CNEECNTRY;;;;;;;;;;;CNEEPSTCOD;;CNEECITY;;;CNEESTREET', ';CNEEINN;CNEEKPP;',
    '@ПРЕДПРИЯТИЯ', 'Получатели', 130
  FROM (VALUES (0, 'CNEENAME'), (1, 'CNEECITY'), (2, 'CNEEPSTCOD'), (3, 'CNEESTREET'), (4, 'CNEEINN'),
    (5, 'CNEEKPP'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  SELECT 332 + column1, 'IE15FORM', column2,
    'PRCPNAME;;;PRCPINN;;;;;;;;;PRCPKPP;;PRCPCNTRY;;;;;;;;;;;PRCPPSTCOD;;PRCPCITY;;;PRCPSTREET', ';PRCPINN;PRCPKPP;',
    '@ПРЕДПРИЯТИЯ', 'Принципалы', 16
  FROM (VALUES (0, 'PRCPNAME'), (1, 'PRCPCITY'), (2, 'PRCPPSTCOD'), (3, 'PRCPSTREET'), (4, 'PRCPINN'),
    (5, 'PRCPKPP'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  SELECT 338 + column1, 'IE15FORM', column2, ';;;ACNSEEINN;;;;;;;;;ACNSEEKPP', ';ACNSEEINN;ACNSEEKPP;',
    '@ПРЕДПРИЯТИЯ', 'Получатели', 130
  FROM (VALUES (0, 'ACNSEEINN'), (1, 'ACNSEEKPP'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (340, 'IE15FORM', 'REPR_NAME', 'REPR_NAME', '@ПРЕДПРИЯТИЯ', 'Таможенные представители', 4);

-- The IE015 goods window: the commodity code, the countries of dispatch and destination (goods grid)
-- and of export (special conditions), the kind of package, the goods item's consignor and consignee.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (350, 'IE15CARGOFORM', 'COMCODE', 'COMCODE', '@КОДЫ ТНВЭД', 'Коды ТН ВЭД');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  SELECT 351 + column1, 'IE15CARGOFORM', column2, column2, 'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2',
    'Действующие', 'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны'
  FROM (VALUES (0, 'DISPCNTRY'), (1, 'DSTNCNTRY'), (2, 'EXPFROMCOUNTRY'), (3, 'CNORCNTRY'), (4, 'CNEECNTRY'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (356, 'IE15CARGOFORM', 'PACKKIND', 'PACKKIND', 'SELECT CODE, NAMERUS FROM [IE15_PACKAGE New] ORDER BY CODE',
    'Виды упаковки');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  SELECT 357 + column1, 'IE15CARGOFORM', column2,
    'CNORNAME;;;CNORINN;;;;;;;;;CNORKPP;;CNORCNTRY;;;;;;;;;;;CNORPSTCOD;;CNORCITY;;;CNORSTREET', ';CNORINN;CNORKPP;',
    '@ПРЕДПРИЯТИЯ', 'Отправители', 65
  FROM (VALUES (0, 'CNORNAME'), (1, 'CNORCITY'), (2, 'CNORPSTCOD'), (3, 'CNORSTREET'), (4, 'CNORINN'),
    (5, 'CNORKPP'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, HiddenFieldsOnForm, ClfBody, FormCaption, ClfType)
  SELECT 363 + column1, 'IE15CARGOFORM', column2,
    'CNEENAME;;;CNEEINN;;;;;;;;;CNEEKPP;;CNEECNTRY;;;;;;;;;;;CNEEPSTCOD;;CNEECITY;;;CNEESTREET', ';CNEEINN;CNEEKPP;',
    '@ПРЕДПРИЯТИЯ', 'Получатели', 130
  FROM (VALUES (0, 'CNEENAME'), (1, 'CNEECITY'), (2, 'CNEEPSTCOD'), (3, 'CNEESTREET'), (4, 'CNEEINN'),
    (5, 'CNEEKPP'));

-- The goods list of a transit declaration: its currency box and the commodity code and units of its grid.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (400, 'DECLGOODSFORM', 'G221', 'G221', '@ВАЛЮТА', 'Валюты');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (401, 'DECLGOODSFORM', 'G33', 'G33', '@КОДЫ ТНВЭД', 'Коды ТН ВЭД');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FooterDataField, FormCaption)
  VALUES (402, 'DECLGOODSFORM', 'G41A', 'G41A;G317A', 'SELECT KOD, KRNAIM, NAIM FROM EDIZM ORDER BY KOD',
    'SELECT KOD, KRNAIM, NAIM FROM [EDIZM New] ORDER BY KOD', 'NAIM', 'Единицы измерения');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FooterDataField, FormCaption)
  VALUES (403, 'DECLGOODSFORM', 'G317A', 'G317A;G41A', 'SELECT KRNAIM, KOD, NAIM FROM EDIZM ORDER BY KRNAIM',
    'SELECT KRNAIM, KOD, NAIM FROM [EDIZM New] ORDER BY KRNAIM', 'NAIM', 'Единицы измерения');

-- The document pages (TIR carnets, destination and export pages) under the pseudo-form DOST: countries by
-- code and letters, and by letters alone.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (500, 'DOST', 'G15C', 'G15C;G15C_ABC2', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD',
    'Действующие', 'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (501, 'DOST', 'G15C_ABC2', 'G15C_ABC2;G15C', 'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2',
    'Действующие', 'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (502, 'DOST', 'G17C', 'G17C;G17C_ABC2', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD',
    'Действующие', 'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (503, 'DOST', 'G17C_ABC2', 'G17C_ABC2;G17C', 'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2',
    'Действующие', 'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (504, 'DOST', 'G17A', 'G17A;G17A_ABC2', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD',
    'Действующие', 'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (505, 'DOST', 'G17A_ABC2', 'G17A_ABC2;G17A', 'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2',
    'Действующие', 'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (506, 'DOST', 'KODS_PT', 'KODS_PT;KODS_ABC2', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD',
    'Действующие', 'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (507, 'DOST', 'KODS_ABC2', 'KODS_ABC2;KODS_PT', 'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2',
    'Действующие', 'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (508, 'DOST', 'TC_COUNTRY', 'TC_COUNTRY;TC_ABC2', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD',
    'Действующие', 'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (509, 'DOST', 'TC_ABC2', 'TC_ABC2;TC_COUNTRY', 'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2',
    'Действующие', 'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (510, 'DOST', 'CNTRYDRIVE', 'CNTRYDRIVE;DRIVE_ABC2',
    'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD', 'Действующие',
    'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (511, 'DOST', 'DRIVE_ABC2', 'DRIVE_ABC2;CNTRYDRIVE',
    'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2', 'Действующие',
    'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (512, 'DOST', 'G182_212', 'G182_212;G182_ABC2', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD',
    'Действующие', 'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (513, 'DOST', 'G182_ABC2', 'G182_ABC2;G182_212', 'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2',
    'Действующие', 'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  SELECT 514 + column1, 'DOST', column2, column2, 'SELECT ABC2, KOD, KRNAIM FROM [oksmt now] ORDER BY ABC2',
    'Действующие', 'SELECT ABC2, KOD, KRNAIM FROM OKSMT ORDER BY ABC2', 'Все, включая исключённые', 'Страны'
  FROM (VALUES (0, 'Dest_CountryCode'), (1, 'Csgnor_CountryCode'), (2, 'Csgnee_CountryCode'),
    (3, 'Csgnee1_CountryCode'), (4, 'Csgnee2_CountryCode'), (5, 'Csgnee3_CountryCode'), (6, 'Princ_CountryCode'),
    (7, 'DriverPersCountryCode'), (8, 'PiArrivalCountryCode'), (9, 'PiExpCountry'));

-- Customs offices: the first office of destination (code and name) and the second and third of a TIR
-- carnet, the place of delivery (the post's code and its address), the office of departure (code and name),
-- the office that ordered the delivery, the offices of the inspectors' stamps, of the confirmation of
-- delivery, of the border post and of exit, and the expected arrival office.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (530, 'DOST', 'G531', 'G531;G53',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (531, 'DOST', 'G53', 'G53;G531',
    'SELECT NAM1T, CODE, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY NAM1T', 'Действующие',
    'SELECT NAM1T, CODE, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY NAM1T', 'Все, включая закрытые',
    'ADRTAM', 'Таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  SELECT 532 + column1, 'DOST', column2, 'GA3;;GA1',
    'SELECT CODE, NAM1T, ADRTAM, TELEFON, NamT, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, ADRTAM, TELEFON, NamT, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы'
  FROM (VALUES (0, 'GA3'), (1, 'GA1'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (534, 'DOST', 'KODT_OTPR', 'KODT_OTPR;TAM_OTPR',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (535, 'DOST', 'TAM_OTPR', 'TAM_OTPR;KODT_OTPR',
    'SELECT NAM1T, CODE, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY NAM1T', 'Действующие',
    'SELECT NAM1T, CODE, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY NAM1T', 'Все, включая закрытые',
    'ADRTAM', 'Таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  SELECT 536 + column1, 'DOST', column2, column2,
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы'
  FROM (VALUES (0, 'CUSTCODES'), (1, 'CUSTCODET'), (2, 'DREAM_G531'), (3, 'CSTARRIVAL'), (4, 'CODELNP_O'),
    (5, 'CODELNP_P'), (6, 'KODT_PD'), (7, 'CUSTOMPOST'), (8, 'CUSTOM_OUT'), (9, 'CUSTOM_LNP'),
    (10, 'PiArrivalPlaceCode'));

-- Stations: the station of destination brings the office that serves it ("Код таможни") for the
-- delivery office rule.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (550, 'DOST', 'RAILWAYST', 'RAILWAYST',
    'SELECT s.KOD5 AS [Код станции], s.NewName AS [Станция], g.[Код таможни], g.[Код страны таможни] FROM stations5_actual AS s LEFT JOIN [gd_stations customs] AS g ON g.KOD = s.KOD5 ORDER BY s.NewName',
    'Действующие',
    'SELECT s.KOD5 AS [Код станции], s.NewName AS [Станция], g.[Код таможни], g.[Код страны таможни] FROM stations5 AS s LEFT JOIN [gd_stations customs] AS g ON g.KOD = s.KOD5 ORDER BY s.NewName',
    'Все, включая закрытые', 'Станции');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (551, 'DOST', 'STATIONOFF', 'STATIONOFF',
    'SELECT s.KOD5 AS [Код станции], s.NewName AS [Станция], g.[Код таможни], g.[Код страны таможни] FROM stations5_actual AS s LEFT JOIN [gd_stations customs] AS g ON g.KOD = s.KOD5 ORDER BY s.NewName',
    'Действующие',
    'SELECT s.KOD5 AS [Код станции], s.NewName AS [Станция], g.[Код таможни], g.[Код страны таможни] FROM stations5 AS s LEFT JOIN [gd_stations customs] AS g ON g.KOD = s.KOD5 ORDER BY s.NewName',
    'Все, включая закрытые', 'Станции');

-- Currencies of the goods, modes of transport, units and commodity codes.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (555, 'DOST', 'G221', 'G221;;;;G221_BUK', '@ВАЛЮТА', 'Валюты');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (556, 'DOST', 'G221_BUK', 'G221;;;;G221_BUK', '@ВАЛЮТА', 'Валюты');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (557, 'DOST', 'G221_DELIV', 'G221_DELIV;;;;G221_DBUK', '@ВАЛЮТА', 'Валюты');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (558, 'DOST', 'G221_DBUK', 'G221_DELIV;;;;G221_DBUK', '@ВАЛЮТА', 'Валюты');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FormCaption)
  VALUES (559, 'DOST', 'G26', 'G26', 'SELECT KOD, NAIM FROM [TRANSPORT] ORDER BY KOD',
    'SELECT KOD, NAIM FROM [TRANSPORT New] ORDER BY KOD', 'Виды транспорта');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FormCaption)
  VALUES (560, 'DOST', 'VIDTRANS', 'VIDTRANS', 'SELECT KOD, NAIM FROM [TRANSPORT] ORDER BY KOD',
    'SELECT KOD, NAIM FROM [TRANSPORT New] ORDER BY KOD', 'Виды транспорта');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FooterDataField, FormCaption)
  VALUES (561, 'DOST', 'G41A', 'G41A', 'SELECT KOD, KRNAIM, NAIM FROM EDIZM ORDER BY KOD',
    'SELECT KOD, KRNAIM, NAIM FROM [EDIZM New] ORDER BY KOD', 'NAIM', 'Единицы измерения');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (562, 'DOST', 'G33', 'G33', '@КОДЫ ТНВЭД', 'Коды ТН ВЭД');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (563, 'DOST', 'G33_DELIV', 'G33_DELIV', '@КОДЫ ТНВЭД', 'Коды ТН ВЭД');

-- Territory codes of the consignor of the export page: its category and its SOATO code.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (565, 'DOST', 'G024A', 'G024A', 'SELECT KOD, NAIM FROM CATEGORY ORDER BY KOD', 'Категории');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (566, 'DOST', 'G024B', 'G024B', 'SELECT KOD, NAIM FROM SOATO ORDER BY KOD', 'СОАТО');

-- Firms: the consignor (asked for as SENDER by the consignor boxes' rule), the carrier, the principal and
-- the second and third consignees of a TIR carnet at the office of destination.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (570, 'DOST', 'SENDER',
    'G022;G023;CODEOKPO;INN;;;OGRN;;;;;;KPP;;Csgnor_CountryCode;;;;;;;;ITN;;;Csgnor_PostalCode;Csgnor_Region;Csgnor_City;;;Csgnor_StreetHouse',
    '@ПРЕДПРИЯТИЯ', 'Отправители', 65);
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  SELECT 571 + column1, 'DOST', column2,
    'G501;G502;;INN_DRIVER;;;DRIVEROGRN;;;;;;KPP_DRIVER;;;;;;;;;;DRIVERITN;;;Carrier_PostalCode;Carrier_Region;Carrier_City;;;Carrier_StreetHouse',
    '@ПРЕДПРИЯТИЯ', 'Перевозчики', 8
  FROM (VALUES (0, 'G501'), (1, 'G502'), (2, 'INN_DRIVER'), (3, 'DRIVEROGRN'), (4, 'KPP_DRIVER'), (5, 'DRIVERITN'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  SELECT 577 + column1, 'DOST', column2,
    'FAGENTNAME;FAGENTADDR;;;;;;;;;;;;;Princ_CountryCode;;;;;;;;;;;Princ_PostalCode;Princ_Region;Princ_City;;;Princ_StreetHouse',
    '@ПРЕДПРИЯТИЯ', 'Принципалы', 16
  FROM (VALUES (0, 'FAGENTNAME'), (1, 'FAGENTADDR'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  SELECT 579 + column1, 'DOST', column2, 'G082S;G083S', '@ПРЕДПРИЯТИЯ', 'Получатели', 130
  FROM (VALUES (0, 'G082S'), (1, 'G083S'));
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  SELECT 581 + column1, 'DOST', column2, 'G082T;G083T', '@ПРЕДПРИЯТИЯ', 'Получатели', 130
  FROM (VALUES (0, 'G082T'), (1, 'G083T'));

-- The consignee of each page form, asked for as RECEIVER under the form's own name; the export page
-- asks for its consignor under its own name too.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (590, 'TIR_EXFORM', 'RECEIVER',
    'G082;G083;;INNR;;;OGRNR;;;;;;KPP_RECEIV;;Csgnee_CountryCode;;;;;;;;ITNR;;;Csgnee_PostalCode;Csgnee_Region;Csgnee_City;;;Csgnee_StreetHouse',
    '@ПРЕДПРИЯТИЯ', 'Получатели', 130);
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (591, 'TIR_IMFORM', 'RECEIVER',
    'G082;G083;;INNR;;;OGRNR;;;;;;KPP_RECEIV;;Csgnee_CountryCode;;;;;;;;ITNR;;;Csgnee_PostalCode;Csgnee_Region;Csgnee_City;;;Csgnee_StreetHouse',
    '@ПРЕДПРИЯТИЯ', 'Получатели', 130);
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (592, 'TIR_TRFORM', 'RECEIVER',
    'G082;G083;;INNR;;;OGRNR;;;;;;KPP_RECEIV;;Csgnee_CountryCode;;;;;;;;ITNR;;;Csgnee_PostalCode;Csgnee_Region;Csgnee_City;;;Csgnee_StreetHouse',
    '@ПРЕДПРИЯТИЯ', 'Получатели', 130);
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (593, 'TIR_PRFORM', 'RECEIVER',
    'G082;G083;;INNR;;;OGRNR;;;;;;KPP_RECEIV;;Csgnee_CountryCode;;;;;;;;ITNR;;;Csgnee_PostalCode;Csgnee_Region;Csgnee_City;;;Csgnee_StreetHouse',
    '@ПРЕДПРИЯТИЯ', 'Получатели', 130);
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (594, 'PRIL6FORM', 'RECEIVER', 'G082;G083;CODEOKPOR;INNR;;;OGRNR;;;;;;;;;;;;;;;;ITNR', '@ПРЕДПРИЯТИЯ',
    'Получатели', 130);
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (595, 'TIR6FORM', 'RECEIVER', 'G082;G083;;INNR;;;OGRNR;;;;;;;;;;;;;;;;ITNR', '@ПРЕДПРИЯТИЯ', 'Получатели',
    130);
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (596, 'PRIL8FORM', 'RECEIVER', 'G082;G083;;G081', '@ПРЕДПРИЯТИЯ', 'Получатели', 130);
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (597, 'PRIL8FORM', 'SENDER', 'G022;G023;G024C;G021;;;OGRN;;;;;;KPP;;;;;;;;;;;;;;;;;;;G024B', '@ПРЕДПРИЯТИЯ',
    'Отправители', 65);

-- Dialogs: "Из классификатора" of the dialog that adds a currency: code, name and letters.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (700, 'FRMADDVALUTA', 'CURRENCY', 'KOD;FNAIM;BUK',
    'SELECT kod, KRNAIM, Buk FROM VALNAME_ON_CUR_DATE ORDER BY kod', 'Действующие',
    'SELECT KOD, KRNAIM, BUK FROM VALNAME ORDER BY KOD', 'Все, включая исключённые', 'Классификатор валют');

-- The customs office of the workplace in the settings and of a new document's number.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (705, 'CONFIGFORM', 'CUSTOMCODE', 'CUSTOMCODE',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (706, 'FRMNEWDOC', 'CUSTCODE', 'CUSTCODE',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы');

-- The main window's classifier menu, in its order; opened for viewing only.
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (900, 'NO_FORM', 'CURRENCY', '', 'SELECT kod, Buk, KRNAIM FROM VALNAME_ON_CUR_DATE ORDER BY kod',
    'Действующие', 'SELECT KOD, BUK, KRNAIM, DATA1 FROM VALNAME ORDER BY KOD', 'Все, включая исключённые',
    'Классификатор валют');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (901, 'NO_FORM', 'COUNTRIES', '', 'SELECT KOD, ABC2, KRNAIM FROM [oksmt now] ORDER BY KOD', 'Действующие',
    'SELECT KOD, ABC2, KRNAIM FROM OKSMT ORDER BY KOD', 'Все, включая исключённые', 'Страны');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FooterDataField, FormCaption)
  VALUES (902, 'NO_FORM', 'CUSTOMS', '',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1actual ORDER BY CODE', 'Действующие',
    'SELECT CODE, NAM1T, NamT, ADRTAM, TELEFON, STRANA2 FROM KTAM1 ORDER BY CODE', 'Все, включая закрытые', 'ADRTAM',
    'Таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfCaption, AltClfBody, AltClfCaption, FormCaption)
  VALUES (903, 'NO_FORM', 'STATIONS_JOIN', '',
    'SELECT KOD5 AS [Код станции], NewName AS [Станция], LandId, RoadId FROM stations5_actual ORDER BY NewName',
    'Действующие',
    'SELECT KOD5 AS [Код станции], NewName AS [Станция], LandId, RoadId FROM stations5 ORDER BY NewName',
    'Все, включая закрытые', 'Железнодорожные станции');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (904, 'NO_FORM', 'STATIONSCUSTOMS', '',
    'SELECT KODSTAN AS [Код станции], NAMESTAN AS [Станция], CODE AS [Код таможни] FROM gd_stan ORDER BY NAMESTAN',
    'Станции и таможенные органы');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption, ClfType)
  VALUES (905, 'NO_FORM', 'FIRMS', '', '@ПРЕДПРИЯТИЯ', 'Предприятия', 0);
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (906, 'NO_FORM', 'SOATO', '', 'SELECT KOD, NAIM FROM SOATO ORDER BY KOD', 'СОАТО');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (907, 'NO_FORM', 'OKATO', '', 'SELECT KOD, NAIM FROM OKATO ORDER BY KOD', 'ОКАТО');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, FormCaption)
  VALUES (908, 'NO_FORM', 'CATEGORY', '', 'SELECT KOD, NAIM FROM CATEGORY ORDER BY KOD', 'Категории');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FormCaption)
  VALUES (909, 'NO_FORM', 'TRANSPORT', '', 'SELECT KOD, NAIM FROM [TRANSPORT] ORDER BY KOD',
    'SELECT KOD, NAIM FROM [TRANSPORT New] ORDER BY KOD', 'Виды транспорта');
INSERT INTO CLASSIF_QEN (ID, FormName, ObjectDataField, ClfFields, ClfBody, ClfBodyNew, FooterDataField, FormCaption)
  VALUES (910, 'NO_FORM', 'EDIZM', '', 'SELECT KOD, KRNAIM, NAIM FROM EDIZM ORDER BY KOD',
    'SELECT KOD, KRNAIM, NAIM FROM [EDIZM New] ORDER BY KOD', 'NAIM', 'Единицы измерения');

-- The stations of the menu show their railway and its country; the foreign station lists of the
-- declaration take the same columns.
INSERT INTO CLASSIF_QEN_JOINS (clf_id, clf_fld, RecordSource, DataBaseName, JoinOn, Caption) VALUES (903, 'NAME', 'StationsRoad', 'NSI', 'KOD={RoadId}', 'Дорога');
INSERT INTO CLASSIF_QEN_JOINS (clf_id, clf_fld, RecordSource, DataBaseName, JoinOn, Caption) VALUES (903, 'CountryCode', 'StationsLandCountry', 'NSI', 'LandId={LandId}', 'Страна');
INSERT INTO CLASSIF_QEN_JOINS (clf_id, clf_fld) VALUES (224, '903');
INSERT INTO CLASSIF_QEN_JOINS (clf_id, clf_fld) VALUES (225, '903');

-- The print catalogue: one row per printed form (ReportId 200 to 238 is entry 0 to 38)
-- and the stored queries that feed each of them, in QueryId order.
CREATE TABLE ReportsInfo_Main (
    ReportId SMALLINT PRIMARY KEY,
    Title    VARCHAR(100) COLLATE JETNOCASE,
    JEPName  VARCHAR(64) COLLATE JETNOCASE,
    LYDName  VARCHAR(64) COLLATE JETNOCASE,
    ToArc    BOOLEAN DEFAULT 0,
    KeyField VARCHAR(64) COLLATE JETNOCASE
);
CREATE TABLE ReportsInfo_Queries (
    Counter   INTEGER PRIMARY KEY AUTOINCREMENT,
    ReportId  SMALLINT NOT NULL,
    QueryId   SMALLINT,
    QueryName VARCHAR(64) COLLATE JETNOCASE NOT NULL,
    AlterBase VARCHAR(64) COLLATE JETNOCASE
);
CREATE INDEX ReportsInfo_Queries_ReportId ON ReportsInfo_Queries (ReportId, QueryId, Counter);

-- Print catalogue: the declaration's sheets, the supplement and the list of documents.
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES
    (202, 'Основной лист', 'TD1.RPT', 'TD1.LYD', 1, 'ND'),
    (216, 'Основной лист (с бланком)', 'TD1B.RPT', 'TD1.LYD', 1, 'ND'),
    (203, 'Добавочные листы', 'TD2.RPT', 'TD2.LYD', 1, 'ND'),
    (217, 'Добавочные листы (с бланком)', 'TD2B.RPT', 'TD2.LYD', 1, 'ND'),
    (224, 'Список документов', 'TDDOCS.RPT', 'TDDOCS.LYD', 0, NULL),
    (237, 'Дополнение', 'TDDOP.RPT', 'TDDOP.LYD', 0, NULL);
-- The sheets' recordsets: 1 header, 2 goods with their first box-44 documents, 3 sheet count, 4 the carrier's
-- drivers; the additional sheets have 5 the goods numbers and get the workplace's currencies in slot 6 from the
-- print dialog.
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES
    (202, 1, 'PrintTD_Header', NULL),
    (202, 2, 'PrintTD_Goods', NULL),
    (202, 3, 'PrintTD_Sheets', NULL),
    (202, 4, 'PrintTD_Drivers', NULL),
    (216, 1, 'PrintTD_Header', NULL),
    (216, 2, 'PrintTD_Goods', NULL),
    (216, 3, 'PrintTD_Sheets', NULL),
    (216, 4, 'PrintTD_Drivers', NULL),
    (203, 1, 'PrintTD_Header', NULL),
    (203, 2, 'PrintTD_Goods', NULL),
    (203, 3, 'PrintTD_Sheets', NULL),
    (203, 4, 'PrintTD_Drivers', NULL),
    (203, 5, 'PrintTD_GoodsNumbers', NULL),
    (217, 1, 'PrintTD_Header', NULL),
    (217, 2, 'PrintTD_Goods', NULL),
    (217, 3, 'PrintTD_Sheets', NULL),
    (217, 4, 'PrintTD_Drivers', NULL),
    (217, 5, 'PrintTD_GoodsNumbers', NULL),
    (224, 1, 'PrintTD_Docs44', NULL),
    (224, 2, 'PrintTD_Header', NULL),
    (237, 1, 'PrintTD_BackSide', NULL),
    (237, 2, 'PrintTD_Header', NULL);

-- Print catalogue: the goods lists, the inspection act and the TIR carnet sheets.
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (206, 'Список товаров', 'SPTOV.RPT', 'SPTOV.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (206, 1, 'JEP_SPTOV_PRIL6_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (206, 2, 'JEP_SPTOV_PRIL6_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (206, 3, 'JEP_SPTOV_PRIL6_TOTAL', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (207, 'Список товаров', 'SPTOV.RPT', 'SPTOV.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (207, 1, 'JEP_SPTOV_PRIL8_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (207, 2, 'JEP_SPTOV_PRIL8_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (207, 3, 'JEP_SPTOV_PRIL8_TOTAL', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (208, 'Список товаров', 'SPTOV.RPT', 'SPTOV.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (208, 1, 'JEP_SPTOV_TIR6_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (208, 2, 'JEP_SPTOV_TIR6_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (208, 3, 'JEP_SPTOV_TIR6_TOTAL', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (209, 'Список товаров', 'SPTOV.RPT', 'SPTOV.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (209, 1, 'JEP_SPTOV_TIR_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (209, 2, 'JEP_SPTOV_TIR_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (209, 3, 'JEP_SPTOV_TIR_TOTAL', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (210, 'Список товаров', 'SPTOV.RPT', 'SPTOV.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (210, 1, 'JEP_SPTOV_TIR_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (210, 2, 'JEP_SPTOV_TIR_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (210, 3, 'JEP_SPTOV_TIR_TOTAL', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (211, 'Список товаров', 'SPTOV.RPT', 'SPTOV.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (211, 1, 'JEP_SPTOV_TIR_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (211, 2, 'JEP_SPTOV_TIR_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (211, 3, 'JEP_SPTOV_TIR_TOTAL', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (212, 'Список товаров', 'SPTOV.RPT', 'SPTOV.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (212, 1, 'JEP_SPTOV_TIR_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (212, 2, 'JEP_SPTOV_TIR_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (212, 3, 'JEP_SPTOV_TIR_TOTAL', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (213, 'Список товаров', 'SPTOV.RPT', 'SPTOV.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (213, 1, 'JEP_SPTOV_TD_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (213, 2, 'JEP_SPTOV_TD_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (213, 3, 'JEP_SPTOV_TD_TOTAL', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (214, 'Акт досмотра', 'AKT.RPT', 'AKT.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (214, 1, 'JEP_AKT_PRIM', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (214, 2, 'JEP_AKT_DOP', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (214, 3, 'JEP_AKT_DKD', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (219, 'Лист книжки МДП', 'TIRL_B.RPT', 'TIRL.LYD', -1, 'ND');
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (219, 1, 'JEP_TIRL_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (219, 2, 'JEP_TIRL_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (219, 3, 'JEP_TIRL_TOTAL', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (219, 4, 'JEP_TIRL_DOCS', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (220, 'Лист книжки МДП', 'TIRL_B.RPT', 'TIRL.LYD', -1, 'ND');
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (220, 1, 'JEP_TIRL_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (220, 2, 'JEP_TIRL_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (220, 3, 'JEP_TIRL_TOTAL', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (220, 4, 'JEP_TIRL_DOCS', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (221, 'Лист книжки МДП', 'TIRL_B.RPT', 'TIRL.LYD', -1, 'ND');
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (221, 1, 'JEP_TIRL_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (221, 2, 'JEP_TIRL_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (221, 3, 'JEP_TIRL_TOTAL', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (221, 4, 'JEP_TIRL_DOCS', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (222, 'Лист книжки МДП', 'TIRL_B.RPT', 'TIRL.LYD', -1, 'ND');
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (222, 1, 'JEP_TIRL_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (222, 2, 'JEP_TIRL_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (222, 3, 'JEP_TIRL_TOTAL', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (222, 4, 'JEP_TIRL_DOCS', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (223, 'Акт досмотра', 'AKT1166.RPT', 'AKT.LYD', 0, NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (223, 1, 'JEP_AKT_PRIM', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (223, 2, 'JEP_AKT_DOP', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (223, 3, 'JEP_AKT_DKD', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (233, 'Лист книжки МДП', 'TIRL.RPT', 'TIRL.LYD', -1, 'ND');
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (233, 1, 'JEP_TIRL_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (233, 2, 'JEP_TIRL_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (233, 3, 'JEP_TIRL_TOTAL', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (233, 4, 'JEP_TIRL_DOCS', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (234, 'Лист книжки МДП', 'TIRL.RPT', 'TIRL.LYD', -1, 'ND');
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (234, 1, 'JEP_TIRL_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (234, 2, 'JEP_TIRL_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (234, 3, 'JEP_TIRL_TOTAL', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (234, 4, 'JEP_TIRL_DOCS', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (235, 'Лист книжки МДП', 'TIRL.RPT', 'TIRL.LYD', -1, 'ND');
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (235, 1, 'JEP_TIRL_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (235, 2, 'JEP_TIRL_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (235, 3, 'JEP_TIRL_TOTAL', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (235, 4, 'JEP_TIRL_DOCS', NULL);
INSERT INTO ReportsInfo_Main (ReportId, Title, JEPName, LYDName, ToArc, KeyField) VALUES (236, 'Лист книжки МДП', 'TIRL.RPT', 'TIRL.LYD', -1, 'ND');
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (236, 1, 'JEP_TIRL_HEAD', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (236, 2, 'JEP_TIRL_GOODS', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (236, 3, 'JEP_TIRL_TOTAL', NULL);
INSERT INTO ReportsInfo_Queries (ReportId, QueryId, QueryName, AlterBase) VALUES (236, 4, 'JEP_TIRL_DOCS', NULL);

-- The goods boxes a broker fills once for a whole document: Shift+F9 gives every empty one of them
-- on the current item the value of goods item 1. One block per page form.
CREATE TABLE AutoGrafaPrilTir1 (FormName VARCHAR(50) NOT NULL, FieldName VARCHAR(50) NOT NULL, PRIMARY KEY (FormName, FieldName));

INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'InvoiceDate');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'InvoiceNum');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'KODS_PT');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'KODS_ABC2');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'G221');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'G221_BUK');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'DELIV_PPP');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'G442REGNU');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'PrecedDocCode');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'G40T');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'G40');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir_XxForm', 'G405');

INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'G40T');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'G40');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'G405');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'TA_DOC');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'N_GTD');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'A_NLIC');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'A_DLIC');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'N_KU');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'KODS_PT');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'KODS_ABC2');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'G221');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'G221_BUK');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'CODELNP_P');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'NUM_LNP_P');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'FIO_INSP');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'KODT_PD');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Tir6Form', 'DELIV_PPP');

INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'G40T');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'G40');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'G405');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'TA_DOC');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'N_GTD');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'N_TD');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'A_NLIC');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'A_DLIC');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'N_KU');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'KODS_PT');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'KODS_ABC2');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'CODELNP_P');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'NUM_LNP_P');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'FIO_INSP');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'KODT_PD');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril6Form', 'DELIV_PPP');

INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'N_LOADREQ');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'D_LOADREQ');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'SHIPNAME');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'TC_COUNTRY');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'TC_ABC2');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'G07_NMDP');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'G53T');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'MDP_LIST_N');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'CUSTOM_OUT');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'N_LNP_OUT');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'DATA_OFF');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'CUSTOM_LNP');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('Pril8Form', 'ID_PPP');

INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'N_LOADREQ');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'D_LOADREQ');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'SHIPNAME');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'TC_COUNTRY');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'TC_ABC2');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'VIDTRANS');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'G07_NMDP');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'G53T');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'MDP_LIST_N');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'CUSTOM_OUT');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'N_LNP_OUT');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'DATA_OFF');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'CUSTOM_LNP');
INSERT INTO AutoGrafaPrilTir1 (FormName, FieldName) VALUES ('GTD_OUTForm', 'ID_PPP');

-- Shift+F9 lists (AutoGrafaPrilTir1).
INSERT INTO Config (Major, Minor, Revision) VALUES (1, 9, 3);
