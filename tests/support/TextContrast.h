#pragma once

#include <QColor>

#include <algorithm>
#include <cmath>

namespace quillon::test {

// WCAG 2's contrast ratio of two colours, worked out here from its
// definition of relative luminance: the tests' own reckoning, whatever the
// viewer reckons.
inline double TextContrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto linear = [](double c) {
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace quillon::test
