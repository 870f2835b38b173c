#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform::db {
class Connection;
}

// Copying a customer of the head office's business database into the company's own, as the
// customer picker does after a customer was chosen in the head office's list. No widget.
namespace headoffice {

// The 52 customer columns copied, in the order the copy writes them.
const QStringList &copiedCustomerColumns();

// The code as the copy compares and writes it: trimmed, in upper case.
QString normalisedCode(const QString &code);

// The head-office customer `code` (normalised) read from `head`; its columns and the codes of its
// group, salesman and province with the province's description (CustomerGroupCode,
// SalesmanCode, ProvinceCode, ProvinceName). Empty when the head office has no such customer.
QVariantHash readHeadCustomer(platform::db::Connection &head, const QString &code);

enum class CopyResult { NotFound, Inserted, Updated };

// Copies the head-office customer `code` into `business` in one transaction: inserts it when the
// business database has no customer of that code (compared trimmed and without regard to case,
// so "c001" and "C001" are one customer), else updates that row's 52 columns (its Id stays). The
// code is written normalised. Group and salesman are the local ones of the head office's codes,
// or the local ones with the lowest Id when the company lacks them; a province the company lacks
// is added to its 'CITY' list first; a customer without a province gets none (no empty entry).
// HeadCode and Vendor are null, BarCodeId 0. Throws platform::Error after rolling back when a
// statement fails; nothing of the copy is stored then.
CopyResult copyHeadCustomer(platform::db::Connection &head, platform::db::Connection &business,
                            const QString &code);

} // namespace headoffice
