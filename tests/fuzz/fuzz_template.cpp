// The template reader and the checks made before a run: any file gives a template or a
// platform::Error, never a crash.

#include "FuzzSupport.h"

#include "platform/core/Error.h"
#include "platform/report/Report.h"
#include "platform/report/TemplateReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    QStringList errors;
    try {
        platform::report::Template t
            = platform::report::parseTemplate(xml, QStringLiteral("RP_Fuzz.frf"), {}, &errors);
        platform::report::Report r;
        r.setTextMeasurer(std::make_unique<fuzz::PlainMeasurer>());
        r.setTemplate(std::move(t));
        r.check();
    } catch (const platform::Error &) {
    }
    return 0;
}
