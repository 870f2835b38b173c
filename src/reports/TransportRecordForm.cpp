/*
 * Provides the common working of several transport report forms, with a Layout deciding which
 * optional controls exist. The constructor creates the controls in screen order and looks up the
 * catalog entry that supplies title and template. FormShow resets the frames and fills the combos,
 * and a preview click sends the result of parameters() through prepareShippingRun to the base.
 * Both optional controls are tested for null in FormShow, and the selector decides which parameter
 * function receives the values.
 */
#include "TransportRecordForm.h"

#include "data/U_DM.h"
#include "forms/frames/Fa_MulCustomerReport.h"
#include "forms/frames/Fa_MulDVDNoReport.h"
#include "forms/frames/Fa_MulDateReport.h"
#include "forms/frames/Fa_MulProductType.h"
#include "platform/ui/Combos.h"

#include <QGroupBox>

TransportRecordForm::TransportRecordForm(const Layout &layout, TDM &dm, TDMConfig &config,
                                         QWidget *parent)
    : TFrStdReport_ParamNew(dm, config, parent)
    , QTransportationCompany(dm.DMdata)
    , QTypeOfCar(dm.DMdata)
    , QLicensePlate(dm.DMdata)
    , m_layout(layout)
    , m_report(*shipping::formReport(layout.selector))
{
    setObjectName(layout.objectName);
    // Helpers ending in a frame or the company group also call addParameter, so the sequence of
    // statements from here on fixes the order of the parameters.
    FaMulDateReport1 = makeDateFrame(*this);
    if (layout.docNo) {
        FaMulDVDNoReport1 = new TFaMulDVDNoReport(dm, config, this);
        FaMulDVDNoReport1->setLabelCaptions(QStringLiteral("เลขที่ใบจัดส่งเริ่มต้น"),
                                            QStringLiteral("เลขที่ใบจัดส่งสิ้นสุด"));
        addParameter(FaMulDVDNoReport1);
    }
    const ReportCombo company = makeCompanyCombo(*this);
    GroupTransportationCompany = company.group;
    LbTransportationCompany = company.label;
    CbTransportationCompany = company.combo;
    // Without this part the three pointers keep their null defaults, and CbTypeOfCar serves later
    // as the test for whether the vehicle type exists.
    if (layout.typeOfCar) {
        const ReportCombo car
            = makeReportCombo(this, QStringLiteral("GroupTypeOfCar"), QStringLiteral("รหัสประเภทรถ"),
                              QStringLiteral("LbTypeOfCar"), QStringLiteral("ประเภทรถ"),
                              QStringLiteral("CbTypeOfCar"));
        addParameter(car.group);
        GroupTypeOfCar = car.group;
        LbTypeOfCar = car.label;
        CbTypeOfCar = car.combo;
    }
    const ReportCombo plate
        = makeReportCombo(this, QStringLiteral("GroupLicensePlate"), QStringLiteral("ทะเบียนรถ"),
                          QStringLiteral("LbLicensePlate"), QStringLiteral("ทะเบียนรถ"),
                          QStringLiteral("CbLicensePlate"));
    // makeReportCombo builds the group without registering it, so this call is needed for the
    // plate to take its place between the combos above and the customer frame.
    addParameter(plate.group);
    GroupLicensePlate = plate.group;
    LbLicensePlate = plate.label;
    CbLicensePlate = plate.combo;
    FaMulCustomerReport1 = new TFaMulCustomerReport(dm, config, this);
    if (layout.customerLabels)
        FaMulCustomerReport1->setLabelCaptions(QStringLiteral("รหัสลูกค้าเริ่มต้น"),
                                               QStringLiteral("รหัสลูกค้าสิ้นสุด"));
    addParameter(FaMulCustomerReport1);
    FaMulProductType1 = makeProductTypeFrame(*this);
}

void TransportRecordForm::FormShow()
{
    ReportTitle = m_report.reportTitle;
    ReportFileName = m_report.templateName;
    FastFileName = m_report.templateName;
    // The base step runs after the title and template are known; the start values and combo
    // contents follow it.
    TFrStdReport_ParamNew::FormShow();
    FaMulDateReport1->SetStartMulDateFrame();
    if (FaMulDVDNoReport1)
        FaMulDVDNoReport1->SetStartMulDVDNoFrame();
    fillCodeCombo(*CbTransportationCompany, QTransportationCompany,
                  QStringLiteral("TransportationCompany"));
    if (CbTypeOfCar)
        fillCodeCombo(*CbTypeOfCar, QTypeOfCar, QStringLiteral("TypeOfCar"));
    // The plate list has its own SQL without a code column, hence the separate fill function.
    fillPlateCombo(*CbLicensePlate, QLicensePlate);
    FaMulCustomerReport1->SetStartMulCusFrame();
    FaMulProductType1->SetStartMulProductTypeFrame();
}

shipping::ReportParameters TransportRecordForm::parameters() const
{
    const shipping::DateRange date = dateRangeOf(*FaMulDateReport1);
    // When the form has no document frame, this stays a default-constructed range.
    rangeframe::RangeCondition docs;
    if (FaMulDVDNoReport1)
        FaMulDVDNoReport1->ConditionMulDVDNoFrame(docs.begin, docs.end, docs.text);
    rangeframe::RangeCondition customers;
    FaMulCustomerReport1->ConditionMulCusFrame(customers.begin, customers.end, customers.text);
    const rangeframe::RangeCondition types = productTypeOf(*FaMulProductType1);
    const shipping::ComboChoice company = choiceOf(*CbTransportationCompany);
    const shipping::ComboChoice plate = choiceOf(*CbLicensePlate);
    // The selector picks the rule function and with it the set of values passed on: 101 takes
    // neither documents nor vehicle type, 100 takes documents, and the default branch takes both.
    // The default branch dereferences CbTypeOfCar, so a layout that ends there must have typeOfCar
    // set, as selector 102 does.
    switch (m_layout.selector) {
    case 100:
        return shipping::notificCompPigParameters(date, docs, company, plate, customers, types);
    case 101:
        return shipping::sheetTransportParameters(date, company, plate, customers, types);
    default:
        return shipping::shTranspoOutsiParameters(date, docs, company, choiceOf(*CbTypeOfCar),
                                                  plate, customers, types);
    }
}

void TransportRecordForm::FaButtonReport1BtPreviewClick()
{
    // parameters() is evaluated before the template is reloaded, so the run reflects the controls
    // at the moment of the click.
    prepareShippingRun(*this, m_report.templateName, parameters());
    TFrStdReport_ParamNew::FaButtonReport1BtPreviewClick();
}
