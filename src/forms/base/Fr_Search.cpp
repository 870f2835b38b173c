/*
 * Runs a modal search: a query fills a grid, the user picks a row, and one field of it goes back
 * as text. Enter or the search button opens QSearch again through BtSearchClick. Choosing,
 * cancelling, a double click and Escape all end in done(), where FormClose settles the result and
 * ReturnValue. A click on a column title edits the ORDER BY text of the query and runs it again,
 * and a mouse and key combination purges a cancelled row after two questions. The free functions
 * at the top hold the sorting, colouring and purging rules without touching a widget.
 */
#include "Fr_Search.h"

#include "SearchFields.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "platform/core/Dialogs.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Icons.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalRunner.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QRegularExpression>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace platform::ui;
using platform::db::DataSet;

// --- pure parts ---------------------------------------------------------------------------------

SearchSortState &ProgramSortState()
{
    // One object serves the whole program, which shows on a first click: after NAME was sorted
    // ascending in one dialog, the first click on NAME in another sorts descending.
    static SearchSortState state;
    return state;
}

// A line "order by Code" clicked for column 2 becomes "Order By 2", then "Order By 2 Desc", then
// "Order By 2" again. The rewritten text still matches the search, so the next click cuts off the
// old column and its Desc. Anything else that followed on the line is cut off too, so the clause
// has to be the last thing on its line.
bool SortByTitle(QStringList &sql, const QString &field, int column, bool isBlob,
                 SearchSortState &state)
{
    // Upper case makes both the skip test and the comparison with lastField independent of how the
    // caller spells the field.
    const QString upper = field.toUpper();
    if (isBlob || upper == QLatin1String("REMARK") || upper == QLatin1String("MEMO"))
        return false;
    static const QString orderBy = QStringLiteral("ORDER BY ");
    for (QString &line : sql) {
        const qsizetype at = line.indexOf(orderBy, 0, Qt::CaseInsensitive);
        if (at < 0)
            continue;
        line = line.left(at) + QStringLiteral("Order By ") + QString::number(column);
        if (upper != state.lastField) {
            state.descendingNext = true; // this click sorts ascending, the next one descending
        } else {
            if (state.descendingNext)
                line += QStringLiteral(" Desc");
            state.descendingNext = !state.descendingNext;
        }
        state.lastField = upper;
    }
    // True also when no line held an ORDER BY; the caller then runs the query again in its old
    // order.
    return true;
}

std::optional<QColor> SearchRowBackground(const DataSet &set, int row, bool selected)
{
    struct Rule
    {
        QLatin1StringView field;
        QLatin1StringView value;
        QColor colour;
    };
    static const Rule rules[] = {
        {search::DelFlag, QLatin1StringView("Y"), clRed},
        {search::Clear, QLatin1StringView("Y"), clBlue},
        {search::Active, QLatin1StringView("N"), clRed},
    };
    // A missing field passes the decision on to the next rule. In a set with just Active, an
    // unselected row with 'Y' skips the first two rules, fails the third's value test and gets
    // clWindow.
    for (const Rule &rule : rules) {
        const QString field = rule.field;
        if (!set.hasField(field))
            continue;
        if (set.value(row, field).toString() == rule.value)
            return rule.colour;
        return selected ? clWindowText : clWindow;
    }
    return std::nullopt;
}

QStringList PurgeSql(const QString &tableName)
{
    const QString table = tableName.trimmed();
    // The name goes into the statement's text: only a plain table name is taken.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(table).hasMatch())
        return {};
    QStringList statements;
    const QString upper = table.toUpper();
    // Both statements for a header bind the same :Id: the ship table matches it against its IvHd
    // or SoHd column, the header table against Id. Another header table with dependent rows needs
    // its own branch here, ahead of the general statement.
    if (upper == QLatin1String("IVHD"))
        statements << QStringLiteral("DELETE FROM IvShip WHERE IvHd = :Id");
    else if (upper == QLatin1String("SOHD"))
        statements << QStringLiteral("DELETE FROM SoShip WHERE SoHd = :Id");
    statements << QStringLiteral("DELETE FROM %1 WHERE Id = :Id").arg(table);
    return statements;
}

// --- the dialog ---------------------------------------------------------------------------------

