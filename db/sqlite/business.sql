-- Business database of one company (SQLite): settings, document numbering, accounting
-- periods, code lists, customers, products, sales and production documents, and the
-- delivery-loading documents. Statements are separated by lines holding only "/"; each is sent
-- on its own. Date-times are text 'yyyy-MM-dd HH:mm:ss' (dates with 00:00:00). Flags are one
-- character, 'Y' or 'N'. Running the script on a database that has it already fails at the
-- first statement and changes nothing.
--
-- Header and line tables are not tied by foreign keys: cancelled headers may be purged while
-- their lines stay (the search dialogs' purge), and lines of other documents keep pointing at
-- them.
--
-- Indexes: codes and document numbers that are searched by prefix (LIKE 'x%') have an index
-- COLLATE NOCASE, because SQLite's LIKE ignores case and uses only such an index; the same
-- columns keep a plain index for the exact look-ups. Lists shown newest first have a
-- (date DESC, number DESC) index.

-- ===== settings and services ===================================================================

-- The company's settings, one row.
CREATE TABLE Config (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    RunYear INTEGER,
    OnhandDecimal INTEGER,
    UnitLeft TEXT,
    UnitRight TEXT,
    UseCustomerLinkHead CHAR(1) DEFAULT 'N',
    MainServerIP TEXT,
    MainDbName TEXT,
    ShowLastSearch CHAR(1) DEFAULT 'N',
    SearchProductNo INTEGER DEFAULT 0,
    SearchProductMethod INTEGER DEFAULT 0,
    PicturePath TEXT,
    PrintOldDocument CHAR(1) DEFAULT 'N',
    AUTORunDocMonth CHAR(1) DEFAULT 'N'
)
/
-- One row per accounting year; period n runs from Start<n> to Stop<n> (both days included) and
-- is closed for posting when Lock<n> is 'Y'.
CREATE TABLE accountperiod (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    accountyear INTEGER NOT NULL,
    Start1 TEXT, Stop1 TEXT, Lock1 CHAR(1) DEFAULT 'N',
    Start2 TEXT, Stop2 TEXT, Lock2 CHAR(1) DEFAULT 'N',
    Start3 TEXT, Stop3 TEXT, Lock3 CHAR(1) DEFAULT 'N',
    Start4 TEXT, Stop4 TEXT, Lock4 CHAR(1) DEFAULT 'N',
    Start5 TEXT, Stop5 TEXT, Lock5 CHAR(1) DEFAULT 'N',
    Start6 TEXT, Stop6 TEXT, Lock6 CHAR(1) DEFAULT 'N',
    Start7 TEXT, Stop7 TEXT, Lock7 CHAR(1) DEFAULT 'N',
    Start8 TEXT, Stop8 TEXT, Lock8 CHAR(1) DEFAULT 'N',
    Start9 TEXT, Stop9 TEXT, Lock9 CHAR(1) DEFAULT 'N',
    Start10 TEXT, Stop10 TEXT, Lock10 CHAR(1) DEFAULT 'N',
    Start11 TEXT, Stop11 TEXT, Lock11 CHAR(1) DEFAULT 'N',
    Start12 TEXT, Stop12 TEXT, Lock12 CHAR(1) DEFAULT 'N'
)
/
CREATE UNIQUE INDEX UX_accountperiod_accountyear ON accountperiod (accountyear)
/
-- Numbering series, one row per document code and year. A number is Prefix followed by LastNo
-- zero-padded to DocumentLength characters in all; AutoRun 'Y' means the number is handed out
-- on saving ("NewDocumentNo"), otherwise the user types it.
CREATE TABLE DocumentNo (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Description TEXT,
    Prefix TEXT,
    LastNo INTEGER NOT NULL DEFAULT 0,
    DocumentLength INTEGER,
    AutoRun CHAR(1) DEFAULT 'N',
    DocYear INTEGER NOT NULL,
    DocType TEXT
)
/
CREATE UNIQUE INDEX UX_DocumentNo_Code_DocYear ON DocumentNo (Code, DocYear)
/
-- A document code that takes its numbers from another series (DocumentNo = DocumentNo.Id).
CREATE TABLE DocNoConvert (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    DocYear INTEGER NOT NULL,
    DocumentNo INTEGER NOT NULL
)
/
CREATE INDEX IX_DocNoConvert_Code_DocYear ON DocNoConvert (Code, DocYear)
/
-- Audit log, written by "UserAddLog". FunctionListId: 1 new document saved, 2 stored document
-- saved again, 3 document cancelled, 6 report previewed or printed.
CREATE TABLE UserLog (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    LogDate TEXT NOT NULL,
    UserId INTEGER,
    MenuId INTEGER,
    FunctionListId INTEGER,
    DocumentId INTEGER,
    Remark TEXT
)
/
CREATE INDEX IX_UserLog_LogDate ON UserLog (LogDate DESC)
/
-- Placeholder with exactly one row, for one-row holders selected from it.
CREATE TABLE NullTable (
    Id INTEGER PRIMARY KEY
)
/
INSERT INTO NullTable (Id) VALUES (1)
/
-- ===== shared code lists =======================================================================

-- Code lists by group: 'CITY' provinces, 'PTYPE' product types, 'PGROUP' product groups,
-- 'DEPARTMENT' departments, 'SubType' invoice sub-types, 'PINFO' product information entries.
CREATE TABLE Misc (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    GroupCode TEXT NOT NULL,
    Code TEXT NOT NULL,
    Description TEXT,
    Blocked CHAR(1) DEFAULT 'N',
    OrderNo INTEGER DEFAULT 0
)
/
CREATE UNIQUE INDEX UX_Misc_GroupCode_Code ON Misc (GroupCode, Code)
/
CREATE INDEX IX_Misc_GroupCode_CodeNC ON Misc (GroupCode, Code COLLATE NOCASE)
/
CREATE TABLE Tax (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Description TEXT,
    Rate REAL DEFAULT 0
)
/
CREATE UNIQUE INDEX UX_Tax_Code ON Tax (Code)
/
CREATE TABLE CustomerGroup (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Description TEXT
)
/
CREATE UNIQUE INDEX UX_CustomerGroup_Code ON CustomerGroup (Code)
/
-- Status 'Y' active, 'N' suspended. Department is a Misc entry of group 'DEPARTMENT', Province
-- one of group 'CITY'.
CREATE TABLE Salesman (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Name TEXT,
    Surname TEXT,
    Department INTEGER,
    Status CHAR(1) DEFAULT 'Y',
    StartDate TEXT,
    StopDate TEXT,
    Address1 TEXT,
    Address2 TEXT,
    Address3 TEXT,
    Province INTEGER,
    ZipCode TEXT,
    PhoneNo TEXT,
    FaxNo TEXT,
    Email TEXT
)
/
CREATE UNIQUE INDEX UX_Salesman_Code ON Salesman (Code)
/
CREATE INDEX IX_Salesman_CodeNC ON Salesman (Code COLLATE NOCASE)
/
CREATE TABLE Warehouse (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Name TEXT
)
/
CREATE UNIQUE INDEX UX_Warehouse_Code ON Warehouse (Code)
/
-- Product models that bills of materials are made for.
CREATE TABLE Model (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Name TEXT
)
/
CREATE UNIQUE INDEX UX_Model_Code ON Model (Code)
/
-- ===== customers ===============================================================================

-- Blocked 'N' usable, 'Y' blocked, 'Z' closed. Province is a Misc 'CITY' entry; CustomerGroup,
-- Salesman and TaxCode are ids of their tables; Transport, PriceLevel and Currency are ids of
-- the sales system's own lists. HeadCode is the code of the customer's head office when the
-- customer is a branch; Vendor the id of the same firm as a supplier.
CREATE TABLE Customer (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    CustomerGroup INTEGER,
    HeadCode TEXT,
    Vendor INTEGER,
    Name TEXT,
    NameShort TEXT,
    TaxNumber TEXT,
    TaxCode INTEGER,
    Address1 TEXT,
    Address2 TEXT,
    Address3 TEXT,
    Province INTEGER,
    ZIPCode TEXT,
    PhoneNo TEXT,
    FaxNo TEXT,
    OpenAccount TEXT,
    DueDays INTEGER DEFAULT 0,
    CreditLimit REAL DEFAULT 0,
    Salesman INTEGER,
    Transport INTEGER,
    PriceLevel INTEGER,
    DirectCus CHAR(1) DEFAULT 'N',
    Remark TEXT,
    Picture TEXT,
    LocalCustomer CHAR(1) DEFAULT 'Y',
    DropCredit CHAR(1) DEFAULT 'N',
    Blocked CHAR(1) NOT NULL DEFAULT 'N',
    Barcode TEXT,
    BarCodeId INTEGER DEFAULT 0,
    Email TEXT,
    Website TEXT,
    AddDate TEXT,
    Currency INTEGER,
    fob CHAR(1) DEFAULT 'N',
    statementperiod INTEGER DEFAULT 0,
    billperiod INTEGER DEFAULT 0,
    chqperiod INTEGER DEFAULT 0,
    NameEng TEXT,
    DiscountStr TEXT,
    DistanceKm REAL DEFAULT 0,
    DistanceCost REAL DEFAULT 0,
    PictureMap TEXT,
    DiscName1 TEXT,
    DiscRate1 REAL DEFAULT 0,
    DiscName2 TEXT,
    DiscRate2 REAL DEFAULT 0,
    DiscName3 TEXT,
    DiscRate3 REAL DEFAULT 0,
    CustomerOther TEXT,
    BranchHead CHAR(1) DEFAULT 'Y',
    BranchCode TEXT,
    Zone TEXT
)
/
CREATE UNIQUE INDEX UX_Customer_Code ON Customer (Code)
/
CREATE INDEX IX_Customer_CodeNC ON Customer (Code COLLATE NOCASE)
/
CREATE INDEX IX_Customer_NameNC ON Customer (Name COLLATE NOCASE)
/
CREATE INDEX IX_Customer_Province ON Customer (Province)
/
CREATE INDEX IX_Customer_Salesman ON Customer (Salesman)
/
CREATE TABLE CusAttrGroup (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Description TEXT
)
/
CREATE UNIQUE INDEX UX_CusAttrGroup_Code ON CusAttrGroup (Code)
/
CREATE TABLE CusAttrCode (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    CusAttrGroup INTEGER NOT NULL,
    Code TEXT NOT NULL,
    Description TEXT
)
/
CREATE UNIQUE INDEX UX_CusAttrCode_Group_Code ON CusAttrCode (CusAttrGroup, Code)
/
-- A customer's attribute; GroupCode is the group's code followed by the attribute's code.
CREATE TABLE CustomerAttribute (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Customer INTEGER NOT NULL,
    CusAttrGroup INTEGER,
    CusAttrCode INTEGER,
    GroupCode TEXT NOT NULL
)
/
CREATE INDEX IX_CustomerAttribute_Customer ON CustomerAttribute (Customer, GroupCode)
/
CREATE INDEX IX_CustomerAttribute_GroupCode ON CustomerAttribute (GroupCode, Customer)
/
-- ===== products ================================================================================

CREATE TABLE productgroup (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Description TEXT,
    ProductType CHAR(1)
)
/
CREATE UNIQUE INDEX UX_productgroup_Code ON productgroup (Code)
/
-- ProductType: 'F' finished good, 'T' trade good, 'C' component, 'R' raw material, 'S' service,
-- 'M' material and sundries. PType and PGroup are Misc entries of groups 'PTYPE' and 'PGROUP'
-- (the product type MB, CP, ... decides the pack weight when loading). MasterCode 'N' marks an
-- ordinary product; Picture1 is a file name in Config.PicturePath.
CREATE TABLE Product (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    ThaiName TEXT,
    EngName TEXT,
    Remark TEXT,
    ProductType CHAR(1) NOT NULL DEFAULT 'F',
    Picture1 TEXT,
    Blocked CHAR(1) NOT NULL DEFAULT 'N',
    MasterCode CHAR(1) NOT NULL DEFAULT 'N',
    Size_W REAL,
    Size_L REAL,
    Size_H REAL,
    PType INTEGER,
    PGroup INTEGER,
    productgroup INTEGER,
    TechNicName1 TEXT,
    TechNicName2 TEXT
)
/
CREATE UNIQUE INDEX UX_Product_Code ON Product (Code)
/
CREATE INDEX IX_Product_CodeNC ON Product (Code COLLATE NOCASE)
/
CREATE INDEX IX_Product_ThaiNameNC ON Product (ThaiName COLLATE NOCASE)
/
CREATE INDEX IX_Product_PType ON Product (PType)
/
-- The product list as the searches read it.
CREATE VIEW ProductView AS
SELECT Id, Code, ThaiName, EngName, Remark, ProductType, Picture1, Blocked, MasterCode,
       Size_W, Size_L, Size_H, PType, PGroup, productgroup, TechNicName1, TechNicName2
FROM Product
/
-- Units of a product. The unit flagged SmallUnitFlag 'Y' is the counting unit (Fraction 1);
-- Fraction of any other unit is how many counting units it holds (a bag of 25 kg: 25).
CREATE TABLE ProductUnits (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Product INTEGER NOT NULL,
    UnitName TEXT NOT NULL,
    UnitDesc TEXT,
    Fraction REAL NOT NULL DEFAULT 1,
    SmallUnitFlag CHAR(1) NOT NULL DEFAULT 'N'
)
/
CREATE INDEX IX_ProductUnits_Product ON ProductUnits (Product, SmallUnitFlag)
/
-- Attribute groups per product type ('P' for goods, 'S' for services).
CREATE TABLE ProdAttrGroup (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Description TEXT,
    ProductType CHAR(1)
)
/
CREATE INDEX IX_ProdAttrGroup_ProductType ON ProdAttrGroup (ProductType)
/
CREATE TABLE ProdAttrCode (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    ProdAttrGroup INTEGER NOT NULL,
    Code TEXT NOT NULL,
    Description TEXT
)
/
CREATE UNIQUE INDEX UX_ProdAttrCode_Group_Code ON ProdAttrCode (ProdAttrGroup, Code)
/
-- A product's attribute; GroupCode is the group's code followed by the attribute's code.
CREATE TABLE ProductAttribute (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Product INTEGER NOT NULL,
    ProdAttrGroup INTEGER,
    ProdAttrCode INTEGER,
    GroupCode TEXT NOT NULL
)
/
CREATE INDEX IX_ProductAttribute_Product ON ProductAttribute (Product, GroupCode)
/
CREATE INDEX IX_ProductAttribute_GroupCode ON ProductAttribute (GroupCode, Product)
/
CREATE INDEX IX_ProductAttribute_Group ON ProductAttribute (ProdAttrGroup, Product)
/
-- The attributes by group id, as the price list reads them.
CREATE VIEW productattr AS
SELECT Id, Product, ProdAttrGroup, ProdAttrCode, GroupCode
FROM ProductAttribute
/
-- Free texts of a product per information entry (Misc 'PINFO').
CREATE TABLE ProductInFo (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Product INTEGER NOT NULL,
    Misc INTEGER NOT NULL,
    MemoDesc TEXT
)
/
CREATE INDEX IX_ProductInFo_Product ON ProductInFo (Product, Misc)
/
-- One row: the information entries (Misc 'PINFO') that hold a product's material and model.
CREATE TABLE WorkId (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Material INTEGER,
    Model INTEGER
)
/
-- Stock per product unit and year.
CREATE TABLE productonhand (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    product INTEGER NOT NULL,
    productunits INTEGER NOT NULL,
    warehouse INTEGER,
    balanceyear INTEGER NOT NULL,
    quantity REAL DEFAULT 0
)
/
CREATE INDEX IX_productonhand_product ON productonhand (product, productunits, balanceyear)
/
-- Prices per product unit and price type.
CREATE TABLE productprice (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    product INTEGER NOT NULL,
    productunits INTEGER NOT NULL,
    pricetype INTEGER NOT NULL,
    price REAL DEFAULT 0
)
/
CREATE INDEX IX_productprice_product ON productprice (product, productunits, pricetype)
/
-- Production stock figures per product, kept as display texts (quantity and unit) by the
-- production system.
CREATE TABLE ProductonhandMFG (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    product INTEGER NOT NULL,
    onhand TEXT,
    WorkOrderOH TEXT,
    PreIsQty TEXT,
    WKIsQty TEXT,
    OH_WKIsQty TEXT
)
/
CREATE UNIQUE INDEX UX_ProductonhandMFG_product ON ProductonhandMFG (product)
/
-- Production lots.
CREATE TABLE LotNo (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Product INTEGER,
    LotDate TEXT,
    ExpireDate TEXT,
    Remark TEXT
)
/
CREATE INDEX IX_LotNo_Code ON LotNo (Code)
/
CREATE INDEX IX_LotNo_Product ON LotNo (Product)
/
-- ===== sales ===================================================================================

CREATE TABLE QuoHd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    QuoNo TEXT NOT NULL,
    QuoDate TEXT,
    Customer INTEGER,
    Salesman INTEGER,
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    Remark TEXT
)
/
CREATE INDEX IX_QuoHd_QuoNo ON QuoHd (QuoNo)
/
-- Sales orders; RefJobNo is the customer's job-notice number, QuoHd the quotation.
CREATE TABLE SoHd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    SoNo TEXT NOT NULL,
    SoDate TEXT,
    Customer INTEGER,
    Salesman INTEGER,
    QuoHd INTEGER,
    RefJobNo TEXT,
    Clear CHAR(1) NOT NULL DEFAULT 'N',
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    Remark TEXT
)
/
CREATE INDEX IX_SoHd_SoNo ON SoHd (SoNo)
/
CREATE TABLE SoDt (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    SoHd INTEGER NOT NULL,
    RecNo INTEGER,
    Product INTEGER NOT NULL,
    ProductUnits INTEGER,
    Quantity REAL DEFAULT 0,
    Fraction REAL DEFAULT 1,
    Price REAL DEFAULT 0,
    Clear CHAR(1) NOT NULL DEFAULT 'N'
)
/
CREATE INDEX IX_SoDt_SoHd ON SoDt (SoHd, RecNo)
/
CREATE INDEX IX_SoDt_Product ON SoDt (Product)
/
-- Ship-to addresses of a sales order.
CREATE TABLE SoShip (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    SoHd INTEGER NOT NULL,
    ShipName TEXT,
    Address1 TEXT,
    Address2 TEXT,
    Address3 TEXT,
    Province INTEGER,
    ZipCode TEXT,
    PhoneNo TEXT,
    Remark TEXT
)
/
CREATE INDEX IX_SoShip_SoHd ON SoShip (SoHd)
/
-- Invoices: IvType 'B' picking list, 'A' bill. Subtype is the code of a Misc 'SubType' entry
-- (MB, CP, PM, ...). BeginBalance 'Y' marks an opening-balance invoice. Clear 'Y': settled.
-- Delivery 'Y': delivered.
CREATE TABLE IvHd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    IvNo VARCHAR(20) NOT NULL,
    IvDate TEXT NOT NULL,
    IvType CHAR(1) NOT NULL,
    Subtype TEXT,
    Customer INTEGER NOT NULL,
    Salesman INTEGER NOT NULL,
    Department INTEGER,
    SoHd INTEGER,
    DueDate TEXT,
    Total REAL DEFAULT 0,
    Remark TEXT,
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    DelRemark TEXT,
    Clear CHAR(1) NOT NULL DEFAULT 'N',
    Delivery CHAR(1) DEFAULT 'N',
    Printed CHAR(1) DEFAULT 'N',
    ConfirmShipno TEXT,
    BeginBalance CHAR(1) NOT NULL DEFAULT 'N'
)
/
CREATE INDEX IX_IvHd_IvNoNC ON IvHd (IvNo COLLATE NOCASE)
/
CREATE INDEX IX_IvHd_IvNo_IvType ON IvHd (IvNo, IvType)
/
CREATE INDEX IX_IvHd_IvDate ON IvHd (IvDate DESC, IvNo DESC)
/
CREATE INDEX IX_IvHd_Customer ON IvHd (Customer)
/
CREATE INDEX IX_IvHd_SoHd ON IvHd (SoHd)
/
-- Invoice lines. SoDt is the sales-order line delivered; IvDtB the picking-list line a bill
-- line was made from (0 or null when none).
CREATE TABLE IvDt (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    IvHd INTEGER NOT NULL,
    IvRecNo INTEGER,
    Product INTEGER NOT NULL,
    ProductUnits INTEGER,
    LotNo INTEGER,
    Quantity REAL DEFAULT 0,
    Fraction REAL DEFAULT 1,
    Price REAL DEFAULT 0,
    Amount REAL DEFAULT 0,
    SoDt INTEGER,
    IvDtB INTEGER,
    Remark TEXT
)
/
CREATE INDEX IX_IvDt_IvHd ON IvDt (IvHd, IvRecNo)
/
CREATE INDEX IX_IvDt_Product ON IvDt (Product)
/
CREATE INDEX IX_IvDt_SoDt ON IvDt (SoDt)
/
-- Ship-to addresses of an invoice.
CREATE TABLE IvShip (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    IvHd INTEGER NOT NULL,
    ShipName TEXT,
    Address1 TEXT,
    Address2 TEXT,
    Address3 TEXT,
    Province INTEGER,
    ZipCode TEXT,
    PhoneNo TEXT,
    Remark TEXT
)
/
CREATE INDEX IX_IvShip_IvHd ON IvShip (IvHd)
/
-- Billing notes; GetCheque is the day agreed for collecting the cheque.
CREATE TABLE BillHd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    BiNo TEXT NOT NULL,
    BiDate TEXT,
    Customer INTEGER,
    GetCheque TEXT,
    Delflag CHAR(1) NOT NULL DEFAULT 'N'
)
/
-- Documents on a billing note: BillDocType 'I' an invoice (BillDocId = IvHd.Id).
CREATE TABLE Billdt (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    BillHd INTEGER NOT NULL,
    BillDocType CHAR(1) NOT NULL,
    BillDocId INTEGER NOT NULL,
    Amount REAL DEFAULT 0
)
/
CREATE INDEX IX_Billdt_Doc ON Billdt (BillDocType, BillDocId)
/
CREATE INDEX IX_Billdt_BillHd ON Billdt (BillHd)
/
-- Receipts.
CREATE TABLE Rchd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    RcNo TEXT NOT NULL,
    RcDate TEXT,
    Customer INTEGER,
    Delflag CHAR(1) NOT NULL DEFAULT 'N'
)
/
-- Documents paid by a receipt: RcDocType 'I' an invoice (RcDocId = IvHd.Id).
CREATE TABLE Rcdt (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Rchd INTEGER NOT NULL,
    RcDocType CHAR(1) NOT NULL,
    RcDocId INTEGER NOT NULL,
    Amount REAL DEFAULT 0
)
/
CREATE INDEX IX_Rcdt_Doc ON Rcdt (RcDocType, RcDocId)
/
CREATE INDEX IX_Rcdt_Rchd ON Rcdt (Rchd)
/
-- ===== purchasing ==============================================================================

