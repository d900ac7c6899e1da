#include "ImageMembers.h"

#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

#include "window/app/Latin1Text.h"

namespace quillon {

QString MemberNameText(std::string_view name) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(QByteArrayView(name.data(), static_cast<qsizetype>(name.size())));
    return utf8.hasError() ? Latin1(name) : text;
}

namespace {

QString ProblemOf(const ImageMember& member) {
    if (!member.opens)
        return member.problem.empty() ? QStringLiteral("it cannot be read")
                                      : Latin1(member.problem);
    if (IsImageKind(member.kind))
        return member.problem.empty()
                   ? QStringLiteral("an image: its members are listed as %1::NAME")
                         .arg(Latin1(member.name))
                   : Latin1(member.problem);
    return Latin1(NotAProgramReason(member.kind));
}

}  // namespace

QList<ImageChoice> ImageChoices(const ImageListing& listing) {
    std::vector<const ImageMember*> order;
    for (const ImageMember& member : listing.members) order.push_back(&member);
    std::stable_partition(order.begin(), order.end(),
                          [](const ImageMember* m) { return IsBasicKind(m->kind); });
    QList<ImageChoice> rows;
    for (const ImageMember* m : order)
        rows.push_back({MemberNameText(m->name), Latin1(MemberKindName(m->kind)), m->size,
                        ProblemOf(*m), m->name});
    return rows;
}

std::optional<MemberPath> MemberPathOf(const QString& path) {
    const qsizetype cut = path.indexOf(QStringLiteral("::"));
    if (cut <= 0 || cut + 2 >= path.size() || QFileInfo::exists(path)) return std::nullopt;
    // Back to the bytes MemberNameText shows: a name beyond Latin-1 was UTF-8.
    const QString shown = path.mid(cut + 2);
    const QByteArray latin1 = shown.toLatin1();
    const bool isLatin1 = QString::fromLatin1(latin1) == shown;
    return MemberPath{path.left(cut), (isLatin1 ? latin1 : shown.toUtf8()).toStdString()};
}

QString JoinMemberPath(const QString& image, const std::string& member) {
    return image + QStringLiteral("::") + MemberNameText(member);
}

}  // namespace quillon
