#include "Conversions.h"

namespace quillon {

TextPosition PositionFrom(const Json& position) {
    return {position.at("line").get<std::uint32_t>(),
            position.at("character").get<std::uint32_t>()};
}

TextRange RangeFrom(const Json& range) {
    return {PositionFrom(range.at("start")), PositionFrom(range.at("end"))};
}

Json ToJson(const TextPosition& position) {
    return {{"line", position.line}, {"character", position.character}};
}

Json ToJson(const TextRange& range) {
    return {{"start", ToJson(range.start)}, {"end", ToJson(range.end)}};
}

Json LocationOf(const std::string& uri, const TextRange& range) {
    return {{"uri", uri}, {"range", ToJson(range)}};
}

}  // namespace quillon
