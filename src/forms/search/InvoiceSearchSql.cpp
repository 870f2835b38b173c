/*
 * Turns the boxes of the invoice dialog into one SQL statement with named parameters, and derives
 * the sub-type codes from the codes of the numbering series. The statement is a list of text
 * entries whose positions matter to the dialog, so the conditions are gathered in one string and
 * added as a single entry. Texts from the user go into the parameter map, while fixed column names
 * and dialect fragments are spliced into the SQL. Nothing is executed or remembered here.
 */
#include "InvoiceSearchSql.h"

#include "data/ColumnSizes.h"
#include "platform/db/Dialect.h"
#include "platform/db/Like.h"

namespace invoicesearch {

using platform::db::likeEscape;
using platform::db::LikeMatch;
using platform::db::likePattern;

codesearch::SearchQuery invoiceSearch(const InvoiceFilter &filter, const platform::db::Dialect &d)
{
    codesearch::SearchQuery q;
    // The number and date are joined before MAX picks one, so the date shown belongs to the chosen
    // receipt; an invoice without live receipts gets null.
    const QString receipt
        = d.concat({QStringLiteral("R.RcNo"), QStringLiteral("' ( '"),
                    d.dateToText(QStringLiteral("R.RcDate")), QStringLiteral("' )'")});
    // Each << adds one entry: counted from 0, the conditions land at 5 and the order at 6, so a
    // new join belongs inside an existing entry. The Delflag test sits inside the billing
    // sub-select; moved to the WHERE clause it would drop invoices that have no live billing note.
    q.sql << QStringLiteral("SELECT COALESCE(H.Delivery, 'N') AS Delivery, H.Id, H.IvNo, H.IvDate, "
                            "H.Total, H.DelFlag, H.Clear, H.DelRemark, H.Remark, SO.SoNo AS SoNo, "
                            "Q.QuoNo AS QuoNo,")
          << QStringLiteral("C.Code, %1 AS Name, S.Code AS SalesCode, S.Name AS SalesName, "
                            "M.Description AS DepartName, H.Printed, H.ConfirmShipno, B.BiNo, "
                            "B.BiDate, B.GetCheque, (SELECT MAX(%2) FROM Rchd R INNER JOIN Rcdt RD "
                            "ON RD.Rchd = R.Id WHERE R.Delflag = 'N' AND RD.RcDocType = 'I' AND "
                            "RD.RcDocId = H.Id) AS RcNo")
                 .arg(filter.thai ? QStringLiteral("C.Name") : QStringLiteral("C.NameEng"), receipt)
          << QStringLiteral("FROM IvHd H")
          << QStringLiteral("INNER JOIN Customer C ON C.Id = H.Customer")
          << QStringLiteral("INNER JOIN Salesman S ON S.Id = H.Salesman "
                            "LEFT JOIN Misc M ON M.Id = H.Department "
                            "LEFT JOIN (SELECT BD.BillDocId, BH.BiNo, BH.BiDate, BH.GetCheque "
                            "FROM BillHd BH INNER JOIN Billdt BD ON BD.BillHd = BH.Id "
                            "WHERE BH.Delflag = 'N' AND BD.BillDocType = 'I') B "
                            "ON B.BillDocId = H.Id "
                            "LEFT JOIN SoHd SO ON SO.Id = H.SoHd "
                            "LEFT JOIN QuoHd Q ON Q.Id = SO.QuoHd");

    // Typed texts ignore the case of Latin letters on every backend, as they do on SQLite and
    // SQL Server's usual collations.
    const QString esc = likeEscape();
    const QString like = d.likeIgnoringCase();
    QString where = QStringLiteral("WHERE (H.IvNo %2 :GetNo%1) AND (C.Code %2 :GetCode%1) "
                                   "AND (H.IvType LIKE :GetType%1)")
                        .arg(esc, like);
    q.params.insert(QStringLiteral("GetNo"),
                    likePattern(filter.number.trimmed(), LikeMatch::StartsWith, columns::IvNo));
    q.params.insert(
        QStringLiteral("GetCode"),
        likePattern(filter.customerCode.trimmed(), LikeMatch::StartsWith, columns::CustomerCode));
    q.params.insert(QStringLiteral("GetType"),
                    likePattern(filter.ivType.trimmed(), LikeMatch::StartsWith, 1));
    const struct
    {
        QString text;
        const char *param;
        const char *column;
        int size;
    } contains[] = {{filter.refJobNo, "RefJobNo", "SO.RefJobNo", columns::RefJobNo},
                    {filter.quoNo, "QuoNo", "Q.QuoNo", columns::QuoNo},
                    {filter.soNo, "SoNo", "SO.SoNo", columns::SoNo}};
    for (const auto &c : contains) {
        const QString text = c.text.trimmed();
        // An empty box must add no condition: SO and Q come from left joins, and a LIKE on their
        // nulls would drop the invoices that have no sales order or quotation.
        if (text.isEmpty())
            continue;
        const QString param = QString::fromLatin1(c.param);
        where += QStringLiteral(" AND (%1 %4 :%2%3)")
                     .arg(QString::fromLatin1(c.column), param, esc, like);
        q.params.insert(param, likePattern(text, LikeMatch::Contains, c.size));
    }
    where += QStringLiteral(" AND (H.BeginBalance = 'N')");
    const QString subType = filter.subType.trimmed();
    if (!subType.isEmpty()) {
        // The stored sub-type is compared trimmed on every engine (only SQL Server ignores
        // trailing blanks by itself).
        where += QStringLiteral(" AND (%1 = :SubType)").arg(d.trim(QStringLiteral("H.Subtype")));
        q.params.insert(QStringLiteral("SubType"), subType);
    }
    q.sql << where << QStringLiteral("ORDER BY H.IvDate DESC, H.IvNo DESC")
          << QStringLiteral("/* Don't Move SQL Line */");
    return q;
}

QStringList subtypeCodes(const QStringList &seriesCodes, const QString &docCode, bool monthlySeries)
{
    QStringList out;
    // Counts the characters ahead of the tail: for "IV" it is 2 + 1 = 3, or 2 + 3 = 5 with a
    // monthly series, so "IV01-CP" is cut at index 5.
    const qsizetype start = docCode.size() + (monthlySeries ? 3 : 1);
    for (const QString &code : seriesCodes) {
        const QString trimmed = code.trimmed();
        // A code no longer than the prefix has no tail: "IV-" (3 characters) is skipped, and so is
        // "IV-CP" (5) when the series is monthly.
        if (!trimmed.startsWith(docCode) || trimmed.size() <= start)
            continue;
        const QString tail = trimmed.mid(start).trimmed();
        if (!tail.isEmpty() && !out.contains(tail))
            out << tail;
    }
    return out;
}

} // namespace invoicesearch
