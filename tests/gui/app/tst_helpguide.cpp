// The first-week guide of the bundled help: its pictures are taken from the program itself, on
// the sample ward, and the pages show every picture and reach every page they link to.
//
// Run with VELSTROM_HELP_SCREENSHOTS=DIR (`make help-screenshots`) the pictures are written into
// DIR as PNG files; otherwise each is only taken and checked.
#include "app/framewindow.h"
#include "app/helpwindow.h"
#include "app/progressdialog.h"
#include "config/configurationwindow.h"
#include "planner/yearchart.h"
#include "planner/yearplannerwindow.h"
#include "rota/rotawindow.h"
#include "rota/rotaweekmodel.h"

#include "dialoganswers.h"
#include "framefixture.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

using namespace Velstrom;
using Velstrom::Testing::whenDialogShows;

namespace {

// A modest size: the pictures stay small and the help window shows them scaled a little.
const QSize kFrameSize(900, 580);

QString guideText()
{
    QFile page(QStringLiteral(":/help/FirstWeek.html"));
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll());
}

// The pictures a page's HTML names, in the order it shows them.
QStringList picturesOf(const QString& html)
{
    QStringList names;
    static const QRegularExpression image(QStringLiteral("<img[^>]*\\ssrc=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& match : image.globalMatch(html))
        names.append(match.captured(1));
    return names;
}

// A grab shows something: a picture of one colour is a window that never painted.
int coloursIn(const QImage& image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// Takes the pictures, checks each and, for the screenshot step, writes it whole.
class Camera
{
public:
    Camera() : m_folder(qEnvironmentVariable("VELSTROM_HELP_SCREENSHOTS")) {}

    void take(const QString& name, QWidget* widget)
    {
        QVERIFY2(widget && widget->isVisible(), qPrintable(name));
        QCoreApplication::processEvents();
        keep(name, widget->grab().toImage(), widget->size() * widget->devicePixelRatio());
    }
    void keep(const QString& name, const QImage& image, const QSize& expected)
    {
        QVERIFY2(!image.isNull(), qPrintable(name));
        QCOMPARE(image.size(), expected);
        QVERIFY2(coloursIn(image) > 8, qPrintable(name));
        m_taken.append(QStringLiteral("images/") + name);
        if (m_folder.isEmpty())
            return;
        QSaveFile file(m_folder + QLatin1Char('/') + name);
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
        QVERIFY2(image.save(&file, "PNG"), qPrintable(name));
        QVERIFY2(file.commit(), qPrintable(file.errorString()));
    }
    const QStringList& taken() const { return m_taken; }

private:
    QString m_folder;
    QStringList m_taken;
};

} // namespace

class HelpGuideTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { QCOMPARE(Testing::stopDialogAnswers(), 0); }
    void picturesOfTheFirstWeekComeFromTheProgram();
    void pagesShowEveryPictureAndReachEveryLink_data();
    void pagesShowEveryPictureAndReachEveryLink();
};

// The guide's first week on the sample ward: its staff and duties in the configuration, the
// week before and after Add Staff and Auto Allocate, a holiday in the year planner, and the
// printed week in the preview.
void HelpGuideTest::picturesOfTheFirstWeekComeFromTheProgram()
{
    QVERIFY(HelpWindow::hasPage(QStringLiteral("FirstWeek")));
    Testing::FrameFixture t;
    FrameWindow& frame = *t.frame;
    frame.resize(kFrameSize);
    Camera camera;

    frame.openConfiguration();
    auto* configuration = qobject_cast<ConfigurationWindow*>(frame.activeChild());
    QVERIFY(configuration);
    for (const QString& node : {QStringLiteral("Staff"), QStringLiteral("Duties")}) {
        QTreeWidgetItem* item = configuration->findNode(node, QStringLiteral("<Ward 7>"));
        QVERIFY(item);
        configuration->tree()->expandItem(item->parent());
        configuration->tree()->setCurrentItem(item);
        QVERIFY(configuration->list()->topLevelItemCount() > 3);
        camera.take(QStringLiteral("configuration-%1.png").arg(node.toLower()), &frame);
    }
    configuration->close();

    frame.openRota(QStringLiteral("Ward 7"));
    auto* rota = qobject_cast<RotaWindow*>(frame.activeChild());
    QVERIFY(rota);
    QCOMPARE(rota->week().firstDay(), QDate(2027, 3, 1));
    QVERIFY(rota->emptyPanel()->isVisible());
    camera.take(QStringLiteral("rota-empty.png"), &frame);

    t.trigger(Command::AddStaff);
    frame.progressDialog()->closeWhenFinishedBox()->setChecked(true);
    QTimer continueAtPauses;
    connect(&continueAtPauses, &QTimer::timeout, [&] {
        if (frame.progressDialog()->isVisible() &&
            frame.progressDialog()->continueButton()->isEnabled())
            frame.progressDialog()->continueButton()->click();
    });
    continueAtPauses.start(10);
    t.trigger(Command::AutoAllocate);
    continueAtPauses.stop();
    QVERIFY(!frame.progressDialog()->isVisible());
    const int manager = rota->model()->lineOf(t.rota.key(QStringLiteral("p_margaret")));
    QCOMPARE(rota->model()->index(manager, RotaColumn::kAssignment).data().toString(),
             QStringLiteral("Ward Manager"));
    camera.take(QStringLiteral("rota-week.png"), &frame);

    // The preview is modal: grabbed while it is up, checked once it is gone.
    QImage preview;
    QSize previewSize;
    whenDialogShows([&](QWidget* dialog) {
        if (auto* shown = qobject_cast<QPrintPreviewDialog*>(dialog)) {
            shown->resize(kFrameSize);
            QCoreApplication::processEvents();
            preview = shown->grab().toImage();
            previewSize = shown->size() * shown->devicePixelRatio();
        }
        dialog->close();
    });
    t.trigger(Command::PrintPreview);
    camera.keep(QStringLiteral("print-preview.png"), preview, previewSize);

    YearPlannerWindow* planner = t.openPlanner(t.rota.key(QStringLiteral("p_priya")), 2027);
    QVERIFY(planner);
    YearChart* chart = planner->chart();
    for (int day = 12; day <= 16; ++day)
        chart->selectCellAt(4, day, day > 12);
    QCOMPARE(chart->selection().size(), 5);
    planner->applyStandardDay(t.rota.key(QStringLiteral("sd_holiday")).toLongLong());
    QCOMPARE(chart->cell(4, 14).colour, 40960);
    camera.take(QStringLiteral("planner-holiday.png"), &frame);

    // Every picture the guide shows is one of these, and each is in the help.
    const QStringList shown = picturesOf(guideText());
    QCOMPARE(QSet<QString>(shown.cbegin(), shown.cend()),
             QSet<QString>(camera.taken().cbegin(), camera.taken().cend()));
    for (const QString& name : shown)
        QVERIFY2(!QImage(QStringLiteral(":/help/") + name).isNull(), qPrintable(name));
}

void HelpGuideTest::pagesShowEveryPictureAndReachEveryLink_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QStringList>("mustLinkTo");

    QTest::newRow("first week") << "FirstWeek" << 6
                                << QStringList{QStringLiteral("GettingStarted.html")};
    QTest::newRow("getting started")
        << "GettingStarted" << 0 << QStringList{QStringLiteral("FirstWeek.html")};
    QTest::newRow("contents") << "index" << 0 << QStringList{QStringLiteral("FirstWeek.html")};
}

