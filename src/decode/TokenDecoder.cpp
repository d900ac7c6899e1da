#include "TokenDecoder.h"

#include "BcdNumber.h"

namespace quillon {

namespace {

constexpr int DataToken = 0x84;
constexpr int RemToken = 0x8F;
constexpr int ElseToken = 0xA1;
constexpr int ApostropheToken = 0xE6;
constexpr int FunctionPrefix = 0xFF;

// Decodes one program line after its header; false when the line ended in
// invalid data.
class LineDecoder {
  public:
    LineDecoder(ProgramState& state, ProgramReader& reader, int lineNumber)
        : state_(state), out_(state.Builder), reader_(reader), line_(lineNumber) {}

    bool Run() {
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
            case 0x0B: out_.AppendDecimal(reader_.ReadProgramWord()); return true;  // octal
            case 0x0C:
                out_.AppendHex(static_cast<std::uint32_t>(reader_.ReadProgramWord()));
                return true;
            case 0x0D:  // a line pointer: the address of the target line
                reader_.ReadProgramWord();
                out_.AppendText("{Not yet implementated line reference}");
                return true;
            case 0x0E: out_.AppendDecimal(reader_.ReadProgramWord()); return true;  // line number
            case 0x0F: out_.AppendDecimal(reader_.ReadProgramByte()); return true;
            case 0x1C: out_.AppendDecimal(reader_.ReadProgramWord()); return true;
            case 0x1D: FormatBcdNumber(reader_, 3, out_); return true;
            case 0x1F:
                FormatBcdNumber(reader_, 7, out_);
                out_.AppendText("#");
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
            Keyword(state_.Keywords.FunctionTokens, code - 0x80, KeywordModel::FunctionTable);
        } else {
            Keyword(state_.Keywords.KeywordTokens, byte - 0x80, KeywordModel::KeywordTable);
            if (byte == DataToken) data_ = true;
            if (byte == RemToken) commentTail_ = true;
        }
        return true;
    }

    void Keyword(const std::array<TToken, 128>& table, int index, int selector) {
        out_.AppendText(table[static_cast<std::size_t>(index)].name);
        state_.Keywords.AddReference(index, selector, line_);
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

    ProgramState& state_;
    ListingBuilder& out_;
    ProgramReader& reader_;
    const int line_;
    bool quoted_ = false;
    bool data_ = false;
    bool commentTail_ = false;
    int held_ = -1;
};

LoadStatus Decode(ProgramState& state, BufferedFile& file) {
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
    while (reader.ReadProgramWord() != 0) {
        const int lineNumber = reader.ReadProgramWord();
        ++current.rowc;
        state.Builder.AppendLineNumber(lineNumber);
        const bool valid = LineDecoder(state, reader, lineNumber).Run();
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

LoadStatus DecodeTokenFile(ProgramState& state) {
    state.View.SetWindowTitle("Quillon v1.5 - Loading MSX-BASIC file...");
    state.CurrentFile.size = FileSize(state.CurrentFile.path);
    state.CurrentFile.rowc = 0;
    BufferedFile file(state.CurrentFile.path);
    return Decode(state, file);
}

LoadStatus DecodeTokenBytes(ProgramState& state, std::string_view bytes) {
    state.View.SetWindowTitle("Quillon v1.5 - Loading MSX-BASIC file...");
    state.CurrentFile.size = static_cast<std::int64_t>(bytes.size());
    state.CurrentFile.rowc = 0;
    BufferedFile file = BufferedFile::OverBytes(bytes);
    return Decode(state, file);
}

void ShowLoadError(ProgramState& state, LoadStatus status) {
    state.Area.SetText("");
    state.Keywords.ClearReferences();
    state.Keywords.FillTokenList();
    const std::string_view message = LoadErrorMessage(status);
    if (!message.empty()) state.Builder.EndLine(message);
}

}  // namespace quillon
