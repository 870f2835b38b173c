/*
 * Turns the choices of one report form into its condition line and its list of report variables.
 * The two item lists put an "all" entry in front of the letters, so a list index is one higher
 * than the position of its letter; lettersOf does that shift for grades and results alike, and
 * parameters numbers the letters it returns into variable names.
 */
#include "reportrules/CheckFgProductParams.h"

namespace checkfg {

using stdreport::ReportVariable;

QStringList gradeItems()
{
    return {QStringLiteral("เลือกทั้งหมด"), QStringLiteral("A : สีเหมือนตัวมาตรฐาน"),
            QStringLiteral("B : สีใกล้เคียงตัวมาตรฐาน"), QStringLiteral("C : สีต่างจากตัวมาตรฐานไม่มากนัก"),
            QStringLiteral("D : สีต่างจากตัวมาตรฐานอย่างชัดเจน")};
}

QStringList resultItems()
{
    return {QStringLiteral("เลือกทั้งหมด"), QStringLiteral("Y : ผ่าน"), QStringLiteral("N : ไม่ผ่าน"),
            QStringLiteral("S : ยอมรับพิเศษ")};
}

namespace {

QStringList lettersOf(const QStringList &all, int index)
{
    if (index == 0)
        return all;
    if (index < 1 || index > all.size())
        return {};
    // One choice fills every slot, so the number of variables stays the same as for "all": result
    // index 2 reads at(1) and gives N, N, N.
    return QStringList(all.size(), all.at(index - 1));
}

} // namespace

QStringList gradeLetters(int index)
{
    return lettersOf(
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
        index);
}

QStringList resultLetters(int index)
{
    return lettersOf({QStringLiteral("Y"), QStringLiteral("N"), QStringLiteral("S")}, index);
}

shipping::ReportParameters parameters(const shipping::DateRange &date,
                                      const rangeframe::RangeCondition &product,
                                      const rangeframe::RangeCondition &workOrder,
                                      int gradeIndex, const QString &gradeText, int resultIndex,
                                      const QString &resultText)
{
    shipping::ReportParameters p;
    // The texts go in as given and are not checked against the indexes, so the caller must pass
    // the text that belongs to each index.
    p.condition = QStringLiteral("  ") + date.condition + QStringLiteral(", ") + product.text
                  + QStringLiteral(", ") + workOrder.text + QStringLiteral(", ") + gradeText
                  + QStringLiteral(", ") + resultText;
    p.variables = {ReportVariable::dateValue(QStringLiteral("BeginDate"), date.begin),
                   ReportVariable::dateValue(QStringLiteral("EndDate"), date.end),
                   ReportVariable::textValue(QStringLiteral("BeginProd"), product.begin),
                   ReportVariable::textValue(QStringLiteral("EndProd"), product.end),
                   ReportVariable::textValue(QStringLiteral("BeginDocNo"), workOrder.begin),
                   ReportVariable::textValue(QStringLiteral("EndDocNo"), workOrder.end)};
    const QStringList grades = gradeLetters(gradeIndex);
    // Variable names count from 1 while the list counts from 0. An index outside the list gives no
    // letters, so no ChkColor variable is added at all.
    for (int i = 0; i < grades.size(); ++i)
        p.variables << ReportVariable::textValue(QStringLiteral("ChkColor%1").arg(i + 1), grades[i]);
    const QStringList results = resultLetters(resultIndex);
    for (int i = 0; i < results.size(); ++i)
        p.variables << ReportVariable::textValue(QStringLiteral("SumUp%1").arg(i + 1), results[i]);
    return p;
}

} // namespace checkfg
