#pragma once

#include "platform/ui/Actions.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/KeyPreview.h"

#include <QFrame>
#include <QToolButton>
#include <QWidget>

// The base of the program's data-entry forms: a tool bar of record actions with fixed keys, a
// status bar, Enter moving to the next field, Escape leaving the form and a question before the
// form closes. The descendant decides what New, Save and Delete do and when they are allowed;
// the base only sets up the actions and the new-record state.
//
// Descendants set their caption before calling the base FormShow, extend AcNewExecute by calling
// the base one first, and override AcSaveExecute and AcDelExecute. History, Copy, Print and
// Change Code have no behaviour here; their buttons start hidden.
class TDMConfig;

class TFrForm : public QWidget
{
    Q_OBJECT

public:
    // `config` is the user rights record of the run; it gives the language of the questions.
    explicit TFrForm(TDMConfig &config, QWidget *parent = nullptr);
    ~TFrForm() override;

    // --- components ------------------------------------------------------------------------
    QFrame *PanelToolBar;
    platform::ui::ToolBar *ToolBar1;
    QToolButton *BNew;
    QToolButton *BDel;
    QToolButton *BSave;
    QToolButton *BChgCode;
    QToolButton *BHist;
    QToolButton *BCopy;
    QToolButton *BPrint;
    QToolButton *BExit;
    platform::ui::DbEdit *ChgCode;
    QWidget *ClientArea; // where a descendant lays out its own controls
    platform::ui::StatusBar *StatusBar1;
    platform::ui::HintWindow *FormHint;
    platform::ui::ActionList *ActionList1;
    QAction *AcNew;
    QAction *AcDel;
    QAction *AcSave;
    QAction *AcHist;
    QAction *AcCopy;
    QAction *AcPrint;
    QAction *AcExit;
    QAction *AcChgCode;

    // Form-level key preview (on after AcNewExecute).
    void setKeyPreview(bool on) { m_keyPreview->setEnabled(on); }
    bool keyPreview() const { return m_keyPreview->enabled(); }

    // The question asked before the form closes.
    QString ExitQuestion() const;

    // --- handlers --------------------------------------------------------------------------
    virtual void FormShow();
    virtual void AcNewExecute();
    virtual void AcExitExecute();
    virtual void AcSaveExecute() { }
    virtual void AcDelExecute() { }
    // Enter moves to the next tab stop (the key goes on), on a push button it presses the button;
    // Escape runs AcExitExecute.
    virtual void FormKeyDown(int &key, Qt::KeyboardModifiers shift);
    // Swallows the Enter character.
    virtual void FormKeyPress(QChar &key);
    // Asks the exit question; true lets the form close.
    virtual bool FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    TDMConfig &m_config;
    platform::ui::KeyPreview *m_keyPreview;
};
