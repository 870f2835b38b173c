#pragma once

#include "AttrCodeSearch.h"

// Search of a product attribute code within one attribute group (AttrGroupId, set by the
// opener). The text box keeps the focus after show; Enter searches.
class TFrSearchProdAttrCode : public AttrCodeSearch
{
    Q_OBJECT

public:
    explicit TFrSearchProdAttrCode(TDM &dm, QWidget *parent = nullptr);
    static AttrCodeSearchSettings settings();
};
