#pragma once

// Lengths in characters of the business database's text columns that searches match typed text
// against (the NVARCHAR sizes of db/mssql/business.sql). A search cuts a typed text to the
// length of its column before binding it (platform::db::likePattern), and an edit may take its
// maximum length from here.
namespace columns {

inline constexpr int MiscCode = 20;
inline constexpr int MiscDescription = 100;

inline constexpr int SalesmanCode = 10;
inline constexpr int SalesmanName = 30;
inline constexpr int SalesmanSurname = 30;

inline constexpr int CustomerCode = 20;
inline constexpr int CustomerName = 100;
inline constexpr int CustomerNameEng = 100;
inline constexpr int CustomerPhoneNo = 50;
inline constexpr int CustomerFaxNo = 50;

inline constexpr int AttrGroupCode = 20; // CusAttrGroup.Code, ProdAttrGroup.Code
inline constexpr int AttrCode = 20; // CusAttrCode.Code, ProdAttrCode.Code
inline constexpr int AttrDescription = 100;
inline constexpr int AttrGroupCodeCombined = 40; // CustomerAttribute / ProductAttribute.GroupCode

inline constexpr int ProductCode = 20;
inline constexpr int ProductThaiName = 100;

inline constexpr int WorkOrderNo = 20;
inline constexpr int DVDNo = 20;

inline constexpr int IvNo = 20;
inline constexpr int QuoNo = 20;
inline constexpr int SoNo = 20;
inline constexpr int RefJobNo = 20;

} // namespace columns
