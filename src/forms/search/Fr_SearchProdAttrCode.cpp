#include "Fr_SearchProdAttrCode.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/KeyPreview.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

TFrSearchProdAttrCode::TFrSearchProdAttrCode(QWidget *parent)
    : CodeListDialog(QStringLiteral("FrSearchProdAttrCode"), QStringLiteral("ListData"), parent)
{
    setWindowTitle(QStringLiteral("ค้นหาคุณสมบัติสินค้า"));
    setFixedSize(410, 306);
    LbDescription = new QLabel(QStringLiteral("รายละเอียด"), this);
    LbDescription->setObjectName(QStringLiteral("LbDescription"));
    LbDescription->setGeometry(8, 10, 60, 21);
    Description = new platform::ui::DbEdit(this);
    Description->setObjectName(QStringLiteral("Description"));
    Description->setGeometry(72, 8, 180, 21);
    FullWord = new QCheckBox(QStringLiteral("หาเต็มคำ"), this);
    FullWord->setObjectName(QStringLiteral("FullWord"));
    FullWord->setGeometry(260, 10, 80, 17);
    grid()->setGeometry(4, 36, 402, 234);
    okButton()->setGeometry(270, 276, 64, 25);
    cancelButton()->setGeometry(340, 276, 64, 25);
    grid()->setColumns({{QStringLiteral("DESCRIPTION"), QStringLiteral("รายละเอียด"), 306},
                        {QStringLiteral("CODE"), QStringLiteral("รหัส"), 78}});
    grid()->onDblClick = [this] { accept(); };
    keyPreview()->onKeyDown = [this](int &key, Qt::KeyboardModifiers m) { FormKeyDown(key, m); };
    setTabOrder(Description, FullWord);
    setTabOrder(FullWord, grid());
}

void TFrSearchProdAttrCode::FormShow()
{
    FullWord->setChecked(false);
    Description->clear();
    RunSQL();
    Description->setFocus();
}

void TFrSearchProdAttrCode::RunSQL()
{
    if (runQuery(codesearch::prodAttrCodeSearch(AttrGroupId, Description->text(),
                                                FullWord->isChecked())))
        grid()->setFocus();
}

void TFrSearchProdAttrCode::FormKeyDown(int &key, Qt::KeyboardModifiers)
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

void TFrSearchProdAttrCode::FormClose(int &result)
{
    ReturnCode = result == Accepted && hasRows() ? currentText(QStringLiteral("Code")) : QString();
}
