/*
 * Passes selector 105 to ReportForm, which builds and runs the form.
 */
#include "Fr_ProSumPerforma.h"

TFrProSumPerforma::TFrProSumPerforma(TDM &dm, TDMConfig &config, QWidget *parent)
    : ReportForm(105, dm, config, parent)
{
}
