#pragma once

#include "Expression.h"

#include <QColor>
#include <QMarginsF>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QHash>
#include <QVector>

namespace platform::report {

// Sizes and positions of a template are in millimetres; font sizes in points.

struct FontSpec
{
    QString family;
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = Qt::black;

    bool operator==(const FontSpec &o) const
    {
        return family == o.family && size == o.size && bold == o.bold && italic == o.italic
            && underline == o.underline && color == o.color;
    }
};

// The Thai-capable family a template gets when it names none.
QString defaultFontFamily();

struct PageSetup
{
    QSizeF paperMm = QSizeF(210, 297); // portrait width x height
    QString paperName = QStringLiteral("A4");
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm = QMarginsF(10, 10, 10, 10);

    // The sheet as printed (width and height swapped in landscape).
    QSizeF pageSizeMm() const;
    QRectF printableRectMm() const;
};

// Lines drawn around a text object or a shape.
struct FrameLines
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    double width = 0.2; // mm
    QColor color = Qt::black;

    bool any() const { return left || top || right || bottom; }
};

struct ReportObject
{
    enum class Kind { Text, Line, Rectangle, RoundRectangle, CheckBox, Picture };
    Kind kind = Kind::Text;
    QString name;
    QRectF geometry; // mm, relative to the band's top left

    // Text
    TextTemplate text;
    QString format; // number or date picture for the values of the embedded expressions
    FontSpec font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool autoHeight = false; // grows downwards with its content
    FrameLines frame;
    QColor fill; // invalid: transparent
    bool stretchToBand = false; // follows the band's final height (frames of a table row)

    // Line, rectangle, rounded rectangle
    double lineWidth = 0.2; // mm
    QColor lineColor = Qt::black;
    double radius = 2; // rounded rectangle corner, mm

    // Check box
    Expression checked;

    // Picture: a file (relative names are read beside the template) or a field
    QString pictureFile;
    Expression pictureField;
    bool keepAspect = true;
};

struct Band
{
    enum class Kind {
        ReportTitle,
        PageHeader,
        ColumnHeader,
        MasterData,
        DetailData,
        GroupHeader,
        GroupFooter,
        ColumnFooter,
        PageFooter,
        ReportSummary
    };
    Kind kind = Kind::MasterData;
    QString name;
    double height = 10; // mm
    bool stretch = false;
    bool keepTogether = false;
    bool newPageBefore = false;
    bool newPageAfter = false;
    QString dataSet; // data bands
    Expression condition; // group header: a new group starts when its value changes
    bool repeatOnNewPage = false; // group header
    QString group; // group footer: name of its group header
    QVector<ReportObject> objects;
};

struct DataSetDef
{
    QString name;
    QString sql;
    QString master; // name of the master data set of a detail data set
};

struct VariableDef
{
    QString name;
    QString expression; // default value as an expression text
};

// A loaded report template. Its structure is checked when it is loaded; see TemplateReader.
struct Template
{
    static constexpr int currentVersion = 1;

    QString fileName; // as it was loaded, for messages
    QString name;
    int version = currentVersion;
    PageSetup page;
    FontSpec defaultFont;
    QVector<DataSetDef> dataSets;
    QVector<Band> bands;
    QVector<VariableDef> variables;

    // Look-ups by name (case-insensitive; the first entry of a name), in constant time, so a
    // template of many bands loads and runs in time linear in its size: an index of the names
    // is kept beside the lists, extended as they grow and made anew when they shrink or a
    // found entry no longer bears its name. Entries are appended whole and not renamed in
    // place (the reader builds each before appending it).
    const DataSetDef *dataSet(const QString &name) const;
    const Band *band(const QString &name) const;
    // "Template "RP_X.frf"" for messages.
    QString label() const;

private:
    template <typename T>
    struct NameIndex
    {
        QHash<QString, int> first; // upper-cased name -> position of its first entry
        qsizetype indexed = 0;     // entries indexed so far
        const T *find(const QVector<T> &list, const QString &name);
    };
    mutable NameIndex<DataSetDef> m_dataSetIndex;
    mutable NameIndex<Band> m_bandIndex;
};

QString bandKindName(Band::Kind kind);
QString objectKindName(ReportObject::Kind kind);

} // namespace platform::report
