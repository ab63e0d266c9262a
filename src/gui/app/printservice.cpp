/*
 * Sends pages painted by the caller to the printer, a preview window or a PDF file. Each way wraps
 * its target in a PagedPrinter, runs the paint callback on it, calls finish and then judges the
 * outcome from the error text and the page count or result. The printer check, the printer dialog
 * and the file name question go through replaceable function members. The printer object and the
 * last folder live as long as the service, so choices carry over from one call to the next.
 */
#include "printservice.h"

#include "app/prompter.h"
#include "copyplan.h"
#include "pagedprinter.h"
#include "pdffile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace Velstrom {

namespace {

bool systemHasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool showPrinterDialog(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    // Pages are laid out by the program: it prints all of them.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    return dialog.exec() == QDialog::Accepted;
}

QString saveFileName(QWidget* parent, const QString& suggested)
{
    return QFileDialog::getSaveFileName(parent, PrintService::tr("Export as PDF"), suggested,
                                        PrintService::tr("PDF files (*.pdf)"));
}

} // namespace

PrintService::PrintService(Prompter& prompter, QObject* parent)
    : QObject(parent), m_prompter(prompter)
{
    // The real dialogs are the defaults. A replacement must be callable, as the methods call these
    // members without checking for an empty one.
    askFileName = saveFileName;
    printerCheck = systemHasPrinter;
    printerDialog = showPrinterDialog;
    m_lastFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Defined here because deleting the QPrinter held by the unique_ptr needs its full type, which the
// header only forward-declares.
PrintService::~PrintService() = default;

QPrinter& PrintService::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

bool PrintService::hasPrinter() const
{
    return printerCheck();
}

void PrintService::setup(QWidget* parent)
{
    if (!hasPrinter()) {
        m_prompter.inform(tr("No printers defined."));
        return;
    }
    // Whether the dialog was accepted does not matter here: it works directly on the shared
    // printer, and no pages follow.
    printerDialog(parent, printer());
}

bool PrintService::print(QWidget* parent, const QString& jobTitle, const Paint& paint,
                         bool askFirst)
{
    if (!hasPrinter()) {
        m_prompter.inform(tr("No printers defined."));
        return false;
    }
    if (askFirst && !printerDialog(parent, printer()))
        return false;
    printer().setDocName(jobTitle);
    // Each grid sets its own orientation and margins.
    printer().setFullPage(false);
    PagedPrinter pages(printer());
    const QString error = paint(pages);
    // finish is called even when paint reported an error. That error is then shown in preference
    // to a failed finish, as it says what went wrong.
    const bool finished = pages.finish();
    if (!error.isEmpty()) {
        m_prompter.inform(error);
        return false;
    }
    if (!finished) {
        m_prompter.error(tr("Exception occured while printing."));
        return false;
    }
    // A paint that made no pages and reported no error gives false without any message.
    return pages.pageCount() > 0;
}

bool PrintService::printCopies(QWidget* parent, const QString& jobTitle, const Paint& paint)
{
    if (!hasPrinter()) {
        m_prompter.error(tr("No Printers Defined."));
        return false;
    }
    if (!printerDialog(parent, printer()))
        return false;
    // Read before the plan's values replace them, so that they can be put back after the jobs.
    const int copies = printer().copyCount();
    const bool collate = printer().collateCopies();
    const CopyPlan plan = CopyPlan::of(copies, collate);
    printer().setDocName(jobTitle);
    printer().setFullPage(false);
    // Three copies without collating are one job with a copy count of three; collated, they are
    // three jobs of one copy each. The jobs already put the sets in order, so the printer's own
    // collating is turned off.
    printer().setCopyCount(plan.copiesPerJob);
    printer().setCollateCopies(false);
    QString error;
    bool failed = false;
    // paint runs once per job and must therefore produce the same pages every time. The first
    // error or failed job stops the remaining ones.
    for (int job = 0; job < plan.jobs && error.isEmpty() && !failed; ++job) {
        PagedPrinter pages(printer());
        error = paint(pages);
        // Unlike in print, a job without pages counts as a failure here.
        failed = !pages.finish() || pages.pageCount() == 0;
    }
    // The dialog's choice stays for the next print.
    printer().setCopyCount(copies);
    printer().setCollateCopies(collate);
    if (!error.isEmpty()) {
        m_prompter.error(error);
        return false;
    }
    if (failed) {
        m_prompter.error(tr("Printer Error"));
        return false;
    }
    return true;
}

void PrintService::preview(QWidget* parent, const QString& jobTitle, const Paint& paint)
{
    printer().setDocName(jobTitle);
    QPrintPreviewDialog dialog(&printer(), parent);
    dialog.setWindowTitle(tr("Print Preview - %1").arg(jobTitle));
    // Big enough to read a page at once.
    dialog.resize(parent ? parent->window()->size() * 0.9 : QSize(1000, 750));
    QString error;
    // The preview asks for the pages again whenever it needs them redrawn, such as after a change
    // of orientation, so paint may run several times. Each run overwrites error, and only the last
    // result is shown, once the window has closed. The captured locals outlive the dialog's exec.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter* printer) {
        PagedPrinter pages(*printer);
        error = paint(pages);
        pages.finish();
    });
    dialog.exec();
    if (!error.isEmpty())
        m_prompter.inform(error);
}

bool PrintService::exportPdf(QWidget* parent, const QString& jobTitle, const QString& suggestedName,
                             const Paint& paint)
{
    const QString path = askFileName(parent, QDir(m_lastFolder).filePath(suggestedName));
    if (path.isEmpty())
        return false;
    // Remembered before anything is written, so the next export starts in this folder even if this
    // one fails.
    m_lastFolder = QFileInfo(path).absolutePath();
    PdfFile file(path, jobTitle);
    if (!file.open()) {
        m_prompter.error(
            tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    PagedPrinter pages(file.writer());
    const QString error = paint(pages);
    const bool finished = pages.finish();
    if (!error.isEmpty()) {
        m_prompter.inform(error);
        return false;
    }
    // The order matters: commit is reached only when finish succeeded and there is at least one
    // page. A paint error has already returned above, also without committing.
    if (!finished || pages.pageCount() == 0 || !file.commit()) {
        m_prompter.error(
            tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
        return false;
    }
    return true;
}

} // namespace Velstrom
