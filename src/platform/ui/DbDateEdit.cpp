#include "DbDateEdit.h"

#include "Icons.h"
#include "Language.h"

#include "platform/core/Clock.h"
#include "platform/core/Dialogs.h"
#include "platform/db/DataSet.h"
#include "platform/db/Dialect.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace platform::ui {

namespace {

// Has to agree with the input mask set in the constructor: both expect two-digit days and months,
// so 5 March is typed and parsed as "05/03/2024".
const QString kFormat = QStringLiteral("dd/MM/yyyy");

} // namespace

DbDateEdit::DbDateEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_link(this)
{
    // The part after the semicolon makes the underscore the mark for a position not yet typed;
    // isEmpty() relies on it.
    setInputMask(QStringLiteral("99/99/9999;_"));
    auto *button = addAction(icon(IconKind::Calendar), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("CalendarButton"));
    button->setToolTip(QStringLiteral("F5"));
    connect(button, &QAction::triggered, this, &DbDateEdit::openCalendar);
    m_link.onRefresh = [this] { showField(); };
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Half-typed text such as "31/0_/____" is neither empty nor valid, so the field keeps its
        // value until the date is complete. onChange runs in each case, also when showField()
        // changed the text.
        if (!m_showing && m_link.isActive() && (isEmpty() || hasValidDate()))
            writeField();
        if (onChange)
            onChange();
    });
}

void DbDateEdit::bind(platform::db::DataSet *set, const QString &field)
{
    m_link.bind(set, field);
}

QString DbDateEdit::invalidDateMessage(const QString &text)
{
    return pick(QStringLiteral("'%1' ไม่ใช่วันที่ที่ถูกต้อง"), QStringLiteral("'%1' is not a valid date"))
        .arg(text);
}

bool DbDateEdit::isEmpty() const
{
    // displayText() includes the mask's slashes and blanks, so an untouched edit reads
    // "__/__/____". Stripping those characters leaves nothing, while a single typed digit is
    // enough to make the edit non-empty.
    QString t = displayText();
    t.remove(u'/').remove(u'_').remove(u' ');
    return t.isEmpty();
}

QDate DbDateEdit::typedDate() const
{
    return QDate::fromString(displayText(), kFormat);
}

bool DbDateEdit::hasValidDate() const
{
    return typedDate().isValid();
}

QDate DbDateEdit::date() const
{
    if (isEmpty())
        return m_defaultToday ? platform::Clock::instance().now().date() : QDate();
    return typedDate();
}

void DbDateEdit::setDate(const QDate &date)
{
    setText(date.isValid() ? date.toString(kFormat) : QString());
    // setText() raises no textChanged when the text stays the same, so the write is also made here
    // to reach the field in that case.
    if (m_link.isActive())
        writeField();
}

void DbDateEdit::writeField()
{
    if (isEmpty())
        m_link.write(QVariant());
    else if (hasValidDate())
        m_link.write(QDateTime(typedDate(), QTime(0, 0)));
}

void DbDateEdit::showField()
{
    if (!m_link.isBound())
        return;
    // Raised around setText() because textChanged runs synchronously inside it; otherwise merely
    // showing a record would write to its field.
    m_showing = true;
    const QVariant v = m_link.value();
    const QDateTime dt
        = (v.isValid() && !v.isNull()) ? platform::db::dateTimeFromDb(v) : QDateTime();
    setText(dt.isValid() ? dt.date().toString(kFormat) : QString());
    // Typing is possible only while the link is active, and this is updated at each refresh.
    setReadOnly(!m_link.isActive());
    m_showing = false;
}

void DbDateEdit::openCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    auto *popup = new QFrame(this, Qt::Popup);
    popup->setObjectName(QStringLiteral("CalendarPopup"));
    // Closing the popup deletes the calendar with it, and the QPointer m_calendar then returns to
    // null by itself.
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->setFrameShape(QFrame::Box);
    auto *layout = new QVBoxLayout(popup);
    layout->setContentsMargins(2, 2, 2, 2);
    if (!m_calendarTitle.isEmpty()) {
        auto *title = new QLabel(m_calendarTitle, popup);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
    }
    auto *cal = new QCalendarWidget(popup);
    cal->setGridVisible(true);
    // An empty or incomplete date opens the calendar on today.
    const QDate shown = date().isValid() ? date() : platform::Clock::instance().now().date();
    cal->setSelectedDate(shown);
    layout->addWidget(cal);
    m_calendar = cal;
    auto choose = [this, popup](const QDate &d) {
        // Deletion on close is deferred to the event loop, so the calendar whose signal is being
        // handled outlives this call.
        popup->close();
        setDate(d);
        // Some window systems leave no window active when a popup closes; the form takes the
        // keyboard back explicitly.
        window()->activateWindow();
        setFocus(Qt::PopupFocusReason);
    };
    // activated covers Enter and double-click, clicked a single mouse click; either one picks the
    // day and closes the popup.
    connect(cal, &QCalendarWidget::activated, this, choose);
    connect(cal, &QCalendarWidget::clicked, this, choose);
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    cal->setFocus(Qt::PopupFocusReason);
}

void DbDateEdit::keyPressEvent(QKeyEvent *event)
{
    if (runKeyDown(*this, event))
        return;
    const int key = event->key();
    if (key == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        openCalendar();
        return;
    }
    // A digit goes nowhere at the end of the mask, and one typed into an empty edit belongs at
    // its start, wherever the cursor was left (text set while the edit kept the focus puts the
    // cursor at the end, and no focus-in comes to move it): the date starts at the first digit.
    const QString typed = event->text();
    if (typed.size() == 1 && typed.at(0).isDigit() && !hasSelectedText()
        && (isEmpty() || cursorPosition() >= displayText().size()))
        setCursorPosition(0);
    QLineEdit::keyPressEvent(event);
}

void DbDateEdit::focusInEvent(QFocusEvent *event)
{
    // The base class goes first because it may place the cursor itself; the position chosen below
    // has to come last.
    QLineEdit::focusInEvent(event);
    // With the mask the cursor would stay where the last text left it (after the empty mask,
    // where digits go nowhere). A click places it itself; a window that comes back keeps a
    // date being typed as it was.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::MouseFocusReason || reason == Qt::PopupFocusReason)
        return;
    if (reason == Qt::ActiveWindowFocusReason && !isEmpty())
        return;
    setCursorPosition(0);
}

void DbDateEdit::focusEntered()
{
    if (onEnter)
        onEnter();
}

bool DbDateEdit::checkInput()
{
    if (isEmpty() || hasValidDate())
        return true;
    platform::Dialogs::instance().message(invalidDateMessage(displayText()));
    selectAll();
    return false;
}

void DbDateEdit::focusExited()
{
    // Returning early skips onExit, so the form does not treat the edit as left while its date is
    // wrong.
    if (!isEmpty() && !hasValidDate()) {
        platform::Dialogs::instance().message(invalidDateMessage(displayText()));
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return;
    }
    // The write precedes onExit, so the handler runs after the text has been passed to the field.
    if (m_link.isActive())
        writeField();
    if (onExit)
        onExit();
}

} // namespace platform::ui
