/*
 * Command-line tool that builds the demo databases, either as SQLite files in a folder or as
 * databases on a server. runDemoTool reads the arguments, then walks a short list that pairs each
 * database name with a Builder function. An existing database is kept unless --force is given.
 * Otherwise build or buildOnServer lets the Builder fill a database under a temporary name and
 * moves it to its real name only after success. For files, the product pictures and the search
 * layout are set afterwards through openDemo, on the finished database.
 */
#include "DemoData.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/ServerDatabases.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <memory>

namespace demo {

using platform::Error;
using platform::db::Backend;
using platform::db::BackendOptions;
using platform::db::ServerAdmin;
using platform::db::ServerLogin;
using platform::db::Connection;

namespace {

// Printed to `out` for --help and to `err` after a bad argument. The limits and defaults in it are
// plain text, so a change to the checks in runDemoTool has to be repeated here.
const char usage[] = "Usage: RPQLX-demodata --data-folder DIR [--year YYYY] [--force] "
                     "[--db-folder DIR] [--product-search N]\n"
                     "       RPQLX-demodata --backend postgresql|mssql --host HOST [--port N] "
                     "[--user NAME] [--prefix P] [--year YYYY] [--force] [--db-folder DIR]\n"
                     "Creates the demo databases XQV_CONFIG, QLX and its head office QLX_HQ when "
                     "they do not exist: files DIR/XQV_CONFIG.sqlite, DIR/QLX.sqlite and "
                     "DIR/QLX_HQ.sqlite,\n"
                     "or databases on a PostgreSQL server (names folded to lower case after the "
                     "prefix) or a SQL Server (the ODBC driver from RPQLX_ODBC_DRIVER, else the "
                     "platform's); the login, default xqv,\n"
                     "which may create databases; its password is read from RPQLX_DB_PASSWORD).\n"
                     "--force rebuilds them, --year sets the run year (default: this year), "
                     "--db-folder names the folder of the schema scripts.\n"
                     "The product pictures are written to DIR/pictures. --product-search N "
                     "switches the company's product search\n"
                     "to layout N (0 to 9, Config.SearchProductNo), also on existing "
                     "databases.\n";

// Removes the side files of SQLite as well, because a write-ahead log or journal left from an old
// database could be applied to a new file of the same name. Files that do not exist are passed
// over, as the result of remove is not looked at.
void removeDatabaseFiles(const QString &file)
{
    for (const QString &suffix :
         {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
        QFile::remove(file + suffix);
}

using Builder = void (*)(Connection &, const QString &dbFolder, int year);

// The unnamed year is not used here; it keeps the signature that Builder asks for.
void buildConfig(Connection &c, const QString &dbFolder, int)
{
    createConfigSchema(c, dbFolder);
    fillConfigDemo(c);
}

// The order matters: tables before rows, and the link to the head office last, on the filled
// database.
void buildBusiness(Connection &c, const QString &dbFolder, int year)
{
    createBusinessSchema(c, dbFolder);
    fillBusinessDemo(c, year);
    linkHeadOfficeDemo(c);
}

// A connection on the finished database `name` of `folder`.
std::unique_ptr<Connection> openDemo(const QString &folder, const QString &name)
{
    BackendOptions options;
    options.dataFolder = folder;
    auto connection = std::make_unique<Connection>(QStringLiteral("DEMO-") + name, options);
    // The name goes in without folder or extension: "QLX" stands for QLX.sqlite in the data
    // folder.
    connection->params() = {QStringLiteral("DATABASE NAME=") + name};
    return connection;
}

// Builds database `name` under a temporary name and renames it when complete, so an
// interrupted run leaves no half-filled database that a later run would keep.
void build(const QString &folder, const QString &name, Builder builder, const QString &dbFolder,
           int year)
{
    // For "QLX" the connection is given the name QLX.part, and the file on disk is
    // QLX.part.sqlite. The two must agree, or the builder would fill a file other than the one
    // renamed below.
    const QString partName = name + QStringLiteral(".part");
    const QString part = QDir(folder).filePath(partName + QStringLiteral(".sqlite"));
    const QString target = QDir(folder).filePath(name + QStringLiteral(".sqlite"));
    // Clears what an interrupted run may have left, since the schema scripts expect an empty
    // database.
    removeDatabaseFiles(part);
    QFile empty(part);
    // Creating the file here turns a folder that cannot be written into an error with the path and
    // the system's reason, before any database work starts.
    if (!empty.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Cannot create %1: %2").arg(part, empty.errorString()));
    empty.close();
    try {
        BackendOptions options;
        options.dataFolder = folder;
        auto connection = std::make_unique<Connection>(QStringLiteral("DEMO"), options);
        connection->params() = {QStringLiteral("DATABASE NAME=") + partName};
        builder(*connection, dbFolder, year);
        connection.reset(); // closes the file and folds the write-ahead log back into it
    } catch (...) {
        // The connection is a local of the try block, so it is already destroyed here and no
        // longer holds the files open.
        removeDatabaseFiles(part);
        throw;
    }
    // The old database goes only now that the new one is complete, so a builder that fails under
    // --force leaves it in place. It has to go before the rename, because QFile::rename does not
    // overwrite an existing file.
    removeDatabaseFiles(target);
    if (!QFile::rename(part, target)) {
        removeDatabaseFiles(part);
        throw Error(QStringLiteral("Cannot rename %1 to %2").arg(part, target));
    }
}

// The same on a PostgreSQL server: built as <name>_part and renamed when complete.
void buildOnServer(ServerAdmin &admin, const QString &name, Builder builder,
                   const QString &dbFolder, int year)
{
    const QString part = name + QStringLiteral("_part");
    // A leftover of an interrupted run is dropped, so that the builder starts on an empty
    // database.
    if (admin.exists(part))
        admin.drop(part);
    admin.create(part);
    try {
        // Starting from the admin login's own options keeps the backend, port and name prefix the
        // same, so the builder works on the server where the database was just created.
        BackendOptions options = admin.login().options;
        Connection connection(QStringLiteral("DEMO"), options);
        connection.params() = {QStringLiteral("DATABASE NAME=") + part,
                               QStringLiteral("SERVER NAME=") + admin.login().server,
                               QStringLiteral("USER NAME=") + admin.login().user,
                               QStringLiteral("PASSWORD=") + admin.login().password};
        builder(connection, dbFolder, year);
    } catch (...) {
        // The connection has gone out of scope by now. That matters here and for the rename below,
        // since a database with open sessions generally cannot be dropped or renamed.
        admin.drop(part);
        throw;
    }
    // As with the files, the old database is dropped only after the new one has been built in
    // full.
    if (admin.exists(name))
        admin.drop(name);
    admin.rename(part, name);
}

} // namespace

// Arguments are checked before any folder or database is touched, and a bad one returns 2. The
// work then runs in one of two branches, server or files, where a platform::Error is printed and
// returns 1. Databases finished before such an error stay, and a later run without --force keeps
// them and builds the rest.
int runDemoTool(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString folder;
    QString scripts;
    QString backendName = QStringLiteral("sqlite");
    ServerLogin login;
    login.user = QStringLiteral("xqv");
    login.options.port = 0; // the backend's own
    int year = QDate::currentDate().year();
    bool force = false;
    // -1 means that no layout was asked for; 0 cannot serve for that, being a valid layout.
    int productSearch = -1;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // An option that needs a value but stands last matches none of its branches and ends in
        // the final else, which reports it as incomplete.
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--data-folder") && hasValue) {
            folder = arguments.at(++i);
        } else if (a == QLatin1String("--db-folder") && hasValue) {
            scripts = arguments.at(++i);
        } else if (a == QLatin1String("--year") && hasValue) {
            bool ok = false;
            year = arguments.at(++i).toInt(&ok);
            if (!ok || year < 1901 || year > 9998) {
                err << "Not a year: " << arguments.at(i) << "\n" << usage;
                return 2;
            }
        } else if (a == QLatin1String("--product-search") && hasValue) {
            bool ok = false;
            productSearch = arguments.at(++i).toInt(&ok);
            // `ok` is needed because toInt returns 0 for text that is no number, and 0 would pass
            // the range check as a layout.
            if (!ok || productSearch < 0 || productSearch > 9) {
                err << "Not a product search layout (0 to 9): " << arguments.at(i) << "\n"
                    << usage;
                return 2;
            }
        } else if (a == QLatin1String("--backend") && hasValue) {
            backendName = arguments.at(++i);
        } else if (a == QLatin1String("--host") && hasValue) {
            login.options.host = arguments.at(++i);
        } else if (a == QLatin1String("--port") && hasValue) {
            bool ok = false;
            login.options.port = arguments.at(++i).toInt(&ok);
            // Port 0 is refused when typed, although it is the starting value: there it stands for
            // the backend's own port.
            if (!ok || login.options.port <= 0 || login.options.port > 65535) {
                err << "Not a port: " << arguments.at(i) << "\n" << usage;
                return 2;
            }
        } else if (a == QLatin1String("--user") && hasValue) {
            login.user = arguments.at(++i);
        } else if (a == QLatin1String("--prefix") && hasValue) {
            login.options.databasePrefix = arguments.at(++i);
        } else if (a == QLatin1String("--force")) {
            force = true;
        } else if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            out << usage;
            return 0;
        } else {
            err << "Unknown or incomplete argument: " << a << "\n" << usage;
            return 2;
        }
    }
    Backend backend = Backend::SQLite;
    try {
        backend = platform::db::backendFromName(backendName);
    } catch (const Error &e) {
        err << e.message() << "\n" << usage;
        return 2;
    }
    // The server branch returns on its own and uses neither the data folder nor the code below.
    if (!platform::db::isEmbedded(backend)) {
        if (login.options.host.isEmpty()) {
            err << "--host is required for a database server\n" << usage;
            return 2;
        }
        login.options.backend = backend;
        login.options.odbcDriver = qEnvironmentVariable("RPQLX_ODBC_DRIVER").trimmed();
        login.server = login.options.host;
        login.password = qEnvironmentVariable("RPQLX_DB_PASSWORD");
        try {
            // The qualified name is needed because the new variable hides the function from its
            // own initializer on. Looking the folder up first reports missing scripts before the
            // server is contacted.
            const QString dbFolder = demo::dbFolder(scripts);
            ServerAdmin admin(login);
            const struct
            {
                QString name;
                Builder builder;
            } databases[] = {{QStringLiteral("XQV_CONFIG"), buildConfig},
                             {QStringLiteral("QLX"), buildBusiness},
                             {headOfficeDatabaseName(), buildHeadOfficeDemo}};
            for (const auto &d : databases) {
                // The name as the server holds it is used for messages only; the admin calls take
                // the plain name.
                const QString shown = platform::db::serverDatabaseName(login.options, d.name);
                if (admin.exists(d.name) && !force) {
                    out << shown << " exists; kept (--force rebuilds it)\n";
                    continue;
                }
                buildOnServer(admin, d.name, d.builder, dbFolder, year);
                out << shown << " created\n";
            }
        } catch (const Error &e) {
            err << e.message() << "\n";
            return 1;
        }
        return 0;
    }
    if (folder.isEmpty()) {
        err << "--data-folder is required\n" << usage;
        return 2;
    }
    try {
        if (!QDir().mkpath(folder))
            throw Error(QStringLiteral("Cannot create the folder %1").arg(folder));
        const QString dbFolder = demo::dbFolder(scripts);
        const struct
        {
            QString name;
            Builder builder;
        } databases[] = {{QStringLiteral("XQV_CONFIG"), buildConfig},
                         {QStringLiteral("QLX"), buildBusiness},
                         {headOfficeDatabaseName(), buildHeadOfficeDemo}};
        for (const auto &d : databases) {
            const QString file = QDir(folder).filePath(d.name + QStringLiteral(".sqlite"));
            // Only the main file is tested. A leftover .part file does not count as a database and
            // is cleared when build runs.
            if (QFile::exists(file) && !force) {
                out << file << " exists; kept (--force rebuilds it)\n";
                continue;
            }
            build(folder, d.name, d.builder, dbFolder, year);
            out << file << " created\n";
            // The builder pointer serves as the mark of the business database, so the pictures
            // step does not depend on its name. It is reached only for a database built in this
            // run, as a kept one has gone to the next turn above.
            if (d.builder == buildBusiness) {
                // The pictures live beside the databases; the company's setting names the
                // folder by its absolute path, so the program finds them from any directory.
                const QString pictures
                    = QDir(QDir(folder).absolutePath()).filePath(QStringLiteral("pictures"));
                writeProductPictures(pictures);
                auto c = openDemo(folder, d.name);
                // There is no WHERE clause, so each row of Config gets the path.
                c->execute(QStringLiteral("UPDATE Config SET PicturePath = :P"),
                           {{QStringLiteral("P"), pictures}});
                out << pictures << " holds the product pictures\n";
            }
        }
        // Runs after the loop, when QLX exists whether it was kept or just built.
        if (productSearch >= 0) {
            auto c = openDemo(folder, QStringLiteral("QLX"));
            setProductSearchVariant(*c, productSearch);
            out << "Product search layout " << productSearch << "\n";
        }
    } catch (const Error &e) {
        err << e.message() << "\n";
        return 1;
    }
    return 0;
}

} // namespace demo
