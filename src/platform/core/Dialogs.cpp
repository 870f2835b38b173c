/*
 * Holds the dialogs in use behind one pointer that falls back to a silent object, so a question
 * asked before installation is answered No.
 */
#include "Dialogs.h"

namespace platform {

namespace {

class SilentDialogs final : public Dialogs
{
public:
    void message(const QString &) override {}
    void information(const QString &) override {}
    bool confirm(const QString &, const QColor &) override { return false; }
};

SilentDialogs s_silent;
Dialogs *s_current = &s_silent;

} // namespace

Dialogs &Dialogs::instance()
{
    return *s_current;
}

void Dialogs::install(Dialogs *dialogs)
{
    s_current = dialogs ? dialogs : &s_silent;
}

} // namespace platform