TFrSearch::TFrSearch(TDM &dm, TDMConfig &config, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , QSearch(dm.DMdata)
    , m_dm(dm)
    , m_config(config)
{
    setObjectName(QStringLiteral("FrSearch"));
    setWindowTitle(QStringLiteral("ค้นหา"));
    setFont(formFont(10));
    setModal(true);
    resize(528, 279);
    // A search over a large table shows its first rows at once and reads on as the user scrolls.
    QSearch.setIncremental(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PanelHeader = new QFrame(this);
    PanelHeader->setObjectName(QStringLiteral("PanelHeader"));
    PanelHeader->setFrameShape(QFrame::Panel);
    PanelHeader->setFrameShadow(QFrame::Raised);
    PanelHeader->setFixedHeight(32);
    auto *header = new QHBoxLayout(PanelHeader);
    header->setContentsMargins(6, 2, 6, 2);
    Label3 = new QLabel(QStringLiteral("รหัส"), PanelHeader);
    Label3->setObjectName(QStringLiteral("Label3"));
    Code = new DbEdit(PanelHeader);
    Code->setObjectName(QStringLiteral("Code"));
    Code->setUpperCase(true);
    Label3->setBuddy(Code);
    auto makeButton = [this](const QString &name, const QString &caption, IconKind glyph) {
        auto *b = new QPushButton(icon(glyph), caption, PanelHeader);
        b->setObjectName(name);
        // An auto-default button in a QDialog would take Enter for itself; FormKeyDown decides
        // what Enter does.
        b->setAutoDefault(false);
        return b;
    };
    BtSearch = makeButton(QStringLiteral("BtSearch"), QStringLiteral("ค้นหา"), IconKind::Search);
    BtSearch->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    BtOk = makeButton(QStringLiteral("BtOk"), QStringLiteral("เลือก"), IconKind::Ok);
    BtCancel = makeButton(QStringLiteral("BtCancel"), QStringLiteral("ไม่เลือก"), IconKind::Cancel);
    header->addWidget(Label3);
    header->addWidget(Code, 1);
    header->addWidget(BtSearch);
    header->addWidget(BtOk);
    header->addWidget(BtCancel);
    layout->addWidget(PanelHeader);

    DgSearch = new DbGrid(this);
    DgSearch->setObjectName(QStringLiteral("DgSearch"));
    DgSearch->setReadOnly(true);
    DgSearch->setDataSet(&QSearch);
    m_gridHint = {QStringLiteral("สีแดง : เอกสารยกเลิก"), QStringLiteral("สีน้ำเงิน : เอกสารรับ/จ่ายแล้ว")};
    DgSearch->setHintLines(m_gridHint);
    layout->addWidget(DgSearch, 1);

    // The lambdas call virtual methods, here and for the grid and key callbacks below, so a
    // descendant's override runs without being connected again.
    connect(BtSearch, &QPushButton::clicked, this, [this] { BtSearchClick(); });
    connect(BtOk, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
    connect(BtCancel, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    DgSearch->onDblClick = [this] { DgSearchDblClick(); };
    DgSearch->onGetCellParams
        = [this](int row, const QString &field, bool selected, CellParams &params) {
              DgSearchGetCellParams(row, field, selected, params);
          };
    DgSearch->onTitleClick = [this](const QString &field) { DgSearchTitleBtnClick(field); };
    DgSearch->onMouseDown
        = [this](Qt::MouseButton button, Qt::MouseButtons buttons, Qt::KeyboardModifiers shift,
                 QPoint) { DgSearchMouseDown(button, buttons, shift); };

    m_hints = new HintWindow(this);
    m_keyPreview = new KeyPreview(this);
    m_keyPreview->onKeyDown
        = [this](int &key, Qt::KeyboardModifiers shift) { FormKeyDown(key, shift); };
    m_keyPreview->onKeyPress = [this](QChar &key) { FormKeyPress(key); };
}

TFrSearch::~TFrSearch() = default;

QString TFrSearch::CancelledMessage() const
{
    return m_config.ThaiLanguage ? QStringLiteral("เอกสารถูกยกเลิกแล้ว")
                                 : QStringLiteral("Document Was Deleted");
}

int TFrSearch::ShowModal()
{
    return ModalRunner::run(*this);
}

void TFrSearch::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow then would wipe the typed code and the rows found.
    if (event->spontaneous())
        return;
    // Subtracting the dialog's own centre turns the screen's centre into a top-left corner: at 528
    // by 279 on a free area of 1920 by 1080 from 0,0 that is (959,539) - (263,139) = (696,400).
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TFrSearch::FormShow()
{
    if (!m_config.ThaiLanguage) {
        BtSearch->setText(QStringLiteral("Search"));
        BtOk->setText(QStringLiteral("Choose"));
        BtCancel->setText(QStringLiteral("Cancel"));
        for (QPushButton *b : {BtSearch, BtOk, BtCancel}) {
            QFont f = b->font();
            f.setPointSize(8);
            b->setFont(f);
        }
        DgSearch->setToolTip(QString());
    }
    // A dialog shown a second time must not offer the rows of its last search. While the query is
    // closed, FormClose turns an accept into a reject.
    QSearch.close();
    Code->clear();
    Code->setFocus(Qt::OtherFocusReason);
}

// Closing first makes the query run again with whatever its SQL lines hold now. When no row is
// found the focus stays where it was, for instance in Code, ready for another try.
void TFrSearch::BtSearchClick()
{
    QSearch.close();
    QSearch.open();
    if (!QSearch.isEmpty()) {
        DgSearch->setFocus(Qt::OtherFocusReason);
        QSearch.first();
    }
}

// `result` goes in and out: accepting without an open set, or with an empty one, becomes Rejected,
// so here Accepted survives only with a row behind it.
bool TFrSearch::FormClose(int &result)
{
    if (result != QDialog::Accepted || !QSearch.isActive() || QSearch.isEmpty()) {
        ReturnValue.clear();
        result = QDialog::Rejected;
        return true;
    }
    ReturnValue = QSearch.asString(ReturnField);
    if (QSearch.hasField(search::DelFlag)
        && QSearch.asString(search::DelFlag) == QLatin1String("Y")) {
        auto &dialogs = platform::Dialogs::instance();
        dialogs.information(CancelledMessage());
        if (QSearch.hasField(search::DelRemark))
            dialogs.information(CancelReasonPrefix() + QSearch.asString(search::DelRemark));
        // The value was already read above; clearing it keeps the refused row's value from staying
        // behind while the dialog is open.
        ReturnValue.clear();
        return false; // stays open for another choice
    }
    return true;
}

// QDialog's own accept() and reject() end here as well, so they pass FormClose too. FormClose may
// change `result`, and the changed value is what the caller of the dialog gets.
void TFrSearch::done(int result)
{
    if (FormClose(result))
        QDialog::done(result);
}

// The focus is recognised by object name, so the names "DgSearch" and "Code" set in the
// constructor must keep matching the upper-case literals here. Enter takes the current row while
// the grid has the focus and starts a search from anywhere else.
void TFrSearch::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    QWidget *focused = QApplication::focusWidget();
    const QString focusedName = focused ? focused->objectName().toUpper() : QString();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (focusedName == QLatin1String("DGSEARCH"))
            done(QDialog::Accepted);
        else
            BtSearchClick();
    } else if (key == Qt::Key_Escape) {
        done(QDialog::Rejected);
        key = 0;
    } else if (key == Qt::Key_Down && focusedName == QLatin1String("CODE")) {
        DgSearch->setFocus(Qt::OtherFocusReason);
        key = 0;
    }
}

void TFrSearch::FormKeyPress(QChar &key)
{
    if (key == u'\r')
        key = QChar();
}

void TFrSearch::DgSearchDblClick()
{
    done(QDialog::Accepted);
}

void TFrSearch::DgSearchGetCellParams(int row, const QString &, bool selected, CellParams &params)
{
    if (const auto colour = SearchRowBackground(QSearch, row, selected))
        params.background = *colour;
}

void TFrSearch::DgSearchTitleBtnClick(const QString &field)
{
    // Field indexes count from 0 and ORDER BY positions from 1, hence the + 1 below: the third
    // field has index 2 and sorts as "Order By 3".
    const int index = QSearch.fieldIndex(field);
    if (index < 0)
        return;
    // Whether the column is a blob is judged by the current row's value; without a current row the
    // empty variant counts as not a blob.
    const QVariant sample
        = QSearch.currentRow() >= 0 ? QSearch.value(QSearch.currentRow(), index) : QVariant();
    const bool isBlob = sample.typeId() == QMetaType::QByteArray;
    if (!SortByTitle(QSearch.sql(), field, index + 1, isBlob, ProgramSortState()))
        return;
    // The qualified name bypasses a descendant's override, which would rewrite the conditions from
    // its input fields before searching.
    TFrSearch::BtSearchClick(); // the condition lines stay as they are
}

void TFrSearch::DgSearchMouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                                  Qt::KeyboardModifiers shift)
{
    // Right must be the single button held and Shift+Ctrl the exact modifiers; with Alt added, or
    // the left button also down, nothing happens.
    if (button != Qt::RightButton || buttons != Qt::MouseButtons(Qt::RightButton)
        || shift != (Qt::ShiftModifier | Qt::ControlModifier))
        return;
    purgeCurrentRow();
}

void TFrSearch::purgeCurrentRow()
{
    // Deleting rows needs the delete right of the running menu entry.
    if (!m_config.CanDelete)
        return;
    const QStringList statements = PurgeSql(TableName);
    if (statements.isEmpty())
        return;
    // Without both fields the row cannot be identified or shown to be cancelled, so nothing is
    // deleted.
    if (!QSearch.isActive() || QSearch.currentRow() < 0 || !QSearch.hasField(search::Id)
        || !QSearch.hasField(search::DelFlag))
        return;
    // The Id is copied now because the query is closed before the deletes run and has no current
    // row by then. A null Id converts to 0 and stops at the next test.
    const qint64 id = QSearch.value(search::Id).toLongLong();
    if (id <= 0 || QSearch.asString(search::DelFlag) != QLatin1String("Y"))
        return; // only cancelled rows are ever purged
    auto &dialogs = platform::Dialogs::instance();
    if (!dialogs.confirm(QStringLiteral("Confirm Delete #1/2 ?"), clBlue))
        return;
    if (!dialogs.confirm(QStringLiteral("Confirm Delete #2/2 ?"), clBlue))
        return;
    // The result's cursor is let go first, so it cannot hold up the deletes on a server.
    QSearch.close();
    // List order matters: the dependent rows of a header go before the header itself.
    for (const QString &sql : statements)
        m_dm.DMdata.execute(sql, {{QStringLiteral("Id"), id}});
    TFrSearch::BtSearchClick();
}
