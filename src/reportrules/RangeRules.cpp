/*
 * Builds the bounds and condition lines that code and date ranges hand to a report, and the fixed
 * settings of four range frames. Each settings function fills a fresh RangeSettings, and the
 * matching words function picks one language from it. rangeCondition joins such words with the
 * begin and end texts and closes a missing end with the open upper bound; allCondition runs it in
 * the all-checked state. The date functions only join texts the caller has already formatted.
 */
#include "reportrules/RangeRules.h"

#include "ReportValues.h"

namespace rangeframe {

namespace {
const QChar HighCode(0x00FF);
// Shared by openUpperBound and fixedWidthBound, so that padding an empty text gives exactly the
// value isOpenUpperBound looks for.
constexpr int BoundWidth = 10;
} // namespace

QString openUpperBound()
{
    return QString(BoundWidth, HighCode);
}

// Only the full ten fillers match; a padded code such as "AB" plus eight fillers is an ordinary
// bound.
bool isOpenUpperBound(const QString &value)
{
    return value == openUpperBound();
}

// The filler lets a short code act as the end of everything that starts with it: "A01" becomes
// "A01" plus seven fillers. Blank text gives openUpperBound(), and "12345678901" is cut to
// "1234567890".
QString fixedWidthBound(const QString &value)
{
    const QString t = value.trimmed();
    if (t.size() >= BoundWidth)
        return t.left(BoundWidth);
    // The early return leaves at most nine characters here, so the fill count is between 1 and 10
    // and never negative.
    return t + QString(BoundWidth - t.size(), HighCode);
}

RangeWords englishRangeWords(const QString &prefix, const QString &allWord, const QString &last)
{
    // Sets prefix and allWord only. The other three words start out with their Thai defaults, so
    // each has to be overwritten below or Thai would show up in an English condition.
    RangeWords w {prefix, allWord};
    w.first = QStringLiteral("First Data");
    w.to = QStringLiteral(" To ");
    w.last = last;
    return w;
}

// allWidth and the search hints are left at their defaults, 210 and empty. The Thai group caption
// is deliberately given as empty text, since the captions are positional: group, all, begin, end.
RangeSettings productTypeSettings()
{
    RangeSettings s;
    s.frameName = QStringLiteral("FaMulProductType1");
    s.groupName = QStringLiteral("GbMulProductType");
    s.allName = QStringLiteral("ChkAllProductType");
    s.subject = QStringLiteral("ProductType");
    s.thai = {QString(), QStringLiteral("เลือกทุกรหัสชนิดสินค้า"), QStringLiteral("รหัสชนิดสินค้าเริ่มต้น     "),
              QStringLiteral("รหัสชนิดสินค้าสิ้นสุด     ")};
    s.english = {QStringLiteral(" ProductType "), QStringLiteral("Select All ProductType "),
                 QStringLiteral("Begin ProductType    "), QStringLiteral("End ProductType     ")};
    s.thaiWords = {QStringLiteral("รหัสชนิด : "), QStringLiteral("ทุกรหัสชนิด")};
    s.englishWords
        = englishRangeWords(QStringLiteral("ProductType : "), QStringLiteral("All ProductType"));
    s.hasEnterCaptions = true;
    s.enterCaptions = {QString(), QStringLiteral("All ProductType"), QStringLiteral("From Code"),
                       QStringLiteral("To Code")};
    return s;
}

// Sets the two search hints but leaves hasEnterCaptions false, so enterCaptions stays empty and
// must not be applied.
RangeSettings dvdNoSettings()
{
    RangeSettings s;
    s.frameName = QStringLiteral("FaMulDVDNoReport1");
    s.groupName = QStringLiteral("GbMulDVDNo");
    s.allName = QStringLiteral("ChkAllDVDNo");
    s.subject = QStringLiteral("DVDNo");
    s.thai = {QStringLiteral(" ช่วงเลขที่ใบจัดส่ง"), QStringLiteral("เลือกทุกเลขที่ใบจัดส่ง"),
              QStringLiteral("เลขที่ใบจัดส่งเริ่มต้น     "), QStringLiteral("เลขที่ใบจัดส่งสิ้นสุด     ")};
    s.english = {QStringLiteral("Scope DVDNo"), QStringLiteral("Select All DVDNo"),
                 QStringLiteral("Begin DVDNo     "), QStringLiteral("End DVDNo     ")};
    s.thaiWords = {QStringLiteral("รหัสใบจัดส่ง : "), QStringLiteral("ทุกใบจัดส่ง")};
    s.englishWords = englishRangeWords(QStringLiteral("DVDNo : "), QStringLiteral("All DVDNo"));
    s.beginHint = QStringLiteral("ค้นหา รหัสใบจัดส่งเริ่มต้น");
    s.endHint = QStringLiteral("ค้นหา รหัสใบจัดส่งสิ้นสุด");
    return s;
}

// Sets neither search hints nor enter captions; both stay at the defaults of RangeSettings.
RangeSettings workOrderNoSettings()
{
    RangeSettings s;
    s.frameName = QStringLiteral("FaMulWorkOrderNoReport1");
    s.groupName = QStringLiteral("GbMulWorkOrderNo");
    s.allName = QStringLiteral("ChkAllWorkOrderNo");
    s.subject = QStringLiteral("WorkOrderNo");
    s.thai = {QStringLiteral(" ช่วงเลขที่ใบสั่งผลิต"), QStringLiteral("เลือกทุกเลขที่ใบสั่งผลิต"),
              QStringLiteral("เลขที่ใบสั่งผลิตเริ่มต้น     "), QStringLiteral("เลขที่ใบสั่งผลิตสิ้นสุด     ")};
    s.english = {QStringLiteral("Scope WorkOrderNo"), QStringLiteral("Select All WorkOrderNo"),
                 QStringLiteral("Begin WorkOrderNo     "), QStringLiteral("End WorkOrderNo     ")};
    s.thaiWords = {QStringLiteral("รหัสใบสั่งผลิตสินค้า : "), QStringLiteral("ทุกใบสั่งผลิตสินค้า")};
    s.englishWords
        = englishRangeWords(QStringLiteral("WorkOrderNo : "), QStringLiteral("All WorkOrderNo"));
    return s;
}

RangeSettings customerSettings()
{
    RangeSettings s;
    s.frameName = QStringLiteral("FaMulCustomerReport1");
    s.groupName = QStringLiteral("GroupCusCode");
    s.allName = QStringLiteral("ChkAllCustomer");
    s.subject = QStringLiteral("Customer");
    s.allWidth = 149;
    s.thai = {QString(), QStringLiteral("เลือกทุกรหัสลูกค้า     "), QStringLiteral("รหัสลูกค้าเริ่มต้น     "),
              QStringLiteral("รหัสลูกค้าสิ้นสุด     ")};
    s.english
        = {QStringLiteral("Customer Code"), QStringLiteral("Select All Code"),
           QStringLiteral("Begin Customer Code     "), QStringLiteral("End Customer Code     ")};
    s.thaiWords = {QStringLiteral("รหัสลูกค้า : "), QStringLiteral("ทุกรหัสลูกค้า")};
    // Passes its own last word, so an English range without an end reads " To End Data" here,
    // where the default would give " To Last Data".
    s.englishWords = englishRangeWords(QStringLiteral("Customer Code : "),
                                       QStringLiteral("All Customer"), QStringLiteral("End Data"));
    s.hasEnterCaptions = true;
    s.enterCaptions = {QString(), QStringLiteral("All Customer"), QStringLiteral("From Code"),
                       QStringLiteral("To Code")};
    return s;
}

// Builds the whole settings object and copies one set of words out of it, so the words have a
// single source. The three functions below work the same way.
RangeWords productTypeWords(bool english)
{
    const RangeSettings s = productTypeSettings();
    return english ? s.englishWords : s.thaiWords;
}

RangeWords dvdNoWords(bool english)
{
    const RangeSettings s = dvdNoSettings();
    return english ? s.englishWords : s.thaiWords;
}

RangeWords workOrderNoWords(bool english)
{
    const RangeSettings s = workOrderNoSettings();
    return english ? s.englishWords : s.thaiWords;
}

RangeWords customerWords(bool english)
{
    const RangeSettings s = customerSettings();
    return english ? s.englishWords : s.thaiWords;
}

// Both texts are trimmed first, so blanks count as empty. The bounds are neither compared nor
// swapped: a begin above the end goes through as typed. With the product-type words, begin " A01 "
// and a blank end give begin "A01", end openUpperBound() and the text "รหัสชนิด : A01 ถึง
// ท้ายแฟ้ม".
RangeCondition rangeCondition(const RangeWords &words, bool allChecked, const QString &beginText,
                              const QString &endText)
{
    RangeCondition c;
    c.text = words.prefix;
    c.begin = beginText.trimmed();
    c.end = endText.trimmed();
    if (allChecked) {
        // The edits are empty in this state, so this is the open-ended upper bound.
        c.begin.clear();
        // Unlike begin, the end is padded rather than cleared, so it equals openUpperBound() only
        // while endText is blank.
        c.end = fixedWidthBound(c.end);
        c.text += words.allWord;
        return c;
    }
    // An empty begin gets a word in the text only; c.begin itself stays empty, which is how the
    // report sees a range without a start.
    c.text += c.begin.isEmpty() ? words.first : c.begin;
    c.text += words.to;
    // The bound and its word are replaced together, so the ten fillers never get into the printed
    // text. A typed end is kept trimmed, neither padded nor cut to ten characters.
    if (c.end.isEmpty()) {
        c.end = openUpperBound();
        c.text += words.last;
    } else {
        c.text += c.end;
    }
    return c;
}

// Passing empty texts is what makes the end the open upper bound in the all-checked branch.
RangeCondition allCondition(const RangeSettings &settings)
{
    return rangeCondition(settings.thaiWords, true, QString(), QString());
}

// The texts are inserted unchecked; an empty one simply leaves a gap in the line.
QString dateConditionThai(const QString &beginText, const QString &endText)
{
    return QStringLiteral("วันที่ : ") + beginText + QStringLiteral(" ถึง ") + endText;
}

QString dateConditionEnglish(const QString &beginText, const QString &endText)
{
    return QStringLiteral("From Date : ") + beginText + QStringLiteral(" To ") + endText;
}

QString dateCondition(bool thaiLanguage, const QString &beginText, const QString &endText)
{
    return thaiLanguage ? dateConditionThai(beginText, endText)
                        : dateConditionEnglish(beginText, endText);
}

QString dateConditionFrf(bool thaiLanguage, const QString &beginText, const QString &endText)
{
    return thaiLanguage ? stdreport::textLiteral(dateConditionThai(beginText, endText))
                        : dateConditionEnglish(beginText, endText);
}

} // namespace rangeframe
