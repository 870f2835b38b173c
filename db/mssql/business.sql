-- Business database of one company (SQL Server): settings, document numbering, accounting
-- periods, code lists, customers, products, sales and production documents, and the
-- delivery-loading documents. Run inside the company's database, which the server's
-- administrator creates (a case-insensitive Thai collation, e.g. Thai_CI_AS). Statements are
-- separated by lines holding only "/"; each is sent as one batch. Text is NVARCHAR (Unicode),
-- dates DATETIME (dates at midnight). Flags are one character, 'Y' or 'N'. The script may be run
-- again on a database that has it (an upgrade): every table, index and row is made only when
-- it is missing, views are created or altered, and nothing that exists is dropped.
--
-- Header and line tables are not tied by foreign keys: cancelled headers may be purged while
-- their lines stay (the search dialogs' purge), and lines of other documents keep pointing at
-- them.
--
-- Indexes: the collation ignores case, so one index per code column serves both the exact
-- look-ups and the prefix searches (LIKE 'x%'). Lists shown newest first have a
-- (date DESC, number DESC) index.

-- ===== settings and services ===================================================================

-- The company's settings, one row.
IF OBJECT_ID(N'Config', N'U') IS NULL
CREATE TABLE Config (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    RunYear INT,
    OnhandDecimal INT,
    UnitLeft NVARCHAR(10),
    UnitRight NVARCHAR(10),
    UseCustomerLinkHead CHAR(1) DEFAULT 'N',
    MainServerIP NVARCHAR(100),
    MainDbName NVARCHAR(100),
    ShowLastSearch CHAR(1) DEFAULT 'N',
    SearchProductNo INT DEFAULT 0,
    SearchProductMethod INT DEFAULT 0,
    PicturePath NVARCHAR(255),
    PrintOldDocument CHAR(1) DEFAULT 'N',
    AUTORunDocMonth CHAR(1) DEFAULT 'N'
)
/
-- One row per accounting year; period n runs from Start<n> to Stop<n> (both days included) and
-- is closed for posting when Lock<n> is 'Y'.
IF OBJECT_ID(N'accountperiod', N'U') IS NULL
CREATE TABLE accountperiod (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    accountyear INT NOT NULL,
    Start1 DATETIME, Stop1 DATETIME, Lock1 CHAR(1) DEFAULT 'N',
    Start2 DATETIME, Stop2 DATETIME, Lock2 CHAR(1) DEFAULT 'N',
    Start3 DATETIME, Stop3 DATETIME, Lock3 CHAR(1) DEFAULT 'N',
    Start4 DATETIME, Stop4 DATETIME, Lock4 CHAR(1) DEFAULT 'N',
    Start5 DATETIME, Stop5 DATETIME, Lock5 CHAR(1) DEFAULT 'N',
    Start6 DATETIME, Stop6 DATETIME, Lock6 CHAR(1) DEFAULT 'N',
    Start7 DATETIME, Stop7 DATETIME, Lock7 CHAR(1) DEFAULT 'N',
    Start8 DATETIME, Stop8 DATETIME, Lock8 CHAR(1) DEFAULT 'N',
    Start9 DATETIME, Stop9 DATETIME, Lock9 CHAR(1) DEFAULT 'N',
    Start10 DATETIME, Stop10 DATETIME, Lock10 CHAR(1) DEFAULT 'N',
    Start11 DATETIME, Stop11 DATETIME, Lock11 CHAR(1) DEFAULT 'N',
    Start12 DATETIME, Stop12 DATETIME, Lock12 CHAR(1) DEFAULT 'N'
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_accountperiod_accountyear' AND object_id = OBJECT_ID(N'accountperiod'))
CREATE UNIQUE INDEX UX_accountperiod_accountyear ON accountperiod (accountyear)
/
-- Numbering series, one row per document code and year. A number is Prefix followed by LastNo
-- zero-padded to DocumentLength characters in all; AutoRun 'Y' means the number is handed out
-- on saving ("NewDocumentNo"), otherwise the user types it.
IF OBJECT_ID(N'DocumentNo', N'U') IS NULL
CREATE TABLE DocumentNo (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Description NVARCHAR(100),
    Prefix NVARCHAR(20),
    LastNo INT NOT NULL DEFAULT 0,
    DocumentLength INT,
    AutoRun CHAR(1) DEFAULT 'N',
    DocYear INT NOT NULL,
    DocType NVARCHAR(20)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_DocumentNo_Code_DocYear' AND object_id = OBJECT_ID(N'DocumentNo'))
CREATE UNIQUE INDEX UX_DocumentNo_Code_DocYear ON DocumentNo (Code, DocYear)
/
-- A document code that takes its numbers from another series (DocumentNo = DocumentNo.Id).
IF OBJECT_ID(N'DocNoConvert', N'U') IS NULL
CREATE TABLE DocNoConvert (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    DocYear INT NOT NULL,
    DocumentNo INT NOT NULL
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_DocNoConvert_Code_DocYear' AND object_id = OBJECT_ID(N'DocNoConvert'))
CREATE INDEX IX_DocNoConvert_Code_DocYear ON DocNoConvert (Code, DocYear)
/
-- Audit log, written by "UserAddLog". FunctionListId: 1 new document saved, 2 stored document
-- saved again, 3 document cancelled, 6 report previewed or printed.
IF OBJECT_ID(N'UserLog', N'U') IS NULL
CREATE TABLE UserLog (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    LogDate DATETIME NOT NULL DEFAULT GETDATE(),
    UserId INT,
    MenuId INT,
    FunctionListId INT,
    DocumentId INT,
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_UserLog_LogDate' AND object_id = OBJECT_ID(N'UserLog'))
CREATE INDEX IX_UserLog_LogDate ON UserLog (LogDate DESC)
/
-- Placeholder with exactly one row, for one-row holders selected from it.
IF OBJECT_ID(N'NullTable', N'U') IS NULL
CREATE TABLE NullTable (
    Id INT PRIMARY KEY
)
/
IF NOT EXISTS (SELECT 1 FROM NullTable)
INSERT INTO NullTable (Id) VALUES (1)
/
-- ===== shared code lists =======================================================================

-- Code lists by group: 'CITY' provinces, 'PTYPE' product types, 'PGROUP' product groups,
-- 'DEPARTMENT' departments, 'SubType' invoice sub-types, 'PINFO' product information entries.
IF OBJECT_ID(N'Misc', N'U') IS NULL
CREATE TABLE Misc (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    GroupCode NVARCHAR(40) NOT NULL,
    Code NVARCHAR(20) NOT NULL,
    Description NVARCHAR(100),
    Blocked CHAR(1) DEFAULT 'N',
    OrderNo INT DEFAULT 0
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_Misc_GroupCode_Code' AND object_id = OBJECT_ID(N'Misc'))
CREATE UNIQUE INDEX UX_Misc_GroupCode_Code ON Misc (GroupCode, Code)
/
IF OBJECT_ID(N'Tax', N'U') IS NULL
CREATE TABLE Tax (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Description NVARCHAR(100),
    Rate DECIMAL(9,4) DEFAULT 0
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_Tax_Code' AND object_id = OBJECT_ID(N'Tax'))
CREATE UNIQUE INDEX UX_Tax_Code ON Tax (Code)
/
IF OBJECT_ID(N'CustomerGroup', N'U') IS NULL
CREATE TABLE CustomerGroup (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Description NVARCHAR(100)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_CustomerGroup_Code' AND object_id = OBJECT_ID(N'CustomerGroup'))
CREATE UNIQUE INDEX UX_CustomerGroup_Code ON CustomerGroup (Code)
/
-- Status 'Y' active, 'N' suspended. Department is a Misc entry of group 'DEPARTMENT', Province
-- one of group 'CITY'.
IF OBJECT_ID(N'Salesman', N'U') IS NULL
CREATE TABLE Salesman (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(10) NOT NULL,
    Name NVARCHAR(30),
    Surname NVARCHAR(30),
    Department INT,
    Status CHAR(1) DEFAULT 'Y',
    StartDate DATETIME,
    StopDate DATETIME,
    Address1 NVARCHAR(100),
    Address2 NVARCHAR(100),
    Address3 NVARCHAR(100),
    Province INT,
    ZipCode NVARCHAR(10),
    PhoneNo NVARCHAR(50),
    FaxNo NVARCHAR(50),
    Email NVARCHAR(100)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_Salesman_Code' AND object_id = OBJECT_ID(N'Salesman'))
CREATE UNIQUE INDEX UX_Salesman_Code ON Salesman (Code)
/
IF OBJECT_ID(N'Warehouse', N'U') IS NULL
CREATE TABLE Warehouse (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Name NVARCHAR(100)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_Warehouse_Code' AND object_id = OBJECT_ID(N'Warehouse'))
CREATE UNIQUE INDEX UX_Warehouse_Code ON Warehouse (Code)
/
-- Product models that bills of materials are made for.
IF OBJECT_ID(N'Model', N'U') IS NULL
CREATE TABLE Model (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Name NVARCHAR(100)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_Model_Code' AND object_id = OBJECT_ID(N'Model'))
CREATE UNIQUE INDEX UX_Model_Code ON Model (Code)
/
-- ===== customers ===============================================================================

-- Blocked 'N' usable, 'Y' blocked, 'Z' closed. Province is a Misc 'CITY' entry; CustomerGroup,
-- Salesman and TaxCode are ids of their tables; Transport, PriceLevel and Currency are ids of
-- the sales system's own lists. HeadCode is the code of the customer's head office when the
-- customer is a branch; Vendor the id of the same firm as a supplier.
IF OBJECT_ID(N'Customer', N'U') IS NULL
CREATE TABLE Customer (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    CustomerGroup INT,
    HeadCode NVARCHAR(20),
    Vendor INT,
    Name NVARCHAR(100),
    NameShort NVARCHAR(30),
    TaxNumber NVARCHAR(20),
    TaxCode INT,
    Address1 NVARCHAR(100),
    Address2 NVARCHAR(100),
    Address3 NVARCHAR(100),
    Province INT,
    ZIPCode NVARCHAR(10),
    PhoneNo NVARCHAR(50),
    FaxNo NVARCHAR(50),
    OpenAccount DATETIME,
    DueDays INT DEFAULT 0,
    CreditLimit DECIMAL(18,2) DEFAULT 0,
    Salesman INT,
    Transport INT,
    PriceLevel INT,
    DirectCus CHAR(1) DEFAULT 'N',
    Remark NVARCHAR(255),
    Picture NVARCHAR(255),
    LocalCustomer CHAR(1) DEFAULT 'Y',
    DropCredit CHAR(1) DEFAULT 'N',
    Blocked CHAR(1) NOT NULL DEFAULT 'N',
    Barcode NVARCHAR(30),
    BarCodeId INT DEFAULT 0,
    Email NVARCHAR(100),
    Website NVARCHAR(100),
    AddDate DATETIME,
    Currency INT,
    fob CHAR(1) DEFAULT 'N',
    statementperiod INT DEFAULT 0,
    billperiod INT DEFAULT 0,
    chqperiod INT DEFAULT 0,
    NameEng NVARCHAR(100),
    DiscountStr NVARCHAR(30),
    DistanceKm DECIMAL(18,2) DEFAULT 0,
    DistanceCost DECIMAL(18,2) DEFAULT 0,
    PictureMap NVARCHAR(255),
    DiscName1 NVARCHAR(30),
    DiscRate1 DECIMAL(9,4) DEFAULT 0,
    DiscName2 NVARCHAR(30),
    DiscRate2 DECIMAL(9,4) DEFAULT 0,
    DiscName3 NVARCHAR(30),
    DiscRate3 DECIMAL(9,4) DEFAULT 0,
    CustomerOther NVARCHAR(100),
    BranchHead CHAR(1) DEFAULT 'Y',
    BranchCode NVARCHAR(10),
    Zone NVARCHAR(20)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_Customer_Code' AND object_id = OBJECT_ID(N'Customer'))
CREATE UNIQUE INDEX UX_Customer_Code ON Customer (Code)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Customer_Name' AND object_id = OBJECT_ID(N'Customer'))
CREATE INDEX IX_Customer_Name ON Customer (Name)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Customer_Province' AND object_id = OBJECT_ID(N'Customer'))
CREATE INDEX IX_Customer_Province ON Customer (Province)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Customer_Salesman' AND object_id = OBJECT_ID(N'Customer'))
CREATE INDEX IX_Customer_Salesman ON Customer (Salesman)
/
IF OBJECT_ID(N'CusAttrGroup', N'U') IS NULL
CREATE TABLE CusAttrGroup (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Description NVARCHAR(100)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_CusAttrGroup_Code' AND object_id = OBJECT_ID(N'CusAttrGroup'))
CREATE UNIQUE INDEX UX_CusAttrGroup_Code ON CusAttrGroup (Code)
/
IF OBJECT_ID(N'CusAttrCode', N'U') IS NULL
CREATE TABLE CusAttrCode (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    CusAttrGroup INT NOT NULL,
    Code NVARCHAR(20) NOT NULL,
    Description NVARCHAR(100)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_CusAttrCode_Group_Code' AND object_id = OBJECT_ID(N'CusAttrCode'))
CREATE UNIQUE INDEX UX_CusAttrCode_Group_Code ON CusAttrCode (CusAttrGroup, Code)
/
-- A customer's attribute; GroupCode is the group's code followed by the attribute's code.
IF OBJECT_ID(N'CustomerAttribute', N'U') IS NULL
CREATE TABLE CustomerAttribute (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Customer INT NOT NULL,
    CusAttrGroup INT,
    CusAttrCode INT,
    GroupCode NVARCHAR(40) NOT NULL
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_CustomerAttribute_Customer' AND object_id = OBJECT_ID(N'CustomerAttribute'))
CREATE INDEX IX_CustomerAttribute_Customer ON CustomerAttribute (Customer, GroupCode)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_CustomerAttribute_GroupCode' AND object_id = OBJECT_ID(N'CustomerAttribute'))
CREATE INDEX IX_CustomerAttribute_GroupCode ON CustomerAttribute (GroupCode, Customer)
/
-- ===== products ================================================================================

IF OBJECT_ID(N'productgroup', N'U') IS NULL
CREATE TABLE productgroup (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Description NVARCHAR(100),
    ProductType CHAR(1)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_productgroup_Code' AND object_id = OBJECT_ID(N'productgroup'))
CREATE UNIQUE INDEX UX_productgroup_Code ON productgroup (Code)
/
-- ProductType: 'F' finished good, 'T' trade good, 'C' component, 'R' raw material, 'S' service,
-- 'M' material and sundries. PType and PGroup are Misc entries of groups 'PTYPE' and 'PGROUP'
-- (the product type MB, CP, ... decides the pack weight when loading). MasterCode 'N' marks an
-- ordinary product; Picture1 is a file name in Config.PicturePath.
IF OBJECT_ID(N'Product', N'U') IS NULL
CREATE TABLE Product (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    ThaiName NVARCHAR(100),
    EngName NVARCHAR(100),
    Remark NVARCHAR(255),
    ProductType CHAR(1) NOT NULL DEFAULT 'F',
    Picture1 NVARCHAR(255),
    Blocked CHAR(1) NOT NULL DEFAULT 'N',
    MasterCode CHAR(1) NOT NULL DEFAULT 'N',
    Size_W DECIMAL(18,4),
    Size_L DECIMAL(18,4),
    Size_H DECIMAL(18,4),
    PType INT,
    PGroup INT,
    productgroup INT,
    TechNicName1 NVARCHAR(100),
    TechNicName2 NVARCHAR(100)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_Product_Code' AND object_id = OBJECT_ID(N'Product'))
CREATE UNIQUE INDEX UX_Product_Code ON Product (Code)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Product_ThaiName' AND object_id = OBJECT_ID(N'Product'))
CREATE INDEX IX_Product_ThaiName ON Product (ThaiName)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Product_PType' AND object_id = OBJECT_ID(N'Product'))
CREATE INDEX IX_Product_PType ON Product (PType)
/
-- The product list as the searches read it.
CREATE OR ALTER VIEW ProductView AS
SELECT Id, Code, ThaiName, EngName, Remark, ProductType, Picture1, Blocked, MasterCode,
       Size_W, Size_L, Size_H, PType, PGroup, productgroup, TechNicName1, TechNicName2
FROM Product
/
-- Units of a product. The unit flagged SmallUnitFlag 'Y' is the counting unit (Fraction 1);
-- Fraction of any other unit is how many counting units it holds (a bag of 25 kg: 25).
IF OBJECT_ID(N'ProductUnits', N'U') IS NULL
CREATE TABLE ProductUnits (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Product INT NOT NULL,
    UnitName NVARCHAR(20) NOT NULL,
    UnitDesc NVARCHAR(50),
    Fraction DECIMAL(18,4) NOT NULL DEFAULT 1,
    SmallUnitFlag CHAR(1) NOT NULL DEFAULT 'N'
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_ProductUnits_Product' AND object_id = OBJECT_ID(N'ProductUnits'))
CREATE INDEX IX_ProductUnits_Product ON ProductUnits (Product, SmallUnitFlag)
/
-- Attribute groups per product type ('P' for goods, 'S' for services).
IF OBJECT_ID(N'ProdAttrGroup', N'U') IS NULL
CREATE TABLE ProdAttrGroup (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Description NVARCHAR(100),
    ProductType CHAR(1)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_ProdAttrGroup_ProductType' AND object_id = OBJECT_ID(N'ProdAttrGroup'))
CREATE INDEX IX_ProdAttrGroup_ProductType ON ProdAttrGroup (ProductType)
/
IF OBJECT_ID(N'ProdAttrCode', N'U') IS NULL
CREATE TABLE ProdAttrCode (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    ProdAttrGroup INT NOT NULL,
    Code NVARCHAR(20) NOT NULL,
    Description NVARCHAR(100)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_ProdAttrCode_Group_Code' AND object_id = OBJECT_ID(N'ProdAttrCode'))
CREATE UNIQUE INDEX UX_ProdAttrCode_Group_Code ON ProdAttrCode (ProdAttrGroup, Code)
/
-- A product's attribute; GroupCode is the group's code followed by the attribute's code.
IF OBJECT_ID(N'ProductAttribute', N'U') IS NULL
CREATE TABLE ProductAttribute (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Product INT NOT NULL,
    ProdAttrGroup INT,
    ProdAttrCode INT,
    GroupCode NVARCHAR(40) NOT NULL
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_ProductAttribute_Product' AND object_id = OBJECT_ID(N'ProductAttribute'))
CREATE INDEX IX_ProductAttribute_Product ON ProductAttribute (Product, GroupCode)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_ProductAttribute_GroupCode' AND object_id = OBJECT_ID(N'ProductAttribute'))
CREATE INDEX IX_ProductAttribute_GroupCode ON ProductAttribute (GroupCode, Product)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_ProductAttribute_Group' AND object_id = OBJECT_ID(N'ProductAttribute'))
CREATE INDEX IX_ProductAttribute_Group ON ProductAttribute (ProdAttrGroup, Product)
/
-- The attributes by group id, as the price list reads them.
CREATE OR ALTER VIEW productattr AS
SELECT Id, Product, ProdAttrGroup, ProdAttrCode, GroupCode
FROM ProductAttribute
/
-- Free texts of a product per information entry (Misc 'PINFO').
IF OBJECT_ID(N'ProductInFo', N'U') IS NULL
CREATE TABLE ProductInFo (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Product INT NOT NULL,
    Misc INT NOT NULL,
    MemoDesc NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_ProductInFo_Product' AND object_id = OBJECT_ID(N'ProductInFo'))
CREATE INDEX IX_ProductInFo_Product ON ProductInFo (Product, Misc)
/
-- One row: the information entries (Misc 'PINFO') that hold a product's material and model.
IF OBJECT_ID(N'WorkId', N'U') IS NULL
CREATE TABLE WorkId (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Material INT,
    Model INT
)
/
-- Stock per product unit and year.
IF OBJECT_ID(N'productonhand', N'U') IS NULL
CREATE TABLE productonhand (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    product INT NOT NULL,
    productunits INT NOT NULL,
    warehouse INT,
    balanceyear INT NOT NULL,
    quantity DECIMAL(18,4) DEFAULT 0
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_productonhand_product' AND object_id = OBJECT_ID(N'productonhand'))
CREATE INDEX IX_productonhand_product ON productonhand (product, productunits, balanceyear)
/
-- Prices per product unit and price type.
IF OBJECT_ID(N'productprice', N'U') IS NULL
CREATE TABLE productprice (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    product INT NOT NULL,
    productunits INT NOT NULL,
    pricetype INT NOT NULL,
    price DECIMAL(18,2) DEFAULT 0
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_productprice_product' AND object_id = OBJECT_ID(N'productprice'))
CREATE INDEX IX_productprice_product ON productprice (product, productunits, pricetype)
/
-- Production stock figures per product, kept as display texts (quantity and unit) by the
-- production system.
IF OBJECT_ID(N'ProductonhandMFG', N'U') IS NULL
CREATE TABLE ProductonhandMFG (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    product INT NOT NULL,
    onhand NVARCHAR(50),
    WorkOrderOH NVARCHAR(50),
    PreIsQty NVARCHAR(50),
    WKIsQty NVARCHAR(50),
    OH_WKIsQty NVARCHAR(50)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_ProductonhandMFG_product' AND object_id = OBJECT_ID(N'ProductonhandMFG'))
CREATE UNIQUE INDEX UX_ProductonhandMFG_product ON ProductonhandMFG (product)
/
-- Production lots.
IF OBJECT_ID(N'LotNo', N'U') IS NULL
CREATE TABLE LotNo (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Product INT,
    LotDate DATETIME,
    ExpireDate DATETIME,
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_LotNo_Code' AND object_id = OBJECT_ID(N'LotNo'))
CREATE INDEX IX_LotNo_Code ON LotNo (Code)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_LotNo_Product' AND object_id = OBJECT_ID(N'LotNo'))
CREATE INDEX IX_LotNo_Product ON LotNo (Product)
/
-- ===== sales ===================================================================================

IF OBJECT_ID(N'QuoHd', N'U') IS NULL
CREATE TABLE QuoHd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    QuoNo NVARCHAR(20) NOT NULL,
    QuoDate DATETIME,
    Customer INT,
    Salesman INT,
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_QuoHd_QuoNo' AND object_id = OBJECT_ID(N'QuoHd'))
CREATE INDEX IX_QuoHd_QuoNo ON QuoHd (QuoNo)
/
-- Sales orders; RefJobNo is the customer's job-notice number, QuoHd the quotation.
IF OBJECT_ID(N'SoHd', N'U') IS NULL
CREATE TABLE SoHd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    SoNo NVARCHAR(20) NOT NULL,
    SoDate DATETIME,
    Customer INT,
    Salesman INT,
    QuoHd INT,
    RefJobNo NVARCHAR(20),
    Clear CHAR(1) NOT NULL DEFAULT 'N',
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_SoHd_SoNo' AND object_id = OBJECT_ID(N'SoHd'))
CREATE INDEX IX_SoHd_SoNo ON SoHd (SoNo)
/
IF OBJECT_ID(N'SoDt', N'U') IS NULL
CREATE TABLE SoDt (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    SoHd INT NOT NULL,
    RecNo INT,
    Product INT NOT NULL,
    ProductUnits INT,
    Quantity DECIMAL(18,4) DEFAULT 0,
    Fraction DECIMAL(18,4) DEFAULT 1,
    Price DECIMAL(18,2) DEFAULT 0,
    Clear CHAR(1) NOT NULL DEFAULT 'N'
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_SoDt_SoHd' AND object_id = OBJECT_ID(N'SoDt'))
CREATE INDEX IX_SoDt_SoHd ON SoDt (SoHd, RecNo)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_SoDt_Product' AND object_id = OBJECT_ID(N'SoDt'))
CREATE INDEX IX_SoDt_Product ON SoDt (Product)
/
-- Ship-to addresses of a sales order.
IF OBJECT_ID(N'SoShip', N'U') IS NULL
CREATE TABLE SoShip (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    SoHd INT NOT NULL,
    ShipName NVARCHAR(100),
    Address1 NVARCHAR(100),
    Address2 NVARCHAR(100),
    Address3 NVARCHAR(100),
    Province INT,
    ZipCode NVARCHAR(10),
    PhoneNo NVARCHAR(50),
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_SoShip_SoHd' AND object_id = OBJECT_ID(N'SoShip'))
CREATE INDEX IX_SoShip_SoHd ON SoShip (SoHd)
/
-- Invoices: IvType 'B' picking list, 'A' bill. Subtype is the code of a Misc 'SubType' entry
-- (MB, CP, PM, ...). BeginBalance 'Y' marks an opening-balance invoice. Clear 'Y': settled.
-- Delivery 'Y': delivered.
IF OBJECT_ID(N'IvHd', N'U') IS NULL
CREATE TABLE IvHd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    IvNo NVARCHAR(20) NOT NULL,
    IvDate DATETIME NOT NULL,
    IvType CHAR(1) NOT NULL,
    Subtype NVARCHAR(20),
    Customer INT NOT NULL,
    Salesman INT NOT NULL,
    Department INT,
    SoHd INT,
    DueDate DATETIME,
    Total DECIMAL(18,2) DEFAULT 0,
    Remark NVARCHAR(255),
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    DelRemark NVARCHAR(255),
    Clear CHAR(1) NOT NULL DEFAULT 'N',
    Delivery CHAR(1) DEFAULT 'N',
    Printed CHAR(1) DEFAULT 'N',
    ConfirmShipno NVARCHAR(20),
    BeginBalance CHAR(1) NOT NULL DEFAULT 'N'
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_IvHd_IvNo_IvType' AND object_id = OBJECT_ID(N'IvHd'))
CREATE INDEX IX_IvHd_IvNo_IvType ON IvHd (IvNo, IvType)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_IvHd_IvDate' AND object_id = OBJECT_ID(N'IvHd'))
CREATE INDEX IX_IvHd_IvDate ON IvHd (IvDate DESC, IvNo DESC)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_IvHd_Customer' AND object_id = OBJECT_ID(N'IvHd'))
CREATE INDEX IX_IvHd_Customer ON IvHd (Customer)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_IvHd_SoHd' AND object_id = OBJECT_ID(N'IvHd'))
CREATE INDEX IX_IvHd_SoHd ON IvHd (SoHd)
/
-- Invoice lines. SoDt is the sales-order line delivered; IvDtB the picking-list line a bill
-- line was made from (0 or null when none).
IF OBJECT_ID(N'IvDt', N'U') IS NULL
CREATE TABLE IvDt (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    IvHd INT NOT NULL,
    IvRecNo INT,
    Product INT NOT NULL,
    ProductUnits INT,
    LotNo INT,
    Quantity DECIMAL(18,4) DEFAULT 0,
    Fraction DECIMAL(18,4) DEFAULT 1,
    Price DECIMAL(18,2) DEFAULT 0,
    Amount DECIMAL(18,2) DEFAULT 0,
    SoDt INT,
    IvDtB INT,
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_IvDt_IvHd' AND object_id = OBJECT_ID(N'IvDt'))
CREATE INDEX IX_IvDt_IvHd ON IvDt (IvHd, IvRecNo)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_IvDt_Product' AND object_id = OBJECT_ID(N'IvDt'))
CREATE INDEX IX_IvDt_Product ON IvDt (Product)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_IvDt_SoDt' AND object_id = OBJECT_ID(N'IvDt'))
CREATE INDEX IX_IvDt_SoDt ON IvDt (SoDt)
/
-- Ship-to addresses of an invoice.
IF OBJECT_ID(N'IvShip', N'U') IS NULL
CREATE TABLE IvShip (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    IvHd INT NOT NULL,
    ShipName NVARCHAR(100),
    Address1 NVARCHAR(100),
    Address2 NVARCHAR(100),
    Address3 NVARCHAR(100),
    Province INT,
    ZipCode NVARCHAR(10),
    PhoneNo NVARCHAR(50),
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_IvShip_IvHd' AND object_id = OBJECT_ID(N'IvShip'))
CREATE INDEX IX_IvShip_IvHd ON IvShip (IvHd)
/
-- Billing notes; GetCheque is the day agreed for collecting the cheque.
IF OBJECT_ID(N'BillHd', N'U') IS NULL
CREATE TABLE BillHd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    BiNo NVARCHAR(20) NOT NULL,
    BiDate DATETIME,
    Customer INT,
    GetCheque DATETIME,
    Delflag CHAR(1) NOT NULL DEFAULT 'N'
)
/
-- Documents on a billing note: BillDocType 'I' an invoice (BillDocId = IvHd.Id).
IF OBJECT_ID(N'Billdt', N'U') IS NULL
CREATE TABLE Billdt (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    BillHd INT NOT NULL,
    BillDocType CHAR(1) NOT NULL,
    BillDocId INT NOT NULL,
    Amount DECIMAL(18,2) DEFAULT 0
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Billdt_Doc' AND object_id = OBJECT_ID(N'Billdt'))
CREATE INDEX IX_Billdt_Doc ON Billdt (BillDocType, BillDocId)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Billdt_BillHd' AND object_id = OBJECT_ID(N'Billdt'))
CREATE INDEX IX_Billdt_BillHd ON Billdt (BillHd)
/
-- Receipts.
IF OBJECT_ID(N'Rchd', N'U') IS NULL
CREATE TABLE Rchd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    RcNo NVARCHAR(20) NOT NULL,
    RcDate DATETIME,
    Customer INT,
    Delflag CHAR(1) NOT NULL DEFAULT 'N'
)
/
-- Documents paid by a receipt: RcDocType 'I' an invoice (RcDocId = IvHd.Id).
IF OBJECT_ID(N'Rcdt', N'U') IS NULL
CREATE TABLE Rcdt (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Rchd INT NOT NULL,
    RcDocType CHAR(1) NOT NULL,
    RcDocId INT NOT NULL,
    Amount DECIMAL(18,2) DEFAULT 0
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Rcdt_Doc' AND object_id = OBJECT_ID(N'Rcdt'))
CREATE INDEX IX_Rcdt_Doc ON Rcdt (RcDocType, RcDocId)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_Rcdt_Rchd' AND object_id = OBJECT_ID(N'Rcdt'))
CREATE INDEX IX_Rcdt_Rchd ON Rcdt (Rchd)
/
-- ===== purchasing ==============================================================================

IF OBJECT_ID(N'PoHd', N'U') IS NULL
CREATE TABLE PoHd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    PoNo NVARCHAR(20) NOT NULL,
    PoDate DATETIME,
    Vendor INT,
    Clear CHAR(1) NOT NULL DEFAULT 'N',
    DelFlag CHAR(1) NOT NULL DEFAULT 'N'
)
/
IF OBJECT_ID(N'PoDt', N'U') IS NULL
CREATE TABLE PoDt (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    PoHd INT NOT NULL,
    RecNo INT,
    Product INT NOT NULL,
    ProductUnits INT,
    Quantity DECIMAL(18,4) DEFAULT 0,
    Fraction DECIMAL(18,4) DEFAULT 1,
    Clear CHAR(1) NOT NULL DEFAULT 'N'
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_PoDt_Product' AND object_id = OBJECT_ID(N'PoDt'))
CREATE INDEX IX_PoDt_Product ON PoDt (Product)
/
-- Goods receipts; MrDt.PoDt is the purchase-order line received.
IF OBJECT_ID(N'Mrhd', N'U') IS NULL
CREATE TABLE Mrhd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    MrNo NVARCHAR(20) NOT NULL,
    MrDate DATETIME,
    Vendor INT,
    DelFlag CHAR(1) NOT NULL DEFAULT 'N'
)
/
IF OBJECT_ID(N'MrDt', N'U') IS NULL
CREATE TABLE MrDt (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Mrhd INT NOT NULL,
    RecNo INT,
    PoDt INT,
    Product INT NOT NULL,
    ProductUnits INT,
    Quantity DECIMAL(18,4) DEFAULT 0,
    Fraction DECIMAL(18,4) DEFAULT 1
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_MrDt_PoDt' AND object_id = OBJECT_ID(N'MrDt'))
CREATE INDEX IX_MrDt_PoDt ON MrDt (PoDt)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_MrDt_Mrhd' AND object_id = OBJECT_ID(N'MrDt'))
CREATE INDEX IX_MrDt_Mrhd ON MrDt (Mrhd)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_MrDt_Product' AND object_id = OBJECT_ID(N'MrDt'))
CREATE INDEX IX_MrDt_Product ON MrDt (Product)
/
-- ===== production ==============================================================================

-- Bills of materials.
IF OBJECT_ID(N'BomHd', N'U') IS NULL
CREATE TABLE BomHd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Name NVARCHAR(100),
    Model INT,
    Product INT
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_BomHd_Code' AND object_id = OBJECT_ID(N'BomHd'))
CREATE UNIQUE INDEX UX_BomHd_Code ON BomHd (Code)
/
-- Work orders. Quantity is in ProductUnits; Clear 'Y' finished, Delflag 'Y' cancelled,
-- Approved 'Y' released to production, Tranfer 'Y' passed on to stock.
IF OBJECT_ID(N'WorkOrderHd', N'U') IS NULL
CREATE TABLE WorkOrderHd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    WorkOrderNo NVARCHAR(20) NOT NULL,
    WorkDate DATETIME,
    BomHd INT,
    FinishedGoods INT,
    ProductUnits INT,
    Quantity DECIMAL(18,4) DEFAULT 0,
    Warehouse INT,
    Customer INT,
    SoHd INT,
    DueDate DATETIME,
    FinishDate DATETIME,
    Clear CHAR(1) NOT NULL DEFAULT 'N',
    Printed CHAR(1) DEFAULT 'N',
    Tranfer CHAR(1) DEFAULT 'N',
    Delflag CHAR(1) NOT NULL DEFAULT 'N',
    Approved CHAR(1) DEFAULT 'N',
    Refer NVARCHAR(20),
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_WorkOrderHd_WorkOrderNo' AND object_id = OBJECT_ID(N'WorkOrderHd'))
CREATE INDEX IX_WorkOrderHd_WorkOrderNo ON WorkOrderHd (WorkOrderNo)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_WorkOrderHd_FinishedGoods' AND object_id = OBJECT_ID(N'WorkOrderHd'))
CREATE INDEX IX_WorkOrderHd_FinishedGoods ON WorkOrderHd (FinishedGoods)
/
-- Production finish records and their inspection: ChkColor is the colour-check grade (A equal
-- to the standard, B close, C slightly different, D clearly different), SumUp the result
-- (Y passed, N not passed, S accepted by special approval).
IF OBJECT_ID(N'MFGFinishHd', N'U') IS NULL
CREATE TABLE MFGFinishHd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    FinishNo NVARCHAR(20) NOT NULL,
    FinishDate DATETIME,
    WorkOrderHd INT,
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_MFGFinishHd_FinishDate' AND object_id = OBJECT_ID(N'MFGFinishHd'))
CREATE INDEX IX_MFGFinishHd_FinishDate ON MFGFinishHd (FinishDate)
/
IF OBJECT_ID(N'MFGFinishDt', N'U') IS NULL
CREATE TABLE MFGFinishDt (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    MFGFinishHd INT NOT NULL,
    WorkOrderHd INT,
    RecNo INT,
    Product INT NOT NULL,
    ProductUnits INT,
    LotNo INT,
    Quantity DECIMAL(18,4) DEFAULT 0,
    Fraction DECIMAL(18,4) DEFAULT 1,
    ChkColor CHAR(1),
    SumUp CHAR(1),
    Inspector NVARCHAR(100),
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_MFGFinishDt_WorkOrderHd' AND object_id = OBJECT_ID(N'MFGFinishDt'))
CREATE INDEX IX_MFGFinishDt_WorkOrderHd ON MFGFinishDt (WorkOrderHd, Product)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_MFGFinishDt_MFGFinishHd' AND object_id = OBJECT_ID(N'MFGFinishDt'))
CREATE INDEX IX_MFGFinishDt_MFGFinishHd ON MFGFinishDt (MFGFinishHd)
/
-- ===== delivery loading ========================================================================

IF OBJECT_ID(N'TransportationCompany', N'U') IS NULL
CREATE TABLE TransportationCompany (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Name NVARCHAR(100),
    Address NVARCHAR(100),
    PhoneNo NVARCHAR(50),
    Remark NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_TransportationCompany_Code' AND object_id = OBJECT_ID(N'TransportationCompany'))
CREATE UNIQUE INDEX UX_TransportationCompany_Code ON TransportationCompany (Code)
/
-- Vehicle types with their usual staff count, load weight and full-load weight, copied into a
-- delivery-loading document when its vehicle type is chosen.
IF OBJECT_ID(N'TypeOfCar', N'U') IS NULL
CREATE TABLE TypeOfCar (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    Code NVARCHAR(20) NOT NULL,
    Name NVARCHAR(100),
    EmployeesCar INT DEFAULT 0,
    ActualLoad DECIMAL(18,4) DEFAULT 0,
    NewLading DECIMAL(18,4) DEFAULT 0
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_TypeOfCar_Code' AND object_id = OBJECT_ID(N'TypeOfCar'))
CREATE UNIQUE INDEX UX_TypeOfCar_Code ON TypeOfCar (Code)
/
-- Delivery-loading documents. DVDNo is unique: two documents with one number would share
-- their lines, because a new header is found again by its number.
IF OBJECT_ID(N'SupplyingHd', N'U') IS NULL
CREATE TABLE SupplyingHd (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    SupplyingDate DATETIME,
    DeliveryDate DATETIME,
    DVDNo NVARCHAR(20) NOT NULL,
    TransportationCompany INT,
    TypeOfCar INT,
    LicensePlate NVARCHAR(20),
    ChaufFeur NVARCHAR(100),
    EmployeesCar DECIMAL(9,2) DEFAULT 0,
    ActualLoad DECIMAL(18,4) DEFAULT 0,
    NewLading DECIMAL(18,4) DEFAULT 0,
    Efficiency DECIMAL(18,4) DEFAULT 0,
    ShipPing DECIMAL(18,2) DEFAULT 0,
    Notes NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'UX_SupplyingHd_DVDNo' AND object_id = OBJECT_ID(N'SupplyingHd'))
CREATE UNIQUE INDEX UX_SupplyingHd_DVDNo ON SupplyingHd (DVDNo)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_SupplyingHd_SupplyingDate' AND object_id = OBJECT_ID(N'SupplyingHd'))
CREATE INDEX IX_SupplyingHd_SupplyingDate ON SupplyingHd (SupplyingDate DESC, DVDNo DESC)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_SupplyingHd_LicensePlate' AND object_id = OBJECT_ID(N'SupplyingHd'))
CREATE INDEX IX_SupplyingHd_LicensePlate ON SupplyingHd (LicensePlate)
/
-- Lines of a delivery-loading document, copied from invoice lines. Number is the bag text.
IF OBJECT_ID(N'SupplyingDt', N'U') IS NULL
CREATE TABLE SupplyingDt (
    Id INT IDENTITY(1,1) PRIMARY KEY,
    SupplyingHd INT NOT NULL,
    RecNo INT,
    IvHd INT NOT NULL,
    Customer INT,
    Product INT,
    LotNo INT,
    Number NVARCHAR(50),
    Weight DECIMAL(18,4) DEFAULT 0,
    WeightPerPack DECIMAL(18,4) DEFAULT 0,
    Notes NVARCHAR(255)
)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_SupplyingDt_SupplyingHd' AND object_id = OBJECT_ID(N'SupplyingDt'))
CREATE INDEX IX_SupplyingDt_SupplyingHd ON SupplyingDt (SupplyingHd, RecNo)
/
IF NOT EXISTS (SELECT 1 FROM sys.indexes WHERE name = N'IX_SupplyingDt_IvHd' AND object_id = OBJECT_ID(N'SupplyingDt'))
CREATE INDEX IX_SupplyingDt_IvHd ON SupplyingDt (IvHd)
