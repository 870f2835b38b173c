#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class TDM;
class TDMConfig;

namespace app {

// The module selector table: which form class a selector opens. `create` builds the form on the
// run's data modules; the caller owns the form.
struct FormEntry
{
    int selector;
    QString className;
    std::function<QWidget *(TDM &dm, TDMConfig &config)> create;
};

// The entry for `selector`, or nullptr when the selector opens nothing.
const FormEntry *findForm(int selector);

} // namespace app
