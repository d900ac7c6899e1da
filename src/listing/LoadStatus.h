#pragma once

#include <string_view>

namespace quillon {

// How a load ends: the loader's, and the decoders' that it runs.
enum class LoadStatus {
    Ok,
    OpenFailed,   // the file cannot be opened
    NotMsxBasic,  // a tokenized program must start with 0xFF
    Corrupted,    // a function prefix 0xFF without a function code after it
    ReadFailed,   // the system reported a read error
    Cancelled,    // the caller asked the load to stop before its end
};

// The one-line message of a load that did not work; "" for Ok.
std::string_view LoadErrorMessage(LoadStatus status);

}  // namespace quillon
