#include "TokenDecoder.h"

#include "BcdNumber.h"
#include "LineAddresses.h"
#include "MsxNumberRendering.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace quillon {

namespace {

constexpr int RemToken = 0x8F;
constexpr int ElseToken = 0xA1;
constexpr int ApostropheToken = 0xE6;
constexpr int FunctionPrefix = 0xFF;
constexpr std::string_view UnresolvedPointer = "{Not yet implementated line reference}";

// The bytes that Render appends as their own character and that change no
// state, outside strings and DATA: everything but the end of line, the
// constant prefixes, the digit tokens, the quote, the colon and the keywords.
template <Rendering rendering>
constexpr std::array<bool, 256> PlainInProgramText() {
    std::array<bool, 256> plain{};
    for (int byte = 0x01; byte <= 0x80; ++byte) plain[byte] = true;
    for (int byte = 0x0B; byte <= 0x1F; ++byte) plain[byte] = false;
    plain[0x10] = true;
    plain[0x1E] = true;
    plain[0x1B] = rendering != Rendering::Msx;  // LIST writes MSX-BASIC's 0x1B as "10"
    plain[0x22] = false;
    plain[0x3A] = false;
    return plain;
}

// Inside strings and DATA every byte is a character, except the end of line,
// the quote and the colon.
constexpr std::array<bool, 256> PlainInStringOrData() {
    std::array<bool, 256> plain{};
    plain.fill(true);
    plain[0x00] = false;
    plain[0x22] = false;
    plain[0x3A] = false;
    return plain;
}

// The characters of a line collect in a small buffer of their own and reach
// PendingLine in bulk: most pieces are a few bytes long, and a string append
// of each would cost more than decoding it.
class LineBuffer {
  public:
    static constexpr std::size_t Size = 256;

    explicit LineBuffer(std::string& line) : line_(line) {}
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;

    // Room for at least n more characters.
    void Reserve(std::size_t n) {
        if (Size - used_ < n) Flush();
    }
    // The next free place, for up to Room() characters; Commit(n) keeps n.
    char* Free() { return bytes_ + used_; }
    std::size_t Room() const { return Size - used_; }
    void Commit(std::size_t n) { used_ += n; }

