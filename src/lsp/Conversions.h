#pragma once

#include "JsonRpc.h"
#include "TextDocument.h"

namespace quillon {

// Positions and ranges between the protocol's JSON and the server's own.
TextPosition PositionFrom(const Json& position);
TextRange RangeFrom(const Json& range);
Json ToJson(const TextPosition& position);
Json ToJson(const TextRange& range);
Json LocationOf(const std::string& uri, const TextRange& range);

}  // namespace quillon
