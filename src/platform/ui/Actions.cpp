/*
 * Gives a form its actions, a tool bar and status bar panels, and centres its tool-tips.
 * ActionList and HintWindow both filter the events of the whole application and pick out those of
 * their own window by comparing window(). Data runs from ActionInfo to a QAction and from there to
 * a tool button, so images are set before actions are added, and actions exist before their
 * buttons. Likewise, setPanels creates the labels that setPanelText later fills and resizes.
 */
#include "Actions.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QProxyStyle>
#include <QToolTip>

namespace platform::ui {

// --- ActionList ------------------------------------------------------------------------------

ActionList::ActionList(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
{
    // The event goes to the control that has the focus, not to the owner, so the filter sits on
    // the application.
    qApp->installEventFilter(this);
}

ActionList::~ActionList()
{
    // qApp is null once the application object is gone, and a list may be destroyed after that.
    if (qApp)
        qApp->removeEventFilter(this);
}

bool ActionList::eventFilter(QObject *watched, QEvent *event)
{
    // The widget test also makes the casts below valid, since the application filter sees objects
    // of other kinds too.
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget *>(watched)->window() != m_owner->window())
        return false;
    // A control accepts the override for keys it uses itself; holding the event back from it
    // leaves the key to the action.
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    // Only an exact match counts: a shortcut of two strokes never equals the single key
    // combination pressed here.
    for (QAction *action : std::as_const(m_actions)) {
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    }
    return false;
}

QAction *ActionList::add(const ActionInfo &info)
{
    auto *action = new QAction(info.caption, m_owner);
    action->setObjectName(info.name);
    action->setToolTip(info.hint.isEmpty() ? info.caption : info.hint);
    action->setStatusTip(info.hint);
    // The image is looked up now, so a later setImages() does not change this action. An index
    // outside the list, such as the default -1, leaves the action without an icon.
    if (info.image >= 0 && info.image < m_images.size())
        action->setIcon(m_images.at(info.image));
    if (!info.shortcut.isEmpty()) {
        action->setShortcut(info.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
    }
    // The window-wide shortcut needs the action attached to a widget of that window.
    m_owner->addAction(action);
    // The hash finds an action by name but has no order of its own; m_order keeps the order of
    // adding for actions(). Each name should be added once.
    m_actions.insert(info.name, action);
    m_order.append(info.name);
    return action;
}

QList<QAction *> ActionList::actions() const
{
    QList<QAction *> out;
    for (const QString &name : m_order)
        out.append(m_actions.value(name));
    return out;
}

// --- ToolBar ---------------------------------------------------------------------------------

ToolBar::ToolBar(QWidget *parent, QSize buttonSize)
    : QFrame(parent)
    , m_buttonSize(buttonSize)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    // The stretch keeps the buttons at the left and marks where they end; addButton relies on it.
    layout->addStretch(1);
}

QToolButton *ToolBar::addButton(const QString &name, QAction *action)
{
    auto *button = new QToolButton(this);
    button->setObjectName(name);
    // The button follows its default action, so later changes of caption, icon or enabled state
    // show up without further code.
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(m_buttonSize);
    button->setIconSize(QSize(m_buttonSize.height() / 2, m_buttonSize.height() / 2));
    auto *layout = static_cast<QHBoxLayout *>(this->layout());
    // Buttons go before the stretch at the end.
    int at = 0;
    // The stretch has no widget, so the cast gives null and the loop stops there: with two buttons
    // present, the third goes in at index 2.
    while (at < layout->count() && qobject_cast<QToolButton *>(layout->itemAt(at)->widget()))
        ++at;
    layout->insertWidget(at, button);
    return button;
}

QToolButton *ToolBar::button(const QString &name) const
{
    return findChild<QToolButton *>(name, Qt::FindDirectChildrenOnly);
}

void ToolBar::addWidget(QWidget *widget)
{
    // Appended behind the stretch, so the widget stands at the right end of the bar.
    layout()->addWidget(widget);
}

// --- StatusBar -------------------------------------------------------------------------------

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
}

