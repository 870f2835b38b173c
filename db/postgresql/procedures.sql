-- Server procedures (PostgreSQL), as functions in PL/pgSQL with the contracts of the SQL Server
-- procedures: MENUCAPTION and AddErrorLog belong in the configuration database XQV_CONFIG,
-- NewDocumentNo, UserAddLog and ServerTime in every business database; the schema builder sends
-- each statement to its own database, found by the function's name. The program calls them with
-- named arguments ("SELECT * FROM NewDocumentNo(DocCode => ..., DocYear => ...)") and reads the
-- OUT parameters as the columns of the one row returned. Statements are separated by lines
-- holding only "/". Every statement is CREATE OR REPLACE, so the script may be run again to
-- upgrade a database.
--
-- Parameter names equal column names in places (DocYear, Caption): "#variable_conflict
-- use_column" makes a bare name the column; parameters are written qualified by the function.

-- The caption of a menu entry, the user's rights on it and the user's code. Every output is
-- null when its row does not exist (no menu entry, no rights row, no user).
CREATE OR REPLACE FUNCTION MENUCAPTION(
    MENUID INTEGER,
    USERID INTEGER,
    OUT CAPTION VARCHAR,
    OUT ACCESS_R VARCHAR,
    OUT ADD_R VARCHAR,
    OUT MODIFY_R VARCHAR,
    OUT DELETE_R VARCHAR,
    OUT USERCODE VARCHAR,
    OUT SALESID INTEGER)
LANGUAGE plpgsql STABLE AS $$
#variable_conflict use_column
BEGIN
    SELECT M.Caption INTO MENUCAPTION.CAPTION FROM Menu M WHERE M.Id = MENUCAPTION.MENUID;
    SELECT R.Access_R, R.Add_R, R.Modify_R, R.Delete_R
      INTO MENUCAPTION.ACCESS_R, MENUCAPTION.ADD_R, MENUCAPTION.MODIFY_R, MENUCAPTION.DELETE_R
      FROM UserRight R
     WHERE R.UserId = MENUCAPTION.USERID AND R.MenuId = MENUCAPTION.MENUID;
    SELECT U.Code, U.SalesId INTO MENUCAPTION.USERCODE, MENUCAPTION.SALESID
      FROM username U WHERE U.Id = MENUCAPTION.USERID;
END
$$
/
-- Records one error-log entry, stamped with the server's clock.
CREATE OR REPLACE FUNCTION AddErrorLog(
    CompName VARCHAR,
    LogName VARCHAR,
    UserId INTEGER,
    MenuId INTEGER,
    ErrorMsg TEXT)
RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO ErrorLog (LogDate, CompName, LogName, UserId, MenuId, ErrorMsg)
    VALUES (clock_timestamp()::timestamp(3), AddErrorLog.CompName, AddErrorLog.LogName,
            AddErrorLog.UserId, AddErrorLog.MenuId, AddErrorLog.ErrorMsg);
END
$$
/
-- Hands out the next number of the series (DocCode, DocYear): Prefix followed by the new LastNo,
-- zero-padded so that the whole number is DocumentLength characters long (Prefix 'SP26',
-- length 9, LastNo 1: 'SP2600001'). A number that no longer fits is not cut (that would repeat
-- numbers); it grows longer. The one UPDATE raises LastNo and reads it under the row's lock,
-- which lasts to the end of the caller's transaction: a second caller waits for that
-- transaction and then reads the number it left, so no number is handed out twice, and a rolled
-- back save gives its number back. A missing series raises an error naming code and year.
CREATE OR REPLACE FUNCTION NewDocumentNo(
    DocCode VARCHAR,
    DocYear INTEGER,
    OUT NewNo VARCHAR)
LANGUAGE plpgsql AS $$
#variable_conflict use_column
DECLARE
    v_last INTEGER;
    v_prefix VARCHAR;
    v_length INTEGER;
    v_digits VARCHAR;
BEGIN
    UPDATE DocumentNo D
       SET LastNo = COALESCE(D.LastNo, 0) + 1
     WHERE D.Code = NewDocumentNo.DocCode AND D.DocYear = NewDocumentNo.DocYear
    RETURNING D.LastNo, COALESCE(D.Prefix, ''), COALESCE(D.DocumentLength, 0)
      INTO v_last, v_prefix, v_length;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Document number series % is not set up for the year %',
            NewDocumentNo.DocCode, NewDocumentNo.DocYear;
    END IF;
    v_digits := v_last::text;
    IF v_length - length(v_prefix) > length(v_digits) THEN
        NewNo := v_prefix || lpad(v_digits, v_length - length(v_prefix), '0');
    ELSE
        NewNo := v_prefix || v_digits;
    END IF;
END
$$
/
-- Records one audit entry, stamped with the server's clock.
CREATE OR REPLACE FUNCTION UserAddLog(
    UserId INTEGER,
    MenuId INTEGER,
    FunctionListId INTEGER,
    DocumentId INTEGER,
    Remark VARCHAR)
RETURNS VOID
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO UserLog (LogDate, UserId, MenuId, FunctionListId, DocumentId, Remark)
    VALUES (clock_timestamp()::timestamp(3), UserAddLog.UserId, UserAddLog.MenuId,
            UserAddLog.FunctionListId, UserAddLog.DocumentId, UserAddLog.Remark);
END
$$
/
-- The server's current date and time (the moment of the call, not of the transaction's start).
CREATE OR REPLACE FUNCTION ServerTime(OUT ServerTime TIMESTAMP(3))
LANGUAGE plpgsql AS $$
BEGIN
    ServerTime := clock_timestamp()::timestamp(3);
END
$$
