#pragma once

#include "CodePickerFrame.h"

// The province picker: a code lookup on the code list's "CITY" group (an empty code is
// accepted), the search button that opens a code-list search of the provinces for one search,
// and the province's name. The host binds the lookup (its field is Province by default:
// BindProvince).
class TFaGetProvince : public CodePickerFrame
{
    Q_OBJECT

public:
    explicit TFaGetProvince(TDM &dm, QWidget *parent = nullptr);

    QLabel *Label2;
    platform::ui::TKIdLookup *Province;
    platform::ui::SpeedButton *BtSearchShipProvince;
    QLabel *ProvinceName;

    // Binds the lookup to the host's field `field` of `set`.
    void BindProvince(platform::db::DataSet *set,
                      const QString &field = QStringLiteral("Province"));

    void ProvinceEnter();
    void ProvinceExit();
    void ProvinceKeyDown(int &key, Qt::KeyboardModifiers shift);
    void BtSearchShipProvinceClick();

    static QString SearchCaption() { return QStringLiteral("ค้นหา รายชื่อจังหวัด"); }
};
