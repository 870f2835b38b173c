#pragma once

// Shared by the fuzz targets: each defines LLVMFuzzerTestOneInput, which libFuzzer calls (a
// build with RPQLX_FUZZ) or FuzzDriver.cpp does (every other build, so the suite replays the
// seeds and a short run of mutations).

#include "platform/report/TextMeasurer.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fuzz {

inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A measurer without fonts: every character 2 mm wide, lines 5 mm high, breaks anywhere. The
// targets test the reading and the checks, not Pango.
class PlainMeasurer final : public platform::report::TextMeasurer
{
public:
    QVector<platform::report::TextLine> breakLines(const QString &text,
                                                    const platform::report::FontSpec &,
                                                    double widthMm, bool) override
    {
        const int perLine = qMax(1, int(widthMm / 2));
        QVector<platform::report::TextLine> out;
        for (qsizetype i = 0; i < text.size() || out.isEmpty(); i += perLine)
            out.append({text.mid(i, perLine), out.size() * 5.0, 5.0, 4.0});
        return out;
    }
    double lineHeight(const platform::report::FontSpec &) override { return 5; }
    double ascent(const platform::report::FontSpec &) override { return 4; }
    double width(const QString &text, const platform::report::FontSpec &) override
    {
        return text.size() * 2.0;
    }
};

// Reads a value of type T from the front of the input and advances past it; zero when the
// input is too short.
template<typename T> T take(const uint8_t *&data, size_t &size)
{
    T v{};
    if (size >= sizeof(T)) {
        std::memcpy(&v, data, sizeof(T));
        data += sizeof(T);
        size -= sizeof(T);
    }
    return v;
}

} // namespace fuzz