CREATE TABLE PoHd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    PoNo TEXT NOT NULL,
    PoDate TEXT,
    Vendor INTEGER,
    Clear CHAR(1) NOT NULL DEFAULT 'N',
    DelFlag CHAR(1) NOT NULL DEFAULT 'N'
)
/
CREATE TABLE PoDt (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    PoHd INTEGER NOT NULL,
    RecNo INTEGER,
    Product INTEGER NOT NULL,
    ProductUnits INTEGER,
    Quantity REAL DEFAULT 0,
    Fraction REAL DEFAULT 1,
    Clear CHAR(1) NOT NULL DEFAULT 'N'
)
/
CREATE INDEX IX_PoDt_Product ON PoDt (Product)
/
-- Goods receipts; MrDt.PoDt is the purchase-order line received.
CREATE TABLE Mrhd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    MrNo TEXT NOT NULL,
    MrDate TEXT,
    Vendor INTEGER,
    DelFlag CHAR(1) NOT NULL DEFAULT 'N'
)
/
CREATE TABLE MrDt (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Mrhd INTEGER NOT NULL,
    RecNo INTEGER,
    PoDt INTEGER,
    Product INTEGER NOT NULL,
    ProductUnits INTEGER,
    Quantity REAL DEFAULT 0,
    Fraction REAL DEFAULT 1
)
/
CREATE INDEX IX_MrDt_PoDt ON MrDt (PoDt)
/
CREATE INDEX IX_MrDt_Mrhd ON MrDt (Mrhd)
/
CREATE INDEX IX_MrDt_Product ON MrDt (Product)
/
-- ===== production ==============================================================================

