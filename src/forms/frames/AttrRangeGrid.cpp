/*
 * Shows attribute groups as rows of an editable grid, where the user types or looks up a begin and
 * an end code for each group, and turns the rows into query conditions. The query m_query holds
 * the typed values: a cell editor commits into it, and leaving a cell recomputes the row's
 * combined group codes from it. reopenGroups has to run before there are rows to edit. Enter and
 * F5 may arrive through the cell editor or through the grid, and both ways lead to enterKey and
 * ellipsisClick. ranges() and rangeConditions() commit an open editor first, then read the rows.
 */
#include "AttrRangeGrid.h"

#include "data/ColumnSizes.h"
#include "data/U_DM.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/KeyPreview.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These names serve as grid columns and for reading and writing the query, so the result of
// groupQuerySql must contain fields of the same names.
const QString kBegin = QStringLiteral("BeginAttrCode");
const QString kEnd = QStringLiteral("EndAttrCode");

// The editor of the begin and end cells: letters (any script, with their marks) and digits
// only, turned to upper case as typed, at most the code column's length, with a "…" button that
// opens the code search. Enter and F5 in the editor go to the frame.
class CodeCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Called with each new editor; the frame keeps the pointer, which is how liveEditor and
    // finishCellEdit reach an editor that the view created.
    std::function<void(QLineEdit *)> onCreated;
    std::function<void()> onEnter;
    std::function<void()> onSearch;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("AttrCodeEditor"));
        edit->setMaxLength(columns::AttrCode);
        // Marks are allowed besides letters because scripts such as Thai write some vowels and
        // tones as combining marks, which are not letters to the expression.
        static const QRegularExpression code(QStringLiteral("[\\p{L}\\p{M}\\p{N}]*"));
        edit->setValidator(new QRegularExpressionValidator(code, edit));
        // textEdited is sent for the user's typing but not for setText, so the correction below
        // does not call this handler again. setText puts the cursor at the end, hence the saved
        // position: typing "b" between "A" and "C" leaves the cursor after the "B".
        QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &text) {
            const QString upper = text.toUpper();
            if (upper != text) {
                const int pos = edit->cursorPosition();
                edit->setText(upper);
                edit->setCursorPosition(pos);
            }
        });
        auto *button = new QToolButton(edit);
        button->setObjectName(QStringLiteral("EllipsisButton"));
        button->setText(QStringLiteral("…"));
        // Clicking the button leaves the keyboard focus in the line edit.
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        auto *row = new QHBoxLayout(edit);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        row->addWidget(button);
        // Keeps long text from running underneath the button.
        edit->setTextMargins(0, 0, button->sizeHint().width(), 0);
        QObject::connect(button, &QToolButton::clicked, edit, [this] {
            if (onSearch)
                onSearch();
        });
        if (onCreated)
            onCreated(edit);
        return edit;
    }

    // Enter is handled here in full, since the frame chooses the next cell. The text is committed
    // before onEnter moves on, because leaving the cell computes the combined codes from the
    // query's values, and NoHint keeps the view from picking a cell of its own. F5 does not commit
    // here, as ellipsisClick does that. Other keys keep the delegate's usual behaviour.
    bool eventFilter(QObject *object, QEvent *event) override
    {
        auto *edit = qobject_cast<QLineEdit *>(object);
        if (edit && event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                emit commitData(edit);
                emit closeEditor(edit, QAbstractItemDelegate::NoHint);
                if (onEnter)
                    onEnter();
                return true;
            }
            if (key == Qt::Key_F5) {
                if (onSearch)
                    onSearch();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

} // namespace

AttrRangeGrid::AttrRangeGrid(const AttrGridSettings &settings, TDM &dm, QWidget *parent)
    : QFrame(parent)
    , m_settings(settings)
    , m_dm(dm)
    , m_query(dm.DMdata)
{
    setObjectName(settings.frameName);
    m_query.setObjectName(settings.queryName);
    // The statement depends on the kind of group and on the database's dialect; it is set here but
    // not run until reopenGroups.
    m_query.sql() = attrrange::groupQuerySql(settings.kind, dm.DMdata.dialect());

    m_grid = new platform::ui::DbGrid(this);
    m_grid->setObjectName(settings.gridName);
    m_grid->setDataSet(&m_query);
    m_grid->setReadOnly(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setAllowInsert(false);
    m_grid->setAllowDelete(false);
    setTitles(settings.descriptionTitle, QStringLiteral("เริ่มต้น"), QStringLiteral("สิ้นสุด"));
    m_grid->onGetCellParams = [this](int, const QString &field, bool, platform::ui::CellParams &p) {
        if (field.compare(QLatin1String("Description"), Qt::CaseInsensitive) == 0)
            p.background = palette().color(m_settings.descriptionBackground);
    };

    // One delegate serves both code columns, so m_editor can stand for whichever cell is being
    // edited.
    auto *delegate = new CodeCellDelegate(m_grid);
    delegate->onCreated = [this](QLineEdit *edit) { m_editor = edit; };
    delegate->onEnter = [this] { enterKey(); };
    delegate->onSearch = [this] { ellipsisClick(); };
    m_codeDelegate = delegate;
    m_grid->setItemDelegateForColumn(BeginColumn, delegate);
    m_grid->setItemDelegateForColumn(EndColumn, delegate);

    m_grid->onEnter = [this] { gridEnter(); };
    m_grid->onExit = [this] { gridExit(); };
    m_grid->onKeyDown = [this](int &key, Qt::KeyboardModifiers) { gridKeyDown(key); };
    // The connection belongs to the selection model the grid has at this point. Giving a view
    // another model replaces its selection model, and these notifications would then stop.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &AttrRangeGrid::currentCellChanged);
    // currentCellChanged calls columnEnter only when the column changes or there was no previous
    // cell; a click on a description sends the cursor to the begin column in the other cases too.
    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (m_settings.skipDescription && index.column() == DescriptionColumn)
            columnEnter(DescriptionColumn);
    });
    connect(&m_query, &platform::db::DataSet::opened, this, &AttrRangeGrid::afterOpen);
    // Moving to a row puts it into edit, so typing edits it at once.
    connect(&m_query, &platform::db::DataSet::currentRowChanged, this,
            [this] { editCurrentRow(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
}

AttrRangeGrid::~AttrRangeGrid() = default;

void AttrRangeGrid::setTitles(const QString &description, const QString &begin, const QString &end)
{
    platform::ui::GridColumn d;
    d.field = QStringLiteral("Description");
    d.title = description;
    d.width = 160;
    d.alignment = Qt::AlignRight | Qt::AlignVCenter;
    d.titleAlignment = Qt::AlignRight | Qt::AlignVCenter;
    d.readOnly = true;
    platform::ui::GridColumn b;
    b.field = kBegin;
    b.title = begin;
    b.width = 120;
    platform::ui::GridColumn e = b;
    e.field = kEnd;
    e.title = end;
    // The order must agree with DescriptionColumn, BeginColumn and EndColumn, which the delegates
    // and the cursor moves use as positions.
    m_grid->setColumns({d, b, e});
}

void AttrRangeGrid::setEnglishTitles()
{
    setTitles(m_settings.englishDescriptionTitle, QStringLiteral("From Code"),
              QStringLiteral("To Code"));
}

// Switches the form's key preview off while the grid has the focus, so that Enter reaches the
// grid's own handling. Both callbacks set in the constructor are replaced, which is why each
// lambda still has to call gridEnter or gridExit. The guarded pointer covers a preview destroyed
// before the grid, and a null `preview` leaves the grid working as before.
void AttrRangeGrid::routeKeyPreview(platform::ui::KeyPreview *preview)
{
    QPointer<platform::ui::KeyPreview> keys(preview);
    m_grid->onEnter = [this, keys] {
        if (keys)
            keys->setEnabled(false);
        gridEnter();
    };
    m_grid->onExit = [this, keys] {
        if (keys)
            keys->setEnabled(true);
        gridExit();
    };
}

void AttrRangeGrid::reopenGroups()
{
    // An open editor belongs to a row of the old result, so it is committed and closed while that
    // row still exists.
    finishCellEdit();
    m_query.close();
    m_query.open();
    if (!m_query.isEmpty()) {
        m_query.first();
        m_query.edit();
    }
}

void AttrRangeGrid::afterOpen()
{
    if (m_settings.disableWhenEmpty)
        m_grid->setEnabled(!m_query.isEmpty());
}

void AttrRangeGrid::editCurrentRow()
{
    // Row changes are also reported while the set has no usable row; edit() is called only with a
    // current row to put into edit.
    if (m_query.isActive() && !m_query.isEmpty() && m_query.currentRow() >= 0)
        m_query.edit();
}

// The conditions are tested when the queued call runs, not when it is made, so the editor opens on
// the cell that is current by then. Of several calls queued in a row the first opens the editor
// and the rest find it live and return. `always` drops the focus test, for use when the focus may
// still be on its way back.
void AttrRangeGrid::openEditor(bool always)
{
    // Opened while the focus is still arriving at the grid, the editor would lose the focus to
    // the grid again and close; it opens once the move is over.
    QMetaObject::invokeMethod(
        this,
        [this, always] {
            const QModelIndex index = m_grid->currentIndex();
            if (liveEditor() || !index.isValid()
                || (index.column() != BeginColumn && index.column() != EndColumn))
                return;
            QWidget *focused = QApplication::focusWidget();
            if (!always && focused != m_grid && !m_grid->isAncestorOf(focused))
                return;
            m_grid->edit(index);
        },
        Qt::QueuedConnection);
}

QLineEdit *AttrRangeGrid::liveEditor() const
{
    // A closed editor is hidden at once and deleted later.
    return m_editor && m_editor->isVisible() ? m_editor.data() : nullptr;
}

// Emits the delegate's signals in its place: the view answers the first by writing the text to the
// model and the second by closing the editor. Clearing m_editor makes liveEditor report none from
// here on.
void AttrRangeGrid::finishCellEdit()
{
    QLineEdit *editor = liveEditor();
    if (!editor)
        return;
    emit m_codeDelegate->commitData(editor);
    emit m_codeDelegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    m_editor = nullptr;
}

// Entering the grid starts at the begin code of the current row; qMax turns a row of -1, meaning
// no current row, into row 0.
void AttrRangeGrid::gridEnter()
{
    if (!m_query.isActive() || m_query.isEmpty())
        return;
    editCurrentRow();
    const int row = qMax(0, m_query.currentRow());
    m_grid->setCurrentIndex(m_grid->model()->index(row, BeginColumn));
    openEditor();
}

void AttrRangeGrid::gridExit()
{
    // Committed before columnExit, which would otherwise combine the codes from the value the cell
    // had before typing.
    if (QLineEdit *editor = liveEditor())
        emit m_codeDelegate->commitData(editor);
    const QModelIndex index = m_grid->currentIndex();
    if (index.isValid())
        columnExit(index.row(), index.column());
}

void AttrRangeGrid::columnEnter(int column)
{
    editCurrentRow();
    if (m_settings.skipDescription && column == DescriptionColumn) {
        const int row = qMax(0, m_query.currentRow());
        m_grid->setCurrentIndex(m_grid->model()->index(row, BeginColumn));
    }
}

void AttrRangeGrid::columnExit(int row, int column)
{
    // The product grid leaves the bounds alone when the description column is left.
    if (!m_settings.skipDescription && column == DescriptionColumn)
        return;
    // With skipDescription set, the codes are recomputed whichever column is left; without it,
    // only after a begin or end cell.
    fillCombined(row);
}

// Takes the row as an argument because on a move to another row the one to fill is the row just
// left, not the current one. The range check drops indexes that no longer fit the result.
void AttrRangeGrid::fillCombined(int row)
{
    if (!m_query.isActive() || row < 0 || row >= m_query.rowCount())
        return;
    attrrange::AttrRange r;
    r.groupCode = m_query.value(row, QStringLiteral("Code")).toString();
    r.beginCode = m_query.value(row, kBegin).toString();
    r.endCode = m_query.value(row, kEnd).toString();
    m_query.setValue(row, m_query.fieldIndex(QStringLiteral("BeginGroupCode")),
                     attrrange::beginGroupCode(r));
    m_query.setValue(row, m_query.fieldIndex(QStringLiteral("EndGroupCode")),
                     attrrange::endGroupCode(r));
}

void AttrRangeGrid::currentCellChanged(const QModelIndex &current, const QModelIndex &previous)
{
    if (m_moving)
        return;
    // columnEnter may move the cursor itself, which calls this slot again before it has finished;
    // the flag makes that inner call return at once. Going from the end cell of row 0 to the begin
    // cell of row 1 first fills the codes of row 0, then enters the begin column. Moving straight
    // down a column skips columnEnter, and currentRowChanged puts the new row into edit.
    m_moving = true;
    if (previous.isValid() && previous != current)
        columnExit(previous.row(), previous.column());
    if (current.isValid() && (!previous.isValid() || previous.column() != current.column()))
        columnEnter(current.column());
    m_moving = false;
    openEditor();
}

void AttrRangeGrid::gridKeyDown(int &key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        enterKey();
    } else if (key == Qt::Key_F5) {
        key = 0;
        ellipsisClick();
    }
}

// Walks begin, end, then the next row's begin. With two rows that is row 0 begin, row 0 end, row 1
// begin, row 1 end, and then row 1 begin again, since there is no further row. From a description
// cell it also goes to the next row's begin.
void AttrRangeGrid::enterKey()
{
    const QModelIndex index = m_grid->currentIndex();
    if (!index.isValid())
        return;
    int row = index.row();
    int column = EndColumn;
    if (index.column() != BeginColumn) {
        column = BeginColumn;
        if (row + 1 < m_grid->model()->rowCount())
            ++row;
    }
    m_grid->setCurrentIndex(m_grid->model()->index(row, column));
    openEditor();
}

void AttrRangeGrid::ellipsisClick()
{
    if (!m_query.isActive() || m_query.isEmpty())
        return;
    // Column, row and focus are noted before finishCellEdit closes the editor and the search takes
    // the keyboard, as both can change what these calls return.
    const QModelIndex index = m_grid->currentIndex();
    const int column = index.isValid() ? index.column() : DescriptionColumn;
    const int row = m_query.currentRow();
    const bool hadFocus = liveEditor() || m_grid->hasFocus();
    finishCellEdit();
    QString code;
    const bool chosen = searchCode(m_query.value(row, QStringLiteral("Id")).toInt(), code);
    if (chosen && (column == BeginColumn || column == EndColumn)) {
        // Only the column that has the focus takes the code; the description stays as read.
        editCurrentRow();
        // Choosing an empty code stores null and so clears the bound, whereas a search left
        // without a choice keeps the cell as it was.
        m_query.setValue(column == BeginColumn ? kBegin : kEnd,
                         code.isEmpty() ? QVariant() : QVariant(code));
        fillCombined(row);
    }
    if (hadFocus) {
        // A search dialog has no parent window to hand the keyboard back to; take it back.
        window()->activateWindow();
        m_grid->setFocus(Qt::OtherFocusReason);
        // Passes true because the focus may not have reached the grid by the time the queued call
        // runs.
        openEditor(true);
    }
}

// Commits without closing, so text still being typed counts and the user can go on typing. Rows
// with blank bounds are returned as well, with empty strings for null codes; a query that is not
// open gives an empty list.
QVector<attrrange::AttrRange> AttrRangeGrid::ranges()
{
    if (QLineEdit *editor = liveEditor())
        emit m_codeDelegate->commitData(editor);
    QVector<attrrange::AttrRange> out;
    if (!m_query.isActive())
        return out;
    for (int r = 0; r < m_query.rowCount(); ++r) {
        attrrange::AttrRange row;
        row.groupId = m_query.value(r, QStringLiteral("Id")).toInt();
        row.groupCode = m_query.value(r, QStringLiteral("Code")).toString();
        row.beginCode = m_query.value(r, kBegin).toString();
        row.endCode = m_query.value(r, kEnd).toString();
        out << row;
    }
    return out;
}

attrrange::RangeConditions AttrRangeGrid::rangeConditions(const QString &itemId,
                                                          const QString &paramPrefix)
{
    return attrrange::rangeConditions(m_settings.kind, ranges(), itemId, paramPrefix);
}
