/*
 * Builds the shipping document form in code and passes what the user does in it to a
 * SupplyingDocument, which holds the data sets and the rules. The header controls are bound to QHd
 * and the line grid to QDt, so most typed values reach the document through the data sets, while
 * exit handlers and buttons call it for recalculation, opening, loading and saving. The document
 * answers with two signals, one for the state of the actions and one for the load bar.
 * AcNewExecute is the common way back to an empty document, after a save, a deletion or a reset.
 * The header has to be reopened through whileHeaderReopens, and grid edits have to be finished
 * before a save.
 */
#include "Fr_Supplying.h"

#include "SupplyingDtFields.h"
#include "SupplyingHdFields.h"
#include "SupplyingSheet.h"
#include "TypeOfCarFields.h"

#include "data/Dm_Config.h"
#include "data/ReportFunctions.h"
#include "data/U_DM.h"
#include "forms/base/FR_STDREPORT_ParamNew.h"
#include "forms/frames/Fa_GetDate.h"
#include "forms/frames/Fa_GetDocNo.h"
#include "forms/search/Fr_SearchDVDNo.h"
#include "forms/search/Fr_SearchIvNo.h"

#include "platform/core/Dialogs.h"
#include "platform/reportui/PreviewWindow.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Combos.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbDateEdit.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/Icons.h"
#include "platform/ui/NumberFormat.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using namespace platform::ui;
namespace dt = supplying::dt;
namespace hd = supplying::hd;
namespace typeofcar = supplying::typeofcar;

namespace {

// Colours of the form's panels and fields (0x00BBGGRR).
const unsigned kHeaderColour = 15724004; // header panel and grid titles
// Read as 0x00BBGGRR this is 0xFFFBF0: blue 255, green 251, red 240.
const unsigned kAlternateRowColour = 16776176;
const unsigned kGridEditorColour = 12639424; // the in-grid weight editors

// The in-grid editor of one number column: a number edit named as the form names it, painted
// as the grid paints its other cells. When the editor hands a changed number to the line,
// `exit` runs on that line (the line is the data set's current one by then).
class NumberCellDelegate final : public GridDelegate
{
public:
    // `base` is borrowed, not owned: it does the painting and sizing and has to live as long as
    // this delegate. `exit` takes no argument, so it has to find the line it works on by itself.
    NumberCellDelegate(QAbstractItemDelegate *base, QString name, std::function<void()> exit,
                       QObject *parent)
        : GridDelegate(parent)
        , m_base(base)
        , m_name(std::move(name))
        , m_exit(std::move(exit))
    {
    }

