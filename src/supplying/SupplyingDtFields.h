#pragma once

#include <QLatin1StringView>

// The fields of QDt, the delivery-loading lines (table SupplyingDt with the invoice number,
// customer, product and lot its query joins), by name. Code reads, binds and shows them through
// these names, so a misspelt field does not compile.
namespace supplying::dt {

inline constexpr QLatin1StringView Id {"Id"};
inline constexpr QLatin1StringView SupplyingHd {"SupplyingHd"};
inline constexpr QLatin1StringView RecNo {"RecNo"};
inline constexpr QLatin1StringView IvHd {"IvHd"};
inline constexpr QLatin1StringView IvNo {"IvNo"};
inline constexpr QLatin1StringView Customer {"Customer"};
inline constexpr QLatin1StringView CusName {"CusName"};
inline constexpr QLatin1StringView Product {"Product"};
inline constexpr QLatin1StringView ProductCode {"ProductCode"};
inline constexpr QLatin1StringView ProductName {"ProductName"};
inline constexpr QLatin1StringView LotNo {"LotNo"}; // the stored lot id, never the lot's code
inline constexpr QLatin1StringView LotCode {"LotCode"};
inline constexpr QLatin1StringView Number {"Number"};
inline constexpr QLatin1StringView Weight {"Weight"};
inline constexpr QLatin1StringView WeightPerPack {"WeightPerPack"};
inline constexpr QLatin1StringView Notes {"Notes"};

} // namespace supplying::dt
