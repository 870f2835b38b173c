/*
 * Implements the customer search dialog, its head-office variant and the functions that open them.
 * On show the filters bound to QNull and the attribute ranges start afresh; a search gathers the
 * boxes into a CustomerFilter, lets customerSearch build the query for the connection's dialect
 * and fills the grid. A title click changes the sort key and searches again. On closing, FormClose
 * copies the chosen code and name into ReturnCode and ReturnName, which RunCustomerSearch hands to
 * the opener. The last customer name is kept in the data module, so it outlives the dialog.
 */
#include "F_SearchCustomer.h"

#include "data/ConfigFields.h"
#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "forms/frames/Fa_GetProvince.h"
#include "forms/frames/Fa_GetSalesman.h"
#include "forms/frames/Fa_SelectCustomerAttr.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Icons.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/ModalRunner.h"

#include <QLabel>
#include <QPushButton>

// Both pointers are set by the openers and cleared by the destructors, so a dialog deleted
// elsewhere leaves no dangling pointer for the next opener.
TF_SearchCustomer *F_SearchCustomer = nullptr;
TF_SearchCustomerPos *F_SearchCustomerPos = nullptr;

namespace {

// One limit in characters for all the text boxes; customerSearch cuts each text further to the
// length of its own column.
constexpr int BoxLength = 60;

QString thaiCaption()
{
    return QStringLiteral("ค้นหาลูกค้า/สมาชิก");
}

} // namespace