    // Null before the first edit and again once the view has destroyed the editor, so callers
    // check the result each time.
    DbNumberEdit *editor() const { return m_editor; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        m_base->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return m_base->sizeHint(option, index);
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        // The view owns the editor through `parent` and deletes it when the edit ends; this
        // delegate only remembers it.
        auto *edit = new DbNumberEdit(parent);
        edit->setObjectName(m_name);
        edit->setEditFormat(QStringLiteral("###0.00"));
        edit->setDisplayFormat(QStringLiteral("###0.00"));
        QPalette p = edit->palette();
        p.setColor(QPalette::Base, colorFromBgr(kGridEditorColour));
        edit->setPalette(p);
        m_editor = edit;
        return edit;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        // The edit role supplies the value itself and not the grid's display text, so the edit
        // applies its own format.
        static_cast<DbNumberEdit *>(editor)->setValue(index.data(Qt::EditRole));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        auto *edit = static_cast<DbNumberEdit *>(editor);
        // Read before setData overwrites it: it is both the value to go back to and the one the
        // new number is compared with.
        const QVariant before = index.data(Qt::EditRole);
        bool ok = false;
        // Only the ok flag matters here; the number itself is taken from the edit further down.
        parseNumber(edit->text(), &ok);
        if (!ok) {
            // Text that is no number ("-", ".") changes nothing on the line; the user is told
            // once, and the editor goes back to the line's number so its own check on leaving
            // does not tell again.
            platform::Dialogs::instance().message(DbNumberEdit::invalidNumberMessage(edit->text()));
            edit->setValue(before);
            return;
        }
        // Null and 0 both convert to 0.0, so the comparison below looks at nullness as well: going
        // from null to 0 counts as a change, while 25 retyped as 25.00 does not.
        const QVariant after = edit->value();
        // Stored before m_exit runs, because the recalculation behind it takes no number and works
        // from the line.
        model->setData(index, after, Qt::EditRole);
        // A weight passed through without a change keeps the line's bag text as loaded.
        if (before.isNull() != after.isNull() || before.toDouble() != after.toDouble())
            m_exit();
    }

private:
    // The grid's general delegate, owned elsewhere.
    QAbstractItemDelegate *m_base;
    QString m_name;
    std::function<void()> m_exit;
    // Mutable because createEditor is const in Qt's interface; QPointer turns null by itself when
    // the view deletes the editor.
    mutable QPointer<DbNumberEdit> m_editor;
};

QLabel *label(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Creates a child control and gives it its object name in one step. T needs a constructor that
// takes just the parent.
template<typename T> T *named(const QString &name, QWidget *parent)
{
    auto *w = new T(parent);
    w->setObjectName(name);
    return w;
}

// Fills a grid column description. The width is in characters, and a read-only column also gets no
// text limit in applyTextLengths.
GridColumn column(const QString &field, int widthChars, const QString &title, bool readOnly,
                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    GridColumn c;
    c.field = field;
    c.widthChars = widthChars;
    c.title = title;
    c.readOnly = readOnly;
    c.alignment = alignment;
    return c;
}

} // namespace

// The data sets come from m_doc, so m_doc has to be constructed before them; the controls and the
// document then work on the same rows.
TFrSupplying::TFrSupplying(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrForm(config, parent)
    , m_dm(dm)
    , m_config(config)
    , m_doc(dm, config)
    , QHd(m_doc.QHd)
    , QDt(m_doc.QDt)
    , QHdId(m_doc.QHdId)
    , QTransportationCompany(m_doc.QTransportationCompany)
    , QTypeOfCar(m_doc.QTypeOfCar)
    , QIvDt(m_doc.QIvDt)
    , QChkIvHd(m_doc.QChkIvHd)
{
    setObjectName(QStringLiteral("FrSupplying"));
    // The header and nine line columns need more room than the base's window.
    setFixedSize(940, 600);
    // Both build steps come before the layout and the tab order, which use the widgets they
    // create.
    buildHeader();
    buildLines();
    auto *layout = new QVBoxLayout(ClientArea);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PnHeader);
    // The stretch factor gives the grid the height that the fixed header and the group box leave
    // over.
    layout->addWidget(DgDt, 1);
    layout->addWidget(GrpDtControl);

    // Tab order: dates and number, carrier and vehicle, the loading figures, the picking-list
    // and bill entry, the notes, then the grid of lines.
    const QList<QWidget *> order = {FaGetDate1->DocDate,
                                    DeliveryDate,
                                    FaGetDocNo1->DocNo,
                                    ListTransportationCompany,
                                    ListTypeOfCar,
                                    EdLicensePlate,
                                    EdChaufFeur,
                                    EdLbEmployeesCar,
                                    EdActualLoad,
                                    EdNewLading,
                                    EdNoTheLeaves,
                                    BtIncreaseTheNumberOfLeaves,
                                    EdBillNo,
                                    BtAddBillNo,
                                    PreRcptBalance,
                                    EdNotes,
                                    DgDt};
    // setTabOrder links one pair at a time, so the 17 widgets take 16 calls. A control added to
    // the list needs no other change here.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order.at(i), order.at(i + 1));

    // The document decides which actions are possible; the form only copies that state when it is
    // told of a change.
    connect(&m_doc, &supplying::SupplyingDocument::actionsChanged, this,
            [this] { applyActions(); });
    connect(&m_doc, &supplying::SupplyingDocument::loadChanged, this, [this] { showLoad(); });
    connect(AcPrint, &QAction::triggered, this, [this] { AcPrintExecute(); });
    // Called once by hand so that the bar has its text before the first loadChanged arrives.
    showLoad();
}

// Defined here, where data::ReportFunctions is a complete type, as the smart pointer holding it
// needs for its deletion.
TFrSupplying::~TFrSupplying() = default;

void TFrSupplying::buildHeader()
{
    PnHeader = named<QFrame>(QStringLiteral("PnHeader"), ClientArea);
    PnHeader->setFixedHeight(145);
    // A child widget does not paint its palette's window colour unless this is set, so the header
    // colour below would not show.
    PnHeader->setAutoFillBackground(true);
    QPalette headerPalette = PnHeader->palette();
    headerPalette.setColor(QPalette::Window, colorFromBgr(kHeaderColour));
    PnHeader->setPalette(headerPalette);
    auto *grid = new QGridLayout(PnHeader);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(3);

    FaGetDate1 = new TFaGetDate(m_dm, PnHeader);
    FaGetDate1->setObjectName(QStringLiteral("FaGetDate1"));
    FaGetDate1->DocDate->bind(&QHd, hd::SupplyingDate);
    // Leaving the date runs the frame's own exit step and then tells the document, because
    // assigning the handler here puts the form in charge of both.
    FaGetDate1->DocDate->onExit = [this] { FaGetDate1DocDateExit(); };

    LbDeliveryDate = label(QStringLiteral("LbDeliveryDate"), QStringLiteral("วันที่ส่ง"), PnHeader);
    DeliveryDate = named<DbDateEdit>(QStringLiteral("DeliveryDate"), PnHeader);
    DeliveryDate->bind(&QHd, hd::DeliveryDate);
    DeliveryDate->setCalendarTitle(QStringLiteral("Select a DeliveryDate"));

    FaGetDocNo1 = new TFaGetDocNo(PnHeader);
    FaGetDocNo1->setObjectName(QStringLiteral("FaGetDocNo1"));
    FaGetDocNo1->Label1->setText(QStringLiteral("เลขที่ DVD"));
    FaGetDocNo1->DocNo->bind(&QHd, hd::DVDNo);
    // Leaving the number is what opens a document or renumbers a refused one; there is no separate
    // button for it.
    FaGetDocNo1->DocNo->onExit = [this] { FaGetDocNo1DocNoExit(); };
    FaGetDocNo1->BtSearch->onClick = [this] { FaGetDocNo1BtSearchClick(); };

    LbTransportationCompany
        = label(QStringLiteral("LbTransportationCompany"), QStringLiteral("บริษัทขนส่ง"), PnHeader);
    ListTransportationCompany
        = named<DbLookupCombo>(QStringLiteral("ListTransportationCompany"), PnHeader);
    // The header stores the Id, while the list shows the Name.
    ListTransportationCompany->setLookup(&QTransportationCompany, QStringLiteral("Id"),
                                         QStringLiteral("Name"));
    ListTransportationCompany->bind(&QHd, hd::TransportationCompany);
    ListTransportationCompany->setToolTip(QStringLiteral("เลือกบริษัทขนส่ง"));

    LbTypeOfCar = label(QStringLiteral("LbTypeOfCar"), QStringLiteral("ประเภทรถ"), PnHeader);
    ListTypeOfCar = named<DbLookupCombo>(QStringLiteral("ListTypeOfCar"), PnHeader);
    ListTypeOfCar->setLookup(&QTypeOfCar, typeofcar::Id, typeofcar::Name);
    ListTypeOfCar->bind(&QHd, hd::TypeOfCar);
    ListTypeOfCar->setToolTip(QStringLiteral("เลือกประเภทรถ"));
    // The choice goes to the document at once, which needs the key of the chosen type and not the
    // name shown.
    ListTypeOfCar->onChange = [this] { ListTypeOfCarChange(); };

    LbLicensePlate = label(QStringLiteral("LbLicensePlate"), QStringLiteral("ทะเบียน"), PnHeader);
    EdLicensePlate = named<DbEdit>(QStringLiteral("EdLicensePlate"), PnHeader);
    EdLicensePlate->bind(&QHd, hd::LicensePlate);

    LbChaufFeur = label(QStringLiteral("LbChaufFeur"), QStringLiteral("พนักงานขับรถ"), PnHeader);
    EdChaufFeur = named<DbEdit>(QStringLiteral("EdChaufFeur"), PnHeader);
    EdChaufFeur->bind(&QHd, hd::ChaufFeur);

    LbEmployeesCar
        = label(QStringLiteral("LbEmployeesCar"), QStringLiteral("จำนวนพนักงานติดรถ"), PnHeader);
    EdLbEmployeesCar = named<DbNumberEdit>(QStringLiteral("EdLbEmployeesCar"), PnHeader);
    EdLbEmployeesCar->bind(&QHd, hd::EmployeesCar);

    LbActualLoad = label(QStringLiteral("LbActualLoad"), QStringLiteral("น้ำหนักบรรทุกจริง"), PnHeader);
    EdActualLoad = named<DbNumberEdit>(QStringLiteral("EdActualLoad"), PnHeader);
    EdActualLoad->bind(&QHd, hd::ActualLoad);
    // Both load edits lead to the same calculation, so it does not matter which of them is filled
    // in first.
    EdActualLoad->onExit = [this] { EdActualLoadExit(); };

    LbNewLading = label(QStringLiteral("LbNewLading"), QStringLiteral("น้ำหนักบรรทุกเต็ม"), PnHeader);
    EdNewLading = named<DbNumberEdit>(QStringLiteral("EdNewLading"), PnHeader);
    EdNewLading->bind(&QHd, hd::NewLading);
    EdNewLading->onExit = [this] { EdNewLadingExit(); };

    LbEfficiency = label(QStringLiteral("LbEfficiency"), QStringLiteral("ประสิทธิภาพ"), PnHeader);
    LbTheEfficiency = named<QLabel>(QStringLiteral("LbTheEfficiency"), PnHeader);
    LbTheEfficiency->setFrameShape(QFrame::StyledPanel);
    LbTheEfficiency->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A plain label cannot be bound to a field, so this link watches the efficiency and writes it
    // into the label. The form owns it as its parent.
    m_efficiencyLink = new FieldLink(this);
    m_efficiencyLink->bind(&QHd, hd::Efficiency);
    // A missing efficiency shows as an empty label and not as 0, which would read like a
    // calculated result. A number is written in the display format the data set keeps for the
    // field.
    m_efficiencyLink->onRefresh = [this] {
        const QVariant v = m_efficiencyLink->value();
        LbTheEfficiency->setText(
            !v.isValid() || v.isNull()
                ? QString()
                : formatNumber(QHd.displayFormat(hd::Efficiency), v.toDouble()));
    };

    PbLoad = named<QProgressBar>(QStringLiteral("PbLoad"), PnHeader);
    // The bar counts whole per cent; showLoad keeps its value inside this range and puts the exact
    // figure in the text.
    PbLoad->setRange(0, 100);
    PbLoad->setTextVisible(true);
    PbLoad->setAlignment(Qt::AlignCenter);
    PbLoad->setMinimumWidth(90);

    LbNoTheLeaves
        = label(QStringLiteral("LbNoTheLeaves"), QStringLiteral("เลขที่ใบจัด (MB/CP)"), PnHeader);
    // Not bound to the header, unlike its neighbours: the text is only an entry for loadFromEdit
    // and is not part of the document.
    EdNoTheLeaves = named<DbEdit>(QStringLiteral("EdNoTheLeaves"), PnHeader);
    // Invoice numbers are stored in capitals and matched exactly, as the document number is.
    EdNoTheLeaves->setUpperCase(true);
    // The key is passed by reference so that the handler can use it up by setting it to 0.
    EdNoTheLeaves->onKeyDown
        = [this](int &key, Qt::KeyboardModifiers shift) { EdNoTheLeavesKeyDown(key, shift); };
    BtSearchNoTheLeaves = named<SpeedButton>(QStringLiteral("BtSearchNoTheLeaves"), PnHeader);
    BtSearchNoTheLeaves->setIcon(icon(IconKind::Search));
    BtSearchNoTheLeaves->onClick = [this] { BtSearchNoTheLeavesClick(); };
    BtIncreaseTheNumberOfLeaves
        = named<QPushButton>(QStringLiteral("BtIncreaseTheNumberOfLeaves"), PnHeader);
    BtIncreaseTheNumberOfLeaves->setText(QStringLiteral("เพิ่ม"));
    connect(BtIncreaseTheNumberOfLeaves, &QPushButton::clicked, this,
            [this] { BtIncreaseTheNumberOfLeavesClick(); });

    LbBillNo = label(QStringLiteral("LbBillNo"), QStringLiteral("เลขที่บิล (PM)"), PnHeader);
    // An unbound entry like EdNoTheLeaves; the two differ in the invoice kind they search and
    // load.
    EdBillNo = named<DbEdit>(QStringLiteral("EdBillNo"), PnHeader);
    EdBillNo->setUpperCase(true);
    EdBillNo->onKeyDown
        = [this](int &key, Qt::KeyboardModifiers shift) { EdBillNoKeyDown(key, shift); };
    BtSearchBillNo = named<SpeedButton>(QStringLiteral("BtSearchBillNo"), PnHeader);
    BtSearchBillNo->setIcon(icon(IconKind::Search));
    BtSearchBillNo->onClick = [this] { BtSearchBillNoClick(); };
    BtAddBillNo = named<QPushButton>(QStringLiteral("BtAddBillNo"), PnHeader);
    BtAddBillNo->setText(QStringLiteral("เพิ่ม"));
    connect(BtAddBillNo, &QPushButton::clicked, this, [this] { BtAddBillNoClick(); });

    LbShipPing = label(QStringLiteral("LbShipPing"), QStringLiteral("ค่าส่งสินค้า"), PnHeader);
    PreRcptBalance = named<DbCalcEdit>(QStringLiteral("PreRcptBalance"), PnHeader);
    PreRcptBalance->bind(&QHd, hd::ShipPing);
    PreRcptBalance->setDisplayFormat(QStringLiteral(",0.00"));
    // A calculator edit without its button (F5 still opens the calculator).
    for (QAction *a : PreRcptBalance->actions()) {
        if (a->objectName() == QLatin1String("CalculatorButton"))
            a->setVisible(false);
    }

    LbNotes = label(QStringLiteral("LbNotes"), QStringLiteral("หมายเหตุ2"), PnHeader);
    EdNotes = named<DbEdit>(QStringLiteral("EdNotes"), PnHeader);
    EdNotes->bind(&QHd, hd::Notes);

    // Three groups of label and control per row.
    const auto pair = [&](int row, int group, QWidget *lbl, QWidget *control) {
        // Each group takes two grid columns: group 2 has its label in column 4 and its control in
        // column 5. Without a label the control starts in the label's column and spans both.
        if (lbl)
            grid->addWidget(lbl, row, group * 2);
        grid->addWidget(control, row, group * 2 + 1, 1, lbl ? 1 : 2);
    };
    // Puts an edit and its two buttons in one box so that they fill a single grid cell. The layout
    // makes the box their parent, and only the edit grows with the width.
    const auto withButtons = [this](QWidget *edit, QWidget *search, QWidget *button) {
        auto *box = new QWidget(PnHeader);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(2);
        h->addWidget(edit, 1);
        h->addWidget(search);
        h->addWidget(button);
        return box;
    };
    // The two frames carry their own labels: the first row is laid out on its own.
    auto *first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(FaGetDate1, 1);
    first->addSpacing(12);
    first->addWidget(LbDeliveryDate);
    first->addWidget(DeliveryDate, 1);
    first->addSpacing(12);
    first->addWidget(FaGetDocNo1, 1);
    // The row spans six columns, the full width of three groups with two columns each.
    grid->addLayout(first, 0, 0, 1, 6);
    pair(1, 0, LbTransportationCompany, ListTransportationCompany);
    pair(1, 1, LbTypeOfCar, ListTypeOfCar);
    pair(1, 2, LbLicensePlate, EdLicensePlate);
    pair(2, 0, LbChaufFeur, EdChaufFeur);
    pair(2, 1, LbEmployeesCar, EdLbEmployeesCar);
    pair(2, 2, LbShipPing, PreRcptBalance);
    pair(3, 0, LbActualLoad, EdActualLoad);
    pair(3, 1, LbNewLading, EdNewLading);
    auto *efficiencyBox = new QWidget(PnHeader);
    auto *efficiencyRow = new QHBoxLayout(efficiencyBox);
    efficiencyRow->setContentsMargins(0, 0, 0, 0);
    efficiencyRow->setSpacing(4);
    efficiencyRow->addWidget(LbTheEfficiency, 2);
    efficiencyRow->addWidget(PbLoad, 3);
    pair(3, 2, LbEfficiency, efficiencyBox);
    pair(4, 0, LbNoTheLeaves,
         withButtons(EdNoTheLeaves, BtSearchNoTheLeaves, BtIncreaseTheNumberOfLeaves));
    pair(4, 1, LbBillNo, withButtons(EdBillNo, BtSearchBillNo, BtAddBillNo));
    pair(4, 2, LbNotes, EdNotes);
    // Only the control columns stretch; the label columns 0, 2 and 4 keep the width their texts
    // need.
    for (int c : {1, 3, 5})
        grid->setColumnStretch(c, 1);
}

void TFrSupplying::buildLines()
{
    DgDt = named<DbGrid>(QStringLiteral("DgDt"), ClientArea);
    DgDt->setDataSet(&QDt);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    // The order given here is the order on screen. Other code finds a column by its field through
    // columnOf, so it does not depend on the positions.
    DgDt->setColumns({
        column(dt::RecNo, 10, QStringLiteral("ลำดับ"), true, right),
        column(dt::IvNo, 10, QStringLiteral("เลขที่"), true),
        column(dt::CusName, 20, QStringLiteral("ชื่อลูกค้า (ชื่อย่อ)"), true),
        column(dt::ProductName, 30, QStringLiteral("ชื่อสินค้า"), true),
        column(dt::LotCode, 12, QStringLiteral("LOT"), true),
        column(dt::Number, 15, QStringLiteral("จำนวนถุง"), false),
        column(dt::Weight, 13, QStringLiteral("น้ำหนัก (กก.)"), false, right),
        column(dt::WeightPerPack, 13, QStringLiteral("น้ำหนักต่อแพ็ค"), false, right),
        column(dt::Notes, 20, QStringLiteral("หมายเหตุ"), false),
    });
    DgDt->setReadOnly(false);
    // Names, bag texts and the remark are read whole where the window has the room.
    DgDt->setFitColumnsToContents(true);
    DgDt->setEnterMovesToNextCell(true);
    DgDt->setAllowInsert(true);
    DgDt->setAllowDelete(true);
    const QColor title = colorFromBgr(kHeaderColour);
    // The style sheet wants the colour as text: 15724004 is 0xEFEDE4 in blue, green, red order and
    // becomes #e4edef.
    DgDt->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background-color: %1; }").arg(title.name()));
    // Rows count from 0, so rows 1, 3 and 5 get the tint. A selected cell is left alone, or the
    // tint would cover its highlight.
    DgDt->onGetCellParams = [](int row, const QString &, bool selected, CellParams &params) {
        if (!selected && row % 2 == 1)
            params.background = colorFromBgr(kAlternateRowColour);
    };
    // The columns can be looked up only after setColumns has defined them.
    const auto weightColumn = DgDt->dataModel()->columnOf(dt::Weight);
    const auto packColumn = DgDt->dataModel()->columnOf(dt::WeightPerPack);
    // The grid does not take ownership of a column delegate, so DgDt is also passed as its parent,
    // which deletes it with the grid.
    DgDt->setItemDelegateForColumn(
        weightColumn,
        new NumberCellDelegate(
            DgDt->itemDelegate(), QStringLiteral("EdWeight"), [this] { EdWeightExit(); }, DgDt));
    // itemDelegate() still returns the grid's general delegate here, not the one just set for the
    // weight column, so both number columns paint through the same base.
    DgDt->setItemDelegateForColumn(packColumn,
                                   new NumberCellDelegate(
                                       DgDt->itemDelegate(), QStringLiteral("EdWeightPerPack"),
                                       [this] { EdWeightPerPackExit(); }, DgDt));

