#pragma once

#include "AttrRangeGrid.h"

#include <memory>

class TFrSearchCusAttrCode;

// The customer attribute range grid of the customer searches: every customer attribute group,
// each code picked with one customer attribute code search that the frame keeps. The
// description column never takes the focus; with no groups the grid is disabled.
class TFaSelectCustomerAttr : public AttrRangeGrid
{
    Q_OBJECT

public:
    explicit TFaSelectCustomerAttr(TDM &dm, QWidget *parent = nullptr);
    ~TFaSelectCustomerAttr() override;

    platform::db::Query &QCusAttrGroup;
    platform::ui::DbGrid *DgSelectCusAttr;

    void DgSelectCusAttrEnter() { gridEnter(); }
    void DgSelectCusAttrExit() { gridExit(); }
    void DgSelectCusAttrEditButtonClick() { ellipsisClick(); }

    // The kept code search (null before the first pick).
    TFrSearchCusAttrCode *codeSearch() const { return m_search.get(); }

protected:
    bool searchCode(int groupId, QString &code) override;

private:
    std::unique_ptr<TFrSearchCusAttrCode> m_search;
};
