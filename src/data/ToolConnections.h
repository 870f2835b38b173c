#pragma once

#include "platform/db/Connection.h"

#include <memory>

namespace data {

// A business connection for the program's command-line tools: the same parameter list as the
// program's own (server from Server.Dat, the password setting), on the configured backend.
// Opened before it is returned; throws platform::Error when it cannot connect.
std::unique_ptr<platform::db::Connection> openBusinessConnection(const QString &databaseName);

// The connection a report command reads its templates' data through: on the report server of
// the settings ([reports] host, a read-only standby) in read mode ("OPEN MODE=READ") when one
// is set, else the business connection above.
std::unique_ptr<platform::db::Connection> openReportConnection(const QString &databaseName);

// The configuration database "XQV_CONFIG" for the command-line tools, on the same terms.
std::unique_ptr<platform::db::Connection> openConfigConnection();

} // namespace data
