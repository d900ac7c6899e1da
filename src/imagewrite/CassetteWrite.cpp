#include "CassetteWrite.h"

#include "images/CassetteImage.h"
#include "images/MemberNames.h"
#include "shared/ProgramKind.h"

namespace quillon::imagewrite {

namespace {

constexpr std::size_t NameBytes = 6;
constexpr char EndOfText = '\x1A';

// Zeros up to the next multiple of 8, then the marker and bytes.
void AppendBlock(std::string& tape, std::string_view bytes) {
    tape.append((8 - tape.size() % 8) % 8, '\0');
    tape.append(images::CassetteMarker);
    tape.append(bytes);
}

std::string Header(std::uint8_t type, std::string_view name) {
    std::string header(10, static_cast<char>(type));
    header.append(name);
    header.append(NameBytes - name.size(), ' ');
    return header;
}

// The name a header block holds, as the reader lists it.
std::string HeaderName(std::string_view block) {
    std::string name(block.substr(10, NameBytes));
    name.erase(name.find_last_not_of(std::string_view(" \0", 2)) + 1);
    return name;
}

}  // namespace

std::string CassetteNameProblem(std::string_view name) {
    const std::string quoted = "\"" + PrintableName(name) + "\"";
    if (name.empty()) return "a cassette file needs a name";
    if (name.size() > NameBytes)
        return "the name " + quoted + " is longer than the 6 characters a cassette holds";
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return "the name " + quoted + " holds a control character";
    if (name.back() == ' ') return "the name " + quoted + " ends in a blank, which the tape drops";
    return "";
}

CassetteWrite::CassetteWrite(std::string& image) : image_(image) {
    if (image.empty()) return;
    const images::CassetteImage reader(image);
    if (!reader.Error().empty()) {
        refusal_ = reader.Error();
        return;
    }
    if (const ImageMember* damaged = reader.FirstDamaged())
        refusal_ = damaged->name + " on the tape is damaged (" + damaged->problem +
                   "): a file added after it could be read as part of it";
}

CassetteWrite::Extent CassetteWrite::Find(std::string_view name) const {
    const std::vector<std::size_t> starts = images::CassetteBlockStarts(image_);
    const auto block = [&](std::size_t k) {
        const std::size_t from = starts[k] + images::CassetteMarker.size();
        const std::size_t to = k + 1 < starts.size() ? starts[k + 1] : image_.size();
        return std::string_view(image_).substr(from, to - from);
    };
    const auto bare = [&](std::size_t k) {
        return block(k).size() == images::CassetteHeaderBytes &&
               images::CassetteHeaderType(block(k)).has_value();
    };
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::optional<std::uint8_t> type = images::CassetteHeaderType(block(k));
        if (!type || !SameMemberName(HeaderName(block(k)), name)) continue;
        // Its data as the reader takes it: one block, or the 256-byte blocks
        // up to the one that holds the end mark.
        std::size_t last = k;
        if (*type != images::CassetteAscii) {
            if (k + 1 < starts.size() && !bare(k + 1)) last = k + 1;
        } else {
            while (last + 1 < starts.size() && !bare(last + 1)) {
                ++last;
                if (block(last).substr(0, images::CassetteAsciiBlockBytes).find(EndOfText) !=
                    std::string_view::npos)
                    break;
            }
        }
        return {starts[k], last + 1 < starts.size() ? starts[last + 1] : image_.size()};
    }
    return {image_.size(), image_.size()};
}

std::string CassetteWrite::Put(std::string_view name, std::string_view bytes) {
    if (!refusal_.empty()) return refusal_;
    if (std::string problem = CassetteNameProblem(name); !problem.empty()) return problem;
    std::string blocks;
    if (StartsAsTokenized(bytes)) {
        AppendBlock(blocks, Header(images::CassetteTokenized, name));
        // CSAVE writes the program as it lies in memory, after the 0xFF
        // that only a file starts with, and seven zeros after it.
        AppendBlock(blocks, std::string(bytes.substr(1)) + std::string(7, '\0'));
    } else if (!bytes.empty() && static_cast<unsigned char>(bytes[0]) == BinaryFileMark) {
        return "a binary file (BSAVE's 0xFE first): only BASIC programs are written to a "
               "cassette";
    } else {
        // The end mark that SAVE "X",A puts after a listing is the tape's own.
        if (!bytes.empty() && bytes.back() == EndOfText) bytes.remove_suffix(1);
        if (const std::size_t mark = bytes.find(EndOfText); mark != std::string_view::npos)
            return "the listing holds the byte 26 at " + std::to_string(mark) +
                   ", which ends a listing on tape before its end";
        AppendBlock(blocks, Header(images::CassetteAscii, name));
        std::string rest = std::string(bytes) + EndOfText;
        for (std::size_t at = 0; at < rest.size(); at += images::CassetteAsciiBlockBytes) {
            std::string block = rest.substr(at, images::CassetteAsciiBlockBytes);
            block.resize(images::CassetteAsciiBlockBytes, EndOfText);
            AppendBlock(blocks, block);
        }
    }
    blocks.append((8 - blocks.size() % 8) % 8, '\0');
    const Extent old = Find(name);
    if (old.from == old.to) {
        // After the last block, at the next multiple of 8.
        image_.append((8 - image_.size() % 8) % 8, '\0');
        image_ += blocks;
    } else {
        image_.replace(old.from, old.to - old.from, blocks);
    }
    return "";
}

std::string CassetteWrite::Remove(std::string_view name) {
    if (!refusal_.empty()) return refusal_;
    const Extent old = Find(name);
    if (old.from == old.to) return "there is no file " + PrintableName(name) + " on the tape";
    image_.erase(old.from, old.to - old.from);
    return "";
}

}  // namespace quillon::imagewrite
