/*
 * Passes selector 104 to ReportForm, which builds and runs the form.
 */
#include "Fr_UpcominReports.h"

TFrUpcominReports::TFrUpcominReports(TDM &dm, TDMConfig &config, QWidget *parent)
    : ReportForm(104, dm, config, parent)
{
}
