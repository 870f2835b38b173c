#pragma once

#include "ReportValues.h"
#include "reportrules/RangeRules.h"

#include <QDate>
#include <QString>
#include <QStringList>

// The parameter pattern of the shipping and transport report forms, without widgets: the ALL
// rule of the code and plate combos, the combos' row queries, and for each form its condition
// text and report variables in the order the form sets them.

namespace shipping {

// The extra row of every combo that stands for all values.
QString allRowCode(); // "**ALL**"
QString allRowName(); // "เลือกทั้งหมด"
QString allPlateText(); // "**ALL** เลือกทั้งหมด"

// The words of one combo in the condition text.
struct ComboWords
{
    QString allPiece; // appended when the ALL row is chosen
    QString prefix; // in front of a chosen value
    QString allTestValue; // what the chosen value is compared with
};
ComboWords transportationCompanyWords();
ComboWords typeOfCarWords();
ComboWords licensePlateWords();

// `text` with its ASCII letters upper-cased; Thai and other letters stay as they are.
QString upperAscii(const QString &text);

// What a combo holds when the report runs.
struct ComboChoice
{
    QString shown; // the text the combo shows: a code combo the row's name, a plate combo the plate
    QString value; // a code combo the row's code, a plate combo the plate
    int index = 0; // position of the chosen item (0 is the first)
};

struct BoundPair
{
    QString begin;
    QString end;
};

// The ALL rule: the trimmed, ASCII-upper-cased value equal to the combo's ALL test value on the
// first item gives an empty begin value, the open-ended upper bound and the ALL piece; anything
// else gives the value as both ends and the prefix with the value. The piece is appended to
// `conditionText` after ", ".
BoundPair applyAllRule(const ComboWords &words, const ComboChoice &choice, QString &conditionText);

// The date frame's dates and its condition text (ConditionMulDateFrame).
struct DateRange
{
    QDate begin;
    QDate end;
    QString condition;
};

// Condition text (untrimmed, as the form built it) and the form's own variables in order; the
// base adds RPTITLE, CONDITION and PNTDATESET.
struct ReportParameters
{
    QString condition;
    stdreport::ReportVariables variables;
};

ReportParameters plaShippinDailParameters(const DateRange &date, const ComboChoice &company,
                                          const rangeframe::RangeCondition &productType);
ReportParameters upcominReportsParameters(const DateRange &date,
                                          const rangeframe::RangeCondition &productType);
ReportParameters proSumPerformaParameters(const DateRange &date,
                                          const rangeframe::RangeCondition &docNo,
                                          const ComboChoice &typeOfCar, const ComboChoice &company);
ReportParameters pReporAttachedParameters(const DateRange &date, const ComboChoice &company,
                                          const ComboChoice &plate);

// The transport record forms. Condition pieces: the controls' pieces in their order, then the
// ALL-rule pieces of the combos in the order of their variables.
ReportParameters notificCompPigParameters(const DateRange &date,
                                          const rangeframe::RangeCondition &docNo,
                                          const ComboChoice &company, const ComboChoice &plate,
                                          const rangeframe::RangeCondition &customer,
                                          const rangeframe::RangeCondition &productType);
ReportParameters sheetTransportParameters(const DateRange &date, const ComboChoice &company,
                                          const ComboChoice &plate,
                                          const rangeframe::RangeCondition &customer,
                                          const rangeframe::RangeCondition &productType);
ReportParameters shTranspoOutsiParameters(const DateRange &date,
                                          const rangeframe::RangeCondition &docNo,
                                          const ComboChoice &company, const ComboChoice &typeOfCar,
                                          const ComboChoice &plate,
                                          const rangeframe::RangeCondition &customer,
                                          const rangeframe::RangeCondition &productType);

// What a combo holds right after show: its ALL row, the first item.
ComboChoice allCodeChoice();
ComboChoice allPlateChoice();

// The rows of a code combo: Code, Name and OrderBy of every row of `table` (a name the program
// gives, never input) and the ALL row, with the ALL row first and then by code. The ALL row's
// texts are bound as :AllCode and :AllName.
QStringList codeComboSql(const QString &table);
// The rows of the plate combo: every distinct LicensePlate of SupplyingHd and the ALL row
// (bound as :AllPlate), the ALL row first and then by plate.
QStringList plateComboSql();

} // namespace shipping
