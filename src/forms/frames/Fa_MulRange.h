#pragma once

#include <QString>

// Rules shared by the date frame and the code range frames that need no widget: the values a
// range hands to a report and the one-line condition texts.

namespace rangeframe {

// The open-ended upper bound: ten characters of code 255, the end value of a range that has no
// end. The forms hand it to templates unchanged; the report base turns it into "no upper bound"
// where templates query the database (see the report form base), because no real text sorts
// after it on the database engines in use.
QString openUpperBound();
bool isOpenUpperBound(const QString &value);

// `value` trimmed, cut to ten characters or filled up to ten with code 255.
QString fixedWidthBound(const QString &value);

// The words of one member of the family.
struct RangeWords
{
    QString prefix; // "รหัสชนิด : "
    QString allWord; // "ทุกรหัสชนิด"
};

// Thai and English words of the three members of this unit (the customer and product frames
// follow the same rules with words of their own).
RangeWords productTypeWords(bool english);
RangeWords dvdNoWords(bool english);
RangeWords workOrderNoWords(bool english);

// What a range frame yields at a report run.
struct RangeCondition
{
    QString begin; // empty: from the first code
    QString end; // the open-ended upper bound when the range has no end
    QString text; // one line for the report's condition
};

// The condition operation of a range frame. `english` chooses the range words ("First Data",
// " To ", "Last Data" instead of "ต้นแฟ้ม", " ถึง ", "ท้ายแฟ้ม"); the member's words come in `words`.
RangeCondition rangeCondition(const RangeWords &words, bool english, bool allChecked,
                              const QString &beginText, const QString &endText);

// The date frame's condition texts; the date texts are as shown (DD/MM/YYYY).
QString dateConditionThai(const QString &beginText, const QString &endText);
QString dateConditionEnglish(const QString &beginText, const QString &endText);
// ConditionMulDateFrame: Thai for a Thai user, otherwise English.
QString dateCondition(bool thaiLanguage, const QString &beginText, const QString &endText);
// ConditionMulDateFRF: the Thai text as a report string literal for a Thai user, otherwise the
// English text without quotes.
QString dateConditionFrf(bool thaiLanguage, const QString &beginText, const QString &endText);

// The date format of the date edits and condition texts.
inline QString dateFormat()
{
    return QStringLiteral("dd/MM/yyyy");
}

} // namespace rangeframe
