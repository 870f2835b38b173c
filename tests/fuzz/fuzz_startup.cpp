// The start-up readers: a command-line argument read as a whole number and the first line of
// Server.Dat, from any bytes.

#include "FuzzSupport.h"

#include "app/Launch.h"
#include "data/ConnectionParams.h"
#include "platform/core/Error.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        app::argumentToInt(QString::fromLocal8Bit(bytes));
    } catch (const platform::Error &) {
    }
    QFile f(dir.filePath(QStringLiteral("Server.Dat")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(bytes);
        f.close();
        try {
            data::readServerName(dir.path());
        } catch (const platform::Error &) {
        }
    }
    return 0;
}
