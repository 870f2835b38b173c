/*
 * Turns the raw texts of a begin and an end edit into the bounds and the condition line of a
 * report. The end bound rests on one filler character, so widening an empty text gives the same
 * string as asking for the open bound directly. A caller first picks a member's words in its
 * language and then passes them on with the edit texts. The functions keep no state, so they can
 * be called in any order.
 */
#include "Fa_MulRange.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"

namespace rangeframe {

namespace {
const QChar HighCode(0x00FF);
constexpr int BoundWidth = 10;
} // namespace

QString openUpperBound()
{
    return QString(BoundWidth, HighCode);
}

bool isOpenUpperBound(const QString &value)
{
    return value == openUpperBound();
}

QString fixedWidthBound(const QString &value)
{
    const QString t = value.trimmed();
    if (t.size() >= BoundWidth)
        return t.left(BoundWidth);
    // Blanks were trimmed first and do not count towards the width: " AB1 " becomes AB1 and seven
    // fillers. Longer texts have already returned, so the count here is 1 to 10.
    return t + QString(BoundWidth - t.size(), HighCode);
}

RangeWords productTypeWords(bool english)
{
    if (english)
        return {QStringLiteral("ProductType : "), QStringLiteral("All ProductType")};
    return {QStringLiteral("รหัสชนิด : "), QStringLiteral("ทุกรหัสชนิด")};
}

RangeWords dvdNoWords(bool english)
{
    if (english)
        return {QStringLiteral("DVDNo : "), QStringLiteral("All DVDNo")};
    return {QStringLiteral("รหัสใบจัดส่ง : "), QStringLiteral("ทุกใบจัดส่ง")};
}

RangeWords workOrderNoWords(bool english)
{
    if (english)
        return {QStringLiteral("WorkOrderNo : "), QStringLiteral("All WorkOrderNo")};
    return {QStringLiteral("รหัสใบสั่งผลิตสินค้า : "), QStringLiteral("ทุกใบสั่งผลิตสินค้า")};
}

// `words` must already be in the language `english` names, as the two are not compared. With
// English product type words, begin " A1 " and an empty end give begin "A1", ten fillers as the
// end and the text "ProductType : A1 To Last Data".
RangeCondition rangeCondition(const RangeWords &words, bool english, bool allChecked,
                              const QString &beginText, const QString &endText)
{
    const QString first = english ? QStringLiteral("First Data") : QStringLiteral("ต้นแฟ้ม");
    const QString to = english ? QStringLiteral(" To ") : QStringLiteral(" ถึง ");
    const QString last = english ? QStringLiteral("Last Data") : QStringLiteral("ท้ายแฟ้ม");

    RangeCondition c;
    c.text = words.prefix;
    c.begin = beginText.trimmed();
    c.end = endText.trimmed();
    if (allChecked) {
        // The edits are empty in this state, so this is the open-ended upper bound.
        c.begin.clear();
        c.end = fixedWidthBound(c.end);
        c.text += words.allWord;
        return c;
    }
    c.text += c.begin.isEmpty() ? first : c.begin;
    c.text += to;
    if (c.end.isEmpty()) {
        c.end = openUpperBound();
        c.text += last;
    } else {
        // A typed end goes out trimmed but not widened to ten characters.
        c.text += c.end;
    }
    return c;
}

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
