#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "decode/BcdNumber.h"
#include "decode/ProgramByteReader.h"
#include "keywords/KeywordModel.h"
#include "listing/ListingBuilder.h"
#include "support/ReferenceScanner.h"

namespace quillon::bench {

// What a load leaves behind: the listing and each entry's reference list, by TokenId.
struct LoadResult {
    std::string listing;
    std::array<std::string, 256> refs;
    int lines = 0;
};

// The straightforward loaders the fast ones are checked against: one byte at
// a time, every name of the search order tried at every position, references
// deduplicated by reading the list's last entry back.
class ReferenceLoaders {
  public:
    ReferenceLoaders() { model_.BuildKeywordTables(); }

    LoadResult Decode(std::string_view bytes) {
        LoadResult result;
        bytes_ = bytes;
        pos_ = 0;
        lastLine_ = -1;
        std::string& out = result.listing;
        if (Byte() != 0xFF) return result;
        while (Word() != 0) {
            const int line = Word();
            ++result.lines;
            out += std::to_string(line) + ' ';
            bool quoted = false, data = false, comment = false;
            int held = -1;
            auto next = [&] {
                const int byte = held >= 0 ? held : Byte();
                held = -1;
                return byte;
            };
            for (int byte = next(); byte != 0; byte = next()) {
                if ((quoted || data) && byte >= 0x0B && byte <= 0x1F) {
                    out += static_cast<char>(byte);
                } else if (byte == 0x0B || byte == 0x0E || byte == 0x1C) {
                    out += std::to_string(Word());
                } else if (byte == 0x0C) {
                    out += Hex(Word());
                } else if (byte == 0x0D) {
                    Word();
                    out += "{Not yet implementated line reference}";
                } else if (byte == 0x0F) {
                    out += std::to_string(Byte());
                } else if (byte == 0x1D || byte == 0x1F) {
                    out += Bcd(byte == 0x1D ? 3 : 7);
                    if (byte == 0x1F) out += '#';
                } else if (byte == 0x22) {
                    quoted = !quoted;
                    out += '"';
                } else if (byte == 0x3A && quoted) {
                    out += ':';  // a string is never tokenized: what follows is text
                } else if (byte == 0x3A) {
                    data = false;
                    const int n = next();
                    if (n == 0xA1) {
                        out += "ELSE";
                    } else if (n == 0x8F) {
                        const int m = next();
                        if (m == 0xE6) {
                            out += '\'';
                        } else {
                            out += ":REM";
                            held = m;
                        }
                        comment = true;
                    } else {
                        out += ':';
                        held = n;
                    }
                } else if (byte >= 0x11 && byte <= 0x1A) {
                    out += static_cast<char>('0' + byte - 0x11);
                } else if (byte < 0x81 || quoted || data) {
                    out += static_cast<char>(byte);
                } else if (byte == 0xFF) {
                    const int code = Byte();
                    if (code < 0x80) return {};  // the generated programs are valid
                    out += model_.FunctionTokens[code - 0x80].name;
                    Record(result, code - 0x80, line);
                } else {
                    out += model_.KeywordTokens[byte - 0x80].name;
                    Record(result, byte, line);
                    if (byte == 0x84) data = true;
                    if (byte == 0x8F) comment = true;
                }
                if (comment) {
                    for (int c = next(); c != 0; c = Byte()) out += static_cast<char>(c);
                    break;
                }
            }
            out += '\n';
        }
        return result;
    }

    LoadResult LoadAscii(std::string_view bytes) {
        LoadResult result;
        lastLine_ = -1;
        std::string line;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (c != '\n' && c != '\0') {
                if (c != '\r') line += c;
                if (i + 1 < bytes.size()) continue;
            }
            if (line != "\x1A") {
                ++result.lines;
                result.listing += line + '\n';
                Scan(result, line);
            }
            line.clear();
        }
        return result;
    }

  private:
    int Byte() { return pos_ < bytes_.size() ? static_cast<unsigned char>(bytes_[pos_++]) : 0; }
    int Word() {
        const int low = Byte();
        return low + 256 * Byte();
    }
    static std::string Hex(int value) {
        static constexpr char Digits[] = "0123456789ABCDEF";
        std::string digits;
        do {
            digits.insert(digits.begin(), Digits[value % 16]);
            value /= 16;
        } while (value != 0);
        return "&H" + digits;
    }
    std::string Bcd(int mantissaBytes) {
        std::string number(bytes_.substr(std::min(pos_, bytes_.size()),
                                         static_cast<std::size_t>(mantissaBytes) + 1));
        pos_ += static_cast<std::size_t>(mantissaBytes) + 1;
        BufferedFile source = BufferedFile::OverBytes(number);
        ProgramByteReader reader(source);
        StringListingArea unused;
        ListingBuilder builder(unused);
        FormatBcdNumber(reader, mantissaBytes, builder);
        return builder.PendingLine;
    }

    void Scan(LoadResult& result, const std::string& text) {
        for (const auto& [tokenId, line] : test::ScanLineByOrder(model_, text))
            Record(result, tokenId, line);
    }

    // Once per keyword and line: the same line twice in a row is one entry.
    void Record(LoadResult& result, int tokenId, int line) {
        std::string& ref = result.refs[static_cast<std::size_t>(tokenId)];
        const std::size_t comma = ref.rfind(',');
        const std::string last = comma == std::string::npos ? ref : ref.substr(comma + 1);
        const bool again = lastLine_ == line && last == std::to_string(line);
        lastLine_ = line;
        if (again) return;
        if (!ref.empty()) ref += ',';
        ref += std::to_string(line);
    }

    KeywordModel model_;
    std::string_view bytes_;
    std::size_t pos_ = 0;
    int lastLine_ = -1;
};

// Where a load's listing first differs from the reference's, or "".
inline std::string ListingDifference(const LoadResult& expected, const std::string& listing) {
    if (listing == expected.listing) return "";
    std::size_t at = 0;
    while (at < listing.size() && at < expected.listing.size() &&
           listing[at] == expected.listing[at])
        ++at;
    return std::string("listing differs at byte ").append(std::to_string(at));
}

// The first difference between a load and the reference, references
// included, or "" when there is none.
inline std::string Difference(const LoadResult& expected, const std::string& listing,
                              const KeywordModel& model) {
    if (std::string difference = ListingDifference(expected, listing); !difference.empty())
        return difference;
    for (int tokenId = 0; tokenId < 256; ++tokenId)
        if (model.Entry(tokenId).ref != expected.refs[static_cast<std::size_t>(tokenId)])
            return "references of TokenId " + std::to_string(tokenId) + " differ";
    return "";
}

}  // namespace quillon::bench
