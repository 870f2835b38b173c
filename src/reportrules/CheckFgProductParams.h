#pragma once

#include "reportrules/RangeRules.h"
#include "reportrules/ShippingReportParams.h"

#include <QStringList>

// The finished-goods inspection report's parameters without widgets: its two fixed lists, the
// letters each choice accepts, and the condition text and variables of a run.

namespace checkfg {

// The items of the colour-check grade list (CbChkColor) and of the result list (CbSumUp); item
// 0 of each is "เลือกทั้งหมด" (all).
QStringList gradeItems();
QStringList resultItems();

// The letters of the grade variables ChkColor1 to ChkColor4 for the chosen item: every grade for
// item 0, the item's letter in all four for one grade; none for any other index.
QStringList gradeLetters(int index);
// The same for SumUp1 to SumUp3.
QStringList resultLetters(int index);

// Condition text and the form's variables in order: BeginDate, EndDate, BeginProd, EndProd,
// BeginDocNo, EndDocNo (work-order numbers), ChkColor1..4, SumUp1..3.
shipping::ReportParameters parameters(const shipping::DateRange &date,
                                      const rangeframe::RangeCondition &product,
                                      const rangeframe::RangeCondition &workOrder,
                                      int gradeIndex, const QString &gradeText, int resultIndex,
                                      const QString &resultText);

} // namespace checkfg
