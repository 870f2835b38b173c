/*
 * Builds, fills and reads a parameter form from one catalogue entry, picked by the selector. The
 * constructor creates the controls through build() and sets their tab order, and FormShow() brings
 * them to their start state. A preview click collects the input with values(), lets the entry's
 * own function turn it into condition text and variables, and passes these to prepareShippingRun()
 * before the base's preview starts. The member pointers are the shared state: build() sets the
 * ones the entry asks for, and a null pointer tells values() that the form lacks that control.
 */
#include "ReportForm.h"

#include "data/U_DM.h"
#include "forms/frames/Fa_MulCustomerReport.h"
#include "forms/frames/Fa_MulDVDNoReport.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductReport.h"
#include "forms/frames/Fa_MulProductType.h"
#include "forms/frames/Fa_MulWorkOrderNoReport.h"
#include "platform/ui/Combos.h"
#include "reportrules/CheckFgProductParams.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

using shipping::Control;

namespace {

// The form keeps the returned reference as m_report, so the entry has to outlive the form.
// Q_ASSERT checks nothing in release builds, so a selector without an entry must not get here.
const shipping::FormReport &rowOf(int selector)
{
    const shipping::FormReport *row = shipping::formReport(selector);
    Q_ASSERT(row); // the thin form classes name rows of the catalogue only
    return *row;
}

} // namespace

