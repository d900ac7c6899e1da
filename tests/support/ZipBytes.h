#pragma once

// A .zip built byte by byte, its entries stored (not compressed): names
// exactly as given, with or without the flag that says they are UTF-8, and
// as many entries as a test needs, made in memory at once.

#include <cstdint>
#include <string>
#include <vector>

namespace quillon::test {

struct ZipEntry {
    std::string name;
    std::string bytes;
    bool utf8 = false;  // general purpose flag bit 11: the name is UTF-8
};

inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<std::uint8_t>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

inline std::string StoredZip(const std::vector<ZipEntry>& entries) {
    const auto put = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string local, central;
    for (const ZipEntry& e : entries) {
        const std::uint32_t offset = static_cast<std::uint32_t>(local.size());
        const std::uint32_t crc = Crc32(e.bytes);
        const auto size = static_cast<std::uint32_t>(e.bytes.size());
        const auto nameSize = static_cast<std::uint32_t>(e.name.size());
        const std::uint32_t flags = e.utf8 ? 0x0800 : 0;
        put(local, 0x04034B50, 4);
        put(local, 20, 2);  // version needed
        put(local, flags, 2);
        put(local, 0, 2);  // stored
        put(local, 0, 4);  // time and date
        put(local, crc, 4);
        put(local, size, 4);
        put(local, size, 4);
        put(local, nameSize, 2);
        put(local, 0, 2);  // no extra field
        local += e.name + e.bytes;
        put(central, 0x02014B50, 4);
        put(central, 20, 2);  // made by MS-DOS: no Unix mode, a regular file by its name
        put(central, 20, 2);
        put(central, flags, 2);
        put(central, 0, 2);
        put(central, 0, 4);
        put(central, crc, 4);
        put(central, size, 4);
        put(central, size, 4);
        put(central, nameSize, 2);
        put(central, 0, 2);  // extra
        put(central, 0, 2);  // comment
        put(central, 0, 2);  // disk
        put(central, 0, 2);  // internal attributes
        put(central, 0, 4);  // external attributes
        put(central, offset, 4);
        central += e.name;
    }
    std::string zip = local + central;
    put(zip, 0x06054B50, 4);
    put(zip, 0, 4);  // this disk, the directory's disk
    put(zip, static_cast<std::uint32_t>(entries.size()), 2);
    put(zip, static_cast<std::uint32_t>(entries.size()), 2);
    put(zip, static_cast<std::uint32_t>(central.size()), 4);
    put(zip, static_cast<std::uint32_t>(local.size()), 4);
    put(zip, 0, 2);  // comment
    return zip;
}

}  // namespace quillon::test
