/*
 * Shows a year, or a single month of it, as a chart of coloured day cells that can be selected by
 * mouse and keyboard. m_days holds the cells' colours, tags and footnotes, m_selection the chosen
 * days and m_style the look; changes to them are drawn by paintEvent(). Painting and hit testing
 * both take their measures from geometryForSize(), so a click meets the cell that is drawn there.
 * Selections made by the user are announced with daySelected, while those made through selectDay()
 * and selectCellAt() are not.
 */
#include "yearchart.h"

#include "yearchartpainter.h"

#include <QDate>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace Velstrom {

namespace {

// A QFont is sized either in points or in pixels, and the unit not in use reads -1, so the one
// that is set gets scaled.
QFont scaled(QFont font, double factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else if (font.pixelSize() > 0)
        font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

} // namespace

YearChart::YearChart(QWidget* parent)
    : QWidget(parent), m_colorHigh{QColor(0, 0, 0xFF), QColor(0, 0x80, 0), QColor(0xFF, 0, 0),
                                   QColor(0x80, 0, 0x80)},
      m_year(QDate::currentDate().year())
{
    setObjectName(QStringLiteral("YearChart"));
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, and dayHovered would miss
    // plain hovering.
    setMouseTracking(true);
    // Qt no longer clears the background before painting, so paintEvent() has to cover the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(300, 140);
    resize(sizeHint());
}

void YearChart::setDays(const YearChartDays& days)
{
    m_days = days;
    update();
}

void YearChart::setLegend(const QList<LegendEntry>& legend)
{
    // Entries beyond kEntries are dropped and names are cut to kNameWidth. No repaint follows, as
    // paintEvent() does not use the legend.
    m_legend = legend.mid(0, LegendEntry::kEntries);
    for (LegendEntry& entry : m_legend)
        entry.name = entry.name.left(LegendEntry::kNameWidth);
}

// Colours the selected days one by one. A day that has the colour already is skipped entirely: its
// tag stays as it was, and neither beforeCellChange nor afterCellChange is called for it.
void YearChart::setSelectedColor(int colour, qint64 tag)
{
    for (const ChartDay& day : m_selection.days()) {
        const ChartCell current = m_days.at(day);
        if (current.colour == colour)
            continue;
        // The hook is optional. When it returns true, this day keeps its colour and the loop goes
        // on with the next.
        if (beforeCellChange && beforeCellChange(day.month, day.day, current.colour, colour))
            continue;
        m_days.set(day, {colour, tag, current.footnote});
        emit afterCellChange(day.month, day.day, colour);
    }
    update();
}

void YearChart::markSelectedFootnotes(bool on)
{
    for (const ChartDay& day : m_selection.days()) {
        // The cell is read first so that its colour and tag are kept when it is written back.
        ChartCell cell = m_days.at(day);
        cell.footnote = on;
        m_days.set(day, cell);
    }
}

void YearChart::selectCellAt(int month, int day, bool add)
{
    // In single-month view the month is switched first, so the selected day is one that is on
    // screen.
    if (m_singleMonth && month != 0 && month != m_singleMonthNumber)
        showMonth(month);
    if (!m_selectCell || month == 0)
        m_selection.select({}, add);
    else
        m_selection.select({month, day}, add);
    update();
}

// Selects this day alone, whatever m_selectCell says; a null day leaves the selection as it is.
void YearChart::selectDay(const ChartDay& day)
{
    if (day.isNull())
        return;
    if (m_singleMonth && day.month != m_singleMonthNumber)
        showMonth(day.month);
    m_selection.selectAlone(day);
    update();
}

YearChartGeometry YearChart::geometryForSize() const
{
    return YearChartGeometry::forControl(size(), m_monthWidth, m_autoPadWidth,
                                         m_style.gridPen.width(), m_singleMonth);
}

ChartDay YearChart::cellAtPoint(const QPoint& point) const
{
    return geometryForSize().dayAt(point, m_year, m_singleMonthNumber);
}

QRect YearChart::dayRect(int month, int day) const
{
    return geometryForSize().dayRect(m_year, month, day);
}

bool YearChart::isLeapYear(int year)
{
    return QDate::isLeapYear(year);
}

int YearChart::daysInMonth(int year, int month)
{
    return ChartSelection::daysInMonth(year, month);
}

int YearChart::firstColumnOfMonth(int year, int month)
{
    return ChartSelection::firstColumnOfMonth(year, month);
}

void YearChart::setYear(int year)
{
    if (year == m_year)
        return;
    m_year = year;
    // The days belong to the year shown; the selection stays.
    m_days.clear();
    update();
}

void YearChart::setSingleMonth(bool on)
{
    m_singleMonth = on;
    update();
}

void YearChart::setSingleMonthNumber(int month)
{
    if (month >= 1 && month <= 12)
        showMonth(month);
}

void YearChart::showMonth(int month)
{
    if (month == m_singleMonthNumber)
        return;
    // The number is stored before the signal goes out, so a handler that sets the same month again
    // returns at the check above and does not loop.
    m_singleMonthNumber = month;
    emit singleMonthChanged(month);
    update();
}

void YearChart::setMonthWidth(int width)
{
    m_monthWidth = qMax(0, width);
    update();
}

void YearChart::setAutoPadWidth(bool on)
{
    m_autoPadWidth = on;
    update();
}

void YearChart::setLocalLanguage(bool on)
{
    if (on == m_localLanguage)
        return;
    m_localLanguage = on;
    m_style.names = on ? YearChartNames::local() : YearChartNames::english();
    update();
}

void YearChart::setWeekendDays(const QString& text)
{
    m_style.weekendSlots = WeekendSlots(text);
    update();
}

QColor YearChart::colorHigh(int index) const
{
    // Callers count the colours from 1 to 4, the array from 0. Another index gives an invalid
    // colour here and is ignored by setColorHigh().
    return index >= 1 && index <= 4 ? m_colorHigh[index - 1] : QColor();
}

void YearChart::setColorHigh(int index, const QColor& colour)
{
    if (index >= 1 && index <= 4) {
        m_colorHigh[index - 1] = colour;
        update();
    }
}

void YearChart::setStyle(const YearChartStyle& style)
{
    // This replaces the whole style, including the names set by setLocalLanguage() and the weekend
    // days set by setWeekendDays().
    m_style = style;
    update();
}

void YearChart::setFontsFollowSize(bool on)
{
    m_fontsFollowSize = on;
    update();
}

YearChartStyle YearChart::paintedStyle(const YearChartGeometry& geometry) const
{
    // The fonts are scaled in a copy, so m_style keeps its own sizes and repeated painting does
    // not scale them again and again.
    YearChartStyle style = m_style;
    if (!m_fontsFollowSize)
        return style;
    // Each font grows with its cells, to at most three times its size: day numbers to about a
    // third of a row, month and weekday names as far as the longest fits its column or slot.
    // Names that do not fit at their own size shrink, to no less than 70% of it.
    auto fit = [](const QFont& font, const QStringList& texts, double width, double height,
                  double least) {
        const QFontMetricsF metrics(font);
        // Starting at 1 keeps the division below valid when the texts are empty or have no width.
        double widest = 1;
        for (const QString& text : texts)
            widest = qMax(widest, metrics.horizontalAdvance(text));
        // The tighter of the two directions decides. For day numbers with a slot of 40, a row of
        // 50 and "28" measuring 12 by 15, the width allows 24 / 12 = 2 and the height 18 / 15 =
        // 1.2, so the font grows by 1.2.
        const double factor = qMin(width / widest, height / metrics.height());
        return scaled(font, qBound(least, factor, 3.0));
    };
    const double row = geometry.rowHeight();
    const double slot = geometry.slotWidth();
    // The lower limit of 1.0 means that day numbers grow but do not shrink. "28" stands for the
    // width of a two-digit number.
    style.datesFont = fit(style.datesFont, {QStringLiteral("28")}, slot * 0.6, row * 0.36, 1.0);
    const QStringList& months =
        style.shortMonthNames ? style.names.shortMonths : style.names.longMonths;
    style.monthFont =
        fit(style.monthFont, months, geometry.monthColumnRight() - slot / 3.0 - 4, row * 0.5, 0.7);
    const QStringList& days = style.shortDayNames ? style.names.shortDays : style.names.longDays;
    style.dayFont = fit(style.dayFont, days, slot - 3, row * 0.5, 0.7);
    return style;
}

void YearChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const YearChartGeometry geometry = geometryForSize();
    const YearChartStyle style = paintedStyle(geometry);
    YearChartPainter(style, geometry, m_year)
        .paint(painter, size(), m_days, &m_selection, m_singleMonthNumber);
}

