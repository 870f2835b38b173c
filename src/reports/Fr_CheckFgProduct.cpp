/*
 * Passes selector 1 to ReportForm, which builds and runs the form.
 */
#include "Fr_CheckFgProduct.h"

TFrCheckFgProduct::TFrCheckFgProduct(TDM &dm, TDMConfig &config, QWidget *parent)
    : ReportForm(1, dm, config, parent)
{
}
