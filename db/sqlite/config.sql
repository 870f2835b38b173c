-- Configuration database XQV_CONFIG (SQLite): companies and their databases, users, menu
-- entries, the users' rights on them and the error log. Shared by every module program and
-- every company. Statements are separated by lines holding only "/"; each is sent on its own.
-- Date-times are text 'yyyy-MM-dd HH:mm:ss'. Flags are one character, 'Y' or 'N'.
-- Running the script on a database that has it already fails at the first statement and
-- changes nothing.

-- One row per entry of the menu program. Selector is the module selector that the menu program
-- hands to the module named by Command; a group heading has neither. The Version column is not
-- created here: every module adds it at start-up when it is missing.
CREATE TABLE Menu (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Caption TEXT,
    CaptionEng TEXT,
    Command TEXT,
    Selector INTEGER
)
/
-- The system's users. LanguageNo 1 is Thai, 2 English; SalesId is the Salesman.Id of the
-- business database when the user is a salesman.
CREATE TABLE username (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Name TEXT,
    LanguageNo INTEGER,
    SalesId INTEGER
)
/
CREATE UNIQUE INDEX UX_username_Code ON username (Code)
/
-- A user's rights on one menu entry; only "Y" grants a right. No row: no right at all.
CREATE TABLE UserRight (
    UserId INTEGER NOT NULL,
    MenuId INTEGER NOT NULL,
    Access_R CHAR(1),
    Add_R CHAR(1),
    Modify_R CHAR(1),
    Delete_R CHAR(1),
    PRIMARY KEY (UserId, MenuId)
)
/
-- The companies of the group. Password belongs to the menu program's company sign-in; no
-- module reads it.
CREATE TABLE Company (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Password TEXT,
    NameThai TEXT,
    NameEng TEXT,
    ShortName TEXT,
    Address1 TEXT,
    Address2 TEXT,
    Address3 TEXT,
    Address4 TEXT,
    Province TEXT,
    Zip TEXT,
    Telephone TEXT,
    Fax TEXT,
    Email TEXT,
    Logo TEXT,
    TaxNo TEXT,
    RunYear INTEGER,
    FundName TEXT,
    TaxBranchHead CHAR(1),
    TaxBranchCode TEXT,
    TaxBranchName TEXT
)
/
CREATE UNIQUE INDEX UX_Company_Code ON Company (Code)
/
-- The business databases of each company, by name as the menu program passes it (upper case).
CREATE TABLE DatabaseList (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Company INTEGER NOT NULL,
    DatabaseName TEXT NOT NULL
)
/
CREATE INDEX IX_DatabaseList_DatabaseName ON DatabaseList (DatabaseName)
/
CREATE INDEX IX_DatabaseList_Company ON DatabaseList (Company)
/
-- Per-company settings of the menu program; a company without a row is not offered.
-- DefaultPosMenuId is the menu entry opened first at the point of sale.
CREATE TABLE CompanyConfig (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Company INTEGER NOT NULL,
    DefaultPosMenuId INTEGER,
    Remark TEXT
)
/
CREATE UNIQUE INDEX UX_CompanyConfig_Company ON CompanyConfig (Company)
/
-- The installed software and its licence, one row.
CREATE TABLE softwareconfig (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    SoftwareName TEXT,
    VersionNo TEXT,
    LicenseTo TEXT,
    InstallDate TEXT,
    Remark TEXT
)
/
-- One row per error that reached a module's program-wide handler, written by "AddErrorLog".
CREATE TABLE ErrorLog (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    LogDate TEXT NOT NULL,
    CompName TEXT,
    LogName TEXT,
    UserId INTEGER,
    MenuId INTEGER,
    ErrorMsg TEXT
)
/
CREATE INDEX IX_ErrorLog_LogDate ON ErrorLog (LogDate DESC)
