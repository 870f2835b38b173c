/*
 * Finds invoices by number, sub-type, customer code and three reference numbers, with IvNo as the
 * field to return. The constructor rearranges the header of the base search form and adds its own
 * boxes to it. Each showing sets the columns again, renews the row behind the customer picker and
 * refills the sub-types. A search collects the boxes through filter(), puts the resulting text and
 * parameters into QSearch and then hands over to the base class.
 */
#include "Fr_SearchIvNo.h"

#include "data/ColumnSizes.h"
#include "data/ConfigFields.h"
#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/frames/Fa_GetCustomer.h"
#include "platform/db/Like.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QStyle>

namespace {

// Makes one reference box, upper-cased and limited to 20 characters. The parent widget owns it, so
// it needs no delete.
platform::ui::DbEdit *referenceEdit(const QString &name, QWidget *parent)
{
    auto *e = new platform::ui::DbEdit(parent);
    e->setObjectName(name);
    e->setUpperCase(true);
    e->setMaxLength(20);
    return e;
}

QLabel *caption(const QString &name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

TFrSearchIvNo::TFrSearchIvNo(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrSearch(dm, config, parent)
    , QNull(dm.DMdata, QStringLiteral("SELECT 0 AS Customer FROM NullTable"))
{
    setObjectName(QStringLiteral("FrSearchIvNo"));
    setWindowTitle(QStringLiteral("ค้นหาเลขที่ใบขายเชื่อ"));
    resize(1259, 328);
    PanelHeader->setFixedHeight(65);
    Label3->setText(QStringLiteral("เลขที่"));
    Code->setMaxLength(columns::IvNo);

    LbGetType = caption(QStringLiteral("LbGetType"), QStringLiteral("ประเภท"), PanelHeader);
    GetType = new QComboBox(PanelHeader);
    GetType->setObjectName(QStringLiteral("GetType"));
    GetType->setEditable(false);
    GetType->setMinimumWidth(200);
    FaGetCustomer1 = new TFaGetCustomer(dm, config, PanelHeader);
    FaGetCustomer1->setObjectName(QStringLiteral("FaGetCustomer1"));
    FaGetCustomer1->Customer->setAllowNull(true);
    // The search takes the customer code as the start of codes ("C000"): a part typed is no
    // unknown code to be refused on leaving for the grid.
    FaGetCustomer1->Customer->setRefusesUnknownCode(false);
    // The picker is bound to a field, and QNull supplies it: a constant Customer column that
    // belongs to no real record. FormShow opens the row and puts it in edit mode.
    FaGetCustomer1->Customer->bind(&QNull, QStringLiteral("Customer"));
    LbRefJobNo = caption(QStringLiteral("LbRefJobNo"), QStringLiteral("เลขที่ใบแจ้งรับ"), PanelHeader);
    RefJobNo = referenceEdit(QStringLiteral("RefJobNo"), PanelHeader);
    LbQuoNo = caption(QStringLiteral("LbQuoNo"), QStringLiteral("เลขที่ใบเสนอราคา"), PanelHeader);
    QuoNo = referenceEdit(QStringLiteral("QuoNo"), PanelHeader);
    LbSoNo = caption(QStringLiteral("LbSoNo"), QStringLiteral("เลขที่ใบสั่งขาย"), PanelHeader);
    SoNo = referenceEdit(QStringLiteral("SoNo"), PanelHeader);

    // The header in two rows: number, sub-type, customer and the buttons; the three references.
    delete PanelHeader->layout();
    // A widget holds only one layout, so the base's had to be deleted before this one could be
    // installed. Deleting a layout leaves its widgets alive, which is why Label3, Code and the
    // buttons can be placed again here.
    auto *grid = new QGridLayout(PanelHeader);
    grid->setContentsMargins(6, 2, 6, 2);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(Code, 0, 1);
    grid->addWidget(LbGetType, 0, 2);
    grid->addWidget(GetType, 0, 3);
    // The frame spans columns 4 and 5, above the SoNo label and box. Column 5 has the only
    // stretch, so spare width goes to the frame and to SoNo.
    grid->addWidget(FaGetCustomer1, 0, 4, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtSearch);
    buttons->addWidget(BtOk);
    buttons->addWidget(BtCancel);
    grid->addLayout(buttons, 0, 6);
    grid->addWidget(LbRefJobNo, 1, 0);
    grid->addWidget(RefJobNo, 1, 1);
    grid->addWidget(LbQuoNo, 1, 2);
    grid->addWidget(QuoNo, 1, 3);
    grid->addWidget(LbSoNo, 1, 4);
    grid->addWidget(SoNo, 1, 5);
    grid->setColumnStretch(5, 1);

    // Each call puts its second widget right after its first, so the chain has to be built from
    // front to back.
    setTabOrder(Code, GetType);
    setTabOrder(GetType, FaGetCustomer1->Customer);
    setTabOrder(FaGetCustomer1->Customer, RefJobNo);
    setTabOrder(RefJobNo, QuoNo);
    setTabOrder(QuoNo, SoNo);
    setTabOrder(SoNo, DgSearch);

    // Only the query text for an empty filter is stored; no parameter is bound and nothing is
    // opened here. BtSearchClick replaces the text before each search.
    QSearch.sql() = invoicesearch::invoiceSearch({}, dm.DMdata.dialect()).sql;
    setColumns();
}

TFrSearchIvNo::~TFrSearchIvNo() = default;

// Called by the constructor and again on every show, so the titles and widths follow the language
// and fonts in force at the showing.
void TFrSearchIvNo::setColumns()
{
    const bool thai = config().ThaiLanguage;
    struct Column
    {
        const char *field;
        const char *title;
        // A width of 0 is handed to the grid as it stands; only widths above 0 are minimums that
        // the title or widest value can enlarge.
        int width;
        // Null keeps the Thai title in either language.
        const char *english;
        bool right;
        // The widest value the column shows (a date, a whole document number), or none.
        const char *widest;
    };
    const Column columns[] = {
        {"Delivery", "ส่งสินค้า", 0, nullptr, false, nullptr},
        {"IvNo", "เลขที่", 98, "Iv No", true, "MB26000000"},
        {"IvDate", "วันที่", 70, "Date", false, "00/00/0000"},
        {"Printed", "พิมพ์?", 0, "Print?", false, nullptr},
        {"Clear", "รับ?", 0, "Clear?", false, nullptr},
        {"Code", "รหัสลูกค้า", 103, "Code", false, nullptr},
        {"Name", "ชื่อลูกค้า", 326, "Name", false, nullptr},
        {"Total", "รวมเงิน", 80, "Total", true, "0,000,000.00"},
        {"SalesCode", "รหัสพนง.ขาย", 75, "SalesPerson", false, nullptr},
        {"DepartName", "แผนก", 62, "Department", false, "ฝ่ายขายต่างประเทศ"},
        {"QuoNo", "ใบเสนอราคา", 70, nullptr, false, "QT26000000"},
        {"SoNo", "ใบสั่งขาย", 57, nullptr, false, "SO26000000"},
        {"GetCheque", "วันที่นัดรับเช็ค", 89, nullptr, false, "00/00/0000"},
        {"RcNO", "เอกสารรับเงิน", 90, nullptr, false, "RC26000000 ( 00/00/0000 )"},
    };
    // A column is at least as wide as its title and its widest value in the grid's font, so
    // neither is cut ("22/04/20…"), whatever font the desktop gives.
    const QFontMetrics cells(DgSearch->font());
    // Titles are measured in the header's own font, which may differ from that of the cells.
    const QFontMetrics titles(DgSearch->horizontalHeader()->font());
    // Room on both sides of the text. With a header margin of 4 this is 2 * 4 + 8 = 16, so a title
    // 90 pixels wide raises the 98 of IvNo to 106.
    const int padding = 2 * DgSearch->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, DgSearch)
        + 8;
    QVector<platform::ui::GridColumn> grid;
    for (const Column &c : columns) {
        platform::ui::GridColumn g;
        g.field = QString::fromLatin1(c.field);
        // The Thai literals are UTF-8 and would be garbled if read as Latin-1 like the English
        // ones.
        g.title = !thai && c.english ? QString::fromLatin1(c.english) : QString::fromUtf8(c.title);
        g.width = c.width;
        if (g.width > 0) {
            g.width = qMax(g.width, titles.horizontalAdvance(g.title) + padding);
            if (c.widest)
                g.width = qMax(g.width,
                               cells.horizontalAdvance(QString::fromUtf8(c.widest)) + padding);
        }
        if (c.right) {
            g.alignment = Qt::AlignRight | Qt::AlignVCenter;
            g.titleAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
        grid << g;
    }
    DgSearch->setColumns(grid);
}

void TFrSearchIvNo::FormShow()
{
    // The base runs first, so the caption, ReturnField and focus set below have the last word.
    TFrSearch::FormShow();
    if (!config().ThaiLanguage) {
        setWindowTitle(QStringLiteral("Searching Invoice No"));
        for (QLabel *l : {Label3, FaGetCustomer1->Label21}) {
            QFont f = l->font();
            f.setPointSize(8);
            l->setFont(f);
        }
        Label3->setText(QStringLiteral("IvNo"));
        FaGetCustomer1->Label21->setText(QStringLiteral("Customer"));
    }
    setColumns();
    // Reopening brings back the constant 0 and so drops the customer id of an earlier showing.
    // Edit mode has to follow the opening, since the bound picker writes into this row.
    QNull.close();
    QNull.open();
    QNull.edit();
    QSearch.close();
    ReturnField = QStringLiteral("IvNo");
    fillSubtypes();
    FaGetCustomer1->Customer->setFocus(Qt::OtherFocusReason);
}

// Offers the sub-types that have an invoice number series this year. The DocumentNo codes starting
// with IV are reduced to sub-type codes by subtypeCodes, and the Misc rows of group SubType are
// then listed, in their own order, when their code is among them. A sub-type without a Misc row is
// not offered.
void TFrSearchIvNo::fillSubtypes()
{
    GetType->clear();
    const QString docCode = QStringLiteral("IV");
    platform::db::Query series(dm().DMdata,
                               QStringLiteral("SELECT Code FROM DocumentNo WHERE DocYear = :Year "
                                              "AND Code LIKE :Prefix")
                                   + platform::db::likeEscape());
    series.setParam(QStringLiteral("Year"), dm().GetServerTime().date().year());
    // The pattern and the likeEscape clause in the query belong together: the clause declares the
    // escape character that the pattern relies on. Change them only as a pair.
    series.setParam(QStringLiteral("Prefix"),
                    platform::db::likePattern(docCode, platform::db::LikeMatch::StartsWith, 0));
    series.open();
    QStringList codes;
    for (int r = 0; r < series.rowCount(); ++r)
        codes << series.value(r, 0).toString();
    // The settings query is shared through the data module, so it is opened only when it is not
    // already active and is left open afterwards.
    if (!dm().QConfig.isActive())
        dm().QConfig.open();
    // A settings row without this column counts as not monthly, and testing for the column first
    // keeps the value from being read when it is absent. Trimming lets a padded "Y " count as "Y".
    const bool monthly = dm().QConfig.hasField(data::config::AUTORunDocMonth)
        && dm().QConfig.asString(data::config::AUTORunDocMonth).trimmed() == QLatin1String("Y");
    const QStringList subtypes = invoicesearch::subtypeCodes(codes, docCode, monthly);
    platform::db::Query misc(dm().DMdata,
                             QStringLiteral("SELECT Id, Code, Description FROM Misc "
                                            "WHERE GroupCode = 'SubType' ORDER BY OrderNo, Code"));
    misc.open();
    for (int r = 0; r < misc.rowCount(); ++r) {
        // Trimmed because the comparison below is exact: a code padded with blanks would not be
        // found in the list.
        const QString code = misc.value(r, QStringLiteral("Code")).toString().trimmed();
        if (!subtypes.contains(code))
            continue;
        // The item shows "code = description" and keeps the code itself for the search.
        GetType->addItem(code + QStringLiteral(" = ")
                             + misc.value(r, QStringLiteral("Description")).toString()
                             + QLatin1Char('\t') + code,
                         code);
    }
    // A combo box selects its first item by itself when filled. Without this reset, a search where
    // the user chose no sub-type would be narrowed to the first one.
    GetType->setCurrentIndex(-1);
}

invoicesearch::InvoiceFilter TFrSearchIvNo::filter() const
{
    invoicesearch::InvoiceFilter f;
    f.number = Code->text();
    // The search uses the text of the box, not the id held in QNull, so an incomplete code works
    // as well.
    f.customerCode = FaGetCustomer1->Customer->text();
    // This one comes from a member of the form, not from a box the user can change.
    f.ivType = IvTypeFilter;
    f.refJobNo = RefJobNo->text();
    f.quoNo = QuoNo->text();
    f.soNo = SoNo->text();
    // No selection gives an empty sub-type. Otherwise the item's data is taken, which is the bare
    // code, not the "code = description" text on screen.
    f.subType = GetType->currentIndex() >= 0 ? GetType->currentData().toString() : QString();
    f.thai = config().ThaiLanguage;
    return f;
}

void TFrSearchIvNo::BtSearchClick()
{
    // The picker's exit handler runs before filter() reads the customer box, so anything it
    // changes there counts in this search.
    FaGetCustomer1->CustomerExit();
    QSearch.close();
    const codesearch::SearchQuery q = invoicesearch::invoiceSearch(filter(), dm().DMdata.dialect());
    QSearch.sql() = q.sql;
    // The new text may use other parameters than the last one, so old values are removed before
    // the new ones are bound.
    QSearch.clearParams();
    for (auto it = q.params.begin(); it != q.params.end(); ++it)
        QSearch.setParam(it.key(), it.value());
    TFrSearch::BtSearchClick();
    // The formats are set after every search, and only when the base left the query open. A total
    // of 1234.5 shows as 1,234.50 and is edited as 1234.50.
    if (QSearch.isActive()) {
        QSearch.setDisplayFormat(QStringLiteral("Total"), QStringLiteral("#,##0.00"));
        QSearch.setEditFormat(QStringLiteral("Total"), QStringLiteral("###0.00"));
    }
}

// The empty body replaces the base's handler and does not call it, so a mouse press in this grid
// starts nothing from the form.
void TFrSearchIvNo::DgSearchMouseDown(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers)
{
    // IvHd and its ship rows belong to the sales module; deleting them here would leave the
    // delivery-loading lines that point at them without their invoice.
}
