/*
 * Lets the user narrow an inspection report by date, work order, product and two fixed lists, and
 * hands the choices to the run. The constructor builds the controls, FormShow() puts them in their
 * start state, and a preview click collects them through parameters() before the base class takes
 * over. The wording and the variables are worked out by checkfg::parameters(), so the form itself
 * only reads controls.
 */
#include "Fr_CheckFgProduct.h"

#include "ShippingCombos.h"

#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductReport.h"
#include "forms/frames/Fa_MulWorkOrderNoReport.h"
#include "forms/search/Fr_SearchProductService.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "reportrules/CheckFgProductParams.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace {

const QString TemplateName = QStringLiteral("RP_CheckFgProduct.frf");

// A 41-high panel with a label and a fixed list at `left`.
QFrame *listPanel(QWidget *parent, const char *name, const char *labelName, const char *caption,
                  const char *comboName, int left, const QStringList &items, QLabel *&label,
                  QComboBox *&combo)
{
    // The panel is the Qt parent of the label and the combo and deletes them with itself; the
    // caller receives plain pointers through the last two references.
    auto *panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedHeight(41);
    panel->setMinimumWidth(417);
    label = new QLabel(QString::fromUtf8(caption), panel);
    label->setObjectName(QLatin1String(labelName));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setGeometry(40, 10, 150, 21);
    combo = new QComboBox(panel);
    combo->setObjectName(QLatin1String(comboName));
    combo->setEditable(false); // a drop-down list: only its items can be chosen
    combo->addItems(items);
    combo->setGeometry(left, 10, 145, 21);
    return panel;
}

} // namespace

TFrCheckFgProduct::TFrCheckFgProduct(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrStdReport_ParamNew(dm, config, parent)
{
    setObjectName(QStringLiteral("FrCheckFgProduct"));
    FaMulDateReport1 = new TFaMulDateReport(config, this);
    addParameter(FaMulDateReport1);
    FaMulWorkOrderNoReport1 = new TFaMulWorkOrderNoReport(dm, config, this);
    addParameter(FaMulWorkOrderNoReport1);
    FaMulProductReport1 = new TFaMulProductReport(dm, config, this);
    addParameter(FaMulProductReport1);
    FaSumup = listPanel(this, "FaSumup", "LbSumUp", "การตรวจสอบเฉดสี", "CbChkColor", 202,
                        checkfg::gradeItems(), LbSumUp, CbChkColor);
    addParameter(FaSumup);
    FaChkColor = listPanel(this, "FaChkColor", "LbChkColor", "สรุปผล", "CbSumUp", 203,
                           checkfg::resultItems(), LbChkColor, CbSumUp);
    addParameter(FaChkColor);
    // The result list (tab order 3) comes before the grade list (4), then the buttons.
    setTabOrder(FaMulProductReport1->ProductEnd, CbSumUp);
    setTabOrder(CbSumUp, CbChkColor);
    // The calls form a chain in which the second widget of one is the first of the next, so a
    // control inserted between them needs both neighbours changed.
    setTabOrder(CbChkColor, FaButtonReport1->BtPreview);
}

void TFrCheckFgProduct::FormShow()
{
    ReportTitle = QStringLiteral("รายงาน ผลการตรวจสอบสินค้าสำเร็จรูปสีผง");
    ReportFileName = TemplateName;
    FastFileName = TemplateName;
    TFrStdReport_ParamNew::FormShow();
    FaMulDateReport1->SetStartMulDateFrame();
    FaMulWorkOrderNoReport1->SetStartMulWorkOrderNoFrame();
    FaMulProductReport1->SetStartMulProdFrame();
    // Goes back to the first items on each show, so a choice from an earlier run doesn't carry
    // over.
    CbChkColor->setCurrentIndex(0);
    CbSumUp->setCurrentIndex(0);
    // The button frame is last in this form's tab order: the date frame has the focus first.
    FaMulDateReport1->DateBegin->setFocus(Qt::OtherFocusReason);
}

shipping::ReportParameters TFrCheckFgProduct::parameters() const
{
    // Starts empty and is filled by the frame: begin, end and condition text in one call. The
    // work-order range below works the same way.
    rangeframe::RangeCondition product;
    FaMulProductReport1->ConditionMulProdFrame(product.begin, product.end, product.text);
    rangeframe::RangeCondition workOrder;
    FaMulWorkOrderNoReport1->ConditionMulWorkOrderNoFrame(workOrder.begin, workOrder.end,
                                                          workOrder.text);
    // Each list passes its index and its text side by side, grade first and result second. The two
    // pairs have the same types, so swapping them would still compile.
    return checkfg::parameters(dateRangeOf(*FaMulDateReport1), product, workOrder,
                               CbChkColor->currentIndex(), CbChkColor->currentText(),
                               CbSumUp->currentIndex(), CbSumUp->currentText());
}

void TFrCheckFgProduct::FaButtonReport1BtPreviewClick()
{
    // The controls are read at the click, so the run gets their present state. Template and
    // parameters must be in place before the base handler is called.
    prepareShippingRun(*this, TemplateName, parameters());
    TFrStdReport_ParamNew::FaButtonReport1BtPreviewClick();
}
