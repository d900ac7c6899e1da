#include "LanguageServer.h"

#include <string>

#include "CaretTarget.h"
#include "Conversions.h"
#include "Diagnostics.h"
#include "HoverText.h"
#include "ListingEdits.h"
#include "Navigation.h"
#include "SemanticTokens.h"

namespace quillon {

namespace {

constexpr int ErrorMessage = 1, WarningMessage = 2;

// How the editor sends changes: the changed range and its new text.
constexpr int IncrementalSync = 2;

std::string SetNames() {
    std::string names;
    for (const CharacterSetInfo& info : CharacterSets()) {
        if (!names.empty()) names += ", ";
        names += info.name;
    }
    return names;
}

}  // namespace

LanguageServer::LanguageServer(Send send) : send_(std::move(send)) {}

void LanguageServer::Emit(const Json& message) {
    send_(Serialized(message));
}

void LanguageServer::ReceiveFault(const std::string& error) {
    Emit(ErrorTo(nullptr, RpcError::ParseError, error));
}

void LanguageServer::Receive(std::string_view body) {
    Json message = Json::parse(body, nullptr, false);
    if (message.is_discarded())
        return Emit(ErrorTo(nullptr, RpcError::ParseError, "a message that is no JSON"));
    Dispatch(message);
}

void LanguageServer::Dispatch(Json& message) {
    const bool hasId = message.is_object() && message.contains("id") &&
                       (message["id"].is_number_integer() || message["id"].is_string());
    const Json id = hasId ? message["id"] : Json(nullptr);
    if (!message.is_object() || !message.contains("method") || !message["method"].is_string()) {
        // A response to a request of ours (there are none) has no method either.
        if (message.is_object() && (message.contains("result") || message.contains("error")))
            return;
        return Emit(ErrorTo(id, RpcError::InvalidRequest, "a message with no method"));
    }
    const std::string method = message["method"].get<std::string>();
    // Taken, not copied: didOpen's holds the whole listing.
    Json params = message.contains("params") ? std::move(message["params"]) : Json::object();
    if (!message.contains("id")) {
        try {
            Notice(method, params);
        } catch (const Json::exception& e) {
            Emit(LogMessage(ErrorMessage, method + ": " + e.what()));
        } catch (const RequestFailure& e) {
            Emit(LogMessage(ErrorMessage, method + ": " + e.what()));
        }
        return;
    }
    if (!hasId)
        return Emit(
            ErrorTo(nullptr, RpcError::InvalidRequest, "an id that is no number or string"));
    if (!initialized_ && method != "initialize")
        return Emit(ErrorTo(id, RpcError::ServerNotInitialized, "not initialized yet"));
    if (shutDown_)
        return Emit(ErrorTo(id, RpcError::InvalidRequest, "the server has been shut down"));
    try {
        if (method == "textDocument/semanticTokens/full")
            return send_(R"({"jsonrpc":"2.0","id":)" + Serialized(id) + R"(,"result":)" +
                         SemanticTokensOf(DocumentOf(params), classifier_) + "}");
        if (method == "textDocument/semanticTokens/range") {
            const TextRange range = RangeFrom(params.at("range"));
            return send_(R"({"jsonrpc":"2.0","id":)" + Serialized(id) + R"(,"result":)" +
                         SemanticTokensOf(DocumentOf(params), classifier_, range.start.line,
                                          std::size_t{range.end.line} + 1) +
                         "}");
        }
        Json result = Answer(method, params);
        Emit(ResponseTo(id, std::move(result)));
    } catch (const RequestFailure& e) {
        Emit(ErrorTo(id, e.Code(), e.what()));
    } catch (const Json::exception& e) {
        Emit(ErrorTo(id, RpcError::InvalidParams, e.what()));
    }
}

Json LanguageServer::Answer(const std::string& method, const Json& params) {
    if (method == "initialize") return Initialize(params);
    if (method == "shutdown") {
        shutDown_ = true;
        return nullptr;
    }
    if (method.starts_with("textDocument/")) {
        const std::string_view asked = std::string_view(method).substr(13);
        OpenDocument& document = DocumentOf(params);
        const std::string uri = params["textDocument"]["uri"].get<std::string>();
        if (asked == "documentSymbol") return SymbolsOf(document);
        if (asked == "formatting") return FormattingOf(document);
        if (asked == "codeAction") return CodeActionsOf(document, uri);
        const auto target = [&] {
            return TargetAt(document, classifier_, PositionFrom(params.at("position")));
        };
        if (asked == "definition") return DefinitionOf(document, uri, target());
        if (asked == "references")
            return ReferencesOf(
                document, uri, target(),
                params.value("context", Json::object()).value("includeDeclaration", false));
        if (asked == "documentHighlight") return HighlightsOf(document, target());
        if (asked == "hover") return HoverOf(document, target());
        if (asked == "prepareRename") return RenameRangeOf(document, target());
        if (asked == "rename")
            return RenameOf(document, uri, target(), params.at("newName").get<std::string>());
    }
    throw RequestFailure(RpcError::MethodNotFound, "no method " + method);
}

void LanguageServer::Notice(const std::string& method, Json& params) {
    if (method == "exit") {
        exited_ = true;
        return;
    }
    if (!initialized_) return;  // the protocol drops notifications before initialize
    if (method == "textDocument/didOpen") return Open(params);
    if (method == "textDocument/didChange") return Change(params);
    if (method == "textDocument/didClose") return Close(params);
    // initialized, didSave, $/cancelRequest, $/setTrace and the rest ask nothing.
}

Json LanguageServer::Initialize(const Json& params) {
    if (initialized_) throw RequestFailure(RpcError::InvalidRequest, "initialized already");
    initialized_ = true;
    const Json options = params.value("initializationOptions", Json::object());
    if (options.is_object() && options.contains("charset")) {
        const Json& name = options["charset"];
        const std::optional<CharacterSet> set =
            name.is_string() ? FindCharacterSet(name.get<std::string>()) : std::nullopt;
        if (set)
            charset_ = ListingCharset(*set);
        else
            Emit(ShowMessage(WarningMessage, "quillon-lsp: no character set " + name.dump() +
                                                 " (one of " + SetNames() +
                                                 "): listings are read as " +
                                                 std::string(Describe(charset_.Set()).name)));
    }
    Json capabilities = {
        {"positionEncoding", "utf-16"},
        {"textDocumentSync", {{"openClose", true}, {"change", IncrementalSync}}},
        {"definitionProvider", true},
        {"referencesProvider", true},
        {"documentHighlightProvider", true},
        {"documentSymbolProvider", true},
        {"hoverProvider", true},
        {"semanticTokensProvider",
         {{"legend", SemanticTokenLegend()}, {"full", true}, {"range", true}}},
        {"renameProvider", {{"prepareProvider", true}}},
        {"documentFormattingProvider", true},
        {"codeActionProvider", {{"codeActionKinds", {"source"}}}},
    };
    return {{"capabilities", capabilities},
            {"serverInfo", {{"name", "quillon-lsp"}, {"version", QUILLON_LSP_VERSION}}}};
}

OpenDocument& LanguageServer::DocumentOf(const Json& params) {
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    const auto found = documents_.find(uri);
    if (found == documents_.end())
        throw RequestFailure(RpcError::InvalidParams, "no open document " + uri);
    return found->second;
}

void LanguageServer::Open(Json& params) {
    Json& item = params.at("textDocument");
    const std::string uri = item.at("uri").get<std::string>();
    OpenDocument& document = documents_.try_emplace(uri, charset_).first->second;
    document.SetText(std::move(item.at("text").get_ref<std::string&>()));
    document.version = item.value("version", std::int64_t{0});
    PublishDiagnostics(uri, document);
}

void LanguageServer::Change(Json& params) {
    OpenDocument& document = DocumentOf(params);
    const std::string uri = params["textDocument"]["uri"].get<std::string>();
    for (Json& change : params.at("contentChanges")) {
        auto& text = change.at("text").get_ref<std::string&>();
        if (!change.contains("range")) {
            document.SetText(std::move(text));
            continue;
        }
        std::string error;
        if (!document.Replace(RangeFrom(change["range"]), text, error)) {
            Emit(LogMessage(ErrorMessage, "quillon-lsp: " + uri + ": " + error +
                                              " was not applied; the listing may now differ "
                                              "from the editor's until it is opened again"));
            break;
        }
    }
    if (params["textDocument"].contains("version"))
        document.version = params["textDocument"]["version"].get<std::int64_t>();
    PublishDiagnostics(uri, document);
}

void LanguageServer::Close(const Json& params) {
    const std::string uri = params.at("textDocument").at("uri").get<std::string>();
    if (documents_.erase(uri) == 0) return;
    // The protocol leaves a closed document's diagnostics to the server to clear.
    Emit(Notification("textDocument/publishDiagnostics",
                      {{"uri", uri}, {"diagnostics", Json::array()}}));
}

void LanguageServer::PublishDiagnostics(const std::string& uri, OpenDocument& document) {
    std::string message =
        R"({"jsonrpc":"2.0","method":"textDocument/publishDiagnostics","params":{"uri":)" +
        Serialized(uri) + R"(,"version":)" + std::to_string(document.version) +
        R"(,"diagnostics":)";
    AppendDiagnostics(document, message);
    message += "}}";
    send_(message);
}

}  // namespace quillon
