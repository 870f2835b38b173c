/*
 * Shows the rows of a data set in a table and keeps the table's current row and the set's current
 * row equal, whichever of the two moves first. Both directions share the m_following flag, which
 * stops one move from echoing back as another. Model signals lead back to followSet() and the
 * column sizing, so selection and widths are restored after rows come, go or are reset. Keys pass
 * through the host's handler, then the grid's own insert, delete and append rules, then the table
 * view. Enter in an open cell editor takes a separate path: the delegate commits and closes, and
 * closeEditor() moves on.
 */
#include "DbGrid.h"

#include "KeyPreview.h"
#include "Language.h"

#include "platform/core/Dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

#include <algorithm>

namespace platform::ui {

using platform::db::DataSet;

namespace {

// Paints a colour given by the cell parameters over the selection as well: the handler decides
// the colours of the current row too. Without one the usual selection colours apply.
class CellDelegate : public GridDelegate
{
public:
    using GridDelegate::GridDelegate;

    // Fills the cell itself and then lets the style draw only text and focus on top. Everything
    // that would make the style paint its own background has to be switched off in the copied
    // option first, or it would cover the fill.
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        const QVariant background = index.data(Qt::BackgroundRole);
        if (!background.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        // Read before State_Selected is cleared below, since the fallback text colour depends on
        // it.
        const bool selected = opt.state & QStyle::State_Selected;
        painter->fillRect(opt.rect, background.value<QColor>());
        const QVariant foreground = index.data(Qt::ForegroundRole);
        QColor text = foreground.isValid() ? foreground.value<QColor>()
            : selected                     ? opt.palette.color(QPalette::HighlightedText)
                                           : opt.palette.color(QPalette::Text);
        opt.state &= ~QStyle::State_Selected;
        opt.backgroundBrush = Qt::NoBrush;
        // Both roles get the same colour, so the text comes out alike whichever one the style
        // picks.
        opt.palette.setColor(QPalette::Text, text);
        opt.palette.setColor(QPalette::HighlightedText, text);
        // The style draws the text (and focus frame) on the colour already filled.
        const QWidget *widget = opt.widget;
        QStyle *style = widget ? widget->style() : nullptr;
        if (style) {
            opt.features &= ~QStyleOptionViewItem::Alternate;
            style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        } else {
            QStyledItemDelegate::paint(painter, opt, index);
        }
    }
};

} // namespace

// Applies the column's maxLength to line edits only; other editor kinds are returned untouched.
// The column index is checked against the list because that list is empty when the model shows
// every field of the set, and at() would then be out of range.
QWidget *GridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto *edit = qobject_cast<QLineEdit *>(editor);
    const auto *model = qobject_cast<const DataSetModel *>(index.model());
    if (edit && model && index.column() < model->columns().size()) {
        const int length = model->columns().at(index.column()).maxLength;
        if (length > 0)
            edit->setMaxLength(length);
    }
    return editor;
}

bool GridDelegate::eventFilter(QObject *object, QEvent *event)
{
    auto *editor = qobject_cast<QWidget *>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The style delegate hands the value over only once the event loop comes back, and
            // lets the key go on to the grid, which closes the editor first (moving to the next
            // cell): the late hand-over then names an editor the grid no longer has. Text that
            // its validator refuses keeps the editor open, as there.
            if (auto *line = qobject_cast<QLineEdit *>(editor);
                line && !line->hasAcceptableInput()) {
                // The validator gets one chance to repair the text; if it is still not acceptable,
                // the key is swallowed and the editor stays open with the repaired text.
                if (const QValidator *validator = line->validator()) {
                    QString text = line->text();
                    validator->fixup(text);
                    line->setText(text);
                }
                if (!line->hasAcceptableInput())
                    return true;
            }
            // The commit must come before the close, because the value is read out of the editor.
            // Returning true keeps the key from the grid, whose keyPressEvent() would otherwise
            // move on a second time.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

DbGrid::DbGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new DataSetModel(this))
{
    setModel(m_model);
    setItemDelegate(new CellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // The selected row stays marked while the focus is elsewhere.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);

    // The handler is looked up at each call, so a host may assign or replace onGetCellParams after
    // construction.
    m_model->cellParams = [this](int row, const QString &field, bool selected, CellParams &params) {
        if (onGetCellParams)
            onGetCellParams(row, field, selected, params);
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        if (onTitleClick)
            onTitleClick(m_model->fieldOf(section));
    });
    // Table to set: a move by mouse or key becomes the set's current row. The flag is up during
    // the call, so the currentRowChanged it may raise finds followSet() returning at once.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                if (m_following || !current.isValid() || !dataSet())
                    return;
                m_following = true;
                dataSet()->setCurrentRow(current.row());
                m_following = false;
            });
    // A reset clears the view's selection, so it is taken again from the set.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        applyColumnWidths();
        if (dataSet())
            followSet(dataSet()->currentRow());
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (dataSet())
            followSet(dataSet()->currentRow());
        fitColumns();
    });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        if (dataSet())
            followSet(dataSet()->currentRow());
        fitColumns();
    });
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { fitColumns(); });
}

