/*
 * Turns the program's launch arguments into typed values, letting a conversion error of
 * argumentToInt pass through parse to the caller.
 */
#include "data/LaunchArguments.h"

#include "platform/core/Error.h"

#include <QRegularExpression>

namespace data {

int argumentToInt(const QString &text)
{
    // \z, not $: a dollar also matches before a final line break.
    static const QRegularExpression whole(QStringLiteral("^\\s*[+-]?\\d+\\z"));
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    // Both tests are needed: 2147483648 matches the pattern but overflows toInt, which leaves ok
    // false, so the text is refused.
    if (!whole.match(text).hasMatch() || !ok)
        throw platform::Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

LaunchArguments LaunchArguments::parse(const QStringList &arguments)
{
    LaunchArguments a;
    a.selector = argumentToInt(arguments.value(4));
    a.menuId = argumentToInt(arguments.value(0));
    a.userId = argumentToInt(arguments.value(1));
    a.database = arguments.value(2);
    return a;
}

} // namespace data
