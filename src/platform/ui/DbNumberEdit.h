#pragma once

#include "Controls.h"
#include "FieldLink.h"
#include "FocusEvents.h"

#include <QFrame>
#include <QLineEdit>
#include <QPointer>

namespace platform::ui {

// A number edit, optionally bound to a numeric field. It shows the value in its display format
// while it does not have the focus and in its edit format while the user types (a format of
// the edit's own wins over the data set's format of the field; an empty one gives the general
// form). Thousands separators and blanks may be typed. The bound field follows every text that
// reads as a number, and an emptied edit writes null. Left with text that is not a number, the
// edit says so, keeps the text, takes the focus back and does not run its exit event.
class DbNumberEdit : public QLineEdit, public FocusHandler, public ControlEvents
{
    Q_OBJECT

public:
    explicit DbNumberEdit(QWidget *parent = nullptr);

    void bind(platform::db::DataSet *set, const QString &field);
    FieldLink &link() { return m_link; }

    void setDisplayFormat(const QString &format);
    void setEditFormat(const QString &format);
    QString displayFormat() const;
    QString editFormat() const;

    // The number typed; null when empty or not a number.
    QVariant value() const;
    double asFloat() const { return value().toDouble(); }
    // Shows `value` (null empties the edit) and writes it to the bound field.
    void setValue(const QVariant &value);

    static QString invalidNumberMessage(const QString &text);

    bool checkInput() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusEntered() override;
    void focusExited() override;

private:
    void showValue(const QVariant &value, bool editing);
    void showField();

    FieldLink m_link;
    QString m_displayFormat;
    QString m_editFormat;
    bool m_ownDisplayFormat = false;
    bool m_ownEditFormat = false;
    bool m_showing = false;
    QVariant m_shown; // the value behind the text while it is not being typed
};

// A number edit with a drop-down calculator (its button, or F5): the calculator starts from
// the edit's value; "=" or Enter puts the result into the edit, Escape leaves it as it was.
class DbCalcEdit : public DbNumberEdit
{
    Q_OBJECT

public:
    explicit DbCalcEdit(QWidget *parent = nullptr);

    void openCalculator();
    // The open calculator, or nullptr.
    QFrame *calculator() const { return m_popup; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QPointer<QFrame> m_popup;
};

// The calculator of DbCalcEdit, on its own: digits, ".", + - * /, "=", "C" (clear) and
// backspace, evaluated left to right as a desk calculator does.
class Calculator
{
public:
    explicit Calculator(double start = 0);
    void key(QChar k); // one of "0123456789.+-*/=C" or '\b'
    QString display() const { return m_display; }
    double value() const;
    bool error() const { return m_error; }

private:
    void apply();

    QString m_display;
    double m_accumulator = 0;
    QChar m_pending;
    bool m_fresh = true;
    bool m_error = false;
};

} // namespace platform::ui