-- Bills of materials.
CREATE TABLE BomHd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Name TEXT,
    Model INTEGER,
    Product INTEGER
)
/
CREATE UNIQUE INDEX UX_BomHd_Code ON BomHd (Code)
/
-- Work orders. Quantity is in ProductUnits; Clear 'Y' finished, Delflag 'Y' cancelled,
-- Approved 'Y' released to production, Tranfer 'Y' passed on to stock.
CREATE TABLE WorkOrderHd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    WorkOrderNo TEXT NOT NULL,
    WorkDate TEXT,
    BomHd INTEGER,
    FinishedGoods INTEGER,
    ProductUnits INTEGER,
    Quantity REAL DEFAULT 0,
    Warehouse INTEGER,
    Customer INTEGER,
    SoHd INTEGER,
    DueDate TEXT,
    FinishDate TEXT,
    Clear CHAR(1) NOT NULL DEFAULT 'N',
    Printed CHAR(1) DEFAULT 'N',
    Tranfer CHAR(1) DEFAULT 'N',
    Delflag CHAR(1) NOT NULL DEFAULT 'N',
    Approved CHAR(1) DEFAULT 'N',
    Refer TEXT,
    Remark TEXT
)
/
CREATE INDEX IX_WorkOrderHd_WorkOrderNo ON WorkOrderHd (WorkOrderNo)
/
CREATE INDEX IX_WorkOrderHd_FinishedGoods ON WorkOrderHd (FinishedGoods)
/
-- Production finish records and their inspection: ChkColor is the colour-check grade (A equal
-- to the standard, B close, C slightly different, D clearly different), SumUp the result
-- (Y passed, N not passed, S accepted by special approval).
CREATE TABLE MFGFinishHd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    FinishNo TEXT NOT NULL,
    FinishDate TEXT,
    WorkOrderHd INTEGER,
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    Remark TEXT
)
/
CREATE INDEX IX_MFGFinishHd_FinishDate ON MFGFinishHd (FinishDate)
/
CREATE TABLE MFGFinishDt (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    MFGFinishHd INTEGER NOT NULL,
    WorkOrderHd INTEGER,
    RecNo INTEGER,
    Product INTEGER NOT NULL,
    ProductUnits INTEGER,
    LotNo INTEGER,
    Quantity REAL DEFAULT 0,
    Fraction REAL DEFAULT 1,
    ChkColor CHAR(1),
    SumUp CHAR(1),
    Inspector TEXT,
    Remark TEXT
)
/
CREATE INDEX IX_MFGFinishDt_WorkOrderHd ON MFGFinishDt (WorkOrderHd, Product)
/
CREATE INDEX IX_MFGFinishDt_MFGFinishHd ON MFGFinishDt (MFGFinishHd)
/
-- ===== delivery loading ========================================================================

