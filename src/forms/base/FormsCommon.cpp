/*
 * Chooses between two texts by the user's language flag.
 */
#include "FormsCommon.h"

#include "data/Dm_Config.h"

QString ThaiOrEnglish(const TDMConfig &config, const QString &thai, const QString &english)
{
    return config.ThaiLanguage ? thai : english;
}
