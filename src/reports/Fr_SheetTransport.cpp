/*
 * Configures the shared transport record form for selector 101 without the optional parts.
 */
#include "Fr_SheetTransport.h"

TFrSheetTransport::TFrSheetTransport(TDM &dm, TDMConfig &config, QWidget *parent)
    : TransportRecordForm({101, QStringLiteral("FrSheetTransport"), false, false, false}, dm,
                          config, parent)
{
}
