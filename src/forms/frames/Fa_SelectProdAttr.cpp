/*
 * Configures the attribute range grid for products and limits its groups to one product type. That
 * type is held only as the query's GetType parameter, which the setter writes and the getter reads
 * back.
 */
#include "Fa_SelectProdAttr.h"

#include "forms/search/Fr_SearchProdAttrCode.h"
#include "platform/ui/ModalRunner.h"

namespace {

AttrGridSettings prodSettings()
{
    AttrGridSettings s;
    s.kind = attrrange::ItemKind::Product;
    s.frameName = QStringLiteral("FaSelectProdAttr");
    s.gridName = QStringLiteral("DgSelectProdAttr");
    s.queryName = QStringLiteral("QProdAttrGroup");
    s.descriptionTitle = QStringLiteral("คุณสมบัติสินค้า");
    s.englishDescriptionTitle = QStringLiteral("Product Attribute");
    s.descriptionBackground = QPalette::Button;
    return s;
}

} // namespace

TFaSelectProdAttr::TFaSelectProdAttr(TDM &dm, QWidget *parent)
    : AttrRangeGrid(prodSettings(), dm, parent)
    , QProdAttrGroup(groups())
    , DgSelectProdAttr(grid())
{
    // Gives ProductType() a value before a host has chosen one.
    QProdAttrGroup.setParam(QStringLiteral("GetType"), QStringLiteral("P"));
}

void TFaSelectProdAttr::SetProductType(const QString &type)
{
    // The parameter has to be in place before the groups are reopened, or they would be read for
    // the previous type.
    QProdAttrGroup.setParam(QStringLiteral("GetType"), type);
    reopenGroups();
}

QString TFaSelectProdAttr::ProductType() const
{
    return QProdAttrGroup.param(QStringLiteral("GetType")).toString();
}

bool TFaSelectProdAttr::searchCode(int groupId, QString &code)
{
    // A new search for every pick.
    TFrSearchProdAttrCode dialog(dm(), window());
    dialog.AttrGroupId = groupId;
    if (platform::ui::ModalRunner::run(dialog) != QDialog::Accepted)
        return false;
    // `code` is written only after an accepted pick, and copied before the local dialog is
    // destroyed.
    code = dialog.ReturnCode;
    return true;
}
