#include "OpenedProgramBytes.h"

#include "OpenedFile.h"
#include "input/InputResolver.h"

namespace quillon {

bool ReadOpenedProgram(const OpenedFile& opened, OpenedProgram& program) {
    const ResolvedInput input = ResolveInput(opened.Input());
    if (!input.error.empty()) return false;
    const ByteSource source = input.Source();
    BufferedFile file = source.Open();
    // A program MSX-BASIC can hold has less than 64 KB; a listing of one a
    // few times that.
    program.bytes.clear();
    if (!file.IsOpen() ||
        file.AppendRest(program.bytes, 64ULL << 20) != BufferedFile::ReadAll::Whole)
        return false;
    program.kind = KindOfProgram(source, input.name.KindName());
    return true;
}

}  // namespace quillon
