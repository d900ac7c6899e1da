#pragma once

#include "listing/LoadProgress.h"
#include "listing/LoadStatus.h"
#include "listing/ProgramState.h"
#include "shared/BufferedFile.h"

#include <string_view>

namespace quillon {

// Is handed every line of an ASCII listing as it is read, the end-of-file
// marks among them, for a reading of its keywords other than the scanner's.
class AsciiLineReader {
  public:
    virtual void Line(std::string_view line) = 0;

  protected:
    ~AsciiLineReader() = default;
};

// Reads the ASCII listing in file, just opened, into the listing area
// unchanged, line by line, finds the keywords of every line (when
// crossReference) and counts the lines in CurrentFile.rowc. A line that is
// just the end-of-file mark 26 is no line, and neither is the padding at the
// end: a line of only marks with nothing but marks, zeros and line ends after
// it. With a lineReader, every line read goes to it, and none to the scanner.
// LoadProgram calls it.
LoadStatus LoadAsciiListing(ProgramState& state, BufferedFile& file, bool crossReference = true,
                            LoadProgress* progress = nullptr,
                            AsciiLineReader* lineReader = nullptr);

}  // namespace quillon
