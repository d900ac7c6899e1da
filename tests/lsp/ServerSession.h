#pragma once

#include <string>
#include <vector>

#include "lsp/LanguageServer.h"

namespace quillon::test {

// A server that the test talks to in messages: each sent to it is answered
// into Sent(), in order.
class ServerSession {
  public:
    ServerSession()
        : server_([this](std::string_view body) { sent_.push_back(Json::parse(body)); }) {}

    // Sends message (any JSON, as the editor would) and gives what came back.
    std::vector<Json> Send(const Json& message) {
        sent_.clear();
        server_.Receive(message.dump());
        return sent_;
    }
    std::vector<Json> SendText(const std::string& body) {
        sent_.clear();
        server_.Receive(body);
        return sent_;
    }
    // A request's answer alone; null when none came.
    Json Request(const std::string& method, const Json& params) {
        for (const Json& message :
             Send({{"jsonrpc", "2.0"}, {"id", ++id_}, {"method", method}, {"params", params}}))
            if (message.contains("id") && message["id"] == id_) return message;
        return nullptr;
    }
    std::vector<Json> Notify(const std::string& method, const Json& params) {
        return Send({{"jsonrpc", "2.0"}, {"method", method}, {"params", params}});
    }
    Json Initialize(const Json& options = Json::object()) {
        Json answer = Request("initialize", {{"processId", nullptr},
                                             {"rootUri", nullptr},
                                             {"capabilities", Json::object()},
                                             {"initializationOptions", options}});
        Notify("initialized", Json::object());
        return answer;
    }
    // Opens a listing and gives what the server sent on it.
    std::vector<Json> Open(const std::string& uri, const std::string& text) {
        return Notify(
            "textDocument/didOpen",
            {{"textDocument",
              {{"uri", uri}, {"languageId", "msxbasic"}, {"version", 1}, {"text", text}}}});
    }
    const std::vector<Json>& Sent() const { return sent_; }
    LanguageServer& Server() { return server_; }

  private:
    std::vector<Json> sent_;
    LanguageServer server_;
    int id_ = 0;
};

inline Json Position(int line, int character) {
    return {{"line", line}, {"character", character}};
}
inline Json Range(int line, int character, int endLine, int endCharacter) {
    return {{"start", Position(line, character)}, {"end", Position(endLine, endCharacter)}};
}

}  // namespace quillon::test
