/*
 * Builds the common window of the data-entry forms and steers it from show to close. Tool bar
 * buttons and shortcut keys share the same actions, which lead to virtual handlers that a
 * descendant can replace. A show requested by the program centres the window and runs FormShow,
 * which ends by putting the form into its new-record state. From then on the key preview turns
 * Enter into a move or a button press and Escape into the exit action. Exit, Escape and the
 * window's close button all meet in closeEvent, where the answer to one question decides.
 */
#include "Fr_Form.h"

#include "FormsCommon.h"

#include "platform/core/Dialogs.h"
#include "platform/ui/Colors.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Language.h"
#include "platform/ui/WidgetDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace platform::ui;

// The flags name no maximise button, in keeping with the fixed size set below.
TFrForm::TFrForm(TDMConfig &config, QWidget *parent)
    : QWidget(parent,
              Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                  | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_config(config)
{
    setObjectName(QStringLiteral("FrForm"));
    setFont(formFont(10));
    setFixedSize(632, 421);

    ActionList1 = new ActionList(this);
    // Image order 0..7: new, delete, save, exit, history, copy, print, change code.
    ActionList1->setImages({icon(IconKind::New), icon(IconKind::Delete), icon(IconKind::Save),
                            icon(IconKind::Exit), icon(IconKind::History), icon(IconKind::Copy),
                            icon(IconKind::Print), icon(IconKind::ChangeCode)});
    // The number after the hint is a position in the image list above, not the order of adding:
    // AcExit is added seventh but uses image 3. Reordering the images means changing these numbers
    // too.
    AcNew = ActionList1->add({QStringLiteral("AcNew"), QStringLiteral("New"),
                              QStringLiteral("New Record"), 0, Qt::Key_F3});
    AcDel = ActionList1->add({QStringLiteral("AcDel"), QStringLiteral("Delete"),
                              QStringLiteral("Delete Record"), 1, Qt::Key_F8});
    AcSave = ActionList1->add({QStringLiteral("AcSave"), QStringLiteral("Save"),
                               QStringLiteral("Save Record"), 2, Qt::Key_F10});
    AcHist = ActionList1->add({QStringLiteral("AcHist"), QStringLiteral("Hist."),
                               QStringLiteral("Show History"), 4, Qt::CTRL | Qt::Key_H});
    AcCopy = ActionList1->add({QStringLiteral("AcCopy"), QStringLiteral("Copy"),
                               QStringLiteral("Copy Record"), 5, Qt::Key_F6});
    AcPrint = ActionList1->add({QStringLiteral("AcPrint"), QStringLiteral("Print"),
                                QStringLiteral("Print Record"), 6, Qt::CTRL | Qt::Key_P});
    AcExit = ActionList1->add({QStringLiteral("AcExit"), QStringLiteral("Exit"),
                               QStringLiteral("Exit Program"), 3, Qt::CTRL | Qt::Key_X});
    AcChgCode = ActionList1->add(
        {QStringLiteral("AcChgCode"), QStringLiteral("Chg Code"), QString(), 7, Qt::Key_F12});
    AcChgCode->setToolTip(QString());
    // History, Copy and Print have no handler in this program: like every action without one
    // they are disabled rather than offered and doing nothing. A descendant that gives one a
    // handler enables it.
    AcHist->setEnabled(false);
    AcCopy->setEnabled(false);
    AcPrint->setEnabled(false);

    // The lambdas call the virtual handlers when an action fires, not during construction, so a
    // descendant's override is the one that runs.
    connect(AcNew, &QAction::triggered, this, [this] { AcNewExecute(); });
    connect(AcExit, &QAction::triggered, this, [this] { AcExitExecute(); });
    // The focused field has not been left, so its own check has not run: a save stores nothing
    // that the field would refuse on leaving.
    connect(AcSave, &QAction::triggered, this, [this] {
        // The check belongs to this connection, not to AcSaveExecute, so code that calls
        // AcSaveExecute directly skips it.
        if (platform::ui::checkFocusedInput(this))
            AcSaveExecute();
    });
    connect(AcDel, &QAction::triggered, this, [this] { AcDelExecute(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelToolBar = new QFrame(this);
    PanelToolBar->setObjectName(QStringLiteral("PanelToolBar"));
    PanelToolBar->setFrameShape(QFrame::Panel);
    PanelToolBar->setFrameShadow(QFrame::Sunken);
    PanelToolBar->setFixedHeight(42);
    auto *toolLayout = new QHBoxLayout(PanelToolBar);
    toolLayout->setContentsMargins(1, 1, 1, 1);
    ToolBar1 = new ToolBar(PanelToolBar, QSize(54, 36));
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    toolLayout->addWidget(ToolBar1, 1);
    BNew = ToolBar1->addButton(QStringLiteral("BNew"), AcNew);
    BDel = ToolBar1->addButton(QStringLiteral("BDel"), AcDel);
    BSave = ToolBar1->addButton(QStringLiteral("BSave"), AcSave);
    BChgCode = ToolBar1->addButton(QStringLiteral("BChgCode"), AcChgCode);
    BHist = ToolBar1->addButton(QStringLiteral("BHist"), AcHist);
    BCopy = ToolBar1->addButton(QStringLiteral("BCopy"), AcCopy);
    BPrint = ToolBar1->addButton(QStringLiteral("BPrint"), AcPrint);
    BExit = ToolBar1->addButton(QStringLiteral("BExit"), AcExit);
    ChgCode = new DbEdit(PanelToolBar);
    ChgCode->setObjectName(QStringLiteral("ChgCode"));
    ChgCode->setUpperCase(true);
    ChgCode->setText(QStringLiteral("CHGCODE"));
    ChgCode->setFixedWidth(90);
    toolLayout->addWidget(ChgCode, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(PanelToolBar);

    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    // Stretch 1 gives the descendant's area the height left over: 421 less 42 for the tool bar is
    // 379, less the status bar.
    layout->addWidget(ClientArea, 1);

    StatusBar1 = new StatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setPanels({200, 50});
    layout->addWidget(StatusBar1);

    FormHint = new HintWindow(this);

    m_keyPreview = new KeyPreview(this);
    // The key arrives by reference, so a handler can mark it as used up by writing 0, or an empty
    // character in the key press case.
    m_keyPreview->onKeyDown
        = [this](int &key, Qt::KeyboardModifiers shift) { FormKeyDown(key, shift); };
    m_keyPreview->onKeyPress = [this](QChar &key) { FormKeyPress(key); };
}

TFrForm::~TFrForm() = default;

QString TFrForm::ExitQuestion() const
{
    return ThaiOrEnglish(m_config, QStringLiteral("ออกจากโปรแกรม ?"),
                         QStringLiteral("Exit Program ?"));
}

void TFrForm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return; // coming back from minimised is not a new show
    if (const QScreen *screen = this->screen()) {
        // The available area leaves out task bars and docks. For a 632 by 421 window
        // rect().center() is (315, 210), so an area centred on (960, 520) puts the corner at (645,
        // 310).
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    FormShow();
}

void TFrForm::FormShow()
{
    // The title is copied at this moment; a caption set after this call does not reach the
    // application title.
    WidgetDialogs::setApplicationTitle(windowTitle());
    // Hiding a button does not disable its action. The constructor disabled the first three, and
    // AcNewExecute below disables Change Code.
    BHist->hide();
    BCopy->hide();
    BPrint->hide();
    BChgCode->hide();
    // This is a virtual call, so a descendant's override runs before the base FormShow returns;
    // whatever it uses must be ready by then.
    AcNewExecute();
}

// Runs at show time and again on each New. Save, Delete and Change Code are switched off here, so
// a descendant must enable what it allows after the base call, or this would undo it.
void TFrForm::AcNewExecute()
{
    ChgCode->hide();
    AcSave->setEnabled(false);
    AcDel->setEnabled(false);
    AcChgCode->setEnabled(false);
    setKeyPreview(true);
}

void TFrForm::AcExitExecute()
{
    // This is only a request: the window stays open if closeEvent ignores the event.
    close();
}

void TFrForm::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    // Qt reports the main Enter key as Key_Return and the keypad one as Key_Enter, so both are
    // tested.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter on a button presses it; moving on from it would make every press two keys.
        if (auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget())) {
            // The key is used up even when the button is disabled, and then there is neither a
            // click nor a move. Tool bar buttons are QToolButton, so they fail the cast and Enter
            // moves on from them.
            key = 0;
            if (button->isEnabled())
                button->click();
            return;
        }
        // Without a focused widget the move starts from the form itself.
        focusNextTabStop(QApplication::focusWidget() ? QApplication::focusWidget() : this);
    } else if (key == Qt::Key_Escape) {
        AcExitExecute();
        key = 0; // the question has been answered; the key has nothing left to do
    }
}

void TFrForm::FormKeyPress(QChar &key)
{
    // FormKeyDown has already acted on Enter, so its character is emptied here; other characters
    // pass unchanged.
    if (key == u'\r')
        key = QChar();
}

// Being virtual, this is the place for a descendant to change or extend the condition for closing,
// whichever way the close was started.
bool TFrForm::FormClose()
{
    return platform::Dialogs::instance().confirm(ExitQuestion(), clGreen);
}

void TFrForm::closeEvent(QCloseEvent *event)
{
    // Ignoring the event makes close() return false and leaves the form open as it was.
    if (FormClose())
        event->accept();
    else
        event->ignore();
}
