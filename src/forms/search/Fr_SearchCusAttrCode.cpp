/*
 * Supplies the texts, geometry and query that turn the shared AttrCodeSearch dialog into the
 * customer attribute search. The constructor passes settings() to the base, so that method is
 * static and needs no finished object.
 */
#include "Fr_SearchCusAttrCode.h"

AttrCodeSearchSettings TFrSearchCusAttrCode::settings()
{
    AttrCodeSearchSettings s;
    s.objectName = QStringLiteral("FrSearchCusAttrCode");
    s.caption = QStringLiteral("ค้นหาคุณสมบัติลูกค้า");
    s.size = {380, 305};
    s.descriptionWidth = 170;
    s.fullWordLeft = 250;
    s.grid = {4, 36, 372, 233};
    s.okButton = {240, 275, 64, 25};
    s.cancelButton = {310, 275, 64, 25};
    s.descriptionColumn = 273;
    s.codeColumn = 80;
    s.query = codesearch::cusAttrCodeSearch;
    s.searchOnChange = true;
    s.gridFocusOnShow = true;
    return s;
}

TFrSearchCusAttrCode::TFrSearchCusAttrCode(TDM &dm, QWidget *parent)
    : AttrCodeSearch(dm, settings(), parent)
{
}
