#pragma once

#include "forms/base/Fr_Search.h"

// The open work orders of one product, read-only, with the totals of ordered, finished and
// still open quantities in the product's smallest unit. The opener sets DetailProductCode and
// shows the view; it hands nothing back. Esc, the Close button and Enter in the grid close it.
class TFrPreviewDetailMfg : public TFrSearch
{
    Q_OBJECT

public:
    TFrPreviewDetailMfg(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    QString DetailProductCode;

    QLabel *LbGetProdDesc;
    QFrame *PanelBottom;
    QLabel *LbSum01;
    QLabel *LbSum02;
    QLabel *LbSum03;
    platform::db::Query QGetProdDesc;

    void FormShow() override;
    void BtSearchClick() override {}
    bool FormClose(int &result) override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift) override;
    void DgSearchDblClick() override {}
    void DgSearchGetCellParams(int, const QString &, bool, platform::ui::CellParams &) override {}
    void DgSearchTitleBtnClick(const QString &) override {}
    void DgSearchMouseDown(Qt::MouseButton, Qt::MouseButtons, Qt::KeyboardModifiers) override {}
};
