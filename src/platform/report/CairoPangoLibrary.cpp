#include "CairoPangoLibrary.h"

#include "platform/core/Error.h"
#include "platform/core/RuntimeLibrary.h"

#ifdef Q_OS_WIN
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#endif

namespace platform::report {

CairoPangoNames cairoPangoNames()
{
    // vcpkg's MSVC builds name the DLLs without "lib", MinGW's builds (MSYS2, the cross-built
    // prefix of scripts/windows-deps.sh) with it.
    const auto name = [](const char *unixName, const char *version, const char *windowsName) {
        const QString dll = QString::fromLatin1(windowsName);
        return LibraryName {QString::fromLatin1(unixName),
                            QString::fromLatin1(version),
                            {dll, QStringLiteral("lib") + dll}};
    };
    return {name("glib-2.0", "0", "glib-2.0-0"), name("gobject-2.0", "0", "gobject-2.0-0"),
            name("cairo", "2", "cairo-2"), name("pango-1.0", "0", "pango-1.0-0"),
            name("pangocairo-1.0", "0", "pangocairo-1.0-0")};
}

namespace {

// Loads one library (by a QLibrary of its own, which leaves it loaded when it is destroyed) and
// has `resolve` look its functions up in it.
template<class Resolve> QString loadLibrary(const LibraryName &name, Resolve resolve)
{
    QLibrary library;
    QString problem = loadRuntimeLibrary(library, name.unixName, name.version, name.windowsNames);
    if (problem.isEmpty())
        resolve(library, problem);
    return problem;
}

} // namespace

QString loadCairoPango(const CairoPangoNames &names, CairoPangoLibrary &api)
{
// Turns a list entry into a lookup: cairo_arc becomes resolveSymbol(library, "cairo_arc",
// api.cairo_arc, problem).
#define RPQLX_RESOLVE(name) resolveSymbol(library, #name, api.name, problem);
// Its return leaves loadCairoPango() itself, so after a failure the later libraries are not loaded
// and their members of api stay as they were.
#define RPQLX_LOAD(which, FUNCTIONS)                                                               \
    if (QString failed = loadLibrary(                                                              \
            names.which, [&](QLibrary &library, QString &problem) { FUNCTIONS(RPQLX_RESOLVE) });   \
        !failed.isEmpty())                                                                         \
        return failed;
    RPQLX_LOAD(glib, RPQLX_GLIB_FUNCTIONS)
    RPQLX_LOAD(gobject, RPQLX_GOBJECT_FUNCTIONS)
    RPQLX_LOAD(cairo, RPQLX_CAIRO_FUNCTIONS)
    RPQLX_LOAD(pango, RPQLX_PANGO_FUNCTIONS)
    RPQLX_LOAD(pangocairo, RPQLX_PANGOCAIRO_FUNCTIONS)
#undef RPQLX_LOAD
#undef RPQLX_RESOLVE
    return {};
}

const CairoPangoLibrary &loadedCairoPango()
{
    struct Loaded
    {
        CairoPangoLibrary api;
        QString problem;
    };
    static const Loaded loaded = [] {
        Loaded l;
#ifdef Q_OS_WIN
        // Pango breaks Thai lines with libthai, whose dictionary an installed program carries
        // beside itself (share\libthai): libthai looks for it where it was built otherwise.
        if (qEnvironmentVariableIsEmpty("LIBTHAI_DICTDIR") && QCoreApplication::instance()) {
            const QString dict = QDir(QCoreApplication::applicationDirPath())
                                     .filePath(QStringLiteral("share/libthai"));
            if (QFileInfo::exists(dict + QStringLiteral("/thbrk.tri")))
                qputenv("LIBTHAI_DICTDIR", QDir::toNativeSeparators(dict).toLocal8Bit());
        }
#endif
        l.problem = loadCairoPango(cairoPangoNames(), l.api);
        return l;
    }();
    if (!loaded.problem.isEmpty())
        throw Error(QStringLiteral("The report engine could not start: %1").arg(loaded.problem));
    return loaded.api;
}

} // namespace platform::report
