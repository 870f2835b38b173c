#include "FormRegistry.h"

#include "supplying/Fr_Supplying.h"

#include <vector>

namespace app {

namespace {

const std::vector<FormEntry> &table()
{
    // Filled as the forms are built; a selector without an entry opens nothing.
    static const std::vector<FormEntry> entries = {
        {2, QStringLiteral("TFrSupplying"), [] { return new TFrSupplying; }},
    };
    return entries;
}

} // namespace

const FormEntry *findForm(int selector)
{
    for (const FormEntry &e : table()) {
        if (e.selector == selector)
            return &e;
    }
    return nullptr;
}

} // namespace app
