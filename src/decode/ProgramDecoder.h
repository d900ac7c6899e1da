#pragma once

// The decoder of a tokenized program's lines; TokenDecoder.cpp runs it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

#include "BcdNumber.h"
#include "CodeTables.h"
#include "CopyRun.h"
#include "DecodeBuffer.h"
#include "KeywordSpellings.h"
#include "LineAddresses.h"
#include "LookaheadReader.h"
#include "MsxNumberRendering.h"
#include "NumberText.h"
#include "Rendering.h"
#include "keywords/KeywordModel.h"

namespace quillon {

// Shown where a line pointer cannot be named by its line. Quillon has always
// written this text, its misspelling included, and listings saved with it
// must read back and compare the same: it stays exactly as it is.
inline constexpr std::string_view UnresolvedPointer = "{Not yet implementated line reference}";

// What a program is decoded with. references is null unless the
// cross-reference is recorded; addresses is null unless line pointers are
// named by their lines.
struct DecodeContext {
    const KeywordModel& keywords;
    KeywordModel* references;
    const LineAddresses* addresses;
    const KeywordSpellings& spellings;
};

// Reads a tokenized program from in and writes its lines to out. Lines are
// decoded whole; their link words and numbers are read by the caller. The
// rendering and whether the cross-reference is recorded (context.references
// is then not null) are template arguments, so that each way pays nothing for
// the others.
//
// Every step starts with a check that at least LookaheadReader::Lookahead bytes
// can be read and DecodeBuffer::Slack written, and stays within both: up to
// eight expansions of at most 16 characters or a run of 16 bytes, then one
// special byte, which takes at most 9 bytes and writes at most 40 (a number
// also writes past its text, MaxBcdWrite in all).
template <Rendering rendering, bool crossReference>
class ProgramDecoder {
  public:
    ProgramDecoder(const DecodeContext& context, LookaheadReader& in, DecodeBuffer& out)
        : context_(context),
          in_(in),
          out_(out),
          outLimit_(out.Limit()),
          expansions_(CodeExpansions<rendering>(context.spellings, crossReference)) {
        at_ = {in_.Start(), out_.Begin()};
        inEnd_ = in_.End();
    }

    int ReadByte() {
        at_ = Room(at_);
        return *at_.p++;
    }
    // Words are stored low byte first.
    int ReadWord() {
        at_ = Room(at_);
        return Word(at_.p);
    }
    // The file offset of the next byte.
    std::int64_t Offset() const { return in_.Offset(at_.p); }
    // True once zeros were read past the end of the data.
    bool RanOut() const { return in_.RanOut(at_.p); }

    // Writes the line numbered number, whose link and number were read, up to
    // its end; false when it ended in invalid data.
    bool Line(int number) {
        line_ = number;
        At at = Room(at_);
        at.o = WriteDecimal(at.o, static_cast<std::uint32_t>(number));
        // MSX-BASIC's LIST writes no blank after the number of a line that
        // starts with a TAB.
        if (!msx_ || *at.p != '\t') *at.o++ = ' ';
        const bool valid = Body(at);
        *at_.o++ = '\n';
        at_.o = out_.EndLine(at_.o);
        return valid;
    }

    // Hands the lines written so far to the listing area.
    void HandOverLines() { at_.o = out_.HandOver(at_.o); }

  private:
    static constexpr bool msx_ = rendering == Rendering::Msx;
    static constexpr std::array<CodeAction, 256> actions_ = CodeActions<rendering>();
    static constexpr int ExpansionsPerStep = 8;

    // Where reading and writing stand. The hot loops keep it in local
    // variables and pass it by value: written characters could otherwise
    // alias it, and the compiler would store and load it around each one.
    struct At {
        const unsigned char* p;  // the next byte to read
        char* o;                 // where the next character goes
    };

    // Room for one step.
    At Room(At at) {
        if (inEnd_ - at.p < LookaheadReader::Lookahead) {
            at.p = in_.Ensure(at.p);
            inEnd_ = in_.End();
        }
        if (at.o > outLimit_) at.o = out_.HandOver(at.o);
        return at;
    }

    static int Word(const unsigned char*& p) {
        const int word = p[0] | p[1] << 8;
        p += 2;
        return word;
    }

    // The body ends at p and o: at_ takes them, one field at a time (a copy
    // of both at once would go through the stack and wait there), and valid
    // tells whether its bytes were.
    bool Stop(const unsigned char* p, char* o, bool valid) {
        at_.p = p;
        at_.o = o;
        return valid;
    }
    bool Stop(At at, bool valid) { return Stop(at.p, at.o, valid); }

