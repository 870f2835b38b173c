#include "FR_STDREPORT_ParamNew.h"

#include "data/Dm_Config.h"
#include "data/ReportFunctions.h"
#include "data/U_DM.h"
#include "data/UserNameFields.h"
#include "platform/core/Dialogs.h"
#include "platform/core/Error.h"
#include "platform/report/DataProvider.h"
#include "platform/report/Report.h"
#include "platform/reportui/PreviewWindow.h"
#include "platform/reportui/Printing.h"
#include "platform/ui/FocusEvents.h"
#include "platform/ui/KeyPreview.h"
#include "platform/ui/WidgetDialogs.h"
#include "reportrules/engine/ApplyVariables.h"
#include "reportrules/RangeRules.h"
#include "util/U_Utility.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace stdreport {

QString reportFolderFor(const QString &currentDir, QChar separator)
{
    QString folder = currentDir.trimmed();
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(separator))
        return folder;
    return folder + separator;
}

QString closeQuestion(int languageNo)
{
    return languageNo == 2 ? QStringLiteral("Exit Program ?") : QStringLiteral("ออกจากโปรแกรม ?");
}

QString fastFileMessage(const QString &fastFileName)
{
    return QStringLiteral("Fast File : ") + fastFileName;
}

} // namespace stdreport

// ===== the form ==================================================================================

using platform::report::Value;

namespace {

const QColor ExitQuestionColour(0, 128, 0); // the exit question is green

// The space between the window's edges and the parameters.
constexpr int ParameterMargin = 8;
// The form's width as designed.
constexpr int FormWidth = 457;

} // namespace

class TFrStdReport_ParamNew::Functions final : public platform::report::HostFunctions
{
public:
    explicit Functions(TFrStdReport_ParamNew &form)
        : m_form(form)
    {
    }
    std::optional<Value> call(const QString &name,
                              const platform::report::FunctionArguments &arguments) override
    {
        return m_form.frfReportUserFunction(name, arguments);
    }
    // The functions on the business connection, made at the first call (the connection is
    // opened by the show sequence).
    data::ReportFunctions &shared()
    {
        if (!m_shared)
            m_shared = std::make_unique<data::ReportFunctions>(m_form.dm().ReportData());
        return *m_shared;
    }

private:
    TFrStdReport_ParamNew &m_form;
    std::unique_ptr<data::ReportFunctions> m_shared;
};

