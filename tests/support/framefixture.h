#pragma once

// The sample ward in a frame window that opens rota, year planner and configuration windows as
// the program does; for the window tests, which link the windows. The windows it opened close
// when it goes.
#include "app/commandtable.h"
#include "app/framewindow.h"
#include "config/configurationwindow.h"
#include "planner/yearplannerwindow.h"
#include "rota/rotawindow.h"
#include "rotafixture.h"

#include <QAction>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace Velstrom::Testing {

struct FrameFixture
{
    FrameFixture()
    {
        settings = std::make_unique<QSettings>(dir.filePath(QStringLiteral("state.ini")),
                                               QSettings::IniFormat);
        frame = std::make_unique<FrameWindow>(rota.app(), *settings);
        frame->createSharedWindows();
        FrameWindow::Openers openers;
        openers.rota = [this](const QString& department) { RotaWindow::open(*frame, department); };
        openers.yearPlanner = [this](const QString& department, const QString& owner, int year) {
            YearPlannerWindow::open(*frame, department, owner, year);
        };
        openers.configuration = [this] { ConfigurationWindow::open(*frame); };
        frame->setOpeners(openers);
        frame->resize(1200, 800);
        frame->show();
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame.get()));
    }
    ~FrameFixture()
    {
        for (ChildWindow* child : frame->childWindows())
            child->close();
    }

    YearPlannerWindow* planner() const
    {
        return qobject_cast<YearPlannerWindow*>(
            frame->findChildWindow(QStringLiteral("Year Planner - Ward 7")));
    }
    // The sample ward's planner of a person (by key) or, with no key, of the department.
    YearPlannerWindow* openPlanner(const QString& ownerRef, int year)
    {
        frame->openYearPlanner(QStringLiteral("Ward 7"), ownerRef, year);
        return planner();
    }
    void trigger(Command command) { frame->commands().action(command)->trigger(); }
    bool enabled(Command command) { return frame->commands().action(command)->isEnabled(); }

    RotaFixture rota;
    QTemporaryDir dir;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<FrameWindow> frame;
};

} // namespace Velstrom::Testing
