#pragma once

#include "AttrCodeSearch.h"

// Search of a customer attribute code within one attribute group (AttrGroupId, set by the
// opener). Every change of the text searches again; after show the grid takes the focus when
// the group has codes.
class TFrSearchCusAttrCode : public AttrCodeSearch
{
    Q_OBJECT

public:
    explicit TFrSearchCusAttrCode(TDM &dm, QWidget *parent = nullptr);
    static AttrCodeSearchSettings settings();
};
