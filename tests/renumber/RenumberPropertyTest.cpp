// Renumbering generated programs, checked against what RENUM must keep:
// every jump goes to the line it went to before, renamed; nothing but line
// numbers changes in the listing; both forms agree; renumbering back to a
// regular numbering gives the bytes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "program/ListingLineSpans.h"
#include "program/ProgramMap.h"
#include "renumber/ProgramRenumber.h"
#include "support/RandomListing.h"
#include "tokenize/ListingTokenizer.h"

namespace quillon {
namespace {

// Programs whose jumps mostly name lines that are there, in every statement
// that takes line numbers, with numbers in strings, DATA and comments that
// look like them, in either letter case.
class JumpingProgram {
  public:
    explicit JumpingProgram(std::uint32_t seed) : rng_(seed) {}

    std::string Generate() {
        numbers_.clear();
        // From line 1: RENUM renames RESUME 0 where there is a line 0,
        // which the map counts no jump (the table of cases shows it).
        for (int n = Uniform(1, 100), lines = Uniform(1, 40); lines > 0; --lines) {
            numbers_.push_back(n);
            n += Uniform(1, 30);
        }
        std::string out;
        for (const int number : numbers_) {
            out += std::to_string(number) + ' ';
            for (int s = Uniform(1, 3); s > 0; --s) out += Statement(s == 1) + (s > 1 ? ":" : "");
            out += "\r\n";
        }
        return out;
    }

  private:
    int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    std::string Target() {
        if (Uniform(1, 4) == 1) return std::to_string(Uniform(1, 65529));
        return std::to_string(
            numbers_[static_cast<std::size_t>(Uniform(0, static_cast<int>(numbers_.size()) - 1))]);
    }
    std::string Word(std::string word) {
        if (Uniform(1, 3) == 1) std::transform(word.begin(), word.end(), word.begin(), ::tolower);
        return word;
    }
    // A statement; the last of its line may be one that runs to its end.
    std::string Statement(bool last) {
        switch (Uniform(0, last ? 17 : 14)) {
            case 0: return Word("GOTO ") + Target();
            case 1: return Word("GOSUB") + Target();
            case 2: return Word("IF A THEN ") + Target() + Word(" ELSE ") + Target();
            case 3: return Word("ON A GOTO ") + Target() + "," + Target() + " , " + Target();
            case 4: return Word("ON B GOSUB ") + Target() + "," + Target();
            case 5: return Word("RESTORE ") + Target();
            case 6: return Word("RUN ") + Target();
            case 7: return Word("RETURN ") + Target();
            case 8: return Word("LIST ") + Target() + "-" + Target();
            case 9: return Word("DELETE -") + Target();
            case 10: return Word("RESUME ") + Target();
            case 11: return Word("ON ERROR GOTO ") + Target();
            case 12: return Word("PRINT \"GOTO ") + Target() + "\";" + Target();
            case 13: return "A=" + Target() + "+B";
            case 14: return Word("DATA ") + Target() + ",\"" + Target() + "\"";
            case 15: return Word("REM GOTO ") + Target();
            case 16: return "'" + Target();
            default: return Word("IF A THEN PRINT ") + Target() + Word(" ELSE GOTO ") + Target();
        }
    }

