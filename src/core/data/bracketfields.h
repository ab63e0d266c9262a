#pragma once

#include <QString>

#include <functional>

namespace Velstrom {

// Replaces every "[NAME]" of the template by resolver(NAME). The scanner is deliberately simple
// and users' templates have come to rely on its quirks: a "[" inside a field starts the field
// again, a field never closed swallows the rest of the template, and a "]" outside a field
// repeats the value of the last field name read (empty when there was none). Names reach the
// resolver as written; resolvers compare them without regard to case.
QString expandBracketFields(const QString& templ,
                            const std::function<QString(const QString&)>& resolver);

// A person's name from a template with the fields FIRSTNAME, LASTNAME and TITLE. A template that
// yields nothing still gives a readable name: first name, a space, last name.
QString formatPersonName(const QString& templ, const QString& firstName, const QString& title,
                         const QString& lastName);

} // namespace Velstrom
