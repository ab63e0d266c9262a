/*
 * Converts between stored colour numbers and screen colours, and picks text colours that can be
 * read on a fill. Both choices of text colour rest on the contrast ratio, which in turn compares
 * luminances.
 */
#include "storedcolour.h"

#include <algorithm>
#include <cmath>

namespace Velstrom {

QColor storedColour(const StoredColour& colour)
{
    return colour.isSet() ? QColor::fromRgb(colour.rgb()) : QColor();
}

int toStoredColour(const QColor& colour)
{
    // Red sits in the lowest byte: red 255, green 128, blue 0 gives 255 + 32768 = 33023.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

double relativeLuminance(const QColor& colour)
{
    auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The lighter colour is always on top, so argument order doesn't matter. White and black give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor textColourOn(const QColor& fill)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return contrastRatio(black, fill) >= contrastRatio(white, fill) ? black : white;
}

QColor readableOn(const QColor& text, const QColor& background)
{
    constexpr double kEnough = 3.0;
    if (!text.isValid() || !background.isValid() || contrastRatio(text, background) >= kEnough)
        return text;
    const QColor target = textColourOn(background);
    // The smallest step towards black or white that reads, so the colour stays recognisable.
    for (int step = 1; step <= 10; ++step) {
        // Step 3 moves each channel 30% of the way, so a red of 1.0 heading for black becomes 0.7.
        const double t = step / 10.0;
        const QColor mixed =
            QColor::fromRgbF(float(text.redF() + (target.redF() - text.redF()) * t),
                             float(text.greenF() + (target.greenF() - text.greenF()) * t),
                             float(text.blueF() + (target.blueF() - text.blueF()) * t));
        if (contrastRatio(mixed, background) >= kEnough)
            return mixed;
    }
    return target;
}

} // namespace Velstrom
