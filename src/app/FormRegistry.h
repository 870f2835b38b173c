#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace app {

// The module selector table: which form class a selector opens.
struct FormEntry
{
    int selector;
    QString className;
    std::function<QWidget *()> create;
};

// The entry for `selector`, or nullptr when the selector opens nothing.
const FormEntry *findForm(int selector);

} // namespace app
