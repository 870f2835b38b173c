/*
 * Lays out the caption, lookup, button and name label in one row and supplies the steps that
 * derived pickers call from their own handlers. The constructor connects no events: a derived
 * frame has to route the lookup's enter, exit and key events here and give the button its click
 * action. A chosen code comes back through takeCode(), which fills the lookup before it moves the
 * focus.
 */
#include "CodePickerFrame.h"

#include "data/U_DM.h"
#include "platform/ui/Icons.h"

#include <QHBoxLayout>

CodePickerFrame::CodePickerFrame(const CodePickerLayout &layout, TDM &dm, QWidget *parent)
    : QFrame(parent)
    , m_dm(dm)
{
    setObjectName(layout.frameName);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);

    m_caption = new QLabel(layout.caption, this);
    m_caption->setObjectName(layout.captionName);
    row->addWidget(m_caption);
    // Without a mark name m_required stays null, so requiredMark() must be tested before use.
    if (!layout.requiredMarkName.isEmpty()) {
        m_required = new QLabel(QStringLiteral("*"), this);
        m_required->setObjectName(layout.requiredMarkName);
        QPalette p = m_required->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        m_required->setPalette(p);
        row->addWidget(m_required);
    }

    m_lookup = new platform::ui::TKIdLookup(this);
    m_lookup->setObjectName(layout.lookupName);
    m_lookup->setFixedWidth(layout.lookupWidth);
    m_lookup->setLookupDatabase(&m_dm.DMdata);
    m_caption->setBuddy(m_lookup);
    row->addWidget(m_lookup);

    m_button = new platform::ui::SpeedButton(this);
    m_button->setObjectName(layout.buttonName);
    m_button->setIcon(platform::ui::icon(platform::ui::IconKind::Search));
    m_button->setCursor(Qt::PointingHandCursor);
    m_button->setToolTip(layout.buttonHint);
    row->addWidget(m_button);

    m_name = new QLabel(QStringLiteral("-"), this);
    m_name->setObjectName(layout.nameLabelName);
    row->addWidget(m_name, 1);
    m_lookup->setDescriptionLabel(m_name);
}

void CodePickerFrame::setDisplayOnly(platform::db::DataSet *holder, const QString &field,
                                     bool allowEmpty)
{
    m_lookup->setEnabled(false);
    m_lookup->bind(holder, field);
    // False leaves the lookup's present setting alone; it does not forbid an empty code.
    if (allowEmpty)
        m_lookup->setAllowNull(true);
    // Cleared last, so that the label is blank whatever the binding put there.
    m_name->clear();
}

void CodePickerFrame::takeCode(const QString &code)
{
    m_lookup->setCode(code);
    // A kept search dialog has no parent window to hand the keyboard back to; take it back.
    window()->activateWindow();
    if (m_lookup->canFocus())
        m_lookup->setFocus(Qt::OtherFocusReason);
}

void CodePickerFrame::lookupEntered()
{
    m_button->setEnabled(true);
}

void CodePickerFrame::lookupExited()
{
    m_button->setEnabled(false);
}

void CodePickerFrame::lookupKeyDown(int &key)
{
    if (key == Qt::Key_F5) {
        // Zero marks the key as used up, so F5 gets no further handling after the click.
        key = 0;
        m_button->click();
    }
}
