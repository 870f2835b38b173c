#pragma once

#include <QString>

namespace demo {

// The figures that loading a picking list or bill gives a delivery-loading line, so stored demo
// documents look as if the form had made them.

// Kilograms per pack for a product of the given product type (Misc 'PTYPE' code): bags of 25 kg
// for masterbatch (MB) and compound (CP), 1 for every other type.
double packWeight(const QString &productTypeCode);

// The bag text of a loaded invoice line: the pack weight, " x " and the whole number of packs;
// then, when the quantity (to two decimals) leaves a remainder, " , ", the pack weight, " x "
// and the remainder with two decimals. 60 kg in bags of 25: "25 x 2 , 25 x 10.00".
QString invoiceBagText(double quantity, double packWeight);

// The loading efficiency in per cent: full-load weight over load weight, times 100; 0 when
// either weight is 0.
double loadingEfficiency(double newLading, double actualLoad);

} // namespace demo
