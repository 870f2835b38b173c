#pragma once

#include "PreparedReport.h"

#include <QByteArray>

namespace platform::report {

// A laid-out page packed into a compressed byte array, and back: what a preview holds of the
// pages it is not showing, a small fraction of the page itself. Font indexes stay indexes into
// the report's fonts.
QByteArray packPage(const PreparedPage &page);
PreparedPage unpackPage(const QByteArray &packed);

} // namespace platform::report
