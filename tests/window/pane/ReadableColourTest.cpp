// Colours moved in lightness until they can be read on a background.
#include <QColor>

#include <gtest/gtest.h>

#include "support/TextContrast.h"
#include "window/pane/ReadableColour.h"

namespace quillon::test {
namespace {

TEST(ReadableColour, ContrastIsWcagsRatio) {
    const QColor white(255, 255, 255), black(0, 0, 0);
    EXPECT_DOUBLE_EQ(ContrastRatio(black, white), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(white, black), 21.0);
    EXPECT_DOUBLE_EQ(ContrastRatio(QColor(0x3d, 0x3d, 0x3d), QColor(0x3d, 0x3d, 0x3d)), 1.0);
    for (const QColor& colour : {QColor(118, 118, 118), QColor(30, 63, 130), QColor(200, 40, 10)})
        EXPECT_NEAR(ContrastRatio(colour, white), TextContrast(colour, white), 1e-9)
            << colour.name().toStdString();
}

TEST(ReadableColour, MovesOnlyTheLightnessAndOnlyAsFarAsNeeded) {
    const struct {
        const char* what;
        QColor colour, background;
        bool kept;  // already readable there
    } cases[] = {
        {"dark blue on white", QColor::fromHsl(220, 160, 80), QColor(255, 255, 255), true},
        {"light blue on mid-grey", QColor::fromHsl(220, 160, 170), QColor(0x3d, 0x3d, 0x3d), false},
        {"pale grey on white", QColor(190, 190, 190), QColor(255, 255, 255), false},
        {"dark grey on black", QColor(60, 60, 60), QColor(0, 0, 0), false},
        {"light red on a light grey", QColor::fromHsl(10, 160, 170), QColor(200, 200, 200), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QColor readable = ReadableOn(c.colour, c.background);
        EXPECT_GE(TextContrast(readable, c.background), 4.5) << readable.name().toStdString();
        if (c.kept) {
            EXPECT_EQ(readable, c.colour);
            continue;
        }
        EXPECT_EQ(readable.hslHue(), c.colour.hslHue());
        EXPECT_EQ(readable.hslSaturation(), c.colour.hslSaturation());
        // One step of lightness less would not do.
        const int step = readable.lightness() > c.colour.lightness() ? -1 : 1;
        const QColor less = QColor::fromHsl(readable.hslHue(), readable.hslSaturation(),
                                            readable.lightness() + step);
        EXPECT_LT(TextContrast(less, c.background), 4.5) << readable.name().toStdString();
    }
}

TEST(ReadableColour, AColourLighterThanAMidGreyGoesDarkWhereNoLightOneReads) {
    // White on #777777 is 4.48:1: no light colour reads there, a dark one does.
    const QColor grey(0x77, 0x77, 0x77);
    const QColor light = QColor::fromHsl(60, 200, 200);
    const QColor readable = ReadableOn(light, grey);
    EXPECT_GE(TextContrast(readable, grey), 4.5) << readable.name().toStdString();
    EXPECT_LT(readable.lightness(), grey.lightness());
}

}  // namespace
}  // namespace quillon::test
