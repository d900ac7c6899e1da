#include "ProgramState.h"

#include "shared/AsciiText.h"

namespace quillon {

std::string_view LoadErrorMessage(LoadStatus status) {
    switch (status) {
        case LoadStatus::Ok: return "";
        case LoadStatus::OpenFailed: return "Error opening Input file!";
        case LoadStatus::NotMsxBasic: return "File is not an MSX-BASIC file";
        case LoadStatus::Corrupted: return "File is corrupted or contains invalid data";
        case LoadStatus::ReadFailed: return "Error reading Input file!";
        case LoadStatus::Cancelled: return "Loading cancelled";
    }
    return "";
}

void ShowLoadError(ProgramState& state, LoadStatus status) {
    ShowLoadError(state, LoadErrorMessage(status));
}

void ShowLoadError(ProgramState& state, std::string_view message) {
    state.Area.SetText("");
    state.Keywords.ClearReferences();
    state.Keywords.FillTokenList();
    if (!message.empty()) state.Builder.EndLine(message);
}

bool IsTokenizedName(std::string_view path) {
    const std::string_view tail = path.size() < 4 ? path : path.substr(path.size() - 4);
    return AsciiUpper(tail) == ".BAS";
}

}  // namespace quillon
