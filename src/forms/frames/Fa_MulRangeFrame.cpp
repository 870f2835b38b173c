/*
 * Builds the widgets of a code range from a settings record, keeps the edits in step with the
 * all-box, and reads the range back as begin value, end value and condition text. A start call
 * sets captions and checks the box; the user may then uncheck it and type or search codes; the
 * condition methods read the widgets when called. Derived classes supply the searches through
 * beginSearch and endSearch and can return a found code with takeResult.
 */
#include "Fa_MulRangeFrame.h"

#include "data/Dm_Config.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/Icons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TFaMulRangeFrame::TFaMulRangeFrame(const rangeframe::RangeSettings &settings, TDMConfig &config,
                                   QWidget *parent)
    : QFrame(parent)
    , m_settings(settings)
    , m_config(config)
{
    // Refers to the frame's own copy, not to the parameter. makeRow may capture it by reference
    // because it is used only within this constructor.
    const rangeframe::RangeSettings &names = m_settings;
    setObjectName(names.frameName);
    // As high as the box's title, the all-box and the two rows need in the font shown.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumWidth(417);

    m_group = new QGroupBox(names.thai.group, this);
    m_group->setObjectName(names.groupName);
    auto *fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_group);

    // The design's columns: labels right-aligned up to 190, the edits from 200, each search
    // button right after its edit.
    auto *grid = new QGridLayout(m_group);
    grid->setContentsMargins(40, 2, 8, 4);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(3, 1);

    m_all = new QCheckBox(names.thai.all, m_group);
    m_all->setObjectName(names.allName);
    m_all->setMinimumWidth(names.allWidth);
    m_all->setCursor(Qt::PointingHandCursor);
    // Starts in the edit column and spans three columns, so a long caption can run past the edit
    // and the button.
    grid->addWidget(m_all, 0, 1, 1, 3);
    // The handling runs when the user clicks the box and also when code sets it.
    connect(m_all, &QCheckBox::toggled, this, [this] { allClick(); });

    // Fills the pointer members passed by reference. The object names come from the subject: with
    // "ProductType" and "Begin" they are LbProductTypeBegin, ProductTypeBegin and
    // BtProductTypeBegin.
    auto makeRow
        = [this, &names, grid](const QString &which, const QString &caption, int row,
                               QLabel *&label, platform::ui::DbEdit *&edit,
                               platform::ui::SpeedButton *&button) {
              label = new QLabel(caption, m_group);
              label->setObjectName(QStringLiteral("Lb") + names.subject + which);
              label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
              label->setContentsMargins(0, 0, 10, 0);
              label->setMinimumWidth(160);
              grid->addWidget(label, row, 0);
              edit = new platform::ui::DbEdit(m_group);
              edit->setObjectName(names.subject + which);
              edit->setUpperCase(true);
              edit->setFixedWidth(120);
              grid->addWidget(edit, row, 1);
              button = new platform::ui::SpeedButton(m_group);
              button->setObjectName(QStringLiteral("Bt") + names.subject + which);
              button->setIcon(platform::ui::icon(platform::ui::IconKind::Search));
              button->setFixedWidth(22);
              button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
              grid->addWidget(button, row, 2);
          };
    makeRow(QStringLiteral("Begin"), names.thai.begin, 1, m_lbBegin, m_begin, m_btBegin);
    makeRow(QStringLiteral("End"), names.thai.end, 2, m_lbEnd, m_end, m_btEnd);
    setTabOrder(m_all, m_begin);
    setTabOrder(m_begin, m_end);

    m_begin->onKeyDown = [this](int &key, Qt::KeyboardModifiers) { beginKeyDown(key); };
    m_end->onKeyDown = [this](int &key, Qt::KeyboardModifiers) { endKeyDown(key); };
    // The searches are pure virtual in this class, so they are called from the click handlers,
    // once the derived object exists, and must not be called from this constructor.
    m_btBegin->onClick = [this] { beginSearch(); };
    m_btEnd->onClick = [this] { endSearch(); };
    if (!names.beginHint.isEmpty())
        m_btBegin->setToolTip(names.beginHint);
    if (!names.endHint.isEmpty())
        m_btEnd->setToolTip(names.endHint);
}

void TFaMulRangeFrame::setLabelCaptions(const QString &begin, const QString &end)
{
    // The settings keep their own captions, so a later startThai, startEnglish or effective
    // frameEnter overwrites these; call this after the start.
    m_lbBegin->setText(begin);
    m_lbEnd->setText(end);
}

void TFaMulRangeFrame::start()
{
    // Qt emits toggled only when the state changes. On a box that is already checked this line
    // triggers nothing, hence the direct allClick below; on an unchecked box the handling runs
    // twice with the same outcome.
    m_all->setChecked(true);
    allClick();
}

