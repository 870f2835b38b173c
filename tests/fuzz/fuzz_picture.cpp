// The number and date pictures: any picture with any number gives a text.

#include "FuzzSupport.h"

#include "platform/core/FormatFloat.h"
#include "platform/report/Expression.h"
#include "platform/report/Value.h"

#include <cmath>

#include "platform/core/Error.h"

// The first eight bytes become the number and the rest the picture. Shorter input leaves the
// number at zero and serves whole as the picture.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const double value = fuzz::take<double>(data, size);
    const QString picture = fuzz::text(data, size);
    try {
        platform::formatFloat(picture, value);
        platform::report::formatValue(picture, platform::report::Value(value));
        // The remainder keeps finite day counts within two million either way: 2000001.5 becomes
        // 1.5.
        platform::report::formatValue(picture,
                                      platform::report::Value(platform::report::daysToDateTime(
                                          std::fmod(value, 2000000.0))));
    } catch (const platform::Error &) {
    }
    return 0;
}
