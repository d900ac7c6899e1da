#include "TokenizeMode.h"

#include "OutputFile.h"
#include "ProgramArguments.h"
#include "input/InputResolver.h"
#include "load/TokenizedProgram.h"
#include "shared/BufferedFile.h"
#include "shared/ProgramKind.h"

namespace quillon {

void RunTokenize(ListerRun& run) {
    if (!CheckProgramArguments(run)) return;
    const ListerOptions& options = run.options;
    if (options.outPath.empty() && run.stdoutIsTerminal)
        return run.report.FailLine(
            "a tokenized program is not written to a terminal: give -o OUT, or send the output "
            "to a file or a pipe");
    const std::string& arg = options.files.front();
    const ResolvedInput input = ResolveInput(arg);
    if (input.name.IsMember()) {
        run.report.WarnAll(input.name.path, input.notices);
        // Something in the image is not read: the status says so, whatever is written.
        if (input.incomplete) run.report.AtLeast(1);
        if (!input.error.empty()) return run.report.Fail(arg, input.error);
        if (IsImageKind(input.kind))
            return run.report.Fail(
                arg, "an image, not a listing: give one of its members as " + arg + "::NAME");
    }
    const ByteSource source = input.Source();
    {
        BufferedFile file = source.Open();
        if (!file.IsOpen()) return run.report.Fail(arg, "cannot be opened for reading");
        // --tokenize takes listings: a tokenized program's first byte is no
        // listing's, and anything else is read as a listing whatever its
        // name, its faults told by line (the viewer's Save Tokenized goes by
        // the name too, and lists a tokenized program first).
        if (file.HasMore() && *file.Ahead() == TokenizedFileMark)
            return run.report.Fail(arg,
                                   "a tokenized program already: --tokenize takes an ASCII listing "
                                   "(list it to get one)");
    }
    TokenizeOptions tokenize;
    if (options.base) tokenize.base = *options.base;
    const TokenizeResult result = TokenizedProgramOf(source, ProgramKind::Ascii, tokenize);
    if (!result.Tokenized()) return run.report.FailLine(result.Message(arg) + ": nothing written");
    if (options.outPath.empty()) return run.out.Write(result.program);
    WriteOutputFile(run, result.program);
}

}  // namespace quillon
