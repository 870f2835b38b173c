#pragma once

#include <QString>
#include <QVariant>

namespace platform::ui {

// How the editors and grids write a number: by a picture pattern ("#,##0.00") through the
// program's number formatter, in the workstation's separators. An empty pattern gives the
// shortest general form.
QString formatNumber(const QString &pattern, double value);

// Reads a number as a user types it: blanks and thousands separators are ignored, the decimal
// point is the workstation's. Empty text gives a null QVariant and ok = true; text that is not
// a number gives ok = false.
QVariant parseNumber(const QString &text, bool *ok);

} // namespace platform::ui
