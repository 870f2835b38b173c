/*
 * Carries the shared course of a modal code search. Showing the dialog centres it and calls the
 * descendant's FormShow; Enter or a descendant's own controls lead to runQuery, whose rows appear
 * in the grid because the grid is bound to QSearch. OK, Cancel and the keys all end in done, where
 * FormClose can still read the current row before the query is closed.
 */
#include "CodeListDialog.h"

#include "data/U_DM.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Icons.h"
#include "platform/ui/KeyPreview.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

CodeListDialog::CodeListDialog(TDM &dm, const QString &objectName, const QString &gridName,
                               QWidget *parent)
    : QDialog(parent)
    , QSearch(dm.DMdata)
    , m_dm(dm)
    , m_dmAlive(&dm)
{
    setObjectName(objectName);
    QSearch.setObjectName(QStringLiteral("QSearch"));
    m_grid = new platform::ui::DbGrid(this);
    m_grid->setObjectName(gridName);
    m_grid->setDataSet(&QSearch);
    m_grid->setReadOnly(true);

    m_ok = new QPushButton(QStringLiteral("เลือก"), this);
    m_ok->setObjectName(QStringLiteral("BOk"));
    m_ok->setIcon(platform::ui::icon(platform::ui::IconKind::Ok));
    m_cancel = new QPushButton(QStringLiteral("ไม่เลือก"), this);
    m_cancel->setObjectName(QStringLiteral("BCancel"));
    m_cancel->setIcon(platform::ui::icon(platform::ui::IconKind::Cancel));
    for (QPushButton *b : {m_ok, m_cancel}) {
        // Enter is the dialogs' own key; no button may take it as the default button.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    m_keys = new platform::ui::KeyPreview(this);
    m_keys->onKeyDown = [this](int &key, Qt::KeyboardModifiers m) { FormKeyDown(key, m); };
}

void CodeListDialog::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        if (gridFocused())
            accept();
        else
            runSearch();
    } else if (key == Qt::Key_Escape) {
        key = 0;
        reject();
    }
}

CodeListDialog::~CodeListDialog() = default;

bool CodeListDialog::madeWith(const TDM &dm) const
{
    // The liveness test comes first because a new module may be created at the address of a
    // destroyed one, and comparing addresses alone would then match.
    return m_dmAlive && &m_dm == &dm;
}

void CodeListDialog::done(int result)
{
    FormClose(result);
    QSearch.close();
    QDialog::done(result);
}

void CodeListDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored. Running FormShow for them would wipe a search in progress.
    if (event->spontaneous())
        return;
    if (const QScreen *screen = this->screen()) // centred on the desktop
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

bool CodeListDialog::runQuery(const codesearch::SearchQuery &query)
{
    QSearch.close();
    QSearch.sql() = query.sql;
    // Searches do not always bind the same names: the attribute searches bind Description only
    // when a text was typed. A value left from the previous run must not reach the new query.
    QSearch.clearParams();
    for (auto it = query.params.begin(); it != query.params.end(); ++it)
        QSearch.setParam(it.key(), it.value());
    QSearch.open();
    return !QSearch.isEmpty();
}

bool CodeListDialog::gridFocused() const
{
    const QWidget *focused = QApplication::focusWidget();
    return focused && focused->objectName().toUpper() == m_grid->objectName().toUpper();
}

QString CodeListDialog::currentText(const QString &field) const
{
    return hasRows() ? QSearch.asString(field) : QString();
}

int CodeListDialog::resultPosition(const QString &field) const
{
    return QSearch.fieldIndex(field) + 1;
}
