#pragma once

// The two data modules of a form test, connected to a workspace's company the way start-up
// leaves them (header-only, shared by the form tests).

#include "fixtures/Workspace.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"

#include <QDir>

#include <memory>

namespace formtests {

struct Modules
{
    explicit Modules(const fixtures::Workspace &ws)
    {
        QDir::setCurrent(ws.path());
        config = std::make_unique<TDMConfig>();
        config->ThaiLanguage = true;
        config->CanDelete = true;
        dm = std::make_unique<TDM>(*config);
        dm->Arguments = {.menuId = 12, .userId = 34, .database = "QLX", .selector = 2};
        dm->DMdata.open();
    }
    std::unique_ptr<TDMConfig> config;
    std::unique_ptr<TDM> dm;
};

} // namespace formtests
