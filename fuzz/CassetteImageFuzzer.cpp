// Feeds arbitrary bytes to the cassette image reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ImageChecks.h"
#include "images/CassetteImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const quillon::images::CassetteImage tape(bytes);
    quillon::fuzz::CheckMemberSource(tape, bytes, quillon::fuzz::Origin::CassetteBlocks);
    quillon::fuzz::CheckImageListing("fuzz.cas", bytes);
    return 0;
}
