#pragma once

#include <QFile>
#include <QString>

#include <optional>
#include <utility>

#include "ImageMembers.h"
#include "input/InputResolver.h"

namespace quillon {

// What the window has open, as the user named it: a file, or a member of an
// image (IMAGE::NAME); where the next open dialog starts; and whether the
// listing shown is that file's or its load failed.
class OpenedFile {
  public:
    struct Name {
        QString path;  // as given, IMAGE::NAME for a member: what F5 opens again
        std::optional<MemberPath> member;
        QString directory;  // of the file or its image
    };

    explicit OpenedFile(QString firstDirectory) : directory_(std::move(firstDirectory)) {}

    // name is what is open from now on.
    void Open(Name name) {
        path_ = std::move(name.path);
        member_ = std::move(name.member);
        directory_ = std::move(name.directory);
    }
    // The file opened last, as it was given; "" before the first.
    const QString& Path() const { return path_; }
    // The member opened last, when Path() names one.
    const std::optional<MemberPath>& Member() const { return member_; }
    // What is open as the core names it, in the system's bytes for the file
    // and the member's own bytes.
    InputName Input() const {
        const std::string file = QFile::encodeName(member_ ? member_->image : path_).toStdString();
        if (!member_) return InputName{file, file, ""};
        return InputName{JoinMemberName(file, member_->member), file, member_->member};
    }
    // Where the next open dialog starts: the directory of the file opened
    // last, or before the first one the one it was given.
    const QString& Directory() const { return directory_; }
    void SetFirstDirectory(const QString& directory) { directory_ = directory; }

    // The load of file has failed (or was cancelled): the listing shows a
    // message, and ListingText is an earlier program's, which Save must not write.
    void LoadFailed(const QString& file, bool cancelled) {
        failedLoad_ = file;
        cancelled_ = cancelled;
    }
    // The load worked: the listing is the file's.
    void LoadWorked() { LoadFailed(QString(), false); }
    bool ShowsItsListing() const { return failedLoad_.isEmpty(); }
    // The file whose load failed last, "" after a load that worked.
    const QString& FailedLoad() const { return failedLoad_; }
    // Whether that load was cancelled rather than failed.
    bool LoadCancelled() const { return cancelled_; }

  private:
    QString path_;
    std::optional<MemberPath> member_;
    QString directory_;
    QString failedLoad_;
    bool cancelled_ = false;
};

}  // namespace quillon
