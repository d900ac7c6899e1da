#include "input/InputResolver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "support/ImageFiles.h"

namespace quillon {
namespace {

const std::string Program = "\xFF\x07\x80\x0A\x00\x81\x00\x00\x00";

// The program's bytes as the source gives them.
std::string Read(const ByteSource& source) {
    BufferedFile file = source.Open();
    std::string bytes;
    EXPECT_EQ(file.AppendRest(bytes, 1 << 20), BufferedFile::ReadAll::Whole);
    return bytes;
}

// An argument names a file or a member; a member is read out of its image
// (on into images inside it) with what the image says, a file only named.
TEST(ResolveInput, AFileOrAMemberAtAnyDepth) {
    const std::string dir = test::ImageDir();
    test::WriteBytes("GAME.BAS", Program);
    test::WriteBytes("odd::name.bas", Program);
    const std::string disk = test::MakeDisk("in.dsk", 720, {{"mcopy", "GAME.BAS ::GAME.BAS"}});
    test::WriteBytes("set.zip", test::Zip({{"D/IN.DSK", disk}, {"NOTES.TXT", "notes\n"}}));
    struct Case {
        const char* what;
        std::string argument;
        std::string path, member;  // as named
        MemberKind kind;
        std::string error;
        bool image;  // NamesImage
    };
    // Other tests of this process make images in the same folder.
    std::remove((dir + "none.dsk").c_str());
    const Case cases[] = {
        {"a file", dir + "GAME.BAS", dir + "GAME.BAS", "", MemberKind::Other, "", false},
        {"a file named with ::", dir + "odd::name.bas", dir + "odd::name.bas", "",
         MemberKind::Other, "", false},
        {"an image file", dir + "set.zip", dir + "set.zip", "", MemberKind::Other, "", true},
        {"a member", dir + "in.dsk::game.bas", dir + "in.dsk", "game.bas", MemberKind::Tokenized,
         "", false},
        {"a member two deep", dir + "set.zip::d/in.dsk::GAME.BAS", dir + "set.zip",
         "d/in.dsk::GAME.BAS", MemberKind::Tokenized, "", false},
        {"an image inside", dir + "set.zip::D/IN.DSK", dir + "set.zip", "D/IN.DSK",
         MemberKind::Disk, "", true},
        {"no such member", dir + "set.zip::NONE.BAS", dir + "set.zip", "NONE.BAS",
         MemberKind::Other, "no member named NONE.BAS", false},
        {"no such image", dir + "none.dsk::GAME.BAS", dir + "none.dsk", "GAME.BAS",
         MemberKind::Other, "cannot be opened: No such file or directory", false},
        {"a file that is no image", dir + "GAME.BAS::X", dir + "GAME.BAS", "X", MemberKind::Other,
         "not a disk, cassette or compressed image", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ResolvedInput input = ResolveInput(c.argument);
        EXPECT_EQ(input.name.argument, c.argument);
        EXPECT_EQ(input.name.path, c.path);
        EXPECT_EQ(input.name.member, c.member);
        EXPECT_EQ(input.name.KindName(), c.member.empty() ? c.path : c.member);
        EXPECT_EQ(input.error, c.error);
        EXPECT_EQ(input.kind, c.kind);
        EXPECT_EQ(NamesImage(input), c.image);
        EXPECT_FALSE(input.incomplete);
        if (c.error.empty() && !c.image) {
            EXPECT_EQ(input.Source().InMemory(), input.name.IsMember());
            EXPECT_EQ(Read(input.Source()), Program);
        }
    }
}

// The image an input names lists as the same image given whole would, a
// member that is an image under its own name; one that is none says so.
TEST(ResolveInput, ListsTheImageItNames) {
    const std::string dir = test::ImageDir();
    test::WriteBytes("G.BAS", Program);
    const std::string disk = test::MakeDisk("list.dsk", 720, {{"mcopy", "G.BAS ::G.BAS"}});
    const std::string gz = test::Gzip("G.BAS", Program);
    test::WriteBytes(
        "all.zip", test::Zip({{"IN/list.dsk", disk}, {"IN/X.zip", test::Zip({{"G.BAS.gz", gz}})}}));

    const ImageListing whole = ListInputImage(ResolveInput(dir + "all.zip"));
    ASSERT_EQ(whole.error, "");
    std::vector<std::string> names;
    for (const ImageMember& m : whole.members) names.push_back(m.name);
    EXPECT_EQ(names, (std::vector<std::string>{"IN/list.dsk", "IN/list.dsk::G.BAS", "IN/X.zip",
                                               "IN/X.zip::G.BAS.gz", "IN/X.zip::G.BAS.gz::G.BAS"}));

    // Each image inside lists its members as they are named in the whole.
    for (const char* inner : {"IN/list.dsk", "IN/X.zip::G.BAS.gz"}) {
        SCOPED_TRACE(inner);
        const ImageListing part = ListInputImage(ResolveInput(dir + "all.zip::" + inner));
        EXPECT_EQ(part.error, "");
        ASSERT_EQ(part.members.size(), 1u);
        EXPECT_EQ(part.members[0].name, "G.BAS");
        EXPECT_EQ(part.members[0].kind, MemberKind::Tokenized);
    }
    std::size_t visited = 0;
    const MemberVisitor count = [&visited](const ImageMember&, const MemberBytes&) { ++visited; };
    EXPECT_EQ(ListInputImage(ResolveInput(dir + "all.zip::IN/X.zip"), &count).members.size(), 2u);
    EXPECT_EQ(visited, 2u) << "the .gz, then its program";

    EXPECT_EQ(ListInputImage(ResolveInput(dir + "all.zip::IN/list.dsk::G.BAS")).error,
              "not a disk, cassette or compressed image");
    EXPECT_EQ(ListInputImage(ResolveInput(dir + "G.BAS")).error,
              "not a disk, cassette or compressed image");
    EXPECT_EQ(ListInputImage(ResolveInput(dir + "all.zip::NONE")).error, "no member named NONE");
}

}  // namespace
}  // namespace quillon
