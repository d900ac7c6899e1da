#pragma once

#include <QByteArray>
#include <QString>

#include <cctype>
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

// The core's notices and warnings are clauses ("the program ends early, ...");
// the window tells them as sentences.
inline QString Sentence(std::string clause) {
    if (clause.empty()) return QString();
    clause[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(clause[0])));
    return Latin1(clause) + QLatin1Char('.');
}

}  // namespace quillon
