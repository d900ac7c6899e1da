#include "MsxFont.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <algorithm>

#include "msxfont/MsxFontFiles.h"
#include "msxfont/MsxGlyphs.h"
#include "settings/Prefs.h"

namespace quillon {

// A Quillon.ini without MsxScale= means the scale the zoom keys reset to.
static_assert(TPrefs{}.MsxScale == DefaultMsxScale);

namespace {

// The family each set's font was registered as; "" when it could not be.
QString FamilyOf(CharacterSet set) {
    static QHash<int, QString> families;
    const int key = static_cast<int>(set);
    if (const auto known = families.constFind(key); known != families.constEnd()) return *known;
    const std::span<const unsigned char> file = MsxFontFile(set);
    // The data is static: the database may keep it without a copy.
    const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()),
                                                    static_cast<qsizetype>(file.size()));
    const int id = file.empty() ? -1 : QFontDatabase::addApplicationFontFromData(data);
    const QStringList registered =
        id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    const QString family = registered.isEmpty() ? QString() : registered.first();
    families.insert(key, family);
    return family;
}

}  // namespace

QFont MsxFont(CharacterSet set, int scale) {
    QFont font(FamilyOf(set));
    font.setPixelSize(8 * std::clamp(scale, MinMsxScale, MaxMsxScale));
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setFixedPitch(true);
    // What the font lacks is drawn by a fixed-pitch family where one has it.
    font.setStyleHint(QFont::TypeWriter, QFont::NoAntialias);
    return font;
}

QString MsxFontNote(CharacterSet set) {
    const MsxGlyphSet glyphs = MsxGlyphs(set);
    if (glyphs.ownFont) return QString();
    QString note = QStringLiteral("%1 has no C-BIOS font: %2 letters where they agree")
                       .arg(QLatin1String(Describe(set).description),
                            QLatin1String(Describe(glyphs.lender).description));
    if (!glyphs.missing.empty()) note += QStringLiteral(", the system font for the rest");
    return note;
}

}  // namespace quillon
