-- Warehouse store.
CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT DEFAULT 0, Revision SMALLINT DEFAULT 0);

INSERT INTO Config (Major, Minor, Revision) VALUES (1, 0, 0);
