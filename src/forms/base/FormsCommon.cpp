#include "FormsCommon.h"

#include "data/Dm_Config.h"
#include "platform/ui/Language.h"

bool UserThaiLanguage()
{
    return DMConfig ? DMConfig->ThaiLanguage : platform::ui::thaiLanguage();
}

QString ThaiOrEnglish(const QString &thai, const QString &english)
{
    return UserThaiLanguage() ? thai : english;
}
