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

INSERT INTO Config (Major, Minor, Revision) VALUES (1, 0, 0);
