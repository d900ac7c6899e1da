#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "JsonRpc.h"
#include "ListingCharset.h"
#include "OpenDocument.h"
#include "msxreading/CrunchedLineClassifier.h"

namespace quillon {

// quillon-lsp's server: takes the body of each message the editor sends and
// sends the body of each it answers, requests and notifications alike,
// through send. It knows nothing of the streams: the tests talk to it in
// messages. The large answers (a listing's diagnostics, its semantic tokens)
// are written as text directly: as JSON values they took ten times the
// listing's size.
class LanguageServer {
  public:
    using Send = std::function<void(std::string_view body)>;
    explicit LanguageServer(Send send);

    // One message's body, as read.
    void Receive(std::string_view body);
    // A message that could not be read (MessageReader's error): answered as
    // JSON-RPC answers a request it cannot parse.
    void ReceiveFault(const std::string& error);

    // After the exit notification: the process ends with ExitStatus(), 0
    // when a shutdown request came first.
    bool Exited() const { return exited_; }
    int ExitStatus() const { return shutDown_ ? 0 : 1; }

  private:
    void Emit(const Json& message);
    void Dispatch(Json& message);
    Json Answer(const std::string& method, const Json& params);
    void Notice(const std::string& method, Json& params);

    Json Initialize(const Json& params);
    void Open(Json& params);
    void Change(Json& params);
    void Close(const Json& params);
    OpenDocument& DocumentOf(const Json& params);
    void PublishDiagnostics(const std::string& uri, OpenDocument& document);

    Send send_;
    ListingCharset charset_;
    // The viewer's colours as MSX-BASIC reads a listing: from its crunched lines.
    CrunchedLineClassifier classifier_;
    std::map<std::string, OpenDocument, std::less<>> documents_;
    bool initialized_ = false;
    bool shutDown_ = false;
    bool exited_ = false;
};

}  // namespace quillon
