/*
 * Turns the XML of a report template into a Template and refuses one that breaks the format.
 * loadTemplate() checks the file and its size and hands the bytes to parseTemplate(), which runs a
 * Reader over them. The Reader goes through the XML once, front to back, with a method for each
 * kind of element, and checks afterwards how bands and data sets refer to one another. Faults are
 * thrown as Error with the place where they were found; expressions that do not parse can be
 * collected in a list instead. The reading methods share the stream's position, so each must leave
 * it at the end tag of its own element.
 */
#include "TemplateReader.h"

#include "platform/db/QueryOnly.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QPageSize>
#include <QSet>
#include <QXmlStreamReader>

namespace platform::report {

namespace {

// What a template may hold: far beyond the shipped templates (a few dozen bands and objects),
// and bounds that keep loading, checking and laying out any template quick.
constexpr qint64 kMaxTemplateBytes = qint64(8) * 1024 * 1024;
constexpr qsizetype kMaxBands = 10000;
// Counted over all bands together, not for each band.
constexpr qsizetype kMaxObjects = 100000;
constexpr qsizetype kMaxDataSets = 1000;
constexpr qsizetype kMaxVariables = 10000;

} // namespace

namespace {

// Serves for one document: the stream moves forward only, and the band and object names kept for
// messages follow it. The Template is filled in place, so after a throw it holds just what was
// read so far.
class Reader
{
public:
    // Not owned; the list must outlive read(). While it is null, the first bad expression throws
    // like any other fault.
    QStringList *m_errors = nullptr; // collects the expression errors instead of throwing

    // Keeps a reference to the template, which must outlive the reader and already bear its file
    // name, because the messages begin with its label.
    Reader(const QByteArray &xml, Template &t, QString baseDir)
        : m_xml(xml)
        , m_t(t)
        , m_baseDir(std::move(baseDir))
    {
    }

    // The caller tells whether the input is blank, so that such a file gets a plain message
    // instead of the parser's own.
    void read(bool empty)
    {
        if (empty)
            fail(QStringLiteral("the file is empty"));
        if (!m_xml.readNextStartElement())
            fail(m_xml.hasError() ? m_xml.errorString() : QStringLiteral("the file is empty"));
        if (m_xml.name() != QLatin1String("report"))
            fail(QStringLiteral("the root element is <%1>, not <report>")
                     .arg(m_xml.name().toString()));
        readReport();
        // The element loops end at an end tag and at a parser error alike. Without this test, XML
        // that breaks off in the middle would pass for a complete template.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        // Waits until the whole document is read, because <bands> may stand before the <dataSets>
        // they refer to.
        checkStructure();
    }

private:
    // Never returns, which lets callers such as flag() end on it without a return value.
    [[noreturn]] void fail(const QString &cause) const { throw Error(placed(cause)); }

    // An expression that does not parse: recorded and read on when the errors are collected.
    void expressionFailed(const QString &cause)
    {
        if (!m_errors)
            fail(cause);
        m_errors->append(placed(cause));
    }

    QString placed(const QString &cause) const
    {
        QString place = m_t.label();
        if (!m_band.isEmpty())
            place += QStringLiteral(", band \"%1\"").arg(m_band);
        if (!m_object.isEmpty())
            place += QStringLiteral(", object \"%1\"").arg(m_object);
        if (m_xml.lineNumber() > 0 && !m_structureChecked)
            place += QStringLiteral(", line %1").arg(m_xml.lineNumber());
        return place + QStringLiteral(": ") + cause;
    }

    // --- attributes ---------------------------------------------------------------------------

