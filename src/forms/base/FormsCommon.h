#pragma once

#include <QString>

class TDMConfig;

// What every form reads from the user rights record of the run (TDMConfig).

// The Thai text for a Thai user (the record's ThaiLanguage), else the English one.
QString ThaiOrEnglish(const TDMConfig &config, const QString &thai, const QString &english);
