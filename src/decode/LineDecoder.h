#pragma once

// The decoder of one program line; TokenDecoder.cpp runs it line by line.

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "../keywords/KeywordModel.h"
#include "../listing/ListingBuilder.h"
#include "BcdNumber.h"
#include "KeywordSpellings.h"
#include "LineAddresses.h"
#include "LineBuffer.h"
#include "MsxNumberRendering.h"
#include "ProgramReader.h"
#include "TokenDecoder.h"

namespace quillon {

// The tokens that the decoder treats apart from the others: a comment's REM,
// ELSE and the apostrophe, which MSX-BASIC stores behind a colon, and the
// prefix of the function tokens.
inline constexpr int RemToken = 0x8F;
inline constexpr int ElseToken = 0xA1;
inline constexpr int ApostropheToken = 0xE6;
inline constexpr int FunctionPrefix = 0xFF;

// Shown where a line pointer cannot be named by its line. Quillon has always
// written this text, its misspelling included, and listings saved with it
// must read back and compare the same: it stays exactly as it is.
inline constexpr std::string_view UnresolvedPointer = "{Not yet implementated line reference}";

// The bytes that Render appends as their own character and that change no
// state, outside strings and DATA: everything but the end of line, the
// constant prefixes, the digit tokens, the quote, the colon and the keywords.
template <Rendering rendering>
constexpr std::array<bool, 256> PlainInProgramText() {
    std::array<bool, 256> plain{};
    for (int byte = 0x01; byte <= 0x80; ++byte) plain[byte] = true;
    for (int byte = 0x0B; byte <= 0x1F; ++byte) plain[byte] = false;
    // 0x10 and 0x1E lie among the constant prefixes, but MSX-BASIC starts no
    // constant with them: nothing after them is theirs, and each stands for
    // itself like the control bytes below 0x0B.
    plain[0x10] = true;
    plain[0x1E] = true;
    plain[0x1B] = rendering != Rendering::Msx;  // LIST writes MSX-BASIC's 0x1B as "10"
    plain[0x22] = false;
    plain[0x3A] = false;
    return plain;
}

// Inside a string every byte is a character, except the end of line and the
// quote; DATA outside a string also ends at a colon, which the colon rules see.
constexpr std::array<bool, 256> PlainInStringOrData(bool quoted) {
    std::array<bool, 256> plain{};
    plain.fill(true);
    plain[0x00] = false;
    plain[0x22] = false;
    plain[0x3A] = quoted;
    return plain;
}

// What a line is decoded with. references is null where lines are only walked
// through, to learn where each one ends; addresses is null unless pointers
// are to be resolved.
struct LineContext {
    const KeywordModel& keywords;
    KeywordModel* references;
    ListingBuilder& out;
    const LineAddresses* addresses;
    const KeywordSpellings& spellings;
};

// Writes one program line, its number and its body, once its link and number
// have been read; false when the line ended in invalid data. The rendering is
// a template argument so that the viewer's pays nothing for the other.
template <Rendering rendering>
class LineDecoder {
  public:
    LineDecoder(const LineContext& context, ProgramReader& reader, int lineNumber)
        : context_(context),
          out_(context.out),
          reader_(reader),
          line_(lineNumber),
          buffer_(context.out.PendingLine) {}

    bool Run() {
        const bool valid = RunBody();
        buffer_.Flush();
        return valid;
    }

    // Run, and the line ended in the listing: the buffer's bytes go to the
    // listing area at once unless pieces of the line already wait in
    // PendingLine.
    bool RunLine() {
        const bool valid = RunBody();
        out_.EndLine(buffer_.View());
        buffer_.Clear();
        return valid;
    }

  private:
    bool RunBody() {
        StartLine();
        for (;;) {
            if (held_ < 0)
                CopyPlainRun(quoted_ ? PlainInStrings : data_ ? PlainInData : PlainInCode);
            const int byte = NextByte();
            if (byte == 0) return true;
            if (!Render(byte)) return false;
            if (commentTail_) {
                CopyCommentTail();
                return true;
            }
        }
    }

