#include "TokenDecoder.h"

#include "BcdNumber.h"
#include "LineAddresses.h"
#include "MsxNumberRendering.h"

#include <cstdint>
#include <optional>

namespace quillon {

namespace {

constexpr int DataToken = 0x84;
constexpr int RemToken = 0x8F;
constexpr int ElseToken = 0xA1;
constexpr int ApostropheToken = 0xE6;
constexpr int FunctionPrefix = 0xFF;
constexpr std::string_view UnresolvedPointer = "{Not yet implementated line reference}";

// What a line is decoded with. references is null where lines are only walked
// through, to learn where each one ends; addresses is null unless pointers
// are to be resolved.
struct LineContext {
    const KeywordModel& keywords;
    KeywordModel* references;
    ListingBuilder& out;
    const LineAddresses* addresses;
};

// Writes one program line, its number and its body, once its link and number
// have been read; false when the line ended in invalid data. The rendering is
// a template argument so that the viewer's pays nothing for the other.
template <Rendering rendering>
class LineDecoder {
  public:
    LineDecoder(const LineContext& context, ProgramReader& reader, int lineNumber)
        : context_(context), out_(context.out), reader_(reader), line_(lineNumber) {}

    bool Run() {
        StartLine();
        for (;;) {
            const int byte = NextByte();
            if (byte == 0) return true;
            if (!Render(byte)) return false;
            if (commentTail_) {
                CopyCommentTail();
                return true;
            }
        }
    }

  private:
    void StartLine() {
        if constexpr (!msx_) {
            out_.AppendLineNumber(line_);
            return;
        }
        // MSX-BASIC's LIST writes no blank after the number of a line that
        // starts with a TAB; the byte is then decoded as the first one.
        held_ = reader_.ReadProgramByte();
        out_.AppendDecimal(line_);
        if (held_ != '\t') out_.AppendChar(' ');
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
        for (int byte = NextByte(); byte != 0; byte = reader_.ReadProgramByte())
            out_.AppendChar(byte);
    }

    bool Render(int byte) {
        // MSX-BASIC stores strings and DATA as typed: a byte that would start
        // a constant elsewhere is a character there and takes no bytes with it.
        if ((quoted_ || data_) && byte >= 0x0B && byte <= 0x1F) {
            out_.AppendChar(byte);
            return true;
        }
        switch (byte) {
            case 0x0B:  // octal
                if constexpr (msx_)
                    AppendMsxOctal(out_, reader_.ReadProgramWord());
                else
                    out_.AppendDecimal(reader_.ReadProgramWord());
                return true;
            case 0x0C:
                out_.AppendHex(static_cast<std::uint32_t>(reader_.ReadProgramWord()));
                return true;
            case 0x0D: LinePointer(reader_.ReadProgramWord()); return true;
            case 0x0E: out_.AppendDecimal(reader_.ReadProgramWord()); return true;  // line number
            case 0x0F: out_.AppendDecimal(reader_.ReadProgramByte()); return true;
            case 0x1B:  // MSX-BASIC's own token for the constant 10
                if constexpr (msx_) {
                    out_.AppendText("10");
                    return true;
                }
                break;
            case 0x1C:
                if constexpr (msx_)  // MSX-BASIC's integers are signed 16-bit
                    out_.AppendDecimal(static_cast<std::int16_t>(reader_.ReadProgramWord()));
                else
                    out_.AppendDecimal(reader_.ReadProgramWord());
                return true;
            case 0x1D:
                if constexpr (msx_)
                    FormatMsxBcdNumber(reader_, 3, out_);
                else
                    FormatBcdNumber(reader_, 3, out_);
                return true;
            case 0x1F:
                if constexpr (msx_) {
                    FormatMsxBcdNumber(reader_, 7, out_);
                } else {
                    FormatBcdNumber(reader_, 7, out_);
                    out_.AppendText("#");
                }
                return true;
            case 0x22:
                quoted_ = !quoted_;
                out_.AppendChar(byte);
                return true;
            case 0x3A: Colon(); return true;
            default: break;
        }
        if (byte >= 0x11 && byte <= 0x1A) {
            out_.AppendChar('0' + byte - 0x11);
        } else if (byte < 0x81) {
            out_.AppendChar(byte);
        } else if (quoted_ || data_) {
            out_.AppendChar(byte);  // strings and DATA hold characters, 0xFF included
        } else if (byte == FunctionPrefix) {
            const int code = reader_.ReadProgramByte();
            if (code < 0x80) return false;
            Keyword(context_.keywords.FunctionTokens, code - 0x80, KeywordModel::FunctionTable);
        } else {
            Keyword(context_.keywords.KeywordTokens, byte - 0x80, KeywordModel::KeywordTable);
            // 0xE6 on its own, not after ":REM", is still the apostrophe to LIST.
            if (msx_ && byte == ApostropheToken) out_.AppendChar('\'');
            if (byte == DataToken) data_ = true;
            if (byte == RemToken) commentTail_ = true;
        }
        return true;
    }

