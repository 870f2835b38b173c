#pragma once

#include "CodeListDialog.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

class QComboBox;
class QLabel;
class QPushButton;

namespace platform::ui {
class DbEdit;
}

// Search of a product type (Misc group "PTYPE") by code (begins with) and name (begins with or
// contains). Nothing is listed until the user searches. An OK on an empty list becomes a
// Cancel. The window placement and the grid's column widths are kept in "XQV.INI" in the
// working directory, section "SEARCHPRODUCTTYPE", and restored when the dialog is created.
class TFrSearchProductType : public CodeListDialog
{
    Q_OBJECT

public:
    explicit TFrSearchProductType(TDM &dm, QWidget *parent = nullptr);
    ~TFrSearchProductType() override;

    QString ReturnCode;

    QLabel *LbCode;
    platform::ui::DbEdit *Code;
    QComboBox *SearchMethod;
    QLabel *LbName;
    platform::ui::DbEdit *Name;
    QPushButton *BtSearch;

    void BtSearchClick();
    void DgSearchTitleBtnClick(const QString &field);

    // The program-wide sort key: the code at first, kept across shows.
    static codesearch::ProductTypeSort &sortKey();
    static QString iniFileName();
    static QString iniSection() { return QStringLiteral("SEARCHPRODUCTTYPE"); }

protected:
    void FormShow() override;
    void FormClose(int &result) override;
    void runSearch() override { BtSearchClick(); }
    void resizeEvent(QResizeEvent *event) override;

private:
    void restorePlacement();
    void savePlacement();
};

// The window placement read from XQV.INI (values as written there, any size) when it can be
// kept: the whole window inside one of `screens` (their available areas) and at least `minimum`
// in size; otherwise nothing, and the dialog keeps its designed placement. A file written by
// hand or by another program can hold anything.
std::optional<QRect> keptPlacement(qint64 left, qint64 top, qint64 width, qint64 height,
                                   const QSize &minimum, const QList<QRect> &screens);

// Created on first use by the product-type range frame and kept for the rest of the run.
extern TFrSearchProductType *FrSearchProductType;
// The kept instance, created when there is none or when it was made with another data module
// (see keptDialog).
TFrSearchProductType &keptProductTypeSearch(TDM &dm);
