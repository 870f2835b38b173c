// Writes the SQL texts that the program sends to SQL Server into one file, for the T-SQL parser
// check (check-tsql.sh): each statement as the SQL Server backend would send it, preceded by a
// comment line naming where it comes from ("-- source: ...") and followed by a line holding only
// "/".
//
// Nothing here is a copy of the program's SQL: the builders are called with the SQL Server
// dialect and the data modules, the delivery-loading document and the report templates are
// made on a SQL Server connection whose Qt driver records what it is sent
// (fixtures::RecordingDriver). Each text runs through the program's own statement path (named
// parameters made positional, values bound), and the recording driver writes the bound values
// into the text as literals (NULL for a parameter nobody set), as a server would see them.
//
//     tsql_statements OUTPUT-FILE

#include "fixtures/RecordingDriver.h"

#include "data/Dm_Config.h"
#include "data/Settings.h"
#include "data/U_DM.h"
#include "forms/frames/AttrRangeSql.h"
#include "forms/search/CodeSearchSql.h"
#include "forms/search/CustomerSearchSql.h"
#include "forms/search/InvoiceSearchSql.h"
#include "forms/search/ProductSearchSql.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/report/TemplateReader.h"
#include "reportrules/ShippingReportParams.h"
#include "supplying/SupplyingDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextStream>

#include <functional>
#include <memory>

using platform::db::Backend;

namespace {

// Owns the connection on the recording driver and gathers what passes through it. text() sends one
// statement, recorded() runs any action and files what it sent, and write() puts the result in a
// file. Both ways of adding end in recorded(), so duplicates and failures are handled in one
// place.
class Collector
{
public:
    Collector()
    {
        platform::db::BackendOptions o;
        o.backend = Backend::SqlServer;
        o.qtDriver = fixtures::RecordingDriver::name();
        // The dialect handed out by dialect() belongs to this connection, so the builders and the
        // statement path work from the same backend options.
        m_connection = std::make_unique<platform::db::Connection>(QStringLiteral("TSQL"), o);
        m_connection->params() = {QStringLiteral("DATABASE NAME=QLX"),
                                  QStringLiteral("SERVER NAME=XQV"),
                                  QStringLiteral("USER NAME=xqv"), QStringLiteral("DATE MODE=1")};
    }

    platform::db::Connection &connection() { return *m_connection; }
    const platform::db::Dialect &dialect() const { return m_connection->dialect(); }

    // Sends `sql` (":Name" parameters, bound from `params` or null) as the program's queries do.
    void text(const QString &label, const QString &sql, const QVariantHash &params = {})
    {
        // The lambda captures by reference, which holds because recorded() calls it before
        // returning and does not keep it. The query is built inside it too, so a platform::Error
        // from the constructor becomes a note just as one from exec() does.
        recorded(label, [&] {
            platform::db::Query q(*m_connection, sql);
            // Only the names in `params` are set. Callers that pass a bare sqlText() rely on this:
            // its parameters simply stay unset.
            for (auto it = params.begin(); it != params.end(); ++it)
                q.setParam(it.key(), it.value());
            q.exec();
        });
    }
    void text(const QString &label, const QStringList &lines, const QVariantHash &params = {})
    {
        text(label, lines.join(QLatin1Char('\n')), params);
    }
    // Runs `action` and files every statement it sent under `label`. A failure of the action
    // (a flow that needs rows the recording driver does not give) ends it; what it sent counts.
    void recorded(const QString &label, const std::function<void()> &action)
    {
        fixtures::Recording &rec = fixtures::Recording::current();
        // The recording is shared by every connection on the driver and keeps growing, so the
        // count before the action marks where its own statements begin. With 12 statements already
        // there, those from index 12 on belong to this label.
        const qsizetype before = rec.statements.size();
        try {
            action();
        } catch (const platform::Error &e) {
            // Only the first line of the message is kept, so a note stays on one line of the error
            // output: "no row\ndetails" becomes "no row".
            m_notes << label + QStringLiteral(": ") + e.message().section(QLatin1Char('\n'), 0, 0);
        }
        // Checked after a failure as well, so an action that throws before sending a statement
        // leaves two notes, the error and this one. A text that was sent but is already filed does
        // not count as nothing.
        if (rec.statements.size() == before)
            m_notes << label + QStringLiteral(": sent nothing");
        // Each text once (sqlfluff takes its time): the first that sent it names it.
        for (qsizetype i = before; i < rec.statements.size(); ++i) {
            // Trimmed before the comparison, so texts that differ only in blanks or line ends
            // around them are one. Bound values are already part of the text, so the same SQL with
            // other values is filed separately.
            const QString text = rec.statements.at(i).trimmed();
            if (!m_seen.contains(text)) {
                m_seen.insert(text);
                m_statements.push_back({label, text});
            }
        }
    }

