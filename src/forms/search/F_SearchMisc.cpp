/*
 * Lists the codes of one Misc group in a grid, narrowed by a search text, and hands back the
 * chosen code and description. Showing the dialog empties the text and searches at once, so
 * MiscGroup must be set before that. A title click changes the query text held in QSearch and
 * searches again through MiscSearchRun, which binds the group and the text anew each time. On
 * closing, the current row is copied to the two return strings.
 */
#include "F_SearchMisc.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/KeyPreview.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

TF_SearchMisc *F_SearchMisc = nullptr;

TF_SearchMisc::TF_SearchMisc(TDM &dm, QWidget *parent)
    : CodeListDialog(dm, QStringLiteral("F_SearchMisc"), QStringLiteral("ListData"), parent)
{
    resize(457, 244);
    QSearch.sql() = codesearch::miscSearchSql();

    Label1 = new QLabel(QStringLiteral("รายละเอียด"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 10, 60, 21);
    EnterString = new platform::ui::DbEdit(this);
    EnterString->setObjectName(QStringLiteral("EnterString"));
    EnterString->setGeometry(72, 8, 240, 21);
    okButton()->setGeometry(316, 6, 64, 25);
    cancelButton()->setGeometry(384, 6, 64, 25);
    grid()->setGeometry(4, 36, 449, 204);

    grid()->verticalHeader()->setVisible(true); // the indicator column
    grid()->setColumns({{QStringLiteral("description"), QStringLiteral("รายละเอียด"), 300},
                        {QStringLiteral("code"), QStringLiteral("รหัส")}});
    QFont titles = grid()->horizontalHeader()->font();
    titles.setBold(true);
    titles.setPointSize(8);
    grid()->horizontalHeader()->setFont(titles);
    QPalette p = grid()->horizontalHeader()->palette();
    p.setColor(QPalette::ButtonText, Qt::blue);
    grid()->horizontalHeader()->setPalette(p);

    grid()->onTitleClick = [this](const QString &field) { ListDataTitleBtnClick(field); };
    grid()->onDblClick = [this] { accept(); };
    setTabOrder(EnterString, grid());
}

TF_SearchMisc::~TF_SearchMisc()
{
    if (F_SearchMisc == this)
        F_SearchMisc = nullptr;
}

SearchSortState &TF_SearchMisc::sortState()
{
    static SearchSortState state;
    return state;
}

void TF_SearchMisc::FormShow()
{
    EnterString->clear();
    QSearch.close();
    MiscSearchRun();
    // Must come last: MiscSearchRun may just have moved the focus to the grid, and typing should
    // start in the text.
    EnterString->setFocus();
}

void TF_SearchMisc::MiscSearchRun()
{
    // The query text stays with the instance, so a sort chosen by a title click is kept.
    if (runQuery({QSearch.sql(), codesearch::miscSearchParams(MiscGroup, EnterString->text())}))
        grid()->setFocus();
}

void TF_SearchMisc::ListDataTitleBtnClick(const QString &field)
{
    if (!QSearch.isActive())
        return;
    // The sort pair is static and outlives the dialog, while the query text it is applied to
    // belongs to this instance.
    if (codesearch::miscTitleSort(QSearch.sql(), field, resultPosition(field), false, sortState()))
        MiscSearchRun();
}

bool TF_SearchMisc::inSearchText() const
{
    // The test goes by object name in upper case, so it depends on the name given to EnterString
    // in the constructor.
    const QWidget *focused = focusWidget();
    return focused && focused->objectName().toUpper() == QLatin1String("ENTERSTRING");
}

void TF_SearchMisc::runSearch()
{
    if (inSearchText())
        MiscSearchRun();
    // The focus ends in the grid either way, even when MiscSearchRun left it in the text.
    grid()->setFocus();
}

void TF_SearchMisc::FormKeyDown(int &key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Down && inSearchText()) {
        // Key is a reference: zeroing it and returning early keeps both the base class and the
        // caller from seeing the Down key.
        key = 0;
        grid()->setFocus();
        return;
    }
    CodeListDialog::FormKeyDown(key, modifiers);
}

void TF_SearchMisc::FormClose(int &result)
{
    if (result == Accepted && hasRows()) {
        ReturnCode = currentText(QStringLiteral("code"));
        ReturnDescription = currentText(QStringLiteral("description"));
    } else {
        // A Cancel and an empty list both clear the strings, so a reused dialog does not return
        // the choice of an earlier showing.
        ReturnCode.clear();
        ReturnDescription.clear();
    }
}
