#pragma once

namespace platform::db {
class Connection;
}

namespace demo {

// Customers that the customer searches must tell apart, added to those of the business demo
// (its customers, code lists and salesmen must be written first): a closed account (Blocked 'Z')
// and a further suspended one, customers with empty address lines, names holding the characters
// that LIKE reads as wildcards, a customer without a province and one without a salesman, and
// two customer attribute groups whose codes are prefixes of one another ("GR" grades and "GRP"
// purchasing groups, where GR + "PA" reads like GRP + "A"). Throws platform::Error when a
// statement fails.
void writeSearchCustomers(platform::db::Connection &connection);

} // namespace demo
