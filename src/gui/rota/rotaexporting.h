#pragma once

#include "rota/rotaexport.h"

#include <QCoreApplication>

#include <functional>

namespace Velstrom {

class ActionNotice;
class ExportOutputGroup;
class ProgressSink;
class RotaOptionsDialog;
class RotaWindow;

// What a rota window exports: the options dialog chooses the shown week or a range of weeks, the
// type of file, the folder and the file name; the files are written while "Exporting..." shows,
// with the progress dialog for a range. The shown week is written as the window has it (its line
// order, its columns and their widths, its font); the window keeps its week.
class RotaExporting
{
    Q_DECLARE_TR_FUNCTIONS(RotaExporting)

public:
    RotaExporting(RotaWindow& window, ProgressSink* progress, ActionNotice* notice);

    void exportWeeks();

    // How the options dialog is answered; tests answer it without showing it.
    std::function<bool(RotaOptionsDialog&, ExportOutputGroup&)> askWeeks;
    // The outcome of the last export, for the status line and tests.
    const ExportOutcome& lastOutcome() const { return m_outcome; }

private:
    void showOutcome(const ExportRequest& request);

    RotaWindow& m_window;
    ProgressSink* m_progress;
    ActionNotice* m_notice;
    ExportOutcome m_outcome;
};

} // namespace Velstrom
