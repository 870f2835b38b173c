#pragma once

#include "forms/base/Fr_Search.h"

// The condition line of the delivery document search: the headers whose DVDNo contains the
// text bound as :Code.
QString DVDNoConditionLine();
// The value bound to :Code for the text typed: trimmed, cut to the number's length, its
// wildcard characters taken literally, with a wildcard on each side (an empty text lists every
// document).
QString DVDNoPattern(const QString &typed);

// The delivery document search: picks a delivery-loading document by its DVD number and hands
// back its DVDNo. Newest number first until a column title is clicked; the sort then stays for
// later searches in the same dialog.
class TFrSearchDVDNo : public TFrSearch
{
    Q_OBJECT

public:
    TFrSearchDVDNo(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);

    void FormShow() override;
    void BtSearchClick() override;
};
