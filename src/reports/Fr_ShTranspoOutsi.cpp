/*
 * Configures the shared transport record form for selector 102 with all optional parts on.
 */
#include "Fr_ShTranspoOutsi.h"

TFrShTranspoOutsi::TFrShTranspoOutsi(TDM &dm, TDMConfig &config, QWidget *parent)
    : TransportRecordForm({102, QStringLiteral("FrShTranspoOutsi"), true, true, true}, dm, config,
                          parent)
{
}
