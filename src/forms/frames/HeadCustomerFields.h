#pragma once

#include <QLatin1StringView>

// The fields of a head-office customer row as readHeadCustomer() hands it over (table
// Customer with the codes of its group, salesman and province joined) that the copy handles
// one by one, by name. The row is a hash keyed by these names, so a misspelt key would copy a
// null silently; through the constants it does not compile.
namespace headoffice::customer {

inline constexpr QLatin1StringView Id {"Id"};
inline constexpr QLatin1StringView Code {"Code"};
inline constexpr QLatin1StringView CustomerGroup {"CustomerGroup"};
inline constexpr QLatin1StringView Salesman {"Salesman"};
inline constexpr QLatin1StringView Province {"Province"};
inline constexpr QLatin1StringView HeadCode {"HeadCode"};
inline constexpr QLatin1StringView Vendor {"Vendor"};
inline constexpr QLatin1StringView BarCodeId {"BarCodeId"};
inline constexpr QLatin1StringView CreditLimit {"CreditLimit"};
inline constexpr QLatin1StringView DiscRate1 {"DiscRate1"};
inline constexpr QLatin1StringView DiscRate2 {"DiscRate2"};
inline constexpr QLatin1StringView DiscRate3 {"DiscRate3"};
// Joined from the head office's code tables: the local ids are found by these codes.
inline constexpr QLatin1StringView CustomerGroupCode {"CustomerGroupCode"};
inline constexpr QLatin1StringView SalesmanCode {"SalesmanCode"};
inline constexpr QLatin1StringView ProvinceCode {"ProvinceCode"};
inline constexpr QLatin1StringView ProvinceName {"ProvinceName"};

} // namespace headoffice::customer
