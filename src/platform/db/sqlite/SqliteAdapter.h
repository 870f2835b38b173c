#pragma once

namespace platform::db {

class Adapter;

// The embedded backend: one database file per database name in the data folder.
const Adapter &sqliteAdapter();

} // namespace platform::db
