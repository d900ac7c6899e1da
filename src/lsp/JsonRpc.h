#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace quillon {

using Json = nlohmann::json;

// The error codes of JSON-RPC 2.0 and those the Language Server Protocol adds.
enum class RpcError : int {
    ParseError = -32700,
    InvalidRequest = -32600,
    MethodNotFound = -32601,
    InvalidParams = -32602,
    InternalError = -32603,
    ServerNotInitialized = -32002,
    RequestFailed = -32803,
};

// What a handler throws to answer its request with an error.
class RequestFailure : public std::runtime_error {
  public:
    RequestFailure(RpcError code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    RpcError Code() const { return code_; }

  private:
    RpcError code_;
};

Json ResponseTo(const Json& id, Json result);
Json ErrorTo(const Json& id, RpcError code, const std::string& message);
Json Notification(const std::string& method, Json params);
// window/logMessage and window/showMessage: 1 error, 2 warning, 3 info, 4 log.
Json LogMessage(int type, const std::string& message);
Json ShowMessage(int type, const std::string& message);

// The JSON text of a message. A string that is no UTF-8 (which the parser
// lets through nowhere, but a listing's bytes could bring) is mended, not
// thrown on.
std::string Serialized(const Json& message);

}  // namespace quillon
