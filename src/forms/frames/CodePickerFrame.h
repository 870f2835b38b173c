#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/KIdLookup.h"

#include <QFrame>
#include <QLabel>

class TDM;

namespace platform::db {
class DataSet;
}

// The names, captions and look of one code picker frame.
struct CodePickerLayout
{
    QString frameName;
    QString captionName;
    QString caption;
    QString requiredMarkName; // empty: no red "*" after the caption
    QString lookupName;
    int lookupWidth = 100;
    QString buttonName;
    QString buttonHint;
    QString nameLabelName;
};

// What the one-line code picker frames share: a caption, a code lookup edit on the business
// database (upper case), a flat search button beside it and a label with the name of the code.
// The button is enabled when the frame is created; once the lookup has been left it works only
// while the lookup has the focus (entering enables it, leaving disables it). F5 in the lookup
// clicks it. The frames' own enter, exit and key handlers call these common steps.
class CodePickerFrame : public QFrame
{
    Q_OBJECT

public:
    // Display-only mode, as the customer searches use the pickers: the lookup is disabled (it is
    // filled through the button only, which then stays enabled), bound to `field` of the host's
    // one-row `holder`, accepts an empty code when `allowEmpty`, and the name label starts blank.
    void setDisplayOnly(platform::db::DataSet *holder, const QString &field, bool allowEmpty);

protected:
    // The lookup reads the business database of `dm`, which outlives the frame.
    CodePickerFrame(const CodePickerLayout &layout, TDM &dm, QWidget *parent);

    QLabel *captionLabel() const { return m_caption; }
    QLabel *requiredMark() const { return m_required; }
    platform::ui::TKIdLookup *lookupEdit() const { return m_lookup; }
    platform::ui::SpeedButton *searchButton() const { return m_button; }
    QLabel *nameLabel() const { return m_name; }
    TDM &dm() const { return m_dm; }

    // The code a search dialog handed back: set (and resolved) in the lookup, then the focus
    // goes to the lookup when it can take it (not when the host disabled it).
    void takeCode(const QString &code);

    void lookupEntered();
    void lookupExited();
    void lookupKeyDown(int &key);

private:
    TDM &m_dm;
    QLabel *m_caption;
    QLabel *m_required = nullptr;
    platform::ui::TKIdLookup *m_lookup;
    platform::ui::SpeedButton *m_button;
    QLabel *m_name;
};