    GrpDtControl = named<QGroupBox>(QStringLiteral("GrpDtControl"), ClientArea);
    auto *h = new QHBoxLayout(GrpDtControl);
    h->setContentsMargins(6, 2, 6, 2);
    BtDeleteLine = named<QPushButton>(QStringLiteral("BtDeleteLine"), GrpDtControl);
    BtDeleteLine->setText(QStringLiteral("ลบรายการ"));
    QFont bold = BtDeleteLine->font();
    bold.setBold(true);
    BtDeleteLine->setFont(bold);
    BtDeleteLine->setStyleSheet(QStringLiteral("color: %1;").arg(clRed.name()));
    // A click does not take the focus away from the grid, so the line to delete stays the current
    // one.
    BtDeleteLine->setFocusPolicy(Qt::NoFocus);
    connect(BtDeleteLine, &QPushButton::clicked, this, [this] { BtDeleteLineClick(); });
    h->addWidget(BtDeleteLine);
    h->addStretch(1);
}

// The weight editor open in the grid, or null when none is. The cast holds because buildLines puts
// a NumberCellDelegate on this column.
DbNumberEdit *TFrSupplying::EdWeight() const
{
    const int c = DgDt->dataModel()->columnOf(dt::Weight);
    auto *d = static_cast<NumberCellDelegate *>(DgDt->itemDelegateForColumn(c));
    return d ? d->editor() : nullptr;
}