QString DbGrid::deleteQuestion()
{
    return pick(QStringLiteral("ลบรายการนี้ ?"), QStringLiteral("Delete record?"));
}

// The old set's connection is cut first; otherwise that set would go on moving the selection of a
// grid that no longer shows it. A null set leaves only the width pass to run.
void DbGrid::setDataSet(DataSet *set)
{
    disconnect(m_currentConnection);
    m_model->setDataSet(set);
    if (set) {
        m_currentConnection = connect(set, &DataSet::currentRowChanged, this, &DbGrid::followSet);
        followSet(set->currentRow());
    }
    applyColumnWidths();
}

void DbGrid::setColumns(const QVector<GridColumn> &columns)
{
    m_model->setColumns(columns);
    applyColumnWidths();
}

void DbGrid::setFitColumnsToContents(bool on)
{
    m_fitToContents = on;
    horizontalHeader()->setStretchLastSection(on);
    applyColumnWidths();
}

// Gives each column the width of its widest title or cell, then narrows the widest ones if the sum
// exceeds the viewport. It measures every row the model holds so far, on each data change too, so
// its cost grows with the rows loaded.
void DbGrid::fitColumns()
{
    if (!m_fitToContents)
        return;
    const int columns = m_model->columnCount();
    if (columns == 0)
        return;
    const QFontMetrics cells = fontMetrics();
    const QFontMetrics titles(horizontalHeader()->font());
    // Room for the cell's margins and frame, and for the sort mark of a title.
    const int cellPadding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this)
        + cells.horizontalAdvance(QLatin1Char('0'));
    const int titlePadding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this)
        + titles.horizontalAdvance(QLatin1Char('0'));
    QVector<int> wanted(columns);
    const int least = horizontalHeader()->minimumSectionSize();
    for (int c = 0; c < columns; ++c) {
        int w = least;
        w = qMax(w,
                 titles.horizontalAdvance(
                     m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString())
                     + titlePadding);
        for (int r = 0; r < m_model->rowCount(); ++r)
            w = qMax(w,
                     cells.horizontalAdvance(m_model->index(r, c).data().toString()) + cellPadding);
        wanted[c] = w;
    }
    const int room = viewport()->width();
    int total = 0;
    for (int w : std::as_const(wanted))
        total += w;
    // A viewport without width yet gives no useful limit, so the natural widths stand until
    // resizeEvent() runs this again.
    if (total > room && room > 0) {
        // The common width `cap` that the widest columns are narrowed to: the largest with
        // which everything fits.
        QVector<int> sorted = wanted;
        std::sort(sorted.begin(), sorted.end());
        int below = 0; // the sum of the columns narrower than the cap
        int cap = room / columns;
        // Goes from the narrowest column up, sharing what is left among the columns not yet
        // settled. With widths 50, 100, 300 and room 300, the shares are 100, then 250 / 2 = 125,
        // then 150; the last is below 300, so the cap is 150 and the result 50, 100, 150. As the
        // total exceeds the room, the last column at the latest ends the loop.
        for (int i = 0; i < columns; ++i) {
            const int rest = columns - i;
            const int candidate = (room - below) / rest;
            if (candidate <= sorted.at(i)) {
                cap = candidate;
                break;
            }
            below += sorted.at(i);
        }
        // The cap never goes under the header's minimum section size, so with many columns the sum
        // can still exceed the room.
        for (int &w : wanted)
            w = qMin(w, qMax(cap, least));
    }
    for (int c = 0; c < columns; ++c)
        setColumnWidth(c, wanted.at(c));
}

void DbGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

// In fixed mode a width in characters wins: 10 characters at 7 pixels a digit give 10 * 7 + 8 =
// 78. A column with neither width is left as it is.
void DbGrid::applyColumnWidths()
{
    if (m_fitToContents) {
        fitColumns();
        return;
    }
    const QVector<GridColumn> &columns = m_model->columns();
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < columns.size(); ++c) {
        const GridColumn &col = columns.at(c);
        if (col.widthChars > 0)
            setColumnWidth(c, col.widthChars * charWidth + 8);
        else if (col.width > 0)
            setColumnWidth(c, col.width);
    }
}

