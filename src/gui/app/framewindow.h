#pragma once

#include <QMainWindow>

class QLabel;

namespace Velstrom {

class AppContext;

// The program's frame: it holds the rota and planner windows and shows, in its status bar, the
// database directory it works on.
class FrameWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit FrameWindow(AppContext& app, QWidget* parent = nullptr);

    QString databaseStatusText() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& m_app;
    QLabel* m_databaseLabel;
};

} // namespace Velstrom