DbNumberEdit *TFrSupplying::EdWeightPerPack() const
{
    const int c = DgDt->dataModel()->columnOf(dt::WeightPerPack);
    auto *d = static_cast<NumberCellDelegate *>(DgDt->itemDelegateForColumn(c));
    return d ? d->editor() : nullptr;
}

// Runs `work`, which may close and reopen the header set, while both lookup combos are detached
// from it. Any call that can reopen QHd belongs inside it, as in AcNewExecute and
// FaGetDocNo1DocNoExit.
void TFrSupplying::whileHeaderReopens(const std::function<void()> &work)
{
    // A lookup combo is disabled while the set it is bound to is closed; if it has the focus,
    // the focus moves on by itself and the exit handlers run in the middle of the reopening.
    // The combos are let go of the header until it is open again.
    ListTransportationCompany->bind(nullptr, hd::TransportationCompany);
    ListTypeOfCar->bind(nullptr, hd::TypeOfCar);
    // The combos are bound again in a destructor, so they come back even when `work` throws.
    struct Rebind
    {
        TFrSupplying *form;
        ~Rebind()
        {
            form->ListTransportationCompany->bind(&form->QHd, hd::TransportationCompany);
            form->ListTypeOfCar->bind(&form->QHd, hd::TypeOfCar);
        }
    } rebind {this};
    work();
}

