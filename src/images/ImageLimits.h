#pragma once

#include <cstddef>
#include <cstdint>

namespace quillon {

// What to unpack at most: a few times the largest real disk image. More is a
// message, not an exhausted machine.
inline constexpr std::uint64_t MaxEntryBytes = 16u << 20;     // one member or image
inline constexpr std::uint64_t MaxUnpackedBytes = 64u << 20;  // one image with all it holds
inline constexpr int MaxImageNesting = 4;                     // archives inside archives
// A 720 KB disk holds at most some 23 000 entries in its directories; no image
// lists more members than that, nor one with all it holds more than twice as
// many.
inline constexpr std::size_t MaxMembers = 32768;
inline constexpr std::size_t MaxListedMembers = 2 * MaxMembers;

}  // namespace quillon
