#pragma once

#include "SupplyingDocument.h"

#include "forms/base/Fr_Form.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <functional>
#include <memory>

class TDM;
class TDMConfig;
class TFaGetDate;
class TFaGetDocNo;
class TFrSearchIvNo;

namespace data {
class ReportFunctions;
}

namespace platform::ui {
class DbCalcEdit;
class DbDateEdit;
class DbEdit;
class DbGrid;
class DbLookupCombo;
class DbNumberEdit;
class FieldLink;
class SpeedButton;
} // namespace platform::ui

// The delivery-loading document entry (module selector 2): which vehicle left on which day, with
// which carrier, driver and load, carrying which picking lists and bills. The header and lines,
// their storage and every computation live in SupplyingDocument; this form binds its controls to
// the document's data sets and runs its operations from the handlers.
class TFrSupplying : public TFrForm
{
    Q_OBJECT

    // First of the members: the data-set references below are bound to the document's sets.
    TDM &m_dm;
    TDMConfig &m_config;
    supplying::SupplyingDocument m_doc;

public:
    TFrSupplying(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
    ~TFrSupplying() override;

    static QString VersionText() { return QStringLiteral("MFG15.08.04"); }

    supplying::SupplyingDocument &document() { return m_doc; }

    // --- data sets (the document's) --------------------------------------------------------
    platform::db::Query &QHd;
    platform::db::Query &QDt;
    platform::db::Query &QHdId;
    platform::db::Query &QTransportationCompany;
    platform::db::Query &QTypeOfCar;
    platform::db::Query &QIvDt;
    platform::db::Query &QChkIvHd;

    // --- components ------------------------------------------------------------------------
    QFrame *PnHeader;
    TFaGetDate *FaGetDate1;
    QLabel *LbDeliveryDate;
    platform::ui::DbDateEdit *DeliveryDate;
    TFaGetDocNo *FaGetDocNo1;
    QLabel *LbTransportationCompany;
    platform::ui::DbLookupCombo *ListTransportationCompany;
    QLabel *LbTypeOfCar;
    platform::ui::DbLookupCombo *ListTypeOfCar;
    QLabel *LbLicensePlate;
    platform::ui::DbEdit *EdLicensePlate;
    QLabel *LbChaufFeur;
    platform::ui::DbEdit *EdChaufFeur;
    QLabel *LbEmployeesCar;
    platform::ui::DbNumberEdit *EdLbEmployeesCar;
    QLabel *LbActualLoad;
    platform::ui::DbNumberEdit *EdActualLoad;
    QLabel *LbNewLading;
    platform::ui::DbNumberEdit *EdNewLading;
    QLabel *LbEfficiency;
    QLabel *LbTheEfficiency;
    // Beside the efficiency: the lines' weight against the vehicle's full load, red above it.
    QProgressBar *PbLoad;
    QLabel *LbNoTheLeaves;
    platform::ui::DbEdit *EdNoTheLeaves;
    platform::ui::SpeedButton *BtSearchNoTheLeaves;
    QPushButton *BtIncreaseTheNumberOfLeaves;
    QLabel *LbBillNo;
    platform::ui::DbEdit *EdBillNo;
    platform::ui::SpeedButton *BtSearchBillNo;
    QPushButton *BtAddBillNo;
    QLabel *LbShipPing;
    platform::ui::DbCalcEdit *PreRcptBalance;
    QLabel *LbNotes;
    platform::ui::DbEdit *EdNotes;
    platform::ui::DbGrid *DgDt;
    QGroupBox *GrpDtControl;
    QPushButton *BtDeleteLine;

    // The in-grid number editor of Weight or WeightPerPack while one is open, else nullptr.
    platform::ui::DbNumberEdit *EdWeight() const;
    platform::ui::DbNumberEdit *EdWeightPerPack() const;

    // --- handlers --------------------------------------------------------------------------
    void FormShow() override;
    void AcNewExecute() override;
    // After a save: the saved number in the status bar and in a question that offers the
    // document's sheet at once (Yes opens it as Print does).
    void AcSaveExecute() override;
    void AcDelExecute() override;
    // Print on a stored document: its delivery-loading sheet in a preview window, from which it
    // is printed or exported, after an audit entry (as for every report printed). A missing or
    // broken template leaves with its error before anything is written.
    void AcPrintExecute();
    void FaGetDate1DocDateExit();
    void FaGetDocNo1DocNoExit();
    void FaGetDocNo1BtSearchClick();
    void ListTypeOfCarChange();
    void EdActualLoadExit();
    void EdNewLadingExit();
    void EdWeightExit();
    void EdWeightPerPackExit();
    void BtDeleteLineClick();
    void EdNoTheLeavesKeyDown(int &key, Qt::KeyboardModifiers shift);
    void EdBillNoKeyDown(int &key, Qt::KeyboardModifiers shift);
    void BtSearchNoTheLeavesClick();
    void BtSearchBillNoClick();
    void BtIncreaseTheNumberOfLeavesClick();
    void BtAddBillNoClick();
    // Enter in a loading edit does what its button does (loads the number typed; moves on from
    // an empty edit); Enter from the driver skips the figures the vehicle type has filled.
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;

private:
    void buildHeader();
    void buildLines();
    void applyActions();
    void applyTextLengths();
    void printSheet(qint64 hdId, const QString &dvdNo);
    void showLoad();
    void whileHeaderReopens(const std::function<void()> &work);
    void loadFromEdit(QChar ivType, platform::ui::DbEdit *edit, QWidget *next);
    void searchInvoice(const QString &ivType, platform::ui::DbEdit *edit);
    void selectProductNameColumn();
    void finishGridEdit();

    platform::ui::FieldLink *m_efficiencyLink = nullptr;
    bool m_lengthsApplied = false;
    // The report functions of the sheets; made at the first print, kept while previews may
    // still call them.
    std::unique_ptr<data::ReportFunctions> m_reportFunctions;
    // The invoice search of both loading edits, made at its first use and kept.
    TFrSearchIvNo *m_invoiceSearch = nullptr;
};
