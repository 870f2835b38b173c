#pragma once

#include <QString>

#include <optional>

namespace supplying {

// Bag text of a line from its weight and pack weight: the pack weight in its plain form (25,
// 12.5), " x ", the number of whole packs, and " , 1 x <rest>" when weight and pack weight, both
// rounded to whole kilograms, leave a remainder. Returns nothing when the pack weight rounds to
// 0: there are no packs to count, and the caller keeps the text it had.
std::optional<QString> bagCountText(double weight, double weightPerPack);

// Bag text of an invoice line as it is loaded: "<p> x <whole packs>" and, when the quantity taken
// to two decimals leaves a remainder over the pack weight, " , <p> x <rest with two decimals>".
// 60 kg in packs of 25 read "25 x 2 , 25 x 10.00"; 60.5 in packs of 1 "1 x 60 , 1 x 0.50".
// `packWeight` is 25 or 1 (the pack weight the invoice query derives from the product type);
// 0 or less gives an empty text.
QString invoiceBagsText(double quantity, int packWeight);

// Loading efficiency in per cent: the full-load weight over the load weight. Nothing when either
// is 0, so the efficiency shown keeps its value.
std::optional<double> loadEfficiency(double newLading, double actualLoad);

// The weight loaded, in per cent of the vehicle's full load. Nothing without a full load (0 or
// less): there is nothing to compare with.
std::optional<double> loadedShare(double loaded, double fullLoad);

} // namespace supplying
