#pragma once

#include <xlsxwriter.h>

namespace platform::report {

// libxlsxwriter, loaded at the first XLSX export rather than linked: a program that shows a
// form starts without it and without the zip and crypto libraries it brings (their loading and
// relocation cost every start some milliseconds). The members are the library's functions of
// the same names.
struct XlsxLibrary
{
    decltype(&::workbook_new_opt) workbook_new_opt = nullptr;
    decltype(&::workbook_add_worksheet) workbook_add_worksheet = nullptr;
    decltype(&::workbook_add_format) workbook_add_format = nullptr;
    decltype(&::workbook_close) workbook_close = nullptr;
    decltype(&::worksheet_set_column) worksheet_set_column = nullptr;
    decltype(&::worksheet_write_number) worksheet_write_number = nullptr;
    decltype(&::worksheet_write_datetime) worksheet_write_datetime = nullptr;
    decltype(&::worksheet_write_string) worksheet_write_string = nullptr;
    decltype(&::format_set_bold) format_set_bold = nullptr;
    decltype(&::format_set_italic) format_set_italic = nullptr;
    decltype(&::format_set_align) format_set_align = nullptr;
    decltype(&::format_set_text_wrap) format_set_text_wrap = nullptr;
    decltype(&::format_set_num_format) format_set_num_format = nullptr;
    decltype(&::lxw_strerror) lxw_strerror = nullptr;
};

// The loaded library (loaded once, then kept for the rest of the run); throws platform::Error
// naming the library or the missing function when it cannot be used.
const XlsxLibrary &xlsxLibrary();

} // namespace platform::report
