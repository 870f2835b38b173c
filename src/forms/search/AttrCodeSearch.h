#pragma once

#include "CodeListDialog.h"

#include <QRect>
#include <QSize>

#include <functional>

class QCheckBox;
class QLabel;

namespace platform::ui {
class DbEdit;
}

// What makes one of the attribute-code searches: its names, size and places, the widths of its
// two columns, its query and how it reacts to typing and to being shown.
struct AttrCodeSearchSettings
{
    QString objectName; // "FrSearchProdAttrCode"
    QString caption; // "ค้นหาคุณสมบัติสินค้า"
    QSize size;
    int descriptionWidth = 180; // the text box
    int fullWordLeft = 260;
    QRect grid;
    QRect okButton;
    QRect cancelButton;
    int descriptionColumn = 306;
    int codeColumn = 78;
    // The codes of the group `attrGroupId` whose description matches (fullWord: equals).
    std::function<codesearch::SearchQuery(int attrGroupId, const QString &text, bool fullWord)>
        query;
    // Every change of the text searches again (the focus stays in the text box).
    bool searchOnChange = false;
    // After show the grid takes the focus when rows came (else the text box keeps it).
    bool gridFocusOnShow = false;
};

// The one implementation of the attribute-code searches: every code of the group is listed on
// show; Enter searches (in the grid it chooses), Esc cancels, a double click chooses; on OK the
// opener reads ReturnCode (empty for an empty list).
class AttrCodeSearch : public CodeListDialog
{
    Q_OBJECT

public:
    int AttrGroupId = 0;
    QString ReturnCode;

    QLabel *LbDescription;
    platform::ui::DbEdit *Description;
    QCheckBox *FullWord;

    void RunSQL();

protected:
    AttrCodeSearch(TDM &dm, const AttrCodeSearchSettings &settings, QWidget *parent);

    void FormShow() override;
    void FormClose(int &result) override;
    void runSearch() override { RunSQL(); }

private:
    AttrCodeSearchSettings m_settings;
};
