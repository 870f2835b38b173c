-- Server procedures (SQL Server). MENUCAPTION and AddErrorLog belong in the configuration
-- database XQV_CONFIG, NewDocumentNo, UserAddLog and ServerTime in every business database;
-- the schema builder sends each statement to its own database, found by the procedure's name.
-- Statements are separated by lines holding only "/"; each is sent as one batch. The integer
-- return value of the procedures carries nothing. CREATE OR ALTER (SQL Server 2016 SP1 and
-- later) lets an upgrade run the script again over the procedures it finds.

-- The caption of a menu entry, the user's rights on it and the user's code. Every output is
-- null when its row does not exist (no menu entry, no rights row, no user).
CREATE OR ALTER PROCEDURE MENUCAPTION
    @MENUID INT,
    @USERID INT,
    @CAPTION NVARCHAR(100) OUTPUT,
    @ACCESS_R NVARCHAR(1) OUTPUT,
    @ADD_R NVARCHAR(1) OUTPUT,
    @MODIFY_R NVARCHAR(1) OUTPUT,
    @DELETE_R NVARCHAR(1) OUTPUT,
    @USERCODE NVARCHAR(20) OUTPUT,
    @SALESID INT OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    -- A SELECT that finds no row leaves its variables alone, so clear what the caller passed.
    SELECT @CAPTION = NULL, @ACCESS_R = NULL, @ADD_R = NULL, @MODIFY_R = NULL,
           @DELETE_R = NULL, @USERCODE = NULL, @SALESID = NULL;

    SELECT @CAPTION = Caption FROM Menu WHERE Id = @MENUID;

    SELECT @ACCESS_R = Access_R, @ADD_R = Add_R, @MODIFY_R = Modify_R, @DELETE_R = Delete_R
    FROM UserRight
    WHERE UserId = @USERID AND MenuId = @MENUID;

    SELECT @USERCODE = Code, @SALESID = SalesId FROM username WHERE Id = @USERID;
END
/
-- Records one error-log entry, stamped with the server's clock.
CREATE OR ALTER PROCEDURE AddErrorLog
    @CompName NVARCHAR(100),
    @LogName NVARCHAR(100),
    @UserId INT,
    @MenuId INT,
    @ErrorMsg NVARCHAR(MAX)
AS
BEGIN
    SET NOCOUNT ON;
    INSERT INTO ErrorLog (LogDate, CompName, LogName, UserId, MenuId, ErrorMsg)
    VALUES (GETDATE(), @CompName, @LogName, @UserId, @MenuId, @ErrorMsg);
END
/
-- Hands out the next number of the series (@DocCode, @DocYear): Prefix followed by the new
-- LastNo, zero-padded so that the whole number is DocumentLength characters long (Prefix
-- 'SP26', length 9, LastNo 1: 'SP2600001'). A number that no longer fits is not cut (that would
-- repeat numbers); it grows longer. Every call takes a new number, also when two programs call
-- at the same moment: the one UPDATE reads and raises LastNo under an update lock that is held
-- to the end of the caller's transaction. A missing series raises an error naming code and year.
CREATE OR ALTER PROCEDURE NewDocumentNo
    @DocCode NVARCHAR(20),
    @DocYear INT,
    @NewNo NVARCHAR(40) OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    DECLARE @LastNo INT, @Prefix NVARCHAR(20), @Length INT, @Width INT, @Digits NVARCHAR(12);
    SET @NewNo = NULL;

    UPDATE DocumentNo WITH (UPDLOCK, HOLDLOCK)
    SET @LastNo = LastNo = COALESCE(LastNo, 0) + 1,
        @Prefix = COALESCE(Prefix, N''),
        @Length = COALESCE(DocumentLength, 0)
    WHERE Code = @DocCode AND DocYear = @DocYear;

    IF @@ROWCOUNT = 0
    BEGIN
        RAISERROR(N'Document number series %s is not set up for the year %d', 16, 1,
                  @DocCode, @DocYear);
        RETURN;
    END

    SET @Digits = CAST(@LastNo AS NVARCHAR(12));
    -- DATALENGTH counts trailing blanks, which LEN would drop.
    SET @Width = @Length - DATALENGTH(@Prefix) / 2;
    IF @Width > LEN(@Digits)
        SET @NewNo = @Prefix + REPLICATE(N'0', @Width - LEN(@Digits)) + @Digits;
    ELSE
        SET @NewNo = @Prefix + @Digits;
END
/
-- Records one audit entry, stamped with the server's clock.
CREATE OR ALTER PROCEDURE UserAddLog
    @UserId INT,
    @MenuId INT,
    @FunctionListId INT,
    @DocumentId INT,
    @Remark NVARCHAR(255)
AS
BEGIN
    SET NOCOUNT ON;
    INSERT INTO UserLog (LogDate, UserId, MenuId, FunctionListId, DocumentId, Remark)
    VALUES (GETDATE(), @UserId, @MenuId, @FunctionListId, @DocumentId, @Remark);
END
/
-- The server's current date and time.
CREATE OR ALTER PROCEDURE ServerTime
    @ServerTime DATETIME OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    SET @ServerTime = GETDATE();
END
