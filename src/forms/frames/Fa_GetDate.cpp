/*
 * Shows a labelled date edit and checks its date against the run year each time the edit is left.
 * A refused date is replaced before the focus returns, so the user resumes from a usable value.
 */
#include "Fa_GetDate.h"

#include "data/U_DM.h"
#include "platform/core/Dialogs.h"

#include <QHBoxLayout>

TFaGetDate::TFaGetDate(TDM &dm, QWidget *parent)
    : QFrame(parent)
    , m_dm(dm)
{
    setObjectName(QStringLiteral("FaGetDate"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    Label2 = new QLabel(QStringLiteral("วันที่"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DocDate = new platform::ui::DbDateEdit(this);
    DocDate->setObjectName(QStringLiteral("DocDate"));
    DocDate->setDefaultToday(true);
    Label2->setBuddy(DocDate);
    layout->addWidget(Label2);
    layout->addWidget(DocDate, 1);
    DocDate->onExit = [this] { DocDateExit(); };
    resize(sizeHint());
}

void TFaGetDate::DocDateExit()
{
    const QDate date = DocDate->date();
    // The check takes a date with a time, so the day is passed as midnight.
    if (m_dm.CheckRunYear(QDateTime(date, QTime(0, 0))))
        return;
    platform::Dialogs::instance().message(InvalidDateMessage());
    // Taken from the server, so a wrong workstation clock does not decide the replacement.
    DocDate->setDate(m_dm.GetServerTime().date());
    DocDate->setFocus(Qt::OtherFocusReason);
}
