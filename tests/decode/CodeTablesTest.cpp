#include "decode/CodeTables.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quillon {
namespace {

// A byte of program text and what it writes by its expansion alone, as the
// viewer shows it and as LIST writes it; none where the decoder must take
// the byte on its own (a constant, a string, a line's end, DATA, REM, the
// prefix of the function tokens). Codes from MSX-BASIC's token table.
struct Row {
    const char* what;
    unsigned char byte;
    std::optional<std::string> viewer;
    std::optional<std::string> msx;
};

const Row Rows[] = {
    {"a letter", 0x41, "A", "A"},
    {"a space", 0x20, " ", " "},
    {"0x10 starts no constant", 0x10, "\x10", "\x10"},
    {"0x1E starts no constant", 0x1E, "\x1E", "\x1E"},
    {"the digit token 0", 0x11, "0", "0"},
    {"the digit token 9", 0x1A, "9", "9"},
    {"the token of 10, which the viewer shows as its byte", 0x1B, "\x1B", "10"},
    {"END", 0x81, "END", "END"},
    {"GOTO", 0x89, "GOTO", "GOTO"},
    {"PRINT", 0x91, "PRINT", "PRINT"},
    {"THEN", 0xDA, "THEN", "THEN"},
    {"the operator >", 0xEE, ">", ">"},
    {"the operator =", 0xEF, "=", "="},
    {"the operator +", 0xF1, "+", "+"},
    {"AND", 0xF6, "AND", "AND"},
    {"the line's end", 0x00, std::nullopt, std::nullopt},
    {"an octal constant", 0x0B, std::nullopt, std::nullopt},
    {"a hexadecimal constant", 0x0C, std::nullopt, std::nullopt},
    {"a line pointer", 0x0D, std::nullopt, std::nullopt},
    {"a line number", 0x0E, std::nullopt, std::nullopt},
    {"a one-byte constant", 0x0F, std::nullopt, std::nullopt},
    {"a two-byte constant", 0x1C, std::nullopt, std::nullopt},
    {"a single-precision constant", 0x1D, std::nullopt, std::nullopt},
    {"a double-precision constant", 0x1F, std::nullopt, std::nullopt},
    {"a string", 0x22, std::nullopt, std::nullopt},
    {"a colon, which may come before ELSE or the apostrophe", 0x3A, std::nullopt, std::nullopt},
    {"DATA", 0x84, std::nullopt, std::nullopt},
    {"REM", 0x8F, std::nullopt, std::nullopt},
    {"the prefix of the functions", 0xFF, std::nullopt, std::nullopt},
};

template <Rendering rendering>
void ExpectRows(const KeywordModel& model, bool crossReference) {
    const KeywordSpellings spellings(model);
    const std::array<Expansion, 256> expansions =
        CodeExpansions<rendering>(spellings, crossReference);
    for (const Row& row : Rows) {
        SCOPED_TRACE(row.what);
        const Expansion& e = expansions[row.byte];
        const std::optional<std::string>& text = rendering == Rendering::Msx ? row.msx : row.viewer;
        EXPECT_EQ(e.Special(), !text.has_value());
        if (!text) continue;
        EXPECT_EQ(std::string(e.text, e.length), *text);
        // Only a keyword is told to the cross-reference.
        EXPECT_EQ(e.recorded, crossReference && row.byte >= 0x80);
    }
}

TEST(CodeExpansions, KnownBytesWriteTheirText) {
    KeywordModel model;
    model.BuildKeywordTables();
    for (const bool crossReference : {false, true}) {
        SCOPED_TRACE(crossReference ? "with the cross-reference" : "without");
        ExpectRows<Rendering::Viewer>(model, crossReference);
        ExpectRows<Rendering::Msx>(model, crossReference);
    }
}

// A keyword's name is written by its expansion while it fits the expansion's
// 16 characters; a longer one, or none, is left to the decoder.
TEST(CodeExpansions, AKeywordWhoseNameDoesNotFitIsTheDecoders) {
    struct Case {
        const char* what;
        std::string name;
        bool special;
    };
    const Case cases[] = {
        {"sixteen characters", std::string(16, 'K'), false},
        {"seventeen characters", std::string(17, 'K'), true},
        {"no name", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeywordModel model;
        model.BuildKeywordTables();
        model.KeywordTokens[0x91 - 0x80].name = c.name;
        const KeywordSpellings spellings(model);
        const Expansion e = CodeExpansions<Rendering::Viewer>(spellings, false)[0x91];
        EXPECT_EQ(e.Special(), c.special);
        if (!c.special) {
            EXPECT_EQ(std::string(e.text, e.length), c.name);
        }
        // The characters around it stay theirs whatever the keywords are named.
        EXPECT_EQ(CodeExpansions<Rendering::Viewer>(spellings, false)[0x41].length, 1);
    }
}

}  // namespace
}  // namespace quillon
