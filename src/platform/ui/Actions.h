#pragma once

#include <QAction>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>
#include <QToolButton>
#include <QVector>

namespace platform::ui {

// One action of an action list: its name (also its objectName), caption, hint, the index of
// its image in the list's images (-1: none) and its shortcut.
struct ActionInfo
{
    QString name;
    QString caption;
    QString hint;
    int image = -1;
    QKeySequence shortcut;
};

// The actions of a form with their images. Every action is added to the owner widget, so its
// shortcut works anywhere in the owner's window; a disabled action ignores its shortcut. An
// enabled action's shortcut wins over a control's own use of the key (Ctrl+X runs the action,
// it does not cut the text of the edit that has the focus).
class ActionList : public QObject
{
public:
    explicit ActionList(QWidget *owner);
    ~ActionList() override;

    void setImages(const QVector<QIcon> &images) { m_images = images; }
    const QVector<QIcon> &images() const { return m_images; }
    QAction *add(const ActionInfo &info);
    // The action named `name`, or nullptr.
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QList<QAction *> actions() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_owner;
    QVector<QIcon> m_images;
    QHash<QString, QAction *> m_actions;
    QStringList m_order;
};

// A flat tool bar of buttons that show their action's image above its caption and its hint as
// a tool-tip. The buttons never take the focus, so a click leaves the user in the field.
class ToolBar : public QFrame
{
    Q_OBJECT

public:
    explicit ToolBar(QWidget *parent = nullptr, QSize buttonSize = QSize(54, 36));
    // Adds a button named `name` bound to `action` (caption, image, hint, enabled state).
    QToolButton *addButton(const QString &name, QAction *action);
    QToolButton *button(const QString &name) const;
    // Room after the buttons for other controls (the change-code edit).
    void addWidget(QWidget *widget);

private:
    QSize m_buttonSize;
};

// A status bar of panels with fixed widths in pixels.
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);
    // Panels of at least these widths, left to right.
    void setPanels(const QVector<int> &widths);
    int panelCount() const { return int(m_panels.size()); }
    // A text wider than its panel widens the panel to show it whole, as far as the bar allows;
    // a shorter one gives the panel its own width back.
    void setPanelText(int panel, const QString &text);
    QString panelText(int panel) const;
    QLabel *panel(int panel) const { return m_panels.value(panel); }

private:
    QVector<QLabel *> m_panels;
    QVector<int> m_widths;
};

// The hint component of a form: tool-tips of the form's controls are shown with their lines
// centred, in the system's info colours, 20 % transparent.
class HintWindow : public QObject
{
public:
    explicit HintWindow(QWidget *form);
    ~HintWindow() override;
    // The tool-tip text as shown (rich text with every line centred).
    static QString centred(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_form;
};

} // namespace platform::ui
