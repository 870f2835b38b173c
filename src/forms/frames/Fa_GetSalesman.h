#pragma once

#include "CodePickerFrame.h"

#include "platform/db/Query.h"

// The salesman picker: a code lookup on Salesman (active salesmen only, "Status='Y'"; an empty
// code is not accepted unless the host allows it), the search button that opens the salesman
// search (one instance for the run) and the salesman's name. The host binds the lookup to its
// own field. Leaving the lookup with the code of a suspended salesman is refused when the host
// has cleared the filter (with the filter the lookup itself refuses the code).
class TFaGetSalesman : public CodePickerFrame
{
    Q_OBJECT

public:
    explicit TFaGetSalesman(TDM &dm, QWidget *parent = nullptr);

    QLabel *Label21;
    QLabel *Label11;
    platform::ui::TKIdLookup *Salesman;
    platform::ui::SpeedButton *BtSearchSalesman;
    QLabel *SalesmanName;
    platform::db::Query QSalesman;

    void SalesmanEnter();
    void SalesmanExit();
    void SalesmanKeyDown(int &key, Qt::KeyboardModifiers shift);
    void BtSearchSalesmanClick();

    static QString SuspendedMessage() { return QStringLiteral("พนักงานขาย ถูกระงับไปแล้ว  !"); }
    static QStringList QSalesmanSql();

private:
    void suspendedCheck();
};
