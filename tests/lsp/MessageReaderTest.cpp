#include "lsp/MessageReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "lsp/MessageWriter.h"

namespace quillon {
namespace {

using Kind = MessageReader::Frame::Kind;

// A reader over bytes held in memory, handed out a few at a time, so that a
// header or a body split between reads is read whole.
MessageReader ReaderOver(const std::string& bytes, std::size_t step = 7) {
    auto at = std::make_shared<std::size_t>(0);
    return MessageReader([bytes, at, step](char* buffer, std::size_t size) {
        const std::size_t n = std::min({size, step, bytes.size() - *at});
        std::memcpy(buffer, bytes.data() + *at, n);
        *at += n;
        return n;
    });
}

struct Read {
    Kind kind;
    std::string text;  // the body, or a word of the error
};

std::vector<Read> ReadAll(MessageReader reader) {
    std::vector<Read> frames;
    for (int i = 0; i < 20; ++i) {
        MessageReader::Frame frame = reader.Next();
        if (frame.kind == Kind::End) break;
        frames.push_back({frame.kind, frame.kind == Kind::Message ? frame.body : frame.error});
    }
    return frames;
}

TEST(MessageReader, ReadsFramedMessagesInAnyPieces) {
    const std::string stream = FramedMessage("{\"a\":1}") + FramedMessage("") +
                               "content-length:  3 \r\nContent-Type: application/"
                               "vscode-jsonrpc; charset=utf-8\r\n\r\n[1]" +
                               "Content-Length: 2\n\n{}";
    for (const std::size_t step : {1u, 3u, 7u, 1000u}) {
        SCOPED_TRACE(step);
        const std::vector<Read> frames = ReadAll(ReaderOver(stream, step));
        ASSERT_EQ(frames.size(), 4u);
        EXPECT_EQ(frames[0].text, "{\"a\":1}");
        EXPECT_EQ(frames[1].text, "");
        EXPECT_EQ(frames[2].text, "[1]");
        EXPECT_EQ(frames[3].text, "{}");
        for (const Read& frame : frames) EXPECT_EQ(frame.kind, Kind::Message);
    }
}

TEST(MessageReader, TellsWhatIsWrongWithAHeaderAndGoesOn) {
    struct Case {
        const char* name;
        std::string stream;
        const char* error;
    };
    const std::string next = FramedMessage("{}");
    const std::vector<Case> cases = {
        {"no length", "Content-Type: x\r\n\r\n" + next, "without Content-Length"},
        {"a length that is no number", "Content-Length: 1x\r\n\r\n" + next, "is no number"},
        {"a negative length", "Content-Length: -4\r\n\r\n" + next, "is no number"},
        {"a line that is no header", "hello\r\n\r\n" + next, "no \"Name: value\""},
        {"a header line without end", std::string(10000, 'x') + "\r\n\r\n" + next,
         "longer than 4096"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Read> frames = ReadAll(ReaderOver(c.stream, 100));
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].kind, Kind::Error);
        EXPECT_NE(frames[0].text.find(c.error), std::string::npos) << frames[0].text;
        EXPECT_EQ(frames[1].kind, Kind::Message);
        EXPECT_EQ(frames[1].text, "{}");
    }
}

TEST(MessageReader, AStreamCutShortEndsWithAnError) {
    for (const std::string& stream :
         {std::string("Content-Length: 10\r\n\r\n{}"), std::string("Content-Length: 10\r\n")}) {
        const std::vector<Read> frames = ReadAll(ReaderOver(stream));
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].kind, Kind::Error);
        EXPECT_NE(frames[0].text.find("input ends"), std::string::npos) << frames[0].text;
    }
}

// A message larger than the reader takes is passed over as it arrives,
// never held: the body here is generated as it is read, and the message
// after it is read as usual.
TEST(MessageReader, PassesOverAMessageTooLargeWithoutHoldingIt) {
    constexpr std::size_t Body = 100u << 20;
    const std::string header = "Content-Length: " + std::to_string(Body) + "\r\n\r\n";
    const std::string after = FramedMessage("{\"next\":true}");
    std::size_t at = 0;
    std::size_t largestRead = 0;
    MessageReader reader([&](char* buffer, std::size_t size) {
        largestRead = std::max(largestRead, size);
        const std::size_t total = header.size() + Body + after.size();
        const std::size_t n = std::min(size, total - at);
        for (std::size_t i = 0; i < n; ++i, ++at) {
            if (at < header.size())
                buffer[i] = header[at];
            else if (at < header.size() + Body)
                buffer[i] = 'x';
            else
                buffer[i] = after[at - header.size() - Body];
        }
        return n;
    });
    MessageReader::Frame refused = reader.Next();
    EXPECT_EQ(refused.kind, Kind::Error);
    EXPECT_NE(refused.error.find("104857600 bytes, more than the 64 MiB"), std::string::npos)
        << refused.error;
    EXPECT_TRUE(refused.body.empty());
    MessageReader::Frame next = reader.Next();
    EXPECT_EQ(next.kind, Kind::Message);
    EXPECT_EQ(next.body, "{\"next\":true}");
    EXPECT_EQ(reader.Next().kind, Kind::End);
    EXPECT_LE(largestRead, 1u << 20);
}

}  // namespace
}  // namespace quillon
