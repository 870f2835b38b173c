#include "fixtures/Workspace.h"

#include "data/Dm_Config.h"
#include "data/U_DM.h"

#include <QTest>

using fixtures::Workspace;

// The quantity-in-units texts of TDM on a business database built from the db/ scripts: the
// unit query, its join to the small unit and the settings row.
class TestDataUnits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void settingsReadEachTime_data() { fixtures::addBackendRows(); }
    void settingsReadEachTime();

private:
    void setDecimals(const QString &value, const QString &left = "''", const QString &right = "''");

    std::unique_ptr<Workspace> m_ws;
    std::unique_ptr<TDMConfig> m_config;
    std::unique_ptr<TDM> m_dm;
};

void TestDataUnits::init()
{
    FIXTURE_BACKEND(); // every test here runs per backend on the workspace built here
    m_ws = std::make_unique<Workspace>();
    m_ws->createMinimalCompany(2026);
    // Product 1: KG (small) and BAG of 25 KG. Product 2: a BOX without any small unit.
    // Product 3: two small units flagged; the first (by id) counts.
    m_ws->exec("QLX",
               "INSERT INTO ProductUnits (Id, Product, UnitName, Fraction, SmallUnitFlag) VALUES "
               "(1, 1, 'KG', 1, 'Y'), (2, 1, 'BAG', 25, 'N'), (3, 2, 'BOX', 12, 'N'), "
               "(4, 3, 'G', 1, 'Y'), (5, 3, 'GRAM', 1, 'Y'), (6, 3, 'TIN', 500, 'N'), "
               "(7, 1, 'BROKEN', 0, 'N')");
    setDecimals("2");
    QDir::setCurrent(m_ws->path());
    m_config = std::make_unique<TDMConfig>();
    m_dm = std::make_unique<TDM>(*m_config);
    m_dm->Arguments = {.menuId = 12, .userId = 34, .database = "QLX", .selector = 2};
    m_dm->DMdata.open();
}

void TestDataUnits::cleanup()
{
    m_dm.reset();
    m_config.reset();
    m_ws.reset();
}

void TestDataUnits::setDecimals(const QString &value, const QString &left, const QString &right)
{
    m_ws->exec("QLX",
               QString("UPDATE Config SET OnhandDecimal = %1, UnitLeft = %2, "
                       "UnitRight = %3")
                   .arg(value, left, right));
}

void TestDataUnits::texts_data()
{
    fixtures::BackendRows rows;
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("part"); // 0: the whole text
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("expected");
    rows.newRow("bags and kilograms") << 2 << 0 << 60.0 << "2 BAG 10.00 KG";
    rows.newRow("negative") << 2 << 0 << -60.0 << "- 2 BAG 10.00 KG";
    rows.newRow("nothing") << 2 << 0 << 0.0 << "0 BAG";
    rows.newRow("small unit itself") << 1 << 0 << 1234.5 << "1,234.50 KG";
    rows.newRow("large part") << 2 << 1 << 60.0 << "2 BAG";
    rows.newRow("small part") << 2 << 2 << 60.0 << " 10 KG";
    rows.newRow("other part") << 2 << 3 << 60.0 << "60 IDERROR";
    rows.newRow("unit without a row") << 999 << 0 << 60.0 << "60.00 ERROR";
    rows.newRow("unit without a row, part") << 999 << 1 << 60.0 << "60 ERROR";
    rows.newRow("product without a small unit") << 3 << 0 << 24.0 << "24.00 ERROR";
    rows.newRow("unit of fraction 0") << 7 << 0 << 24.0 << "24.00 ERROR";
    rows.newRow("first of two small units") << 6 << 0 << 1200.0 << "2 TIN 200.00 G";
}

void TestDataUnits::texts()
{
    QFETCH(int, unit);
    QFETCH(int, part);
    QFETCH(double, quantity);
    QFETCH(QString, expected);
    const QString text
        = part == 0 ? m_dm->QtyInUnits(unit, quantity) : m_dm->QtyPartInUnits(unit, part, quantity);
    QCOMPARE(text, expected);
}

void TestDataUnits::settingsReadEachTime()
{
    // The open settings row is what counts; reopening it picks up a change.
    setDecimals("NULL", "'<'", "'>'");
    m_dm->ReopenConfig();
    QCOMPARE(m_dm->QtyInUnits(1, 0.5), QString(".5 <KG>"));
    QCOMPARE(m_dm->QtyInUnits(2, 60.5), QString("2 <BAG> 10.5 <KG>"));
    setDecimals("-1");
    m_dm->ReopenConfig();
    QCOMPARE(m_dm->QtyInUnits(1, 12.4), QString("12 KG"));
}

QTEST_GUILESS_MAIN(TestDataUnits)
#include "tst_data_units.moc"
