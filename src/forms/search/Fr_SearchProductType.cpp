#include "Fr_SearchProductType.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Icons.h"
#include "platform/ui/KeyPreview.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSettings>

TFrSearchProductType *FrSearchProductType = nullptr;

TFrSearchProductType &keptProductTypeSearch()
{
    if (!FrSearchProductType) {
        FrSearchProductType = new TFrSearchProductType;
        // Kept for the rest of the run: destroyed with the application's widgets.
        qAddPostRoutine([] { delete FrSearchProductType; });
    }
    return *FrSearchProductType;
}

TFrSearchProductType::TFrSearchProductType(QWidget *parent)
    : CodeListDialog(QStringLiteral("FrSearchProductType"), QStringLiteral("DgSearch"), parent)
{
    setWindowTitle(QStringLiteral("ค้นหา ชนิดสินค้า"));
    // Resizable, without border icons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setMinimumWidth(600);
    resize(600, 287);

    LbCode = new QLabel(QStringLiteral("รหัสชนิด"), this);
    LbCode->setObjectName(QStringLiteral("LbCode"));
    LbCode->setGeometry(8, 10, 50, 21);
    Code = new platform::ui::DbEdit(this);
    Code->setObjectName(QStringLiteral("Code"));
    Code->setUpperCase(true);
    Code->setGeometry(60, 8, 60, 21);
    SearchMethod = new QComboBox(this);
    SearchMethod->setObjectName(QStringLiteral("SearchMethod"));
    SearchMethod->addItems({codesearch::startsWithText(), codesearch::containsText()});
    SearchMethod->setGeometry(128, 8, 100, 21);
    LbName = new QLabel(QStringLiteral("ชื่อสินค้า"), this);
    LbName->setObjectName(QStringLiteral("LbName"));
    LbName->setGeometry(236, 10, 56, 21);
    Name = new platform::ui::DbEdit(this);
    Name->setObjectName(QStringLiteral("Name"));
    // Narrow enough that OK and Cancel stand right of the search button even at the smallest
    // width of the window.
    Name->setGeometry(296, 8, 84, 21);
    BtSearch = new QPushButton(QStringLiteral("ค้นหา"), this);
    BtSearch->setObjectName(QStringLiteral("BtSearch"));
    BtSearch->setIcon(platform::ui::icon(platform::ui::IconKind::Search));
    BtSearch->setAutoDefault(false);
    BtSearch->setGeometry(388, 6, 64, 25);
    connect(BtSearch, &QPushButton::clicked, this, [this] { BtSearchClick(); });

    grid()->setColumns({{QStringLiteral("Code"), QStringLiteral("รหัสชนิดสินค้า"), 100},
                        {QStringLiteral("Description"), QStringLiteral("ชื่อชนิดสินค้า"), 250}});
    grid()->onTitleClick = [this](const QString &field) { DgSearchTitleBtnClick(field); };
    // A double click chooses nothing here.
    keyPreview()->onKeyDown = [this](int &key, Qt::KeyboardModifiers m) { FormKeyDown(key, m); };
    setTabOrder(Code, SearchMethod);
    setTabOrder(SearchMethod, Name);
    setTabOrder(Name, BtSearch);
    setTabOrder(BtSearch, grid());

    restorePlacement();
}

TFrSearchProductType::~TFrSearchProductType()
{
    if (FrSearchProductType == this)
        FrSearchProductType = nullptr;
}

codesearch::ProductTypeSort &TFrSearchProductType::sortKey()
{
    static codesearch::ProductTypeSort key = codesearch::ProductTypeSort::Code;
    return key;
}

QString TFrSearchProductType::iniFileName()
{
    return QDir::current().filePath(QStringLiteral("XQV.INI"));
}

void TFrSearchProductType::resizeEvent(QResizeEvent *event)
{
    CodeListDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    okButton()->setGeometry(qMax(w - 140, BtSearch->geometry().right() + 9), 6, 64, 25);
    cancelButton()->setGeometry(okButton()->geometry().right() + 5, 6, 64, 25);
    grid()->setGeometry(4, 36, w - 8, h - 40);
}

void TFrSearchProductType::FormShow()
{
    Code->clear();
    Name->clear();
    SearchMethod->setCurrentIndex(0);
    QSearch.close();
    Name->setFocus();
}

void TFrSearchProductType::BtSearchClick()
{
    const bool contains = SearchMethod->currentText() == codesearch::containsText();
    if (runQuery(codesearch::productTypeSearch(Code->text(), Name->text(), contains, sortKey())))
        grid()->setFocus();
}

void TFrSearchProductType::DgSearchTitleBtnClick(const QString &field)
{
    if (codesearch::productTypeSortForField(field, sortKey()))
        BtSearchClick();
}

void TFrSearchProductType::FormKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        key = 0;
        if (gridFocused())
            accept();
        else
            BtSearchClick();
    } else if (key == Qt::Key_Escape) {
        key = 0;
        reject();
    }
}

void TFrSearchProductType::FormClose(int &result)
{
    if (result == Accepted && hasRows()) {
        ReturnCode = currentText(QStringLiteral("Code"));
    } else {
        ReturnCode.clear();
        result = Rejected;
    }
    savePlacement();
}

void TFrSearchProductType::restorePlacement()
{
    QSettings ini(iniFileName(), QSettings::IniFormat);
    ini.beginGroup(iniSection());
    const QByteArray geometry = ini.value(QStringLiteral("Geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    // The widths go into the column layout, which the grid applies whenever it is filled.
    QVector<platform::ui::GridColumn> columns = grid()->dataModel()->columns();
    for (platform::ui::GridColumn &c : columns) {
        const int w = ini.value(QStringLiteral("Width_") + c.field).toInt();
        if (w > 0)
            c.width = w;
    }
    grid()->setColumns(columns);
}

void TFrSearchProductType::savePlacement()
{
    QSettings ini(iniFileName(), QSettings::IniFormat);
    ini.beginGroup(iniSection());
    ini.setValue(QStringLiteral("Geometry"), saveGeometry());
    QHeaderView *header = grid()->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        ini.setValue(QStringLiteral("Width_") + grid()->fieldOf(c), header->sectionSize(c));
}
