/*
 * Passes selector 102 to ReportForm, which builds and runs the form.
 */
#include "Fr_ShTranspoOutsi.h"

TFrShTranspoOutsi::TFrShTranspoOutsi(TDM &dm, TDMConfig &config, QWidget *parent)
    : ReportForm(102, dm, config, parent)
{
}