    // The line's bytes after its number, up to the 0 that ends it; at_ is
    // left at its end. Inlined into Line, which makes one loop of the lines.
    [[gnu::always_inline]] bool Body(At at) {
        const unsigned char* p = at.p;
        char* o = at.o;
        bool quoted = false;
        bool data = false;
        for (;;) {
            const At room = Room({p, o});
            p = room.p;
            o = room.o;
            if (quoted || data) {
                // MSX-BASIC stores strings and DATA as typed: a byte that
                // would start a constant or name a keyword elsewhere is a
                // character there and takes no bytes with it, 0xFF included.
                const std::size_t n =
                    quoted ? CopyRun16<Run::Quoted>(o, p) : CopyRun16<Run::Data>(o, p);
                p += n;
                o += n;
                if (n == 16) continue;
                const int byte = *p++;
                if (byte == 0) return Stop(p, o, true);
                if (byte == '"') {
                    quoted = !quoted;
                    *o++ = '"';
                    continue;
                }
                // A colon outside strings ends DATA.
                data = false;
                const ColonEnd colon = Colon({p, o});
                if (colon.comment) return Stop(colon.at, true);
                p = colon.at.p;
                o = colon.at.o;
                continue;
            }
            int taken = 0;
            // Unrolled, the count of the step costs nothing per byte.
#pragma GCC unroll 8
            for (; taken < ExpansionsPerStep; ++taken) {
                const Expansion& expansion = expansions_[*p];
                // The length, read once, also tells a special byte
                // (Expansion::Special), which the switch below decodes.
                const std::size_t length = expansion.length;
                if (length == 0) break;
                std::memcpy(o, expansion.text, sizeof expansion.text);
                o += length;
                if constexpr (crossReference) {
                    if (expansion.recorded) Record(*p - codes::FirstCode, TokenTable::Keyword);
                }
                ++p;
            }
            if (taken == ExpansionsPerStep) continue;
            const int byte = *p++;
            switch (actions_[static_cast<std::size_t>(byte)]) {
                // Their expansions are never special: the loop above wrote them.
                case CodeAction::Self:
                case CodeAction::Digit:
                case CodeAction::Ten: break;
                case CodeAction::EndOfLine: return Stop(p, o, true);
                case CodeAction::Quote:
                    quoted = true;
                    *o++ = '"';
                    break;
                case CodeAction::Colon: {
                    const ColonEnd colon = Colon({p, o});
                    if (colon.comment) return Stop(colon.at, true);
                    p = colon.at.p;
                    o = colon.at.o;
                    break;
                }
                case CodeAction::Octal: {
                    const int word = Word(p);
                    if constexpr (msx_)
                        o = WriteOctal(o, static_cast<std::uint16_t>(word));
                    else  // the viewer shows octal in decimal
                        o = WriteDecimal(o, static_cast<std::uint32_t>(word));
                    break;
                }
                case CodeAction::Hex: o = WriteHex(o, static_cast<std::uint32_t>(Word(p))); break;
                case CodeAction::LinePointer: o = LinePointer(o, Word(p)); break;
                case CodeAction::LineNumber:
                    o = WriteDecimal(o, static_cast<std::uint32_t>(Word(p)));
                    break;
                case CodeAction::ByteConstant: o = WriteDecimal(o, *p++); break;
                case CodeAction::WordConstant:
                    if constexpr (msx_)  // MSX-BASIC's integers are signed 16-bit
                        o = WriteSignedDecimal(o, static_cast<std::int16_t>(Word(p)));
                    else
                        o = WriteDecimal(o, static_cast<std::uint32_t>(Word(p)));
                    break;
                case CodeAction::Single:
                    o = Bcd(o, p, codes::PayloadLength(codes::SingleConstant) - 1);
                    p += codes::PayloadLength(codes::SingleConstant);
                    break;
                case CodeAction::Double:
                    o = Bcd(o, p, codes::PayloadLength(codes::DoubleConstant) - 1);
                    p += codes::PayloadLength(codes::DoubleConstant);
                    if constexpr (!msx_) *o++ = '#';
                    break;
                case CodeAction::Keyword: o = Keyword(o, byte); break;
                case CodeAction::Data:
                    o = Keyword(o, byte);
                    data = true;
                    break;
                case CodeAction::Rem: o = Keyword(o, byte); return Stop(CommentTail({p, o}), true);
                case CodeAction::Apostrophe:
                    o = Keyword(o, byte);
                    // The apostrophe's code on its own, not after ":REM", is
                    // still the apostrophe to LIST.
                    if constexpr (msx_) *o++ = '\'';
                    break;
                case CodeAction::Function: {
                    // The prefix and a function code from FirstCode; any
                    // other second byte is invalid data.
                    const int code = *p++;
                    if (code < codes::FirstCode) return Stop(p, o, false);
                    o = Name(o, context_.spellings.functions, code - codes::FirstCode,
                             TokenTable::Function);
                    break;
                }
            }
        }
    }

