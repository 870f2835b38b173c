#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class QTextStream;

namespace platform::db {
class Connection;
}

// Schema set-up and demo data for the configuration database "XQV_CONFIG" and a company's
// business database, on any backend: the schemas come from the scripts in db/<backend>/, the
// rows are written through bound parameters, so one demo fills every backend. Every function
// throws platform::Error with the database's message when a statement fails.
namespace demo {

// The folder of the schema scripts (the one holding sqlite/, mssql/, ...): `folder` when given;
// else $RPQLX_DB_DIR; else "db" beside the executable or one or two levels above it (installed
// and build trees); else the source tree's db/ as known at build time. Throws platform::Error
// when none of them holds the scripts.
QString dbFolder(const QString &folder = {});

// Runs db/<backend>/config.sql (and, where the backend has server procedures, those of
// procedures.sql that belong to the configuration database) on an empty database. On a database
// that has the schema already, the first statement fails and nothing is changed.
void createConfigSchema(platform::db::Connection &connection, const QString &folder = {});
// The same for a business database (business.sql and its procedures).
void createBusinessSchema(platform::db::Connection &connection, const QString &folder = {});
// Brings a business database made by an earlier schema up to date: db/<backend>/upgrade.sql,
// or on SQL Server business.sql itself, whose statements are guarded. Only indexes are added;
// running it again changes nothing. Throws platform::Error on the first failing statement.
void upgradeBusinessSchema(platform::db::Connection &connection, const QString &folder = {});

enum class Database { Config, Business };
// The statements of a procedures.sql text that create the procedures of `database`: MENUCAPTION
// and AddErrorLog live in the configuration database, every other one in the business database.
// Throws platform::Error for a statement that creates no named procedure or function.
QStringList procedureStatements(const QString &scriptText, Database database);

// Companies, databases, menu entries (one per module selector), users and their rights; the
// ids are listed in db/README.md. One transaction; on a database that holds demo rows already
// it fails on the first duplicate and writes nothing.
void fillConfigDemo(platform::db::Connection &connection);
// Settings, accounting periods and numbering of `runYear`, code lists, customers, salesmen,
// products with units and lots, picking lists and bills, carriers, vehicle types, work orders
// and stored delivery-loading documents. One transaction, as fillConfigDemo.
void fillBusinessDemo(platform::db::Connection &connection, int runYear);

// The rows the product search's layouts show, on top of the master data and documents of
// fillBusinessDemo (which calls it before the numbering is written; the work orders it adds
// raise lastNo["WO"]): product pictures named in Picture1 (Config.PicturePath "pictures"), sizes,
// a special-order product group, a product with two material texts, work orders in production,
// an open sales order and an open purchase order. Throws platform::Error when a code it builds
// on is missing.
void fillProductSearchDemo(platform::db::Connection &connection, int runYear,
                           QHash<QString, int> &lastNo);
// Writes the PNG pictures that fillProductSearchDemo names into `folder` (created when missing);
// returns their paths. One name of the demo is left without a file on purpose.
QStringList writeProductPictures(const QString &folder);
// Switches the company's product search to layout and query `variant` (Config.SearchProductNo).
void setProductSearchVariant(platform::db::Connection &connection, int variant);

// Adds `invoices` picking lists and bills of `linesPerInvoice` lines each and `supplyingDocs`
// delivery-loading documents, each loading one of the new invoices, over the customers and
// products of the demo (fillBusinessDemo must have run). Dates spread over the `years` years up
// to the end of the run year (a year's documents make a month of the daily reports as busy as a
// real one). One transaction with statements prepared once; bad counts (negative, fewer
// invoices than documents, fewer than one year) and a database without demo master data throw
// before anything is written.
void generateVolume(platform::db::Connection &connection, int invoices, int linesPerInvoice,
                    int supplyingDocs, int years = 3);

// The demo company's head office: the name of its business database, its customers (the schema
// must be there; one transaction, as fillBusinessDemo), and the settings of a business database
// that link it to that head office on 127.0.0.1 (see db/README.md).
QString headOfficeDatabaseName();
void fillHeadOfficeDemo(platform::db::Connection &headOffice);
// Schema and customers of the head office on an empty database (the year is not used).
void buildHeadOfficeDemo(platform::db::Connection &headOffice, const QString &dbFolder, int year);
void linkHeadOfficeDemo(platform::db::Connection &business);

// The command RPQLX-demodata: --data-folder DIR [--year YYYY] [--force] [--db-folder DIR].
// Creates DIR/XQV_CONFIG.sqlite and DIR/QLX.sqlite, each only when it does not exist (--force
// rebuilds both). A database is built under a temporary name and renamed when complete, so a
// failed run leaves no half-filled file. Returns the process exit code: 0 done, 1 failure,
// 2 bad arguments.
int runDemoTool(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace demo
