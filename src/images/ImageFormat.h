#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace quillon {

enum class ImageFormat { None, Disk, Cassette, Zip, Gzip };

// The image format by content (a FAT12 boot sector, the cassette marker, the
// zip or gzip magic), else by name (.dsk, .cas, .zip, .gz in any case). A
// file that starts with 0xFF is a tokenized program whatever its name.
// fullSize is the size of the whole file when bytes is only its start.
ImageFormat ImageFormatOf(std::string_view name, std::string_view bytes,
                          std::optional<std::uint64_t> fullSize = std::nullopt);

}  // namespace quillon
