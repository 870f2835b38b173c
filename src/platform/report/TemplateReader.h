#pragma once

#include "Template.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace platform::report {

// Reads the report template format (XML, see docs/report-templates.md). Every version up to
// Template::currentVersion is read; a newer one is refused. A template that is missing,
// unreadable or malformed, names an unknown band, data set or group, or holds an expression
// that does not parse, throws platform::Error naming the template, the place (line, band,
// object) and the cause.
// With `expressionErrors` given, expressions that do not parse are added to it (each with its
// place) instead of thrown, and the reading goes on (such a text or expression reads as empty);
// every other fault still throws.
Template loadTemplate(const QString &path, QStringList *expressionErrors = nullptr);
// `fileName` only names the template in messages; relative picture files are read from
// `baseDir`.
Template parseTemplate(const QByteArray &xml, const QString &fileName,
                       const QString &baseDir = QString(),
                       QStringList *expressionErrors = nullptr);

} // namespace platform::report
