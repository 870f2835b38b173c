#pragma once

#include <QLatin1StringView>

// The fields of the configuration database's user rows (table UserName) that the program
// reads, by name. Code reads them through these names, so a misspelt field does not compile.
namespace data::username {

inline constexpr QLatin1StringView Id {"Id"};
inline constexpr QLatin1StringView Code {"Code"};
inline constexpr QLatin1StringView SalesId {"SalesId"};
inline constexpr QLatin1StringView LanguageNo {"LanguageNo"}; // 1: Thai texts

} // namespace data::username