    // Replaces an existing file. Returns false when the file cannot be opened. The stream is
    // declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    bool write(const QString &path) const
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
            return false;
        QTextStream out(&f);
        for (const auto &s : m_statements)
            out << "-- source: " << s.first << "\n" << s.second << "\n/\n";
        return true;
    }
    const QStringList &notes() const { return m_notes; }
    // Counts distinct texts, not the statements sent.
    qsizetype size() const { return qsizetype(m_statements.size()); }

private:
    std::unique_ptr<platform::db::Connection> m_connection;
    // Label and text, in the order in which each text was first sent, which is also the order in
    // the output file.
    std::vector<std::pair<QString, QString>> m_statements;
    // The texts already in m_statements; both must grow together, or a text would be filed twice
    // or lost.
    QSet<QString> m_seen;
    QStringList m_notes;
};

// Sends the small pieces of the dialect. Most are fragments, not statements, so each is set into a
// short SELECT that a parser can take as a whole.
void dialectPieces(Collector &c)
{
    const platform::db::Dialect &d = c.dialect();
    const QString t = QStringLiteral("Customer");
    // Code and Name go in as column names, while the middle part carries its own quotes and is
    // therefore a SQL string of one blank.
    c.text(QStringLiteral("Dialect::concat"),
           QStringLiteral("SELECT %1 FROM Customer").arg(d.concat({"Code", "' '", "Name"})));
    // The pattern has no blank after %1 or before %2, so a piece that is not empty has to bring
    // its own: the first a trailing one, the second a leading one.
    c.text(QStringLiteral("Dialect::topClause"),
           QStringLiteral("SELECT %1Code FROM Customer%2").arg(d.topClause(50), d.limitClause(50)));
    // Combines DISTINCT with a row limit because T-SQL wants TOP after DISTINCT, so putting it
    // straight behind SELECT would not parse.
    c.text(QStringLiteral("Dialect::limitSelect"),
           d.limitSelect(QStringLiteral("SELECT DISTINCT Code FROM Customer ORDER BY Code"), 1));
    c.text(QStringLiteral("Dialect::columnExistsSql"), d.columnExistsSql(QStringLiteral("Menu"),
                                                                         QStringLiteral("Version")));
    c.text(QStringLiteral("Dialect::tableExistsSql"), d.tableExistsSql(t));
    c.text(QStringLiteral("Dialect::lastInsertIdSql"), d.lastInsertIdSql(t));
    c.text(QStringLiteral("Dialect::insertReturningIdSql"),
           d.insertReturningIdSql(QStringLiteral("INSERT INTO Customer (Code) VALUES (:Code)")));
    // All seven values go into one arg() call, which replaces the markers in a single pass; a
    // percent sign inside one of the expressions is not taken for a marker. The seventh is the
    // comparison operator itself, standing between Notes and :P.
    c.text(QStringLiteral("Dialect expressions"),
           QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM SupplyingHd WHERE Notes %7 :P")
               .arg(d.trim(QStringLiteral("DVDNo")), d.numberToText(QStringLiteral("Id")),
                    d.decimalToText(QStringLiteral("Weight"), 2),
                    d.dateToText(QStringLiteral("SupplyingDate")),
                    d.yearOf(QStringLiteral("SupplyingDate")), d.currentDateTime(),
                    d.likeIgnoringCase()));
    // Covers both ways a transaction can end. The first is committed before the second begins,
    // although both objects live until the end of the lambda.
    c.recorded(QStringLiteral("transaction statements"), [&] {
        platform::db::Transaction tr(c.connection());
        tr.commit();
        platform::db::Transaction rolledBack(c.connection());
        rolledBack.rollback();
    });
}

