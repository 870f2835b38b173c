#pragma once

#include "Controls.h"
#include "FieldLink.h"
#include "FocusEvents.h"

#include <QLineEdit>

namespace platform::ui {

// A single-line edit, optionally bound to a field: it shows the field of the current row and
// writes every change of its text into it (an emptied edit writes an empty text). With upper
// case on, letters are turned to capitals as they are typed or set. Unbound it is a plain edit
// with the same events.
class DbEdit : public QLineEdit, public FocusHandler, public ControlEvents
{
    Q_OBJECT

public:
    explicit DbEdit(QWidget *parent = nullptr);

    void setUpperCase(bool on);
    bool upperCase() const { return m_upperCase; }

    void bind(platform::db::DataSet *set, const QString &field);
    FieldLink &link() { return m_link; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusEntered() override;
    void focusExited() override;

private:
    void showField();
    void textHasChanged(const QString &text);

    FieldLink m_link;
    bool m_upperCase = false;
    bool m_showing = false;
};

} // namespace platform::ui
