#pragma once

#include <QLatin1StringView>

// The fields of a document-number series (table DocumentNo: one row per document code and
// year) that the program reads, by name: TDM::QDocumentNo and QDocConvert read the length and
// the auto-run flag, the embedded backend's NewDocumentNo procedure the prefix, counter and
// length. Through these names a misspelt field does not compile.
namespace data::documentno {

inline constexpr QLatin1StringView Prefix {"Prefix"};
inline constexpr QLatin1StringView LastNo {"LastNo"};
inline constexpr QLatin1StringView DocumentLength {"DocumentLength"}; // prefix included
inline constexpr QLatin1StringView AutoRun {"AutoRun"}; // 'Y': numbered by the program

} // namespace data::documentno
