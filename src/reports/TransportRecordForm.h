#pragma once

#include "reportrules/ReportCatalog.h"
#include "ShippingCombos.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"

class TFaMulCustomerReport;
class TFaMulDateReport;
class TFaMulDVDNoReport;
class TFaMulProductType;

// The body of the three transport record forms: date range, optionally the delivery-document
// range, carrier, optionally the vehicle type, licence plate, customer range and product-type
// range, top to bottom in this order. Title, template, condition and variables come from the
// form's entry in the report catalog; the controls a form lacks stay null.
class TransportRecordForm : public TFrStdReport_ParamNew
{
    Q_OBJECT

public:
    struct Layout
    {
        int selector = 0;
        QString objectName; // "FrSheetTransport"
        bool docNo = false;
        bool typeOfCar = false;
        // The customer frame's labels are the hosting form's own ("รหัสลูกค้าเริ่มต้น").
        bool customerLabels = false;
    };

    TFaMulDateReport *FaMulDateReport1 = nullptr;
    TFaMulDVDNoReport *FaMulDVDNoReport1 = nullptr;
    QGroupBox *GroupTransportationCompany = nullptr;
    QLabel *LbTransportationCompany = nullptr;
    platform::ui::MappedCombo *CbTransportationCompany = nullptr;
    QGroupBox *GroupTypeOfCar = nullptr;
    QLabel *LbTypeOfCar = nullptr;
    platform::ui::MappedCombo *CbTypeOfCar = nullptr;
    QGroupBox *GroupLicensePlate = nullptr;
    QLabel *LbLicensePlate = nullptr;
    platform::ui::MappedCombo *CbLicensePlate = nullptr;
    TFaMulCustomerReport *FaMulCustomerReport1 = nullptr;
    TFaMulProductType *FaMulProductType1 = nullptr;
    platform::db::Query QTransportationCompany;
    platform::db::Query QTypeOfCar;
    platform::db::Query QLicensePlate;

    // Title and template, base show sequence, then the controls' start states in their order.
    void FormShow() override;
    void FaButtonReport1BtPreviewClick() override;
    // The condition text and the form's variables of a run with the controls as they are now.
    shipping::ReportParameters parameters() const;

protected:
    TransportRecordForm(const Layout &layout, TDM &dm, TDMConfig &config, QWidget *parent);

private:
    Layout m_layout;
    const shipping::FormReport &m_report;
};
