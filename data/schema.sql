-- Company database schema; the build turns it into VL_KV_Sablon.FDB.
CREATE TABLE TBLPARABIRIM (ID INTEGER NOT NULL PRIMARY KEY, PARAADI VARCHAR(20));
COMMIT;
