#pragma once

#include "Template.h"

#include <QString>
#include <QStringList>

namespace platform::report {

// What a template author needs to know of a template without running it.
struct TemplateCheck
{
    bool read = false; // the file was read (there may still be errors)
    Template reportTemplate;
    QStringList hostFunctions; // functions the language does not know, upper-cased, sorted
    QStringList errors; // each with its template, band, object and line where known

    bool ok() const { return read && errors.isEmpty(); }
    // The check as text: the data sets with their masters and parameters, the variables with
    // their defaults, the host functions and the errors.
    QString text() const;
};

// Reads the template at `path` and makes the checks a run makes before it reads data. Every
// expression that does not parse is listed; a fault of the file's structure stops the check
// at the first. Reads no data and throws nothing.
TemplateCheck checkTemplate(const QString &path);

} // namespace platform::report
