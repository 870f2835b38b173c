#pragma once

#include "reportrules/RangeRules.h"

// The product range frame's rules, without widgets: the product kinds with their captions and
// condition words, and the kind it hands to the product search.

namespace rangeframe {

// The kind a product range works as: `productKind` trimmed with its ASCII letters upper-cased
// when that is "P", "S", "M", "R" or "F"; "P" for anything else, the empty text included.
QString productKindOf(const QString &productKind);

// The frame's settings for `productKind`: the names and layout of the product frame, the
// kind's Thai and English start captions and condition words, the enter captions "All Product",
// "From Code", "To Code" (the same for every kind).
RangeSettings productSettings(const QString &productKind);
RangeWords productWords(const QString &productKind, bool english);

// The kind the frame hands to the product search before each showing: a single space when
// `productKind` is blank (the search's kind is then free), otherwise the kind the frame works
// as, where finished goods ("F") become the search's finished-goods item ("P"): the search knows
// no "F", and a kind it does not know would leave its product-type choice as it was.
QString productSearchKind(const QString &productKind);

} // namespace rangeframe
