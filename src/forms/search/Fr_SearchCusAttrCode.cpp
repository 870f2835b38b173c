#include "Fr_SearchCusAttrCode.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/KeyPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TFrSearchCusAttrCode::TFrSearchCusAttrCode(QWidget *parent)
    : CodeListDialog(QStringLiteral("FrSearchCusAttrCode"), QStringLiteral("ListData"), parent)
{
    setWindowTitle(QStringLiteral("ค้นหาคุณสมบัติลูกค้า"));
    setFixedSize(380, 305);
    LbDescription = new QLabel(QStringLiteral("รายละเอียด"), this);
    LbDescription->setObjectName(QStringLiteral("LbDescription"));
    LbDescription->setGeometry(8, 10, 60, 21);
    Description = new platform::ui::DbEdit(this);
    Description->setObjectName(QStringLiteral("Description"));
    Description->setGeometry(72, 8, 170, 21);
    FullWord = new QCheckBox(QStringLiteral("หาเต็มคำ"), this);
    FullWord->setObjectName(QStringLiteral("FullWord"));
    FullWord->setGeometry(250, 10, 80, 17);
    grid()->setGeometry(4, 36, 372, 233);
    okButton()->setGeometry(240, 275, 64, 25);
    cancelButton()->setGeometry(310, 275, 64, 25);
    grid()->setColumns({{QStringLiteral("DESCRIPTION"), QStringLiteral("รายละเอียด"), 273},
                        {QStringLiteral("CODE"), QStringLiteral("รหัส"), 80}});
    grid()->onDblClick = [this] { accept(); };
    keyPreview()->onKeyDown = [this](int &key, Qt::KeyboardModifiers m) { FormKeyDown(key, m); };
    // Every change of the text searches again.
    Description->onChange = [this] {
        if (isVisible())
            RunSQL();
    };
    setTabOrder(Description, FullWord);
    setTabOrder(FullWord, grid());
}

void TFrSearchCusAttrCode::FormShow()
{
    FullWord->setChecked(false);
    Description->clear();
    RunSQL();
    if (hasRows())
        grid()->setFocus();
}

void TFrSearchCusAttrCode::RunSQL()
{
    // The focus stays where it is, so typing goes on in the text box.
    runQuery(
        codesearch::cusAttrCodeSearch(AttrGroupId, Description->text(), FullWord->isChecked()));
}

void TFrSearchCusAttrCode::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        if (gridFocused())
            accept();
        else
            RunSQL();
    } else if (key == Qt::Key_Escape) {
        key = 0;
        reject();
    }
}

void TFrSearchCusAttrCode::FormClose(int &result)
{
    ReturnCode = result == Accepted && hasRows() ? currentText(QStringLiteral("Code")) : QString();
}
