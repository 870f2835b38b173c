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

// The words of one member's condition texts in one language.
struct RangeWords
{
    QString prefix; // "รหัสชนิด : "
    QString allWord; // "ทุกรหัสชนิด"
    // The range words: from the first code, between the ends, to the last code.
    QString first = QStringLiteral("ต้นแฟ้ม");
    QString to = QStringLiteral(" ถึง ");
    QString last = QStringLiteral("ท้ายแฟ้ม");
};

// The four captions of a member: group box, all-box, begin label, end label.
struct RangeCaptions
{
    QString group;
    QString all;
    QString begin;
    QString end;
};

// Everything that makes one member of the range-frame family: the object names of its
// controls, its size, its captions in Thai (as designed) and in English, the words of its
// condition texts, the hints of its search buttons and what entering the frame does for a user
// whose texts are not Thai. The members differ in nothing else but the search they open.
struct RangeSettings
{
    QString frameName; // "FaMulProductType1"
    QString groupName; // "GbMulProductType"
    QString allName; // "ChkAllProductType"
    // "ProductType": the labels, edits and buttons are LbProductTypeBegin, ProductTypeBegin,
    // BtProductTypeBegin and the same with End.
    QString subject;
    int allWidth = 210;
    RangeCaptions thai;
    RangeCaptions english; // the English start operation's captions
    RangeWords thaiWords;
    RangeWords englishWords; // with "First Data", " To " and the member's last word
    QString beginHint;
    QString endHint;
    // When set, entering the frame gives a user whose texts are not Thai these all-box and
    // label captions (the group box keeps its own); unset, entering does nothing.
    bool hasEnterCaptions = false;
    RangeCaptions enterCaptions;
};

// English range words with `last` as the word for the last code ("Last Data", "End Data").
RangeWords englishRangeWords(const QString &prefix, const QString &allWord,
                             const QString &last = QStringLiteral("Last Data"));

// The members' settings.
RangeSettings productTypeSettings();
RangeSettings dvdNoSettings();
RangeSettings workOrderNoSettings();
RangeSettings customerSettings();

// Thai and English words of the members (their settings' thaiWords and englishWords).
RangeWords productTypeWords(bool english);
RangeWords dvdNoWords(bool english);
RangeWords workOrderNoWords(bool english);
RangeWords customerWords(bool english);

// What a range frame yields at a report run.
struct RangeCondition
{
    QString begin; // empty: from the first code
    QString end; // the open-ended upper bound when the range has no end
    QString text; // one line for the report's condition
};

// The condition operation of a range frame with the words of one language.
RangeCondition rangeCondition(const RangeWords &words, bool allChecked, const QString &beginText,
                              const QString &endText);
// The start state of a member (all-box checked): its Thai condition.
RangeCondition allCondition(const RangeSettings &settings);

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
