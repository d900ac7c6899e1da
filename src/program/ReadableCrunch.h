#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "CrunchedLine.h"
#include "tokenize/LineCruncher.h"

namespace quillon {

// The bytes MSX-BASIC would store for a line's text, into out; where its
// cruncher refuses the text, the bytes of as much of it as can still be
// read, so that a reader finds the jumps and names that the fault leaves
// alone: each part the cruncher refuses (a constant too large, a stray
// byte, a line number above 65529) is crunched as blanks, and of a line too
// long, its start. faults gets each refusal, in the order found, its place
// in text; steps, when given, as CrunchLine gives them.
//
// padded: text can be read CrunchPadding bytes on, as CrunchLine takes it.
void CrunchReadable(std::string_view text, bool padded, std::string& out,
                    std::vector<CrunchFault>& faults, std::vector<CrunchStep>* steps = nullptr);

// The text of a line crunched as CrunchReadable does, into crunched, with
// the zeros that ReadCrunchedLine reads past its end, and read to sink.
template <typename Sink>
void ReadCrunchedText(std::string_view text, bool padded, std::string& crunched,
                      std::vector<CrunchFault>& faults, Sink& sink,
                      std::vector<CrunchStep>* steps = nullptr) {
    CrunchReadable(text, padded, crunched, faults, steps);
    crunched.append(CrunchedLinePadding, '\0');
    ReadCrunchedLine(reinterpret_cast<const unsigned char*>(crunched.data()), sink);
}

// "99999": a line number as written, its leading zeros left out, for the
// message of one that MSX-BASIC refuses.
std::string WrittenLineNumber(std::string_view digits);

}  // namespace quillon
