#pragma once

#include <QLatin1StringView>

// The fields of QIvDt, the lines of the picking list or bill being loaded (table IvDt with the
// invoice number, customer, product and lot its query joins), by name. Loading copies them into
// QDt through these names, so a misspelt field does not compile.
namespace supplying::ivdt {

inline constexpr QLatin1StringView Quantity {"Quantity"};
inline constexpr QLatin1StringView IvRecNo {"IvRecNo"};
inline constexpr QLatin1StringView IvHd {"IvHd"};
inline constexpr QLatin1StringView LotNo {"LotNo"};
inline constexpr QLatin1StringView Remark {"Remark"};
inline constexpr QLatin1StringView IvNo {"IvNo"};
inline constexpr QLatin1StringView Customer {"Customer"};
inline constexpr QLatin1StringView NameShort {"NameShort"};
inline constexpr QLatin1StringView Product {"Product"};
inline constexpr QLatin1StringView ProdCode {"ProdCode"};
inline constexpr QLatin1StringView ThaiName {"ThaiName"};
inline constexpr QLatin1StringView LotCode {"LotCode"};
inline constexpr QLatin1StringView WeightPerPack {"WeightPerPack"};

} // namespace supplying::ivdt