// Set to table: selects the set's row and keeps the column the user was in, or the first when
// there was none. A row outside the loaded range clears the selection.
void DbGrid::followSet(int row)
{
    if (m_following)
        return;
    m_following = true;
    if (row >= 0 && row < m_model->rowCount()) {
        const int col = currentIndex().isValid() ? currentIndex().column() : 0;
        const QModelIndex idx = m_model->index(row, qMax(0, col));
        selectionModel()->setCurrentIndex(
            idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(idx);
    } else {
        selectionModel()->clearSelection();
    }
    m_following = false;
}

// The flag guards the insert, delete and append keys, the model decides whether cells are
// editable, and the triggers decide what opens an editor; the three must change together.
void DbGrid::setReadOnly(bool on)
{
    m_readOnly = on;
    m_model->setEditable(!on);
    setEditTriggers(on ? QAbstractItemView::NoEditTriggers
                       : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                            | QAbstractItemView::AnyKeyPressed);
}

// The flag serves Enter both on a plain cell and in an open editor, through keyPressEvent() and
// closeEditor().
void DbGrid::setEnterMovesToNextCell(bool on)
{
    m_enterToNext = on;
    KeyPreview::setWantsEnter(this, on);
}

void DbGrid::setHintLines(const QStringList &lines)
{
    setToolTip(lines.join(QLatin1Char('\n')));
}

// Goes right, then to the first column of the next row: with 3 columns, row 4 column 2 leads to
// row 5 column 0. On the last loaded row it asks the model for another batch before deciding that
// there is no next row.
void DbGrid::moveToNextCell()
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    int row = cur.row();
    int col = cur.column() + 1;
    if (col >= m_model->columnCount()) {
        if (row + 1 >= m_model->rowCount() && m_model->canFetchMore({}))
            m_model->fetchMore({});
        if (row + 1 >= m_model->rowCount())
            return; // the last cell of the last row: stay
        ++row;
        col = 0;
    }
    setCurrentIndex(m_model->index(row, col));
}

// Returns without asking when there is no current row to delete; otherwise nothing is removed
// until the user confirms.
void DbGrid::deleteCurrentRow()
{
    DataSet *set = dataSet();
    if (!set || set->isEmpty() || set->currentRow() < 0)
        return;
    if (!platform::Dialogs::instance().confirm(deleteQuestion(), Qt::blue))
        return;
    set->remove();
}

// The host's handler comes first and can consume any key. The editing keys also need a writable
// grid and an active set; when a condition fails, the key falls through to the table view's usual
// handling.
void DbGrid::keyPressEvent(QKeyEvent *event)
{
    if (runKeyDown(*this, event))
        return;
    const int key = event->key();
    DataSet *set = dataSet();
    const bool editable = !m_readOnly && set && set->isActive();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_enterToNext) {
        moveToNextCell();
        event->accept();
        return;
    }
    if (key == Qt::Key_Insert && event->modifiers() == Qt::NoModifier && editable
        && m_allowInsert) {
        set->insert();
        event->accept();
        return;
    }
    if (key == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier && editable
        && m_allowDelete) {
        deleteCurrentRow();
        event->accept();
        return;
    }
    // Down appends only on the true last row: a set that can still fetch has more rows below. A
    // set already in the Insert state gets no second new row this way.
    if (key == Qt::Key_Down && event->modifiers() == Qt::NoModifier && editable && m_allowInsert
        && set->currentRow() == set->rowCount() - 1 && !set->canFetchMore()
        && set->state() != DataSet::State::Insert) {
        set->append();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The handler runs before the table reacts, so it still sees the previous current row. A right
// click stops here and leaves the selection alone.
void DbGrid::mousePressEvent(QMouseEvent *event)
{
    if (onMouseDown)
        onMouseDown(event->button(), event->buttons(), event->modifiers(), event->pos());
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void DbGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && onDblClick)
        onDblClick();
}

void DbGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in a cell editor ends the edit; where the form asks, it also moves on.
    const bool moveOn = m_enterToNext && hint == QAbstractItemDelegate::SubmitModelCache;
    // The editor is closed before the move, so the next cell becomes current with no editor open
    // on the old one.
    QTableView::closeEditor(editor, moveOn ? QAbstractItemDelegate::NoHint : hint);
    if (moveOn)
        moveToNextCell();
}

void DbGrid::focusEntered()
{
    if (onEnter)
        onEnter();
}

void DbGrid::focusExited()
{
    if (onExit)
        onExit();
}

} // namespace platform::ui
