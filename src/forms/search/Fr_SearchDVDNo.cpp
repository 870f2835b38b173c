/*
 * Searches SupplyingHd by DVDNo through the base dialog, with the statement kept as lines in
 * QSearch. The condition and its bound value come from two free functions that belong together,
 * since the condition ends with the escape clause the pattern relies on. Each search rewrites only
 * the condition line, so the other lines, the sort included, stay as they are.
 */
#include "Fr_SearchDVDNo.h"

#include "data/ColumnSizes.h"
#include "platform/db/Like.h"

QString DVDNoConditionLine()
{
    return QStringLiteral("WHERE H.DVDNo LIKE :Code") + platform::db::likeEscape();
}

QString DVDNoPattern(const QString &typed)
{
    // Typing " 12 " binds %12%, which finds the number wherever it contains 12.
    return platform::db::likePattern(typed.trimmed(), platform::db::LikeMatch::Contains,
                                     columns::DVDNo);
}

TFrSearchDVDNo::TFrSearchDVDNo(TDM &dm, TDMConfig &config, QWidget *parent)
    : TFrSearch(dm, config, parent)
{
    setObjectName(QStringLiteral("FrSearchDVDNo"));
    setWindowTitle(QStringLiteral("ค้นหาเลขที่ DVD"));
    QSearch.sql() = {
        QStringLiteral("SELECT H.Id, H.DVDNo, H.SupplyingDate, H.DelFlag"),
        QStringLiteral("FROM SupplyingHd H"),
        DVDNoConditionLine(),
        QStringLiteral("Order By H.DVDNo Desc"),
    };
    platform::ui::GridColumn number;
    number.field = QStringLiteral("DVDNo");
    number.title = QStringLiteral("เลขที่");
    number.width = 100;
    number.titleAlignment = Qt::AlignRight | Qt::AlignVCenter;
    platform::ui::GridColumn date;
    date.field = QStringLiteral("SupplyingDate");
    date.title = QStringLiteral("วันที่");
    date.width = 80;
    DgSearch->setColumns({number, date});
}

void TFrSearchDVDNo::FormShow()
{
    TFrSearch::FormShow();
    QSearch.close();
    ReturnField = QStringLiteral("DVDNo");
}

void TFrSearchDVDNo::BtSearchClick()
{
    BtSearch->setFocus(Qt::OtherFocusReason);
    QSearch.close();
    // Index 2 is the WHERE line of the statement set in the constructor; a line added before it
    // there must shift this index.
    QSearch.sql()[2] = DVDNoConditionLine();
    QSearch.setParam(QStringLiteral("Code"), DVDNoPattern(Code->text()));
    TFrSearch::BtSearchClick();
}
