// The expression language: any text as a --var value or an embedded [expression] parses and
// evaluates to a value or a platform::Error, never a crash.

#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/report/Report.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static platform::report::Report *report = [] {
        auto *r = new platform::report::Report;
        r->setTextMeasurer(std::make_unique<fuzz::PlainMeasurer>());
        r->setTemplate(platform::report::Template());
        return r;
    }();
    const QString text = fuzz::text(data, size);
    try {
        report->setVariable(QStringLiteral("V"), text);
        report->evaluate(text);
        report->evaluate(QStringLiteral("[V] + ''"));
    } catch (const platform::Error &) {
    }
    try {
        platform::report::TextTemplate::parse(text); // the text of a text object
    } catch (const platform::Error &) {
    }
    return 0;
}
