#pragma once

// What a command-line argument or the viewer's File box names: a file, or a
// member of an image as IMAGE::NAME, where NAME may go on into images inside
// it (SET.ZIP::DISK1.DSK::GAME.BAS). The viewer and quillon-list resolve
// their arguments here alike:
//   const ResolvedInput input = ResolveInput(argument);
//   // input.error: the member cannot be had (the image is missing, damaged,
//   //   has no such member...), told with input.name.argument;
//   // input.notices: what its image says, told with input.name.path;
//   // NamesImage(input): list it (ListInputImage) rather than load it;
//   // else load input.Source(), its kind told by KindOfProgram(source,
//   //   input.name.KindName()).

#include <string>
#include <vector>

#include "images/Images.h"
#include "shared/ByteSource.h"

namespace quillon {

struct InputName {
    std::string argument;  // as given: the name that messages and the window show
    std::string path;      // the file read: the argument itself, or IMAGE
    std::string member;    // NAME (on into images inside); "" for a file

    bool IsMember() const { return !member.empty(); }
    // The name whose ending tells a program's kind when its bytes do not.
    const std::string& KindName() const { return IsMember() ? member : path; }
};

// The argument as a file or a member, by its name alone: it names a member
// when it holds "::" with something on either side and no file has that very
// name (a file named "a::b" is that file).
InputName NameInput(std::string argument);

struct ResolvedInput {
    InputName name;
    // A member's bytes, taken out of its image, which is opened and read once
    // for them; empty for a file, which is read where it lies.
    std::string bytes;
    MemberKind kind = MemberKind::Other;  // a member's, as its image lists it
    std::vector<std::string> notices;     // what the image says about itself
    bool incomplete = false;              // something in the image is not read
    std::string error;                    // why the member cannot be had

    // Where a load takes the program from: the file, or the member's bytes,
    // which the source must not outlive.
    ByteSource Source() const {
        return name.IsMember() ? ByteSource::Memory(bytes) : ByteSource::File(name.path);
    }
};

// Resolves the argument: a member is read out of its image; a file is only named.
ResolvedInput ResolveInput(InputName name);
inline ResolvedInput ResolveInput(std::string argument) {
    return ResolveInput(NameInput(std::move(argument)));
}

// Whether the input is an image to list rather than a program to load: a
// member of an image's kind, or a file whose start is an image's.
bool NamesImage(const ResolvedInput& input);

// The members of the image the input names (the file read whole, or a member
// that is an image itself), handed to visit on the way as VisitImageMembers
// does; an input that is no image lists nothing, with the error that says so.
ImageListing ListInputImage(const ResolvedInput& input, const MemberVisitor* visit = nullptr);

}  // namespace quillon
