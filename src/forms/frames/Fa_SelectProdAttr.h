#pragma once

#include "AttrRangeGrid.h"

// The product attribute range grid of the product search: the attribute groups of one product
// type (GetType, "P" unless the host sets another), each code picked with a new product
// attribute code search. The host enables and disables the grid itself.
class TFaSelectProdAttr : public AttrRangeGrid
{
    Q_OBJECT

public:
    explicit TFaSelectProdAttr(TDM &dm, QWidget *parent = nullptr);

    platform::db::Query &QProdAttrGroup;
    platform::ui::DbGrid *DgSelectProdAttr;

    // Sets GetType and reads the groups of that type (every range typed before is gone).
    void SetProductType(const QString &type);
    QString ProductType() const;

    void DgSelectProdAttrEnter() { gridEnter(); }
    void DgSelectProdAttrExit() { gridExit(); }
    void DgSelectProdAttrEditButtonClick() { ellipsisClick(); }

protected:
    bool searchCode(int groupId, QString &code) override;
};
