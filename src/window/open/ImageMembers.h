#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

#include "images/Images.h"
#include "window/app/Dialogs.h"

namespace quillon {

// The rows the image chooser offers for listing: the tokenized programs and
// ASCII listings first, then the rest, each group in image order. Binary
// files and the images inside an archive are listed but do not open (an
// image's members have rows of their own); damaged members give their
// problem. Names are shown by MemberNameText; each row keeps the bytes.
QList<ImageChoice> ImageChoices(const ImageListing& listing);

// "IMAGE::NAME" as the window keeps an opened member: the image's path and
// the member's name in the image (which may go on into images inside it).
struct MemberPath {
    QString image;
    std::string member;
};
// The member that path names: it holds "::" with something on either side,
// and no file has that very name (a file named "a::b" is that file).
std::optional<MemberPath> MemberPathOf(const QString& path);
QString JoinMemberPath(const QString& image, const std::string& member);
// A member's name as the window shows it: UTF-8 (a zip's names) where its
// bytes are that, otherwise one character per byte, as the listing is.
QString MemberNameText(std::string_view name);

}  // namespace quillon
