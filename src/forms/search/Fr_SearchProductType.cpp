#include "Fr_SearchProductType.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/Icons.h"
#include "platform/ui/KeyPreview.h"
#include "util/IniSection.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

TFrSearchProductType *FrSearchProductType = nullptr;

TFrSearchProductType &keptProductTypeSearch(TDM &dm)
{
    // Kept for the rest of the run: destroyed with the application's widgets.
    static const bool freedAtExit = [] {
        // The static initialiser runs once, so the routine is registered once however often this
        // function is called. The routine reads the pointer when it runs, so it deletes the
        // instance kept at that moment, and deleting null does nothing.
        qAddPostRoutine([] { delete FrSearchProductType; });
        return true;
    }();
    Q_UNUSED(freedAtExit);
    return keptDialog(FrSearchProductType, dm);
}

TFrSearchProductType::TFrSearchProductType(TDM &dm, QWidget *parent)
    : CodeListDialog(dm, QStringLiteral("FrSearchProductType"), QStringLiteral("DgSearch"), parent)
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
    setTabOrder(Code, SearchMethod);
    setTabOrder(SearchMethod, Name);
    setTabOrder(Name, BtSearch);
    setTabOrder(BtSearch, grid());

    restorePlacement();
}

TFrSearchProductType::~TFrSearchProductType()
{
    // Only the kept instance clears the pointer; another dialog of this class leaves it alone.
    // Without this the exit routine would delete the same object a second time.
    if (FrSearchProductType == this)
        FrSearchProductType = nullptr;
}

codesearch::ProductTypeSort &TFrSearchProductType::sortKey()
{
    // One key serves all instances, so the sort order also survives when the kept dialog is
    // replaced by a new one.
    static codesearch::ProductTypeSort key = codesearch::ProductTypeSort::Code;
    return key;
}

QString TFrSearchProductType::iniFileName()
{
    return QDir::current().filePath(QStringLiteral("XQV.INI"));
}

void TFrSearchProductType::resizeEvent(QResizeEvent *event)
{
    // Qt holds back the resize event of a hidden widget until it is shown, so the resize calls in
    // the constructor do not run this code before BtSearch exists.
    CodeListDialog::resizeEvent(event);
    const int w = width();
    const int h = height();
    // At width 600 both terms give 460: 600 - 140, and the button's right edge 451 (388 + 64 - 1)
    // plus 9. Cancel then starts at 528 and ends at 591, inside the window. At width 800 the first
    // term wins and OK moves to 660.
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
    // The focus moves to the grid only when runQuery reports success; otherwise it stays where it
    // was.
    if (runQuery(codesearch::productTypeSearch(Code->text(), Name->text(), contains, sortKey())))
        grid()->setFocus();
}

void TFrSearchProductType::DgSearchTitleBtnClick(const QString &field)
{
    // A field that gives no sort key starts no search. Otherwise the search runs again with the
    // inputs as they stand now, which may differ from those of the listed result.
    if (codesearch::productTypeSortForField(field, sortKey()))
        BtSearchClick();
}

void TFrSearchProductType::FormClose(int &result)
{
    // The result is passed by reference, so it can still be changed here. Clearing ReturnCode on
    // the other path keeps the choice of an earlier showing from being read after a Cancel.
    if (result == Accepted && hasRows()) {
        ReturnCode = currentText(QStringLiteral("Code"));
    } else {
        ReturnCode.clear();
        result = Rejected;
    }
    savePlacement();
}

namespace {

qint64 intValue(const inifile::Entries &entries, const QByteArray &key, bool *found = nullptr)
{
    for (const auto &[k, v] : entries) {
        if (k.compare(key, Qt::CaseInsensitive) == 0) {
            bool ok = false;
            const qint64 n = v.trimmed().toLongLong(&ok);
            if (found)
                *found = ok;
            return ok ? n : 0;
        }
    }
    if (found)
        *found = false;
    return 0;
}

// The smallest placement kept: the width the top row of controls needs, and a few rows of the
// grid below it.
constexpr QSize kMinimumPlacement(600, 150);

} // namespace

std::optional<QRect> keptPlacement(qint64 left, qint64 top, qint64 width, qint64 height,
                                   const QSize &minimum, const QList<QRect> &screens)
{
    if (width < minimum.width() || height < minimum.height())
        return std::nullopt;
    // In 64 bits: no sum of values read from the file can overflow.
    for (const QRect &s : screens) {
        if (left >= s.left() && top >= s.top() && left + width <= qint64(s.left()) + s.width()
            && top + height <= qint64(s.top()) + s.height())
            return QRect(int(left), int(top), int(width), int(height));
    }
    return std::nullopt;
}

void TFrSearchProductType::restorePlacement()
{
    // XQV.INI belongs to the whole business system: only this dialog's section is read, and a
    // placement that is incomplete, unreadable, off every screen or smaller than the dialog can
    // be used leaves the designed one.
    const inifile::Entries ini = inifile::readSectionFile(iniFileName(), iniSection().toLatin1());
    // A value the section lacks is the designed one (a position needs both of its values).
    bool hasLeft = false, hasTop = false, hasWidth = false, hasHeight = false;
    qint64 left = intValue(ini, "Left", &hasLeft);
    qint64 top = intValue(ini, "Top", &hasTop);
    qint64 w = intValue(ini, "Width", &hasWidth);
    qint64 h = intValue(ini, "Height", &hasHeight);
    const bool position = hasLeft && hasTop;
    if (!position) {
        left = x();
        top = y();
    }
    if (!hasWidth)
        w = width();
    if (!hasHeight)
        h = height();
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    if (const std::optional<QRect> kept
        = keptPlacement(left, top, w, h, kMinimumPlacement, screens)) {
        resize(kept->size());
        if (position)
            move(kept->topLeft());
    }
    // The widths go into the column layout, which the grid applies whenever it is filled; a
    // width beyond 10,000 pixels is none that anybody set.
    QVector<platform::ui::GridColumn> columns = grid()->dataModel()->columns();
    for (platform::ui::GridColumn &c : columns) {
        const qint64 cw = intValue(ini, "Width_" + c.field.toLatin1());
        if (cw > 0 && cw <= 10000)
            c.width = int(cw);
    }
    grid()->setColumns(columns);
}

void TFrSearchProductType::savePlacement()
{
    // These are the counterparts of move() and resize(): x() and y() include the window frame,
    // width() and height() do not. Mixing the two would shift the window with each save and
    // restore.
    inifile::Entries ini {{"Left", QByteArray::number(x())},
                          {"Top", QByteArray::number(y())},
                          {"Width", QByteArray::number(width())},
                          {"Height", QByteArray::number(height())}};
    QHeaderView *header = grid()->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        ini.append({"Width_" + grid()->fieldOf(c).toLatin1(),
                    QByteArray::number(header->sectionSize(c))});
    // A placement that cannot be kept is no reason to fail the search.
    inifile::writeSectionFile(iniFileName(), iniSection().toLatin1(), ini);
}
