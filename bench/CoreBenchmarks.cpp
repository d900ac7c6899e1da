// Decoding and scanning speed of the core, each against the floor of reading
// the same file into memory. Inputs are generated at three sizes so that the
// growth of the cost shows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "ProgramGenerator.h"
#include "ReferenceLoaders.h"
#include "keywords/ReferenceNavigation.h"
#include "load/ProgramLoader.h"
#include "shared/BufferedFile.h"

namespace {

using namespace quillon;

const std::string& InputFile(char kind, std::size_t bytes) {
    static std::map<std::pair<char, std::size_t>, std::string> paths;
    auto& path = paths[{kind, bytes}];
    if (path.empty()) {
        path = "/tmp/quillon-bench-" + std::string(1, kind) + std::to_string(bytes);
        const std::string data =
            kind == 'b' ? bench::TokenizedProgram(bytes) : bench::AsciiListing(bytes);
        std::ofstream(path, std::ios::binary) << data;
    }
    return path;
}

void ReadWholeFile(benchmark::State& state, char kind) {
    const std::string& path = InputFile(kind, static_cast<std::size_t>(state.range(0)));
    std::string data;
    for (auto _ : state) {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        data.resize(static_cast<std::size_t>(FileSize(path)));
        benchmark::DoNotOptimize(std::fread(data.data(), 1, data.size(), f));
        std::fclose(f);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(data.size()));
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Warm: one program state for every iteration, as the viewer reloading a
// file has; its strings keep their capacity and their pages stay touched.
// FirstLoad: a fresh program state and listing area per iteration, built and
// freed inside the timing, as one run of the command-line lister has.
enum class Start { Warm, FirstLoad };

void LoadFile(benchmark::State& state, ProgramKind kind, Start start) {
    const bool tokenized = kind == ProgramKind::Tokenized;
    const std::string& path =
        InputFile(tokenized ? 'b' : 'a', static_cast<std::size_t>(state.range(0)));
    StringListingArea area;
    ProgramState program(area);
    const ByteSource source = ByteSource::File(path);
    LoadOptions options;
    options.kind = kind;
    // The fast path must give what the straightforward one gives, on this very input.
    const LoadResult first = LoadProgram(program, source, options);
    if (!first.Loaded()) {
        state.SkipWithError("load failed");
        return;
    }
    {
        bench::ReferenceLoaders reference;
        const std::string bytes = FileBytes(path);
        const bench::LoadResult expected =
            tokenized ? reference.Decode(bytes) : reference.LoadAscii(bytes);
        const std::string difference =
            bench::Difference(expected, program.ListingText, program.Keywords);
        if (!difference.empty() || expected.lines != first.rowc) {
            state.SkipWithError(("not the straightforward result: " + difference).c_str());
            return;
        }
    }
    if (start == Start::Warm) {
        for (auto _ : state) {
            if (!LoadProgram(program, source, options).Loaded()) state.SkipWithError("load failed");
            benchmark::DoNotOptimize(program.ListingText.data());
        }
    } else {
        for (auto _ : state) {
            StringListingArea freshArea;
            ProgramState fresh(freshArea);
            if (!LoadProgram(fresh, source, options).Loaded()) state.SkipWithError("load failed");
            benchmark::DoNotOptimize(fresh.ListingText.data());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileSize(path));
    state.counters["listing_bytes"] = static_cast<double>(program.ListingText.size());
}

void BM_ReadTokenizedFile(benchmark::State& state) {
    ReadWholeFile(state, 'b');
}
void BM_DecodeTokenFile_Warm(benchmark::State& state) {
    LoadFile(state, ProgramKind::Tokenized, Start::Warm);
}
void BM_DecodeTokenFile_FirstLoad(benchmark::State& state) {
    LoadFile(state, ProgramKind::Tokenized, Start::FirstLoad);
}
void BM_ReadAsciiFile(benchmark::State& state) {
    ReadWholeFile(state, 'a');
}
void BM_LoadAsciiListing_Warm(benchmark::State& state) {
    LoadFile(state, ProgramKind::Ascii, Start::Warm);
}
void BM_LoadAsciiListing_FirstLoad(benchmark::State& state) {
    LoadFile(state, ProgramKind::Ascii, Start::FirstLoad);
}

// A 300,000-line listing with PRINT on every line, as navigation sees it.
struct LongListing {
    std::string text;
    std::string printRefs;
    std::string lastLine;
    LongListing() {
        for (int line = 1; line <= 300000; ++line) {
            text += std::to_string(line) + " A=A+1:PRINT \"LINE\";A:GOSUB 1000\n";
            if (line > 1) printRefs += ',';
            printRefs += std::to_string(line);
        }
        lastLine = "300000";
    }
};

const LongListing& Long() {
    static const LongListing listing;
    return listing;
}

void BM_GotoReferenceLastLine(benchmark::State& state) {
    const LongListing& listing = Long();
    for (auto _ : state) {
        auto found = FindKeywordOnLine(listing.text, listing.lastLine, "PRINT");
        if (!found) state.SkipWithError("not found");
        benchmark::DoNotOptimize(found);
    }
}

void BM_SplitReferenceListEveryLine(benchmark::State& state) {
    const LongListing& listing = Long();
    for (auto _ : state) {
        auto items = SplitReferenceList(listing.printRefs);
        benchmark::DoNotOptimize(items.data());
    }
}

BENCHMARK(BM_GotoReferenceLastLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplitReferenceListEveryLine)->Unit(benchmark::kMillisecond);

#define SIZES Arg(30 << 10)->Arg(1 << 20)->Arg(30 << 20)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ReadTokenizedFile)->SIZES;
BENCHMARK(BM_DecodeTokenFile_Warm)->SIZES;
BENCHMARK(BM_DecodeTokenFile_FirstLoad)->SIZES;
BENCHMARK(BM_ReadAsciiFile)->SIZES;
BENCHMARK(BM_LoadAsciiListing_Warm)->SIZES;
BENCHMARK(BM_LoadAsciiListing_FirstLoad)->SIZES;

}  // namespace

BENCHMARK_MAIN();
