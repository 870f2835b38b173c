#pragma once

#include <QLatin1StringView>

// The fields of QTypeOfCar, the vehicle types the delivery-loading form offers (table
// TypeOfCar), by name. Choosing a type copies its crew and loads into the header through these
// names, so a misspelt field does not compile.
namespace supplying::typeofcar {

inline constexpr QLatin1StringView Id {"Id"};
inline constexpr QLatin1StringView Code {"Code"};
inline constexpr QLatin1StringView Name {"Name"};
inline constexpr QLatin1StringView EmployeesCar {"EmployeesCar"};
inline constexpr QLatin1StringView ActualLoad {"ActualLoad"};
inline constexpr QLatin1StringView NewLading {"NewLading"};

} // namespace supplying::typeofcar
