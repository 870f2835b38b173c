#pragma once

#include <QString>

#include <memory>

namespace platform::db {
class Connection;
}
namespace platform::report {
class HostFunctions;
class Report;
} // namespace platform::report

namespace supplying {

// The template of the delivery-loading sheet, read from the report folder.
QString sheetTemplateName();

// The delivery-loading sheet of the stored document `hdId` numbered `dvdNo`: a report whose data
// sets run on `business`, with the template loaded from `folder` (a folder name ending in its
// separator, as the report forms keep it) and the variables SupplyingHdId and DVDNo set.
// `host` answers the report functions and must outlive the report. Throws platform::Error, naming
// the file, when the template is missing or malformed; nothing is read from the database then.
std::shared_ptr<platform::report::Report> supplyingSheet(platform::db::Connection &business,
                                                         platform::report::HostFunctions *host,
                                                         const QString &folder, qint64 hdId,
                                                         const QString &dvdNo);

} // namespace supplying
