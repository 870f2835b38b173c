#pragma once

#include "Controls.h"
#include "DataSetModel.h"
#include "FocusEvents.h"

#include <QStyledItemDelegate>
#include <QTableView>

namespace platform::ui {

// The delegate of DbGrid's cells, and the base of the delegates a form gives single columns.
// Enter in an open cell editor hands the value to the line and closes the editor at once and
// keeps the key: the grid then moves on (where the form asks) from the closed editor, and no
// later hand-over can name an editor that is gone.
class GridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The line edit of a text cell takes no more than its column's maxLength.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
};

// A grid over a data set: read-only or editable, whole-row selection that stays visible when
// the grid loses the focus, the set's current row and the grid's current row kept together,
// column titles that act as buttons, a cell-parameters handler that colours cells, a hint of
// several lines, Enter moving to the next cell where the form asks for it, and inserting and
// deleting rows where allowed (Insert; Down on the last row appends; Ctrl+Delete asks first).
//
// A right-button press does not move the current row; it is reported to onMouseDown with the
// buttons and modifiers held, as a left press is.
class DbGrid : public QTableView, public FocusHandler, public ControlEvents
{
    Q_OBJECT

public:
    explicit DbGrid(QWidget *parent = nullptr);

    void setDataSet(platform::db::DataSet *set);
    platform::db::DataSet *dataSet() const { return m_model->dataSet(); }
    DataSetModel *dataModel() const { return m_model; }
    void setColumns(const QVector<GridColumn> &columns);

    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    void setEnterMovesToNextCell(bool on);
    void setAllowInsert(bool on) { m_allowInsert = on; }
    void setAllowDelete(bool on) { m_allowDelete = on; }
    // Lines of the hint shown when the mouse rests on the grid.
    void setHintLines(const QStringList &lines);
    void setFetchBatch(int rows) { m_model->setFetchBatch(rows); }

    // Columns as wide as their titles and the texts of the rows read so far, as long as all of
    // them fit in the grid's width; when they do not, the widest are narrowed to one common
    // width so that every column stays in view. The last column takes any room left over.
    // Applied whenever rows or values change and when the grid is resized.
    void setFitColumnsToContents(bool on);
    bool fitColumnsToContents() const { return m_fitToContents; }

    // The field of the column at `column` of the view.
    QString fieldOf(int column) const { return m_model->fieldOf(column); }

    // The grid's events, bound by the form that hosts it.
    std::function<void(const QString &field)> onTitleClick;
    std::function<void(int row, const QString &field, bool selected, CellParams &params)>
        onGetCellParams;
    std::function<void()> onDblClick;
    // `button` was pressed; `buttons` are all held now (with `button`).
    std::function<void(Qt::MouseButton button, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers, QPoint pos)>
        onMouseDown;

    static QString deleteQuestion();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusEntered() override;
    void focusExited() override;

private:
    void applyColumnWidths();
    void fitColumns();
    void followSet(int row);
    void moveToNextCell();
    void deleteCurrentRow();

    DataSetModel *m_model;
    bool m_readOnly = true;
    bool m_enterToNext = false;
    bool m_allowInsert = false;
    bool m_allowDelete = false;
    bool m_following = false;
    bool m_fitToContents = false;
    QMetaObject::Connection m_currentConnection;
};

} // namespace platform::ui
