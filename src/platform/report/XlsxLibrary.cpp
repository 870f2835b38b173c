#include "XlsxLibrary.h"

#include "platform/core/Error.h"

#include <QLibrary>
#include <QStringList>

namespace platform::report {

namespace {

struct Loaded
{
    XlsxLibrary api;
    QString problem; // empty when every function was found
};

template<class Fn>
void resolve(QLibrary &library, const char *name, Fn &fn, QString &problem)
{
    fn = reinterpret_cast<Fn>(library.resolve(name));
    if (!fn && problem.isEmpty())
        problem = QStringLiteral("%1 is missing in %2").arg(QLatin1String(name), library.fileName());
}

Loaded load()
{
    Loaded loaded;
    static QLibrary library; // stays loaded for the rest of the run
#ifdef Q_OS_WIN
    bool ok = false;
    for (const QString &name : {QStringLiteral("xlsxwriter"), QStringLiteral("libxlsxwriter")}) {
        library.setFileName(name);
        if ((ok = library.load()))
            break;
    }
#else
    library.setFileNameAndVersion(QStringLiteral("xlsxwriter"), QStringLiteral(LXW_SOVERSION));
    const bool ok = library.load();
#endif
    if (!ok) {
        loaded.problem = library.errorString();
        return loaded;
    }
    XlsxLibrary &a = loaded.api;
    QString &p = loaded.problem;
    resolve(library, "workbook_new_opt", a.workbook_new_opt, p);
    resolve(library, "workbook_add_worksheet", a.workbook_add_worksheet, p);
    resolve(library, "workbook_add_format", a.workbook_add_format, p);
    resolve(library, "workbook_close", a.workbook_close, p);
    resolve(library, "worksheet_set_column", a.worksheet_set_column, p);
    resolve(library, "worksheet_write_number", a.worksheet_write_number, p);
    resolve(library, "worksheet_write_datetime", a.worksheet_write_datetime, p);
    resolve(library, "worksheet_write_string", a.worksheet_write_string, p);
    resolve(library, "format_set_bold", a.format_set_bold, p);
    resolve(library, "format_set_italic", a.format_set_italic, p);
    resolve(library, "format_set_align", a.format_set_align, p);
    resolve(library, "format_set_text_wrap", a.format_set_text_wrap, p);
    resolve(library, "format_set_num_format", a.format_set_num_format, p);
    resolve(library, "lxw_strerror", a.lxw_strerror, p);
    return loaded;
}

} // namespace

const XlsxLibrary &xlsxLibrary()
{
    static const Loaded loaded = load(); // thread-safe, once
    if (!loaded.problem.isEmpty())
        throw Error(QStringLiteral("The XLSX writer could not start: %1").arg(loaded.problem));
    return loaded.api;
}

} // namespace platform::report
