#include "JsonRpc.h"

namespace quillon {

Json ResponseTo(const Json& id, Json result) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

Json ErrorTo(const Json& id, RpcError code, const std::string& message) {
    return Json{{"jsonrpc", "2.0"},
                {"id", id},
                {"error", {{"code", static_cast<int>(code)}, {"message", message}}}};
}

Json Notification(const std::string& method, Json params) {
    return Json{{"jsonrpc", "2.0"}, {"method", method}, {"params", std::move(params)}};
}

Json LogMessage(int type, const std::string& message) {
    return Notification("window/logMessage", {{"type", type}, {"message", message}});
}

Json ShowMessage(int type, const std::string& message) {
    return Notification("window/showMessage", {{"type", type}, {"message", message}});
}

std::string Serialized(const Json& message) {
    return message.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillon
