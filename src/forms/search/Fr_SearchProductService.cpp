/*
 * Searches products and services by code, name, kind, type, group, size and attribute ranges, and
 * can show a picture of the current row. The configured variant decides both the grid columns and
 * the statement, so productGridColumns and productsearch::search have to agree on field names.
 * FormShow resets the inputs and applies the opener's ProductKind; a click on another kind repeats
 * much of that reset. BtSearchClick collects everything through searchInput, checks the sizes, and
 * lets the base dialog run the query. Row changes then drive the picture, and the popup menu opens
 * the production details of the current row.
 */
#include "Fr_SearchProductService.h"

#include "CodeSearchSql.h"
#include "F_SearchMisc.h"
#include "Fr_PreviewDetailMfg.h"

#include "data/ColumnSizes.h"
#include "data/ConfigFields.h"
#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/frames/Fa_SelectProdAttr.h"
#include "platform/core/Dialogs.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNumberEdit.h"
#include "platform/ui/Icons.h"
#include "platform/ui/KIdLookup.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/ModalRunner.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPixmap>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace platform::ui;
using productsearch::KindItem;

namespace {

// With right set, the cells are aligned right but the title is centred, unlike a column where both
// follow the same side.
GridColumn column(const char *field, const char *title, int width, bool right = false)
{
    GridColumn c;
    c.field = QLatin1String(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    if (right) {
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.titleAlignment = Qt::AlignCenter;
    }
    return c;
}

QLabel *band(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignCenter);
    // Without the automatic fill a label does not paint its background, and the grey set below
    // would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, QColor(0xc0, 0xc0, 0xc0));
    l->setPalette(p);
    return l;
}

// The position of a caption is the id of its radio button and is cast to KindItem, so both caption
// tables must keep the order of that enum.
const char *const kindCaptions[] = {"สินค้าสำเร็จรูป", "บริการ", "วัสดุ/เบ็ดเตล็ด", "วัตถุดิบ",
                                    "สินค้าสำเร็จรูป / วัตถุดิบ"};
const char *const kindCaptionsEnglish[] = {"Trade Product", "Service", "Misc", "Raw Material",
                                           "Finish Good/Raw Material"};

} // namespace

// Returns the columns for one configured variant, starting with code and name in each case. A
// number without a case, such as 5, gives nullopt, and FormShow then leaves the grid's columns as
// they are.
std::optional<QVector<GridColumn>> productGridColumns(int variant)
{
    const bool wide = variant == 6 || variant == 7 || variant == 9;
    // The name column is 350 wide for variants 6, 7 and 9, 150 for variant 8, which has the most
    // columns, and 250 for the rest.
    QVector<GridColumn> c {column("Code", "รหัส", 123),
                           column("ThaiName", "ชื่อสินค้า", wide ? 350 : variant == 8 ? 150 : 250)};
    switch (variant) {
    case 0:
    case 1:
    case 2:
    case 3:
        c << column("Remark", "หมายเหตุ", 0);
        break;
    case 4:
        c << column("Field01", "สำนักพิมพ์", 0) << column("Field02", "หมวดหมู่", 0)
          << column("Price", "ราคา", 50) << column("UnitName", "หน่วย", 50)
          << column("Qnty", "คงเหลือ", 50);
        // The indexes count the two common columns as well: 0 Code, 1 ThaiName, 2 Field01, 3
        // Field02, 4 Price, 5 UnitName, 6 Qnty. Adding a column before Price would shift both.
        c[4].alignment = c[6].alignment = Qt::AlignRight | Qt::AlignVCenter;
        break;
    case 6:
        c << column("TechNicName2", "ชื่อเทคนิค2", 150, true)
          << column("Onhand", "คงเหลือ", 100, true)
          << column("WorkOrderOH", "จำนวนระหว่างผลิต", 100, true)
          << column("Backorder", "จำนวนค้างส่ง", 100, true);
        break;
    case 7:
        c << column("TechNicName2", "ชื่อเทคนิค2", 100, true)
          << column("Onhand", "คงเหลือ", 100, true)
          << column("WorkOrderOH", "จำนวนระหว่างผลิต", 100, true)
          << column("PreIsQty", "จองเบิกใช้", 100, true)
          << column("Backorder", "จำนวนค้างส่ง", 100, true);
        break;
    case 8:
        c << column("Onhand", "คงเหลือ", 100, true)
          << column("WorkOrderOH", "จำนวนระหว่างผลิต", 100, true)
          << column("Backorder", "จำนวนค้างส่ง", 100, true)
          << column("WKIsQty", "จำนวนจองวัตถุดิบ", 100, true)
          << column("OH_WKIsQty", "คงเหลือลบยอดจองวัตถุดิบ", 150, true)
          << column("TechNicName2", "ชื่อเทคนิค2", 100, true);
        break;
    case 9:
        c << column("Onhand", "คงเหลือ", 100, true)
          << column("BackSendOrder", "จำนวนค้างรับ", 100, true)
          << column("Backorder", "จำนวนค้างส่ง", 100, true)
          << column("ProdRemark", "หมายเหตุ", 100, true);
        break;
    default:
        return std::nullopt;
    }
    return c;
}

// Rearranges the base dialog: the attribute and kind panel goes on top, the header is laid out
// anew in two rows, and the grid moves into a row with the picture panel. Data holders and event
// handlers are attached at the end, when the widgets they refer to exist.
TFrSearchProductService::TFrSearchProductService(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrSearch(dm, config, parent)
{
    setObjectName(QStringLiteral("FrSearchProductService"));
    setWindowTitle(QStringLiteral("ค้นหาสินค้า/บริการ"));
    resize(954, 421);
    // The cast is unchecked and depends on the base dialog having a QVBoxLayout as its main
    // layout.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());

    // --- top panel: attribute grid and product kind ------------------------------------------
    PanelTop = new QFrame(this);
    PanelTop->setObjectName(QStringLiteral("PanelTop"));
    PanelTop->setFixedHeight(134);
    auto *top = new QHBoxLayout(PanelTop);
    top->setContentsMargins(2, 2, 2, 2);
    FaSelectProdAttr1 = new TFaSelectProdAttr(dm, PanelTop);
    FaSelectProdAttr1->routeKeyPreview(keyPreview());
    top->addWidget(FaSelectProdAttr1, 1);
    auto *kindBox = new QVBoxLayout;
    kindBox->setSpacing(0);
    LbProductType = band(QStringLiteral("ประเภทสินค้า"), PanelTop);
    LbProductType->setObjectName(QStringLiteral("LbProductType"));
    SelectProductType = new QGroupBox(PanelTop);
    SelectProductType->setObjectName(QStringLiteral("SelectProductType"));
    QPalette navy = SelectProductType->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    navy.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x80));
    SelectProductType->setPalette(navy);
    QFont bold = SelectProductType->font();
    bold.setBold(true);
    SelectProductType->setFont(bold);
    auto *items = new QVBoxLayout(SelectProductType);
    items->setContentsMargins(6, 2, 6, 2);
    auto *kinds = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        auto *b = new QRadioButton(QString::fromUtf8(kindCaptions[i]), SelectProductType);
        b->setObjectName(QStringLiteral("SelectProductType%1").arg(i));
        // The id equals the index in SelectProductTypeItems, so selectedKind and selectKind can
        // turn one into the other by a cast.
        kinds->addButton(b, i);
        items->addWidget(b);
        SelectProductTypeItems << b;
    }
    // idClicked comes from a click and not from setChecked, so selectKind can set a button from
    // code without starting SelectProductTypeClick again.
    connect(kinds, &QButtonGroup::idClicked, this,
            [this](int id) { SelectProductTypeClick(KindItem(id)); });
    kindBox->addWidget(LbProductType);
    kindBox->addWidget(SelectProductType, 1);
    top->addLayout(kindBox);
    layout->insertWidget(0, PanelTop);

    // --- header panel: the base's code edit and buttons with the product's inputs ------------
    PanelHeader->setFixedHeight(62);
    delete PanelHeader->layout(); // the widgets stay; they move into the two rows below
    auto *header = new QGridLayout(PanelHeader);
    header->setContentsMargins(6, 2, 6, 2);
    header->setHorizontalSpacing(4);
    header->setVerticalSpacing(2);
    auto label = [this](const char *name, const char *text) {
        auto *l = new QLabel(QString::fromUtf8(text), PanelHeader);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    Name = label("Name", "ชื่อ");
    SearchMethod = new QComboBox(PanelHeader);
    SearchMethod->setObjectName(QStringLiteral("SearchMethod"));
    // The order counts: searchInput takes index 1 as "contains", and FormShow selects an entry by
    // the configured number.
    SearchMethod->addItems({codesearch::startsWithText(), codesearch::containsText()});
    ProductName = new DbEdit(PanelHeader);
    ProductName->setObjectName(QStringLiteral("ProductName"));
    ProductName->setMaxLength(60);
    ProductName->setToolTip(QStringLiteral("กด F1 ไปช่องรหัส"));
    // Makes a lookup on Misc together with its description label and search button. The label and
    // button are handed back through the reference arguments, so the members are set by the time
    // the call returns.
    auto lookup = [this](const char *name, QLabel *&desc, const char *descName,
                         SpeedButton *&button, const char *buttonName) {
        auto *l = new TKIdLookup(PanelHeader);
        l->setObjectName(QLatin1String(name));
        // The constructor's parameter dm hides the method of the same name, hence the explicit
        // this.
        l->setLookupDatabase(&this->dm().DMdata);
        l->setLookupTable(QStringLiteral("Misc"), QStringLiteral("Code"), QStringLiteral("Id"));
        l->setDescriptionField(QStringLiteral("Description"));
        l->setAllowNull(true);
        l->setEnabled(false); // shows what its button picks
        l->setMaximumWidth(70);
        desc = new QLabel(PanelHeader);
        desc->setObjectName(QLatin1String(descName));
        desc->setMinimumWidth(120);
        l->setDescriptionLabel(desc);
        button = new SpeedButton(PanelHeader);
        button->setObjectName(QLatin1String(buttonName));
        button->setIcon(icon(IconKind::Search));
        return l;
    };
    LbPType = label("LbPType", "ชนิดสินค้า");
    PType = lookup("PType", PTypeDesc, "PTypeDesc", BtSearchPType, "BtSearchPType");
    // Misc holds several code groups in one table; the filter keeps this lookup to the codes of
    // its own group.
    PType->setFilter(QStringLiteral("GroupCode = 'PTYPE'"));
    LbPGroup = label("LbPGroup", "กลุ่มสินค้า");
    PGroup = lookup("PGroup", PGroupDesc, "PGroupDesc", BtSearchPGroup, "BtSearchPGroup");
    PGroup->setFilter(QStringLiteral("GroupCode = 'PGROUP'"));
    auto size = [this](const char *name) {
        auto *e = new DbEdit(PanelHeader);
        e->setObjectName(QLatin1String(name));
        e->setMaximumWidth(60);
        return e;
    };
    LbSizeW = label("LbSizeW", "กว้าง");
    Size_W = size("Size_W");
    LbSizeL = label("LbSizeL", "ยาว");
    Size_L = size("Size_L");
    LbSizeH = label("LbSizeH", "สูง");
    Size_H = size("Size_H");

    header->addWidget(Label3, 0, 0);
    header->addWidget(Code, 0, 1);
    header->addWidget(Name, 0, 2);
    header->addWidget(SearchMethod, 0, 3);
    // The name box covers columns 4 to 7, and column 4 is the one that stretches, so it takes the
    // extra width of the window.
    header->addWidget(ProductName, 0, 4, 1, 4);
    header->addWidget(BtSearch, 0, 8);
    header->addWidget(BtOk, 0, 9);
    header->addWidget(BtCancel, 0, 10);
    auto *second = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *> {LbPType, PType, BtSearchPType, PTypeDesc,
                                                        LbPGroup, PGroup, BtSearchPGroup,
                                                        PGroupDesc, LbSizeW, Size_W, LbSizeL,
                                                        Size_L, LbSizeH, Size_H})
        second->addWidget(w);
    second->addStretch(1);
    header->addLayout(second, 1, 0, 1, 11);
    header->setColumnStretch(4, 1);
    // The chain leads from the code through the name to the three sizes. Each call builds on the
    // one before, so the order of the calls matters.
    setTabOrder(Code, SearchMethod);
    setTabOrder(SearchMethod, ProductName);
    setTabOrder(ProductName, Size_W);
    setTabOrder(Size_W, Size_L);
    setTabOrder(Size_L, Size_H);

    // --- result grid and picture panel --------------------------------------------------------
    layout->removeWidget(DgSearch);
    // The grid was just taken out of the base's vertical layout because a widget can sit in only
    // one layout. Here it shares a row with the picture panel and takes all the width that the
    // panel leaves.
    auto *middle = new QHBoxLayout;
    middle->setSpacing(0);
    middle->addWidget(DgSearch, 1);
    DgSearch->setSelectionMode(QAbstractItemView::SingleSelection);
    DgSearch->setHintLines({QStringLiteral("กด Double - Click เพื่อเลือก"), QStringLiteral("หรือ"),
                            QStringLiteral("**********************"),
                            QStringLiteral("F12 : Preview Picture"),
                            QStringLiteral("**********************")});
    HidePanel = new QFrame(this);
    HidePanel->setObjectName(QStringLiteral("HidePanel"));
    HidePanel->setFixedWidth(242);
    HidePanel->setFrameShape(QFrame::Panel);
    auto *pictureBox = new QVBoxLayout(HidePanel);
    pictureBox->setContentsMargins(0, 0, 0, 0);
    pictureBox->setSpacing(0);
    auto *imager = new QLabel(QStringLiteral("XQV IMAGER"), HidePanel);
    imager->setObjectName(QStringLiteral("LbImager"));
    imager->setAlignment(Qt::AlignCenter);
    pictureBox->addWidget(imager);
    auto *preview = band(QStringLiteral("Image Preview"), HidePanel);
    preview->setObjectName(QStringLiteral("LbImagePreview"));
    pictureBox->addWidget(preview);
    ProductImage = new QLabel(HidePanel);
    ProductImage->setObjectName(QStringLiteral("ProductImage"));
    ProductImage->setScaledContents(true);
    // The label ignores the size of its picture, and scaled contents stretch the picture to the
    // label. A picture 2000 pixels wide therefore does not widen the panel, which stays at 242,
    // but its proportions are not kept.
    ProductImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    pictureBox->addWidget(ProductImage, 1);
    HidePanel->hide();
    middle->addWidget(HidePanel);
    layout->addLayout(middle, 1);

    // --- status bar and popup menu -----------------------------------------------------------
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    auto *hintPanel = new QLabel(StatusBar1);
    hintPanel->setPixmap(icon(IconKind::Search).pixmap(16, 16));
    StatusBar1->addWidget(hintPanel);
    StatusBar1->addWidget(new QLabel(QStringLiteral("Preview Picture (F12)"), StatusBar1), 1);
    auto *manager = new QLabel(QStringLiteral(" XQV Product Search Manager "), StatusBar1);
    manager->setAutoFillBackground(true);
    QPalette grey = manager->palette();
    grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    grey.setColor(QPalette::WindowText, clWhite);
    manager->setPalette(grey);
    QFont managerFont = manager->font();
    managerFont.setBold(true);
    managerFont.setItalic(true);
    manager->setFont(managerFont);
    StatusBar1->addPermanentWidget(manager);
    layout->addWidget(StatusBar1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("แสดงรายละเอียดการผลิต"));
    N1->setObjectName(QStringLiteral("N1"));
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    // The menu stays off until FormShow finds a variant that has production details.
    DgSearch->setContextMenuPolicy(Qt::NoContextMenu);
    // The grid of a layout without its own columns shows a product's code and name.
    DgSearch->setColumns({column("Code", "รหัส", 123), column("ThaiName", "ชื่อสินค้า", 250)});
    // The position arrives in the coordinates of the grid's viewport, so it is mapped from there
    // and not from the grid with its headers.
    connect(DgSearch, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (m_hasPopup)
            PopupMenu1->popup(DgSearch->viewport()->mapToGlobal(pos));
    });

    // --- holders and events -------------------------------------------------------------------
    MData.openWith({QStringLiteral("PType")}, {{0}});
    MData2.openWith({QStringLiteral("PGroup")}, {{0}});
    // Each lookup edits the single field of its own in-memory record. searchInput reads the ids
    // from these records and not from the widgets, and FormShow puts them back to 0.
    PType->bind(&MData, QStringLiteral("PType"));
    PGroup->bind(&MData2, QStringLiteral("PGroup"));
    BtSearchPType->onClick = [this] { BtSearchPTypeClick(); };
    BtSearchPGroup->onClick = [this] { BtSearchPGroupClick(); };
    ProductName->onExit = [this] { ProductNameExit(); };
    ProductName->onKeyDown = [this](int &key, Qt::KeyboardModifiers) { ProductNameKeyDown(key); };
    // Follows each change of the current row, so the picture matches the selected product as long
    // as its panel is shown.
    connect(&QSearch, &platform::db::DataSet::currentRowChanged, this,
            [this] { DSearchDataChange(); });
}

TFrSearchProductService::~TFrSearchProductService() = default;

// While QConfig is closed the answer is 0, the variant with code, name and remark. FormShow opens
// QConfig before it asks.
int TFrSearchProductService::variant() const
{
    return dm().QConfig.isActive() ? dm().QConfig.asInteger(data::config::SearchProductNo) : 0;
}

// Reads the kind from the buttons themselves; with none checked the result is KindItem::None,
// which has no button of its own.
KindItem TFrSearchProductService::selectedKind() const
{
    for (int i = 0; i < SelectProductTypeItems.size(); ++i) {
        if (SelectProductTypeItems.at(i)->isChecked())
            return KindItem(i);
    }
    return KindItem::None;
}

// Checks the button of the given kind, or unchecks all of them for None. None must not reach the
// indexed access at the end, because the list has no entry for it.
void TFrSearchProductService::selectKind(KindItem item)
{
    auto *group = SelectProductTypeItems.first()->group();
    if (item == KindItem::None) {
        // An exclusive group never lets its last checked button go; switch that off briefly.
        group->setExclusive(false);
        for (QRadioButton *b : SelectProductTypeItems)
            b->setChecked(false);
        group->setExclusive(true);
        return;
    }
    SelectProductTypeItems.at(int(item))->setChecked(true);
}

// Depending on the configuration, the name box starts with the last name typed in any use of this
// search or empty. The last name is kept in the data module by ProductNameExit, so it outlives
// this dialog.
void TFrSearchProductService::restoreProductName()
{
    if (dm().QConfig.asString(data::config::ShowLastSearch) == QLatin1String("Y"))
        ProductName->setText(dm().LastProductName);
    else
        ProductName->clear();
}

// Closes the attribute groups of the former kind before the new type is set. It always leaves the
// attribute grid enabled, so a caller that wants it disabled has to do so afterwards.
void TFrSearchProductService::renewAttributes(const QString &productKind)
{
    FaSelectProdAttr1->groups().close();
    FaSelectProdAttr1->SetProductType(productsearch::attributeType(productKind));
    FaSelectProdAttr1->setEnabled(true);
}

// Brings the dialog to its starting state: columns and texts by configuration and language, empty
// inputs, then the kind asked for by the opener. The kind comes late because renewAttributes
// enables the grid that the kind's rule may lock again.
void TFrSearchProductService::FormShow()
{
    TFrSearch::FormShow();
    if (!dm().QConfig.isActive())
        dm().QConfig.open();
    // Clears the type and group picked in an earlier showing, which would otherwise still narrow
    // the next search.
    MData.setValue(QStringLiteral("PType"), 0);
    MData2.setValue(QStringLiteral("PGroup"), 0);

    // A value without a layout of its own keeps the columns the grid has.
    const int layout = variant();
    const auto columns = productGridColumns(layout);
    // For a variant without a case these are the grid's present columns: the two from the
    // constructor at first, or those of the previous showing.
    QVector<GridColumn> c = columns.value_or(DgSearch->dataModel()->columns());
    if (!config().ThaiLanguage) {
        const char *const english[] = {"Code", "Name", "Remark"};
        for (int i = 0; i < 3 && i < c.size(); ++i)
            c[i].title = QLatin1String(english[i]);
    }
    DgSearch->setColumns(c);
    // The popup setting changes only together with the columns, so a variant without a case keeps
    // both.
    if (columns) {
        m_hasPopup = productsearch::hasProductionDetails(layout);
        DgSearch->setContextMenuPolicy(m_hasPopup ? Qt::CustomContextMenu : Qt::NoContextMenu);
    }
    if (!config().ThaiLanguage) {
        setWindowTitle(QStringLiteral("Search Product Code"));
        Label3->setText(QStringLiteral("Code"));
        Name->setText(QStringLiteral("Name"));
        SearchMethod->setItemText(0, QStringLiteral("Start With"));
        SearchMethod->setItemText(1, QStringLiteral("Consist Of"));
        for (int i = 0; i < SelectProductTypeItems.size(); ++i)
            SelectProductTypeItems.at(i)->setText(QString::fromLatin1(kindCaptionsEnglish[i]));
        FaSelectProdAttr1->setEnglishTitles();
    }

    PictureFolder = productsearch::pictureFolder(dm().QConfig.asString(data::config::PicturePath));
    HidePanel->hide();
    // An opener that sets no master code filter gets "N"; the value then stays in the member for
    // later showings.
    if (MasterCodeFilter.trimmed().isEmpty())
        MasterCodeFilter = QStringLiteral("N");
    ReturnField = QStringLiteral("Code");

    // A configured number outside the list falls back to the first entry: with two entries, 1
    // selects "contains", while 2 or -1 selects "starts with".
    const int method = dm().QConfig.asInteger(data::config::SearchProductMethod);
    SearchMethod->setCurrentIndex(method >= 0 && method < SearchMethod->count() ? method : 0);
    ReturnValue.clear();
    Code->clear();
    restoreProductName();

    SelectProductType->setEnabled(true);
    renewAttributes(ProductKind);
    // The rule for the opener's kind has three outcomes: check a certain button, uncheck all, or
    // leave the buttons as they were. It also decides whether the user may change the kind and use
    // the attribute grid.
    const productsearch::KindRule rule = productsearch::kindRule(ProductKind);
    if (rule.item)
        selectKind(*rule.item);
    else if (rule.clearSelection)
        selectKind(KindItem::None);
    SelectProductType->setEnabled(rule.radioEnabled);
    // Has to follow renewAttributes, which has just enabled the grid regardless of the kind.
    FaSelectProdAttr1->setEnabled(rule.gridEnabled);

    QSearch.close();
    ProductName->setFocus(Qt::OtherFocusReason);
}

// A change of kind starts the search over: the code is emptied, the name restored, the attributes
// reloaded and the listed rows removed. Type, group and sizes are left as entered.
void TFrSearchProductService::SelectProductTypeClick(KindItem item)
{
    ProductKind = productsearch::kindOfItem(item);
    ReturnValue.clear();
    Code->clear();
    restoreProductName();
    SelectProductType->setEnabled(true);
    renewAttributes(ProductKind);
    selectKind(item);
    // The Misc kind is searched without attributes, so its grid is locked again after
    // renewAttributes has enabled it.
    if (item == KindItem::Misc)
        FaSelectProdAttr1->setEnabled(false);
    QSearch.close();
    ProductName->setFocus(Qt::OtherFocusReason);
}

namespace {

// The shared code-list search, child of the product search that made it; one made with another
// data module is replaced (see keptDialog).
TF_SearchMisc &keptMiscSearch(TDM &dm, QWidget *parent)
{
    // A dialog made with another data module would read from that module's database, so it is
    // replaced. The next test creates a new one only when the pointer is null, which relies on the
    // deletion also clearing F_SearchMisc.
    if (F_SearchMisc && !F_SearchMisc->madeWith(dm))
        delete F_SearchMisc;
    if (!F_SearchMisc)
        F_SearchMisc = new TF_SearchMisc(dm, parent);
    return *F_SearchMisc;
}

} // namespace

// Picks a product type in the shared code-list dialog. Only OK changes the lookup; cancelling
// keeps the type chosen before.
void TFrSearchProductService::BtSearchPTypeClick()
{
    keptMiscSearch(dm(), this);
    F_SearchMisc->setWindowTitle(config().ThaiLanguage ? QStringLiteral("ค้นหา ชนิดสินค้า")
                                                       : QStringLiteral("Search Product Type"));
    // The same dialog also serves the product groups, so the title and the group must be set
    // before each run.
    F_SearchMisc->MiscGroup = QStringLiteral("PTYPE");
    if (ModalRunner::run(*F_SearchMisc) == QDialog::Accepted)
        PType->setCode(F_SearchMisc->ReturnCode);
}

// Works like BtSearchPTypeClick, with the code going to the group lookup and so into MData2.
void TFrSearchProductService::BtSearchPGroupClick()
{
    keptMiscSearch(dm(), this);
    F_SearchMisc->setWindowTitle(config().ThaiLanguage ? QStringLiteral("ค้นหา กลุ่มสินค้า")
                                                       : QStringLiteral("Search Product Group"));
    F_SearchMisc->MiscGroup = QStringLiteral("PGROUP");
    if (ModalRunner::run(*F_SearchMisc) == QDialog::Accepted)
        PGroup->setCode(F_SearchMisc->ReturnCode);
}

// Gathers in one structure all that the statement depends on, so productsearch can build it
// without touching a widget. The sizes are passed as typed text and are checked by invalidSize
// afterwards.
productsearch::Input TFrSearchProductService::searchInput()
{
    productsearch::Input in;
    in.variant = variant();
    in.code = Code->text();
    in.name = ProductName->text();
    in.contains = SearchMethod->currentIndex() == 1;
    in.showBlocked = ShowBlocked;
    in.masterCode = MasterCodeFilter;
    in.kind = selectedKind();
    in.sizeW = Size_W->text();
    in.sizeL = Size_L->text();
    in.sizeH = Size_H->text();
    in.pType = MData.value(QStringLiteral("PType")).toInt();
    in.pGroup = MData2.value(QStringLiteral("PGroup")).toInt();
    // The ranges are tested against P.Id, so the product table must carry the alias P in the
    // statement built by productsearch.
    const attrrange::RangeConditions ranges = FaSelectProdAttr1->rangeConditions(QStringLiteral("P.Id"));
    for (const QString &condition : ranges.conditions)
        in.attributeLines << QStringLiteral("And ") + condition;
    // The conditions refer to these parameters by name, so the lines and the values have to be
    // passed on together.
    in.attributeParams = ranges.params;
    in.customerUser = productsearch::isCustomerUser(dm().DatabaseName, config().UserCode);
    in.runYear = dm().QConfig.asInteger(data::config::RunYear);
    return in;
}

// Runs in a fixed order: empty the list, collect the input, check the sizes, set statement and
// parameters, and only then call the base, which runs what QSearch holds.
void TFrSearchProductService::BtSearchClick()
{
    // Taking the focus out of the name box also lets its exit handler store the name before the
    // search. A disabled code box cannot take the focus and is passed over.
    if (Code->isEnabled())
        Code->setFocus(Qt::OtherFocusReason);
    // Closed before the check below, so a wrong size leaves an empty list and not the rows of an
    // earlier search.
    QSearch.close();
    const productsearch::Input in = searchInput();
    // A size that is no number is told before anything is asked of the database.
    if (const auto bad = productsearch::invalidSize(in)) {
        platform::Dialogs::instance().message(DbNumberEdit::invalidNumberMessage(*bad));
        return;
    }
    const productsearch::Query q = productsearch::search(in, dm().DMdata.dialect());
    QSearch.sql() = q.sql;
    // The set of parameters can differ from search to search, for example with the attribute
    // ranges, so the old ones are removed before the new ones are bound.
    QSearch.clearParams();
    for (auto it = q.params.cbegin(); it != q.params.cend(); ++it)
        QSearch.setParam(it.key(), it.value());
    TFrSearch::BtSearchClick();
}

void TFrSearchProductService::FormKeyDown(int &key, Qt::KeyboardModifiers shift)
{
    // The base sees the key first. If it sets key to 0, the test for F12 below fails and the panel
    // stays as it is.
    TFrSearch::FormKeyDown(key, shift);
    if (key == Qt::Key_F12) {
        // The picture itself follows at the next change of row.
        HidePanel->setVisible(!HidePanel->isVisible());
        key = 0;
    }
}

// Stores the name on leaving the box, even when no search follows, so restoreProductName can offer
// it again.
void TFrSearchProductService::ProductNameExit()
{
    dm().LastProductName = ProductName->text();
}

void TFrSearchProductService::ProductNameKeyDown(int &key)
{
    if (key == Qt::Key_F1) {
        Code->setFocus(Qt::OtherFocusReason);
        key = 0;
    }
}

// Shows the picture of the current row, or hides the picture label when there is none to show.
void TFrSearchProductService::DSearchDataChange()
{
    // With the panel closed, moving through the rows causes no file access.
    if (HidePanel->isHidden())
        return;
    // The name stays empty when no query is open, no row is current or the result has no Picture1
    // column, and it is then treated like a product without a picture.
    const QString name = QSearch.isActive() && QSearch.currentRow() >= 0
                                 && QSearch.hasField(QStringLiteral("Picture1"))
                             ? QSearch.asString(QStringLiteral("Picture1"))
                             : QString();
    const QString path = productsearch::picturePath(PictureFolder, name);
    QPixmap picture;
    // The tests run from cheap to costly and stop at the first that fails. The old picture is
    // removed on failure, so it cannot be taken for that of the new row.
    if (path.isEmpty() || !QFile::exists(path) || !picture.load(path)) {
        ProductImage->hide();
        ProductImage->clear();
        ProductImage->setToolTip(QString());
        return;
    }
    ProductImage->setPixmap(picture);
    ProductImage->setToolTip(QStringLiteral("Files : ") + path);
    ProductImage->show();
}

// Opens the production details of the current row. Before any search it does nothing; with an
// empty list or a row without a code it tells the user and stops.
void TFrSearchProductService::N1Click()
{
    if (!QSearch.isActive())
        return;
    auto &dialogs = platform::Dialogs::instance();
    if (QSearch.isEmpty()) {
        dialogs.message(QStringLiteral("ไม่พบข้อมูลสินค้าที่ต้องการ !!"));
        return;
    }
    const QString code = QSearch.asString(QStringLiteral("Code")).trimmed();
    if (code.isEmpty()) {
        dialogs.message(QStringLiteral("ไม่มีข้อมูลรหัสสินค้า !!"));
        return;
    }
    // The view exists only for this call. It reads DetailProductCode while it is being shown, so
    // the code must be set before ShowModal; "ab12 " in the row is passed as "AB12".
    TFrPreviewDetailMfg view(dm(), config(), this);
    view.DetailProductCode = code.toUpper();
    view.ShowModal();
}