// The three queries are tied to dm.DMdata here but run only when FormShow() fills their combos.
ReportForm::ReportForm(int selector, TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrStdReport_ParamNew(dm, config, parent)
    , QTransportationCompany(dm.DMdata)
    , QTypeOfCar(dm.DMdata)
    , QLicensePlate(dm.DMdata)
    , m_report(rowOf(selector))
{
    setObjectName(m_report.objectName);
    QList<QPair<int, QWidget *>> tabbed;
    for (const shipping::ParameterControl &param : m_report.controls) {
        build(param);
        // build() appends its control to m_parameters as its last step, so last() is the one just
        // made.
        tabbed.append({param.tabPosition, m_parameters.last()});
    }
    // The tab order follows the screen's unless the entry moves a control.
    std::stable_sort(tabbed.begin(), tabbed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // Only the tab order is sorted; m_parameters keeps the entry's order. Tab positions 1, 2, 4, 3
    // would give the first, second, fourth and third control.
    QList<QWidget *> order;
    for (const auto &[position, control] : tabbed)
        order << control;
    setParameterTabOrder(order);
}

// Creates the control of one parameter and stores it in the member for its kind. There is one
// member per kind, so an entry may name a kind only once: a second would take over the pointer and
// leave the first control unread. A new kind needs a case here, in FormShow() and in values().
void ReportForm::build(const shipping::ParameterControl &param)
{
    // The begin caption decides for both: when it is empty the frame keeps its own labels and the
    // end caption is ignored.
    auto captions = [&param](auto *frame) {
        if (!param.beginCaption.isEmpty())
            frame->setLabelCaptions(param.beginCaption, param.endCaption);
    };
    QWidget *control = nullptr;
    switch (param.kind) {
    case Control::Dates:
        FaMulDateReport1 = new TFaMulDateReport(config(), this);
        // The date frame takes its captions through its two labels, after the switch to short
        // ones, and so does not use the lambda.
        if (!param.beginCaption.isEmpty()) {
            FaMulDateReport1->useShortLabels();
            FaMulDateReport1->LbDateBegin->setText(param.beginCaption);
            FaMulDateReport1->LbDateEnd->setText(param.endCaption);
        }
        control = FaMulDateReport1;
        break;
    case Control::DocNo:
        FaMulDVDNoReport1 = new TFaMulDVDNoReport(dm(), config(), this);
        captions(FaMulDVDNoReport1);
        control = FaMulDVDNoReport1;
        break;
    case Control::WorkOrderNo:
        FaMulWorkOrderNoReport1 = new TFaMulWorkOrderNoReport(dm(), config(), this);
        captions(FaMulWorkOrderNoReport1);
        control = FaMulWorkOrderNoReport1;
        break;
    case Control::Product:
        FaMulProductReport1 = new TFaMulProductReport(dm(), config(), this);
        captions(FaMulProductReport1);
        control = FaMulProductReport1;
        break;
    case Control::Customer:
        FaMulCustomerReport1 = new TFaMulCustomerReport(dm(), config(), this);
        captions(FaMulCustomerReport1);
        control = FaMulCustomerReport1;
        break;
    case Control::ProductType:
        FaMulProductType1 = new TFaMulProductType(dm(), config(), this);
        captions(FaMulProductType1);
        control = FaMulProductType1;
        break;
    case Control::Carrier: {
        const ReportCombo c = makeCompanyCombo(this);
        GroupTransportationCompany = c.group;
        LbTransportationCompany = c.label;
        CbTransportationCompany = c.combo;
        // The group box stands for the parameter, since it holds both label and combo; it is what
        // addParameter() and the tab order receive.
        control = c.group;
        break;
    }
    case Control::TypeOfCar: {
        const ReportCombo c
            = makeReportCombo(this, QStringLiteral("GroupTypeOfCar"), QStringLiteral("รหัสประเภทรถ"),
                              QStringLiteral("LbTypeOfCar"), QStringLiteral("ประเภทรถ"),
                              QStringLiteral("CbTypeOfCar"));
        GroupTypeOfCar = c.group;
        LbTypeOfCar = c.label;
        CbTypeOfCar = c.combo;
        control = c.group;
        break;
    }
    case Control::LicensePlate: {
        const ReportCombo c
            = makeReportCombo(this, QStringLiteral("GroupLicensePlate"), QStringLiteral("ทะเบียนรถ"),
                              QStringLiteral("LbLicensePlate"), QStringLiteral("ทะเบียนรถ"),
                              QStringLiteral("CbLicensePlate"));
        GroupLicensePlate = c.group;
        LbLicensePlate = c.label;
        CbLicensePlate = c.combo;
        control = c.group;
        break;
    }
    case Control::GradeList: {
        const ReportList l = makeReportList(
            this, QStringLiteral("FaSumup"), QStringLiteral("LbSumUp"),
            QStringLiteral("การตรวจสอบเฉดสี"), QStringLiteral("CbChkColor"), checkfg::gradeItems());
        FaSumup = l.panel;
        LbSumUp = l.label;
        CbChkColor = l.combo;
        control = l.panel;
        break;
    }
    // values() relies on which combo gets which items: resultIndex is read from CbSumUp,
    // gradeIndex from CbChkColor.
    case Control::ResultList: {
        const ReportList l = makeReportList(this, QStringLiteral("FaChkColor"),
                                            QStringLiteral("LbChkColor"), QStringLiteral("สรุปผล"),
                                            QStringLiteral("CbSumUp"), checkfg::resultItems());
        FaChkColor = l.panel;
        LbChkColor = l.label;
        CbSumUp = l.combo;
        control = l.panel;
        break;
    }
    }
    addParameter(control);
    m_parameters << control;
}

// Each show starts afresh: the code and plate combos are queried again and every list returns to
// its first item, so earlier choices in them are lost.
void ReportForm::FormShow()
{
    // Set ahead of the base's FormShow() so that its show sequence already finds this form's title
    // and template.
    ReportTitle = m_report.reportTitle;
    ReportFileName = m_report.templateName;
    FastFileName = m_report.templateName;
    TFrStdReport_ParamNew::FormShow();
    // This is the list the constructor passed to build(), so the pointer used in each case has
    // been set.
    for (const shipping::ParameterControl &param : m_report.controls) {
        switch (param.kind) {
        case Control::Dates:
            FaMulDateReport1->SetStartMulDateFrame();
            break;
        case Control::DocNo:
            FaMulDVDNoReport1->SetStartMulDVDNoFrame();
            break;
        case Control::WorkOrderNo:
            FaMulWorkOrderNoReport1->SetStartMulWorkOrderNoFrame();
            break;
        case Control::Product:
            FaMulProductReport1->SetStartMulProdFrame();
            break;
        case Control::Customer:
            FaMulCustomerReport1->SetStartMulCusFrame();
            break;
        case Control::ProductType:
            FaMulProductType1->SetStartMulProductTypeFrame();
            break;
        case Control::Carrier:
            fillCodeCombo(*CbTransportationCompany, QTransportationCompany,
                          QStringLiteral("TransportationCompany"));
            break;
        case Control::TypeOfCar:
            fillCodeCombo(*CbTypeOfCar, QTypeOfCar, QStringLiteral("TypeOfCar"));
            break;
        case Control::LicensePlate:
            fillPlateCombo(*CbLicensePlate, QLicensePlate);
            break;
        case Control::GradeList:
            // The items were added once in build(), so only the choice is reset.
            CbChkColor->setCurrentIndex(0);
            break;
        case Control::ResultList:
            CbSumUp->setCurrentIndex(0);
            break;
        }
    }
}

// Gathers the input of a run. Parts whose control the form lacks keep the defaults of FormValues,
// and the entry's function should not depend on them.
shipping::FormValues ReportForm::values() const
{
    shipping::FormValues v;
    // Read without a null test, unlike the other controls: every catalogue entry must include a
    // Dates parameter.
    v.date = dateRangeOf(*FaMulDateReport1);
    if (FaMulDVDNoReport1)
        FaMulDVDNoReport1->ConditionMulDVDNoFrame(v.docNo.begin, v.docNo.end, v.docNo.text);
    if (FaMulWorkOrderNoReport1)
        FaMulWorkOrderNoReport1->ConditionMulWorkOrderNoFrame(
            v.workOrderNo.begin, v.workOrderNo.end, v.workOrderNo.text);
    if (FaMulProductReport1)
        FaMulProductReport1->ConditionMulProdFrame(v.product.begin, v.product.end, v.product.text);
    if (CbTransportationCompany)
        v.company = choiceOf(*CbTransportationCompany);
    if (CbTypeOfCar)
        v.typeOfCar = choiceOf(*CbTypeOfCar);
    if (CbLicensePlate)
        v.plate = choiceOf(*CbLicensePlate);
    if (FaMulCustomerReport1)
        FaMulCustomerReport1->ConditionMulCusFrame(v.customer.begin, v.customer.end,
                                                   v.customer.text);
    if (FaMulProductType1)
        v.productType = productTypeOf(*FaMulProductType1);
    if (CbChkColor) {
        v.gradeIndex = CbChkColor->currentIndex();
        v.gradeText = CbChkColor->currentText();
    }
    if (CbSumUp) {
        v.resultIndex = CbSumUp->currentIndex();
        v.resultText = CbSumUp->currentText();
    }
    return v;
}

// Reads the controls anew at each call and stores nothing, so the result reflects the input at
// that moment.
shipping::ReportParameters ReportForm::parameters() const
{
    return m_report.parameters(values());
}

// The condition, template and variables have to be in place before the base's handler runs the
// preview, so the base call comes last.
void ReportForm::FaButtonReport1BtPreviewClick()
{
    prepareShippingRun(*this, m_report.templateName, parameters());
    TFrStdReport_ParamNew::FaButtonReport1BtPreviewClick();
}
