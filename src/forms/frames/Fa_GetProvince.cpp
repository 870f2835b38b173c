/*
 * Builds a province picker out of the shared code picker: a layout names the widgets, and the
 * constructor points the lookup at the Misc rows of group CITY. Enter, exit and key events pass
 * straight to the base class's common steps, while the button runs a search whose accepted code
 * goes back through takeCode().
 */
#include "Fa_GetProvince.h"

#include "data/ColumnSizes.h"
#include "forms/search/F_SearchMisc.h"
#include "platform/ui/ModalRunner.h"

namespace {

CodePickerLayout provinceLayout()
{
    // requiredMarkName is left empty, so no red "*" is shown; this agrees with setAllowNull(true)
    // in the constructor.
    CodePickerLayout l;
    l.frameName = QStringLiteral("FaGetProvince");
    l.captionName = QStringLiteral("Label2");
    l.caption = QStringLiteral("จังหวัด");
    l.lookupName = QStringLiteral("Province");
    l.lookupWidth = 100;
    l.buttonName = QStringLiteral("BtSearchShipProvince");
    l.buttonHint = QStringLiteral("ค้นหารหัสจังหวัด");
    l.nameLabelName = QStringLiteral("ProvinceName");
    return l;
}

} // namespace

TFaGetProvince::TFaGetProvince(TDM &dm, QWidget *parent)
    : CodePickerFrame(provinceLayout(), dm, parent)
    , Label2(captionLabel())
    , Province(lookupEdit())
    , BtSearchShipProvince(searchButton())
    , ProvinceName(nameLabel())
{
    Province->setLookupTable(QStringLiteral("Misc"), QStringLiteral("Code"), QStringLiteral("Id"));
    Province->setDescriptionField(QStringLiteral("Description"));
    // Keep this group the same as the MiscGroup given to the search dialog, or the dialog could
    // offer codes that the lookup does not find.
    Province->setFilter(QStringLiteral("GroupCode='CITY'"));
    Province->setAllowNull(true);
    Province->setMaxLength(columns::MiscCode);
    Province->onEnter = [this] { ProvinceEnter(); };
    // A host that assigns its own onExit replaces this handler and must call ProvinceExit()
    // itself, or the search button stays enabled after the lookup is left.
    Province->onExit = [this] { ProvinceExit(); };
    Province->onKeyDown = [this](int &key, Qt::KeyboardModifiers m) { ProvinceKeyDown(key, m); };
    BtSearchShipProvince->onClick = [this] { BtSearchShipProvinceClick(); };
}

void TFaGetProvince::BindProvince(platform::db::DataSet *set, const QString &field)
{
    Province->bind(set, field);
}

void TFaGetProvince::ProvinceEnter()
{
    lookupEntered();
}

void TFaGetProvince::ProvinceExit()
{
    lookupExited();
}

void TFaGetProvince::ProvinceKeyDown(int &key, Qt::KeyboardModifiers)
{
    lookupKeyDown(key);
}

void TFaGetProvince::BtSearchShipProvinceClick()
{
    // A dialog of its own for this one search: a code-list search that another opener keeps
    // (F_SearchMisc) is left as it is, and the destructor clears the shared reference only when
    // it pointed here.
    TF_SearchMisc dialog(dm(), window());
    dialog.setWindowTitle(SearchCaption());
    dialog.MiscGroup = QStringLiteral("CITY");
    if (platform::ui::ModalRunner::run(dialog) == QDialog::Accepted)
        takeCode(dialog.ReturnCode);
}
