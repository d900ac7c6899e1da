#include "ReadableColour.h"

#include <algorithm>
#include <cmath>

namespace quillon {

namespace {

// An sRGB channel, 0-1, as light.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The first lightness from start in steps of step (+1 or -1) at which colour
// reads on background, or -1 when none up to the end of the scale does.
int ReadableLightness(const QColor& colour, const QColor& background, int start, int step) {
    for (int lightness = start; lightness >= 0 && lightness <= 255; lightness += step) {
        const QColor tried =
            QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), lightness, colour.alpha());
        if (ContrastRatio(tried, background) >= ReadableContrast) return lightness;
    }
    return -1;
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
    const double first = RelativeLuminance(a);
    const double second = RelativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor& colour, const QColor& background) {
    if (ContrastRatio(colour, background) >= ReadableContrast) return colour;
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    // Away from the background first: the way the text itself goes from it.
    const int away = ContrastRatio(white, background) > ContrastRatio(black, background) ? 1 : -1;
    const int start = colour.toHsl().lightness();
    for (const int step : {away, -away}) {
        const int lightness = ReadableLightness(colour, background, start, step);
        if (lightness >= 0)
            return QColor::fromHsl(colour.hslHue(), colour.hslSaturation(), lightness,
                                   colour.alpha());
    }
    return away > 0 ? white : black;
}

}  // namespace quillon
