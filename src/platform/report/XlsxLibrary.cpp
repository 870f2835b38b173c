/*
 * Finds the libxlsxwriter functions at run time and hands them out as one table of pointers.
 * load() does the work and leaves a failure as text in its result; xlsxLibrary() runs it on the
 * first call, keeps the outcome in a static and turns that text into an Error. Callers therefore
 * get either the filled table or an exception.
 */
#include "XlsxLibrary.h"

#include "platform/core/Error.h"
#include "platform/core/RuntimeLibrary.h"


namespace platform::report {

namespace {

struct Loaded
{
    XlsxLibrary api;
    QString problem; // empty when every function was found
};

Loaded load()
{
    Loaded loaded;
    static QLibrary library; // stays loaded for the rest of the run
    const QString failed = loadRuntimeLibrary(library, QStringLiteral("xlsxwriter"),
                                              QStringLiteral(LXW_SOVERSION),
                                              {QStringLiteral("xlsxwriter"),
                                               QStringLiteral("libxlsxwriter")});
    if (!failed.isEmpty()) {
        // Returning here leaves the function pointers null, which is harmless because
        // xlsxLibrary() throws before it hands them out.
        loaded.problem = failed;
        return loaded;
    }
    XlsxLibrary &a = loaded.api;
    QString &p = loaded.problem;
    // A new library function needs a member in XlsxLibrary and a line here; without the line its
    // pointer stays null and no problem is noted.
    resolveSymbol(library, "workbook_new_opt", a.workbook_new_opt, p);
    resolveSymbol(library, "workbook_add_worksheet", a.workbook_add_worksheet, p);
    resolveSymbol(library, "workbook_add_format", a.workbook_add_format, p);
    resolveSymbol(library, "workbook_close", a.workbook_close, p);
    resolveSymbol(library, "worksheet_set_column", a.worksheet_set_column, p);
    resolveSymbol(library, "worksheet_write_number", a.worksheet_write_number, p);
    resolveSymbol(library, "worksheet_write_datetime", a.worksheet_write_datetime, p);
    resolveSymbol(library, "worksheet_write_string", a.worksheet_write_string, p);
    resolveSymbol(library, "format_set_bold", a.format_set_bold, p);
    resolveSymbol(library, "format_set_italic", a.format_set_italic, p);
    resolveSymbol(library, "format_set_align", a.format_set_align, p);
    resolveSymbol(library, "format_set_text_wrap", a.format_set_text_wrap, p);
    resolveSymbol(library, "format_set_num_format", a.format_set_num_format, p);
    resolveSymbol(library, "lxw_strerror", a.lxw_strerror, p);
    return loaded;
}

} // namespace

const XlsxLibrary &xlsxLibrary()
{
    static const Loaded loaded = load(); // thread-safe, once
    // A failure is kept like a success: later calls throw the same text without looking for the
    // library again.
    if (!loaded.problem.isEmpty())
        throw Error(QStringLiteral("The XLSX writer could not start: %1").arg(loaded.problem));
    return loaded.api;
}

} // namespace platform::report
