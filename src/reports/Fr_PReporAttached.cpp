/*
 * Passes selector 106 to ReportForm, which builds and runs the form.
 */
#include "Fr_PReporAttached.h"

TFrPReporAttached::TFrPReporAttached(TDM &dm, TDMConfig &config, QWidget *parent)
    : ReportForm(106, dm, config, parent)
{
}
