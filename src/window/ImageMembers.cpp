#include "ImageMembers.h"

#include <QFileInfo>

#include <algorithm>

namespace quillon {

namespace {

QString Latin1(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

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
        rows.push_back({Latin1(m->name), Latin1(MemberKindName(m->kind)), m->size, ProblemOf(*m)});
    return rows;
}

std::optional<MemberPath> MemberPathOf(const QString& path) {
    const qsizetype cut = path.indexOf(QStringLiteral("::"));
    if (cut <= 0 || cut + 2 >= path.size() || QFileInfo::exists(path)) return std::nullopt;
    const QByteArray member = path.mid(cut + 2).toLatin1();
    return MemberPath{path.left(cut), member.toStdString()};
}

QString JoinMemberPath(const QString& image, const std::string& member) {
    return image + QStringLiteral("::") + Latin1(member);
}

}  // namespace quillon