// Limits what the edits and the grid columns accept. It is called after each start of a new
// document but does its work only once per form.
void TFrSupplying::applyTextLengths()
{
    if (m_lengthsApplied)
        return;
    m_lengthsApplied = true;
    // What an edit takes is what its column holds: a longer text would be refused by a server
    // ("value too long") or stored whole where the database keeps no limit.
    const auto limit = [](QLineEdit *edit, int length) {
        // A length of 0 or less means that no limit is known; the edit then keeps the one it has.
        if (length > 0)
            edit->setMaxLength(length);
    };
    limit(FaGetDocNo1->DocNo, m_doc.headerLength(hd::DVDNo));
    limit(EdLicensePlate, m_doc.headerLength(hd::LicensePlate));
    limit(EdChaufFeur, m_doc.headerLength(hd::ChaufFeur));
    limit(EdNotes, m_doc.headerLength(hd::Notes));
    // These two take invoice numbers and have no header column, so their limit is asked for
    // separately.
    limit(EdNoTheLeaves, m_doc.invoiceNumberLength());
    limit(EdBillNo, m_doc.invoiceNumberLength());
    // The list is changed as a copy and handed back whole. The order stays the same, so the
    // delegates set by column position still fit.
    QVector<GridColumn> columns = DgDt->dataModel()->columns();
    for (GridColumn &c : columns) {
        if (!c.readOnly)
            c.maxLength = m_doc.lineLength(c.field);
    }
    DgDt->setColumns(columns);
}

