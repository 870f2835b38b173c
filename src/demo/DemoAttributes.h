#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// Attribute groups whose codes begin with the code of another group ("ZO" beside "ZON", "CO"
// beside "COL"), with one customer and one product carrying a combined code that also reads as
// a code of the longer group ("ZO" + "NE" = "ZONE"). The customers and products must exist.
void writePrefixAttributeGroups(platform::db::Connection &connection);

} // namespace demo