    void Put(char c) {
        Reserve(1);
        bytes_[used_++] = c;
    }
    void Put(std::string_view text) {
        if (text.size() > Size) {
            Flush();
            line_.append(text);
            return;
        }
        Reserve(text.size());
        std::memcpy(bytes_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    // Copies all eight bytes of spelled, of which the first length count.
    void PutEight(const char* spelled, std::size_t length) {
        Reserve(8);
        std::memcpy(bytes_ + used_, spelled, 8);
        used_ += length;
    }
    void PutDecimal(std::uint32_t value) {
        Reserve(10);
        std::size_t digits = 1;
        for (std::uint32_t rest = value; rest >= 10; rest /= 10) ++digits;
        char* p = bytes_ + used_ + digits;
        do {
            *--p = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0);
        used_ += digits;
    }
    // Hands what was collected to the line.
    void Flush() {
        line_.append(bytes_, used_);
        used_ = 0;
    }

  private:
    std::string& line_;
    std::size_t used_ = 0;
    char bytes_[Size];
};

// The names of both tables in eight-byte slots, so that a name is copied
// with one fixed-size move; longer names are written as text.
struct KeywordSpellings {
    struct Spelling {
        char text[8];
        std::uint8_t length;
        bool fits;
    };
    std::array<Spelling, 128> keywords;
    std::array<Spelling, 128> functions;

    explicit KeywordSpellings(const KeywordModel& model) {
        Fill(model.KeywordTokens, keywords);
        Fill(model.FunctionTokens, functions);
    }

  private:
    static void Fill(const std::array<TToken, 128>& table, std::array<Spelling, 128>& out) {
        for (std::size_t i = 0; i < 128; ++i) {
            const std::string& name = table[i].name;
            Spelling& spelling = out[i];
            spelling = {};
            spelling.fits = name.size() <= sizeof spelling.text;
            spelling.length = static_cast<std::uint8_t>(spelling.fits ? name.size() : 0);
            if (spelling.fits) std::memcpy(spelling.text, name.data(), name.size());
        }
    }
};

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

  private:
    bool RunBody() {
        StartLine();
        for (;;) {
            if (held_ < 0) CopyPlainRun(quoted_ || data_ ? PlainInStrings : PlainInCode);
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

    bool Render(int byte) {
        // MSX-BASIC stores strings and DATA as typed: a byte that would start
        // a constant elsewhere is a character there and takes no bytes with it.
        if ((quoted_ || data_) && byte >= 0x0B && byte <= 0x1F) {
            buffer_.Put(static_cast<char>(byte));
            return true;
        }
        switch (byte) {
            case 0x0B:  // octal
                if constexpr (msx_)
                    AppendMsxOctal(Out(), reader_.ReadProgramWord());
                else
                    PutWordDecimal();
                return true;
            case 0x0C:
                Out().AppendHex(static_cast<std::uint32_t>(reader_.ReadProgramWord()));
                return true;
            case 0x0D: LinePointer(reader_.ReadProgramWord()); return true;
            case 0x0E: PutWordDecimal(); return true;  // line number
            case 0x0F:
                buffer_.PutDecimal(static_cast<std::uint32_t>(reader_.ReadProgramByte()));
                return true;
            case 0x1B:  // MSX-BASIC's own token for the constant 10
                if constexpr (msx_) {
                    buffer_.Put("10");
                    return true;
                }
                break;
            case 0x1C:
                if constexpr (msx_)  // MSX-BASIC's integers are signed 16-bit
                    Out().AppendDecimal(static_cast<std::int16_t>(reader_.ReadProgramWord()));
                else
                    PutWordDecimal();
                return true;
            case 0x1D:
                if constexpr (msx_)
                    FormatMsxBcdNumber(reader_, 3, Out());
                else
                    FormatBcdNumber(reader_, 3, Out());
                return true;
            case 0x1F:
                if constexpr (msx_) {
                    FormatMsxBcdNumber(reader_, 7, Out());
                } else {
                    FormatBcdNumber(reader_, 7, Out());
                    buffer_.Put('#');
                }
                return true;
            case 0x22:
                quoted_ = !quoted_;
                buffer_.Put('"');
                return true;
            case 0x3A: Colon(); return true;
            default: break;
        }
        if (byte >= 0x11 && byte <= 0x1A) {
            buffer_.Put(static_cast<char>('0' + byte - 0x11));
        } else if (byte < 0x81) {
            buffer_.Put(static_cast<char>(byte));
        } else if (quoted_ || data_) {
            // strings and DATA hold characters, 0xFF included
            buffer_.Put(static_cast<char>(byte));
        } else if (byte == FunctionPrefix) {
            const int code = reader_.ReadProgramByte();
            if (code < 0x80) return false;
            Keyword(context_.spellings.functions, code - 0x80, TokenTable::Function);
        } else {
            Keyword(context_.spellings.keywords, byte - 0x80, TokenTable::Keyword);
            // 0xE6 on its own, not after ":REM", is still the apostrophe to LIST.
            if (msx_ && byte == ApostropheToken) buffer_.Put('\'');
            if (byte == KeywordModel::DataToken) data_ = true;
            if (byte == RemToken) commentTail_ = true;
        }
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

    // MSX-BASIC stores ELSE as a colon and its token, and the apostrophe as a
    // colon, REM and 0xE6; the colon of both is not shown.
    void Colon() {
        if (!quoted_) data_ = false;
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
    static constexpr std::array<bool, 256> PlainInStrings = PlainInStringOrData();
};

// Walks through the program once, without output, for the memory address of
// every line.
LineAddresses CollectLineAddresses(const KeywordModel& keywords, BufferedFile& file) {
    LineAddresses addresses;
    ProgramReader reader(file);
    if (!file.IsOpen() || reader.ReadProgramByte() != 0xFF) return addresses;
    StringListingArea unused;
    ListingBuilder scratch(unused);
    const KeywordSpellings spellings(keywords);
    const LineContext context{keywords, nullptr, scratch, nullptr, spellings};
    int firstLink = 0;
    for (int lines = 0;; ++lines) {
        const std::int64_t offset = file.Offset();
        if (lines == 1) addresses.SetSecondLine(firstLink, offset);
        const int link = reader.ReadProgramWord();
        if (link == 0) break;
        if (lines == 0) firstLink = link;
        const int number = reader.ReadProgramWord();
        addresses.Add(offset, number);
        // Both renderings read the same bytes; this one leaves the viewer's
        // decoder with a single caller, which the compiler then inlines.
        const bool valid = LineDecoder<Rendering::Msx>(context, reader, number).Run();
        scratch.PendingLine.clear();
        if (!valid) break;
    }
    return addresses;
}

LoadStatus Decode(ProgramState& state, BufferedFile& file, const DecodeOptions& options,
                  const LineAddresses* addresses) {
    ProgramReader reader(file);
    if (reader.ReadProgramByte() != 0xFF)
        return file.ReadFailed() ? LoadStatus::ReadFailed : LoadStatus::NotMsxBasic;
    const KeywordSpellings spellings(state.Keywords);
    const LineContext context{state.Keywords, &state.Keywords, state.Builder, addresses, spellings};
    const bool msx = options.rendering == Rendering::Msx;
    while (reader.ReadProgramWord() != 0) {
        const int lineNumber = reader.ReadProgramWord();
        ++state.CurrentFile.rowc;
        const bool valid = msx ? LineDecoder<Rendering::Msx>(context, reader, lineNumber).Run()
                               : LineDecoder<Rendering::Viewer>(context, reader, lineNumber).Run();
        state.Builder.EndLine();
        if (!valid) return LoadStatus::Corrupted;
    }
    // A read error reads as zeros, which end the program early: a listing cut
    // short must not pass for the whole program.
    return file.ReadFailed() ? LoadStatus::ReadFailed : LoadStatus::Ok;
}

}  // namespace

LoadStatus DecodeTokenFile(ProgramState& state, BufferedFile& file, const ByteSource& source,
                           const DecodeOptions& options) {
    if (options.rendering == Rendering::Msx) {
        // A pointer may name a line further on: the addresses of all lines
        // come first, from a reading of their own.
        BufferedFile first = source.Open();
        const LineAddresses addresses = CollectLineAddresses(state.Keywords, first);
        return Decode(state, file, options, &addresses);
    }
    return Decode(state, file, options, nullptr);
}

}  // namespace quillon
