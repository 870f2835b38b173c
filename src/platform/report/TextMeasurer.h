#pragma once

#include "PreparedReport.h"
#include "Template.h"

#include <QHash>
#include <QString>
#include <QVector>

#include <memory>

namespace platform::report {

// Decides where a text breaks into lines and how tall the lines are, without painting. The
// same decisions serve the screen, the printer and every export.
class TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    // Lines of `text` in `font` for a box `widthMm` wide, tops counted from 0. Explicit line
    // breaks always break; with `wrap` long lines also break between words (Thai words too),
    // and inside a word that is wider than the box.
    virtual QVector<TextLine> breakLines(const QString &text, const FontSpec &font, double widthMm,
                                         bool wrap)
        = 0;
    // Height and baseline (from its top) of one line of `font`.
    virtual double lineHeight(const FontSpec &font) = 0;
    virtual double ascent(const FontSpec &font) = 0;
    // Natural width of one line.
    virtual double width(const QString &text, const FontSpec &font) = 0;
    // Whether one line fits `widthMm` (a measurer may answer without shaping).
    virtual bool fits(const QString &text, const FontSpec &font, double widthMm)
    {
        return width(text, font) <= widthMm;
    }
};

// The measurer on Pango with Cairo's font map (unhinted metrics, so the sizes are the same on
// every device). Not thread-safe; one per report run.
class PangoMeasurer final : public TextMeasurer
{
public:
    PangoMeasurer();
    ~PangoMeasurer() override;
    PangoMeasurer(const PangoMeasurer &) = delete;
    PangoMeasurer &operator=(const PangoMeasurer &) = delete;

    QVector<TextLine> breakLines(const QString &text, const FontSpec &font, double widthMm,
                                 bool wrap) override;
    double lineHeight(const FontSpec &font) override;
    double ascent(const FontSpec &font) override;
    double width(const QString &text, const FontSpec &font) override;
    bool fits(const QString &text, const FontSpec &font, double widthMm) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

constexpr double mmPerPoint = 25.4 / 72.0;

} // namespace platform::report