// Print has two separate states: the button can be hidden, or visible with its action disabled.
void TFrSupplying::applyActions()
{
    const supplying::ActionState &a = m_doc.actions();
    AcSave->setEnabled(a.save);
    AcDel->setEnabled(a.del);
    BPrint->setVisible(a.printVisible);
    AcPrint->setEnabled(a.printEnabled);
}

void TFrSupplying::showLoad()
{
    const double loaded = m_doc.loadedWeight();
    // Empty when there is no full load to compare with, which is different from 0 per cent.
    const std::optional<double> percent = m_doc.loadedPercent();
    const QString weights = QStringLiteral("#,##0.00");
    // Exactly 100 per cent is a full vehicle and not yet an overload.
    const bool over = percent && *percent > 100.0;
    if (percent) {
        // QProgressBar ignores a value outside its range and would keep the old one, so 120 per
        // cent is set as 100; the text beside it still reads 120.00 %.
        PbLoad->setValue(int(qBound(0.0, *percent, 100.0)));
        // The bar replaces only its own placeholders such as %p, so a per cent sign at the end is
        // shown as it is.
        PbLoad->setFormat(formatNumber(weights, *percent) + QStringLiteral(" %"));
        PbLoad->setToolTip(
            QStringLiteral("น้ำหนักที่โหลด %1 กก. จากน้ำหนักบรรทุกเต็ม %2 กก.")
                .arg(formatNumber(weights, loaded),
                     formatNumber(weights, QHd.asFloat(hd::NewLading))));
    } else {
        // Without a full load there is nothing to compare with: the weight alone.
        PbLoad->setValue(0);
        // The text is visible because the value was set to 0: a bar whose value lies below its
        // minimum shows none.
        PbLoad->setFormat(formatNumber(weights, loaded) + QStringLiteral(" กก."));
        PbLoad->setToolTip(QStringLiteral("น้ำหนักที่โหลด %1 กก.").arg(formatNumber(weights, loaded)));
    }
    // The style sheet is touched only when the load crosses the limit. Before the first overload
    // the property is not set and reads as false, so a normal load returns here.
    if (over == PbLoad->property("overLoad").toBool())
        return;
    PbLoad->setProperty("overLoad", over);
    // A style sheet colours the bar in every style (a palette colour is ignored by some).
    PbLoad->setStyleSheet(over ? QStringLiteral("QProgressBar { border: 1px solid %1; "
                                                "text-align: center; }"
                                                "QProgressBar::chunk { background-color: %1; }")
                                     .arg(clRed.name())
                               : QString());
}

void TFrSupplying::FormShow()
{
    // The database is opened first, because the configuration query and the new document below
    // read from it.
    m_dm.DMdata.open();
    PnHeader->setFixedHeight(145);
    setWindowTitle(m_config.MenuCaption + QStringLiteral(" [") + VersionText()
                   + QStringLiteral("]"));
    StatusBar1->setPanelText(0, m_config.NameThai);
    // The second panel is where AcSaveExecute reports the saved number.
    StatusBar1->setPanelText(1, QString());
    if (!m_dm.QConfig.isActive())
        m_dm.QConfig.open();
    // The base's show step starts the new document (AcNewExecute), with DocCode already "SP".
    TFrForm::FormShow();
}

// Returns the form to an empty document. It also runs after a save, a deletion and a number that
// could not be opened, so it has to undo whatever those paths left locked or filled in.
void TFrSupplying::AcNewExecute()
{
    TFrForm::AcNewExecute();
    // The two invoice entries are not bound to the header, so a new record does not empty them.
    EdNoTheLeaves->clear();
    EdBillNo->clear();
    // This wipes the saved-number message too, which is why AcSaveExecute writes it only after
    // calling this method.
    StatusBar1->setPanelText(1, QString());
    BHist->hide();
    whileHeaderReopens([this] { m_doc.startNew(); }); // Save and Delete off, Print hidden
    applyTextLengths();
    AcCopy->setEnabled(false);
    BCopy->hide();
    // Opening or renumbering a document locks the number and its search; a new one may be given
    // any number again.
    FaGetDocNo1->DocNo->setEnabled(true);
    FaGetDocNo1->BtSearch->setEnabled(true);
    FaGetDate1->DocDate->setFocus(Qt::OtherFocusReason);
}

void TFrSupplying::FaGetDate1DocDateExit()
{
    FaGetDate1->DocDateExit();
    // The enabled state tells the document whether the number can still change: it is disabled
    // once a document has been opened or renumbered.
    m_doc.dateLeft(FaGetDocNo1->DocNo->text(), FaGetDocNo1->DocNo->isEnabled());
}

