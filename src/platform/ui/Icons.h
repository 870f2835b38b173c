#pragma once

#include <QIcon>

namespace platform::ui {

// The program's own icons, drawn in code so they scale and need no picture files.
enum class IconKind {
    New,
    Delete,
    Save,
    Exit,
    History,
    Copy,
    Print,
    ChangeCode,
    Search,
    Ok,
    Cancel,
    Calendar,
    Calculator,
};

QIcon icon(IconKind kind);
// Pixmap of `size` pixels square (what icon() holds at that size).
QPixmap iconPixmap(IconKind kind, int size);

} // namespace platform::ui