void TFaMulRangeFrame::setSettings(const rangeframe::RangeSettings &settings)
{
    // Must be a copy, not a reference: the next line overwrites m_settings, and the names and
    // width to restore would be lost.
    const rangeframe::RangeSettings names = m_settings;
    m_settings = settings;
    m_settings.frameName = names.frameName;
    m_settings.groupName = names.groupName;
    m_settings.allName = names.allName;
    m_settings.subject = names.subject;
    m_settings.allWidth = names.allWidth;
    // Unlike in the constructor, an empty hint is applied too, which removes the tooltip of the
    // previous settings.
    m_btBegin->setToolTip(settings.beginHint);
    m_btEnd->setToolTip(settings.endHint);
}

void TFaMulRangeFrame::startThai()
{
    // Sets captions only. The language of the condition is chosen by calling conditionThai or
    // conditionEnglish, so the host has to pair the calls itself.
    m_group->setTitle(m_settings.thai.group);
    m_all->setText(m_settings.thai.all);
    m_lbBegin->setText(m_settings.thai.begin);
    m_lbEnd->setText(m_settings.thai.end);
    start();
}

void TFaMulRangeFrame::startEnglish()
{
    m_group->setTitle(m_settings.english.group);
    m_all->setText(m_settings.english.all);
    m_lbBegin->setText(m_settings.english.begin);
    m_lbEnd->setText(m_settings.english.end);
    start();
}

void TFaMulRangeFrame::frameEnter()
{
    // The group title is not among the captions replaced below, so it keeps the language of the
    // last start.
    if (!m_settings.hasEnterCaptions || m_config.ThaiLanguage)
        return;
    m_all->setText(m_settings.enterCaptions.all);
    m_lbBegin->setText(m_settings.enterCaptions.begin);
    m_lbEnd->setText(m_settings.enterCaptions.end);
}

void TFaMulRangeFrame::focusEntered()
{
    frameEnter();
}

void TFaMulRangeFrame::allClick()
{
    // Read from the box rather than taken from the signal, so start() can call this directly.
    const bool all = m_all->isChecked();
    // The all-box itself is left out, as the user needs it enabled to uncheck it again.
    for (QWidget *w :
         std::initializer_list<QWidget *> {m_lbBegin, m_begin, m_btBegin, m_lbEnd, m_end, m_btEnd})
        w->setEnabled(!all);
    // The unlocked colour comes from a default palette, because the edits' own palettes may still
    // hold the locked colour set by an earlier run.
    const QColor colour
        = all ? m_group->palette().color(QPalette::Window) : QPalette().color(QPalette::Base);
    for (platform::ui::DbEdit *e : {m_begin, m_end}) {
        // The codes are not remembered: after "A01" to "B05", checking and unchecking the box
        // leaves both edits empty.
        if (all)
            e->clear();
        QPalette p = e->palette();
        p.setColor(QPalette::Base, colour);
        e->setPalette(p);
    }
}

void TFaMulRangeFrame::conditionThai(QString &begin, QString &end, QString &conditionText) const
{
    // Passes the box state along with the raw texts and leaves the treatment of empty ends to
    // rangeCondition. All three arguments are overwritten.
    const rangeframe::RangeCondition c = rangeframe::rangeCondition(
        m_settings.thaiWords, m_all->isChecked(), m_begin->text(), m_end->text());
    begin = c.begin;
    end = c.end;
    conditionText = c.text;
}

void TFaMulRangeFrame::conditionEnglish(QString &begin, QString &end, QString &conditionText) const
{
    const rangeframe::RangeCondition c = rangeframe::rangeCondition(
        m_settings.englishWords, m_all->isChecked(), m_begin->text(), m_end->text());
    begin = c.begin;
    end = c.end;
    conditionText = c.text;
}

void TFaMulRangeFrame::beginKeyDown(int key)
{
    // Goes through the button, so the key and the mouse share one path to beginSearch.
    if (key == Qt::Key_F5)
        m_btBegin->click();
}

void TFaMulRangeFrame::endKeyDown(int key)
{
    // Gives a quick range of one code: with "A01" as begin, F4 makes the end "A01" too.
    if (key == Qt::Key_F4)
        m_end->setText(m_begin->text());
    else if (key == Qt::Key_F5)
        m_btEnd->click();
}

void TFaMulRangeFrame::takeResult(platform::ui::DbEdit *edit, const QString &code)
{
    edit->setText(code);
    // A kept search dialog has no parent window to hand the keyboard back to; take it back.
    edit->window()->activateWindow();
    // In Qt a widget receives keys only while its window is active, so this focus relies on the
    // activation above.
    edit->setFocus(Qt::OtherFocusReason);
}
