#pragma once

#include <QLatin1StringView>

// The fields of QHd, the delivery-loading header (table SupplyingHd), by name. Code reads and
// binds them through these names, so a misspelt field does not compile.
namespace supplying::hd {

inline constexpr QLatin1StringView Id {"Id"};
inline constexpr QLatin1StringView DelFlag {"DelFlag"};
inline constexpr QLatin1StringView SupplyingDate {"SupplyingDate"};
inline constexpr QLatin1StringView DeliveryDate {"DeliveryDate"};
inline constexpr QLatin1StringView DVDNo {"DVDNo"};
inline constexpr QLatin1StringView TransportationCompany {"TransportationCompany"};
inline constexpr QLatin1StringView TypeOfCar {"TypeOfCar"};
inline constexpr QLatin1StringView LicensePlate {"LicensePlate"};
inline constexpr QLatin1StringView ChaufFeur {"ChaufFeur"};
inline constexpr QLatin1StringView EmployeesCar {"EmployeesCar"};
inline constexpr QLatin1StringView ActualLoad {"ActualLoad"};
inline constexpr QLatin1StringView NewLading {"NewLading"};
inline constexpr QLatin1StringView Efficiency {"Efficiency"};
inline constexpr QLatin1StringView ShipPing {"ShipPing"};
inline constexpr QLatin1StringView Notes {"Notes"};

} // namespace supplying::hd
