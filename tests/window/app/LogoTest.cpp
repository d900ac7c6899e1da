#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QtEndian>

#include "window/WindowFixture.h"
#include "window/app/Dialogs.h"
#include "window/app/LogoCanvas.h"

namespace quillon::test {
namespace {

constexpr QRgb Ink = qRgb(41, 41, 41);
constexpr QRgb Paper = qRgb(236, 233, 216);

template <typename T>
T Field(const QByteArray& bytes, int offset) {
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

TEST(Logo, IsABuiltIn24BitUncompressedBmp) {
    QFile file(QStringLiteral(":/Media/MSX.bmp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_EQ(bytes.size(), 5154);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(Field<quint32>(bytes, 2), 5154u);  // file size
    EXPECT_EQ(Field<quint32>(bytes, 10), 54u);   // pixels after the 54-byte header
    EXPECT_EQ(Field<qint32>(bytes, 18), 68);     // width
    EXPECT_EQ(Field<qint32>(bytes, 22), 25);     // height, rows bottom-up
    EXPECT_EQ(Field<quint16>(bytes, 28), 24);    // bits per pixel
    EXPECT_EQ(Field<quint32>(bytes, 30), 0u);    // no compression
}

TEST(Logo, HoldsOnlyInkOnPaper) {
    const QImage image(QStringLiteral(":/Media/MSX.bmp"));
    ASSERT_EQ(image.size(), QSize(68, 25));
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            ASSERT_TRUE(pixel == Ink || pixel == Paper) << x << ", " << y;
            ink += pixel == Ink;
        }
    EXPECT_GT(ink, 200) << "three letters";
    EXPECT_EQ(image.pixel(0, 0), Paper);
}

using LogoCanvasTest = WindowTest;

TEST_F(LogoCanvasTest, PaintsThePictureAndClearsTheStripBesideIt) {
    Start();
    auto* canvas = Get<LogoCanvas>("LogoCanvas");
    const QImage shown = canvas->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(72, 28));
    const QImage picture(QStringLiteral(":/Media/MSX.bmp"));
    ASSERT_EQ(picture.size(), QSize(68, 25));
    for (int y = 0; y < 28; ++y)
        for (int x = 0; x < 72; ++x) {
            const QRgb expected = x < 68 && y < 25 ? picture.pixel(x, y) : Paper;
            ASSERT_EQ(shown.pixel(x, y), expected) << x << ", " << y;
        }
}

TEST(FileFilters, MatchTheExtensionInAnyLetterCase) {
    const QString filter =
        AnyCaseFilter(QStringLiteral("MSX-BASIC TOKEN File (.BAS)"), QStringLiteral("bas"));
    ASSERT_TRUE(filter.startsWith(QStringLiteral("MSX-BASIC TOKEN File (.BAS) (")));
    const QStringList patterns = filter.section(u'(', 2).chopped(1).split(u' ');
    // The save dialog puts the first pattern's suffix on the name it proposes.
    EXPECT_EQ(patterns.first(), "*.BAS");
    const auto matches = [&patterns](const char* name) {
        for (const QString& pattern : patterns)
            if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                    .match(QLatin1String(name))
                    .hasMatch())
                return true;
        return false;
    };
    for (const char* name : {"GAME.BAS", "game.bas", "Game.Bas", "a.bAS"})
        EXPECT_TRUE(matches(name)) << name;
    for (const char* name : {"GAME.BAK", "GAME.BASX", "GAMEBAS", "GAME.ASC"})
        EXPECT_FALSE(matches(name)) << name;
}

}  // namespace
}  // namespace quillon::test
