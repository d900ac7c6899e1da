// What the user chooses, turned into one load, without a window: the walk
// through an image and the images inside it to the member that loads.
#include "window/open/OpenRequest.h"

#include <QDir>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/ImageFiles.h"

namespace quillon::test {
namespace {

const std::string Listing = "10 PRINT\r\n";
const std::string Other = "20 END\r\n";

QString Made(const std::string& name, const std::string& bytes) {
    return QString::fromStdString(WriteBytes(name, bytes));
}

// Answers each chooser with the next name ("" cancels), as the user would
// pick a row, and records the images it was shown for.
struct Chooser {
    std::vector<std::string> answers;
    QStringList shownFor;
    std::optional<int> operator()(const QString& image, const QList<ImageChoice>& rows,
                                  const QStringList&) {
        shownFor << image;
        const std::string answer = answers.empty() ? "" : answers.front();
        if (!answers.empty()) answers.erase(answers.begin());
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].member == answer && rows[i].Opens()) return i;
        return std::nullopt;
    }
};

TEST(OpenRequest, WalksFromWhatIsChosenToOneLoad) {
    const QString two = Made("TWO.ZIP", Zip({{"A.ASC", Listing}, {"B.ASC", Other}}));
    const QString nested =
        Made("OUTER.ZIP", Zip({{"INNER.ZIP", Zip({{"A.ASC", Listing}, {"B.ASC", Other}})}}));
    const QString file = Made("PLAIN.ASC", Listing);
    const QString gz = Made("ONE.GZ", Gzip("ONE.ASC", Other));
    const QString empty = Made("EMPTY.ZIP", Zip({}));
    const QString dir = QString::fromStdString(ImageDir()).chopped(1);
    struct Case {
        const char* what;
        QString chosen;
        std::vector<std::string> answers;
        QStringList choosers;              // the images a chooser was shown for
        std::optional<std::string> bytes;  // nothing: cancelled
        QString shown;
        QString opened;
        std::optional<std::string> member;  // of the image opened
        std::string failure;
    };
    const Case cases[] = {
        {"a file", file, {}, {}, "", "PLAIN.ASC", file, std::nullopt, ""},
        {"a member chosen",
         two,
         {"B.ASC"},
         {"TWO.ZIP"},
         Other,
         "TWO.ZIP::B.ASC",
         two + "::B.ASC",
         "B.ASC",
         ""},
        {"the choice cancelled", two, {""}, {"TWO.ZIP"}, std::nullopt, "", "", std::nullopt, ""},
        {"IMAGE::NAME",
         two + "::A.ASC",
         {},
         {},
         Listing,
         "TWO.ZIP::A.ASC",
         two + "::A.ASC",
         "A.ASC",
         ""},
        {"an image inside an image, named",
         nested + "::INNER.ZIP",
         {"B.ASC"},
         {"OUTER.ZIP::INNER.ZIP"},
         Other,
         "OUTER.ZIP::INNER.ZIP::B.ASC",
         nested + "::INNER.ZIP::B.ASC",
         "INNER.ZIP::B.ASC",
         ""},
        {"a member of an image inside an image",
         nested,
         {"INNER.ZIP::A.ASC"},
         {"OUTER.ZIP"},
         Listing,
         "OUTER.ZIP::INNER.ZIP::A.ASC",
         nested + "::INNER.ZIP::A.ASC",
         "INNER.ZIP::A.ASC",
         ""},
        // A .gz holds one file, named as the .gz less its extension.
        {"a .gz of one program, without a choice",
         gz,
         {},
         {},
         Other,
         "ONE.GZ::ONE",
         gz + "::ONE",
         "ONE",
         ""},
        {"an image that holds nothing",
         empty,
         {},
         {},
         "",
         "EMPTY.ZIP",
         empty,
         std::nullopt,
         "EMPTY.ZIP holds no files"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chooser chooser{c.answers, {}};
        const OpenRequest open(
            [&chooser](const QString& image, const QList<ImageChoice>& rows,
                       const QStringList& notices) { return chooser(image, rows, notices); });
        const std::optional<LoadRequest> request = open.For(c.chosen);
        EXPECT_EQ(chooser.shownFor, c.choosers);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the busy pointer has gone";
        ASSERT_EQ(request.has_value(), c.bytes.has_value());
        if (!request) continue;
        EXPECT_EQ(request->shown, c.shown);
        EXPECT_EQ(request->tip, c.opened);
        EXPECT_EQ(request->opened.path, c.opened);
        EXPECT_EQ(request->opened.directory, dir);
        EXPECT_EQ(request->failure, c.failure);
        ASSERT_EQ(request->opened.member.has_value(), c.member.has_value());
        if (c.member) {
            EXPECT_EQ(request->opened.member->member, *c.member);
            EXPECT_EQ(request->bytes, *c.bytes) << "the member's bytes are loaded";
            EXPECT_EQ(request->kindName, *c.member);
            EXPECT_EQ(request->currentPath, QFile::encodeName(c.opened).toStdString());
        } else if (c.failure.empty()) {
            EXPECT_EQ(request->path, c.chosen.toStdString()) << "the file is loaded from its path";
            EXPECT_FALSE(request->inMemory);
        }
    }
}

}  // namespace
}  // namespace quillon::test
