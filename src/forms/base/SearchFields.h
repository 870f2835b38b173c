#pragma once

#include <QLatin1StringView>

// The fields of a search's result set (TFrSearch::QSearch) that the search base reads when the
// set has them, by name (field names are compared ignoring case). The base reads them through
// these names, so a misspelt field does not compile.
namespace search {

inline constexpr QLatin1StringView Id {"Id"};
inline constexpr QLatin1StringView DelFlag {"DelFlag"}; // 'Y': a cancelled document
inline constexpr QLatin1StringView DelRemark {"DelRemark"}; // why it was cancelled
inline constexpr QLatin1StringView Clear {"Clear"}; // 'Y': a settled document
inline constexpr QLatin1StringView Active {"Active"}; // 'N': an entry no longer in use

} // namespace search
