#pragma once

#include <QString>

#include <functional>

class QPrinter;
struct ReportDocument;

struct ReportPrintOptions {
    QString printerName;      // empty: the system's current printer
    int copies = 1;           // 0 or less leaves the printer's own count
    bool showDialog = false;  // the print dialog before printing
    QString outputFileName;   // print to this PDF file instead of a printer
    QString jobName;
    // Called before each sheet (from 1, of `sheets`); false stops the
    // printing there, and printReport returns Cancelled.
    std::function<bool(int sheet, int sheets)> onProgress;
};

enum class ReportPrintResult { Printed, Cancelled };

// Shows the print dialog for the printer; false when the user cancels.
using ReportPrintDialog = std::function<bool(QPrinter &printer)>;

// Prints a document through QPrinter: printer by name, copies, single-sided,
// each page at its own sheet size. The dialog (when asked) goes through
// `dialog`, else Qt's print dialog. Exception when the named printer does
// not exist or printing cannot start.
ReportPrintResult printReport(const ReportDocument &document, const ReportPrintOptions &options,
                              const ReportPrintDialog &dialog = {});
