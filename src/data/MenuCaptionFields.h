#pragma once

#include <QLatin1StringView>

// The parameters of the configuration database's MENUCAPTION procedure, which gives a menu
// entry's caption and a user's rights on it, by name. The configuration data module declares
// and reads them, the embedded backend's procedure sets them, both through these names, so a
// misspelt parameter does not compile.
namespace data::menucaption {

inline constexpr QLatin1StringView MenuId {"@MENUID"}; // in
inline constexpr QLatin1StringView UserId {"@USERID"}; // in
inline constexpr QLatin1StringView Caption {"@CAPTION"};
inline constexpr QLatin1StringView Access {"@ACCESS_R"}; // 'Y' when the user may open the entry
inline constexpr QLatin1StringView Add {"@ADD_R"};
inline constexpr QLatin1StringView Modify {"@MODIFY_R"};
inline constexpr QLatin1StringView Delete {"@DELETE_R"};
inline constexpr QLatin1StringView UserCode {"@USERCODE"};
inline constexpr QLatin1StringView SalesId {"@SALESID"};

} // namespace data::menucaption
