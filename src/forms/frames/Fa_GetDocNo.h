#pragma once

#include "platform/ui/Controls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FocusEvents.h"

#include <QFrame>
#include <QLabel>

// The document-number frame of an entry form's header. The host binds DocNo to its header's
// number field, assigns BtSearch->onClick (its search dialog) and DocNo->onExit (open the
// document by its number). When the focus leaves the frame, a cancelled or imported document
// that is not posted is refused: its number is cleared and the host opens the empty number
// again. A posted document stays shown after its message.
class TFaGetDocNo : public QFrame, public platform::ui::FocusHandler
{
    Q_OBJECT

public:
    explicit TFaGetDocNo(QWidget *parent = nullptr);

    QLabel *Label1;
    platform::ui::DbEdit *DocNo;
    platform::ui::SpeedButton *BtSearch;

    // F5 runs BtSearch's click event when the host assigned one.
    void DocNoKeyDown(int &key, Qt::KeyboardModifiers shift);
    // The search button works only while the focus is inside the frame.
    void FrameEnter();
    // The document-state check of the document the host now shows.
    void FrameExit();

    static QString CancelledMessage() { return QStringLiteral("เอกสารถูกยกเลิกแล้ว"); }
    static QString PostedMessage() { return QStringLiteral("เอกสารถูกปิดบัญชีแล้ว"); }
    static QString ImportedMessage() { return QStringLiteral("เอกสารถูกถ่ายโอนมาจากระบบอื่น"); }

    QSize sizeHint() const override { return QSize(196, 24); }

protected:
    void focusEntered() override { FrameEnter(); }
    void focusExited() override { FrameExit(); }

private:
    bool flagSet(const QString &field) const;
    void checkDocument(int depth);
};
