#pragma once

#include "planner/chartselection.h"
#include "planner/yearchartdays.h"
#include "yearchartgeometry.h"
#include "yearchartstyle.h"

#include <QWidget>

#include <array>
#include <functional>

namespace Velstrom {

// The year chart control: one year as twelve month rows under a header of weekday names, each
// day in the slot of its weekday (see YearChartGeometry). It keeps a colour, a tag and a
// footnote mark per day and a selection of days, lets the user select with mouse and keys, asks
// before a day's colour changes and says so after. It knows nothing of the database: its owner
// fills the days and reads them. It lays itself out over whatever size it is given.
class YearChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kDefaultWidth = 557;
    static constexpr int kDefaultHeight = 274;

    explicit YearChart(QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(kDefaultWidth, kDefaultHeight); }

    // The days
    const YearChartDays& days() const { return m_days; }
    void setDays(const YearChartDays& days);
    ChartCell cell(int month, int day) const { return m_days.at(month, day); }
    void setCell(int month, int day, const ChartCell& cell) { m_days.set(month, day, cell); }
    void clearAllCells() { m_days.clear(); }
    void repaintDates() { update(); }
    // The legend the printed chart shows (15 entries at most; an empty name ends it).
    const QList<LegendEntry>& legend() const { return m_legend; }
    void setLegend(const QList<LegendEntry>& legend);

    // Every selected day whose colour differs takes colour and tag, unless beforeCellChange
    // cancels it; afterCellChange follows each change.
    void setSelectedColor(int colour, qint64 tag);
    void clearSelected() { setSelectedColor(0, 0); }
    void markSelectedFootnotes(bool on);
    std::function<bool(int month, int day, int fromColour, int toColour)> beforeCellChange;

    // The selection
    const ChartSelection& selection() const { return m_selection; }
    ChartDay selectedCell(int index) const { return m_selection.entry(index); }
    bool isCellSelected(int month, int day) const { return m_selection.contains({month, day}); }
    void selectCellAt(int month, int day, bool add);
    // The day alone, as a click selects it.
    void selectDay(const ChartDay& day);
    ChartDay cellAtPoint(const QPoint& point) const;
    // Where a day is drawn, for a test or a tool tip.
    QRect dayRect(int month, int day) const;

    // Calendar rules
    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    static int firstColumnOfMonth(int year, int month);

    // Properties
    int year() const { return m_year; }
    void setYear(int year);
    bool singleMonth() const { return m_singleMonth; }
    void setSingleMonth(bool on);
    int singleMonthNumber() const { return m_singleMonthNumber; }
    void setSingleMonthNumber(int month);
    int monthWidth() const { return m_monthWidth; }
    void setMonthWidth(int width);
    bool autoPadWidth() const { return m_autoPadWidth; }
    void setAutoPadWidth(bool on);
    bool localLanguage() const { return m_localLanguage; }
    void setLocalLanguage(bool on);
    bool selectCell() const { return m_selectCell; }
    void setSelectCell(bool on) { m_selectCell = on; }
    bool selectMulti() const { return m_selectMulti; }
    void setSelectMulti(bool on) { m_selectMulti = on; }
    QString weekendDays() const { return m_style.weekendSlots.text(); }
    void setWeekendDays(const QString& text);
    // The colour ColorHigh1..4 keep for their owner; the chart does not draw them.
    QColor colorHigh(int index) const;
    void setColorHigh(int index, const QColor& colour);
    // Colours, fonts, names, grid, weekend settings.
    const YearChartStyle& style() const { return m_style; }
    void setStyle(const YearChartStyle& style);
    // The fonts follow the size of the cells (see paintedStyle); off, they keep their sizes.
    bool fontsFollowSize() const { return m_fontsFollowSize; }
    void setFontsFollowSize(bool on);

    YearChartGeometry geometryForSize() const;

signals:
    void afterCellChange(int month, int day, int colour);
    // The footnote mark of the only selected day was clicked.
    void footnoteClick(int month, int day);
    // The day under the mouse (a null day outside the days), for a status line.
    void dayHovered(const ChartDay& day);
    // A click or a key changed the selection; `day` is the day it was made on.
    void daySelected(const ChartDay& day);
    void singleMonthChanged(int month);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    YearChartStyle paintedStyle(const YearChartGeometry& geometry) const;
    void showMonth(int month);

    YearChartDays m_days;
    QList<LegendEntry> m_legend;
    ChartSelection m_selection;
    YearChartStyle m_style;
    std::array<QColor, 4> m_colorHigh;
    int m_year;
    bool m_singleMonth = false;
    int m_singleMonthNumber = 1;
    int m_monthWidth = 75;
    bool m_autoPadWidth = true;
    bool m_localLanguage = true;
    bool m_selectCell = true;
    bool m_selectMulti = true;
    bool m_fontsFollowSize = true;
};

} // namespace Velstrom
