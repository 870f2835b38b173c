#pragma once

#include "platform/report/PreparedReport.h"

class QPrinter;
class QWidget;

namespace platform::report {

// The printer the reports print on: one for the whole run, chosen in the printer set-up.
QPrinter &reportPrinter();

// The printer set-up dialog on reportPrinter(). Cancelling it changes nothing. Returns true
// when the user accepted.
bool runPrinterSetup(QWidget *parent = nullptr);

// Prints pages `fromPage` to `toPage` (1-based; 0 and 0 for all) on `printer`, each sheet the
// size and orientation of the report's page. Throws platform::Error when the printer cannot
// be started.
void printReport(const PreparedReport &report, QPrinter &printer, int fromPage = 0, int toPage = 0);

// Direct print on reportPrinter(): all pages, one copy, collated; no dialog.
void printDirect(const PreparedReport &report);

} // namespace platform::report
