#pragma once

#include <QFont>
#include <QString>

namespace platform::ui {

// The language of the signed-in user. The program sets it once at start-up from the user rights
// record; the widget layer's own texts (date validation, the grid's delete question) follow it.
// Until it is set the user reads Thai.
void setThaiLanguage(bool thai);
bool thaiLanguage();
// The Thai text for a Thai user, else the English one.
QString pick(const QString &thai, const QString &english);

// The installed family that renders Thai best for forms (Loma, then the other TLWG and Noto
// families on Linux, Tahoma on Windows); empty when none is installed.
QString thaiFontFamily();
// Adds every font file (*.ttf, *.otf) of `folder` to the application's fonts and returns how many
// were added: a missing folder adds none, a file that is no font is passed over.
int addFontFolder(const QString &folder);
// The fonts the program ships: the folder "fonts" beside the executable, where the deploy step
// puts the templates' Thai fonts (TLWG), so a PC without them installed still shows Thai.
QString shippedFontFolder();
// Adds the shipped fonts (addFontFolder(shippedFontFolder())), then makes the family names that
// the system's forms ask for ("MS Sans Serif", "Tahoma") render Thai by substituting
// thaiFontFamily() for them, and gives the application a Thai-capable default font of
// `pointSize`. Returns the family in use. Needs a QGuiApplication.
QString installThaiFonts(int pointSize = 10);
// The forms' own font: "MS Sans Serif" of `pointSize`, as the family substituted for it above
// (the name itself when there is no substitute).
QFont formFont(int pointSize = 10);
// Makes Qt read the Thai word-break dictionary now (libthai's, some 600 kB read a few bytes at a
// time, which Qt otherwise reads at the first layout of Thai text). Process-wide and built once
// under the library's guard, so a worker thread may call it while the main thread goes on.
void loadThaiWordBreaks();

} // namespace platform::ui
