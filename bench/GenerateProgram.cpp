// Writes generated programs for the whole-process benchmark script:
//   quillon_bench_generate bas|asc|tokenizable BYTES OUT
//   quillon_bench_generate batch COUNT DIR   (COUNT small programs, both kinds)
//   quillon_bench_generate map-SHAPE BYTES OUT  (spellings, marked, jumps, pointers, on)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "ProgramGenerator.h"

namespace {

bool Write(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs(
            "usage: quillon_bench_generate bas|asc|tokenizable|map-SHAPE BYTES OUT | batch COUNT "
            "DIR\n",
            stderr);
        return 2;
    }
    const std::string kind = argv[1];
    const auto number = static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10));
    const std::string out = argv[3];
    using namespace quillon::bench;
    if (kind == "bas") return Write(out, TokenizedProgram(number)) ? 0 : 1;
    if (kind == "asc") return Write(out, AsciiListing(number)) ? 0 : 1;
    if (kind == "tokenizable") return Write(out, TokenizableListing(number)) ? 0 : 1;
    const struct {
        const char* name;
        MapShape shape;
    } shapes[] = {{"map-spellings", MapShape::Spellings},
                  {"map-marked", MapShape::MarkedSpellings},
                  {"map-jumps", MapShape::Jumps},
                  {"map-pointers", MapShape::Pointers},
                  {"map-on", MapShape::OnLists}};
    for (const auto& shape : shapes)
        if (kind == shape.name) return Write(out, MapShapeProgram(shape.shape, number)) ? 0 : 1;
    if (kind != "batch") return 2;
    // Sizes like those of programs that fit an MSX's memory: 1 KB to about
    // 28 KB, spread evenly; every tenth is an ASCII listing.
    for (std::size_t i = 0; i < number; ++i) {
        const std::size_t bytes = 1024 + (i * 7919) % (27 * 1024);
        char name[32];
        const bool ascii = i % 10 == 9;
        std::snprintf(name, sizeof name, "/P%03zu.%s", i, ascii ? "ASC" : "BAS");
        if (!Write(out + name, ascii ? AsciiListing(bytes) : TokenizedProgram(bytes))) return 1;
    }
    return 0;
}