// Leaving the number has two meanings. After a save refused the number, the text is a replacement
// for the document on screen; otherwise it names the document to open.
void TFrSupplying::FaGetDocNo1DocNoExit()
{
    // Copied first, because reopening the header refreshes the bound edit and would replace what
    // was typed.
    const QString typed = FaGetDocNo1->DocNo->text();
    if (m_doc.numberRefused()) {
        // Another number for a document whose number was taken meanwhile; its lines stay.
        if (m_doc.renumber(typed)) {
            FaGetDocNo1->DocNo->setEnabled(false);
            FaGetDocNo1->BtSearch->setEnabled(false);
        } else {
            // The number was not accepted, so the user stays in the edit and leaving it tries
            // again.
            FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    supplying::SupplyingDocument::Opened opened;
    // The result comes out through the captured variable, since whileHeaderReopens returns
    // nothing.
    whileHeaderReopens([&] { opened = m_doc.openByNumber(typed); });
    // Reset means there is no document to go on with, so the form starts over with the number
    // unlocked.
    if (opened == supplying::SupplyingDocument::Opened::Reset) {
        AcNewExecute();
        return;
    }
    // From here on the number belongs to the open document, so neither typing nor searching may
    // change it.
    FaGetDocNo1->DocNo->setEnabled(false);
    FaGetDocNo1->BtSearch->setEnabled(false);
}

void TFrSupplying::FaGetDocNo1BtSearchClick()
{
    FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    TFrSearchDVDNo search(m_dm, m_config, this);
    search.TableName = QStringLiteral("SupplyingHd");
    if (search.ShowModal() == QDialog::Accepted) {
        // The found number is only written into the edit. The document opens when the edit is
        // left, the same way as for a typed number.
        FaGetDocNo1->DocNo->setText(search.ReturnValue);
        FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    }
}

void TFrSupplying::ListTypeOfCarChange()
{
    m_doc.chooseTypeOfCar(ListTypeOfCar->keyValue());
}

void TFrSupplying::EdActualLoadExit()
{
    m_doc.PerformanceComputing();
}

void TFrSupplying::EdNewLadingExit()
{
    m_doc.PerformanceComputing();
}

// Reached from NumberCellDelegate only after a number has really changed, and by then the grid's
// line is the current row of QDt.
void TFrSupplying::EdWeightExit()
{
    m_doc.CalculateTheNumberOfBags();
}

void TFrSupplying::EdWeightPerPackExit()
{
    m_doc.CalculateTheNumberOfBags();
}

void TFrSupplying::selectProductNameColumn()
{
    const int c = DgDt->dataModel()->columnOf(dt::ProductName);
    // An empty set may report a row below 0; it is raised to 0, and the row count check below then
    // rejects it when the grid has no rows.
    const int row = qMax(0, QDt.currentRow());
    if (c >= 0 && row < DgDt->model()->rowCount())
        DgDt->setCurrentIndex(DgDt->model()->index(row, c));
}

void TFrSupplying::BtDeleteLineClick()
{
    // Without an open set or a line there is nothing to delete, and the selection stays where it
    // is.
    if (!QDt.isActive() || QDt.isEmpty())
        return;
    // The product name is a read-only column, so the current cell is not one being edited when its
    // line goes.
    selectProductNameColumn();
    m_doc.deleteCurrentLine();
    DgDt->setFocus(Qt::OtherFocusReason);
    // The current row has changed with the deletion, so the cell is chosen again on the line that
    // is now current.
    selectProductNameColumn();
}

void TFrSupplying::EdNoTheLeavesKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F5) {
        // The key is used up here, so F5 has no further effect after opening the search.
        key = 0;
        BtSearchNoTheLeaves->click();
    }
}

void TFrSupplying::EdBillNoKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F5) {
        key = 0;
        BtSearchBillNo->click();
    }
}

void TFrSupplying::searchInvoice(const QString &ivType, DbEdit *edit)
{
    // One search window is created on first use and serves both kinds of invoice. The filter is
    // therefore set on every call, or the kind of the previous search would remain.
    if (!m_invoiceSearch)
        m_invoiceSearch = new TFrSearchIvNo(m_dm, m_config, this);
    m_invoiceSearch->TableName = QStringLiteral("IvHd");
    m_invoiceSearch->IvTypeFilter = ivType;
    if (m_invoiceSearch->ShowModal() != QDialog::Accepted)
        return;
    // Only the number: it is loaded by the edit's button, exactly as a typed one.
    edit->setText(m_invoiceSearch->ReturnValue);
    activateWindow();
    edit->setFocus(Qt::OtherFocusReason);
}

void TFrSupplying::BtSearchNoTheLeavesClick()
{
    // The letter has to match the one BtIncreaseTheNumberOfLeavesClick loads with, or a number
    // found here would be looked up under the other kind.
    searchInvoice(QStringLiteral("B"), EdNoTheLeaves);
}

void TFrSupplying::BtSearchBillNoClick()
{
    searchInvoice(QStringLiteral("A"), EdBillNo);
}

