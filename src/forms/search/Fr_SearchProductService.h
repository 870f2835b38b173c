#pragma once

#include "ProductSearchSql.h"

#include "forms/base/Fr_Search.h"
#include "platform/db/DataSet.h"

#include <optional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QMenu;
class QRadioButton;
class QStatusBar;
class TFaSelectProdAttr;

namespace platform::ui {
class SpeedButton;
class TKIdLookup;
} // namespace platform::ui

// The grid columns of layout `variant` (Config.SearchProductNo); none for a value without a
// layout of its own (the grid then keeps the columns it had).
std::optional<QVector<platform::ui::GridColumn>> productGridColumns(int variant);

// The product search: finds a product or service by code, name, product kind, type and group,
// size and product attributes, in the layout and query the company's settings choose, shows the
// current product's picture on request (F12) and, in the production layouts, opens the open work
// orders of the current product from the grid's popup menu. The opener sets ProductKind before
// each showing and reads ReturnValue (the chosen product's code) after an OK. The dialog is
// made to be created once and kept: between showings it keeps its size boxes.
class TFrSearchProductService : public TFrSearch
{
    Q_OBJECT

public:
    TFrSearchProductService(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
    ~TFrSearchProductService() override;

    // --- public fields ---------------------------------------------------------------------
    QString ProductKind; // "P", "B", "S", "M", "R", "A" or blank for any
    QString MasterCodeFilter; // "N" when blank
    bool ShowBlocked = false;
    QString PictureFolder; // set at show time

    // --- components ------------------------------------------------------------------------
    QFrame *PanelTop;
    TFaSelectProdAttr *FaSelectProdAttr1;
    QLabel *LbProductType;
    QGroupBox *SelectProductType;
    QList<QRadioButton *> SelectProductTypeItems;
    QLabel *Name;
    QComboBox *SearchMethod;
    platform::ui::DbEdit *ProductName;
    QLabel *LbPType;
    platform::ui::TKIdLookup *PType;
    platform::ui::SpeedButton *BtSearchPType;
    QLabel *PTypeDesc;
    QLabel *LbPGroup;
    platform::ui::TKIdLookup *PGroup;
    platform::ui::SpeedButton *BtSearchPGroup;
    QLabel *PGroupDesc;
    QLabel *LbSizeW;
    QLabel *LbSizeL;
    QLabel *LbSizeH;
    platform::ui::DbEdit *Size_W;
    platform::ui::DbEdit *Size_L;
    platform::ui::DbEdit *Size_H;
    QFrame *HidePanel;
    QLabel *ProductImage;
    QStatusBar *StatusBar1;
    QMenu *PopupMenu1;
    QAction *N1;
    platform::db::DataSet MData; // PType
    platform::db::DataSet MData2; // PGroup

    // The selected radio item (None when no item is selected).
    productsearch::KindItem selectedKind() const;
    // The search as the inputs stand now.
    productsearch::Input searchInput();

    // --- handlers --------------------------------------------------------------------------
    void FormShow() override;
    void BtSearchClick() override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void SelectProductTypeClick(productsearch::KindItem item);
    void BtSearchPTypeClick();
    void BtSearchPGroupClick();
    void ProductNameExit();
    void ProductNameKeyDown(int &key);
    void DSearchDataChange();
    void N1Click();

private:
    void selectKind(productsearch::KindItem item);
    // Closes the attribute groups, clears the result, reopens the groups of `productKind`.
    void renewAttributes(const QString &productKind);
    void restoreProductName();
    int variant() const;

    bool m_hasPopup = false;
};
