/*
 * Sets up the shared AttrCodeSearch dialog for product attributes, with settings() handed to the
 * base by the constructor. It leaves searchOnChange and gridFocusOnShow untouched, so the defaults
 * of AttrCodeSearchSettings apply to both.
 */
#include "Fr_SearchProdAttrCode.h"

AttrCodeSearchSettings TFrSearchProdAttrCode::settings()
{
    AttrCodeSearchSettings s;
    s.objectName = QStringLiteral("FrSearchProdAttrCode");
    s.caption = QStringLiteral("ค้นหาคุณสมบัติสินค้า");
    s.size = {410, 306};
    s.descriptionWidth = 180;
    s.fullWordLeft = 260;
    s.grid = {4, 36, 402, 234};
    s.okButton = {270, 276, 64, 25};
    s.cancelButton = {340, 276, 64, 25};
    s.descriptionColumn = 306;
    s.codeColumn = 78;
    s.query = codesearch::prodAttrCodeSearch;
    return s;
}

TFrSearchProdAttrCode::TFrSearchProdAttrCode(TDM &dm, QWidget *parent)
    : AttrCodeSearch(dm, settings(), parent)
{
}
