/*
 * Turns a code, a name and a surname into a salesman query and hands back the code of the row
 * chosen. Each showing starts with empty boxes, a closed query and the sort on the code; rows
 * appear only after BSearchClick. A title click just changes the static sort key, which the next
 * search reads. FormClose takes the result from the current row.
 */
#include "F_SearchSalesman.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Icons.h"
#include "platform/ui/KeyPreview.h"

#include <QLabel>
#include <QPushButton>

TF_SearchSalesman *F_SearchSalesman = nullptr;

TF_SearchSalesman::TF_SearchSalesman(TDM &dm, QWidget *parent)
    : CodeListDialog(dm, QStringLiteral("F_SearchSalesman"), QStringLiteral("ListData"), parent)
{
    setWindowTitle(QStringLiteral("ค้นหาพนักงานขาย"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(555, 319);

    // Builds a label with its edit below it at the same left edge. The lefts passed in must leave
    // room for the fixed widths: SCode runs from 8 to 93, SName from 100 to 250 and SSurname from
    // 256 to 406, just short of the search button at 412.
    auto makeEdit = [this](const QString &name, const QString &caption, int left, int maxLength) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(QStringLiteral("Lb") + name);
        label->setGeometry(left, 8, 100, 16);
        auto *edit = new platform::ui::DbEdit(this);
        edit->setObjectName(name);
        edit->setMaxLength(maxLength);
        edit->setGeometry(left, 26, name == QLatin1String("SCode") ? 85 : 150, 21);
        return edit;
    };
    SCode = makeEdit(QStringLiteral("SCode"), QStringLiteral("รหัส"), 8, 10);
    SCode->setUpperCase(true);
    SName = makeEdit(QStringLiteral("SName"), QStringLiteral("ชื่อ"), 100, 30);
    SSurname = makeEdit(QStringLiteral("SSurname"), QStringLiteral("นามสกุล"), 256, 30);

    BSearch = new QPushButton(QStringLiteral("ค้นหา"), this);
    BSearch->setObjectName(QStringLiteral("BSearch"));
    BSearch->setIcon(platform::ui::icon(platform::ui::IconKind::Search));
    BSearch->setFocusPolicy(Qt::ClickFocus); // not a tab stop
    // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter in an
    // edit could press the search button by itself.
    BSearch->setAutoDefault(false);
    BSearch->setGeometry(412, 24, 64, 25);
    connect(BSearch, &QPushButton::clicked, this, [this] { BSearchClick(); });
    okButton()->setGeometry(412, 286, 64, 25);
    cancelButton()->setGeometry(482, 286, 64, 25);
    grid()->setGeometry(8, 56, 539, 224);
    grid()->setColumns({{QStringLiteral("NAME"), QStringLiteral("ชื่อ"), 153},
                        {QStringLiteral("SURNAME"), QStringLiteral("นามสกุล"), 153},
                        {QStringLiteral("CODE"), QStringLiteral("รหัส"), 85},
                        {QStringLiteral("description"), QStringLiteral("ชื่อแผนก"), 139}});
    grid()->onTitleClick = [this](const QString &field) { ListDataTitleBtnClick(field); };
    grid()->onDblClick = [this] { accept(); };
    keyPreview()->onKeyPress = [](QChar &ch) {
        if (ch == QLatin1Char('\r'))
            ch = QChar(); // edits do not beep on Enter
    };
    setTabOrder(SCode, SName);
    setTabOrder(SName, SSurname);
    setTabOrder(SSurname, grid());
}

TF_SearchSalesman::~TF_SearchSalesman()
{
    if (F_SearchSalesman == this)
        F_SearchSalesman = nullptr;
}

codesearch::SalesmanSort &TF_SearchSalesman::sortKey()
{
    static codesearch::SalesmanSort key = codesearch::SalesmanSort::Code;
    return key;
}

void TF_SearchSalesman::FormShow()
{
    // The sort key is static and the dialog is reused, so the sort, texts and rows of the last
    // showing would otherwise still be there.
    sortKey() = codesearch::SalesmanSort::Code;
    SCode->clear();
    SName->clear();
    SSurname->clear();
    QSearch.close();
    SName->setFocus();
}

void TF_SearchSalesman::BSearchClick()
{
    // The sort key is read at this moment, so a title clicked earlier takes effect here. The focus
    // leaves the boxes only when runQuery returns true.
    if (runQuery(
            codesearch::salesmanSearch(SCode->text(), SName->text(), SSurname->text(), sortKey())))
        grid()->setFocus();
}

void TF_SearchSalesman::ListDataTitleBtnClick(const QString &field)
{
    // The key is passed by reference and changed in place; no query runs here, unlike the title
    // click of TF_SearchMisc.
    codesearch::salesmanSortForField(field, sortKey());
}

void TF_SearchSalesman::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click on the form's free area chooses, as one in the grid does.
    CodeListDialog::mouseDoubleClickEvent(event);
    // This closes with OK even when no row is listed; FormClose then leaves ReturnCode empty.
    accept();
}

void TF_SearchSalesman::FormClose(int &result)
{
    // The condition covers both tests: the code is read only for an OK with rows. A Cancel and an
    // empty list both give an empty code, so only the modal result tells them apart.
    ReturnCode = result == Accepted && hasRows() ? currentText(QStringLiteral("Code")) : QString();
}
