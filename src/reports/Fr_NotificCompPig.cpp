/*
 * Passes selector 100 to ReportForm, which builds and runs the form.
 */
#include "Fr_NotificCompPig.h"

TFrNotificCompPig::TFrNotificCompPig(TDM &dm, TDMConfig &config, QWidget *parent)
    : ReportForm(100, dm, config, parent)
{
}