void codeSearches(Collector &c)
{
    using namespace codesearch;
    c.text(QStringLiteral("codesearch::miscSearchSql"), miscSearchSql(),
           miscSearchParams(QStringLiteral("CITY"), QStringLiteral("กรุง")));
    // The sort key shapes the text, so each is sent once; the label is the same for all four, and
    // texts that differ are filed one by one under it.
    for (SalesmanSort key : {SalesmanSort::Code, SalesmanSort::Name, SalesmanSort::Surname,
                             SalesmanSort::Description}) {
        const SearchQuery q = salesmanSearch(QStringLiteral("S0"), QStringLiteral("สม"),
                                             QStringLiteral("ใจ"), key);
        c.text(QStringLiteral("codesearch::salesmanSearch"), q.sql, q.params);
    }
    for (ProductTypeSort key : {ProductTypeSort::Code, ProductTypeSort::Description}) {
        // Two sort keys with and without `contains` make four calls.
        for (bool contains : {false, true}) {
            const SearchQuery q = productTypeSearch(QStringLiteral("MB"), QStringLiteral("ผง"),
                                                    contains, key);
            c.text(QStringLiteral("codesearch::productTypeSearch"), q.sql, q.params);
        }
    }
    for (bool fullWord : {false, true}) {
        // An empty text is tried beside a real word, with and without fullWord, for products and
        // customers alike: eight calls in all.
        for (const QString &text : {QString(), QStringLiteral("แดง")}) {
            const SearchQuery p = prodAttrCodeSearch(901, text, fullWord);
            c.text(QStringLiteral("codesearch::prodAttrCodeSearch"), p.sql, p.params);
            const SearchQuery q = cusAttrCodeSearch(901, text, fullWord);
            c.text(QStringLiteral("codesearch::cusAttrCodeSearch"), q.sql, q.params);
        }
    }
    QStringList workOrders = workOrderSearchSql();
    // The list goes out unchanged first; the assignment below then overwrites one of its lines, so
    // this call has to stay ahead of it.
    c.text(QStringLiteral("codesearch::workOrderSearchSql"), workOrders);
    const ConditionLine condition = workOrderCondition(QStringLiteral("WO26"), QStringLiteral("MB"));
    // WorkOrderConditionLine is an index into the list from workOrderSearchSql(), so the constant
    // and the order of the lines there must change together.
    workOrders[WorkOrderConditionLine] = condition.line;
    c.text(QStringLiteral("codesearch::workOrderCondition"), workOrders, condition.params);
}

