#include "RenumberMode.h"

#include "OutputFile.h"
#include "ProgramArguments.h"
#include "ProgramLoad.h"
#include "images/MemberNames.h"
#include "input/InputResolver.h"
#include "renumber/ProgramRenumber.h"

namespace quillon {

namespace {

// RENUM's arguments are line numbers, which MSX-BASIC reads up to 65529; a
// larger one is left to the renumbering to refuse as the ROM does.
std::optional<std::uint32_t> Field(std::string_view text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return value;
}

}  // namespace

std::optional<RenumberRequest> ParseRenumArguments(std::string_view text) {
    RenumberRequest request;
    std::string_view fields[3];
    std::size_t count = 0;
    for (std::size_t begin = 0;; ++count) {
        if (count == 3) return std::nullopt;
        const std::size_t comma = text.find(',', begin);
        fields[count] = text.substr(begin, comma == std::string_view::npos ? comma : comma - begin);
        if (comma == std::string_view::npos) break;
        begin = comma + 1;
    }
    // As MSX-BASIC's RENUM, the arguments cannot end with a comma alone.
    if (count > 0 && fields[count].empty()) return std::nullopt;
    std::uint32_t* const targets[] = {&request.newNumber, nullptr, &request.step};
    for (std::size_t i = 0; i <= count; ++i) {
        if (fields[i].empty()) continue;
        const std::optional<std::uint32_t> value = Field(fields[i]);
        if (!value) return std::nullopt;
        if (i == 1)
            request.oldNumber = *value;
        else
            *targets[i] = *value;
    }
    return request;
}

void RunRenumber(ListerRun& run) {
    if (!CheckProgramArguments(run)) return;
    const ListerOptions& options = run.options;
    const std::optional<RenumberRequest> request = ParseRenumArguments(options.modeValue);
    if (!request)
        return run.report.FailLine("--renum " + PrintableName(options.modeValue) +
                                       ": not NEW[,OLD[,STEP]] (100, 100,50 or 100,50,5)",
                                   2);
    const std::string& arg = options.files.front();
    const ResolvedInput input = ResolveInput(arg);
    if (!IsProgramArgument(input, run)) return;
    const ByteSource source = input.Source();
    std::string bytes;
    if (!ReadProgramBytes(source, arg, run, bytes)) return;
    const ProgramKind kind = KindAsAsked(source, input.name.KindName(), options);
    TokenizeOptions tokenize;
    if (options.base) tokenize.base = *options.base;
    const RenumberResult result = RenumberProgram(bytes, kind, *request, tokenize);
    if (!result.Renumbered()) return run.report.Fail(arg, result.message + ": nothing written");
    const std::string shown = PrintableName(arg);
    for (const RenumberWarning& warning : result.warnings)
        run.report.WarnLine(shown + ':' + std::to_string(warning.line) + ": " + warning.text);
    if (options.outPath.empty()) {
        if (kind == ProgramKind::Tokenized && run.stdoutIsTerminal)
            return run.report.FailLine(
                "a tokenized program is not written to a terminal: give -o OUT, or send the "
                "output to a file or a pipe");
        return run.out.Write(result.program);
    }
    WriteOutputFile(run, result.program);
}

}  // namespace quillon
