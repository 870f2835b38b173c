#pragma once

#include "CodeListDialog.h"

class QCheckBox;
class QLabel;

namespace platform::ui {
class DbEdit;
}

// Search of a customer attribute code within one attribute group (AttrGroupId, set by the
// opener). Every code of the group is listed on show; on OK the opener reads ReturnCode (empty
// for an empty list).
class TFrSearchCusAttrCode : public CodeListDialog
{
    Q_OBJECT

public:
    explicit TFrSearchCusAttrCode(QWidget *parent = nullptr);

    int AttrGroupId = 0;
    QString ReturnCode;

    QLabel *LbDescription;
    platform::ui::DbEdit *Description;
    QCheckBox *FullWord;

    void RunSQL();

protected:
    void FormShow() override;
    void FormClose(int &result) override;
    void FormKeyDown(int &key, Qt::KeyboardModifiers modifiers);
};
