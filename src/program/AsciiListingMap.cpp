#include <string>
#include <vector>

#include "ProgramLineStart.h"
#include "ProgramMap.h"
#include "ProgramMapBuilder.h"
#include "ReadableCrunch.h"
#include "keywords/ProgramCodes.h"
#include "tokenize/CrunchFaultText.h"
#include "tokenize/LineCruncher.h"

namespace quillon {

namespace {

constexpr std::int32_t HighestLineNumber = codes::HighestLineNumber;

// Where the text of a listing's line stands, after its number.
struct HeldLine {
    std::size_t text = 0;
    std::size_t length = 0;
    std::int64_t fileLine = 0;  // 0: no such line
    std::int32_t times = 0;     // how often its number came since it was last deleted
};

ProgramMap::ListingNote Note(ProgramMap::ListingNote::Kind kind, std::int32_t line,
                             std::int64_t fileLine, std::string text = {}) {
    ProgramMap::ListingNote note;
    note.kind = kind;
    note.line = line;
    note.fileLine = fileLine;
    note.text = std::move(text);
    return note;
}

}  // namespace

ProgramMap MapAsciiListing(std::string_view listing) {
    using Kind = ProgramMap::ListingNote::Kind;
    ProgramMapBuilder builder;
    // The lines as MSX-BASIC holds them once the listing is loaded: the last
    // of each number, none where a number alone deleted it.
    std::vector<HeldLine> held(static_cast<std::size_t>(HighestLineNumber) + 1);
    std::int64_t fileLine = 0;
    std::int32_t before = -1;  // the number of the program line before, in the file
    for (std::size_t next = 0; next < listing.size();) {
        const std::size_t lf = listing.find('\n', next);
        const std::size_t stop = lf == std::string_view::npos ? listing.size() : lf;
        std::string_view line = listing.substr(next, stop - next);
        next = stop + 1;
        ++fileLine;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // SAVE "X",A ends the file with the end-of-file mark.
        if (!line.empty() && line.front() == '\x1A') break;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        const std::optional<ProgramLineStart> start = ProgramLineOf(line);
        if (!start) {
            const std::size_t digits = line.find_first_not_of(" \t");
            if (line[digits] >= '0' && line[digits] <= '9') {
                const std::size_t end = line.find_first_not_of("0123456789", digits);
                builder.Note(Note(Kind::NoProgramLine, -1, fileLine,
                                  "line number " +
                                      WrittenLineNumber(line.substr(digits, end - digits)) +
                                      " is above " + std::to_string(HighestLineNumber)));
            } else {
                builder.Note(Note(Kind::NoProgramLine, -1, fileLine,
                                  "no line number at its start (Direct statement in file)"));
            }
            continue;
        }
        const std::string_view text = line.substr(start->text);
        const std::int32_t number = start->number;
        HeldLine& kept = held[static_cast<std::size_t>(number)];
        // A number alone deletes its line when typed: no line of the program.
        if (text.find_first_not_of(' ') == std::string_view::npos) {
            if (kept.fileLine == 0)
                builder.Note(Note(Kind::NoProgramLine, number, fileLine,
                                  "nothing follows its number, and no line " +
                                      std::to_string(number) +
                                      " comes before it to delete (Undefined line number)"));
            kept = HeldLine{};
            continue;
        }
        // Where the numbers go down, once for a block of lines out of place;
        // a line that comes again is told as such.
        if (kept.fileLine == 0 && number < before) {
            ProgramMap::ListingNote note = Note(Kind::OutOfOrder, number, fileLine);
            note.other = before;
            builder.Note(std::move(note));
        }
        before = number;
        kept.text = static_cast<std::size_t>(text.data() - listing.data());
        kept.length = text.size();
        kept.fileLine = fileLine;
        ++kept.times;
    }
    // Each number that came again, once, with the line that MSX-BASIC keeps.
    for (std::int32_t number = 0; number <= HighestLineNumber; ++number) {
        const HeldLine& line = held[static_cast<std::size_t>(number)];
        if (line.times < 2) continue;
        ProgramMap::ListingNote note = Note(Kind::Repeated, number, line.fileLine);
        note.other = line.times;
        builder.Note(std::move(note));
    }

    std::string crunched;
    std::vector<CrunchFault> faults;
    for (std::int32_t number = 0; number <= HighestLineNumber; ++number) {
        const HeldLine& line = held[static_cast<std::size_t>(number)];
        if (line.fileLine == 0) continue;
        const std::string_view text = listing.substr(line.text, line.length);
        builder.BeginLine(number);
        // The listing's own bytes after a line let the cruncher compare
        // keywords without a check of the line's end.
        const bool padded = line.text + line.length + CrunchPadding <= listing.size();
        ReadCrunchedText(text, padded, crunched, faults, builder);
        for (const CrunchFault& fault : faults) {
            std::string why =
                fault.kind == CrunchFault::LineNumberTooLarge
                    ? "line number " +
                          WrittenLineNumber(text.substr(fault.begin, fault.end - fault.begin)) +
                          " is above " + std::to_string(HighestLineNumber)
                    : CrunchFaultText(fault, text);
            builder.Note(Note(Kind::Refused, number, line.fileLine, std::move(why)));
        }
        builder.EndLine();
    }
    return builder.Finish(nullptr);
}

}  // namespace quillon
