#pragma once

#include <QString>

namespace platform::db {

// LIKE searches on a text the user typed. The typed text is matched literally: '%', '_', '['
// (a wildcard of SQL Server) and the escape character itself are escaped, so they stand for
// themselves, and the statement says which escape character it uses with likeEscape() after the
// parameter (":Name ESCAPE '!'"), which every backend understands. A typed text longer than the
// column it is matched against is cut to the column's length first, as an edit of that length
// would have cut it, so a long paste never reaches the server as a value it refuses.

// The escape character of the patterns built here.
inline constexpr char16_t LikeEscapeChar = u'!';

// " ESCAPE '!'": follows every "LIKE :Param" whose value comes from likePattern().
QString likeEscape();

// `text` cut to `maxLength` characters (UTF-16 code units, as NVARCHAR counts them), never
// between the two halves of a surrogate pair; a `maxLength` of 0 or less leaves it whole.
QString fitToColumn(const QString &text, int maxLength);

// `text` with every character that LIKE would read as a wildcard or an escape escaped.
QString escapeLike(const QString &text);

enum class LikeMatch { StartsWith, Contains };

// The pattern bound for a LIKE with likeEscape(): `typed` (taken as it is, the caller trims
// when it should) cut to `maxLength`, escaped, and followed by '%' (StartsWith) or also preceded
// by one (Contains). An empty text matches every value that is not null.
QString likePattern(const QString &typed, LikeMatch match, int maxLength);

} // namespace platform::db