    void Keyword(const std::array<TToken, 128>& table, int index, int selector) {
        out_.AppendText(table[static_cast<std::size_t>(index)].name);
        if (context_.references != nullptr)
            context_.references->AddReference(index, selector, line_);
    }

    // MSX-BASIC turns a line number into the address of its line once the
    // line has been jumped to; a program saved after running keeps those.
    void LinePointer(int pointer) {
        if (context_.addresses != nullptr) {
            if (const std::optional<int> number = context_.addresses->LineAt(pointer)) {
                out_.AppendDecimal(*number);
                return;
            }
        }
        out_.AppendText(UnresolvedPointer);
    }

    // MSX-BASIC stores ELSE as a colon and its token, and the apostrophe as a
    // colon, REM and 0xE6; the colon of both is not shown.
    void Colon() {
        if (!quoted_) data_ = false;
        const int next = NextByte();
        if (next == ElseToken) {
            out_.AppendText("ELSE");
        } else if (next == RemToken) {
            const int after = NextByte();
            if (after == ApostropheToken) {
                out_.AppendText("'");
            } else {
                out_.AppendText(":REM");
                held_ = after;
            }
            commentTail_ = true;
        } else {
            out_.AppendText(":");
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
    static constexpr bool msx_ = rendering == Rendering::Msx;
};

// Walks through the program once, without output, for the memory address of
// every line.
LineAddresses CollectLineAddresses(const KeywordModel& keywords, BufferedFile& file) {
    LineAddresses addresses;
    ProgramReader reader(file);
    if (!file.IsOpen() || reader.ReadProgramByte() != 0xFF) return addresses;
    StringListingArea unused;
    ListingBuilder scratch(unused);
    const LineContext context{keywords, nullptr, scratch, nullptr};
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
    TFile& current = state.CurrentFile;
    if (!file.IsOpen()) {
        ShowLoadError(state, LoadStatus::OpenFailed);
        state.View.SetWindowTitle(StandardTitle);
        return LoadStatus::OpenFailed;
    }
    ProgramReader reader(file);
    if (reader.ReadProgramByte() != 0xFF) {
        ShowLoadError(state, LoadStatus::NotMsxBasic);
        state.View.SetWindowTitle(StandardTitle);
        return LoadStatus::NotMsxBasic;
    }
    LoadStatus status = LoadStatus::Ok;
    const LineContext context{state.Keywords, &state.Keywords, state.Builder, addresses};
    const bool msx = options.rendering == Rendering::Msx;
    while (reader.ReadProgramWord() != 0) {
        const int lineNumber = reader.ReadProgramWord();
        ++current.rowc;
        const bool valid = msx ? LineDecoder<Rendering::Msx>(context, reader, lineNumber).Run()
                               : LineDecoder<Rendering::Viewer>(context, reader, lineNumber).Run();
        state.Builder.EndLine();
        if (!valid) {
            status = LoadStatus::Corrupted;
            ShowLoadError(state, status);
            break;
        }
    }
    if (status == LoadStatus::Ok) {
        state.View.ShowCounts(FormatCount(current.size), FormatCount(current.rowc));
        state.ListingText = state.Area.Text();
    }
    state.View.SetWindowTitle(StandardTitle);
    state.View.RebuildListingArea();
    return status;
}

}  // namespace

LoadStatus DecodeTokenFile(ProgramState& state, const DecodeOptions& options) {
    state.View.SetWindowTitle("Quillon v1.5 - Loading MSX-BASIC file...");
    state.CurrentFile.size = FileSize(state.CurrentFile.path);
    state.CurrentFile.rowc = 0;
    if (options.rendering == Rendering::Msx) {
        // A pointer may name a line further on: the addresses come first.
        BufferedFile first(state.CurrentFile.path);
        const LineAddresses addresses = CollectLineAddresses(state.Keywords, first);
        BufferedFile file(state.CurrentFile.path);
        return Decode(state, file, options, &addresses);
    }
    BufferedFile file(state.CurrentFile.path);
    return Decode(state, file, options, nullptr);
}

LoadStatus DecodeTokenBytes(ProgramState& state, std::string_view bytes,
                            const DecodeOptions& options) {
    state.View.SetWindowTitle("Quillon v1.5 - Loading MSX-BASIC file...");
    state.CurrentFile.size = static_cast<std::int64_t>(bytes.size());
    state.CurrentFile.rowc = 0;
    if (options.rendering == Rendering::Msx) {
        BufferedFile first = BufferedFile::OverBytes(bytes);
        const LineAddresses addresses = CollectLineAddresses(state.Keywords, first);
        BufferedFile file = BufferedFile::OverBytes(bytes);
        return Decode(state, file, options, &addresses);
    }
    BufferedFile file = BufferedFile::OverBytes(bytes);
    return Decode(state, file, options, nullptr);
}

void ShowLoadError(ProgramState& state, LoadStatus status) {
    state.Area.SetText("");
    state.Keywords.ClearReferences();
    state.Keywords.FillTokenList();
    const std::string_view message = LoadErrorMessage(status);
    if (!message.empty()) state.Builder.EndLine(message);
}

}  // namespace quillon
