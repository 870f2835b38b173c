#pragma once

#include <QString>

// What every form reads from the user rights record of the run (TDMConfig).

// ThaiLanguage of the user rights record; before the record exists (no DMConfig), the widget
// layer's language.
bool UserThaiLanguage();
// The Thai text for a Thai user, else the English one.
QString ThaiOrEnglish(const QString &thai, const QString &english);
