#pragma once

#include "reportrules/ShippingReportParams.h"

#include <QString>
#include <QStringList>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QWidget;
class TFaMulDateReport;
class TFaMulProductType;
class TFrStdReport_ParamNew;

namespace platform::db {
class Query;
}
namespace platform::ui {
class MappedCombo;
}

// The combo boxes of the shipping and transport report forms: a group box holding a label and a
// drop-down list, filled once at show time.
struct ReportCombo
{
    QGroupBox *group = nullptr;
    QLabel *label = nullptr;
    platform::ui::MappedCombo *combo = nullptr;
};

// Builds the group box `groupName` (caption `groupCaption`) with the label `labelName` and the
// combo `comboName`, laid out on one line below the caption: the box is as high as its caption,
// label and combo need in the font it is shown in, so neither sits across its border.
ReportCombo makeReportCombo(QWidget *parent, const QString &groupName, const QString &groupCaption,
                            const QString &labelName, const QString &labelCaption,
                            const QString &comboName);
// The carrier combo ("GroupTransportationCompany").
ReportCombo makeCompanyCombo(QWidget *parent);

// A panel without a caption holding a label and a fixed list of `items` (only they can be
// chosen), as high as label and list need.
struct ReportList
{
    QFrame *panel = nullptr;
    QLabel *label = nullptr;
    QComboBox *combo = nullptr;
};
ReportList makeReportList(QWidget *parent, const QString &panelName, const QString &labelName,
                          const QString &labelCaption, const QString &comboName,
                          const QStringList &items);

// Code combo: every row of `table` and the ALL row as "Name<TAB>Code" items (the name shown,
// the code the value); the query is open only while the combo is filled; the first item is
// selected.
void fillCodeCombo(platform::ui::MappedCombo &combo, platform::db::Query &query,
                   const QString &table);
// Plate combo: every distinct licence plate and the ALL row, each item its own value.
void fillPlateCombo(platform::ui::MappedCombo &combo, platform::db::Query &query);

// What the combo holds now, for the ALL rule and the condition text.
shipping::ComboChoice choiceOf(const platform::ui::MappedCombo &combo);

shipping::DateRange dateRangeOf(const TFaMulDateReport &frame);
rangeframe::RangeCondition productTypeOf(const TFaMulProductType &frame);
// A run up to the base's part: the template name again, the condition text rebuilt, the
// template loaded afresh and the form's variables set in order.
void prepareShippingRun(TFrStdReport_ParamNew &form, const QString &templateName,
                        const shipping::ReportParameters &p);
