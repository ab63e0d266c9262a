#pragma once

#include "app/clock.h"
#include "app/log.h"
#include "app/programpaths.h"
#include "app/prompter.h"
#include "app/settingsfile.h"
#include "app/startupstate.h"
#include "data/database.h"
#include "data/lookups.h"
#include "data/optionsstore.h"
#include "data/terms.h"

namespace Velstrom {

// Everything one running copy of the program shares: where its files are, the settings file,
// the start-up state, the open database with its options, words and lookups, the log, and the
// ways it talks to the user. The desktop program and the command line each make one.
class AppContext
{
public:
    AppContext(const ProgramPaths& paths, Prompter& prompter, const Clock& clock);
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    void setStatus(const QString& text)
    {
        if (status)
            status->setStatus(text);
    }
    // Writes a line to the log file (when logging is on).
    void writeLog(const QString& message) { log.write(message); }

    ProgramPaths paths;
    SettingsFile settings;
    StartupState state;
    Database database;
    OptionsStore options;
    Terms terms;
    Log log;
    Lookups lookups;
    Prompter& prompter;
    const Clock& clock;
    StatusSink* status = nullptr;
};

} // namespace Velstrom
