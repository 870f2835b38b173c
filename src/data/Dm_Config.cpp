/*
 * Looks up, in the configuration database, what a user may do from a menu entry and which company
 * owns a business database. The constructor prepares the connection, its hooks, the queries and
 * the procedure parameters; the connection hooks then fill in the server and password before each
 * connect and bring the Menu table up to date after it. CheckRight() and GetCompanyConfig() run
 * the prepared statements and copy results into fields that the rest of the program reads.
 */
#include "Dm_Config.h"

#include "ConnectionParams.h"
#include "MenuCaptionFields.h"
#include "Settings.h"
#include "SqliteProcedures.h"
#include "UserNameFields.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Error.h"
#include "platform/db/Dialect.h"

#include <QDir>

#include <cstdlib>

// Set by the constructor and cleared by the destructor, so it is null while no TDMConfig exists.
TDMConfig *DMConfig = nullptr;

namespace menucaption = data::menucaption;
namespace username = data::username;

using platform::db::StoredProc;

namespace {

// The inner joins give no row for a database that is not listed or has no company, which
// GetCompanyConfig() reports as not found. The outer join keeps a company whose default menu is
// not set, with a null caption.
const char *const kCompanyConfigSql =
    "SELECT C.*, P.NameThai AS NameThai, M.Caption AS DefaultPosMenuCaption\n"
    "FROM CompanyConfig C\n"
    "INNER JOIN DatabaseList O ON O.Company = C.Company\n"
    "INNER JOIN Company P ON P.Id = O.Company\n"
    "LEFT OUTER JOIN Menu M ON M.Id = C.DefaultPosMenuId\n"
    "WHERE O.DatabaseName = :GetName";

// The company row. Its login password column is left out: nothing in the program reads it.
const char *const kCompanySql =
    "SELECT Id, Code, NameThai, NameEng, ShortName, Address1, Address2, Address3, Address4,\n"
    "  Province, Zip, Telephone, Fax, Email, Logo, TaxNo, RunYear, FundName,\n"
    "  COALESCE(TaxBranchHead, 'N') AS TaxBranchHead, COALESCE(TaxBranchCode, '') AS TaxBranchCode,\n"
    "  TaxBranchName\n"
    "FROM Company\n"
    "WHERE Id IN (SELECT DISTINCT Company FROM DatabaseList WHERE DatabaseName = :GetName)";

} // namespace

TDMConfig::TDMConfig(QObject *parent)
    : QObject(parent)
    , DmCfg(QStringLiteral("DmCfg"), data::Settings::current().database)
    , SpMenuCaption(DmCfg, QStringLiteral("MENUCAPTION"))
    , QUser(DmCfg, QStringLiteral("SELECT LanguageNo FROM username WHERE Id = :GetId"))
    , QCompanyConfig(DmCfg, QString::fromLatin1(kCompanyConfigSql))
    , QCompany(DmCfg, QString::fromLatin1(kCompanySql))
    , QSoftware(DmCfg, QStringLiteral("select * from softwareconfig"))
    , SpErrorLog(DmCfg, QStringLiteral("AddErrorLog"))
    , exitProcess([](int code) { std::exit(code); })
{
    // With several instances the latest one constructed is the one the global names.
    DMConfig = this;
    using D = StoredProc::Direction;
    using T = StoredProc::Type;
    // Parameters are declared once here; CheckRight() only sets the two inputs and reads the
    // outputs by the same names.
    SpMenuCaption.addParam(menucaption::MenuId, D::In, T::Integer);
    SpMenuCaption.addParam(menucaption::UserId, D::In, T::Integer);
    for (QLatin1StringView out : {menucaption::Caption, menucaption::Access, menucaption::Add,
                                  menucaption::Modify, menucaption::Delete, menucaption::UserCode})
        SpMenuCaption.addParam(out, D::Out, T::Text);
    SpMenuCaption.addParam(menucaption::SalesId, D::Out, T::Integer);

    SpErrorLog.addParam(QStringLiteral("@CompName"), D::In, T::Text);
    SpErrorLog.addParam(QStringLiteral("@LogName"), D::In, T::Text);
    SpErrorLog.addParam(QStringLiteral("@UserId"), D::In, T::Integer);
    SpErrorLog.addParam(QStringLiteral("@MenuId"), D::In, T::Integer);
    SpErrorLog.addParam(QStringLiteral("@ErrorMsg"), D::In, T::Text);

    // Served by the backends that have no procedures of their own (the embedded one).
    data::registerConfigProcedures(DmCfg);
    // Both hooks are in place before CheckRight() or GetCompanyConfig() can run a statement. They
    // capture this, so they must not be called after the object is gone.
    DmCfg.beforeConnect = [this](platform::db::Connection &) { DmCfgBeforeConnect(); };
    DmCfg.afterConnect = [this](platform::db::Connection &) { DmCfgAfterConnect(); };
}

