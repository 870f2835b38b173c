/*
 * Passes selector 103 to ReportForm, which builds and runs the form.
 */
#include "Fr_PlaShippinDail.h"

TFrPlaShippinDail::TFrPlaShippinDail(TDM &dm, TDMConfig &config, QWidget *parent)
    : ReportForm(103, dm, config, parent)
{
}
