/*
 * Creates and fills the selection controls of the report forms and turns their state into the
 * plain values the report rules work with. The make functions build a labelled box around an empty
 * combo or a fixed list, all laid out by lineUp(). The fill functions then load the combos from a
 * query, and choiceOf(), dateRangeOf() and productTypeOf() read the input back at run time.
 * prepareShippingRun() takes the finished parameters to the form.
 */
#include "ShippingCombos.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductType.h"
#include "platform/db/Query.h"
#include "platform/ui/Combos.h"
#include "platform/ui/DbDateEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Label and control side by side as the forms place them: the label right-aligned in a column
// 150 wide from 40, the control from 201.
void lineUp(QWidget *box, QLabel *label, QWidget *control, int controlWidth)
{
    // The columns add up: 40 margin, 150 label and 11 spacing put the control at 201. With a 200
    // wide combo and the right margin of 16 that makes 417, the minimum width set below, which the
    // narrower lists share so that the boxes match.
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(40, 6, 16, 6);
    row->setSpacing(11);
    label->setMinimumWidth(150);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(label);
    control->setFixedWidth(controlWidth);
    row->addWidget(control);
    // Takes up the extra width of a wide form, so the control stays in its column.
    row->addStretch();
    box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    box->setMinimumWidth(417);
}

} // namespace

// Qt parentage handles ownership: `parent` owns the group, and the group owns label and combo, so
// the returned struct holds plain pointers that must not be deleted. The combo stays empty until a
// fill function loads it.
ReportCombo makeReportCombo(QWidget *parent, const QString &groupName, const QString &groupCaption,
                            const QString &labelName, const QString &labelCaption,
                            const QString &comboName)
{
    ReportCombo c;
    c.group = new QGroupBox(groupCaption, parent);
    c.group->setObjectName(groupName);
    c.label = new QLabel(labelCaption, c.group);
    c.label->setObjectName(labelName);
    c.combo = new platform::ui::MappedCombo(c.group);
    c.combo->setObjectName(comboName);
    c.combo->setCursor(Qt::PointingHandCursor);
    c.combo->setEditable(false); // a drop-down list only
    c.combo->setMaxVisibleItems(8);
    lineUp(c.group, c.label, c.combo, 200);
    return c;
}

ReportCombo makeCompanyCombo(QWidget *parent)
{
    return makeReportCombo(parent, QStringLiteral("GroupTransportationCompany"),
                           QStringLiteral("รหัสบริษัทขนส่ง"), QStringLiteral("LbTransportationCompany"),
                           QStringLiteral("บริษัทขนส่ง"), QStringLiteral("CbTransportationCompany"));
}

// Unlike the combos, the list gets its items here and needs no query; it is a plain QComboBox
// without separate values behind its texts.
ReportList makeReportList(QWidget *parent, const QString &panelName, const QString &labelName,
                          const QString &labelCaption, const QString &comboName,
                          const QStringList &items)
{
    ReportList l;
    l.panel = new QFrame(parent);
    l.panel->setObjectName(panelName);
    l.label = new QLabel(labelCaption, l.panel);
    l.label->setObjectName(labelName);
    l.combo = new QComboBox(l.panel);
    l.combo->setObjectName(comboName);
    l.combo->setEditable(false); // a drop-down list: only its items can be chosen
    l.combo->addItems(items);
    lineUp(l.panel, l.label, l.combo, 145);
    return l;
}

// Can be called repeatedly: the query is closed first and the items are replaced as a whole. The
// rows are copied into strings, so the query need not stay open for the combo.
void fillCodeCombo(platform::ui::MappedCombo &combo, platform::db::Query &query,
                   const QString &table)
{
    query.close();
    query.sql() = shipping::codeComboSql(table);
    query.setParam(QStringLiteral("AllCode"), shipping::allRowCode());
    query.setParam(QStringLiteral("AllName"), shipping::allRowName());
    query.open();
    query.first();
    QStringList items;
    // Each item is the name, a tab and the code. A row with code C1 and name Alpha becomes Alpha,
    // tab, C1: the combo shows Alpha and value() gives C1.
    for (int r = 0; r < query.rowCount(); ++r)
        items << query.value(r, QStringLiteral("Name")).toString() + QLatin1Char('\t')
                + query.value(r, QStringLiteral("Code")).toString();
    query.close();
    combo.setMapItems(items);
    // Row 0 is the ALL row, which the query sorts first; with no rows, -1 leaves nothing selected.
    combo.setCurrentIndex(items.isEmpty() ? -1 : 0);
}

// Works like fillCodeCombo(), but the items carry no tab part because a plate is both the shown
// text and the value.
void fillPlateCombo(platform::ui::MappedCombo &combo, platform::db::Query &query)
{
    query.close();
    query.sql() = shipping::plateComboSql();
    query.setParam(QStringLiteral("AllPlate"), shipping::allPlateText());
    query.open();
    query.first();
    QStringList items;
    for (int r = 0; r < query.rowCount(); ++r)
        items << query.value(r, QStringLiteral("LicensePlate")).toString(); // null: empty item
    query.close();
    combo.setMapItems(items);
    combo.setCurrentIndex(items.isEmpty() ? -1 : 0);
}

// The index goes along because the ALL rule applies only to the first item, so a matching text
// further down does not count as ALL.
shipping::ComboChoice choiceOf(const platform::ui::MappedCombo &combo)
{
    return {combo.currentText(), combo.value(), combo.currentIndex()};
}

// The initialisers follow the member order of DateRange: begin, end, condition.
shipping::DateRange dateRangeOf(const TFaMulDateReport &frame)
{
    return {frame.DateBegin->date(), frame.DateEnd->date(), frame.ConditionMulDateFrame()};
}

rangeframe::RangeCondition productTypeOf(const TFaMulProductType &frame)
{
    rangeframe::RangeCondition c;
    frame.ConditionMulProductTypeFrame(c.begin, c.end, c.text);
    return c;
}

// The order counts: the name is set before loadTemplate(), and the variables follow it because
// they are meant for a loaded report.
void prepareShippingRun(TFrStdReport_ParamNew &form, const QString &templateName,
                        const shipping::ReportParameters &p)
{
    form.ReportFileName = templateName;
    form.ConditionText = p.condition; // emptied and rebuilt at every run
    form.loadTemplate();
    form.setReportVariables(p.variables);
}