    void allowOnly(std::initializer_list<const char *> names)
    {
        // An unknown attribute is an error, so a misspelled one is not silently replaced by its
        // default. Names are compared with their case.
        for (const QXmlStreamAttribute &a : m_xml.attributes()) {
            bool known = false;
            for (const char *n : names)
                known = known || a.name() == QLatin1String(n);
            if (!known)
                fail(QStringLiteral("<%1> has no attribute \"%2\"")
                         .arg(m_xml.name().toString(), a.name().toString()));
        }
    }
    bool has(const char *name) const
    {
        return m_xml.attributes().hasAttribute(QLatin1String(name));
    }
    // The default stands in for a missing attribute, not for an empty one: align="" yields an
    // empty string, which readText() then refuses.
    QString str(const char *name, const QString &def = QString()) const
    {
        return has(name) ? m_xml.attributes().value(QLatin1String(name)).toString() : def;
    }
    // Reads in the C locale, so 2.5 means the same on a machine whose decimal sign is a comma.
    double num(const char *name, double def) const
    {
        if (!has(name))
            return def;
        bool ok = false;
        const QString s = str(name);
        const double d = QLocale::c().toDouble(s.trimmed(), &ok);
        if (!ok)
            fail(QStringLiteral("attribute \"%1\" is not a number: \"%2\"")
                     .arg(QLatin1String(name), s));
        return d;
    }
    // Spaces around the value and its case do not matter, so " Yes " is true; a word outside the
    // two lists is refused rather than taken as false.
    bool flag(const char *name, bool def) const
    {
        if (!has(name))
            return def;
        const QString s = str(name).trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("yes"))
            return true;
        if (s == QLatin1String("false") || s == QLatin1String("0") || s == QLatin1String("no"))
            return false;
        fail(QStringLiteral("attribute \"%1\" must be true or false, not \"%2\"")
                 .arg(QLatin1String(name), str(name)));
    }
    // The default is returned untested, so callers can pass an invalid colour to mean transparent;
    // a colour that is given must be valid.
    QColor color(const char *name, const QColor &def) const
    {
        if (!has(name))
            return def;
        const QColor c = QColor::fromString(str(name).trimmed());
        if (!c.isValid())
            fail(QStringLiteral("attribute \"%1\" is not a colour: \"%2\"")
                     .arg(QLatin1String(name), str(name)));
        return c;
    }
    // When errors are collected, a small expression that does parse takes the place of the bad
    // one, so reading goes on and further errors are found in the same pass.
    Expression expression(const QString &text, const char *what)
    {
        try {
            return Expression::parse(text);
        } catch (const Error &e) {
            expressionFailed(QStringLiteral("%1: %2").arg(QLatin1String(what), e.message()));
            return Expression::parse(QStringLiteral("''"));
        }
    }

    // --- elements -----------------------------------------------------------------------------

    void readReport()
    {
        allowOnly({"format", "version", "name"});
        if (has("format") && str("format") != QLatin1String("rpqlx-report"))
            fail(QStringLiteral("unknown format \"%1\"").arg(str("format")));
        // The version is settled before the child elements are read, so a template of a later
        // format is refused for its version and not for an element unknown here.
        if (!has("version"))
            fail(QStringLiteral("<report> has no version"));
        bool ok = false;
        const int version = str("version").toInt(&ok);
        if (!ok || version < 1)
            fail(QStringLiteral("invalid version \"%1\"").arg(str("version")));
        if (version > Template::currentVersion)
            fail(QStringLiteral("written for version %1 of the format; this program reads up "
                                "to version %2")
                     .arg(version)
                     .arg(Template::currentVersion));
        m_t.version = version;
        m_t.name = str("name");
        // Set before the loop, since <font> replaces just the attributes it gives; a template
        // without <font>, or with one that names no family, keeps this family.
        m_t.defaultFont.family = defaultFontFamily();
        while (m_xml.readNextStartElement()) {
            const auto n = m_xml.name();
            if (n == QLatin1String("page"))
                readPage();
            else if (n == QLatin1String("font"))
                readDefaultFont();
            else if (n == QLatin1String("variables"))
                readVariables();
            else if (n == QLatin1String("dataSets"))
                readDataSets();
            else if (n == QLatin1String("bands"))
                readBands();
            else
                fail(QStringLiteral("unknown element <%1>").arg(n.toString()));
        }
    }

