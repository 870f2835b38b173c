/*
 * Shows the open work orders of the product in DetailProductCode and adds up their quantities. The
 * constructor builds a heading above and a strip of totals below the widgets inherited from the
 * base search dialog. FormShow then does all the loading, because the inherited search controls
 * are hidden. It reads the product description first and the orders second, and the description
 * query stays open until the unit name has been taken from it for the totals. FormClose empties
 * ReturnValue and rejects, so the opener gets no choice back.
 */
#include "Fr_PreviewDetailMfg.h"

#include "ProductSearchSql.h"

#include "data/U_DM.h"
#include "platform/ui/Colors.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

platform::ui::GridColumn column(const char *field, const char *title, int width)
{
    platform::ui::GridColumn c;
    c.field = QLatin1String(field);
    c.title = QString::fromUtf8(title);
    c.width = width;
    return c;
}

} // namespace

TFrPreviewDetailMfg::TFrPreviewDetailMfg(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrSearch(dm, config, parent)
    , QGetProdDesc(dm.DMdata)
{
    setObjectName(QStringLiteral("FrPreviewDetailMfg"));
    setWindowTitle(QStringLiteral("รายละเอียดการสั่งผลิด"));
    resize(881, 418);
    // The totals walk every row: the whole result is read at once.
    QSearch.setIncremental(false);

    // The cast is unchecked: the base constructor must have installed a QVBoxLayout, because
    // insertWidget below needs one.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    LbGetProdDesc = new QLabel(this);
    LbGetProdDesc->setObjectName(QStringLiteral("LbGetProdDesc"));
    QFont big = LbGetProdDesc->font();
    big.setPointSize(14);
    big.setBold(true);
    LbGetProdDesc->setFont(big);
    QPalette blue = LbGetProdDesc->palette();
    blue.setColor(QPalette::WindowText, platform::ui::clBlue);
    LbGetProdDesc->setPalette(blue);
    LbGetProdDesc->setContentsMargins(8, 4, 8, 4);
    layout->insertWidget(0, LbGetProdDesc);

    PanelBottom = new QFrame(this);
    PanelBottom->setObjectName(QStringLiteral("PanelBottom"));
    PanelBottom->setFrameShape(QFrame::Panel);
    auto *bottom = new QHBoxLayout(PanelBottom);
    bottom->setContentsMargins(6, 2, 6, 2);
    bottom->addStretch(1);
    // The totals have a fixed width and follow a stretch, so they stay together at the right edge
    // when the window grows.
    auto makeTotal = [this, bottom](const char *name) {
        auto *l = new QLabel(PanelBottom);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFixedWidth(200);
        bottom->addWidget(l);
        return l;
    };
    LbSum01 = makeTotal("LbSum01");
    LbSum02 = makeTotal("LbSum02");
    LbSum03 = makeTotal("LbSum03");
    layout->addWidget(PanelBottom);

    // The field names must match the columns returned by openWorkOrders; the last three are also
    // the ones FormShow sums.
    DgSearch->setColumns({column("WorkDate", "วันที่สั่งผลิต", 76),
                          column("WorkOrderNo", "เลขที่สั่งผลิต", 128),
                          column("sono", "เลขที่สั่งขาย", 122),
                          column("CusCode", "รหัสลูกค้า", 85),
                          column("CusName", "ชื่อลูกค้า", 214),
                          column("WorkQnty", "จำนวนสั่งผลิต", 73),
                          column("FinishedQnty", "จำนวนผลิตเสร็จ", 81),
                          column("WorkQntyOnHand", "จำนวนคงค้าง", 71)});
}

void TFrPreviewDetailMfg::FormShow()
{
    TFrSearch::FormShow();
    LbSum01->clear();
    LbSum02->clear();
    LbSum03->clear();
    DgSearch->setHintLines({});
    DgSearch->setToolTip(QString());
    for (QWidget *w : std::initializer_list<QWidget *> {Label3, Code, BtSearch, BtOk})
        w->hide();
    BtCancel->setText(QStringLiteral("Close"));

    // The same trimmed code is bound in both queries, so the heading and the orders always concern
    // one product.
    const QString code = DetailProductCode.trimmed();
    const productsearch::Query desc = productsearch::productDescription(code, dm().DMdata.dialect());
    QGetProdDesc.close();
    QGetProdDesc.sql() = desc.sql;
    QGetProdDesc.setParam(QStringLiteral("GetProdCode"), code);
    QGetProdDesc.open();
    // A code without a product row gives an empty heading, but its orders are still looked up and
    // listed below.
    if (QGetProdDesc.isEmpty())
        LbGetProdDesc->clear();
    else
        LbGetProdDesc->setText(QStringLiteral("รหัสสินค้า : ")
                               + QGetProdDesc.asString(QStringLiteral("Code")).trimmed()
                               + QStringLiteral("   ชื่อสินค้า : ")
                               + QGetProdDesc.asString(QStringLiteral("ThaiName")).trimmed());

    const productsearch::Query orders = productsearch::openWorkOrders(code);
    QSearch.close();
    QSearch.sql() = orders.sql;
    QSearch.setParam(QStringLiteral("GetProdCode"), code);
    QSearch.open();
    // The unit has to be read before QGetProdDesc is closed at the end of this method. Without a
    // product row the totals carry no unit.
    const QString unit = QGetProdDesc.isEmpty()
                             ? QString()
                             : QGetProdDesc.asString(QStringLiteral("UnitName")).trimmed();
    // A null quantity converts to 0 and adds nothing: rows of 10, null and 5 give 15. With no rows
    // the totals are built from 0.
    double ordered = 0, finished = 0, open = 0;
    for (int r = 0; r < QSearch.rowCount(); ++r) {
        ordered += QSearch.value(r, QStringLiteral("WorkQnty")).toDouble();
        finished += QSearch.value(r, QStringLiteral("FinishedQnty")).toDouble();
        open += QSearch.value(r, QStringLiteral("WorkQntyOnHand")).toDouble();
    }
    auto total = [&unit](const QString &caption, double value) {
        return caption + productsearch::totalText(value) + QLatin1Char(' ') + unit;
    };
    LbSum01->setText(total(QStringLiteral("จำนวนสั่งผลิต รวม : "), ordered));
    LbSum02->setText(total(QStringLiteral("จำนวนผลิตเสร็จ รวม : "), finished));
    LbSum03->setText(total(QStringLiteral("จำนวนคงค้าง รวม : "), open));
    if (!QSearch.isEmpty())
        QSearch.first();
    QGetProdDesc.close();
    DgSearch->setFocus(Qt::OtherFocusReason);
}

bool TFrPreviewDetailMfg::FormClose(int &result)
{
    ReturnValue.clear();
    result = QDialog::Rejected;
    return true;
}

// The base handler is not called, so its key handling does not apply in this view. Setting key to
// 0 after done marks the key as used.
void TFrPreviewDetailMfg::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    // Enter anywhere closes the view as Esc does; there is nothing to search or choose.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        done(QDialog::Rejected);
        key = 0;
    }
}
