#pragma once

#include <QColor>

namespace quillon {

// The contrast that text needs to be read against its background (WCAG 2's
// AA level for ordinary text).
constexpr double ReadableContrast = 4.5;

// WCAG 2's relative luminance of colour, 0 (black) to 1 (white), and the
// contrast ratio of two colours, 1 (the same) to 21 (black on white).
double RelativeLuminance(const QColor& colour);
double ContrastRatio(const QColor& a, const QColor& b);

// colour, or where it is not readable on background the colour of the same
// hue and saturation nearest to it in lightness that is: darker on a light
// background, lighter on a dark one (or the other way round, when only that
// reaches the contrast). Black or white where no lightness does.
QColor ReadableOn(const QColor& colour, const QColor& background);

}  // namespace quillon
