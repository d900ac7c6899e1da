#include "decode/CodeTables.h"

#include <gtest/gtest.h>

#include <string>

namespace quillon {
namespace {

// The decoder takes a byte on its own only where its expansion is special,
// and writes nothing there for a plain character, a digit or the ten: those
// must be written whole by their expansions, whatever the keywords are named,
// and every other byte but a keyword must be left to the decoder.
template <Rendering rendering>
void ExpectExpansionsOfEveryByte(const KeywordModel& model, bool crossReference) {
    const KeywordSpellings spellings(model);
    constexpr std::array<CodeAction, 256> actions = CodeActions<rendering>();
    const std::array<Expansion, 256> expansions =
        CodeExpansions<rendering>(spellings, crossReference);
    for (std::size_t byte = 0; byte < 256; ++byte) {
        const Expansion& e = expansions[byte];
        const std::string text(e.text, e.length);
        switch (actions[byte]) {
            case CodeAction::Self:
                EXPECT_FALSE(e.Special()) << byte;
                EXPECT_EQ(text, std::string(1, static_cast<char>(byte))) << byte;
                break;
            case CodeAction::Digit:
                EXPECT_FALSE(e.Special()) << byte;
                EXPECT_EQ(text, std::to_string(byte - 0x11)) << byte;
                break;
            case CodeAction::Ten:
                EXPECT_FALSE(e.Special()) << byte;
                EXPECT_EQ(text, "10") << byte;
                break;
            case CodeAction::Keyword:
            case CodeAction::Apostrophe: {
                const std::string& name = model.KeywordTokens[byte - 0x80].name;
                const bool apostrophe =
                    rendering == Rendering::Msx && actions[byte] == CodeAction::Apostrophe;
                const std::string written = apostrophe ? name + "'" : name;
                EXPECT_EQ(e.Special(), written.empty() || written.size() > sizeof e.text) << byte;
                if (!e.Special()) {
                    EXPECT_EQ(text, written) << byte;
                    EXPECT_EQ(e.recorded, crossReference) << byte;
                }
                break;
            }
            default: EXPECT_TRUE(e.Special()) << byte; break;
        }
    }
}

TEST(CodeExpansions, OnlyKeywordsAndTheDecodersOwnBytesAreSpecial) {
    KeywordModel model;
    model.BuildKeywordTables();
    KeywordModel longNames = model;
    for (std::size_t i = 0; i < 128; ++i)
        longNames.KeywordTokens[i].name.assign(15 + (i + 1) % 3, 'K');
    KeywordModel noNames;
    for (const KeywordModel* names : {&model, &longNames, &noNames}) {
        for (const bool crossReference : {false, true}) {
            SCOPED_TRACE(crossReference ? "with the cross-reference" : "without");
            ExpectExpansionsOfEveryByte<Rendering::Viewer>(*names, crossReference);
            ExpectExpansionsOfEveryByte<Rendering::Msx>(*names, crossReference);
        }
    }
}

}  // namespace
}  // namespace quillon
