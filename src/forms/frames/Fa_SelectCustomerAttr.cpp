/*
 * Configures the attribute range grid for customers and answers its request for a code with a
 * dialog that is created at the first pick and then reused.
 */
#include "Fa_SelectCustomerAttr.h"

#include "forms/search/Fr_SearchCusAttrCode.h"
#include "platform/ui/ModalRunner.h"

namespace {

AttrGridSettings customerSettings()
{
    AttrGridSettings s;
    s.kind = attrrange::ItemKind::Customer;
    s.frameName = QStringLiteral("FaSelectCustomerAttr");
    s.gridName = QStringLiteral("DgSelectCusAttr");
    s.queryName = QStringLiteral("QCusAttrGroup");
    s.descriptionTitle = QStringLiteral("คุณสมบัติ");
    s.englishDescriptionTitle = QStringLiteral("Customer Attribute");
    s.descriptionBackground = QPalette::Midlight;
    s.skipDescription = true;
    s.disableWhenEmpty = true;
    return s;
}

} // namespace

TFaSelectCustomerAttr::TFaSelectCustomerAttr(TDM &dm, QWidget *parent)
    : AttrRangeGrid(customerSettings(), dm, parent)
    , QCusAttrGroup(groups())
    , DgSelectCusAttr(grid())
{
}

// Defined here because unique_ptr needs the complete dialog type to delete it, and the header only
// declares that type.
TFaSelectCustomerAttr::~TFaSelectCustomerAttr() = default;

bool TFaSelectCustomerAttr::searchCode(int groupId, QString &code)
{
    if (!m_search)
        m_search = std::make_unique<TFrSearchCusAttrCode>(dm());
    // Set before each run, since the kept dialog still holds the group of the previous pick.
    m_search->AttrGroupId = groupId;
    if (platform::ui::ModalRunner::run(*m_search) != QDialog::Accepted)
        return false;
    code = m_search->ReturnCode;
    return true;
}
