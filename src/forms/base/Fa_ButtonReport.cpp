/*
 * Builds a row of three report buttons above a two-panel status bar and chooses the language of
 * the button captions. The caption rules are plain functions that return a whole set of three
 * texts, so they work without a widget, and the frame writes a set to its buttons in one step. The
 * buttons start in Thai and become English when the focus enters for a user whose texts are not
 * Thai, or at once through the untested call. Neither of these paths puts Thai back.
 */
#include "Fa_ButtonReport.h"

#include "data/Dm_Config.h"
#include "platform/ui/Icons.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace stdreport {

ButtonCaptions thaiButtonCaptions()
{
    return {QStringLiteral("แสดง/พิมพ์ รายงาน"), QStringLiteral("กำหนดเครื่องพิมพ์"),
            QStringLiteral("ปิด")};
}

ButtonCaptions englishFrameCaptions()
{
    return {QStringLiteral("Preview Report"), QStringLiteral("Printer Setup"),
            QStringLiteral("Close")};
}

// Only 2 selects English; 0, 1 and other numbers fall through to Thai. The preview text here also
// mentions printing, so this set does not compare equal to englishFrameCaptions().
ButtonCaptions showButtonCaptions(int languageNo)
{
    if (languageNo == 2)
        return {QStringLiteral("Preview/Print Report"), QStringLiteral("Printer Setup"),
                QStringLiteral("Close")};
    return thaiButtonCaptions();
}

std::optional<ButtonCaptions> frameEnterCaptions(bool thaiLanguage)
{
    if (thaiLanguage)
        return std::nullopt;
    return englishFrameCaptions();
}

} // namespace stdreport

TFaStatusBar::TFaStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("FaStatusBar"));
    setSizeGripEnabled(false);
    const int widths[2] = {250, 50};
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("FaStatusBarPanel%1").arg(i));
        m_panels[i]->setMinimumWidth(widths[i]);
        // Stretch 0 holds the first panel near the width it needs, from 250 pixels up, and stretch
        // 1 hands the remaining width to the second.
        addWidget(m_panels[i], i == 0 ? 0 : 1);
    }
}

QLabel *TFaStatusBar::panel(int index) const
{
    // The index goes straight into a two-element array, so it must be 0 or 1.
    return m_panels[index];
}

void TFaStatusBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    QStatusBar::mouseDoubleClickEvent(event);
    // The callback is empty until a host sets it, and calling an empty std::function throws.
    if (onDblClick)
        onDblClick();
}

namespace {

void applyCaptions(TFaButtonReport &frame, const stdreport::ButtonCaptions &c)
{
    frame.BtPreview->setText(c.preview);
    frame.BtPrintSetup->setText(c.printSetup);
    frame.BtClose->setText(c.close);
}

} // namespace

TFaButtonReport::TFaButtonReport(TDMConfig &config, QWidget *parent)
    : QFrame(parent)
    , m_config(config)
{
    setObjectName(QStringLiteral("FaButtonReport1"));
    // As high as the buttons and the status bar need in the font shown.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMinimumWidth(417);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Takes up spare height above the buttons, keeping them and the status bar at the bottom edge.
    column->addStretch();
    GroupButton = new QGroupBox(this);
    GroupButton->setObjectName(QStringLiteral("GroupButton"));
    column->addWidget(GroupButton);
    auto *row = new QHBoxLayout(GroupButton);
    row->setContentsMargins(5, 4, 5, 4);
    row->setSpacing(1);
    FaStatusBar = new TFaStatusBar(this);
    column->addWidget(FaStatusBar);

    const stdreport::ButtonCaptions thai = stdreport::thaiButtonCaptions();
    auto makeButton = [this, row](const QString &name, const QString &caption,
                                  platform::ui::IconKind glyph) {
        auto *b = new QPushButton(caption, GroupButton);
        b->setObjectName(name);
        b->setMinimumWidth(135);
        row->addWidget(b);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(platform::ui::icon(glyph));
        // Inside a QDialog a push button is auto-default unless told otherwise, and could then
        // answer an Enter typed in another control.
        b->setAutoDefault(false);
        return b;
    };
    // Created in tab order (preview, set-up, close); the hosting form puts them after its
    // parameters.
    BtPreview = makeButton(QStringLiteral("BtPreview"), thai.preview, platform::ui::IconKind::Print);
    BtPrintSetup = makeButton(QStringLiteral("BtPrintSetup"), thai.printSetup,
                              platform::ui::IconKind::Print);
    BtClose = makeButton(QStringLiteral("BtClose"), thai.close, platform::ui::IconKind::Exit);
    row->addStretch();
}

void TFaButtonReport::FrameEnter()
{
    // The language is read again at each entry, so a changed record takes effect the next time the
    // focus comes in.
    if (const auto c = stdreport::frameEnterCaptions(m_config.ThaiLanguage))
        applyCaptions(*this, *c);
}

void TFaButtonReport::EngButtomCaption()
{
    applyCaptions(*this, stdreport::englishFrameCaptions());
}
