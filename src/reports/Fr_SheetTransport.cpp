/*
 * Passes selector 101 to ReportForm, which builds and runs the form.
 */
#include "Fr_SheetTransport.h"

TFrSheetTransport::TFrSheetTransport(TDM &dm, TDMConfig &config, QWidget *parent)
    : ReportForm(101, dm, config, parent)
{
}
