#pragma once

#include "Template.h"

#include <QByteArray>
#include <QString>

namespace platform::report {

// Reads the report template format (XML, see docs/report-templates.md). Every version up to
// Template::currentVersion is read; a newer one is refused. A template that is missing,
// unreadable or malformed, names an unknown band, data set or group, or holds an expression
// that does not parse, throws platform::Error naming the template, the place (line, band,
// object) and the cause.
Template loadTemplate(const QString &path);
// `fileName` only names the template in messages; relative picture files are read from
// `baseDir`.
Template parseTemplate(const QByteArray &xml, const QString &fileName,
                       const QString &baseDir = QString());

} // namespace platform::report
