#pragma once

namespace platform::db {

class Adapter;

// PostgreSQL through Qt's QPSQL driver; server procedures are functions.
const Adapter &postgresAdapter();

} // namespace platform::db
