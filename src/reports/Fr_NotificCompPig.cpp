/*
 * Passes fixed settings to TransportRecordForm, which supplies the behaviour.
 */
#include "Fr_NotificCompPig.h"

TFrNotificCompPig::TFrNotificCompPig(TDM &dm, TDMConfig &config, QWidget *parent)
    : TransportRecordForm({100, QStringLiteral("FrNotificCompPig"), true, false, false}, dm, config,
                          parent)
{
}
