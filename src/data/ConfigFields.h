#pragma once

#include <QLatin1StringView>

// The fields of TDM::QConfig, the business database's settings row (table Config), that the
// program reads, by name. Code reads them through these names, so a misspelt field does not
// compile.
namespace data::config {

inline constexpr QLatin1StringView RunYear {"RunYear"};
inline constexpr QLatin1StringView OnhandDecimal {"OnhandDecimal"};
inline constexpr QLatin1StringView UnitLeft {"UnitLeft"};
inline constexpr QLatin1StringView UnitRight {"UnitRight"};
inline constexpr QLatin1StringView UseCustomerLinkHead {"UseCustomerLinkHead"};
inline constexpr QLatin1StringView MainServerIP {"MainServerIP"};
inline constexpr QLatin1StringView MainDbName {"MainDbName"};
inline constexpr QLatin1StringView ShowLastSearch {"ShowLastSearch"};
inline constexpr QLatin1StringView SearchProductNo {"SearchProductNo"};
inline constexpr QLatin1StringView SearchProductMethod {"SearchProductMethod"};
inline constexpr QLatin1StringView PicturePath {"PicturePath"};
inline constexpr QLatin1StringView PrintOldDocument {"PrintOldDocument"};
inline constexpr QLatin1StringView AUTORunDocMonth {"AUTORunDocMonth"};

} // namespace data::config
