#include "BlankDisk.h"

namespace quillon::imagewrite {

namespace {

constexpr std::size_t SectorBytes = 512;

// The parameters FORMAT writes, the same the disk ROM holds for these media
// bytes (its drive parameter block, MEDIA F9: FAT at sector 1, 2 FATs of 3
// sectors, 112 root entries, data from sector 14, 2 sectors a cluster; F8:
// FATs of 2 sectors, data from sector 12; see "DiskRom variabelen", Ramon
// van der Winkel, 1990, msxarchive.nl .../msx2.com/sources/diskvar2.txt).
struct Format {
    std::uint8_t media;
    std::uint16_t totalSectors;
    std::uint8_t fatSectors;
    std::uint8_t heads;
};
constexpr Format Formats[] = {
    {0xF9, 1440, 3, 2},
    {0xF8, 720, 2, 1},
};
constexpr std::uint8_t ClusterSectors = 2, Fats = 2, SectorsPerTrack = 9;
constexpr std::uint16_t RootEntries = 112;

void PutWord(std::string& bytes, std::size_t at, unsigned value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

}  // namespace

std::string BlankDisk(BlankDiskSize size, std::uint32_t serial) {
    const Format& f = Formats[size == BlankDiskSize::Kb720 ? 0 : 1];
    std::string disk(f.totalSectors * SectorBytes, '\0');
    // The disk ROM copies the first 256 bytes of the boot sector to 0xC000
    // and, when the first byte is 0xEB or 0xE9, calls 0xC01E; when that
    // returns, Disk BASIC starts, and runs AUTOEXEC.BAS if the disk has one
    // (retrocomputing.stackexchange.com/questions/31485; A. Henseler on the
    // MSX mailing list, 1997: "only one half of the bootsector (offset
    // 0-FFh) is copied to C000h before C01Eh is called"). MSX-DOS's own boot
    // program goes on to load MSXDOS.SYS, which is not Quillon's to ship:
    // this one is RET, and the disk boots into BASIC.
    disk[0] = '\xEB';  // JMP short, as MSX-DOS writes it: EB FE 90
    disk[1] = '\xFE';
    disk[2] = '\x90';
    disk.replace(3, 8, "QUILLON ");
    PutWord(disk, 0x0B, SectorBytes);
    disk[0x0D] = static_cast<char>(ClusterSectors);
    PutWord(disk, 0x0E, 1);  // reserved sectors: the boot sector
    disk[0x10] = static_cast<char>(Fats);
    PutWord(disk, 0x11, RootEntries);
    PutWord(disk, 0x13, f.totalSectors);
    disk[0x15] = static_cast<char>(f.media);
    PutWord(disk, 0x16, f.fatSectors);
    PutWord(disk, 0x18, SectorsPerTrack);
    PutWord(disk, 0x1A, f.heads);
    PutWord(disk, 0x1C, 0);  // hidden sectors
    disk[0x1E] = '\xC9';     // RET, at 0xC01E
    // The rest is never run: there, after the RET, the extended parameters
    // that MS-DOS 4 and later put at 0x24, which tools on other systems
    // (dosfstools, mtools) take the volume's serial number and label from.
    disk[0x26] = '\x29';
    PutWord(disk, 0x27, serial & 0xFFFF);
    PutWord(disk, 0x29, serial >> 16);
    disk.replace(0x2B, 11, "NO NAME    ");
    disk.replace(0x36, 8, "FAT12   ");
    // Each FAT starts with the media byte and 0xFF 0xFF: clusters 0 and 1,
    // which hold no data. The disk ROM tells the disk's kind by that byte.
    for (std::size_t fat = 0; fat < Fats; ++fat) {
        const std::size_t at = SectorBytes * (1 + fat * f.fatSectors);
        disk[at] = static_cast<char>(f.media);
        disk[at + 1] = '\xFF';
        disk[at + 2] = '\xFF';
    }
    return disk;
}

}  // namespace quillon::imagewrite
