#pragma once

// What each image reader gives the walks over images (ImageWalk.h): its
// members, what it noticed, or why the image cannot be read; and the bytes of
// one member.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ImageLimits.h"
#include "ImageMember.h"

namespace quillon::images {

// How much more may be unpacked, shared by an image and all that is inside it.
struct UnpackBudget {
    std::uint64_t left = MaxUnpackedBytes;
    bool listFull = false;  // a listing has MaxListedMembers, and says so
};

class MemberSource {
  public:
    virtual ~MemberSource() = default;

    const std::string& Error() const { return error_; }
    const std::vector<std::string>& Notices() const { return notices_; }
    // A notice says that something in the image is not read.
    bool Incomplete() const { return incomplete_; }
    const std::vector<ImageMember>& Members() const { return members_; }
    // The first member listed as damaged, or nullptr.
    const ImageMember* FirstDamaged() const;
    // The bytes of Members()[index], or the reason it does not open.
    virtual MemberBytes Read(std::size_t index) const = 0;

  protected:
    // Adds a member under a name that can be typed after "::" and is not yet
    // taken: control characters, ':' and (unless a path is allowed) '/' become
    // '_'; an empty name is "NONAME"; a name taken, in any case, gets "~2", "~3"...
    void AddMember(ImageMember member, bool pathAllowed = false);
    // The name a member gets before its "~N", by the rule above; directory
    // names in notices use it too, so that they name what the members show.
    static std::string TypableName(std::string name, bool pathAllowed);
    // True when the image has all the members it may list (MaxMembers); the
    // first time, with a notice that the rest is not listed.
    bool Full();
    // A notice that something is not read.
    void TellUnread(std::string notice);
    // The member's bytes as Read gives them, with the image's notices.
    MemberBytes Opened(const ImageMember& member, std::string bytes) const;

    std::string error_;
    std::vector<std::string> notices_;
    bool incomplete_ = false;
    std::vector<ImageMember> members_;

  private:
    // The names taken so far, upper-cased, and for each the next "~N" to try:
    // an image of thousands of members under one name is listed in linear time.
    std::unordered_map<std::string, int> taken_;
    bool full_ = false;
};

// A member that does not open, with its problem as the message.
MemberBytes Unreadable(const ImageMember& member);

// A reader that unpacks every member while it lists them (an archive, a
// cassette) and keeps their bytes to give.
class StoredMembers : public MemberSource {
  public:
    MemberBytes Read(std::size_t index) const override;

  protected:
    // Adds the member as AddMember does, with the bytes Read gives for it.
    void AddStored(ImageMember member, std::string bytes, bool pathAllowed = false);

  private:
    std::vector<std::string> contents_;  // parallel to members_
};

}  // namespace quillon::images