    // Fills the page in the order paper, orientation, margins, because the test of the printable
    // area needs all three.
    void readPage()
    {
        allowOnly({"paper", "width", "height", "orientation", "marginLeft", "marginTop",
                   "marginRight", "marginBottom"});
        PageSetup &p = m_t.page;
        const QString paper = str("paper", QStringLiteral("A4"));
        if (paper.compare(QLatin1String("custom"), Qt::CaseInsensitive) == 0) {
            p.paperName = QStringLiteral("custom");
            // A missing width or height becomes 0 and is refused by the test below.
            p.paperMm = QSizeF(num("width", 0), num("height", 0));
        } else {
            static const QHash<QString, QPageSize::PageSizeId> known
                = {{QStringLiteral("A3"), QPageSize::A3},
                   {QStringLiteral("A4"), QPageSize::A4},
                   {QStringLiteral("A5"), QPageSize::A5},
                   {QStringLiteral("B5"), QPageSize::B5},
                   {QStringLiteral("LETTER"), QPageSize::Letter},
                   {QStringLiteral("LEGAL"), QPageSize::Legal},
                   {QStringLiteral("FANFOLD"), QPageSize::FanFoldUS}};
            // Paper names are looked up and kept in upper case, so "letter" and "Letter" both give
            // LETTER.
            const auto it = known.constFind(paper.toUpper());
            if (it == known.constEnd())
                fail(QStringLiteral("unknown paper \"%1\"").arg(paper));
            p.paperName = paper.toUpper();
            p.paperMm = QPageSize(*it).size(QPageSize::Millimeter);
        }
        if (p.paperMm.width() <= 0 || p.paperMm.height() <= 0)
            fail(QStringLiteral("the paper needs a positive width and height"));
        const QString o = str("orientation", QStringLiteral("portrait")).toLower();
        if (o == QLatin1String("portrait"))
            p.orientation = QPageLayout::Portrait;
        else if (o == QLatin1String("landscape"))
            p.orientation = QPageLayout::Landscape;
        else
            fail(QStringLiteral("orientation must be portrait or landscape, not \"%1\"").arg(o));
        p.marginsMm = QMarginsF(num("marginLeft", 10), num("marginTop", 10), num("marginRight", 10),
                                num("marginBottom", 10));
        // Computed from the fields stored just above, so this must come after the margins and the
        // orientation are set.
        const QRectF r = p.printableRectMm();
        if (r.width() <= 0 || r.height() <= 0)
            fail(QStringLiteral("the margins leave no room on the page"));
        // Moves on to the end tag. Without it the caller's next readNextStartElement() would meet
        // that end tag, return false and end the loop over <report> early.
        m_xml.skipCurrentElement();
    }

    // Starts from a copy of the base and replaces what the element names: with a base of size 10
    // and not bold, bold="true" alone gives size 10 and bold.
    FontSpec readFont(const FontSpec &base)
    {
        FontSpec f = base;
        f.family = str("family", f.family);
        f.size = num("size", f.size);
        if (f.size <= 0)
            fail(QStringLiteral("font size must be positive"));
        f.bold = flag("bold", f.bold);
        f.italic = flag("italic", f.italic);
        f.underline = flag("underline", f.underline);
        f.color = color("color", f.color);
        return f;
    }

    void readDefaultFont()
    {
        allowOnly({"family", "size", "bold", "italic", "underline", "color"});
        // The template's own font is the base, so attributes that are not given keep the family
        // and defaults set before.
        m_t.defaultFont = readFont(m_t.defaultFont);
        m_xml.skipCurrentElement();
    }

