#pragma once

#include <QCoreApplication>
#include <QString>

namespace Velstrom {

class ActionNotice;
class PagedPrinter;
class PrintService;
class YearPlannerWindow;

// What a planner window prints: the year chart of its owner and year on one landscape page, on
// the printer (with its copies), in the preview or into a PDF file, set up from the print
// options each time.
class PlannerPrinting
{
    Q_DECLARE_TR_FUNCTIONS(PlannerPrinting)

public:
    PlannerPrinting(YearPlannerWindow& window, PrintService& service, ActionNotice* notice);

    void print();
    void preview();
    void exportPdf();

private:
    QString jobTitle() const;
    // Paints the page, showing "Printing..." meanwhile; an empty message when it did.
    QString paint(PagedPrinter& printer);

    YearPlannerWindow& m_window;
    PrintService& m_service;
    ActionNotice* m_notice;
};

} // namespace Velstrom
