#pragma once

#include "planner/yearchartdays.h"

#include <QList>
#include <QRect>
#include <QWidget>

namespace Velstrom {

// The legend under the year chart: a colour swatch and the name of each standard day the
// department shows on its legend, laid out in lines that wrap at the bar's width, the block of
// lines centred in the bar. The bar is as high as its lines need.
class PlannerLegendBar : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kSwatch = 15;

    explicit PlannerLegendBar(QWidget* parent = nullptr);

    void setEntries(const QList<LegendEntry>& entries);
    const QList<LegendEntry>& entries() const { return m_entries; }

    struct Item
    {
        QRect swatch;
        QRect label;
    };
    // Where each entry goes for a bar of `width`, before centring, and the height it needs.
    QList<Item> layoutFor(int width, int* height = nullptr, int* usedWidth = nullptr) const;
    // The swatches and labels as painted now, centred.
    QList<Item> items() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    QList<LegendEntry> m_entries;
};

} // namespace Velstrom
