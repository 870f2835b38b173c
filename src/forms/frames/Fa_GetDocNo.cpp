#include "Fa_GetDocNo.h"

#include "platform/core/Dialogs.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Icons.h"

#include <QHBoxLayout>

namespace {

// How often the check may send the host back to the empty number in one exit. A host shows a
// fresh document for the empty number, so one round is all it takes; the bound only stops a
// host that keeps showing a refused document from sending the check round for ever.
const int kMaxReruns = 3;

} // namespace

TFaGetDocNo::TFaGetDocNo(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("FaGetDocNo"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    Label1 = new QLabel(QStringLiteral("เลขที่"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DocNo = new platform::ui::DbEdit(this);
    DocNo->setObjectName(QStringLiteral("DocNo"));
    DocNo->setUpperCase(true);
    Label1->setBuddy(DocNo);
    BtSearch = new platform::ui::SpeedButton(this);
    BtSearch->setObjectName(QStringLiteral("BtSearch"));
    BtSearch->setIcon(platform::ui::icon(platform::ui::IconKind::Search));
    BtSearch->setCursor(Qt::PointingHandCursor);
    BtSearch->setToolTip(QStringLiteral("ค้นหาเลขที่เอกสาร"));
    layout->addWidget(Label1);
    layout->addWidget(DocNo, 1);
    layout->addWidget(BtSearch);
    DocNo->onKeyDown = [this](int &key, Qt::KeyboardModifiers shift) { DocNoKeyDown(key, shift); };
    resize(sizeHint());
}

void TFaGetDocNo::DocNoKeyDown(int &key, Qt::KeyboardModifiers)
{
    if (key == Qt::Key_F5 && BtSearch->onClick)
        BtSearch->onClick();
}

void TFaGetDocNo::FrameEnter()
{
    BtSearch->setEnabled(true);
}

bool TFaGetDocNo::flagSet(const QString &field) const
{
    const platform::db::DataSet *set = DocNo->link().dataSet();
    if (!set || !set->isActive() || !set->hasField(field) || set->currentRow() < 0)
        return false; // a missing field counts as not set
    return set->asString(field) == QLatin1String("Y");
}

void TFaGetDocNo::FrameExit()
{
    checkDocument(0);
}

void TFaGetDocNo::checkDocument(int depth)
{
    BtSearch->setEnabled(false);
    bool acceptable = true;
    bool posted = false;
    auto &dialogs = platform::Dialogs::instance();
    if (flagSet(QStringLiteral("DelFlag"))) {
        dialogs.information(CancelledMessage());
        acceptable = false;
    }
    if (flagSet(QStringLiteral("Posted"))) {
        posted = true;
        dialogs.information(PostedMessage());
        acceptable = false;
    }
    if (flagSet(QStringLiteral("Imported"))) {
        dialogs.information(ImportedMessage());
        acceptable = false;
    }
    if (acceptable || posted)
        return; // a posted document stays shown after its message
    setEnabled(true);
    DocNo->setEnabled(true);
    BtSearch->setEnabled(true);
    DocNo->clear();
    if (DocNo->onExit && depth < kMaxReruns) {
        DocNo->onExit(); // the host opens the empty number
        checkDocument(depth + 1);
    }
}
