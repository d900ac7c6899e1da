#include "lsp/LanguageServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "ServerSession.h"
#include "lsp/MessageWriter.h"
#include "lsp/ServerStreams.h"

namespace quillon {
namespace {

using test::ServerSession;

int CodeOf(const Json& answer) {
    return answer.contains("error") ? answer["error"]["code"].get<int>() : 0;
}

TEST(ServerLifecycle, AnswersInitializeWithWhatItServes) {
    ServerSession session;
    const Json answer = session.Initialize();
    ASSERT_TRUE(answer.contains("result")) << answer;
    const Json& capabilities = answer["result"]["capabilities"];
    EXPECT_EQ(capabilities["positionEncoding"], "utf-16");
    EXPECT_EQ(capabilities["textDocumentSync"]["change"], 2);  // incremental
    EXPECT_EQ(answer["result"]["serverInfo"]["name"], "quillon-lsp");
    EXPECT_EQ(CodeOf(session.Request("initialize", Json::object())),
              static_cast<int>(RpcError::InvalidRequest));
}

TEST(ServerLifecycle, ExitsWithZeroOnlyAfterShutdown) {
    for (const bool shutdown : {true, false}) {
        ServerSession session;
        session.Initialize();
        if (shutdown) {
            const Json answer = session.Request("shutdown", nullptr);
            EXPECT_TRUE(answer.contains("result") && answer["result"].is_null()) << answer;
            EXPECT_EQ(CodeOf(session.Request("textDocument/hover", Json::object())),
                      static_cast<int>(RpcError::InvalidRequest));
        }
        EXPECT_FALSE(session.Server().Exited());
        session.Notify("exit", nullptr);
        EXPECT_TRUE(session.Server().Exited());
        EXPECT_EQ(session.Server().ExitStatus(), shutdown ? 0 : 1);
    }
}

TEST(ServerErrors, AnswersWhatItCannotTakeWithJsonRpcErrors) {
    struct Case {
        const char* name;
        std::string body;
        RpcError code;
    };
    const std::vector<Case> cases = {
        {"no JSON", "{\"jsonrpc\": \"2.0\", \"id\": 1, ", RpcError::ParseError},
        {"no UTF-8", "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"\xC3\x28\"}",
         RpcError::ParseError},
        {"no object", "[1, 2]", RpcError::InvalidRequest},
        {"no method", "{\"jsonrpc\":\"2.0\",\"id\":4}", RpcError::InvalidRequest},
        {"a method that is no string", "{\"jsonrpc\":\"2.0\",\"id\":4,\"method\":7}",
         RpcError::InvalidRequest},
        {"an id that is an object", "{\"jsonrpc\":\"2.0\",\"id\":{},\"method\":\"shutdown\"}",
         RpcError::InvalidRequest},
        {"an unknown method", "{\"jsonrpc\":\"2.0\",\"id\":5,\"method\":\"quillon/nothing\"}",
         RpcError::MethodNotFound},
        {"params of the wrong shape",
         R"({"jsonrpc":"2.0","id":6,"method":"textDocument/hover","params":[]})",
         RpcError::InvalidParams},
        {"a document that is not open",
         R"({"jsonrpc":"2.0","id":7,"method":"textDocument/hover","params":{"textDocument":)"
         R"({"uri":"file:///none.asc"},"position":{"line":0,"character":0}}})",
         RpcError::InvalidParams},
    };
    ServerSession session;
    session.Initialize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Json> sent = session.SendText(c.body);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(CodeOf(sent[0]), static_cast<int>(c.code)) << sent[0];
    }
    // An unknown notification asks for nothing, and gets nothing.
    EXPECT_TRUE(session.Notify("$/unknown", Json::object()).empty());
    EXPECT_TRUE(session.Notify("quillon/unknown", Json::object()).empty());
}

TEST(ServerErrors, RefusesRequestsBeforeInitialize) {
    ServerSession session;
    EXPECT_EQ(CodeOf(session.Request("textDocument/hover", Json::object())),
              static_cast<int>(RpcError::ServerNotInitialized));
}

TEST(ServerDocuments, LogsAChangeOutsideTheDocumentAndKeepsTheText) {
    ServerSession session;
    session.Initialize();
    session.Open("file:///a.asc", "10 PRINT\n");
    const std::vector<Json> sent =
        session.Notify("textDocument/didChange",
                       {{"textDocument", {{"uri", "file:///a.asc"}, {"version", 2}}},
                        {"contentChanges", {{{"range", test::Range(5, 0, 5, 1)}, {"text", "X"}}}}});
    const auto logged = std::find_if(sent.begin(), sent.end(), [](const Json& m) {
        return m["method"] == "window/logMessage" && m["params"]["type"] == 1;
    });
    ASSERT_NE(logged, sent.end());
    EXPECT_NE((*logged)["params"]["message"].get<std::string>().find("a change at line 6"),
              std::string::npos);
    // A change to a document that is not open is logged too.
    const std::vector<Json> unknown = session.Notify(
        "textDocument/didChange", {{"textDocument", {{"uri", "file:///b.asc"}, {"version", 2}}},
                                   {"contentChanges", Json::array()}});
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_EQ(unknown[0]["method"], "window/logMessage");
}

TEST(ServerDocuments, WarnsOfACharacterSetItDoesNotKnow) {
    ServerSession session;
    const Json answer = session.Request(
        "initialize",
        {{"capabilities", Json::object()}, {"initializationOptions", {{"charset", "klingon"}}}});
    ASSERT_EQ(session.Sent().size(), 2u);
    EXPECT_EQ(session.Sent()[0]["method"], "window/showMessage");
    const std::string text = session.Sent()[0]["params"]["message"].get<std::string>();
    EXPECT_NE(text.find("\"klingon\" (one of intl, jp,"), std::string::npos) << text;
    EXPECT_TRUE(answer.contains("result"));
}

// The streams as quillon-lsp serves them: a message of 100 MB written into
// the pipe is refused and passed over, and the messages after it answered.
TEST(ServerStreams, RefusesAHugeMessageAndAnswersTheNext) {
    int in[2];
    int out[2];
    ASSERT_EQ(::pipe(in), 0);
    ASSERT_EQ(::pipe(out), 0);
    std::thread editor([&] {
        const std::string huge = "Content-Length: 104857600\r\n\r\n";
        (void)::write(in[1], huge.data(), huge.size());
        const std::string block(1 << 20, ' ');
        for (int i = 0; i < 100; ++i) (void)::write(in[1], block.data(), block.size());
        const std::string rest =
            FramedMessage(R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{}})") +
            FramedMessage(R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})") +
            FramedMessage(R"({"jsonrpc":"2.0","method":"exit"})");
        (void)::write(in[1], rest.data(), rest.size());
        ::close(in[1]);
    });
    std::string answers;
    std::thread reader([&] {
        char buffer[4096];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            answers.append(buffer, static_cast<std::size_t>(n));
    });
    const int status = ServeLanguage(in[0], out[1]);
    ::close(out[1]);
    editor.join();
    reader.join();
    ::close(in[0]);
    ::close(out[0]);
    EXPECT_EQ(status, 0);
    EXPECT_NE(answers.find(R"("code":-32700,"message":"a message of 104857600 bytes)"),
              std::string::npos)
        << answers.substr(0, 300);
    EXPECT_NE(answers.find(R"("id":1,"jsonrpc":"2.0","result":{"capabilities")"),
              std::string::npos);
    EXPECT_NE(answers.find(R"("id":2,"jsonrpc":"2.0","result":null)"), std::string::npos);
}

}  // namespace
}  // namespace quillon
