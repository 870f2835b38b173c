#pragma once

// Libraries loaded when first used instead of linked (the mail client's libcurl, the XLSX
// writer), so that a program that never uses them starts without mapping them.

#include <QLibrary>
#include <QString>
#include <QStringList>

namespace platform {

// Loads `library` (kept by the caller for the rest of the run) by its Unix name and major version,
// or on Windows by the first of `windowsNames` that loads. Returns an empty text on success,
// otherwise the loader's reason.
inline QString loadRuntimeLibrary(QLibrary &library, const QString &unixName, const QString &version,
                                  const QStringList &windowsNames)
{
#ifdef Q_OS_WIN
    Q_UNUSED(unixName)
    Q_UNUSED(version)
    for (const QString &name : windowsNames) {
        library.setFileName(name);
        if (library.load())
            return {};
    }
#else
    Q_UNUSED(windowsNames)
    library.setFileNameAndVersion(unixName, version);
    if (library.load())
        return {};
#endif
    return library.errorString();
}

// Looks `name` up in the loaded `library` into `fn`; the first symbol missing is kept in
// `problem` (left as it is when it already names one).
template<class Fn>
void resolveSymbol(QLibrary &library, const char *name, Fn &fn, QString &problem)
{
    fn = reinterpret_cast<Fn>(library.resolve(name));
    if (!fn && problem.isEmpty())
        problem = QStringLiteral("%1 is missing in %2").arg(QLatin1String(name), library.fileName());
}

} // namespace platform
