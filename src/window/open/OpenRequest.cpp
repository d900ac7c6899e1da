#include "OpenRequest.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

#include "ImageMembers.h"
#include "images/Images.h"
#include "input/InputResolver.h"
#include "window/app/Latin1Text.h"
#include "window/app/PointerShape.h"

namespace quillon {

namespace {

std::string SystemName(const QString& path) {
    // The core opens files by the system's own bytes for the name.
    return QFile::encodeName(path).toStdString();
}

// How the window names the image at image, or a member of it: "A.DSK", "A.DSK::GAME.BAS".
QString ShownImageName(const QString& image, const std::string& member) {
    const QString name = QFileInfo(image).fileName();
    return member.empty() ? name : JoinMemberPath(name, member);
}

LoadRequest FileRequest(const QString& chosen) {
    LoadRequest request;
    const qsizetype cut = std::max(chosen.lastIndexOf(u'/'), chosen.lastIndexOf(u'\\'));
    request.shown = chosen.mid(cut + 1);
    request.tip = chosen;
    request.path = SystemName(chosen);
    request.kindName = request.path;
    request.opened = {chosen, std::nullopt, QFileInfo(chosen).absolutePath()};
    return request;
}

// problem, about the image at image or the image within it, shown as the
// listing, as a load that failed is; F5 tries the image again.
LoadRequest ImageProblem(const QString& image, const std::string& within, std::string problem) {
    LoadRequest request;
    const QString opened = within.empty() ? image : JoinMemberPath(image, within);
    request.shown = ShownImageName(image, within);
    request.tip = opened;
    request.inMemory = true;
    request.failure = std::move(problem);
    request.currentPath = SystemName(opened);
    request.opened = {opened, std::nullopt, QFileInfo(image).absolutePath()};
    return request;
}

LoadRequest MemberRequest(const QString& image, const std::string& member, ResolvedInput got) {
    LoadRequest request;
    const QString opened = JoinMemberPath(image, member);
    request.shown = ShownImageName(image, member);
    request.tip = opened;
    request.inMemory = true;
    // A member that cannot be read, or that is no program (a binary file), is
    // told as a file that cannot be: in the listing, with what is wrong with it.
    const std::string problem =
        got.error.empty() ? std::string(NotAProgramReason(got.kind)) : got.error;
    if (!problem.empty()) request.failure = Latin1(request.shown) + ": " + problem;
    request.bytes = std::move(got.bytes);
    request.kindName = got.name.KindName();
    request.notices = std::move(got.notices);
    request.currentPath = got.name.argument;
    request.opened = {opened, MemberPath{image, member}, QFileInfo(image).absolutePath()};
    return request;
}

}  // namespace

std::optional<LoadRequest> OpenRequest::For(const QString& chosen) const {
    if (const std::optional<MemberPath> named = MemberPathOf(chosen)) return ForMember(*named);
    const ImageFormat format = ImageFileFormat(SystemName(chosen));
    if (format == ImageFormat::None) return FileRequest(chosen);
    ImageListing listing;
    {
        PointerShape busy(Qt::WaitCursor);
        listing = ListImageFile(SystemName(chosen));
    }
    return Walk(chosen, std::nullopt, std::move(listing),
                format == ImageFormat::Zip || format == ImageFormat::Gzip);
}

std::optional<LoadRequest> OpenRequest::ForMember(const MemberPath& member) const {
    return Walk(member.image, member.member, {}, false);
}

std::optional<LoadRequest> OpenRequest::Walk(const QString& image,
                                             std::optional<std::string> member,
                                             ImageListing listing, bool compressed) const {
    // The walk is at a member to read (member) or at an image's listing to
    // choose from: the image inside image after inner ("D.DSK::"), or image
    // itself when inner is "".
    std::string inner;
    for (;;) {
        if (!member) {
            const std::string within = inner.empty() ? inner : inner.substr(0, inner.size() - 2);
            const QString shown = ShownImageName(image, within);
            // An image that offers nothing to choose is told as a file that
            // does not load: in the listing, in place of what was shown.
            if (!listing.error.empty())
                return ImageProblem(
                    image, within, Latin1(shown) + " cannot be read as an image: " + listing.error);
            if (listing.members.empty())
                return ImageProblem(image, within, Latin1(shown) + " holds no files");
            // A .gz of a program, or a zip of one with its notes, offers nothing to choose.
            if (const std::optional<std::string> sole =
                    compressed ? SoleProgramName(listing) : std::nullopt) {
                member = inner + *sole;
            } else {
                QStringList notices;
                for (const std::string& notice : listing.notices) notices << Sentence(notice);
                const QList<ImageChoice> rows = ImageChoices(listing);
                const std::optional<int> row = choose_(shown, rows, notices);
                if (!row || *row < 0 || *row >= rows.size()) return std::nullopt;
                member = inner + rows[*row].member;
            }
        }
        ResolvedInput got;
        {
            PointerShape busy(Qt::WaitCursor);
            got = ResolveInput(
                InputName{JoinMemberName(SystemName(image), *member), SystemName(image), *member});
        }
        if (!NamesImage(got)) return MemberRequest(image, *member, std::move(got));
        // An image inside an image, named on its own: its members are the choice.
        listing = ListInputImage(got);
        compressed = got.kind == MemberKind::Archive;
        inner = *member + "::";
        member.reset();
    }
}

}  // namespace quillon