// Opened in the help window, as the user reads it: no picture is broken, and every link leads
// to a page of the help.
void HelpGuideTest::pagesShowEveryPictureAndReachEveryLink()
{
    QFETCH(QString, topic);
    QFETCH(int, pictures);
    QFETCH(QStringList, mustLinkTo);

    HelpWindow help;
    QVERIFY(HelpWindow::hasPage(topic));
    help.showTopic(topic);
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QCOMPARE(help.currentPage(), HelpWindow::pageFor(topic));
    auto* browser = help.findChild<QTextBrowser*>();
    QVERIFY(browser);
    QTextDocument* document = browser->document();

    QStringList images, links;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                images.append(format.toImageFormat().name());
            if (format.isAnchor() && !format.anchorHref().isEmpty())
                links.append(format.anchorHref());
        }
    }
    QCOMPARE(images.size(), pictures);
    for (const QString& name : std::as_const(images)) {
        // What the browser loaded for the picture, as it draws it.
        const QVariant loaded = document->resource(QTextDocument::ImageResource, QUrl(name));
        QImage image;
        if (loaded.canConvert<QByteArray>() && loaded.typeId() == QMetaType::QByteArray)
            image = QImage::fromData(loaded.toByteArray());
        else if (loaded.typeId() == QMetaType::QImage)
            image = loaded.value<QImage>();
        else if (loaded.typeId() == QMetaType::QPixmap)
            image = loaded.value<QPixmap>().toImage();
        QVERIFY2(!image.isNull(), qPrintable(name));
    }
    for (const QString& link : std::as_const(links)) {
        const QUrl target = help.currentPage().resolved(QUrl(link));
        QCOMPARE(target.scheme(), QStringLiteral("qrc"));
        QVERIFY2(QFile::exists(QLatin1Char(':') + target.path()), qPrintable(link));
    }
    for (const QString& page : std::as_const(mustLinkTo))
        QVERIFY2(links.contains(page), qPrintable(page));
}

QTEST_MAIN(HelpGuideTest)
#include "tst_helpguide.moc"
