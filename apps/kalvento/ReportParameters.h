#pragma once
// Report parameters from the command line. Headless, nothing is prompted: every --param goes
// into the parameter it names (by Name or DisplayLabel, ignoring case), and a parameter that
// generation would ask for while it has no value is an error naming it.

#include "apps/kalvento/CommandLine.h"

#include <QMap>

namespace klv {
class TKalvento;
class TKlvParameter;
}  // namespace klv

namespace klv::cli {

// True when generation asks for the parameter: always (pmAskAlways), or while its value is
// empty (pmAskUndefined).
bool MustBeAsked(const TKlvParameter& parameter);

// Stores the given values (as text) and returns them as answers for the parameter prompt.
// Exception naming the parameter for a name the report does not have, and for a parameter that
// must be asked, was not given and has no value of its own.
QMap<QString, QString> ApplyParameters(TKalvento& report, const QList<TNameValue>& values);

}  // namespace klv::cli
