#pragma once

#include <QWidget>

class QTextBrowser;

namespace Velstrom {

// The program's own help, bundled with it: one page per topic, read in a small browser window.
// Links to the web open in the user's browser.
class HelpWindow : public QWidget
{
    Q_OBJECT

public:
    static QString contentsTopic();       // "index"
    static QString gettingStartedTopic(); // "GettingStarted"
    // The page of a topic; the contents page for a topic without one.
    static QUrl pageFor(const QString& topic);
    static bool hasPage(const QString& topic);

    explicit HelpWindow(QWidget* parent = nullptr);

    void showTopic(const QString& topic);
    QUrl currentPage() const;

private:
    QTextBrowser* m_browser;
};

} // namespace Velstrom
