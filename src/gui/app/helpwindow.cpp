/*
 * Shows the bundled help pages in a browser window with Back, Forward and Contents buttons. A
 * topic name becomes a resource path, the contents page stands in when the topic has no page, and
 * showTopic loads the result and brings the window up. Button states and the window title follow
 * the browser's own signals, so they stay right when the user follows a link as well as when the
 * program asks for a topic.
 */
#include "helpwindow.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The pages are compiled into the window library; a static library needs to pull them in.
static void initHelpResources()
{
    // The macro must be used outside any namespace, so this function stands before Velstrom opens.
    Q_INIT_RESOURCE(help);
}

namespace Velstrom {

namespace {

QString resourcePath(const QString& topic)
{
    return QStringLiteral(":/help/") + topic + QStringLiteral(".html");
}

} // namespace

QString HelpWindow::contentsTopic()
{
    return QStringLiteral("index");
}

QString HelpWindow::gettingStartedTopic()
{
    return QStringLiteral("GettingStarted");
}

bool HelpWindow::hasPage(const QString& topic)
{
    // This is static and may run before any HelpWindow exists, so it registers the pages itself;
    // otherwise the file check could miss a page that is there.
    initHelpResources();
    return !topic.isEmpty() && QFile::exists(resourcePath(topic));
}

QUrl HelpWindow::pageFor(const QString& topic)
{
    const QString page = hasPage(topic) ? topic : contentsTopic();
    // QFile takes ":/help/index.html" while a URL needs "qrc:/help/index.html", so putting "qrc"
    // in front turns one into the other.
    return QUrl(QStringLiteral("qrc") + resourcePath(page));
}

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), m_browser(new QTextBrowser(this))
{
    initHelpResources();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("Velstrom Help"));
    m_browser->setOpenExternalLinks(true);

    auto* back = new QPushButton(tr("&Back"), this);
    auto* forward = new QPushButton(tr("&Forward"), this);
    auto* contents = new QPushButton(tr("&Contents"), this);
    // Nothing has been visited yet; the availability signals connected below switch these on.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(contentsTopic()); });
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(tr("Velstrom Help - %1").arg(m_browser->documentTitle())); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser, 1);
    resize(640, 560);
    // Escape puts the guide away, as it does a dialog.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::showTopic(const QString& topic)
{
    m_browser->setSource(pageFor(topic));
    show();
    raise();
    activateWindow();
}

QUrl HelpWindow::currentPage() const
{
    return m_browser->source();
}

} // namespace Velstrom
