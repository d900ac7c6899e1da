#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "MemberSource.h"

namespace quillon::images {

// The cassette marker: every block of a .CAS image starts with it, at an
// offset that is a multiple of 8.
inline constexpr std::string_view CassetteMarker = "\x1F\xA6\xDE\xBA\xCC\x13\x7D\x74";

// Where each block starts: the offsets of the markers, every multiple of 8
// that holds one.
std::vector<std::size_t> CassetteBlockStarts(std::string_view bytes);
// The type of the file whose header block (after its marker) this is: ten
// bytes of 0xD3 (tokenized), 0xEA (ASCII) or 0xD0 (binary) and a name.
std::optional<std::uint8_t> CassetteHeaderType(std::string_view block);
inline constexpr std::uint8_t CassetteTokenized = 0xD3, CassetteAscii = 0xEA, CassetteBinary = 0xD0;
inline constexpr std::size_t CassetteHeaderBytes = 16;  // ten type bytes and the name
inline constexpr std::size_t CassetteAsciiBlockBytes = 256;

// A .CAS image: a series of blocks. A file is a header block (ten bytes of
// its type and a 6-character name) and its data: one block for a tokenized
// program (0xD3) or a binary file (0xD0), 256-byte blocks up to the one that
// holds 0x1A for an ASCII listing (0xEA). A block without a header before it
// is listed as a member of its own, "BLOCK".
class CassetteImage : public StoredMembers {
  public:
    // bytes must outlive the reader.
    explicit CassetteImage(std::string_view bytes);
};

}  // namespace quillon::images
