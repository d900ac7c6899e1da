#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ImageMembers.h"
#include "OpenedFile.h"
#include "images/Images.h"
#include "shared/ByteSource.h"
#include "window/app/Dialogs.h"

namespace quillon {

// One load as the window asks for it: what it shows while it loads, the
// bytes it loads (or the failure it shows in their place), and what is open
// afterwards.
struct LoadRequest {
    QString shown;  // in the File box: the file's or the member's name
    QString tip;    // the File box's tooltip: the whole path, as given
    // The bytes: the file at path, or bytes of a member read from its image.
    bool inMemory = false;
    std::string path;
    std::string bytes;
    // Tells the kind when the bytes do not: a ".BAS" name is a tokenized program.
    std::string kindName;
    // Shown in the listing in place of a load, when not empty.
    std::string failure;
    // Told beside the listing, with what the load tells.
    std::vector<std::string> notices;
    // The program's CurrentFile.path when the loader does not set it (a member).
    std::optional<std::string> currentPath;
    OpenedFile::Name opened;

    ByteSource Source() const {
        return inMemory ? ByteSource::Memory(bytes) : ByteSource::File(path);
    }
};

// Turns what the user chose, a file, IMAGE::NAME or an image to choose a
// member of, into one LoadRequest. An image inside an image offers its own
// members, as deep as they go; a compressed image that holds one program
// opens it without asking; an image that offers nothing is a failure to
// show. The members are read with the busy pointer, and asked for without it.
class OpenRequest {
  public:
    // Which row to open of an image's members, as Dialogs::ChooseImageMember
    // asks; nothing when the user cancelled.
    using MemberChooser = std::function<std::optional<int>(
        const QString& image, const QList<ImageChoice>& rows, const QStringList& notices)>;

    explicit OpenRequest(MemberChooser choose) : choose_(std::move(choose)) {}

    // The load for chosen, a path as the open dialog, a drop or the command
    // line gives it; nothing when a choice of member was cancelled.
    std::optional<LoadRequest> For(const QString& chosen) const;
    // The same for a member named by its bytes (which its shown name need
    // not lead back to).
    std::optional<LoadRequest> ForMember(const MemberPath& member) const;

  private:
    // From the member of image to read or, when none, from its listing to
    // choose from, into images inside it as far as the choices go.
    std::optional<LoadRequest> Walk(const QString& image, std::optional<std::string> member,
                                    ImageListing listing, bool compressed) const;

    MemberChooser choose_;
};

}  // namespace quillon
