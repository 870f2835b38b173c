#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// The text of a stock quantity in a product's units ("2 BAG 10.00 KG"), computed from the unit
// row and the settings passed in, so that it needs no database.

// One row of the unit query: the given unit, how many small units it holds (1 for the small
// unit itself; a whole number in valid data), the small unit.
struct UnitFraction
{
    QString LUnit;
    double Fraction = 1;
    QString SUnit;
};

// The settings-row values the text uses.
struct UnitsSettings
{
    QVariant OnhandDecimal; // null or an integer: decimals shown for quantities
    QString UnitLeft; // written right before every unit name of the whole text
    QString UnitRight; // written right after every unit name of the whole text
};

// The quantity pattern for `OnhandDecimal`: null or 0 " #,###,###.###### ", n > 0
// " #,###,##0." followed by n zeros and a blank, n < 0 " #,###,##0. ".
QString quantityPattern(const QVariant &onhandDecimal);

// The whole text: so many large units and the rest in small units, blanks trimmed at both ends,
// "- " in front of a negative quantity, "0 " and the large unit for nothing. Without a unit
// row, for a unit that holds less than one small unit (a Fraction below 1, which no valid unit
// has: its parts would not add up to the quantity) and for a quantity that is not a finite
// number, the formatted quantity followed by "ERROR".
QString QtyInUnitsText(const std::optional<UnitFraction> &unit, const UnitsSettings &settings,
                       double quantity);

// One part of the text, untrimmed: `part` 1 the large units, 2 the rest in small units (the
// whole quantity when the unit is the small unit itself); a part that is absent is empty, so
// 0 of a large unit gives two empty parts. Any other `part` gives the quantity followed by
// "IDERROR"; a missing or invalid unit row or a non-finite quantity the quantity followed by
// "ERROR".
QString QtyPartInUnitsText(const std::optional<UnitFraction> &unit, int part, double quantity);