TF_SearchCustomer::TF_SearchCustomer(TDM &dm, TDMConfig &config, QWidget *parent)
    : CodeListDialog(dm, QStringLiteral("F_SearchCustomer"), QStringLiteral("ListData"), parent)
    , QNull(dm.DMdata)
    , m_config(config)
    , m_configAlive(&config)
{
    setWindowTitle(thaiCaption());
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    // The controls below are placed at absolute positions without a layout, so the window must
    // keep this size.
    setFixedSize(982, 453);
    QNull.setObjectName(QStringLiteral("QNull"));
    // Supplies one editable row with two ids, both 0 at the start, for the salesman and province
    // frames to bind to; no customer record stands behind it.
    QNull.sql()
        = {QStringLiteral("Select 0 SalesId, 0 ProvinceId"), QStringLiteral("From NullTable")};
    // A search over every customer shows its first screen without reading the whole result.
    QSearch.setIncremental(true);

    // Right-hand button panel.
    BtSearch = new QPushButton(QStringLiteral("ค้นหา"), this);
    BtSearch->setObjectName(QStringLiteral("BtSearch"));
    BtSearch->setIcon(platform::ui::icon(platform::ui::IconKind::Search));
    BtSearch->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    BtSearch->setAutoDefault(false);
    BtSearch->setGeometry(896, 8, 80, 28);
    connect(BtSearch, &QPushButton::clicked, this, [this] { BtSearchClick(); });
    Btok = okButton();
    // Replaces the name BOk given by the base class; the button and its connection to accept stay
    // the same.
    Btok->setObjectName(QStringLiteral("Btok"));
    Btok->setGeometry(896, 44, 80, 28);
    BtCancel = cancelButton();
    BtCancel->setObjectName(QStringLiteral("BtCancel"));
    BtCancel->setGeometry(896, 80, 80, 28);

    // Upper area: the attribute ranges. While the grid has the focus the form's key preview is
    // off, so that Enter moves in the grid instead of starting the search.
    FaSelectCustomerAttr1 = new TFaSelectCustomerAttr(dm, this);
    FaSelectCustomerAttr1->setObjectName(QStringLiteral("FaSelectCustomerAttr1"));
    FaSelectCustomerAttr1->setGeometry(4, 4, 440, 196);
    FaSelectCustomerAttr1->routeKeyPreview(keyPreview());

    // Filter panel.
    auto makeBox = [this](const QString &labelName, const QString &caption, const QString &name,
                          int left, int top, int width) {
        // The label starts at `left` and the box 112 further right. For the customer name, 452 +
        // 112 = 564, and with a width of 320 the box ends at 884, just short of the buttons at
        // 896. The label sits 3 lower to centre its height of 16 on the box's 22.
        auto *label = new QLabel(caption, this);
        label->setObjectName(labelName);
        label->setGeometry(left, top + 3, 110, 16);
        auto *edit = new platform::ui::DbEdit(this);
        edit->setObjectName(name);
        edit->setMaxLength(BoxLength);
        edit->setGeometry(left + 112, top, width, 22);
        return std::pair {label, edit};
    };
    std::tie(Label2, CustomerCode) = makeBox(QStringLiteral("Label2"), QStringLiteral("รหัสลูกค้า"),
                                             QStringLiteral("CustomerCode"), 452, 4, 140);
    std::tie(Label3, PhoneNo) = makeBox(QStringLiteral("Label3"), QStringLiteral("โทรศัพท์"),
                                        QStringLiteral("PhoneNo"), 452, 31, 200);
    std::tie(LFax, Fax) = makeBox(QStringLiteral("LFax"), QStringLiteral("แฟกซ์"),
                                  QStringLiteral("Fax"), 452, 58, 200);
    std::tie(Name, CustomerName) = makeBox(QStringLiteral("Name"), QStringLiteral("ชื่อลูกค้า (ไทย)"),
                                           QStringLiteral("CustomerName"), 452, 85, 320);
    std::tie(Label1, CustomerNameEng)
        = makeBox(QStringLiteral("Label1"), QStringLiteral("ชื่อลูกค้า (อังกฤษ)"),
                  QStringLiteral("CustomerNameEng"), 452, 112, 320);
    CustomerName->onExit = [this] { CustomerNameExit(); };

    FaGetSalesman1 = new TFaGetSalesman(dm, this);
    FaGetSalesman1->setObjectName(QStringLiteral("FaGetSalesman1"));
    FaGetSalesman1->setGeometry(452, 140, 432, 26);
    FaGetSalesman1->setDisplayOnly(&QNull, QStringLiteral("SalesId"), true);
    FaGetProvince1 = new TFaGetProvince(dm, this);
    FaGetProvince1->setObjectName(QStringLiteral("FaGetProvince1"));
    FaGetProvince1->setGeometry(452, 170, 432, 26);
    FaGetProvince1->setDisplayOnly(&QNull, QStringLiteral("ProvinceId"), true);

    // Result grid.
    grid()->setGeometry(4, 204, 886, 245);
    // The order matters: setEnglishCaptions assigns its titles by position. The mixed case of
    // PhoneNO and FaxNO does no harm, as sortForField compares in upper case.
    grid()->setColumns({{QStringLiteral("Name"), QStringLiteral("ชื่อลูกค้า (ไทย)"), 143},
                        {QStringLiteral("Code"), QStringLiteral("รหัส")},
                        {QStringLiteral("SalesName"), QStringLiteral("นักงานขาย"), 107},
                        {QStringLiteral("Description"), QStringLiteral("ที่อยู่-จังหวัด"), 314},
                        {QStringLiteral("NameEng"), QStringLiteral("ชื่อลูกค้า (อังกฤษ)"), 126},
                        {QStringLiteral("PhoneNO"), QStringLiteral("โทรศัพท์"), 84},
                        {QStringLiteral("FaxNO"), QStringLiteral("แฟกซ์"), 82}});
    grid()->onTitleClick = [this](const QString &field) { ListDataTitleClick(field); };
    grid()->onDblClick = [this] { accept(); };

    keyPreview()->onKeyPress = [](QChar &ch) {
        if (ch == QLatin1Char('\r'))
            ch = QChar(); // edits do not beep on Enter
    };

    // Each pair starts with the widget that ended the one before. Qt builds the chain in the order
    // of the calls, so they must not be rearranged.
    setTabOrder(FaSelectCustomerAttr1->grid(), CustomerCode);
    setTabOrder(CustomerCode, PhoneNo);
    setTabOrder(PhoneNo, Fax);
    setTabOrder(Fax, CustomerName);
    setTabOrder(CustomerName, CustomerNameEng);
    setTabOrder(CustomerNameEng, grid());
}

TF_SearchCustomer::~TF_SearchCustomer()
{
    // Only the dialog the global points to may clear it; another instance, such as the head-office
    // one, leaves it alone. SearchCustomerOnce relies on this after its deletes.
    if (F_SearchCustomer == this)
        F_SearchCustomer = nullptr;
}

bool TF_SearchCustomer::madeWith(const TDM &dm, const TDMConfig &config) const
{
    // keptDialog calls this overload with both modules. As in the base class, the configuration
    // must still be alive before its address counts, since a new one could occupy the same place.
    return CodeListDialog::madeWith(dm) && m_configAlive && &m_config == &config;
}

