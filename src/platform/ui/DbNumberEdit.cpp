/*
 * Keeps three things in step: the text of a line edit, the number behind it (m_shown) and an
 * optional bound field. Typed text is parsed on every change and, when it reads as a number, goes
 * to m_shown and then to the field; changes of the field come back through the link's onRefresh
 * and are only shown. Showing raises m_showing, so formatted text is not taken for typing. The
 * calculator is a key-driven state machine with a popup around it, and its result returns to the
 * edit through setValue.
 */
#include "DbNumberEdit.h"

#include "Icons.h"
#include "Language.h"
#include "NumberFormat.h"

#include "platform/core/Dialogs.h"
#include "platform/db/DataSet.h"

#include <QAction>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace platform::ui {

DbNumberEdit::DbNumberEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_link(this)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The pattern limits the characters, not the meaning: a lone "-" matches it, so the text still
    // has to be parsed when the edit is left.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[-+]?[0-9, ]*\\.?[0-9]*")), this));
    m_link.onRefresh = [this] { showField(); };
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
        // Without this test a formatted text would be parsed back and written: 1.239 shown with
        // two decimals would turn the field into 1.24.
        if (!m_showing) {
            bool ok = false;
            const QVariant v = parseNumber(t, &ok);
            if (ok) {
                // Text that does not parse leaves m_shown and the field at the last good number.
                m_shown = v;
                if (m_link.isActive())
                    m_link.write(v);
            }
        }
        // Runs for shown text as well as typed text, and also when the text is not a number. For
        // typing, the field has been written by now.
        if (onChange)
            onChange();
    });
}

QString DbNumberEdit::invalidNumberMessage(const QString &text)
{
    return pick(QStringLiteral("'%1' ไม่ใช่ตัวเลขที่ถูกต้อง"),
                QStringLiteral("'%1' is not a valid number"))
        .arg(text);
}

void DbNumberEdit::bind(platform::db::DataSet *set, const QString &field)
{
    m_link.bind(set, field);
}

// Giving a format, even an empty one, takes precedence over the data set's from then on. The text
// is rebuilt from m_shown, not from itself, so digits hidden by the old format can reappear. While
// the edit has the focus the new format waits until it is left.
void DbNumberEdit::setDisplayFormat(const QString &format)
{
    m_displayFormat = format;
    m_ownDisplayFormat = true;
    if (!hasFocus())
        showValue(m_shown, false);
}

void DbNumberEdit::setEditFormat(const QString &format)
{
    m_editFormat = format;
    m_ownEditFormat = true;
    if (hasFocus())
        showValue(m_shown, true);
}

QString DbNumberEdit::displayFormat() const
{
    if (!m_ownDisplayFormat && m_link.dataSet())
        return m_link.dataSet()->displayFormat(m_link.fieldName());
    return m_displayFormat;
}

QString DbNumberEdit::editFormat() const
{
    if (!m_ownEditFormat && m_link.dataSet())
        return m_link.dataSet()->editFormat(m_link.fieldName());
    return m_editFormat;
}

// Parses the text on screen rather than returning m_shown, so the result has the precision of the
// format now in use.
QVariant DbNumberEdit::value() const
{
    bool ok = false;
    const QVariant v = parseNumber(text(), &ok);
    return ok ? v : QVariant();
}

void DbNumberEdit::setValue(const QVariant &value)
{
    // Everything is held as a double; a string that is not a number becomes 0, while null stays
    // null.
    const QVariant v
        = (value.isValid() && !value.isNull()) ? QVariant(value.toDouble()) : QVariant();
    m_shown = v;
    // When this changes the text, onChange runs before the field is written below, the reverse of
    // the order for typing.
    showValue(v, hasFocus());
    if (m_link.isActive())
        m_link.write(v);
}

void DbNumberEdit::showValue(const QVariant &value, bool editing)
{
    m_showing = true;
    if (!value.isValid() || value.isNull())
        setText(QString());
    else
        setText(formatNumber(editing ? editFormat() : displayFormat(), value.toDouble()));
    m_showing = false;
}

void DbNumberEdit::showField()
{
    if (!m_link.isBound())
        return;
    const QVariant v = m_link.value();
    m_shown = (v.isValid() && !v.isNull()) ? QVariant(v.toDouble()) : QVariant();
    showValue(m_shown, hasFocus());
    // A bound edit takes its read-only state from the link at each refresh, so it cannot be typed
    // into while the set is closed or lacks the field. An unbound edit returned above and keeps
    // its state.
    setReadOnly(!m_link.isActive());
}

void DbNumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (runKeyDown(*this, event))
        return;
    QLineEdit::keyPressEvent(event);
}

void DbNumberEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Coming back from a popup or another window continues the same editing, so text and selection
    // stay as they were.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    // Text refused on leaving stays as typed so the user can mend it.
    bool ok = false;
    parseNumber(text(), &ok);
    if (!ok)
        return;
    // Starts from m_shown because the display format may have rounded the text: 1.24 on screen can
    // open for editing as 1.239.
    showValue(m_shown, true);
    // Entered from the keyboard or by the program (Tab, Enter, a grid's cell editor) the whole
    // number is selected, so what is typed replaces it; a click places the cursor instead.
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}

void DbNumberEdit::focusEntered()
{
    if (onEnter)
        onEnter();
}

// Writes nothing on success: the textChanged handler has already passed every readable text to an
// active link.
bool DbNumberEdit::checkInput()
{
    bool ok = false;
    parseNumber(text(), &ok);
    if (ok)
        return true;
    platform::Dialogs::instance().message(invalidNumberMessage(text()));
    selectAll();
    return false;
}

void DbNumberEdit::focusExited()
{
    bool ok = false;
    const QVariant v = parseNumber(text(), &ok);
    if (!ok) {
        platform::Dialogs::instance().message(invalidNumberMessage(text()));
        // The focus walk sees this move and drops the rest of its own. focusInEvent returns early
        // on unreadable text, so the selection has to be made here.
        setFocus(Qt::OtherFocusReason);
        selectAll();
        return;
    }
    // The number is stored and written before onExit, so the exit handler finds the final value in
    // the field.
    m_shown = v;
    if (m_link.isActive())
        m_link.write(v);
    showValue(v, false);
    if (onExit)
        onExit();
}

// --- calculator ------------------------------------------------------------------------------

Calculator::Calculator(double start)
{
    // The start value counts as a finished number: an operator takes it as the left operand, while
    // a digit replaces it.
    m_display = formatNumber(QString(), start);
    m_accumulator = 0;
}

double Calculator::value() const
{
    bool ok = false;
    const QVariant v = parseNumber(m_display, &ok);
    return ok && v.isValid() ? v.toDouble() : 0.0;
}

// Combines the accumulator with the displayed number using the operator pressed earlier, not the
// one just pressed. For 2 + 3 * 4 =, the "*" first makes 5 and the "=" then makes 20.
void Calculator::apply()
{
    const double x = value();
    if (m_pending.isNull())
        m_accumulator = x;
    else if (m_pending == u'+')
        m_accumulator += x;
    else if (m_pending == u'-')
        m_accumulator -= x;
    else if (m_pending == u'*')
        m_accumulator *= x;
    else if (m_pending == u'/') {
        if (x == 0) {
            m_error = true;
            m_display = QStringLiteral("Error");
            return;
        }
        m_accumulator /= x;
    }
    // Round off the binary noise of decimal arithmetic before it is shown.
    m_accumulator = std::round(m_accumulator * 1e10) / 1e10;
    // Ten decimals survive, so 0.1 + 0.2 shows 0.3. The next step reads its operand back from this
    // text.
    m_display = formatNumber(QString(), m_accumulator);
}

void Calculator::key(QChar k)
{
    // Handled before the error test because clearing is the only way out of an error.
    if (k == u'C') {
        *this = Calculator(0);
        return;
    }
    if (m_error)
        return;
    if (k.isDigit() || k == u'.') {
        // The first key after a result starts a new number from "0": a digit replaces the zero, a
        // point gives "0.".
        if (m_fresh) {
            m_display = QStringLiteral("0");
            m_fresh = false;
        }
        if (k == u'.') {
            if (!m_display.contains(u'.'))
                m_display += k;
        } else if (m_display == QLatin1String("0")) {
            m_display = k;
        } else {
            m_display += k;
        }
    } else if (k == u'\b') {
        // A result or start value cannot be shortened; only a number being typed can.
        if (!m_fresh) {
            m_display.chop(1);
            if (m_display.isEmpty() || m_display == QLatin1String("-"))
                m_display = QStringLiteral("0");
        }
    } else if (k == u'+' || k == u'-' || k == u'*' || k == u'/' || k == u'=') {
        apply();
        // After "=" no operator waits, so a further operator continues from the result and a digit
        // begins a new calculation.
        m_pending = (k == u'=') ? QChar() : k;
        m_fresh = true;
    }
}