void customerSearches(Collector &c)
{
    using namespace customersearch;
    // The column is given as C.Id, so these conditions fit only a statement in which customers
    // have the alias C. The second range leaves its last value empty to cover a range without an
    // upper end.
    const attrrange::RangeConditions ranges
        = attrrange::rangeConditions(attrrange::ItemKind::Customer,
                                     {{7, QStringLiteral("GR"), QStringLiteral("A"), QStringLiteral("C")},
                                      {8, QStringLiteral("GRP"), QStringLiteral("A"), QString()}},
                                     QStringLiteral("C.Id"));
    for (CustomerSort sort : {CustomerSort::Code, CustomerSort::Name, CustomerSort::SalesName,
                              CustomerSort::Description, CustomerSort::None}) {
        // A fresh filter for each pass, so the sort order is the only thing that differs between
        // these texts.
        CustomerFilter f;
        f.sort = sort;
        c.text(QStringLiteral("customersearch::customerSearch (empty filter)"),
               customerSearch(f, c.dialect()).sql, customerSearch(f, c.dialect()).params);
    }
    CustomerFilter f;
    f.code = QStringLiteral("C0");
    f.phone = QStringLiteral("02");
    f.fax = QStringLiteral("02");
    f.name = QStringLiteral("บริษัท");
    f.nameEng = QStringLiteral("Co");
    f.salesmanCode = QStringLiteral("S0");
    f.provinceCode = QStringLiteral("10");
    f.showBlocked = true;
    // The parentheses keep each condition a unit when it is joined to others, whatever operators
    // it holds. Its parameter list stays empty here because the ranges' values are added to the
    // finished query below.
    for (const QString &condition : ranges.conditions)
        f.conditions.append({QLatin1Char('(') + condition + QLatin1Char(')'), {}});
    codesearch::SearchQuery q = customerSearch(f, c.dialect());
    // insert() replaces the value of a name already present, so the ranges' parameter names must
    // differ from those the search itself uses.
    for (auto it = ranges.params.begin(); it != ranges.params.end(); ++it)
        q.params.insert(it.key(), it.value());
    c.text(QStringLiteral("customersearch::customerSearch (every filter, attribute ranges)"), q.sql,
           q.params);
}

void invoiceSearches(Collector &c)
{
    using namespace invoicesearch;
    for (bool thai : {true, false}) {
        InvoiceFilter f;
        f.thai = thai;
        // Built before the fields below are filled in: the same filter object serves for the empty
        // and the full search, in each of the two languages.
        const codesearch::SearchQuery empty = invoiceSearch(f, c.dialect());
        c.text(QStringLiteral("invoicesearch::invoiceSearch (empty filter)"), empty.sql, empty.params);
        f.number = QStringLiteral("MB26");
        f.customerCode = QStringLiteral("C0");
        f.ivType = QStringLiteral("B");
        f.refJobNo = QStringLiteral("J1");
        f.quoNo = QStringLiteral("Q1");
        f.soNo = QStringLiteral("SO1");
        f.subType = QStringLiteral("MB");
        const codesearch::SearchQuery full = invoiceSearch(f, c.dialect());
        c.text(QStringLiteral("invoicesearch::invoiceSearch (every filter)"), full.sql, full.params);
    }
}

void productSearches(Collector &c)
{
    using namespace productsearch;
    // Written for P.Id, so the product search has to use the alias P for the conditions to fit.
    const attrrange::RangeConditions ranges
        = attrrange::rangeConditions(attrrange::ItemKind::Product,
                                     {{3, QStringLiteral("COL"), QStringLiteral("R"), QStringLiteral("Z")}},
                                     QStringLiteral("P.Id"));
    // Every layout with every condition but a kind; the kinds' conditions, which do not depend
    // on the layout, on the plain layout.
    for (int variant = 0; variant <= 9; ++variant) {
        for (KindItem kind : {KindItem::None, KindItem::TradeProduct, KindItem::Service,
                              KindItem::Misc, KindItem::RawMaterial, KindItem::FinishOrRaw}) {
            // Layout 0 runs with all six kinds, layouts 1 to 9 only with KindItem::None, which
            // makes 6 + 9 = 15 searches instead of 60.
            if (variant > 0 && kind != KindItem::None)
                continue;
            Input in;
            in.variant = variant;
            in.kind = kind;
            in.runYear = 2026;
            // The other filters are set only when no kind is chosen, so a search by kind shows the
            // kind's condition with nothing else but the year.
            if (kind == KindItem::None) {
                in.code = QStringLiteral("MB");
                in.name = QStringLiteral("สี");
                in.contains = true;
                in.showBlocked = true;
                in.sizeW = QStringLiteral("55");
                in.sizeL = QStringLiteral("95");
                in.sizeH = QStringLiteral("0");
                in.pType = 4;
                in.pGroup = 5;
                in.customerUser = true;
                // Each line brings its own "And", unlike the customer conditions, which are passed
                // in parentheses without one. The values travel in attributeParams and need no
                // merging afterwards.
                for (const QString &condition : ranges.conditions)
                    in.attributeLines << QStringLiteral("And ") + condition;
                in.attributeParams = ranges.params;
            }
            const Query q = search(in, c.dialect());
            c.text(QStringLiteral("productsearch::search (layout %1)").arg(variant), q.sql, q.params);
        }
    }
    const Query description = productDescription(QStringLiteral("MBW1001"), c.dialect());
    c.text(QStringLiteral("productsearch::productDescription"), description.sql, description.params);
    const Query orders = openWorkOrders(QStringLiteral("MBW1001"));
    c.text(QStringLiteral("productsearch::openWorkOrders"), orders.sql, orders.params);
}

