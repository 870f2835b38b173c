#pragma once

#include "Controls.h"
#include "FieldLink.h"
#include "FocusEvents.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QPointer>

namespace platform::ui {

// A date edit, optionally bound to a date field: typed as DD/MM/YYYY (four-digit years, the
// slashes stand), with a drop-down calendar that F5 or the edit's calendar button opens.
//
// The bound field follows the text: an empty edit writes null, a whole valid date writes that
// day at midnight, anything in between leaves the field as it was. When the edit is left with
// text that is not a date, it says so ("'31/02/2024' is not a valid date"), keeps the text,
// takes the focus back and does not run its exit event. Focus that comes from the keyboard or
// the program puts the cursor on the first digit, so a date typed at once goes in whole. With
// default-to-today on, an empty edit reads as today's date (date()) while the field stays empty.
class DbDateEdit : public QLineEdit, public FocusHandler, public ControlEvents
{
    Q_OBJECT

public:
    explicit DbDateEdit(QWidget *parent = nullptr);

    void bind(platform::db::DataSet *set, const QString &field);
    FieldLink &link() { return m_link; }

    void setDefaultToday(bool on) { m_defaultToday = on; }
    bool defaultToday() const { return m_defaultToday; }
    void setCalendarTitle(const QString &title) { m_calendarTitle = title; }
    QString calendarTitle() const { return m_calendarTitle; }

    bool isEmpty() const;
    bool hasValidDate() const;
    // The date typed; when empty, today (platform::Clock) with default-to-today on, else an
    // invalid date; an invalid date also for text that is not a date.
    QDate date() const;
    // Shows `date` (an invalid date empties the edit) and writes it to the bound field.
    void setDate(const QDate &date);

    void openCalendar();
    // The open drop-down calendar, or nullptr.
    QCalendarWidget *calendar() const { return m_calendar; }

    static QString invalidDateMessage(const QString &text);

    bool checkInput() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusEntered() override;
    void focusExited() override;

private:
    QDate typedDate() const;
    void showField();
    void writeField();

    FieldLink m_link;
    bool m_defaultToday = false;
    bool m_showing = false;
    QString m_calendarTitle;
    QPointer<QCalendarWidget> m_calendar;
};

} // namespace platform::ui
