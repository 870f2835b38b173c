/*
 * Builds a salesman picker out of the shared code picker and adds a check for suspended salesmen
 * when the lookup is left. The lookup resolves codes under its own filter, while QSalesman reads
 * the same table by code alone, so it also sees rows that the filter hides. A code picked in the
 * search dialog enters through takeCode() and meets the same check once the focus leaves the
 * lookup.
 */
#include "Fa_GetSalesman.h"

#include "data/ColumnSizes.h"
#include "data/U_DM.h"
#include "forms/search/F_SearchSalesman.h"
#include "platform/core/Dialogs.h"
#include "platform/ui/ModalRunner.h"

namespace {

CodePickerLayout salesmanLayout()
{
    CodePickerLayout l;
    l.frameName = QStringLiteral("FaGetSalesman");
    l.captionName = QStringLiteral("Label21");
    l.caption = QStringLiteral("รหัสพนักงานขาย");
    l.requiredMarkName = QStringLiteral("Label11");
    l.lookupName = QStringLiteral("Salesman");
    l.lookupWidth = 120;
    l.buttonName = QStringLiteral("BtSearchSalesman");
    l.buttonHint = QStringLiteral("ค้นหารหัสพนักงานขาย");
    l.nameLabelName = QStringLiteral("SalesmanName");
    return l;
}

} // namespace

// There is no condition on Status here, because suspendedCheck() has to find a suspended
// salesman's row to recognise it.
QStringList TFaGetSalesman::QSalesmanSql()
{
    return {QStringLiteral("select Id,Code,Name,Surname,Department,Status,StartDate,StopDate,"),
            QStringLiteral("Address1,Address2,Address3,Province,ZipCode,PhoneNo,FaxNo,"),
            QStringLiteral("Email"), QStringLiteral("from Salesman"),
            QStringLiteral("where Code=:getcode")};
}

TFaGetSalesman::TFaGetSalesman(TDM &dm, QWidget *parent)
    : CodePickerFrame(salesmanLayout(), dm, parent)
    , Label21(captionLabel())
    , Label11(requiredMark())
    , Salesman(lookupEdit())
    , BtSearchSalesman(searchButton())
    , SalesmanName(nameLabel())
    , QSalesman(dm.DMdata)
{
    QSalesman.setObjectName(QStringLiteral("QSalesman"));
    QSalesman.sql() = QSalesmanSql();
    Salesman->setLookupTable(QStringLiteral("Salesman"), QStringLiteral("Code"),
                             QStringLiteral("Id"));
    Salesman->setDescriptionField(QStringLiteral("Name"));
    // This text also steers suspendedCheck(), which refuses nothing while any filter is set; a
    // host that clears it makes that check effective.
    Salesman->setFilter(QStringLiteral("Status='Y'"));
    Salesman->setAllowNull(false);
    Salesman->setMaxLength(columns::SalesmanCode);
    Salesman->onEnter = [this] { SalesmanEnter(); };
    Salesman->onExit = [this] { SalesmanExit(); };
    Salesman->onKeyDown = [this](int &key, Qt::KeyboardModifiers m) { SalesmanKeyDown(key, m); };
    BtSearchSalesman->onClick = [this] { BtSearchSalesmanClick(); };
}

void TFaGetSalesman::SalesmanEnter()
{
    lookupEntered();
}

// The order matters: lookupExited() disables the search button, and suspendedCheck() may enable it
// again when it returns the focus to the lookup. The other way round, the button would end up
// disabled with the focus inside.
void TFaGetSalesman::SalesmanExit()
{
    lookupExited();
    suspendedCheck();
}

void TFaGetSalesman::SalesmanKeyDown(int &key, Qt::KeyboardModifiers)
{
    lookupKeyDown(key);
}

void TFaGetSalesman::BtSearchSalesmanClick()
{
    // Kept for the rest of the run (replaced when made with another data module).
    TF_SearchSalesman &dialog = keptDialog(F_SearchSalesman, dm());
    if (platform::ui::ModalRunner::run(dialog) == QDialog::Accepted)
        takeCode(dialog.ReturnCode);
}

void TFaGetSalesman::suspendedCheck()
{
    const QString code = Salesman->text().trimmed();
    if (code.isEmpty())
        return;
    // The query is closed first so that open() runs it afresh with the new code instead of keeping
    // the previous salesman's row.
    QSalesman.close();
    QSalesman.setParam(QStringLiteral("getcode"), code);
    QSalesman.open();
    // Refuses only a row that exists, with a blank filter and Status 'N'. With the default filter
    // "Status='Y'" the second test returns at once, even for 'N'. An unknown code gives no row and
    // passes silently here.
    if (QSalesman.isEmpty() || !Salesman->filter().trimmed().isEmpty()
        || QSalesman.asString(QStringLiteral("status")) != QLatin1String("N"))
        return;
    platform::Dialogs::instance().information(SuspendedMessage());
    SalesmanName->clear();
    Salesman->setCode(QString());
    Salesman->setFocus(Qt::OtherFocusReason);
    // The focus is back in the lookup, so its search button works again.
    BtSearchSalesman->setEnabled(true);
}