TDMConfig::~TDMConfig()
{
    // An older instance destroyed after a newer one was created must not clear the newer one's
    // pointer.
    if (DMConfig == this)
        DMConfig = nullptr;
}

QString TDMConfig::ReadServerName() const
{
    // An empty workingDirectory means the process's current directory at the time of the call, not
    // at construction.
    return data::readServerName(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory);
}

void TDMConfig::DmCfgBeforeConnect()
{
    QString server = ReadServerName();
    // Covers both a Server.Dat that cannot be opened and one whose first line is empty.
    if (server.isEmpty())
        server = QStringLiteral("XQV");
    QStringList &p = DmCfg.params();
    // The list is rebuilt on every connect, so a changed Server.Dat or password takes effect and a
    // reconnect does not add the lines twice.
    p.clear();
    p << QStringLiteral("DATABASE NAME=XQV_CONFIG") << QStringLiteral("SERVER NAME=") + server
      << QStringLiteral("USER NAME=xqv") << QStringLiteral("OPEN MODE=READ/WRITE");
    // Has to follow the four lines above, since the common lines are numbers 5 to 24 of the list.
    p << data::commonConnectionLines(data::Settings::current().password);
}

void TDMConfig::DmCfgAfterConnect()
{
    // The menu script: add Menu.Version when the catalogue does not know it, then give every
    // command entry without a version the version 3. Each statement runs on its own.
    platform::db::Query hasColumn(DmCfg, DmCfg.dialect().columnExistsSql(QStringLiteral("MENU"),
                                                                        QStringLiteral("VERSION")));
    hasColumn.open();
    // A count of 0 means the column is missing. It has to be added before the update below, which
    // names it; on later connects this step is skipped.
    if (hasColumn.value(0, 0).toInt() == 0)
        DmCfg.execute(QStringLiteral("Alter Table Menu Add Version Integer"));
    DmCfg.execute(
        QStringLiteral("Update Menu Set Version = 3 Where Version Is Null And Command Is Not Null"));
}

// Runs MENUCAPTION for the menu entry and user, keeps the caption, user code and rights, then
// reads the user's language. It refuses nothing itself: callers have to look at CanAccess and the
// other flags.
void TDMConfig::CheckRight(int menuId, int userId)
{
    MenuId = menuId;
    UserId = userId;
    SpMenuCaption.close();
    SpMenuCaption.setParam(menucaption::MenuId, menuId);
    SpMenuCaption.setParam(menucaption::UserId, userId);
    SpMenuCaption.execProc();
    MenuCaption = SpMenuCaption.paramAsString(menucaption::Caption).trimmed();
    UserCode = SpMenuCaption.paramAsString(menucaption::UserCode);
    // Only an exact "Y" grants a right; "N", a lower-case "y" or an empty result denies it.
    const auto right = [this](QLatin1StringView name) {
        return SpMenuCaption.paramAsString(name) == QLatin1String("Y");
    };
    CanAccess = right(menucaption::Access);
    CanAdd = right(menucaption::Add);
    CanModify = right(menucaption::Modify);
    CanDelete = right(menucaption::Delete);
    SpMenuCaption.close();

    QUser.close();
    QUser.setParam(QStringLiteral("GetId"), userId);
    QUser.open();
    // The order of the tests matters: the number is read only when there is a row and it is not
    // null. A user without a row or language gets English, as does any number other than 1.
    ThaiLanguage = !QUser.isEmpty() && !QUser.isNull(username::LanguageNo)
        && QUser.asInteger(username::LanguageNo) == 1;
    QUser.close();
    ConfirmSaveText = ThaiLanguage ? QStringLiteral("จัดเก็บข้อมูล ?") : QStringLiteral("Save Data ?");
}

void TDMConfig::GetCompanyConfig(const QString &databaseName)
{
    // Upper-cased for the field and the queries alike: "qlx" is looked up as "QLX".
    CompanyCode = databaseName.toUpper();
    QCompanyConfig.close();
    QCompanyConfig.setParam(QStringLiteral("GetName"), CompanyCode);
    QCompanyConfig.open();
    if (QCompanyConfig.isEmpty()) {
        platform::Dialogs::instance().message(QStringLiteral("Not Found Database : ") + CompanyCode);
        exitProcess(0);
        // Needed when exitProcess has been replaced by a function that returns; the code below
        // relies on a company row.
        return;
    }
    QCompanyConfig.first();
    NameThai = QCompanyConfig.asString(QStringLiteral("NameThai"));
    // Looked up by the same name as above. This query and the two others stay open on return, so
    // their rows can still be read.
    QCompany.close();
    QCompany.setParam(QStringLiteral("GetName"), CompanyCode);
    QCompany.open();
    QSoftware.close();
    QSoftware.open();
}

bool TDMConfig::AskConfirm(const QString &question)
{
    return platform::Dialogs::instance().confirm(question, QColor(Qt::blue));
}
