#pragma once

#include "ShippingCombos.h"

#include "forms/base/FR_STDREPORT_ParamNew.h"
#include "reportrules/ReportCatalog.h"

class QComboBox;
class QFrame;
class TFaMulCustomerReport;
class TFaMulDateReport;
class TFaMulDVDNoReport;
class TFaMulProductReport;
class TFaMulProductType;
class TFaMulWorkOrderNoReport;

// The one body of the report forms: it builds the parameter controls of the form's entry in the
// report catalogue, top to bottom in the entry's order, brings them to their start state at show
// time (the combos filled on the business connection), collects their values at each run and
// hands them to the entry's function for the condition text and the variables. The system's
// form classes are thin constructors over it that keep their class names; every control keeps
// its member pointer, which stays null when the form lacks it.
//
// The focus starts in the first parameter (the start date); Enter moves through the parameters
// to the preview button, and Enter on a button of the button frame presses it; Escape closes the
// form with the close question.
class ReportForm : public TFrStdReport_ParamNew
{
    Q_OBJECT

public:
    TFaMulDateReport *FaMulDateReport1 = nullptr;
    TFaMulDVDNoReport *FaMulDVDNoReport1 = nullptr;
    TFaMulWorkOrderNoReport *FaMulWorkOrderNoReport1 = nullptr;
    TFaMulProductReport *FaMulProductReport1 = nullptr;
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
    // The inspection's two lists. The panel names cross their contents as designed: FaSumup
    // holds the grade list CbChkColor, FaChkColor the result list CbSumUp.
    QFrame *FaSumup = nullptr;
    QLabel *LbSumUp = nullptr;
    QComboBox *CbChkColor = nullptr;
    QFrame *FaChkColor = nullptr;
    QLabel *LbChkColor = nullptr;
    QComboBox *CbSumUp = nullptr;
    platform::db::Query QTransportationCompany;
    platform::db::Query QTypeOfCar;
    platform::db::Query QLicensePlate;

    // The form's row of the catalogue.
    const shipping::FormReport &report() const { return m_report; }

    // Title and template, the base's show sequence, the controls' start states in their order,
    // then the focus into the first parameter.
    void FormShow() override;
    void FaButtonReport1BtPreviewClick() override;
    // The values the controls hold now.
    shipping::FormValues values() const;
    // The condition text and the form's variables of a run with the controls as they are now.
    shipping::ReportParameters parameters() const;

protected:
    // The form of `selector`, which must be a row of the catalogue.
    ReportForm(int selector, TDM &dm, TDMConfig &config, QWidget *parent);

private:
    void build(const shipping::ParameterControl &param);

    const shipping::FormReport &m_report;
    // The first control of each parameter in the tab order, for the chain built after them.
    QList<QWidget *> m_parameters;
};