CREATE TABLE TransportationCompany (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Name TEXT,
    Address TEXT,
    PhoneNo TEXT,
    Remark TEXT
)
/
CREATE UNIQUE INDEX UX_TransportationCompany_Code ON TransportationCompany (Code)
/
-- Vehicle types with their usual staff count, load weight and full-load weight, copied into a
-- delivery-loading document when its vehicle type is chosen.
CREATE TABLE TypeOfCar (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    Code TEXT NOT NULL,
    Name TEXT,
    EmployeesCar INTEGER DEFAULT 0,
    ActualLoad REAL DEFAULT 0,
    NewLading REAL DEFAULT 0
)
/
CREATE UNIQUE INDEX UX_TypeOfCar_Code ON TypeOfCar (Code)
/
-- Text columns that the program's edits fill declare their lengths as on the servers: SQLite
-- keeps no limit, and the delivery-loading form reads them to take no more than fits.
-- Delivery-loading documents. DVDNo is unique: two documents with one number would share
-- their lines, because a new header is found again by its number.
CREATE TABLE SupplyingHd (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    DelFlag CHAR(1) NOT NULL DEFAULT 'N',
    SupplyingDate TEXT,
    DeliveryDate TEXT,
    DVDNo VARCHAR(20) NOT NULL,
    TransportationCompany INTEGER,
    TypeOfCar INTEGER,
    LicensePlate VARCHAR(20),
    ChaufFeur VARCHAR(100),
    EmployeesCar REAL DEFAULT 0,
    ActualLoad REAL DEFAULT 0,
    NewLading REAL DEFAULT 0,
    Efficiency REAL DEFAULT 0,
    ShipPing REAL DEFAULT 0,
    Notes VARCHAR(255)
)
/
CREATE UNIQUE INDEX UX_SupplyingHd_DVDNo ON SupplyingHd (DVDNo)
/
CREATE INDEX IX_SupplyingHd_DVDNoNC ON SupplyingHd (DVDNo COLLATE NOCASE)
/
-- A document is opened and found again after its save by its number with blanks around it
-- ignored (TRIM(DVDNo) = TRIM(:No)); this index serves that comparison as it is written.
CREATE INDEX IX_SupplyingHd_DVDNoTrim ON SupplyingHd (TRIM(DVDNo))
/
CREATE INDEX IX_SupplyingHd_SupplyingDate ON SupplyingHd (SupplyingDate DESC, DVDNo DESC)
/
CREATE INDEX IX_SupplyingHd_LicensePlate ON SupplyingHd (LicensePlate)
/
-- Lines of a delivery-loading document, copied from invoice lines. Number is the bag text.
CREATE TABLE SupplyingDt (
    Id INTEGER PRIMARY KEY AUTOINCREMENT,
    SupplyingHd INTEGER NOT NULL,
    RecNo INTEGER,
    IvHd INTEGER NOT NULL,
    Customer INTEGER,
    Product INTEGER,
    LotNo INTEGER,
    Number VARCHAR(50),
    Weight REAL DEFAULT 0,
    WeightPerPack REAL DEFAULT 0,
    Notes VARCHAR(255)
)
/
CREATE INDEX IX_SupplyingDt_SupplyingHd ON SupplyingDt (SupplyingHd, RecNo)
/
CREATE INDEX IX_SupplyingDt_IvHd ON SupplyingDt (IvHd)
