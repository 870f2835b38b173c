// The SQL script splitter: any script text splits into statements.

#include "FuzzSupport.h"

#include "platform/db/SqlScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::db::SqlScript::split(fuzz::text(data, size));
    return 0;
}
