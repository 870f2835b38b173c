/*
 * Turns a band of the template into a BandInstance: evaluates its objects, breaks texts into
 * lines, loads pictures and settles the height. instance() goes over the objects twice, first to
 * fill them and find the band's height, then to fit stretched objects and text lines to that
 * height through finishText(). Values come from wherever the cursors stand, so callers move them
 * to the wanted row first. Errors are thrown again with the band and object named.
 */
#include "Layouter.h"

#include "platform/core/Error.h"

#include <QFileInfo>

namespace platform::report::layout {

Value Layouter::evaluateIn(const Band &b, const ReportObject *o, const Expression &e)
{
    try {
        return e.evaluate(*this);
    } catch (const Cancelled &) {
        // Cancelled goes up unchanged, so that a stop asked for by the progress callback is not
        // reported as an error in a band.
        throw;
    } catch (const Error &ex) {
        failAt(&b, o ? o->name : QString(), ex.message());
    }
}

QImage Layouter::picture(const Band &b, const ReportObject &o)
{
    // A fixed file is the same for every row, so it is read once and kept by its path. If it
    // cannot be read, the layout stops with an error.
    if (!o.pictureFile.isEmpty()) {
        auto it = m_pictures.constFind(o.pictureFile);
        if (it != m_pictures.constEnd())
            return *it;
        QImage img(o.pictureFile);
        if (img.isNull())
            failAt(&b, o.name,
                   QStringLiteral("cannot read the picture \"%1\"")
                       .arg(QFileInfo(o.pictureFile).fileName()));
        m_pictures.insert(o.pictureFile, img);
        return img;
    }
    // The raw value is looked at first because a field may hold either the picture's bytes or a
    // path. Empty bytes give a null image without an error, while bytes that cannot be decoded
    // stop the layout. A value of another type is evaluated as text and taken as a path.
    const QVariant raw = rawField(*o.pictureField.root());
    if (raw.typeId() == QMetaType::QByteArray) {
        QImage img = QImage::fromData(raw.toByteArray());
        if (img.isNull() && !raw.toByteArray().isEmpty())
            failAt(&b, o.name, QStringLiteral("the field holds no picture"));
        return img;
    }
    const QString path = evaluateIn(b, &o, o.pictureField).toText();
    if (path.isEmpty())
        return {};
    QImage img(path);
    return img; // a missing picture of a row leaves its place empty
}

BandInstance Layouter::instance(const Band &b, bool repeated)
{
    BandInstance bi;
    bi.band = &b;
    bi.repeated = repeated;
    const Band *previous = m_currentBand;
    m_currentBand = &b;
    double height = b.height;
    bi.items.reserve(b.objects.size());
    for (const ReportObject &o : b.objects) {
        PreparedItem it;
        it.kind = o.kind;
        it.rect = o.geometry;
        // A pass that only counts pages needs the objects that can change the band's
        // height, nothing else.
        if (m_countOnly && !(b.stretch && o.autoHeight)) {
            // A skipped object still gets an item, because the loop further down pairs bi.items
            // with b.objects by index.
            bi.items.append(it);
            continue;
        }
        switch (o.kind) {
        case ReportObject::Kind::Text: {
            // A text that is one expression keeps its typed value in it.value beside the formatted
            // text; the other two forms leave only text.
            if (o.text.isSingleExpression()) {
                it.value = evaluateIn(b, &o, o.text.segments().first().expression);
                try {
                    it.text = formatValue(o.format, it.value);
                } catch (const Error &e) {
                    failAt(&b, o.name, e.message());
                }
            } else if (o.text.isConstant()) {
                it.text = o.text.source();
            } else {
                try {
                    it.text = o.text.evaluate(
                        *this, [&](const Value &v) { return formatValue(o.format, v); });
                } catch (const Cancelled &) {
                    throw;
                } catch (const Error &e) {
                    failAt(&b, o.name, e.message());
                }
            }
            it.font = m_out.fontIndex(o.font);
            it.format = o.format;
            it.alignment = o.alignment;
            it.padding = textPadding;
            it.frame = o.frame;
            it.fill = o.fill;
            const double contentWidth = qMax(0.0, o.geometry.width() - 2 * textPadding);
            it.lines = m_measurer.breakLines(it.text, o.font, contentWidth, o.wordWrap);
            // The object grows to hold its last line but never shrinks below its designed height.
            // With a design height of 10 and a last line at top 12 that is 5 high, it becomes 17
            // plus the padding above and below.
            if (o.autoHeight && !it.lines.isEmpty()) {
                const TextLine &last = it.lines.last();
                it.rect.setHeight(
                    qMax(o.geometry.height(), last.top + last.height + 2 * textPadding));
            }
            break;
        }
        case ReportObject::Kind::Line:
        case ReportObject::Kind::Rectangle:
        case ReportObject::Kind::RoundRectangle:
            it.lineWidth = o.lineWidth;
            it.lineColor = o.lineColor;
            it.fill = o.fill;
            it.radius = o.radius;
            break;
        case ReportObject::Kind::CheckBox:
            it.checked = evaluateIn(b, &o, o.checked).toBool();
            it.lineWidth = o.lineWidth;
            it.lineColor = o.lineColor;
            break;
        case ReportObject::Kind::Picture:
            it.image = picture(b, o);
            it.keepAspect = o.keepAspect;
            break;
        }
        // A stretching band reaches down to its lowest object: a band of height 20 with an object
        // at top 5 that grew to 25 becomes 30 high.
        if (b.stretch)
            height = qMax(height, it.rect.bottom());
        bi.items.append(it);
    }
    bi.height = height;
    // This needs a second loop because the height is final only after every object has been seen;
    // stretched objects and vertically aligned text depend on it.
    for (int i = 0; i < bi.items.size(); ++i) {
        const ReportObject &o = b.objects.at(i);
        PreparedItem &it = bi.items[i];
        if (o.stretchToBand)
            it.rect.setHeight(qMax(0.0, height - it.rect.top()));
        if (it.kind == PreparedItem::Kind::Text && !it.lines.isEmpty())
            finishText(it, o.font);
    }
    m_currentBand = previous;
    return bi;
}

// Expects line tops counted from the top of the content box and shifts them in place, so it must
// run just once for an item.
void Layouter::finishText(PreparedItem &it, const FontSpec &font)
{
    const double content = it.rect.height() - 2 * it.padding;
    int keep = 0;
    while (keep < it.lines.size()
           && it.lines.at(keep).top + it.lines.at(keep).height <= content + 0.01)
        ++keep;
    if (keep == 0 && !it.lines.isEmpty())
        keep = 1;
    it.lines.resize(keep);
    const double used = it.lines.isEmpty() ? 0 : it.lines.last().top + it.lines.last().height;
    double offset = 0;
    if (used < content) {
        if (it.alignment & Qt::AlignVCenter)
            offset = (content - used) / 2;
        else if (it.alignment & Qt::AlignBottom)
            offset = content - used;
    }
    // Horizontal places: a line wider than the content box starts at its left edge (or ends at
    // its right edge when right-aligned) and the object is drawn clipped to its rectangle.
    // Left-aligned lines that fit need no width.
    const double contentWidth = it.rect.width() - 2 * it.padding;
    const bool left = !(it.alignment & (Qt::AlignRight | Qt::AlignHCenter));
    for (TextLine &l : it.lines) {
        l.top += it.padding + offset;
        l.left = it.padding;
        // Lines that leave here keep their width unset, which saves measuring them.
        if (l.text.isEmpty() || (left && m_measurer.fits(l.text, font, contentWidth + clipSlack)))
            continue;
        l.width = m_measurer.width(l.text, font);
        const bool tooWide = l.width > contentWidth + clipSlack;
        it.clip = it.clip || tooWide;
        if (it.alignment & Qt::AlignRight)
            l.left = it.padding + contentWidth - l.width;
        else if ((it.alignment & Qt::AlignHCenter) && !tooWide)
            l.left = it.padding + (contentWidth - l.width) / 2;
    }
}

double Layouter::measure(const Band *b)
{
    // A missing band counts as 0, so callers can pass the footer of a group that has none. Only a
    // stretching band has to be built to learn its height, and that evaluates it at the current
    // cursor rows.
    if (!b)
        return 0;
    return b->stretch ? instance(*b).height : b->height;
}

} // namespace platform::report::layout
