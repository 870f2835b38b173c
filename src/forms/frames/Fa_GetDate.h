#pragma once

#include "platform/ui/DbDateEdit.h"

#include <QFrame>
#include <QLabel>

class TDM;

// The document-date frame of an entry form's header. The host binds DocDate to its header's
// date field; the frame refuses a date beyond the company's run year + 1 when the edit is left.
// A host that replaces DocDate->onExit calls DocDateExit() first in its own handler. The run
// year and the server's date come from `dm`, which outlives the frame.
class TFaGetDate : public QFrame
{
    Q_OBJECT

public:
    explicit TFaGetDate(TDM &dm, QWidget *parent = nullptr);

    QLabel *Label2;
    platform::ui::DbDateEdit *DocDate;

    // The run-year check: the date shown (today while the edit is empty) must pass
    // TDM::CheckRunYear; otherwise "วันที่ ไม่ถูกต้อง !!", the server's date goes into the edit
    // and the focus goes back to it.
    void DocDateExit();

    static QString InvalidDateMessage() { return QStringLiteral("วันที่ ไม่ถูกต้อง !!"); }

    QSize sizeHint() const override { return QSize(177, 22); }

private:
    TDM &m_dm;
};