void attributeRanges(Collector &c)
{
    for (attrrange::ItemKind kind : {attrrange::ItemKind::Product, attrrange::ItemKind::Customer})
        c.text(QStringLiteral("attrrange::groupQuerySql"), attrrange::groupQuerySql(kind, c.dialect()));
}

void reportRules(Collector &c)
{
    // SQL does not allow a parameter in place of a table name, so the name is built into the text
    // and each table gives a statement of its own.
    for (const char *table : {"TransportationCompany", "TypeOfCar"})
        c.text(QStringLiteral("shipping::codeComboSql"), shipping::codeComboSql(QLatin1String(table)));
    c.text(QStringLiteral("shipping::plateComboSql"), shipping::plateComboSql());
}

// The data modules and the delivery-loading document on the recording connection of the
// settings: their queries as they stand after construction, their procedures called, and the
// statements of the configuration connection's first connect.
void dataModulesAndDocument(Collector &c)
{
    // TDMConfig takes no connection as an argument, so the settings must hold the recording
    // options before it is constructed. The change is to the shared settings and stays in force
    // after this function.
    data::Settings::current().database = c.connection().options();
    TDMConfig config;
    // Queued before open(), because recorded() runs its action at once and a reply added later
    // would come too late for the statements of the connect.
    fixtures::Recording::current().replies.push_back({QStringLiteral("SysColumns"), {0}, {}});
    c.recorded(QStringLiteral("TDMConfig connect (after-open statements, menu script)"),
               [&] { config.DmCfg.open(); });
    // Only the SQL text is taken from each query and sent over the collector's connection, with
    // all parameters unset. The pairs share one deduced type, so a query of another class cannot
    // simply be added to the list.
    for (const auto &q : {std::pair {"TDMConfig.QUser", &config.QUser},
                          std::pair {"TDMConfig.QCompanyConfig", &config.QCompanyConfig},
                          std::pair {"TDMConfig.QCompany", &config.QCompany},
                          std::pair {"TDMConfig.QSoftware", &config.QSoftware}})
        c.text(QLatin1String(q.first), q.second->sqlText());
    // Each procedure has its own recorded() call, so one that fails leaves a note and the next
    // still runs.
    c.recorded(QStringLiteral("TDMConfig.SpMenuCaption"), [&] { config.SpMenuCaption.execProc(); });
    c.recorded(QStringLiteral("TDMConfig.SpErrorLog"), [&] { config.SpErrorLog.execProc(); });

    // Built on config, as the document below is built on both. Locals are destroyed in reverse
    // order, so each object goes before those it was given.
    TDM dm(config);
    // Filled in before DMdata is opened, so the values are there for anything the connect does.
    // Designated initializers must follow the order in which the members are declared.
    dm.Arguments = {.menuId = 12, .userId = 34, .database = QStringLiteral("QLX"), .selector = 2};
    c.recorded(QStringLiteral("TDM connect"), [&] { dm.DMdata.open(); });
    for (const auto &q : {std::pair {"TDM.QConfig", &dm.QConfig},
                          std::pair {"TDM.QchkPeriod", &dm.QchkPeriod},
                          std::pair {"TDM.QDocumentNo", &dm.QDocumentNo},
                          std::pair {"TDM.QDocConvert", &dm.QDocConvert},
                          std::pair {"TDM.QUnitFraction", &dm.QUnitFraction}})
        c.text(QLatin1String(q.first), q.second->sqlText());
    c.recorded(QStringLiteral("TDM.SpNextDocNo"), [&] { dm.SpNextDocNo.execProc(); });
    c.recorded(QStringLiteral("TDM.SpAddLog"), [&] { dm.SpAddLog.execProc(); });
    c.recorded(QStringLiteral("TDM.SpServerTime"), [&] { dm.SpServerTime.execProc(); });

    supplying::SupplyingDocument doc(dm, config);
    for (const auto &q : {std::pair {"SupplyingDocument.QHd", &doc.QHd},
                          std::pair {"SupplyingDocument.QDt", &doc.QDt},
                          std::pair {"SupplyingDocument.QHdId", &doc.QHdId},
                          std::pair {"SupplyingDocument.QTransportationCompany",
                                     &doc.QTransportationCompany},
                          std::pair {"SupplyingDocument.QTypeOfCar", &doc.QTypeOfCar},
                          std::pair {"SupplyingDocument.QIvDt", &doc.QIvDt},
                          std::pair {"SupplyingDocument.QChkIvHd", &doc.QChkIvHd}})
        c.text(QLatin1String(q.first), q.second->sqlText());
    // The update objects hold three separate texts each. They are sent straight from the members,
    // so no row has to be changed to bring them out.
    for (const auto &u : {std::pair {"SupplyingDocument.UHd", &doc.UHd},
                          std::pair {"SupplyingDocument.UDt", &doc.UDt}}) {
        const QString name = QLatin1String(u.first);
        // An insert travels with the read of its new id, as UpdateSql::apply sends it.
        c.text(name + QStringLiteral(" insert"), c.dialect().insertReturningIdSql(u.second->insertSql));
        c.text(name + QStringLiteral(" modify"), u.second->modifySql);
        c.text(name + QStringLiteral(" delete"), u.second->deleteSql);
    }
    c.text(QStringLiteral("supplying::saveLockSql"), supplying::saveLockSql(*platform::db::Dialect::create(Backend::SqlServer)));
}

