#pragma once

#include <array>

namespace quillon::charset_tables {

// One set: the Unicode scalar each video code 0x00-0xFF is drawn as, 0 when
// the code has none.
using VideoTable = std::array<char32_t, 256>;

extern const VideoTable International;
extern const VideoTable Japanese;
extern const VideoTable Korean;
extern const VideoTable Russian;
extern const VideoTable Brazilian;
extern const VideoTable BrazilianXp800;
extern const VideoTable BrazilianHotbit11;
extern const VideoTable Polish;

}  // namespace quillon::charset_tables
