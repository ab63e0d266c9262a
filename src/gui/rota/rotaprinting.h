#pragma once

#include "rotaprintjob.h"

#include <QCoreApplication>

#include <functional>
#include <optional>

namespace Velstrom {

class ActionNotice;
class PrintService;
class RotaOptionsDialog;
class RotaWindow;

// What a rota window prints: its shown week at once, or the weeks chosen in the options dialog,
// on the printer, in the preview or into a PDF file, all with the same pages. The window keeps
// its week; its navigation is refused while the pages are made.
class RotaPrinting
{
    Q_DECLARE_TR_FUNCTIONS(RotaPrinting)

public:
    RotaPrinting(RotaWindow& window, PrintService& service, ActionNotice* notice);

    // The printer dialog, then the shown week.
    void printShownWeek();
    // The options dialog (current week or a range of weeks), the printer dialog, then the weeks.
    void printWeeks();
    // The shown week in the preview window.
    void preview();
    // The options dialog, a file name, then the week or the weeks into one PDF.
    void exportPdf();

    // How the options dialog is answered; tests answer it without showing it.
    std::function<bool(RotaOptionsDialog&)> askWeeks;

private:
    RotaPrintRequest shownWeek() const;
    std::optional<RotaPrintRequest> chooseWeeks();
    // Paints the request's weeks, showing "Printing..." and keeping the windows alive between
    // weeks; an empty message when it made pages.
    QString paint(PagedPrinter& printer, const RotaPrintRequest& request);
    QString fileName(const RotaPrintRequest& request) const;
    // The name the print queue shows: the window's heading and subheading.
    QString jobTitle() const;

    RotaWindow& m_window;
    PrintService& m_service;
    ActionNotice* m_notice;
    WeekGrid m_shownGrid; // the window's grid as printed, while a request points at it
};

} // namespace Velstrom
