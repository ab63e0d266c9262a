#pragma once

#include "app/menuprograms.h"

namespace Velstrom {

// Starts programs as the core launcher does, and hands documents and web addresses (a manual,
// a support page) to the desktop's own viewer for them.
class DesktopLauncher : public ProgramLauncher
{
public:
    int startProgram(const QString& file, const QString& parameters,
                     const QString& showMode) override;
};

} // namespace Velstrom