    void readVariables()
    {
        // An empty list refuses all attributes.
        allowOnly({});
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("variable"))
                fail(QStringLiteral("unknown element <%1> in <variables>")
                         .arg(m_xml.name().toString()));
            allowOnly({"name"});
            VariableDef v;
            v.name = str("name").trimmed();
            if (v.name.isEmpty())
                fail(QStringLiteral("a variable needs a name"));
            // Leaves the stream at </variable>, so no skip is needed before the next one.
            v.expression = m_xml.readElementText().trimmed();
            // Parsed just to report an error now; the result is dropped because a variable is kept
            // as text. An empty default is allowed and not parsed.
            if (!v.expression.isEmpty())
                expression(v.expression, "variable");
            bound(m_t.variables.size(), kMaxVariables, "variables");
            m_t.variables.append(v);
        }
    }

    void readDataSets()
    {
        allowOnly({});
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("dataSet"))
                fail(QStringLiteral("unknown element <%1> in <dataSets>")
                         .arg(m_xml.name().toString()));
            allowOnly({"name", "master"});
            DataSetDef d;
            d.name = str("name").trimmed();
            d.master = str("master").trimmed();
            if (d.name.isEmpty())
                fail(QStringLiteral("a data set needs a name"));
            // The look-up ignores case, so "Orders" and "ORDERS" clash. Masters and bands refer to
            // a data set by name, which must therefore point to one entry.
            if (m_t.dataSet(d.name))
                fail(QStringLiteral("data set \"%1\" is defined twice").arg(d.name));
            while (m_xml.readNextStartElement()) {
                if (m_xml.name() != QLatin1String("sql"))
                    fail(QStringLiteral("unknown element <%1> in <dataSet>")
                             .arg(m_xml.name().toString()));
                allowOnly({});
                d.sql = m_xml.readElementText().trimmed();
            }
            // Catches both a missing <sql> and one that holds nothing but white space.
            if (d.sql.isEmpty())
                fail(QStringLiteral("data set \"%1\" has no <sql>").arg(d.name));
            // Refused at load, so that a check refuses what a run would.
            const QString notAQuery = db::notAQueryReason(d.sql);
            if (!notAQuery.isEmpty())
                fail(QStringLiteral("data set \"%1\": %2").arg(d.name, notAQuery));
            bound(m_t.dataSets.size(), kMaxDataSets, "data sets");
            m_t.dataSets.append(d);
        }
    }

    void readBands()
    {
        allowOnly({});
        // The keys are compared with their case, so "MasterData" is an unknown type.
        static const QHash<QString, Band::Kind> kinds
            = {{QStringLiteral("reportTitle"), Band::Kind::ReportTitle},
               {QStringLiteral("pageHeader"), Band::Kind::PageHeader},
               {QStringLiteral("columnHeader"), Band::Kind::ColumnHeader},
               {QStringLiteral("masterData"), Band::Kind::MasterData},
               {QStringLiteral("detailData"), Band::Kind::DetailData},
               {QStringLiteral("groupHeader"), Band::Kind::GroupHeader},
               {QStringLiteral("groupFooter"), Band::Kind::GroupFooter},
               {QStringLiteral("columnFooter"), Band::Kind::ColumnFooter},
               {QStringLiteral("pageFooter"), Band::Kind::PageFooter},
               {QStringLiteral("reportSummary"), Band::Kind::ReportSummary}};
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() != QLatin1String("band"))
                fail(
                    QStringLiteral("unknown element <%1> in <bands>").arg(m_xml.name().toString()));
            allowOnly({"type", "name", "height", "stretch", "keepTogether", "newPageBefore",
                       "newPageAfter", "dataSet", "condition", "repeatOnNewPage", "group"});
            Band b;
            const QString type = str("type");
            if (!kinds.contains(type))
                fail(QStringLiteral("unknown band type \"%1\"").arg(type));
            b.kind = kinds.value(type);
            b.name = str("name").trimmed();
            // Type plus position among all bands: an unnamed masterData band that comes third is
            // called masterData3. The name takes part in the test for duplicates like a given one.
            if (b.name.isEmpty())
                b.name = type + QString::number(m_t.bands.size() + 1);
            if (m_t.band(b.name))
                fail(QStringLiteral("band \"%1\" is defined twice").arg(b.name));
            // From here on messages name this band; a fault found earlier in the element is placed
            // by its line alone.
            m_band = b.name;
            b.height = num("height", 10);
            if (b.height < 0)
                fail(QStringLiteral("the height must not be negative"));
            b.stretch = flag("stretch", false);
            b.keepTogether = flag("keepTogether", false);
            b.newPageBefore = flag("newPageBefore", false);
            b.newPageAfter = flag("newPageAfter", false);
            b.dataSet = str("dataSet").trimmed();
            b.repeatOnNewPage = flag("repeatOnNewPage", false);
            b.group = str("group").trimmed();
            // A condition is required on a group header and refused on other bands, so one put on
            // the wrong band is reported instead of ignored.
            if (b.kind == Band::Kind::GroupHeader) {
                if (str("condition").trimmed().isEmpty())
                    fail(QStringLiteral("a group header needs a condition"));
                b.condition = expression(str("condition"), "condition");
            } else if (has("condition")) {
                fail(QStringLiteral("only a group header has a condition"));
            }
            // The data set follows the same rule: required on master and detail bands, refused
            // elsewhere. Whether it exists is left to checkStructure(), when all data sets are
            // known.
            const bool dataBand
                = b.kind == Band::Kind::MasterData || b.kind == Band::Kind::DetailData;
            if (dataBand && b.dataSet.isEmpty())
                fail(QStringLiteral("a data band needs a dataSet"));
            if (!dataBand && !b.dataSet.isEmpty())
                fail(QStringLiteral("only data bands have a dataSet"));
            // Just the presence is tested here; checkStructure() looks up the header.
            if (b.kind == Band::Kind::GroupFooter && b.group.isEmpty())
                fail(QStringLiteral("a group footer needs its group"));
            // Reads the children up to </band>, so nothing is left to skip.
            readObjects(b);
            bound(m_t.bands.size(), kMaxBands, "bands");
            // Appended when complete, because the name index in Template expects entries that do
            // not change their name afterwards.
            m_t.bands.append(b);
            // Otherwise a fault at the start of the next <band> would be reported under this
            // band's name.
            m_band.clear();
        }
    }

    void readObjects(Band &b)
    {
        static const QHash<QString, ReportObject::Kind> kinds
            = {{QStringLiteral("text"), ReportObject::Kind::Text},
               {QStringLiteral("line"), ReportObject::Kind::Line},
               {QStringLiteral("rectangle"), ReportObject::Kind::Rectangle},
               {QStringLiteral("roundRectangle"), ReportObject::Kind::RoundRectangle},
               {QStringLiteral("checkBox"), ReportObject::Kind::CheckBox},
               {QStringLiteral("picture"), ReportObject::Kind::Picture}};
        // Upper-cased names of this band's objects. They must differ within the band, while
        // another band may use them again.
        QSet<QString> names;
        while (m_xml.readNextStartElement()) {
            const QString tag = m_xml.name().toString();
            if (!kinds.contains(tag))
                fail(QStringLiteral("unknown object <%1>").arg(tag));
            ReportObject o;
            o.kind = kinds.value(tag);
            o.name = str("name").trimmed();
            // The number counts objects of all kinds: an unnamed text after one line is called
            // text2.
            if (o.name.isEmpty())
                o.name = tag + QString::number(b.objects.size() + 1);
            // Set before the test for duplicates, whose message does not repeat the name and
            // relies on placed() to give it.
            m_object = o.name;
            if (names.contains(o.name.toUpper()))
                fail(QStringLiteral("the name is used twice in the band"));
            names.insert(o.name.toUpper());
            // Zero is allowed, which a horizontal line needs for its height; the position may be
            // negative, the size may not.
            o.geometry = QRectF(num("x", 0), num("y", 0), num("width", 0), num("height", 0));
            if (o.geometry.width() < 0 || o.geometry.height() < 0)
                fail(QStringLiteral("width and height must not be negative"));
            // The allowed attributes depend on the kind, so each branch checks them itself. Each
            // must also move the stream to the object's end tag, by a skip or by reading its text.
            switch (o.kind) {
            case ReportObject::Kind::Text:
                readText(o);
                break;
            case ReportObject::Kind::Line:
            case ReportObject::Kind::Rectangle:
            case ReportObject::Kind::RoundRectangle:
                allowOnly({"name", "x", "y", "width", "height", "lineWidth", "color", "fill",
                           "radius", "stretchToBand"});
                o.lineWidth = num("lineWidth", 0.2);
                o.lineColor = color("color", Qt::black);
                o.fill = color("fill", QColor());
                o.radius = num("radius", 2);
                o.stretchToBand = flag("stretchToBand", false);
                m_xml.skipCurrentElement();
                break;
            case ReportObject::Kind::CheckBox:
                allowOnly({"name", "x", "y", "width", "height", "checked", "lineWidth", "color"});
                if (str("checked").trimmed().isEmpty())
                    fail(QStringLiteral("a check box needs a \"checked\" expression"));
                o.checked = expression(str("checked"), "checked");
                o.lineWidth = num("lineWidth", 0.2);
                o.lineColor = color("color", Qt::black);
                m_xml.skipCurrentElement();
                break;
            case ReportObject::Kind::Picture:
                allowOnly({"name", "x", "y", "width", "height", "file", "field", "keepAspect"});
                // Equal means both are given or neither is; exactly one is required.
                if (has("file") == has("field"))
                    fail(QStringLiteral("a picture needs either a file or a field"));
                if (has("file")) {
                    o.pictureFile = str("file");
                    // A relative name is joined to the template's folder: logo.png with base
                    // /reports becomes /reports/logo.png. An absolute name, or one read with no
                    // base folder, stays as it is.
                    if (QFileInfo(o.pictureFile).isRelative() && !m_baseDir.isEmpty())
                        o.pictureFile = QDir(m_baseDir).filePath(o.pictureFile);
                } else {
                    o.pictureField = expression(str("field"), "field");
                }
                o.keepAspect = flag("keepAspect", true);
                m_xml.skipCurrentElement();
                break;
            }
            // Passes the count before this object and then adds one, so the 100000th object passes
            // 99999 and is accepted, and the next is refused.
            bound(m_objects++, kMaxObjects, "objects");
            b.objects.append(o);
            // Keeps later faults of the band from being placed at this object.
            m_object.clear();
        }
    }

    void readText(ReportObject &o)
    {
        allowOnly({"name",         "x",     "y",          "width",      "height",
                   "family",       "size",  "bold",       "italic",     "underline",
                   "color",        "align", "valign",     "wordWrap",   "autoHeight",
                   "format",       "frame", "frameWidth", "frameColor", "fill",
                   "stretchToBand"});
        // Copies the default font as it is at this moment, so the template's <font> has to come
        // before <bands> to take effect here.
        o.font = readFont(m_t.defaultFont);
        Qt::Alignment h = Qt::AlignLeft;
        const QString align = str("align", QStringLiteral("left")).toLower();
        if (align == QLatin1String("center"))
            h = Qt::AlignHCenter;
        else if (align == QLatin1String("right"))
            h = Qt::AlignRight;
        else if (align != QLatin1String("left"))
            fail(QStringLiteral("align must be left, center or right, not \"%1\"").arg(align));
        Qt::Alignment v = Qt::AlignTop;
        const QString valign = str("valign", QStringLiteral("top")).toLower();
        if (valign == QLatin1String("middle") || valign == QLatin1String("center"))
            v = Qt::AlignVCenter;
        else if (valign == QLatin1String("bottom"))
            v = Qt::AlignBottom;
        else if (valign != QLatin1String("top"))
            fail(QStringLiteral("valign must be top, middle or bottom, not \"%1\"").arg(valign));
        // Holds one horizontal and one vertical flag, each with a default: align="right" alone
        // gives right and top.
        o.alignment = h | v;
        o.wordWrap = flag("wordWrap", true);
        o.autoHeight = flag("autoHeight", false);
        o.format = str("format");
        o.fill = color("fill", QColor());
        o.stretchToBand = flag("stretchToBand", false);
        const QString frame = str("frame").toLower();
        // Sides are words separated by spaces, in whatever order: "left bottom" sets two sides,
        // "all" sets four, and an empty value leaves the text without a frame.
        for (const QString &side : frame.split(u' ', Qt::SkipEmptyParts)) {
            if (side == QLatin1String("all")) {
                o.frame.left = o.frame.top = o.frame.right = o.frame.bottom = true;
            } else if (side == QLatin1String("left")) {
                o.frame.left = true;
            } else if (side == QLatin1String("top")) {
                o.frame.top = true;
            } else if (side == QLatin1String("right")) {
                o.frame.right = true;
            } else if (side == QLatin1String("bottom")) {
                o.frame.bottom = true;
            } else {
                fail(QStringLiteral("unknown frame side \"%1\"").arg(side));
            }
        }
        o.frame.width = num("frameWidth", 0.2);
        o.frame.color = color("frameColor", Qt::black);
        // Must come after all attributes are read, since they belong to the start tag and this
        // call moves past it. A child element inside the text raises a parser error.
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        // Tested here while the band and object names are still set; left to read(), the message
        // would come without them.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        // A text may embed several expressions and goes through TextTemplate, so its failure is
        // handled here and not in expression(). When errors are collected, the object keeps an
        // empty text and reading continues.
        try {
            o.text = TextTemplate::parse(text);
        } catch (const Error &e) {
            expressionFailed(e.message());
        }
    }

    // Walks the bands once in template order, carrying the last master data set and whether a
    // group header still waits for its master band.
    void checkStructure()
    {
        m_structureChecked = true; // a line number would only point at the end of the file
        // Kinds of bands seen so far that may occur once; data and group bands may repeat and are
        // not entered.
        QHash<int, QString> singletons;
        QString currentMaster;
        bool groupOpen = false;
        for (const Band &b : m_t.bands) {
            m_band = b.name;
            switch (b.kind) {
            case Band::Kind::ReportTitle:
            case Band::Kind::PageHeader:
            case Band::Kind::ColumnHeader:
            case Band::Kind::ColumnFooter:
            case Band::Kind::PageFooter:
            case Band::Kind::ReportSummary:
                if (singletons.contains(int(b.kind)))
                    fail(QStringLiteral("a template has only one %1 band")
                             .arg(bandKindName(b.kind)));
                singletons.insert(int(b.kind), b.name);
                break;
            case Band::Kind::GroupHeader:
                // Several headers may stand in a row, for nested groups; the next master band
                // serves them all.
                groupOpen = true;
                break;
            case Band::Kind::MasterData: {
                const DataSetDef *d = m_t.dataSet(b.dataSet);
                if (!d)
                    fail(QStringLiteral("unknown data set \"%1\"").arg(b.dataSet));
                // A master band must use a data set without a master of its own.
                if (!d->master.isEmpty())
                    fail(QStringLiteral("data set \"%1\" is a detail of \"%2\"; a master band "
                                        "needs a master data set")
                             .arg(d->name, d->master));
                // Detail bands that follow are compared with this name until another master band
                // replaces it.
                currentMaster = d->name;
                groupOpen = false;
                break;
            }
            case Band::Kind::DetailData: {
                const DataSetDef *d = m_t.dataSet(b.dataSet);
                if (!d)
                    fail(QStringLiteral("unknown data set \"%1\"").arg(b.dataSet));
                // The test for empty is needed: before the first master band, a data set without a
                // master would otherwise compare equal to the empty name. With "lines" a detail of
                // "orders", its band passes after the master band of "orders" and fails ahead of
                // it.
                if (currentMaster.isEmpty()
                    || d->master.compare(currentMaster, Qt::CaseInsensitive) != 0)
                    fail(QStringLiteral("a detail band must follow the master band of its "
                                        "data set's master (\"%1\")")
                             .arg(d->master));
                break;
            }
            case Band::Kind::GroupFooter: {
                const Band *h = m_t.band(b.group);
                // The look-up finds bands of all kinds, so a group that names, say, a page header
                // must be refused by its kind.
                if (!h || h->kind != Band::Kind::GroupHeader)
                    fail(QStringLiteral("unknown group \"%1\"").arg(b.group));
                break;
            }
            }
        }
        // The faults below concern the template as a whole and would otherwise be placed at the
        // last band.
        m_band.clear();
        // Still set when no master band came after the last group header.
        if (groupOpen)
            fail(QStringLiteral("a group header must come before a master data band"));
        // Covers data sets that no band uses, which the walk above does not reach.
        for (const DataSetDef &d : m_t.dataSets) {
            if (!d.master.isEmpty() && !m_t.dataSet(d.master))
                fail(
                    QStringLiteral("data set \"%1\": unknown master \"%2\"").arg(d.name, d.master));
        }
    }

    // Refuses the template when it would hold more than `most` of `what`.
    void bound(qsizetype count, qsizetype most, const char *what)
    {
        // Called with the count before the new entry is added, so a limit of 1000 lets the 1000th
        // in (count 999) and refuses the next (count 1000).
        if (count >= most)
            fail(QStringLiteral("a template may hold at most %1 %2")
                     .arg(most)
                     .arg(QLatin1String(what)));
    }

    QXmlStreamReader m_xml;
    // Not owned; this is the object that parseTemplate() returns.
    Template &m_t;
    qsizetype m_objects = 0;
    QString m_baseDir;
    // Name of the band being read or checked, for placed(); empty outside a band.
    QString m_band;
    QString m_object;
    bool m_structureChecked = false;
};

} // namespace

