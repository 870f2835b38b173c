/*
 * Sets up the work-order search on top of TFrSearch by adding a finished-product input to the
 * base's header, supplying the SQL text and laying out the grid columns. For each search,
 * BtSearchClick replaces one line of that SQL with a condition built from the two inputs and binds
 * its parameters before the base class carries on. The lines of the statement must therefore keep
 * their places, or the condition would overwrite another part of it.
 */
#include "Fr_SearchWorkorder.h"

#include "CodeSearchSql.h"

#include <QHBoxLayout>

namespace {

platform::ui::GridColumn column(const char *field, const QString &title, int width,
                                Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    platform::ui::GridColumn c;
    c.field = QLatin1String(field);
    c.title = title;
    c.width = width;
    c.titleAlignment = titleAlignment;
    return c;
}

void underline(QLabel *label)
{
    // The change is made on a copy of the label's own font, so its family and size stay.
    QFont f = label->font();
    f.setUnderline(true);
    label->setFont(f);
}

} // namespace

TFrSearchWorkorder::TFrSearchWorkorder(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrSearch(dm, config, parent)
{
    setObjectName(QStringLiteral("FrSearchWorkorder"));
    setWindowTitle(QStringLiteral("ค้นหาสั่งผลิต"));
    resize(742, 330);
    Label3->setText(QStringLiteral("เลขที่ใบสั่งผลิต"));
    underline(Label3);

    LbFinishedGood = new QLabel(QStringLiteral("รหัสหรือชื่อ สินค้าสำเร็จรูป"), PanelHeader);
    LbFinishedGood->setObjectName(QStringLiteral("LbFinishedGood"));
    underline(LbFinishedGood);
    FinishedGood = new platform::ui::DbEdit(PanelHeader);
    FinishedGood->setObjectName(QStringLiteral("FinishedGood"));
    FinishedGood->setUpperCase(true);
    // The cast is unchecked and relies on the base having given PanelHeader a QHBoxLayout that
    // holds Code. With Code at index 1, the label goes to 2 and the input to 3, where its stretch
    // of 1 lets it take spare width.
    auto *header = static_cast<QHBoxLayout *>(PanelHeader->layout());
    const int after = header->indexOf(Code) + 1;
    header->insertWidget(after, LbFinishedGood);
    header->insertWidget(after + 1, FinishedGood, 1);
    setTabOrder(Code, FinishedGood);

    QSearch.sql() = codesearch::workOrderSearchSql();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    const Qt::Alignment centre = Qt::AlignCenter;
    DgSearch->setColumns({column("WorkOrderNo", QStringLiteral("เลขที่เอกสาร"), 120, right),
                          column("WorkDate", QStringLiteral("วันที่ออกเอกสาร"), 100, centre),
                          column("BomCode", QStringLiteral("รหัส BOM"), 100, right),
                          column("Approved", QStringLiteral("อนุมัติ"), 0),
                          column("ProductCode", QStringLiteral("รหัสสินค้าสำเร็จรูป"), 100, right),
                          column("Quantity", QStringLiteral("จำนวนสั่งผลิต"), 80, centre),
                          column("CustomerName", QStringLiteral("รายชื่อลูกค้า"), 200),
                          column("CustomerCode", QStringLiteral("รหัสลูกค้า"), 100, centre),
                          column("ProductName", QStringLiteral("รายชื่อสินค้าสำเร็จรูป"), 200),
                          column("FinishDate", QStringLiteral("กำหนดเสร็จ"), 100),
                          column("ModelName", QStringLiteral("รุ่นสินค้า"), 150)});
}

void TFrSearchWorkorder::FormShow()
{
    // The base runs first, so the table, return field and focus set below are the ones that stand.
    TFrSearch::FormShow();
    TableName = QStringLiteral("WorkOrderHd");
    ReturnField = QStringLiteral("WorkOrderNo");
    Code->clear();
    Code->setFocus(Qt::OtherFocusReason);
}

void TFrSearchWorkorder::BtSearchClick()
{
    QSearch.close();
    const codesearch::ConditionLine c
        = codesearch::workOrderCondition(Code->text(), FinishedGood->text());
    // The line is assigned, not appended, so repeated searches do not pile up conditions. Old
    // parameters are then dropped, leaving only those the new line names.
    QSearch.sql()[codesearch::WorkOrderConditionLine] = c.line;
    QSearch.clearParams();
    for (auto it = c.params.begin(); it != c.params.end(); ++it)
        QSearch.setParam(it.key(), it.value());
    TFrSearch::BtSearchClick();
}
