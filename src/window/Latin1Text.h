#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <string>
#include <string_view>

namespace quillon {

// The window's edge with the core: the core's text is bytes, one char per
// byte 0-255, and each byte is shown as the Latin-1 character of its value.
// Back from the window, a character above U+00FF (which no core text holds)
// becomes '?'.
inline QString Latin1(std::string_view bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

inline std::string Latin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace quillon
