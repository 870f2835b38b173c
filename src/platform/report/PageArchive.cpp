/*
 * Streams a laid-out page field by field into a byte buffer and deflates it, and does the reverse
 * to get the page back. The stream holds no field names, so packing and unpacking must handle the
 * same fields in the same order and widths; a change on one side needs its twin on the other.
 * Counts go ahead of their lists and an item's kind ahead of its fields. Fields that the kind's
 * case does not write come back at their defaults.
 */
#include "PageArchive.h"

#include <QDataStream>
#include <QIODevice>

namespace platform::report {

namespace {

// Fixes how Qt encodes its own types, such as QDateTime and QColor; both directions must set the
// same version.
constexpr int streamVersion = QDataStream::Qt_6_0;

// A one-byte tag goes first and tells readValue() which payload follows; Null is the tag alone, a
// Boolean takes two bytes.
void write(QDataStream &s, const Value &v)
{
    s << quint8(v.type());
    switch (v.type()) {
    case Value::Type::Null:
        break;
    case Value::Type::Boolean:
        s << v.toBool();
        break;
    case Value::Type::Number:
        s << v.toNumber();
        break;
    case Value::Type::Text:
        s << v.toText();
        break;
    case Value::Type::DateTime:
        s << v.toDateTime();
        break;
    }
}

Value readValue(QDataStream &s)
{
    quint8 type = 0;
    s >> type;
    switch (Value::Type(type)) {
    case Value::Type::Null:
        return {};
    case Value::Type::Boolean: {
        bool b = false;
        s >> b;
        return Value(b);
    }
    case Value::Type::Number: {
        double d = 0;
        s >> d;
        return Value(d);
    }
    case Value::Type::Text: {
        QString t;
        s >> t;
        return Value(t);
    }
    case Value::Type::DateTime: {
        QDateTime d;
        s >> d;
        return Value(d);
    }
    }
    // A tag that matches no case ends here as a default Value, with no payload consumed.
    return {};
}

void write(QDataStream &s, const FrameLines &f)
{
    s << f.left << f.top << f.right << f.bottom << f.width << f.color;
}

void read(QDataStream &s, FrameLines &f)
{
    s >> f.left >> f.top >> f.right >> f.bottom >> f.width >> f.color;
}

} // namespace

QByteArray packPage(const PreparedPage &page)
{
    QByteArray raw;
    QDataStream s(&raw, QIODevice::WriteOnly);
    s.setVersion(streamVersion);
    // Counts are cast to qint32 because the width of Qt's size type depends on the platform.
    s << page.sizeMm << qint32(page.bands.size());
    for (const PreparedBand &b : page.bands)
        s << b.name << qint32(b.kind) << b.top << b.height << b.repeated << b.continuation;
    s << qint32(page.items.size());
    for (const PreparedItem &it : page.items) {
        s << qint32(it.kind) << it.rect << qint32(it.band);
        switch (it.kind) {
        case PreparedItem::Kind::Text:
            s << it.text;
            write(s, it.value);
            s << it.format << qint32(it.font) << qint32(it.alignment) << it.padding << it.clip;
            write(s, it.frame);
            s << it.fill << qint32(it.lines.size());
            for (const TextLine &l : it.lines)
                s << l.text << l.top << l.height << l.baseline << l.left << l.width;
            break;
        // The three share one set of fields, so a plain line also carries a fill and radius that
        // paintPage() does not use for it.
        case PreparedItem::Kind::Line:
        case PreparedItem::Kind::Rectangle:
        case PreparedItem::Kind::RoundRectangle:
            s << it.lineWidth << it.lineColor << it.fill << it.radius;
            break;
        case PreparedItem::Kind::CheckBox:
            s << it.lineWidth << it.lineColor << it.checked;
            break;
        case PreparedItem::Kind::Picture:
            s << it.image << it.keepAspect;
            break;
        }
    }
    // Level 1 is zlib's fastest, trading some size for speed.
    return qCompress(raw, 1);
}

PreparedPage unpackPage(const QByteArray &packed)
{
    const QByteArray raw = qUncompress(packed);
    QDataStream s(raw);
    s.setVersion(streamVersion);
    PreparedPage page;
    qint32 bands = 0;
    s >> page.sizeMm >> bands;
    // Sized first, then filled in place by the loop; a negative count gives an empty list.
    page.bands.resize(qMax(0, bands));
    for (PreparedBand &b : page.bands) {
        qint32 kind = 0;
        s >> b.name >> kind >> b.top >> b.height >> b.repeated >> b.continuation;
        b.kind = Band::Kind(kind);
    }
    qint32 items = 0;
    s >> items;
    page.items.resize(qMax(0, items));
    for (PreparedItem &it : page.items) {
        qint32 kind = 0;
        qint32 band = 0;
        s >> kind >> it.rect >> band;
        // Must be set before the switch, which picks the fields to read next by it.
        it.kind = PreparedItem::Kind(kind);
        it.band = band;
        switch (it.kind) {
        case PreparedItem::Kind::Text: {
            s >> it.text;
            it.value = readValue(s);
            // 32-bit locals match the casts made when packing, whatever the types of the members.
            qint32 font = 0;
            qint32 alignment = 0;
            s >> it.format >> font >> alignment >> it.padding >> it.clip;
            it.font = font;
            it.alignment = Qt::Alignment(alignment);
            read(s, it.frame);
            qint32 lines = 0;
            s >> it.fill >> lines;
            it.lines.resize(qMax(0, lines));
            for (TextLine &l : it.lines)
                s >> l.text >> l.top >> l.height >> l.baseline >> l.left >> l.width;
            break;
        }
        case PreparedItem::Kind::Line:
        case PreparedItem::Kind::Rectangle:
        case PreparedItem::Kind::RoundRectangle:
            s >> it.lineWidth >> it.lineColor >> it.fill >> it.radius;
            break;
        case PreparedItem::Kind::CheckBox:
            s >> it.lineWidth >> it.lineColor >> it.checked;
            break;
        case PreparedItem::Kind::Picture:
            // The image read is a new QImage with its own cacheKey(), so a cache keyed by that,
            // like the one in PdfPainter, does not recognise it as the picture packed.
            s >> it.image >> it.keepAspect;
            break;
        }
    }
    return page;
}

} // namespace platform::report
