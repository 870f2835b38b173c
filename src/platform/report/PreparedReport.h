#pragma once

#include "Template.h"
#include "Value.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QVector>

namespace platform::report {

// One line of a laid-out text, placed by the layout (mm): the painter and the PDF writer draw
// it where it says and decide nothing of their own.
struct TextLine
{
    QString text;
    double top = 0; // from the top of the object's rectangle
    double height = 0;
    double baseline = 0; // from the line's top
    double left = 0; // from the left of the object's rectangle, after alignment
    double width = 0; // natural width; 0 when the layout did not need it (left-aligned, fits)
};

// A positioned object on a page (mm from the page's top left).
struct PreparedItem
{
    using Kind = ReportObject::Kind;
    Kind kind = Kind::Text;
    QRectF rect;
    int band = -1; // index into the page's bands

    // Text
    QString text; // the whole text, also the part that did not fit (for find and export)
    Value value; // the value when the text is one expression (typed cells in XLSX)
    QString format; // the picture the value was shown by
    int font = 0; // index into PreparedReport::fonts
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    QVector<TextLine> lines;
    double padding = 0;
    bool clip = false; // a line is wider than the content box: drawing stays inside the rect
    FrameLines frame;
    QColor fill;

    // Shapes
    double lineWidth = 0.2;
    QColor lineColor = Qt::black;
    double radius = 0;

    bool checked = false;
    QImage image;
    bool keepAspect = true;
};

// A band as placed on a page.
struct PreparedBand
{
    QString name;
    Band::Kind kind = Band::Kind::MasterData;
    double top = 0;
    double height = 0;
    bool repeated = false; // a group header repeated at the top of a page
    bool continuation = false; // the second or later part of a band broken across pages
};

struct PreparedPage
{
    QSizeF sizeMm;
    QVector<PreparedBand> bands;
    QVector<PreparedItem> items;
};

// The result of a report run: pages of positioned objects, ready to be painted or exported.
struct PreparedReport
{
    QString title;
    PageSetup page;
    QVector<FontSpec> fonts;
    QVector<PreparedPage> pages;

    int fontIndex(const FontSpec &font);

    struct Hit
    {
        int page = -1;
        int item = -1;
    };
    // The next text item at or after `from` (in page and item order) whose text contains
    // `needle` (case-insensitive); wraps round to the start once. page -1 when there is none.
    Hit find(const QString &needle, Hit from) const;
};

// Takes the pages of a report run one by one, as each is complete (Report::prepare(PageSink &)).
class PageSink
{
public:
    virtual ~PageSink() = default;
    // `report` has the run's title, page set-up and the fonts so far (the page's text items
    // index them; the list only grows during a run); its pages are empty.
    virtual void page(PreparedPage &&page, const PreparedReport &report) = 0;
    // The run starts over (the total pages it showed turned out wrong): the pages handed so
    // far are void and the whole report comes again.
    virtual void restart() = 0;
};

} // namespace platform::report