// The data sets of every report template, as the report engine sends them.
void templates(Collector &c)
{
    // The source directory is a string fixed at compile time, so the templates are found from any
    // working directory. Sorting by name keeps the output order stable, and with it which template
    // names a text that several share.
    const QDir dir(QStringLiteral(RPQLX_SOURCE_DIR "/templates"));
    for (const QString &name : dir.entryList({QStringLiteral("RP_*.frf")}, QDir::Files, QDir::Name)) {
        // One action for a whole template, with loading inside it: a platform::Error ends that
        // template and leaves a note, what it had sent is kept, and the loop goes on with the
        // next.
        c.recorded(name, [&] {
            const platform::report::Template t = platform::report::loadTemplate(dir.filePath(name));
            for (const platform::report::DataSetDef &d : t.dataSets) {
                platform::db::Query q(c.connection(), d.sql);
                q.exec();
            }
        });
    }
}

} // namespace

// Returns 0 on success, 1 when the output cannot be opened and 2 for a wrong call. Notes go to the
// error output and do not change the result.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "Usage: tsql_statements OUTPUT-FILE\n";
        return 2;
    }
    // Must come before the collector, whose connection asks for this driver by name.
    fixtures::RecordingDriver::install();
    Collector c;
    // Opened as the first recorded action so that the statements of the connect get a label of
    // their own. The order of the calls below matters in the same way: a text sent by two of them
    // carries the label of the earlier one.
    c.recorded(QStringLiteral("Connection after-open statements"), [&] { c.connection().open(); });
    dialectPieces(c);
    codeSearches(c);
    customerSearches(c);
    invoiceSearches(c);
    productSearches(c);
    attributeRanges(c);
    reportRules(c);
    dataModulesAndDocument(c);
    templates(c);
    QTextStream err(stderr);
    for (const QString &note : c.notes())
        err << "note: " << note << "\n";
    if (!c.write(QString::fromLocal8Bit(argv[1]))) {
        err << "Cannot write " << argv[1] << "\n";
        return 1;
    }
    err << c.size() << " statements written to " << argv[1] << "\n";
    return 0;
}
