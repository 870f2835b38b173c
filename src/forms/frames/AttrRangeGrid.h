#pragma once

#include "AttrRangeSql.h"

#include "platform/db/Query.h"

#include <QColor>
#include <QFrame>
#include <QPointer>

namespace platform::ui {
class DbGrid;
class KeyPreview;
} // namespace platform::ui

class QLineEdit;
class TDM;
class QStyledItemDelegate;

// What differs between the product and the customer attribute grid.
struct AttrGridSettings
{
    attrrange::ItemKind kind = attrrange::ItemKind::Customer;
    QString frameName;
    QString gridName;
    QString queryName;
    QString descriptionTitle;
    QString englishDescriptionTitle;
    QPalette::ColorRole descriptionBackground = QPalette::Button;
    // The description column never keeps the focus: entering it moves on to the begin column.
    bool skipDescription = false;
    // With no group at all the grid is disabled after the groups are read.
    bool disableWhenEmpty = false;
};

// An attribute range grid: one row per attribute group (read-only description) with a begin
// and an end code that the user types (upper case, letters and digits, up to the code column's
// length) or picks with the cell's "…" button or F5. The rows live in the query's cache only:
// nothing is ever written to the database, and no row can be added or removed. Enter on the
// begin column goes to the end column, on any other to the begin column of the next row.
//
// The host reads the ranges with rangeConditions() when it searches, and hands its key preview
// to routeKeyPreview(), so that Enter reaches the grid while the grid has the focus instead of
// starting the host's search.
class AttrRangeGrid : public QFrame
{
    Q_OBJECT

public:
    ~AttrRangeGrid() override;

    platform::db::Query &groups() { return m_query; }
    platform::ui::DbGrid *grid() const { return m_grid; }

    // Reads the groups again: every range typed before is gone. The first row is put into edit.
    void reopenGroups();
    // The grid's enter switches `preview` off before the frame's own enter handler, its exit
    // switches it back on before the frame's exit handler. Null routes nothing.
    void routeKeyPreview(platform::ui::KeyPreview *preview);
    // The column titles of a user whose language is not Thai ("From Code", "To Code").
    void setEnglishTitles();

    // The rows as the user left them (an open cell edit is taken first).
    QVector<attrrange::AttrRange> ranges();
    // The search conditions of the rows with a begin or an end code (attrrange::rangeConditions).
    attrrange::RangeConditions rangeConditions(const QString &itemId,
                                               const QString &paramPrefix = QStringLiteral("Attr"));

    // The grid's event handlers, under the names the system gives them.
    void gridEnter();
    void gridExit();
    void columnEnter(int column);
    // Fills the combined bounds of `row` on leaving an attribute column.
    void columnExit(int row, int column);
    void gridKeyDown(int &key);
    void ellipsisClick();

    static constexpr int DescriptionColumn = 0;
    static constexpr int BeginColumn = 1;
    static constexpr int EndColumn = 2;

protected:
    AttrGridSettings m_settings;

    // The groups are read from the business database of `dm`, which outlives the frame.
    AttrRangeGrid(const AttrGridSettings &settings, TDM &dm, QWidget *parent);
    // Runs the code search of the group `groupId`; true with `code` set on OK.
    virtual bool searchCode(int groupId, QString &code) = 0;
    // The data module the frame was made with (the code searches run on it too).
    TDM &dm() const { return m_dm; }

private:
    void setTitles(const QString &description, const QString &begin, const QString &end);
    void afterOpen();
    void editCurrentRow();
    // Opens the cell editor on the current begin or end cell while the grid has the focus (or
    // `always`, when the grid is taking the focus back from another window).
    void openEditor(bool always = false);
    // The cell editor while it is open; null once it closed.
    QLineEdit *liveEditor() const;
    // Takes what the open cell editor holds into the row and closes the editor.
    void finishCellEdit();
    void enterKey();
    void fillCombined(int row);
    void currentCellChanged(const QModelIndex &current, const QModelIndex &previous);

    TDM &m_dm;
    platform::db::Query m_query;
    platform::ui::DbGrid *m_grid;
    QStyledItemDelegate *m_codeDelegate;
    QPointer<QLineEdit> m_editor;
    bool m_moving = false;
};
