#include "ImageSave.h"

#include <QFile>
#include <QFileInfo>

#include "TokenizedSave.h"
#include "images/Images.h"
#include "imagewrite/ImageWrite.h"
#include "imagewrite/MsxDosName.h"
#include "output/AsciiListingWriter.h"
#include "window/app/Dialogs.h"
#include "window/app/Latin1Text.h"

namespace quillon {

namespace {

const QString Title = QStringLiteral("Save to Disk Image");

struct Form {
    bool tokenized;
    bool cassette;
};
constexpr Form Forms[] = {{true, false}, {false, false}, {true, true}, {false, true}};

QString Kilobytes(std::uint64_t bytes) {
    return QStringLiteral("%1 KB").arg(bytes / 1024);
}

}  // namespace

QStringList ImageSaveFilters() {
    return {
        AnyCaseFilter(QStringLiteral("Disk Image, Tokenized Program (.DSK)"),
                      QStringLiteral("dsk")),
        AnyCaseFilter(QStringLiteral("Disk Image, ASCII Listing (.DSK)"), QStringLiteral("dsk")),
        AnyCaseFilter(QStringLiteral("Cassette Image, Tokenized Program (.CAS)"),
                      QStringLiteral("cas")),
        AnyCaseFilter(QStringLiteral("Cassette Image, ASCII Listing (.CAS)"),
                      QStringLiteral("cas"))};
}

QString SaveToImage(Dialogs& dialogs, QWidget* parent, const ImageSaveSource& program) {
    const QStringList filters = ImageSaveFilters();
    QString filter = filters.first();
    QString chosen = dialogs.ImageFileName(parent, Title, filters, program.startDir, filter);
    if (chosen.isEmpty()) return {};
    Form form = Forms[std::max<qsizetype>(0, filters.indexOf(filter))];
    // A new name typed without an extension gets the filter's.
    if (QFileInfo(chosen).suffix().isEmpty() && !QFileInfo::exists(chosen))
        chosen += form.cassette ? QStringLiteral(".CAS") : QStringLiteral(".DSK");
    const std::string path = QFile::encodeName(chosen).toStdString();
    // The image itself says what it is, whatever the filter.
    const ImageFormat format = ImageFileFormat(path);
    if (format == ImageFormat::Cassette ||
        (format == ImageFormat::None && ImageNameMakesCassette(path)))
        form.cassette = true;
    else if (format == ImageFormat::Disk || ImageNameMakesDisk(path))
        form.cassette = false;

    const QString imageName = QFileInfo(chosen).fileName();
    const std::string proposed = imagewrite::ProposedMemberName(
        Latin1(program.leaf), form.tokenized ? ".BAS" : ".ASC", form.cassette);
    const std::optional<QString> asked = dialogs.AskText(
        parent, Title, QStringLiteral("Name in %1:").arg(imageName), Latin1(proposed));
    if (!asked || asked->trimmed().isEmpty()) return {};
    const std::string member = Latin1(asked->trimmed());

    std::string bytes;
    if (form.tokenized) {
        if (!TokenizeOrTell(dialogs, parent, Title, program.source, program.kindName, bytes))
            return {};
    } else {
        bytes = AsciiListingBytes(program.listing);
    }
    if (format != ImageFormat::None) {
        const ImageListing listing = ListImageFile(path);
        for (const ImageMember& m : listing.members)
            if (SameMemberName(m.name, member) &&
                !dialogs.ConfirmReplace(parent, Title, imageName + "::" + Latin1(m.name)))
                return {};
    }
    const ImageWriteResult written = PutImageMember(path, member, bytes, {});
    if (!written.Written()) {
        dialogs.ShowError(parent, Title,
                          QStringLiteral("Nothing was written into %1:\n%2.")
                              .arg(chosen, Sentence(written.error).chopped(1)));
        return {};
    }
    QString notice =
        QStringLiteral("%1 %2 %3%4")
            .arg(form.tokenized ? QStringLiteral("The program is written as")
                                : QStringLiteral("The listing is written as"),
                 Latin1(written.member),
                 form.cassette ? QStringLiteral("onto ") : QStringLiteral("into "), imageName);
    if (written.created) notice += QStringLiteral(", made new");
    if (written.freeBytes) notice += QStringLiteral(": %1 free").arg(Kilobytes(*written.freeBytes));
    return notice;
}

}  // namespace quillon
