-- Configuration database XQV_CONFIG (SQL Server): companies and their databases, users, menu
-- entries, the users' rights on them and the error log. Shared by every module program and
-- every company. Run inside XQV_CONFIG, which the server's administrator creates. Statements are
-- separated by lines holding only "/"; each is sent as one batch. Text is NVARCHAR (Unicode),
-- dates DATETIME. Flags are one character, 'Y' or 'N'. The script may be run again on a database that
-- has it (an upgrade): every table and index is made only when it is missing, nothing is dropped.

-- One row per entry of the menu program. Selector is the module selector that the menu program
-- hands to the module named by Command; a group heading has neither. The Version column is not
-- created here: every module adds it at start-up when it is missing.
IF OBJECT_ID(N'Menu', N'U') IS NULL
CREATE TABLE Menu (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Caption NVARCHAR(100),
    CaptionEng NVARCHAR(100),
    Command NVARCHAR(255),
    Selector INT
)
/
-- The system's users. LanguageNo 1 is Thai, 2 English; SalesId is the Salesman.Id of the
-- business database when the user is a salesman.
IF OBJECT_ID(N'username', N'U') IS NULL
CREATE TABLE username (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Name NVARCHAR(100),
    LanguageNo INT,
    SalesId INT
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_username_Code' AND object_id = OBJECT_ID(N'username'))
CREATE UNIQUE INDEX UX_username_Code ON username (Code)
/
-- A user's rights on one menu entry; only "Y" grants a right. No row: no right at all.
IF OBJECT_ID(N'UserRight', N'U') IS NULL
CREATE TABLE UserRight (
    UserId INT NOT NULL,
    MenuId INT NOT NULL,
    Access_R CHAR(1),
    Add_R CHAR(1),
    Modify_R CHAR(1),
    Delete_R CHAR(1),
    PRIMARY KEY (UserId, MenuId)
)
/
-- The companies of the group. Password belongs to the menu program's company sign-in; no
-- module reads it.
IF OBJECT_ID(N'Company', N'U') IS NULL
CREATE TABLE Company (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Password NVARCHAR(50),
    NameThai NVARCHAR(100),
    NameEng NVARCHAR(100),
    ShortName NVARCHAR(30),
    Address1 NVARCHAR(100),
    Address2 NVARCHAR(100),
    Address3 NVARCHAR(100),
    Address4 NVARCHAR(100),
    Province NVARCHAR(50),
    Zip NVARCHAR(10),
    Telephone NVARCHAR(50),
    Fax NVARCHAR(50),
    Email NVARCHAR(100),
    Logo NVARCHAR(255),
    TaxNo NVARCHAR(20),
    RunYear INT,
    FundName NVARCHAR(100),
    TaxBranchHead CHAR(1),
    TaxBranchCode NVARCHAR(10),
    TaxBranchName NVARCHAR(100)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_Company_Code' AND object_id = OBJECT_ID(N'Company'))
CREATE UNIQUE INDEX UX_Company_Code ON Company (Code)
/
-- The business databases of each company, by name as the menu program passes it (upper case).
IF OBJECT_ID(N'DatabaseList', N'U') IS NULL
CREATE TABLE DatabaseList (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Company INT NOT NULL,
    DatabaseName NVARCHAR(100) NOT NULL
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_DatabaseList_DatabaseName' AND object_id = OBJECT_ID(N'DatabaseList'))
CREATE INDEX IX_DatabaseList_DatabaseName ON DatabaseList (DatabaseName)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_DatabaseList_Company' AND object_id = OBJECT_ID(N'DatabaseList'))
CREATE INDEX IX_DatabaseList_Company ON DatabaseList (Company)
/
-- Per-company settings of the menu program; a company without a row is not offered.
-- DefaultPosMenuId is the menu entry opened first at the point of sale.
IF OBJECT_ID(N'CompanyConfig', N'U') IS NULL
CREATE TABLE CompanyConfig (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Company INT NOT NULL,
    DefaultPosMenuId INT,
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_CompanyConfig_Company' AND object_id = OBJECT_ID(N'CompanyConfig'))
CREATE UNIQUE INDEX UX_CompanyConfig_Company ON CompanyConfig (Company)
/
-- The installed software and its licence, one row.
IF OBJECT_ID(N'softwareconfig', N'U') IS NULL
CREATE TABLE softwareconfig (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    SoftwareName NVARCHAR(100),
    VersionNo NVARCHAR(20),
    LicenseTo NVARCHAR(100),
    InstallDate DATETIME,
    Remark NVARCHAR(255)
)
/
-- One row per error that reached a module's program-wide handler, written by "AddErrorLog".
IF OBJECT_ID(N'ErrorLog', N'U') IS NULL
CREATE TABLE ErrorLog (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    LogDate DATETIME NOT NULL DEFAULT GETDATE(),
    CompName NVARCHAR(100),
    LogName NVARCHAR(100),
    UserId INT,
    MenuId INT,
    ErrorMsg NVARCHAR(MAX)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_ErrorLog_LogDate' AND object_id = OBJECT_ID(N'ErrorLog'))
CREATE INDEX IX_ErrorLog_LogDate ON ErrorLog (LogDate DESC)
