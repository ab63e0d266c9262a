#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace Velstrom {

class PagedPrinter;
class Prompter;

// The printer the program prints on, kept for the whole run so that the choices of Print Setup
// and of the last printer dialog hold for every print; and the three ways pages leave the
// program: the printer, the preview window, a PDF file. Pages are painted by the caller.
class PrintService : public QObject
{
    Q_OBJECT

public:
    // Paints the pages on the printer; returns what went wrong, empty when nothing did.
    using Paint = std::function<QString(PagedPrinter&)>;

    explicit PrintService(Prompter& prompter, QObject* parent = nullptr);
    ~PrintService() override;

    // The one printer, with the settings chosen for it this session; made when first wanted, as
    // making it loads the system's printing support.
    QPrinter& printer();

    // Whether the system has any printer at all. PDF files and the preview need none.
    bool hasPrinter() const;

    // Print Setup: the printer dialog, choosing the printer and its settings without printing.
    void setup(QWidget* parent);
    // "No printers defined." when there is none; the printer dialog when asked for; then the
    // pages. False when nothing was printed.
    bool print(QWidget* parent, const QString& jobTitle, const Paint& paint, bool askFirst = true);
    // A page printed as the year planner prints: "No Printers Defined." as an error when there
    // is no printer, the printer dialog, then the copies it asks for: made by the printer in one
    // job, or when collated as one job of one copy each. "Printer Error" when a job fails.
    bool printCopies(QWidget* parent, const QString& jobTitle, const Paint& paint);
    // The pages in a preview window, from which they can also be printed.
    void preview(QWidget* parent, const QString& jobTitle, const Paint& paint);
    // Asks for a file name (suggesting one) and writes the pages into that PDF whole. False when
    // cancelled or failed (said why).
    bool exportPdf(QWidget* parent, const QString& jobTitle, const QString& suggestedName,
                   const Paint& paint);

    // What the save dialog would give; tests answer without a dialog.
    std::function<QString(QWidget* parent, const QString& suggested)> askFileName;
    // Whether a printer exists; tests make one up.
    std::function<bool()> printerCheck;
    // The printer dialog; tests accept it without showing it.
    std::function<bool(QWidget* parent, QPrinter& printer)> printerDialog;

private:
    Prompter& m_prompter;
    std::unique_ptr<QPrinter> m_printer; // see printer()
    QString m_lastFolder;
};

} // namespace Velstrom
