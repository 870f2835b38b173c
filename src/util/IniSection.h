#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One section of an INI file that other programs share, read and written on its own. The file is
// handled as bytes: whatever lies outside the keys written (other sections, comments, blank
// lines, line ends, the order of lines, text in any code page) comes back byte for byte.
// Section and key names compare case-insensitively in their ASCII letters, as the business
// system's own programs read them.

namespace inifile {

using Entries = QList<QPair<QByteArray, QByteArray>>;

// The keys of [section] in `content`, in file order, names and values trimmed of blanks. The
// first line of a key that appears twice wins. Lines without "=" and comment lines (";" or "#")
// are skipped. A missing section gives no entries.
Entries readSection(const QByteArray &content, const QByteArray &section);

// `content` with the keys of `values` set in [section]: a key line already there keeps its
// name as written and its line end and gets the new value; a key not there yet is added after
// the section's last key line (after its header when it has none); a missing section is added
// at the end of the file. New lines take the line end of the file's first line ("\r\n" for a
// file without one). Nothing else changes. Names and values must not hold line ends.
QByteArray writeSection(const QByteArray &content, const QByteArray &section,
                        const Entries &values);

// readSection() of the file at `path`; no entries when it cannot be read.
Entries readSectionFile(const QString &path, const QByteArray &section);
// writeSection() on the file at `path` (created when missing). Writes the whole file or nothing;
// returns false when the file cannot be read or written, leaving it as it was.
bool writeSectionFile(const QString &path, const QByteArray &section, const Entries &values);

} // namespace inifile
