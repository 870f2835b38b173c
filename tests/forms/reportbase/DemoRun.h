#pragma once

// A run of the program on the demo databases, as start-up leaves it for a report form: a
// workspace (working directory with Server.Dat and the settings) holding XQV_CONFIG and QLX
// built and filled by the demo code, the two data modules with the user's rights and the
// company read, the business connection open, the templates copied into the working directory,
// the clock standing at 05/03 of the run year 08:00 and scripted dialogs. Header-only; shared by
// the report form, range frame, search and report tests.

#include "fixtures/Workspace.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"
#include "demo/DemoData.h"
#include "platform/core/Clock.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QDir>
#include <QFile>

#include <memory>

namespace fixtures {

class DemoRun
{
public:
    static constexpr int RunYear = 2026;

    // `menuId` and `userId` as the menu program passes them; `selector` is argument 5.
    explicit DemoRun(int menuId = 103, int userId = 34, int selector = 103)
        : clock(QDateTime(QDate(RunYear, 3, 5), QTime(8, 0)))
    {
        platform::Clock::install(&clock);
        {
            auto c = ws.open(QStringLiteral("XQV_CONFIG"), true);
            demo::createConfigSchema(*c, QStringLiteral(RPQLX_SOURCE_DIR "/db"));
            demo::fillConfigDemo(*c);
        }
        {
            auto c = ws.open(QStringLiteral("QLX"), true);
            demo::createBusinessSchema(*c, QStringLiteral(RPQLX_SOURCE_DIR "/db"));
            demo::fillBusinessDemo(*c, RunYear);
        }
        copyTemplates();
        m_previousDir = QDir::currentPath();
        QDir::setCurrent(ws.path());

        config = std::make_unique<TDMConfig>();
        config->exitProcess = [](int) {};
        dm = std::make_unique<TDM>(*config);
        dm->Arguments = {.menuId = menuId,
                         .userId = userId,
                         .database = QStringLiteral("QLX"),
                         .selector = selector};
        config->CheckRight(menuId, userId);
        config->GetCompanyConfig(QStringLiteral("QLX"));
        dm->DMdata.open();
    }

    ~DemoRun()
    {
        dm.reset();
        config.reset();
        QDir::setCurrent(m_previousDir);
        platform::Clock::install(nullptr);
    }

    void copyTemplates()
    {
        const QDir source(QStringLiteral(RPQLX_SOURCE_DIR "/templates"));
        for (const QString &name : source.entryList({QStringLiteral("RP_*.frf")}, QDir::Files))
            QFile::copy(source.filePath(name), QDir(ws.path()).filePath(name));
    }

    // Writes a template into the working directory.
    void writeTemplate(const QString &name, const QByteArray &xml)
    {
        QFile f(QDir(ws.path()).filePath(name));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(xml);
    }

    // Runs statements on the business database (separated by lines holding only "/").
    void business(const QString &script) { ws.exec(QStringLiteral("QLX"), script); }
    QVariant businessValue(const QString &sql) { return ws.scalar(QStringLiteral("QLX"), sql); }
    void configScript(const QString &script) { ws.exec(QStringLiteral("XQV_CONFIG"), script); }

    platform::ManualClock clock;
    Workspace ws;
    platform::ui::ScriptedDialogs dialogs;
    std::unique_ptr<TDMConfig> config;
    std::unique_ptr<TDM> dm;

private:
    QString m_previousDir;
};

} // namespace fixtures