void StatusBar::setPanels(const QVector<int> &widths)
{
    // Deleting the labels also takes them out of the bar. Pointers obtained earlier from panel()
    // are invalid afterwards.
    qDeleteAll(m_panels);
    m_panels.clear();
    m_widths = widths;
    for (int i = 0; i < widths.size(); ++i) {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("Panel%1").arg(i));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        label->setFixedWidth(widths.at(i));
        addWidget(label);
        m_panels.append(label);
    }
}

void StatusBar::setPanelText(int panel, const QString &text)
{
    // value() gives nullptr for an index out of range, so an unknown panel is ignored.
    QLabel *label = m_panels.value(panel);
    if (!label)
        return;
    label->setText(text);
    const QMargins m = label->contentsMargins();
    // Text width plus frame and margins on both sides, and one average character to spare.
    const int needed = label->fontMetrics().horizontalAdvance(text) + 2 * label->frameWidth()
        + m.left() + m.right() + 2 * label->margin() + label->fontMetrics().averageCharWidth();
    int others = 0;
    for (int i = 0; i < m_panels.size(); ++i) {
        if (i != panel)
            others += m_panels.at(i)->width();
    }
    // Room is what the other panels leave of the parent's width; without a parent nothing limits
    // the growth.
    const int room = parentWidget() ? parentWidget()->width() - others : needed;
    // With a set width of 100 and room for 150, a text needing 180 gives 150 and one needing 40
    // gives 100. The set width wins even when the room is smaller.
    label->setFixedWidth(qMax(m_widths.value(panel), qMin(needed, room)));
}

QString StatusBar::panelText(int panel) const
{
    QLabel *label = m_panels.value(panel);
    return label ? label->text() : QString();
}

// --- HintWindow ------------------------------------------------------------------------------

namespace {

// Tool-tips 20 % transparent; everything else as the style underneath draws it.
class HintStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        // The scale ends at 255 for opaque, and 204 / 255 is 0.8.
        if (hint == SH_ToolTipLabel_Opacity)
            return 204;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

} // namespace

HintWindow::HintWindow(QWidget *form)
    : QObject(form)
    , m_form(form)
{
    // The style belongs to the whole application, so only the first HintWindow installs it;
    // another would wrap it once more.
    static bool styled = false;
    if (!styled) {
        // Built from the style's name, the proxy gets a base style of its own and does not depend
        // on the old object, which setStyle may delete.
        QApplication::setStyle(new HintStyle(QApplication::style()->name()));
        styled = true;
    }
    qApp->installEventFilter(this);
}

HintWindow::~HintWindow()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

QString HintWindow::centred(const QString &text)
{
    // Each line is escaped before the breaks are joined in, so that the tags stay tags: "a<b" and
    // "c" become "a&lt;b<br>c".
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = line.toHtmlEscaped();
    return QStringLiteral("<p align=\"center\" style=\"white-space:pre\">%1</p>")
        .arg(lines.join(QStringLiteral("<br>")));
}

bool HintWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ToolTip || !m_form || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != m_form->window())
        return false;
    // A widget without its own tip shows its parent's, as Qt's own tool-tips do.
    QWidget *owner = widget;
    // The climb ends at the window at the latest, whose own tip still counts.
    while (owner && owner->toolTip().isEmpty() && !owner->isWindow())
        owner = owner->parentWidget();
    if (!owner || owner->toolTip().isEmpty())
        return false;
    const QString tip = owner->toolTip();
    if (Qt::mightBeRichText(tip))
        return false; // already laid out by its owner
    auto *help = static_cast<QHelpEvent *>(event);
    QToolTip::showText(help->globalPos(), centred(tip), widget);
    // True keeps Qt from showing the plain tip over this one.
    return true;
}

} // namespace platform::ui
