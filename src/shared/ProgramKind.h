#pragma once

// The kind of a program, decided here for every reader: the loader, the
// images (a member's kind in its chooser row and in --ls), the lister.

#include <cstdint>
#include <string_view>

#include "ByteSource.h"

namespace quillon {

// The two forms of an MSX-BASIC program: the tokenized form that SAVE writes,
// and the ASCII listing that SAVE "X",A writes.
enum class ProgramKind { Tokenized, Ascii };

// What a file's first bytes show: 0xFF starts a tokenized program, 0xFE a
// binary file (BSAVE); otherwise an ASCII listing's first line that is not
// empty (blanks, CR and LF skipped) starts with a digit of its line number.
// Anything else shows nothing.
enum class ContentKind { Tokenized, Ascii, Binary, Unknown };

// The first byte of the file SAVE writes of a tokenized program, before its
// lines, and of the one BSAVE writes.
inline constexpr unsigned char TokenizedFileMark = 0xFF;
inline constexpr unsigned char BinaryFileMark = 0xFE;

// Whether bytes start as the file of a tokenized program does.
inline bool StartsAsTokenized(std::string_view bytes) {
    return !bytes.empty() && static_cast<unsigned char>(bytes[0]) == TokenizedFileMark;
}

// How many bytes the content is looked at, at most: a file that begins with
// more blanks and line ends than this shows nothing (a first line of blanks
// can run for megabytes).
inline constexpr std::size_t KindLookAhead = 64 * 1024;

// The kind the start of a file shows; only its first KindLookAhead bytes count.
ContentKind ContentKindOf(std::string_view start);

// True for the names of tokenized programs: those ending in ".BAS" in any
// letter case.
bool IsTokenizedName(std::string_view path);

// The kind to read a file as: the one its content shows; when it shows none
// (or a binary file), a ".BAS" name goes to the decoder, which then reports
// that the file is no MSX-BASIC program, and any other name is read as a
// listing.
ProgramKind KindToRead(ContentKind content, std::string_view name);

// What the first bytes of source show; a source that does not open or
// cannot be read shows nothing.
ContentKind ContentKindOf(const ByteSource& source);

// KindToRead for the first bytes of source.
ProgramKind KindOfProgram(const ByteSource& source, std::string_view name);
inline ProgramKind KindOfProgram(const ByteSource& source) {
    return KindOfProgram(source, source.Path());
}

}  // namespace quillon
