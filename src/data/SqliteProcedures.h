#pragma once

namespace platform::db {
class Connection;
}

namespace data {

// The server procedures of the two databases, implemented in C++ for the embedded SQLite
// backend with the parameters and effects of their SQL Server counterparts.
void registerConfigProcedures(platform::db::Connection &connection);   // MENUCAPTION, AddErrorLog
void registerBusinessProcedures(platform::db::Connection &connection); // NewDocumentNo, UserAddLog,
                                                                       // ServerTime

} // namespace data
