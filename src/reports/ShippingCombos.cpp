/*
 * Supplies the building blocks shared by the shipping report forms. The make functions create
 * controls when a form is constructed, the fill functions load the combos when it is shown, and
 * the small readers turn controls into plain values for the parameter rules. prepareShippingRun
 * then carries those values into the form just before the base's preview step.
 */
#include "ShippingCombos.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductType.h"
#include "platform/db/Query.h"
#include "platform/ui/Combos.h"
#include "platform/ui/DbDateEdit.h"

#include <QGroupBox>
#include <QLabel>

ReportCombo makeReportCombo(QWidget *parent, const QString &groupName, const QString &groupCaption,
                            const QString &labelName, const QString &labelCaption,
                            const QString &comboName)
{
    ReportCombo c;
    // Qt parent ownership applies: the group belongs to `parent`, and the label and combo belong
    // to the group, so the returned struct holds plain pointers that nobody deletes.
    c.group = new QGroupBox(groupCaption, parent);
    c.group->setObjectName(groupName);
    c.group->setFixedHeight(42);
    c.group->setMinimumWidth(417);
    c.label = new QLabel(labelCaption, c.group);
    c.label->setObjectName(labelName);
    c.label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.label->setGeometry(40, 15, 150, 21);
    c.combo = new platform::ui::MappedCombo(c.group);
    c.combo->setObjectName(comboName);
    c.combo->setGeometry(201, 15, 200, 21);
    c.combo->setCursor(Qt::PointingHandCursor);
    c.combo->setEditable(false); // a drop-down list only
    c.combo->setMaxVisibleItems(8);
    return c;
}

void fillCodeCombo(platform::ui::MappedCombo &combo, platform::db::Query &query,
                   const QString &table)
{
    // The query is a member of the form and is used again at each show, so it is closed before its
    // SQL is replaced.
    query.close();
    query.sql() = shipping::codeComboSql(table);
    // The ALL row comes out of the same SQL through these two parameters, so it needs no separate
    // insertion into the list.
    query.setParam(QStringLiteral("AllCode"), shipping::allRowCode());
    query.setParam(QStringLiteral("AllName"), shipping::allRowName());
    query.open();
    query.first();
    QStringList items;
    for (int r = 0; r < query.rowCount(); ++r)
        items << query.value(r, QStringLiteral("Name")).toString() + QLatin1Char('\t')
                + query.value(r, QStringLiteral("Code")).toString();
    query.close();
    combo.setMapItems(items);
    // With no rows, index -1 leaves the combo without a selection; otherwise index 0 is the first
    // row in the order the SQL returns.
    combo.setCurrentIndex(items.isEmpty() ? -1 : 0);
}

void fillPlateCombo(platform::ui::MappedCombo &combo, platform::db::Query &query)
{
    query.close();
    query.sql() = shipping::plateComboSql();
    // The text of the ALL entry is bound as a parameter, and it reaches the list as an ordinary
    // row.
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

shipping::ComboChoice choiceOf(const platform::ui::MappedCombo &combo)
{
    // The index travels with the text and value, so the receiver can tell entries apart by
    // position as well as by content.
    return {combo.currentText(), combo.value(), combo.currentIndex()};
}

TFaMulDateReport *makeDateFrame(TFrStdReport_ParamNew &form)
{
    auto *frame = new TFaMulDateReport(form.config(), &form);
    frame->useShortLabels();
    form.addParameter(frame);
    return frame;
}

TFaMulProductType *makeProductTypeFrame(TFrStdReport_ParamNew &form)
{
    // This frame needs dm as well as the configuration, unlike the date frame.
    auto *frame = new TFaMulProductType(form.dm(), form.config(), &form);
    frame->setLabelCaptions(QStringLiteral("รหัสชนิดสินค้าเริ่มต้น"), QStringLiteral("รหัสชนิดสินค้าสิ้นสุด"));
    form.addParameter(frame);
    return frame;
}

ReportCombo makeCompanyCombo(TFrStdReport_ParamNew &form)
{
    ReportCombo c
        = makeReportCombo(&form, QStringLiteral("GroupTransportationCompany"),
                          QStringLiteral("รหัสบริษัทขนส่ง"), QStringLiteral("LbTransportationCompany"),
                          QStringLiteral("บริษัทขนส่ง"), QStringLiteral("CbTransportationCompany"));
    // Registration happens here, while makeReportCombo leaves it to its caller; adding the
    // returned group again would register it twice.
    form.addParameter(c.group);
    return c;
}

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

void prepareShippingRun(TFrStdReport_ParamNew &form, const QString &templateName,
                        const shipping::ReportParameters &p)
{
    form.ReportFileName = templateName;
    form.ConditionText = p.condition; // emptied and rebuilt at every run
    // The file name has to be set before the template is loaded, and the variables are set after
    // loading so that they apply to the freshly loaded report.
    form.loadTemplate();
    form.setReportVariables(p.variables);
}
