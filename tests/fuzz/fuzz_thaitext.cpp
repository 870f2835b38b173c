// The Thai number and amount texts and the code padding: any number gives words or a
// platform::Error.

#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "util/U_Utility.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const qint64 whole = fuzz::take<qint64>(data, size);
    const double amount = fuzz::take<double>(data, size);
    const int decimals = fuzz::take<int>(data, size);
    const int width = fuzz::take<qint16>(data, size);
    ThaiNumberText(whole);
    try {
        BahtText(amount, decimals);
    } catch (const platform::Error &) {
    }
    const QString text = fuzz::text(data, size);
    PadText(text, width, QChar(0xFF));
    TrimLeadingSpaces(text);
    return 0;
}