// Touches no template file: the file name serves the messages and the base folder the relative
// picture names. Without an error list the first bad expression throws; with one, the template
// comes back even though errors were listed, so the caller must look at the list.
Template parseTemplate(const QByteArray &xml, const QString &fileName, const QString &baseDir,
                       QStringList *expressionErrors)
{
    Template t;
    t.fileName = fileName;
    Reader reader(xml, t, baseDir);
    reader.m_errors = expressionErrors;
    // White space alone counts as an empty file.
    reader.read(xml.trimmed().isEmpty());
    return t;
}

// Throws on a file that is missing, cannot be opened or is too large, in the same "label: cause"
// form the reader uses.
Template loadTemplate(const QString &path, QStringList *expressionErrors)
{
    // Far beyond any real template (the largest shipped holds 16 kB), and small enough that
    // loading one takes well under a second.
    Template named;
    // Exists just for its label(), because the real template is not made until the bytes are read.
    named.fileName = path;
    const QFileInfo info(path);
    if (!info.exists())
        throw Error(named.label() + QStringLiteral(": file not found: ") + path);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw Error(named.label() + QStringLiteral(": cannot read the file: ") + f.errorString());
    // Tested before readAll(), so an oversized file is never brought into memory; exactly 8388608
    // bytes still pass.
    if (f.size() > kMaxTemplateBytes) {
        throw Error(named.label()
                    + QStringLiteral(": the file holds %1 bytes; a template may hold at most "
                                     "%2 bytes (8 MB)")
                          .arg(f.size())
                          .arg(kMaxTemplateBytes));
    }
    // The folder is passed as an absolute path, so pictures are found beside the template whatever
    // the working directory is.
    return parseTemplate(f.readAll(), path, info.absolutePath(), expressionErrors);
}

} // namespace platform::report
