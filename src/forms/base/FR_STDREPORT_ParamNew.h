#pragma once

#include "Fa_ButtonReport.h"

#include "platform/db/Query.h"
#include "reportrules/ReportValues.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include <memory>
#include <optional>

class QVBoxLayout;
class TDM;
class TDMConfig;

namespace platform::ui {
class KeyPreview;
}

namespace platform::report {
class FunctionArguments;
class PreviewWindow;
class Report;
class Value;
} // namespace platform::report

// The report form base and the rules of it that need no widget.

namespace stdreport {

// The folder of the templates: `currentDir` trimmed, with `separator` appended unless it ends
// with one already (a drive root "C:\" keeps its single backslash). A backslash counts as a
// separator on every platform, so a folder written the Windows way is never given a second one.
QString reportFolderFor(const QString &currentDir, QChar separator);

// --- the close question and the status bar ----------------------------------------------------

// The close question: English for language number 2 only.
QString closeQuestion(int languageNo);
// The status bar's double-click message.
QString fastFileMessage(const QString &fastFileName);

// Audit action code of a previewed or printed report.
constexpr int AuditReportRun = 6;

} // namespace stdreport

// The base of every report form: the button frame, the report engine with the template of the
// form, the window title, the user's language for its own captions, the three standard report
// variables, preview or direct print with an audit entry per run, the four report functions
// that templates may call, and the close question.
//
// A derived form adds its parameter controls with addParameter() (they stack from the top in
// the order added, inside the window's margin; the button frame comes last on screen), and
// extends FormShow and FaButtonReport1BtPreviewClick, calling the base at the fixed point
// described there.
//
// Keys: the form opens with the focus in its first parameter; Enter moves to the next control
// in the tab order (the parameters, then the preview, printer set-up and close buttons) and on
// a focused button presses it; Escape closes the form, with the close question.
//
// Each preview opens a window of its own: a preview shows the parameters of the run that made
// it, so a user can put two runs side by side; each window holds its own copy of the report.
// Errors are not caught here: they leave the handler for the program-wide handling.
//
// The form reads the business database, the audit log and the server clock through `dm` and the
// user rights, company and language through `config`; both outlive it.
class TFrStdReport_ParamNew : public QWidget
{
    Q_OBJECT

public:
    TFrStdReport_ParamNew(TDM &dm, TDMConfig &config, QWidget *parent = nullptr);
    ~TFrStdReport_ParamNew() override;

    // --- components --------------------------------------------------------------------------
    // The report of the current template: cleared and loaded again at show time and at every
    // run (a fresh engine object each time, so open previews keep the report they show).
    std::shared_ptr<platform::report::Report> frfReport;
    TFaButtonReport *FaButtonReport1;
    // "Select LanguageNo From UserName Where (Id = :IdUser)" on the configuration database.
    platform::db::Query QLanguage;

    // --- state -------------------------------------------------------------------------------
    int UserId = 0;
    int PrintDirect = 0;
    QString FastFileName;
    QString ReportFolder;
    QString ReportFileName;
    QString ReportTitle;
    QString ConditionText;
    bool PrintDateSet = false;

    // --- the form's handlers and operations --------------------------------------------------
    void FaButtonReport1BtCloseClick();
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers);
    // Show sequence: business connection, user id, language captions, report cleared, layout,
    // titles, state, report folder, company name, template loaded (last; a missing template
    // throws).
    virtual void FormShow();
    void FaButtonReport1BtPrintSetupClick();
    // Sets PrintDirect and clicks BtPreview: the derived form's run prints without a preview.
    void FaButtonReport1BtPrintClick();
    // The base's part of a run, after the derived form loaded the template and set its
    // variables: audit entry (code 6) first, then RPTITLE, CONDITION, PNTDATESET, then preview
    // or direct print; PrintDirect is reset afterwards.
    virtual void FaButtonReport1BtPreviewClick();
    // The report functions (names compared case-insensitively); std::nullopt for other names.
    // The arguments are those of the call in the template, evaluated in the calling band.
    std::optional<platform::report::Value>
    frfReportUserFunction(const QString &name,
                          const platform::report::FunctionArguments &arguments);
    // Asks the close question; true when the form may close.
    bool FormClose();
    void FaButtonReport1FaStatusBarDblClick();
    // LanguageNo of the user (0 for a missing row or a null column).
    int GetLanguageNo(int userId);

    // --- for derived forms -------------------------------------------------------------------
    // Adds a parameter control below the ones added before (tab order follows).
    void addParameter(QWidget *control);
    // The parameters in the tab order, when it differs from the order they were added in; each
    // parameter's own controls keep their order.
    void setParameterTabOrder(const QList<QWidget *> &parameters);
    // Clears the report and loads ReportFolder + ReportFileName.
    void loadTemplate();
    // Sets report variables in the order given (text as literals, dates, flags).
    void setReportVariables(const stdreport::ReportVariables &variables);
    // The previews opened by this form that are still open.
    QList<platform::report::PreviewWindow *> previews() const;

    // The data modules the form was given, for the parameter frames it holds.
    TDM &dm() const { return m_dm; }
    TDMConfig &config() const { return m_config; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void newReport();
    TDM &m_dm;
    TDMConfig &m_config;
    class Functions;
    std::unique_ptr<Functions> m_functions;
    // The tab chain: every parameter's controls in its order, then the buttons.
    void applyTabOrder();
    QVBoxLayout *m_layout;
    QVBoxLayout *m_parameterLayout;
    platform::ui::KeyPreview *m_keys;
    QList<QWidget *> m_tabOrder;
    bool m_shown = false;
    QList<QPointer<platform::report::PreviewWindow>> m_previews;
};