DbCalcEdit::DbCalcEdit(QWidget *parent)
    : DbNumberEdit(parent)
{
    auto *button = addAction(icon(IconKind::Calculator), QLineEdit::TrailingPosition);
    button->setObjectName(QStringLiteral("CalculatorButton"));
    connect(button, &QAction::triggered, this, &DbCalcEdit::openCalculator);
}

namespace {

// The drop-down of DbCalcEdit: a display and the keys of a desk calculator.
class CalculatorPopup : public QFrame
{
public:
    CalculatorPopup(DbCalcEdit *edit, double start)
        : QFrame(edit, Qt::Popup)
        , m_edit(edit)
        , m_calc(start)
    {
        setObjectName(QStringLiteral("CalculatorPopup"));
        // Closing also deletes the popup, which resets the QPointer in DbCalcEdit to null.
        setAttribute(Qt::WA_DeleteOnClose);
        setFrameShape(QFrame::Box);
        auto *grid = new QGridLayout(this);
        grid->setContentsMargins(3, 3, 3, 3);
        grid->setSpacing(2);
        m_display = new QLabel(m_calc.display(), this);
        m_display->setObjectName(QStringLiteral("Display"));
        m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_display->setFrameShape(QFrame::Panel);
        m_display->setFrameShadow(QFrame::Sunken);
        grid->addWidget(m_display, 0, 0, 1, 4);
        const char *keys[] = {"789/", "456*", "123-", "0.=+"};
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                // Row 0 holds the display, hence r + 1: keys[1][3], the "*", lands in row 2,
                // column 3.
                const QChar k = QLatin1Char(keys[r][c]);
                addKey(grid, k, QString(k), r + 1, c);
            }
        }
        addKey(grid, u'C', QStringLiteral("C"), 5, 0);
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("BtOk"));
        ok->setFocusPolicy(Qt::NoFocus);
        connect(ok, &QPushButton::clicked, this, [this] { accept(); });
        grid->addWidget(ok, 5, 2, 1, 2);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        const int key = event->key();
        if (key == Qt::Key_Escape) {
            close();
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            press(u'=');
            accept();
        } else if (key == Qt::Key_Backspace) {
            press(u'\b');
        } else if (key == Qt::Key_Delete) {
            press(u'C');
        } else if (!event->text().isEmpty()
                   && QStringLiteral("0123456789.+-*/=cC").contains(event->text().at(0))) {
            press(event->text().at(0).toUpper());
        } else {
            QFrame::keyPressEvent(event);
            return;
        }
        event->accept();
    }

private:
    void addKey(QGridLayout *grid, QChar k, const QString &caption, int row, int col)
    {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("Key") + caption);
        // The buttons never take the focus, so the keyboard stays with the popup's keyPressEvent
        // after a click.
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(28, 24);
        connect(b, &QPushButton::clicked, this, [this, k] { press(k); });
        grid->addWidget(b, row, col);
    }
    void press(QChar k)
    {
        m_calc.key(k);
        m_display->setText(m_calc.display());
    }
    void accept()
    {
        if (!m_calc.error()) {
            // Finishes a calculation still waiting, so 2 + 3 and OK gives 5. After Enter, which
            // has already pressed "=", it only repeats the result. On an error the edit keeps its
            // value.
            m_calc.key(u'=');
            m_edit->setValue(m_calc.value());
        }
        // Deletion on close is deferred to the event loop, so m_edit can still be used below.
        close();
        m_edit->window()->activateWindow();
        // This reason makes focusInEvent return early, leaving the text just set as it is.
        m_edit->setFocus(Qt::PopupFocusReason);
    }

    DbCalcEdit *m_edit;
    Calculator m_calc;
    QLabel *m_display;
};

} // namespace

void DbCalcEdit::openCalculator()
{
    if (isReadOnly() || !isEnabled())
        return;
    // An empty or unreadable edit starts the calculator at 0.
    auto *popup = new CalculatorPopup(this, asFloat());
    m_popup = popup;
    popup->adjustSize();
    popup->move(mapToGlobal(QPoint(0, height())));
    popup->show();
    popup->setFocus(Qt::PopupFocusReason);
}

void DbCalcEdit::keyPressEvent(QKeyEvent *event)
{
    if (runKeyDown(*this, event))
        return;
    const int key = event->key();
    // The key-down handler ran first and may have taken F5 for itself. The key is consumed even
    // when openCalculator declines because the edit is read-only.
    if (key == Qt::Key_F5 && event->modifiers() == Qt::NoModifier) {
        event->accept();
        openCalculator();
        return;
    }
    // The number edit's own step (the key-down handler) ran above already.
    QLineEdit::keyPressEvent(event); // NOLINT(bugprone-parent-virtual-call)
}

} // namespace platform::ui