customersearch::CustomerSort &TF_SearchCustomer::sortKey()
{
    // A function-local static, so the key belongs to no single dialog and survives its deletion.
    // The reference lets callers assign to it.
    static customersearch::CustomerSort key = customersearch::CustomerSort::Code;
    return key;
}

platform::db::Connection &TF_SearchCustomer::connection() const
{
    return QSearch.connection();
}

void TF_SearchCustomer::setEnglishCaptions()
{
    Label2->setText(QStringLiteral("Customer"));
    Label3->setText(QStringLiteral("Phone"));
    Name->setText(QStringLiteral("ThaiName"));
    Label1->setText(QStringLiteral("EngName"));
    FaGetSalesman1->Label21->setText(QStringLiteral("SalesPerson"));
    FaGetProvince1->Label2->setText(QStringLiteral("Province"));
    FaSelectCustomerAttr1->setEnglishTitles();
    // Titles are matched to columns by position and must follow the column order set in the
    // constructor. The loop below stops at the shorter list and leaves any further column as it
    // is.
    const QStringList titles {QStringLiteral("Thai Name"), QStringLiteral("Code"),
                              QStringLiteral("Sales"), QStringLiteral("Address"),
                              QStringLiteral("Eng Name")};
    // Works on a copy and hands it back through setColumns, so that fields and widths are retained
    // and only the titles change.
    QVector<platform::ui::GridColumn> columns = grid()->dataModel()->columns();
    for (int i = 0; i < titles.size() && i < columns.size(); ++i)
        columns[i].title = titles.at(i);
    grid()->setColumns(columns);
    BtSearch->setText(QStringLiteral("Search"));
    Btok->setText(QStringLiteral("Choose"));
    BtCancel->setText(QStringLiteral("Cancel"));
}

void TF_SearchCustomer::FormShow()
{
    if (!m_config.ThaiLanguage)
        setEnglishCaptions();
    currentSortKey() = customersearch::CustomerSort::Code;

    // Every range typed before is gone, and the holder starts a fresh row.
    QNull.close();
    FaSelectCustomerAttr1->reopenGroups();
    QNull.open();
    QNull.edit();

    // A kept dialog must not show the rows of its previous run; the grid stays empty until the
    // user asks for a search.
    QSearch.close();
    CustomerName->setFocus();

    // The configuration query is opened once and left open, so later shows read the same rows
    // without asking the database again.
    if (!dm().QConfig.isActive())
        dm().QConfig.open();
    if (dm().QConfig.asString(data::config::ShowLastSearch) == QLatin1String("Y"))
        CustomerName->setText(dm().LastCustomerName);
    else
        CustomerName->clear();
}

void TF_SearchCustomer::CustomerNameExit()
{
    // Stored as typed, whatever the setting; FormShow decides whether the text is offered again.
    dm().LastCustomerName = CustomerName->text();
}

customersearch::CustomerFilter TF_SearchCustomer::filter()
{
    customersearch::CustomerFilter f;
    f.code = CustomerCode->text();
    f.phone = PhoneNo->text();
    f.fax = Fax->text();
    f.name = CustomerName->text();
    f.nameEng = CustomerNameEng->text();
    f.salesmanCode = FaGetSalesman1->Salesman->code();
    f.provinceCode = FaGetProvince1->Province->code();
    f.showBlocked = ShowBlocked;
    // C is the alias customerSearch gives to Customer. Renaming it there would break these
    // conditions.
    const attrrange::RangeConditions ranges
        = FaSelectCustomerAttr1->rangeConditions(QStringLiteral("C.Id"));
    if (!ranges.isEmpty()) {
        // Every row's range must hold.
        f.conditions.append({QStringLiteral("(") + ranges.conditions.join(QStringLiteral(" And "))
                                 + QStringLiteral(")"),
                             ranges.params});
    }
    // The filter takes the key as it stands now, so a title click has to set it before the search
    // starts.
    f.sort = currentSortKey();
    return f;
}

void TF_SearchCustomer::BtSearchClick()
{
    // Enter starts a search without the focus leaving the name box, so its exit handler may not
    // have run; the name is stored here explicitly.
    CustomerNameExit();
    QSearch.close();
    // With rows the focus moves to the grid, where the next Enter chooses the current row. Without
    // rows it stays where it is, so the user can correct the text and Enter searches again.
    if (runQuery(customersearch::customerSearch(filter(), connection().dialect())))
        grid()->setFocus();
}

void TF_SearchCustomer::ListDataTitleClick(const QString &field)
{
    // sortForField writes the new key straight through the reference. For an unknown field nothing
    // is written and no search runs.
    if (customersearch::sortForField(field, currentSortKey()))
        BtSearchClick();
}