void YearChart::mousePressEvent(QMouseEvent* event)
{
    const ChartDay day = cellAtPoint(event->position().toPoint());
    const bool left = event->buttons().testFlag(Qt::LeftButton);
    const bool right = event->buttons().testFlag(Qt::RightButton);
    // A left press is handled when cells can be selected, a right press only on a day outside the
    // selection. A right press on a selected day goes to the base class, so a selection of several
    // days survives it.
    if (!((m_selectCell && left) || (right && !day.isNull() && !m_selection.contains(day)))) {
        QWidget::mousePressEvent(event);
        return;
    }
    if (focusPolicy() & Qt::ClickFocus)
        setFocus(Qt::MouseFocusReason);
    // A press beside the days takes the focus but leaves the selection alone.
    if (day.isNull())
        return;
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // With Shift or Ctrl the day is switched in or out of the selection, and the footnote check
    // below is not reached.
    if (m_selectMulti && (modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
        m_selection.toggle(day);
        update();
        emit daySelected(day);
        return;
    }
    m_selection.selectAlone(day);
    update();
    emit daySelected(day);
    const QRect rect = dayRect(day.month, day.day);
    // footnoteClick follows daySelected, so its handler finds the day already selected.
    if (m_days.at(day).footnote && m_selection.size() == 1 &&
        geometryForSize().hitsFootnoteMark(event->position().toPoint(), rect))
        emit footnoteClick(day.month, day.day);
}

void YearChart::mouseMoveEvent(QMouseEvent* event)
{
    const ChartDay day = cellAtPoint(event->position().toPoint());
    emit dayHovered(day);
    if (!event->buttons().testFlag(Qt::LeftButton) || !m_selectMulti || day.isNull())
        return;
    // A drag extends only along the row of the month it began in. Over another month the range
    // stays as it was, and the second test saves a repaint while the pointer remains within one
    // day.
    if (day.month == m_selection.anchor().month && day.day != m_selection.end().day) {
        m_selection.extendTo(day.day);
        update();
    }
}

void YearChart::keyPressEvent(QKeyEvent* event)
{
    if (m_selection.isEmpty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool extend =
        m_selectMulti && (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
    switch (event->key()) {
    case Qt::Key_Left:
        m_selection.moveHorizontally(m_year, -1, extend);
        break;
    case Qt::Key_Right:
        m_selection.moveHorizontally(m_year, 1, extend);
        break;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int step = event->key() == Qt::Key_Up ? -1 : 1;
        if (m_singleMonth) {
            // January and December are the ends: going up from 1 or down from 12 keeps the month,
            // and the selection is then left unchanged.
            const int month = qBound(1, m_singleMonthNumber + step, 12);
            if (month != m_singleMonthNumber) {
                // Copied before showMonth(), whose signal may lead a handler to change the
                // selection.
                const ChartDay anchor = m_selection.anchor();
                showMonth(month);
                // The day is limited to the length of the new month: from 31 January, Down selects
                // 28 February, or 29 in a leap year.
                m_selection.selectAlone({month, qBound(1, anchor.day, daysInMonth(m_year, month))});
            }
        } else {
            m_selection.moveVertically(m_year, step);
        }
        break;
    }
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void YearChart::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
    // Arrow keys move the selection on press, but daySelected waits for the release. Holding a key
    // down thus gives one signal at the end, because the releases made by auto-repeat are skipped.
    if (!m_selection.isEmpty() && !event->isAutoRepeat())
        emit daySelected(m_selection.entry(1));
}

void YearChart::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // A null day tells listeners that the pointer is no longer over the chart.
    emit dayHovered({});
}

} // namespace Velstrom