    // The builder, for the pieces that it formats itself.
    ListingBuilder& Out() {
        buffer_.Flush();
        return out_;
    }

    void StartLine() {
        buffer_.PutDecimal(static_cast<std::uint32_t>(line_));
        if constexpr (!msx_) {
            buffer_.Put(' ');
            return;
        }
        // MSX-BASIC's LIST writes no blank after the number of a line that
        // starts with a TAB; the byte is then decoded as the first one.
        held_ = reader_.ReadProgramByte();
        if (held_ != '\t') buffer_.Put(' ');
    }

    // Copies the bytes ahead that stand for themselves in the current state,
    // as far as the block read reaches; the byte after them is decoded.
    void CopyPlainRun(const std::array<bool, 256>& plain) {
        const unsigned char* p = reader_.Ahead();
        const unsigned char* const end = reader_.AheadEnd();
        while (p != end && plain[*p]) {
            if (buffer_.Room() == 0) buffer_.Flush();
            const std::size_t room = std::min(buffer_.Room(), static_cast<std::size_t>(end - p));
            char* to = buffer_.Free();
            std::size_t n = 0;
            while (n < room && plain[p[n]]) {
                to[n] = static_cast<char>(p[n]);
                ++n;
            }
            buffer_.Commit(n);
            p += n;
        }
        reader_.Skip(p);
    }

    int NextByte() {
        if (held_ >= 0) {
            const int byte = held_;
            held_ = -1;
            return byte;
        }
        return reader_.ReadProgramByte();
    }

    // MSX-BASIC never tokenizes a comment: every byte after REM or the
    // apostrophe is the character itself, up to the end of the line.
    void CopyCommentTail() {
        if (held_ >= 0) {
            const int byte = NextByte();
            if (byte == 0) return;
            buffer_.Put(static_cast<char>(byte));
        }
        buffer_.Flush();
        reader_.AppendUpToZero(out_.PendingLine);
    }

    // Decodes one byte that is not a plain character of the state; false on
    // invalid data.
    bool Render(int byte) {
        if (byte == 0x22) {
            quoted_ = !quoted_;
            buffer_.Put('"');
            return true;
        }
        // MSX-BASIC never tokenizes a string: a colon there is a character,
        // and what follows it is the string's next character, not ELSE or REM.
        if (byte == 0x3A && !quoted_) {
            Colon();
            return true;
        }
        // MSX-BASIC stores strings and DATA as typed: a byte that would start
        // a constant or name a keyword elsewhere is a character there and
        // takes no bytes with it, 0xFF included.
        if (quoted_ || data_) {
            buffer_.Put(static_cast<char>(byte));
            return true;
        }
        if (byte < 0x20) {
            RenderConstant(byte);
            return true;
        }
        if (byte < 0x81) {
            buffer_.Put(static_cast<char>(byte));
            return true;
        }
        return byte == FunctionPrefix ? RenderFunction() : RenderKeyword(byte);
    }

    // A constant of program text, or one of the control bytes among them.
    void RenderConstant(int byte) {
        switch (byte) {
            case 0x0B:  // octal
                if constexpr (msx_)
                    AppendMsxOctal(Out(), reader_.ReadProgramWord());
                else
                    PutWordDecimal();
                return;
            case 0x0C:
                Out().AppendHex(static_cast<std::uint32_t>(reader_.ReadProgramWord()));
                return;
            case 0x0D: LinePointer(reader_.ReadProgramWord()); return;
            case 0x0E: PutWordDecimal(); return;  // line number
            case 0x0F:
                buffer_.PutDecimal(static_cast<std::uint32_t>(reader_.ReadProgramByte()));
                return;
            case 0x1B:  // MSX-BASIC's own token for the constant 10
                if constexpr (msx_)
                    buffer_.Put("10");
                else
                    buffer_.Put(static_cast<char>(byte));
                return;
            case 0x1C:
                if constexpr (msx_)  // MSX-BASIC's integers are signed 16-bit
                    Out().AppendDecimal(static_cast<std::int16_t>(reader_.ReadProgramWord()));
                else
                    PutWordDecimal();
                return;
            case 0x1D:
                if constexpr (msx_)
                    FormatMsxBcdNumber(reader_, 3, Out());
                else
                    FormatBcdNumber(reader_, 3, Out());
                return;
            case 0x1F:
                if constexpr (msx_) {
                    FormatMsxBcdNumber(reader_, 7, Out());
                } else {
                    FormatBcdNumber(reader_, 7, Out());
                    buffer_.Put('#');
                }
                return;
            default: break;
        }
        if (byte >= 0x11 && byte <= 0x1A)
            buffer_.Put(static_cast<char>('0' + byte - 0x11));  // the digits 0 to 9
        else
            buffer_.Put(static_cast<char>(byte));
    }