    std::mt19937 rng_;
    std::vector<int> numbers_;
};

std::string Tokenized(std::string_view listing) {
    return TokenizeListing(listing).program;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (std::size_t begin = 0; begin <= text.size();) {
        const std::size_t lf = std::min(text.find('\n', begin), text.size());
        lines.push_back(text.substr(begin, lf - begin));
        begin = lf + 1;
    }
    return lines;
}

// A listing line with its number and every jump (as the program map finds
// them) put as "#": what must stay as it was.
std::string Skeleton(std::string_view line) {
    const ListingLineSpans spans = SpansOfListingLine(line);
    if (!spans.start) return std::string(line);
    std::string text(line.substr(spans.start->text));
    for (auto jump = spans.jumps.rbegin(); jump != spans.jumps.rend(); ++jump)
        text.replace(jump->begin - spans.start->text, jump->end - jump->begin, "#");
    return "# " + text;
}

// What the program's lines become: by each line's place, its number before
// and after.
std::map<std::int32_t, std::int32_t> Renamed(const ProgramMap& before, const ProgramMap& after) {
    std::map<std::int32_t, std::int32_t> renamed;
    for (std::size_t i = 0; i < before.Lines().size(); ++i)
        renamed[before.Lines()[i].number] = after.Lines()[i].number;
    return renamed;
}

void ExpectJumpsRenamed(const std::string& before, const std::string& after) {
    const ProgramMap old = MapTokenizedProgram(before);
    const ProgramMap renumbered = MapTokenizedProgram(after);
    ASSERT_EQ(old.Lines().size(), renumbered.Lines().size());
    ASSERT_EQ(old.Jumps().size(), renumbered.Jumps().size());
    const std::map<std::int32_t, std::int32_t> renamed = Renamed(old, renumbered);
    for (std::size_t i = 0; i < old.Jumps().size(); ++i) {
        const ProgramMap::Jump& was = old.Jumps()[i];
        const ProgramMap::Jump& is = renumbered.Jumps()[i];
        EXPECT_EQ(is.from, renamed.at(was.from));
        // A jump to a line that is not there keeps its number.
        EXPECT_EQ(is.target, old.HasLine(was.target) ? renamed.at(was.target) : was.target)
            << "jump " << i << " of line " << was.from;
        EXPECT_EQ(is.keyword, was.keyword);
    }
}

void ExpectOnlyNumbersChanged(std::string_view before, std::string_view after) {
    const std::vector<std::string_view> old = Lines(before), renumbered = Lines(after);
    ASSERT_EQ(old.size(), renumbered.size());
    for (std::size_t i = 0; i < old.size(); ++i)
        if (old[i] != renumbered[i]) {
            EXPECT_EQ(Skeleton(old[i]), Skeleton(renumbered[i]));
        }
}

// What RENUM must refuse, found from the lines alone.
RenumberRefusal ExpectedRefusal(const std::vector<std::int32_t>& numbers,
                                const RenumberRequest& request) {
    if (request.step == 0) return RenumberRefusal::StepZero;
    const auto from = std::lower_bound(numbers.begin(), numbers.end(),
                                       static_cast<std::int32_t>(request.oldNumber.value_or(0)));
    for (auto line = numbers.begin(); line != from; ++line)
        if (*line >= static_cast<std::int32_t>(request.newNumber))
            return RenumberRefusal::OrderChanges;
    const auto renumbered = numbers.end() - from;
    if (renumbered > 0 && request.newNumber + (renumbered - 1) * request.step > 65529)
        return RenumberRefusal::NumberAboveHighest;
    return RenumberRefusal::None;
}

TEST(RenumberProperty, JumpsKeepTheirLinesAndOnlyNumbersChange) {
    int renumbered = 0, refused = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(seed);
        JumpingProgram generator(seed);
        const std::string listing = generator.Generate();
        const std::string program = Tokenized(listing);
        ASSERT_FALSE(program.empty());
        std::vector<std::int32_t> numbers;
        const ProgramMap map = MapTokenizedProgram(program);
        for (const ProgramMap::Line& line : map.Lines()) numbers.push_back(line.number);
        std::mt19937 rng(seed);
        auto uniform = [&](int low, int high) {
            return static_cast<std::uint32_t>(std::uniform_int_distribution<int>(low, high)(rng));
        };
        RenumberRequest request{uniform(0, 2000), std::nullopt, uniform(0, 80)};
        if (uniform(0, 1) == 1) request.oldNumber = uniform(0, 1300);

        const RenumberResult tokenized = RenumberProgram(program, ProgramKind::Tokenized, request);
        const RenumberResult ascii = RenumberProgram(listing, ProgramKind::Ascii, request);
        ASSERT_EQ(tokenized.refusal, ExpectedRefusal(numbers, request));
        ASSERT_EQ(ascii.refusal, tokenized.refusal);
        if (!tokenized.Renumbered()) {
            ++refused;
            continue;
        }
        ++renumbered;
        EXPECT_EQ(Tokenized(ascii.program), tokenized.program);
        ExpectJumpsRenamed(program, tokenized.program);
        ExpectOnlyNumbersChanged(listing, ascii.program);
    }
    // Both outcomes are met often enough for the test to mean something.
    EXPECT_GT(renumbered, 200);
    EXPECT_GT(refused, 20);
}

TEST(RenumberProperty, RenumberingBackToARegularNumberingGivesTheBytesBack) {
    int checked = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(seed);
        // RandomListing's spelling, blanks and lines typed twice or out of
        // order, and JumpingProgram's jumps.
        const std::string listing = seed % 2 == 0 ? test::RandomListing(seed).Generate(30)
                                                  : JumpingProgram(seed).Generate();
        if (!TokenizeListing(listing).Tokenized()) continue;
        for (const ProgramKind kind : {ProgramKind::Ascii, ProgramKind::Tokenized}) {
            const std::string start = kind == ProgramKind::Ascii ? listing : Tokenized(listing);
            const RenumberResult regular = RenumberProgram(start, kind, {100, std::nullopt, 10});
            if (!regular.Renumbered()) continue;
            // The whole program, or from its third line on.
            const RenumberRequest again =
                seed % 3 == 0 ? RenumberRequest{7, std::nullopt, 3} : RenumberRequest{1000, 120, 3};
            const RenumberResult other = RenumberProgram(regular.program, kind, again);
            if (!other.Renumbered()) continue;
            // A number that named no line, and now names one of the new
            // numbers, is renamed going back: RENUM cannot tell it apart.
            const ProgramMap before = MapTokenizedProgram(
                kind == ProgramKind::Ascii ? Tokenized(regular.program) : regular.program);
            const ProgramMap between = MapTokenizedProgram(
                kind == ProgramKind::Ascii ? Tokenized(other.program) : other.program);
            const bool ambiguous = std::any_of(
                before.Targets().begin(), before.Targets().end(),
                [&](std::int32_t t) { return !before.HasLine(t) && between.HasLine(t); });
            if (ambiguous) continue;
            const RenumberResult back =
                RenumberProgram(other.program, kind, {100, std::nullopt, 10});
            ASSERT_TRUE(back.Renumbered()) << back.message;
            EXPECT_EQ(back.program, regular.program);
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace quillon