TFrStdReport_ParamNew::TFrStdReport_ParamNew(TDM &dm, TDMConfig &config, QWidget *parent)
    : QWidget(parent)
    , QLanguage(config.DmCfg,
                QStringLiteral("Select LanguageNo From username Where (Id = :IdUser)"))
    , m_dm(dm)
    , m_config(config)
    , m_functions(std::make_unique<Functions>(*this))
{
    setObjectName(QStringLiteral("FrStdReport_ParamNew"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QLanguage.setObjectName(QStringLiteral("QLanguage"));

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    // The parameters sit inside the window's margin, so no group box title touches its edge.
    m_parameterLayout = new QVBoxLayout;
    m_parameterLayout->setContentsMargins(ParameterMargin, ParameterMargin / 2, ParameterMargin,
                                          ParameterMargin / 2);
    m_parameterLayout->setSpacing(2);
    m_layout->addLayout(m_parameterLayout);
    FaButtonReport1 = new TFaButtonReport(config, this);
    m_layout->addWidget(FaButtonReport1);
    resize(417, 297);

    connect(FaButtonReport1->BtClose, &QPushButton::clicked, this,
            [this] { FaButtonReport1BtCloseClick(); });
    connect(FaButtonReport1->BtPrintSetup, &QPushButton::clicked, this,
            [this] { FaButtonReport1BtPrintSetupClick(); });
    connect(FaButtonReport1->BtPreview, &QPushButton::clicked, this,
            [this] { FaButtonReport1BtPreviewClick(); });
    FaButtonReport1->FaStatusBar->onDblClick = [this] { FaButtonReport1FaStatusBarDblClick(); };

    m_keys = new platform::ui::KeyPreview(this);
    m_keys->onKeyDown = [this](int &key, Qt::KeyboardModifiers m) { FormKeyDown(key, m); };
    m_keys->setEnabled(false); // switched on by the show sequence

    newReport();
}

TFrStdReport_ParamNew::~TFrStdReport_ParamNew()
{
    for (const QPointer<platform::report::PreviewWindow> &p : m_previews)
        delete p.data();
}

void TFrStdReport_ParamNew::newReport()
{
    frfReport = std::make_shared<platform::report::Report>();
    frfReport->setHostFunctions(m_functions.get());
    frfReport->setDataProvider(
        std::make_shared<data::TemplateData>(m_dm.ReportData(), rangeframe::openUpperBound()));
}

void TFrStdReport_ParamNew::addParameter(QWidget *control)
{
    // Parameters lie above the button frame.
    m_parameterLayout->addWidget(control);
    m_tabOrder << control;
}

void TFrStdReport_ParamNew::setParameterTabOrder(const QList<QWidget *> &parameters)
{
    m_tabOrder = parameters;
}

namespace {

// The controls inside `parameter` (or the parameter itself) that Tab stops at, in the order of
// the focus chain.
QList<QWidget *> tabStopsOf(QWidget *parameter)
{
    QList<QWidget *> stops;
    if (parameter->focusPolicy() & Qt::TabFocus)
        stops << parameter;
    for (QWidget *w = parameter->nextInFocusChain(); w && w != parameter;
         w = w->nextInFocusChain()) {
        if (parameter->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            stops << w;
    }
    return stops;
}

} // namespace

void TFrStdReport_ParamNew::applyTabOrder()
{
    QList<QWidget *> chain;
    for (QWidget *p : std::as_const(m_tabOrder))
        chain << tabStopsOf(p);
    chain << FaButtonReport1->BtPreview << FaButtonReport1->BtPrintSetup
          << FaButtonReport1->BtClose;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

void TFrStdReport_ParamNew::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    applyTabOrder();
    FormShow();
    // The parameters' start states may change their captions and so their size: the window
    // fits them as they now are, 457 wide unless a larger font needs more, so nothing is cut.
    // The layouts learn of those changes from posted requests: take them first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    setFixedWidth(std::max(FormWidth, m_layout->sizeHint().width()));
    setFixedHeight(m_layout->sizeHint().height());
    // Typing starts in the first parameter (the start date), not on a button.
    for (QWidget *p : std::as_const(m_tabOrder)) {
        const QList<QWidget *> stops = tabStopsOf(p);
        const auto first = std::find_if(stops.begin(), stops.end(),
                                        [](QWidget *w) { return w->isEnabled(); });
        if (first != stops.end()) {
            (*first)->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    if (const QScreen *screen = this->screen()) // centred on the screen, at its final size
        move(screen->availableGeometry().center() - rect().center());
}

void TFrStdReport_ParamNew::closeEvent(QCloseEvent *event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    for (const QPointer<platform::report::PreviewWindow> &p : m_previews) {
        if (p)
            p->close();
    }
    event->accept();
}

int TFrStdReport_ParamNew::GetLanguageNo(int userId)
{
    QLanguage.close();
    QLanguage.setParam(QStringLiteral("IdUser"), userId);
    QLanguage.open();
    const int languageNo
        = QLanguage.isEmpty() ? 0 : QLanguage.asInteger(data::username::LanguageNo);
    QLanguage.close();
    return languageNo;
}

void TFrStdReport_ParamNew::FormShow()
{
    // The report functions and the templates' data sets read the business database.
    m_dm.DMdata.open();
    // The signed-in user, as the rights check read it.
    UserId = m_dm.Arguments.userId;
    // Language number 2 reads English buttons.
    const stdreport::ButtonCaptions captions = stdreport::showButtonCaptions(GetLanguageNo(UserId));
    FaButtonReport1->BtPreview->setText(captions.preview);
    FaButtonReport1->BtPrintSetup->setText(captions.printSetup);
    FaButtonReport1->BtClose->setText(captions.close);
    // The focus no longer enters the button frame as the form opens: a user whose texts are not
    // Thai reads the frame's English captions from the start all the same.
    FaButtonReport1->FrameEnter();
    // A fresh report: nothing of an earlier template is left.
    newReport();
    // The parameters stack from the top; the form's height fits them and the button frame.
    m_layout->setAlignment(Qt::AlignTop);
    // The menu entry's caption titles the window and the application; the form's own title
    // stands in for a blank caption.
    const QString caption
        = m_config.MenuCaption.trimmed().isEmpty() ? ReportTitle : m_config.MenuCaption;
    platform::ui::WidgetDialogs::setApplicationTitle(caption);
    setWindowTitle(caption);
    // Starting state of a run: the print-date flag, Enter moving on, no condition yet.
    PrintDateSet = true;
    m_keys->setEnabled(true);
    ConditionText.clear();
    setFixedWidth(FormWidth);
    setFixedHeight(m_layout->sizeHint().height());
    // Templates lie in the working directory.
    ReportFolder = stdreport::reportFolderFor(QDir::toNativeSeparators(QDir::currentPath()),
                                              QDir::separator());
    // Each run previews unless a direct print asks otherwise.
    PrintDirect = 0;
    // The company's Thai name in the first status panel.
    FaButtonReport1->FaStatusBar->panel(0)->setText(m_config.NameThai);
    // Last: a missing template ends the show sequence with its error.
    loadTemplate();
}

void TFrStdReport_ParamNew::loadTemplate()
{
    newReport();
    frfReport->loadFromFile(ReportFolder + ReportFileName);
}

void TFrStdReport_ParamNew::setReportVariables(const stdreport::ReportVariables &variables)
{
    stdreport::applyVariables(*frfReport, variables);
}

void TFrStdReport_ParamNew::FaButtonReport1BtPreviewClick()
{
    // The audit entry comes first: when it cannot be written, nothing is shown or printed.
    m_dm.AddUserLog(stdreport::AuditReportRun, 0, QLatin1String(""));
    setReportVariables(stdreport::standardVariables(m_config.MenuCaption, ReportTitle,
                                                    ConditionText, PrintDateSet));
    const bool direct = PrintDirect != 0;
    PrintDirect = 0;
    if (!direct) {
        auto *preview = platform::report::showPreview(frfReport, this);
        m_previews.removeAll(nullptr);
        m_previews << preview;
        return;
    }
    // Printed only when the report could be prepared; a failure leaves with its error.
    platform::report::printDirect(frfReport->prepare());
}

void TFrStdReport_ParamNew::FaButtonReport1BtPrintClick()
{
    PrintDirect = 1;
    FaButtonReport1->BtPreview->click();
}

void TFrStdReport_ParamNew::FaButtonReport1BtPrintSetupClick()
{
    platform::report::runPrinterSetup(this);
}

void TFrStdReport_ParamNew::FaButtonReport1BtCloseClick()
{
    close();
}

void TFrStdReport_ParamNew::FaButtonReport1FaStatusBarDblClick()
{
    platform::Dialogs::instance().message(stdreport::fastFileMessage(FastFileName));
}

void TFrStdReport_ParamNew::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    QWidget *focused = QApplication::focusWidget();
    if (key == Qt::Key_Escape) {
        // As the close box: the close question decides.
        key = 0;
        close();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && focused) {
        // Enter on a button of the button frame presses it (the parameters lead to the preview
        // button); anywhere else it moves on to the next control and the key goes on.
        auto *button = qobject_cast<QPushButton *>(focused);
        if (button && FaButtonReport1->isAncestorOf(button)) {
            key = 0;
            button->click();
            return;
        }
        platform::ui::focusNextTabStop(focused);
    }
}

bool TFrStdReport_ParamNew::FormClose()
{
    return platform::Dialogs::instance().confirm(stdreport::closeQuestion(GetLanguageNo(UserId)),
                                                 ExitQuestionColour);
}

QList<platform::report::PreviewWindow *> TFrStdReport_ParamNew::previews() const
{
    QList<platform::report::PreviewWindow *> out;
    for (const QPointer<platform::report::PreviewWindow> &p : m_previews) {
        if (p)
            out << p.data();
    }
    return out;
}

std::optional<Value>
TFrStdReport_ParamNew::frfReportUserFunction(const QString &name,
                                             const platform::report::FunctionArguments &arguments)
{
    return m_functions->shared().call(name, arguments);
}
