#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "KeywordSpellings.h"
#include "Rendering.h"
#include "keywords/KeywordModel.h"
#include "keywords/ProgramCodes.h"

namespace quillon {

// What a byte of program text, outside strings and DATA, asks of the decoder.
enum class CodeAction : std::uint8_t {
    Self,  // the character itself
    EndOfLine,
    Quote,
    Colon,
    Octal,
    Hex,
    LinePointer,
    LineNumber,
    ByteConstant,
    Digit,  // the digits 0 to 9, each its own code
    Ten,    // MSX-BASIC's own token for the constant 10
    WordConstant,
    Single,
    Double,
    Keyword,
    Data,
    Rem,
    Apostrophe,
    Function,
};

template <Rendering rendering>
constexpr std::array<CodeAction, 256> CodeActions() {
    using namespace codes;
    std::array<CodeAction, 256> actions{};
    actions[EndOfLine] = CodeAction::EndOfLine;
    actions[OctalConstant] = CodeAction::Octal;
    actions[HexConstant] = CodeAction::Hex;
    actions[LinePointer] = CodeAction::LinePointer;
    actions[LineNumber] = CodeAction::LineNumber;
    actions[ByteConstant] = CodeAction::ByteConstant;
    for (int byte = FirstDigit; byte <= LastDigit; ++byte) actions[byte] = CodeAction::Digit;
    // The viewer shows Ten as the byte it is; LIST writes it as "10".
    if (rendering == Rendering::Msx) actions[Ten] = CodeAction::Ten;
    actions[WordConstant] = CodeAction::WordConstant;
    actions[SingleConstant] = CodeAction::Single;
    actions[DoubleConstant] = CodeAction::Double;
    // 0x10 and 0x1E lie among the constant prefixes, but MSX-BASIC starts no
    // constant with them: nothing after them is theirs, and each stands for
    // itself like the control bytes below the octal prefix.
    actions[Quote] = CodeAction::Quote;
    actions[Colon] = CodeAction::Colon;
    for (int byte = FirstKeyword; byte <= LastKeyword; ++byte) actions[byte] = CodeAction::Keyword;
    actions[Data] = CodeAction::Data;
    actions[Rem] = CodeAction::Rem;
    actions[Apostrophe] = CodeAction::Apostrophe;
    actions[FunctionPrefix] = CodeAction::Function;
    return actions;
}

// What a byte of program text writes when that is all it does: a plain
// character itself, a digit token its digit, a keyword its name. Such bytes
// make most of a program and are taken one after the other with no branch
// but the test for a special one, which the decoder then decodes on its own,
// and, while the cross-reference is recorded, the one for a keyword, which is
// told to the keyword model in its turn. A special byte writes nothing here:
// its length of 0 tells it, so that the decoder reads one field per byte.
struct alignas(32) Expansion {
    char text[16];
    std::uint8_t length;
    bool recorded;

    bool Special() const { return length == 0; }
};

// The expansion of every byte. A plain character, a digit and the ten are
// never special: they are always written here, whatever the spellings, and
// the decoder never meets them on their own. A keyword is special only when
// its name does not fit the 16 characters of an expansion, or is empty (the
// decoder then writes it, as nothing, on its own).
template <Rendering rendering>
std::array<Expansion, 256> CodeExpansions(const KeywordSpellings& spellings, bool crossReference) {
    static constexpr std::array<CodeAction, 256> actions = CodeActions<rendering>();
    std::array<Expansion, 256> expansions{};
    for (std::size_t byte = 0; byte < 256; ++byte) {
        Expansion& e = expansions[byte];
        switch (actions[byte]) {
            case CodeAction::Self:
                e.text[0] = static_cast<char>(byte);
                e.length = 1;
                break;
            case CodeAction::Digit:
                e.text[0] = static_cast<char>('0' + byte - codes::FirstDigit);
                e.length = 1;
                break;
            case CodeAction::Ten:
                std::memcpy(e.text, "10", 2);
                e.length = 2;
                break;
            case CodeAction::Keyword:
            case CodeAction::Apostrophe: {
                const KeywordSpellings::Spelling& name =
                    spellings.keywords[byte - codes::FirstCode];
                // The apostrophe's code on its own, not after ":REM", is still
                // the apostrophe to LIST.
                const bool apostrophe =
                    rendering == Rendering::Msx && actions[byte] == CodeAction::Apostrophe;
                const std::size_t length = name.length + (apostrophe ? 1 : 0);
                if (!name.fits || length == 0 || length > sizeof e.text) break;
                e.recorded = crossReference;
                std::memcpy(e.text, name.text, name.length);
                if (apostrophe) e.text[name.length] = '\'';
                e.length = static_cast<std::uint8_t>(length);
                break;
            }
            default: break;
        }
    }
    return expansions;
}

}  // namespace quillon
