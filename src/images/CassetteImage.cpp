#include "CassetteImage.h"

#include <optional>

#include "shared/ProgramKind.h"

namespace quillon::images {

namespace {

constexpr std::size_t HeaderBytes = CassetteHeaderBytes;
constexpr std::size_t AsciiBlockBytes = CassetteAsciiBlockBytes;
constexpr std::uint8_t TokenizedType = CassetteTokenized, BinaryType = CassetteBinary;

// A header exactly as CSAVE, SAVE and BSAVE write it: where data was
// expected, it means the file before it was cut short.
bool IsBareHeader(std::string_view block) {
    return block.size() == HeaderBytes && CassetteHeaderType(block).has_value();
}

std::string Num(std::size_t n) {
    return std::to_string(n);
}

}  // namespace

std::vector<std::size_t> CassetteBlockStarts(std::string_view bytes) {
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at + CassetteMarker.size() <= bytes.size(); at += 8)
        if (bytes.substr(at, CassetteMarker.size()) == CassetteMarker) starts.push_back(at);
    return starts;
}

std::optional<std::uint8_t> CassetteHeaderType(std::string_view block) {
    if (block.size() < CassetteHeaderBytes) return std::nullopt;
    const auto type = static_cast<std::uint8_t>(block[0]);
    if (type != CassetteTokenized && type != CassetteAscii && type != CassetteBinary)
        return std::nullopt;
    for (std::size_t i = 1; i < 10; ++i)
        if (static_cast<std::uint8_t>(block[i]) != type) return std::nullopt;
    return type;
}

CassetteImage::CassetteImage(std::string_view bytes) {
    const std::vector<std::size_t> starts = CassetteBlockStarts(bytes);
    if (starts.empty()) {
        error_ = "no cassette block marker (1F A6 DE BA CC 13 7D 74) in the image";
        return;
    }
    if (starts.front() != 0)
        notices_.push_back(Num(starts.front()) + " bytes before the first block are not read");
    std::vector<std::string_view> blocks;
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t from = starts[k] + CassetteMarker.size();
        const std::size_t to = k + 1 < starts.size() ? starts[k + 1] : bytes.size();
        blocks.push_back(bytes.substr(from, to - from));
    }

    for (std::size_t i = 0; i < blocks.size() && !Full();) {
        const std::string_view block = blocks[i++];
        const std::optional<std::uint8_t> type = CassetteHeaderType(block);
        ImageMember member;
        if (!type) {
            member.name = "BLOCK";
            member.kind = KindOfContent(block);
            member.size = static_cast<std::int64_t>(block.size());
            AddStored(std::move(member), std::string(block));
            continue;
        }
        std::string name(block.substr(10, 6));
        name.erase(name.find_last_not_of(std::string_view(" \0", 2)) + 1);
        member.name = name;
        std::string content;
        if (*type == TokenizedType || *type == BinaryType) {
            if (i == blocks.size() || IsBareHeader(blocks[i])) {
                member.problem = std::string("its data block is missing: the ") +
                                 (i == blocks.size() ? "image ends" : "next file starts") +
                                 " after its header";
            } else if (*type == TokenizedType) {
                // The tape keeps the program without the 0xFF that a file starts with.
                content = static_cast<char>(TokenizedFileMark) + std::string(blocks[i++]);
            } else {
                member.size = static_cast<std::int64_t>(blocks[i++].size());
                member.kind = MemberKind::Binary;
                member.opens = false;
                member.problem = NotAProgramReason(member.kind);
            }
        } else {
            std::size_t count = 0;
            bool ended = false;
            while (i < blocks.size() && !IsBareHeader(blocks[i])) {
                const std::string_view data = blocks[i++].substr(0, AsciiBlockBytes);
                ++count;
                const std::size_t mark = data.find('\x1A');
                if (mark != std::string_view::npos) {
                    content.append(data.substr(0, mark));
                    ended = true;
                    break;
                }
                if (data.size() < AsciiBlockBytes) {
                    member.problem = "its data block " + Num(count) + " is truncated (" +
                                     Num(data.size()) + " of 256 bytes)";
                    break;
                }
                content.append(data);
            }
            if (!ended && member.problem.empty())
                member.problem =
                    "it has no end mark (0x1A): the " +
                    std::string(i == blocks.size() ? "image ends" : "next file starts") +
                    " after " + Num(count) + (count == 1 ? " data block" : " data blocks");
        }
        if (!member.problem.empty() && member.kind != MemberKind::Binary) {
            member.kind = MemberKind::Damaged;
            member.opens = false;
            member.size = static_cast<std::int64_t>(content.size());
            content.clear();
        } else if (member.opens) {
            member.kind = KindOfContent(content);
            member.size = static_cast<std::int64_t>(content.size());
        }
        AddStored(std::move(member), std::move(content));
    }
}

}  // namespace quillon::images