void TF_SearchCustomer::FormClose(int &result)
{
    // Accepting an empty grid gives empty outputs but leaves `result` as Accepted. The rows can be
    // read here because the base class closes QSearch only after this call.
    if (result == Accepted && hasRows()) {
        ReturnCode = currentText(QStringLiteral("CODE"));
        ReturnName = currentText(QStringLiteral("Name"));
    } else {
        ReturnCode.clear();
        ReturnName.clear();
    }
    // Discards the ids held in the edited row; FormShow opens a fresh one.
    QNull.close();
}

// --- the head-office dialog ------------------------------------------------------------------

TF_SearchCustomerPos::TF_SearchCustomerPos(TDM &dm, TDMConfig &config, QWidget *parent)
    : TF_SearchCustomer(dm, config, parent)
{
    setObjectName(QStringLiteral("F_SearchCustomerPos"));
    // Routes the province button through a method of this dialog, which passes the click back to
    // the frame's own search.
    FaGetProvince1->BtSearchShipProvince->onClick
        = [this] { FaGetProvince1BtSearchShipProvinceClick(); };
}

void TF_SearchCustomerPos::FaGetProvince1BtSearchShipProvinceClick()
{
    FaGetProvince1->BtSearchShipProvinceClick();
}

TF_SearchCustomerPos::~TF_SearchCustomerPos()
{
    if (F_SearchCustomerPos == this)
        F_SearchCustomerPos = nullptr;
}

customersearch::CustomerSort &TF_SearchCustomerPos::sortKey()
{
    // A static of its own, so sorting in the head-office dialog does not disturb the order used by
    // the other one.
    static customersearch::CustomerSort key = customersearch::CustomerSort::Code;
    return key;
}

void TF_SearchCustomerPos::useConnection(platform::db::Connection &connection)
{
    // Belongs before the dialog is shown, since FormShow is what reopens QNull and the attribute
    // groups.
    QSearch.setConnection(connection);
    QNull.setConnection(connection);
    FaGetSalesman1->QSalesman.setConnection(connection);
    platform::db::Query &groups = FaSelectCustomerAttr1->groups();
    groups.setConnection(connection);
    // The group query's text depends on the backend and must be rebuilt after the switch. The
    // customer query needs no such step, because BtSearchClick takes the dialect from QSearch's
    // connection at each search.
    groups.sql() = attrrange::groupQuerySql(attrrange::ItemKind::Customer, connection.dialect());
}

// --- the openers -------------------------------------------------------------------------------

CustomerChoice RunCustomerSearch(TF_SearchCustomer &dialog)
{
    // After a Cancel the code and name stay empty. An accepted choice can have an empty code too,
    // when the grid had no rows, so `accepted` alone does not prove that a customer was picked.
    CustomerChoice choice;
    choice.accepted = platform::ui::ModalRunner::run(dialog) == QDialog::Accepted;
    if (choice.accepted) {
        choice.code = dialog.ReturnCode;
        choice.name = dialog.ReturnName;
    }
    return choice;
}

CustomerChoice SearchCustomerOnce(TDM &dm, TDMConfig &config)
{
    // Frees an instance left by SearchCustomerKept, which shares this pointer; deleting a null
    // pointer does nothing.
    delete F_SearchCustomer;
    F_SearchCustomer = new TF_SearchCustomer(dm, config);
    F_SearchCustomer->ShowBlocked = false;
    CustomerChoice choice;
    // The dialog is freed on both ways out, and an exception continues to the caller. The choice
    // holds its own copies of the texts and stays valid after the delete.
    try {
        choice = RunCustomerSearch(*F_SearchCustomer);
    } catch (...) {
        delete F_SearchCustomer;
        throw;
    }
    delete F_SearchCustomer;
    return choice;
}

CustomerChoice SearchCustomerKept(TDM &dm, TDMConfig &config)
{
    // The dialog stays alive after the run for the next opener, until other modules are passed or
    // SearchCustomerOnce deletes it.
    return RunCustomerSearch(keptDialog(F_SearchCustomer, dm, config));
}

TF_SearchCustomerPos &CustomerSearchPos(TDM &dm, TDMConfig &config)
{
    // Returns the dialog without running it, so the caller can first set it up, for instance with
    // useConnection, and then pass it to RunCustomerSearch.
    return keptDialog(F_SearchCustomerPos, dm, config);
}
