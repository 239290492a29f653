-- Working archive.
CREATE TABLE Config (Major SMALLINT DEFAULT 0, Minor SMALLINT DEFAULT 0, Revision SMALLINT DEFAULT 0);

-- Documents open at each workplace: at most one row per workplace.
CREATE TABLE NET_LOCKS (
    WorkPlace VARCHAR(2) NOT NULL,
    DocId SMALLINT,
    ND VARCHAR(50)
);
CREATE UNIQUE INDEX NET_LOCKS_WorkPlace ON NET_LOCKS (WorkPlace);

-- Which computer uses which workplace id, so that two of them never share one.
CREATE TABLE WORKPLACES (
    WorkPlace VARCHAR(2) NOT NULL PRIMARY KEY,
    Host VARCHAR(255),
    LastSeen DATETIME
);

INSERT INTO Config (Major, Minor, Revision) VALUES (1, 1, 0);