    // 0xFF and a function code from 0x80; any other second byte is invalid data.
    bool RenderFunction() {
        const int code = reader_.ReadProgramByte();
        if (code < 0x80) return false;
        Keyword(context_.spellings.functions, code - 0x80, TokenTable::Function);
        return true;
    }

    bool RenderKeyword(int byte) {
        Keyword(context_.spellings.keywords, byte - 0x80, TokenTable::Keyword);
        // 0xE6 on its own, not after ":REM", is still the apostrophe to LIST.
        if (msx_ && byte == ApostropheToken) buffer_.Put('\'');
        if (byte == KeywordModel::DataToken) data_ = true;
        if (byte == RemToken) commentTail_ = true;
        return true;
    }

    void Keyword(const std::array<KeywordSpellings::Spelling, 128>& spellings, int index,
                 TokenTable table) {
        const auto at = static_cast<std::size_t>(index);
        const KeywordSpellings::Spelling& spelling = spellings[at];
        if (spelling.fits)
            buffer_.PutEight(spelling.text, spelling.length);
        else
            buffer_.Put((table == TokenTable::Function ? context_.keywords.FunctionTokens
                                                       : context_.keywords.KeywordTokens)[at]
                            .name);
        if (context_.references != nullptr) context_.references->AddReference(index, table, line_);
    }

    void PutWordDecimal() {
        buffer_.PutDecimal(static_cast<std::uint32_t>(reader_.ReadProgramWord()));
    }

    // MSX-BASIC turns a line number into the address of its line once the
    // line has been jumped to; a program saved after running keeps those.
    void LinePointer(int pointer) {
        if (context_.addresses != nullptr) {
            if (const std::optional<int> number = context_.addresses->LineAt(pointer)) {
                Out().AppendDecimal(*number);
                return;
            }
        }
        buffer_.Put(UnresolvedPointer);
    }

    // A colon outside strings ends DATA. MSX-BASIC stores ELSE as a colon and
    // its token, and the apostrophe as a colon, REM and 0xE6; the colon of both
    // is not shown.
    void Colon() {
        data_ = false;
        const int next = NextByte();
        if (next == ElseToken) {
            buffer_.Put("ELSE");
        } else if (next == RemToken) {
            const int after = NextByte();
            if (after == ApostropheToken) {
                buffer_.Put('\'');
            } else {
                buffer_.Put(":REM");
                held_ = after;
            }
            commentTail_ = true;
        } else {
            buffer_.Put(':');
            held_ = next;
        }
    }

    const LineContext& context_;
    ListingBuilder& out_;
    ProgramReader& reader_;
    const int line_;
    bool quoted_ = false;
    bool data_ = false;
    bool commentTail_ = false;
    int held_ = -1;
    LineBuffer buffer_;
    static constexpr bool msx_ = rendering == Rendering::Msx;
    static constexpr std::array<bool, 256> PlainInCode = PlainInProgramText<rendering>();
    static constexpr std::array<bool, 256> PlainInStrings = PlainInStringOrData(true);
    static constexpr std::array<bool, 256> PlainInData = PlainInStringOrData(false);
};

}  // namespace quillon
