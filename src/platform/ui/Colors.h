#pragma once

#include <QColor>

namespace platform::ui {

// The named colours the forms use, with the values they stand for.
inline const QColor clRed(0xFF, 0x00, 0x00);
inline const QColor clGreen(0x00, 0x80, 0x00);
inline const QColor clBlue(0x00, 0x00, 0xFF);
inline const QColor clWhite(0xFF, 0xFF, 0xFF);
inline const QColor clBlack(0x00, 0x00, 0x00);
inline const QColor clWindow(0xFF, 0xFF, 0xFF); // the window background
inline const QColor clWindowText(0x00, 0x00, 0x00); // the window text

// A colour given as a number, as the system stores colours: 0x00BBGGRR.
inline QColor colorFromBgr(unsigned value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace platform::ui