    // Where the bytes after a colon left off, and whether they were a
    // comment, which ends the line.
    struct ColonEnd {
        At at;
        bool comment;
    };

    // A colon outside strings, read: the colon of ELSE's and the
    // apostrophe's stored forms (codes::ElseForm, codes::ApostropheForm) is
    // not shown.
    ColonEnd Colon(At at) {
        const int next = *at.p;
        if (next == codes::Else) {
            std::memcpy(at.o, "ELSE", 4);
            return {{at.p + 1, at.o + 4}, false};
        }
        if (next == codes::Rem) {
            ++at.p;
            if (*at.p == codes::Apostrophe) {
                ++at.p;
                *at.o++ = '\'';
            } else {
                std::memcpy(at.o, ":REM", 4);
                at.o += 4;
            }
            return {CommentTail(at), true};
        }
        *at.o++ = ':';
        return {at, false};
    }

    // MSX-BASIC never tokenizes a comment: every byte after REM or the
    // apostrophe is the character itself, up to the end of the line.
    At CommentTail(At at) {
        for (;;) {
            at = Room(at);
            const std::size_t n = CopyRun16<Run::Comment>(at.o, at.p);
            at.p += n;
            at.o += n;
            if (n < 16) {
                ++at.p;  // the 0 that ends the line
                return at;
            }
        }
    }

    char* Keyword(char* o, int byte) {
        return Name(o, context_.spellings.keywords, byte - codes::FirstCode, TokenTable::Keyword);
    }

    char* Name(char* o, const std::array<KeywordSpellings::Spelling, 128>& spellings, int index,
               TokenTable table) {
        const auto at = static_cast<std::size_t>(index);
        const KeywordSpellings::Spelling& spelling = spellings[at];
        if (spelling.fits) {
            std::memcpy(o, spelling.text, sizeof spelling.text);
            o += spelling.length;
        } else {
            o = Text(o, (table == TokenTable::Function ? context_.keywords.FunctionTokens
                                                       : context_.keywords.KeywordTokens)[at]
                            .name);
        }
        if constexpr (crossReference) Record(index, table);
        return o;
    }

    void Record(int index, TokenTable table) {
        context_.references->AddReference(index, table, line_);
    }

    // Text of any length, in pieces that each fit the room a step has; the
    // room is made again after the last, for the rest of the step.
    char* Text(char* o, std::string_view text) {
        for (;;) {
            if (o > outLimit_) o = out_.HandOver(o);
            if (text.empty()) return o;
            const std::size_t n = std::min(text.size(), DecodeBuffer::Slack / 2);
            std::memcpy(o, text.data(), n);
            o += n;
            text.remove_prefix(n);
        }
    }

    static char* Bcd(char* o, const unsigned char* constant, int mantissaBytes) {
        if constexpr (msx_)
            return WriteMsxBcdNumber(o, constant, mantissaBytes);
        else
            return WriteBcdNumber(o, constant, mantissaBytes);
    }

    // MSX-BASIC turns a line number into the address of its line once the
    // line has been jumped to; a program saved after running keeps those.
    char* LinePointer(char* o, int pointer) const {
        if (context_.addresses != nullptr) {
            if (const std::optional<int> number = context_.addresses->LineAt(pointer))
                return WriteDecimal(o, static_cast<std::uint32_t>(*number));
        }
        std::memcpy(o, UnresolvedPointer.data(), UnresolvedPointer.size());
        return o + UnresolvedPointer.size();
    }

    const DecodeContext& context_;
    LookaheadReader& in_;
    DecodeBuffer& out_;
    const char* const outLimit_;  // the last place that leaves a step its room
    const unsigned char* inEnd_;  // the end of the window that at_.p lies in
    At at_;                       // between lines
    int line_ = 0;
    const std::array<Expansion, 256> expansions_;
};

}  // namespace quillon