// Loads the lines of the invoice typed in `edit`. `next` is where the focus goes when nothing was
// typed, so pressing Enter in both empty edits leads from the picking list to the bill and on to
// the shipping charge.
void TFrSupplying::loadFromEdit(QChar ivType, DbEdit *edit, QWidget *next)
{
    if (!QDt.isActive())
        return;
    if (edit->text().trimmed().isEmpty()) {
        next->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The edit is emptied and takes the focus again whatever the load did, a failure included.
    struct Reset
    {
        DbEdit *edit;
        ~Reset()
        {
            edit->clear();
            edit->setFocus(Qt::OtherFocusReason);
        }
    } reset {edit};
    // The kind is set before the load because LoadInvoiceLines is given only the number.
    m_doc.setLoadKind(ivType);
    m_doc.LoadInvoiceLines(edit->text());
}

void TFrSupplying::BtIncreaseTheNumberOfLeavesClick()
{
    loadFromEdit(QLatin1Char('B'), EdNoTheLeaves, EdBillNo);
}

void TFrSupplying::BtAddBillNoClick()
{
    loadFromEdit(QLatin1Char('A'), EdBillNo, PreRcptBalance);
}

void TFrSupplying::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // Only Enter without a modifier is handled here; other keys and combinations go on to the base
    // form.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift == Qt::NoModifier) {
        QWidget *focus = QApplication::focusWidget();
        // Enter in an invoice edit works like its button. The key is used up first, so the base
        // does not act on it as well.
        if (focus == EdNoTheLeaves || focus == EdBillNo) {
            key = 0;
            if (focus == EdNoTheLeaves)
                BtIncreaseTheNumberOfLeavesClick();
            else
                BtAddBillNoClick();
            return;
        }
        // The staff count and the two loads come with the vehicle type; Tab still reaches them.
        if (focus == EdChaufFeur && QHd.isActive() && !QHd.isEmpty()
            && !QHd.isNull(hd::TypeOfCar)) {
            key = 0;
            // Qt sets this attribute when Tab moves the focus. This jump bypasses Tab, so it is
            // set by hand for the focus to be shown as after a keyboard move.
            window()->setAttribute(Qt::WA_KeyboardFocusChange);
            // Passes over EdLbEmployeesCar, EdActualLoad and EdNewLading, which follow the driver
            // in the tab order.
            EdNoTheLeaves->setFocus(Qt::TabFocusReason);
            return;
        }
    }
    TFrForm::FormKeyDown(key, shift);
}

void TFrSupplying::finishGridEdit()
{
    // Save (F10) can come from inside a cell editor, which has not handed its value to the line
    // yet: it does so now, as leaving the cell would, so the save stores what is on screen.
    const QModelIndex index = DgDt->currentIndex();
    QWidget *editor = index.isValid() ? DgDt->indexWidget(index) : nullptr;
    // No editor is open in the current cell, so everything is already on the line.
    if (!editor)
        return;
    QAbstractItemDelegate *delegate = DgDt->itemDelegateForIndex(index);
    // The grid answers this signal by calling the delegate's setModelData. For a weight column
    // that also recalculates the bag text, so text and weight are saved in agreement.
    emit delegate->commitData(editor);
    // Closed only after the commit, because closing discards the editor with its text. NoHint
    // leaves the current cell where it is.
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TFrSupplying::AcSaveExecute()
{
    finishGridEdit();
    if (m_doc.save()) {
        // Id and number are copied now, because AcNewExecute below replaces the saved document
        // with a new one.
        const qint64 savedId = m_doc.savedId();
        const QString savedNumber = m_doc.savedNumber();
        AcNewExecute();
        // The number is the one thing the user needs from a save (it goes on the vehicle's
        // papers): it stays in the status bar, and the sheet the driver carries is offered at
        // once instead of after reopening the document.
        const QString saved = QStringLiteral("บันทึกเลขที่ ") + savedNumber + QStringLiteral(" แล้ว");
        StatusBar1->setPanelText(1, saved);
        // The question is asked only when the save gave a valid id, since the sheet is read back
        // by that id.
        if (savedId > 0
            && m_dm.AskConfirm(saved + QLatin1Char('\r') + QStringLiteral("พิมพ์ใบจัดส่งสินค้า ?")))
            printSheet(savedId, savedNumber);
        return;
    }
    // The number was taken meanwhile. It is unlocked for another one, and leaving the edit then
    // goes through renumber, which keeps the lines. After any other failed save the form stays as
    // it is.
    if (m_doc.numberRefused()) {
        FaGetDocNo1->DocNo->setEnabled(true);
        FaGetDocNo1->DocNo->setFocus(Qt::OtherFocusReason);
    }
}

void TFrSupplying::AcDelExecute()
{
    // Moving the focus ends the edit in progress, so its exit handler runs before the document is
    // cancelled and not in the middle of it.
    EdNotes->setFocus(Qt::OtherFocusReason);
    // When the cancellation does not go through, the document stays on screen unchanged by the
    // form.
    if (m_doc.cancelDocument())
        AcNewExecute();
}

void TFrSupplying::AcPrintExecute()
{
    // A new document has no stored rows for the sheet to read. The check is repeated here although
    // the action is normally disabled in that state.
    if (!m_doc.actions().printEnabled || m_doc.IsNewDocument)
        return;
    printSheet(QHd.value(hd::Id).toLongLong(), QHd.asString(hd::DVDNo));
}

void TFrSupplying::printSheet(qint64 hdId, const QString &dvdNo)
{
    // Created at the first print and kept by the form for later ones.
    if (!m_reportFunctions)
        m_reportFunctions = std::make_unique<data::ReportFunctions>(m_dm.DMdata);
    // The sheet shows the document as stored, read from the database like every report.
    const QString folder = stdreport::reportFolderFor(QDir::toNativeSeparators(QDir::currentPath()),
                                                      QDir::separator());
    // The sheet receives a plain pointer to the report functions, so the form has to keep them
    // alive while the sheet is in use.
    std::shared_ptr<platform::report::Report> sheet
        = supplying::supplyingSheet(m_dm.DMdata, m_reportFunctions.get(), folder, hdId, dvdNo);
    // The audit entry comes first: when it cannot be written, nothing is shown or printed.
    m_dm.AddUserLog(stdreport::AuditReportRun, int(hdId), dvdNo);
    platform::report::showPreview(sheet, this);
}
