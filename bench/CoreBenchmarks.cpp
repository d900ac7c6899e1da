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
#include "charset/CharacterSet.h"
#include "charset/Utf16Listing.h"
#include "charset/Utf8ListingConversion.h"
#include "keywords/ReferenceNavigation.h"
#include "load/ProgramLoader.h"
#include "program/ProgramFindings.h"
#include "program/ProgramMap.h"
#include "shared/BufferedFile.h"
#include "support/ReadFile.h"
#include "tokenize/ListingTokenizer.h"

namespace {

using namespace quillon;

const std::string& InputFile(char kind, std::size_t bytes) {
    static std::map<std::pair<char, std::size_t>, std::string> paths;
    auto& path = paths[{kind, bytes}];
    if (path.empty()) {
        path = "/tmp/quillon-bench-" + std::string(1, kind) + std::to_string(bytes);
        const std::string data = kind == 'b'   ? bench::TokenizedProgram(bytes)
                                 : kind == 't' ? bench::TokenizableListing(bytes)
                                               : bench::AsciiListing(bytes);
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

// Warm: one program state for every iteration, as the viewer reloading a
// file has; its strings keep their capacity and their pages stay touched.
// FirstLoad: a fresh program state and listing area per iteration, built and
// freed inside the timing, as one run of the command-line lister has. The
// viewer always records the cross-reference; quillon-list only for --xref.
enum class Start { Warm, FirstLoad };
enum class CrossReference { Off, On };

void LoadFile(benchmark::State& state, ProgramKind kind, Start start,
              CrossReference crossReference) {
    const bool tokenized = kind == ProgramKind::Tokenized;
    const std::string& path =
        InputFile(tokenized ? 'b' : 'a', static_cast<std::size_t>(state.range(0)));
    StringListingArea area;
    ProgramState program(area);
    const ByteSource source = ByteSource::File(path);
    LoadOptions options;
    options.kind = kind;
    options.crossReference = crossReference == CrossReference::On;
    // The fast path must give what the straightforward one gives, on this very input.
    const LoadResult first = LoadProgram(program, source, options);
    if (!first.Loaded()) {
        state.SkipWithError("load failed");
        return;
    }
    {
        bench::ReferenceLoaders reference;
        const std::string bytes = test::ReadFile(path);
        const bench::LoadResult expected =
            tokenized ? reference.Decode(bytes) : reference.LoadAscii(bytes);
        const std::string difference =
            options.crossReference
                ? bench::Difference(expected, program.ListingText, program.Keywords)
                : bench::ListingDifference(expected, program.ListingText);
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
    LoadFile(state, ProgramKind::Tokenized, Start::Warm, CrossReference::On);
}
void BM_DecodeTokenFile_FirstLoad(benchmark::State& state) {
    LoadFile(state, ProgramKind::Tokenized, Start::FirstLoad, CrossReference::Off);
}
void BM_DecodeTokenFile_FirstLoadXref(benchmark::State& state) {
    LoadFile(state, ProgramKind::Tokenized, Start::FirstLoad, CrossReference::On);
}
void BM_ReadAsciiFile(benchmark::State& state) {
    ReadWholeFile(state, 'a');
}
void BM_LoadAsciiListing_Warm(benchmark::State& state) {
    LoadFile(state, ProgramKind::Ascii, Start::Warm, CrossReference::On);
}
void BM_LoadAsciiListing_FirstLoad(benchmark::State& state) {
    LoadFile(state, ProgramKind::Ascii, Start::FirstLoad, CrossReference::Off);
}
void BM_LoadAsciiListing_FirstLoadXref(benchmark::State& state) {
    LoadFile(state, ProgramKind::Ascii, Start::FirstLoad, CrossReference::On);
}

// The map of jumps and variables that follows a load: from the tokenized
// program's file, which it reads again, and from the ASCII listing's text,
// which the load leaves in ListingText. To be set against the loads above:
// the viewer's (Warm, with the cross-reference) and quillon-list's
// (FirstLoad, without).
void BM_MapTokenizedProgram(benchmark::State& state) {
    const std::string& path = InputFile('b', static_cast<std::size_t>(state.range(0)));
    const ByteSource source = ByteSource::File(path);
    std::size_t jumps = 0;
    std::size_t variables = 0;
    for (auto _ : state) {
        const ProgramMap map = MapTokenizedProgram(source);
        jumps = map.Jumps().size();
        variables = map.Variables().size();
        benchmark::DoNotOptimize(map.Lines().data());
    }
    if (jumps == 0 || variables == 0) state.SkipWithError("no jumps or no variables mapped");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileSize(path));
    state.counters["jumps"] = static_cast<double>(jumps);
}

// The program map of the shapes that once made it slow: --check of a
// tokenized program (its findings made in turn) and the whole map that
// --jumps and --variables print, at 1, 10 and 100 MB. Linear when the bytes
// per second stay the same from size to size (bench/program-map-shapes.py
// prints the same as whole processes, with their peak memory).
void BM_CheckMapShape(benchmark::State& state) {
    const auto shape = static_cast<bench::MapShape>(state.range(0));
    const std::string program =
        bench::MapShapeProgram(shape, static_cast<std::size_t>(state.range(1)) << 20);
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = 0;
        ForEachFindingOfTokenizedProgram(
            ByteSource::Memory(program),
            [&](const ProgramFinding& finding) { findings += finding.text.size(); });
        benchmark::DoNotOptimize(findings);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(program.size()));
    state.counters["findingBytes"] = static_cast<double>(findings);
}

void BM_MapShape(benchmark::State& state) {
    const auto shape = static_cast<bench::MapShape>(state.range(0));
    const std::string program =
        bench::MapShapeProgram(shape, static_cast<std::size_t>(state.range(1)) << 20);
    for (auto _ : state) {
        const ProgramMap map = MapTokenizedProgram(program);
        benchmark::DoNotOptimize(map.Lines().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(program.size()));
}

void BM_MapAsciiListing(benchmark::State& state) {
    const std::string listing =
        test::ReadFile(InputFile('a', static_cast<std::size_t>(state.range(0))));
    std::size_t jumps = 0;
    std::size_t variables = 0;
    for (auto _ : state) {
        const ProgramMap map = MapAsciiListing(listing);
        jumps = map.Jumps().size();
        variables = map.Variables().size();
        benchmark::DoNotOptimize(map.Lines().data());
    }
    if (jumps == 0 || variables == 0) state.SkipWithError("no jumps or no variables mapped");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(listing.size()));
    state.counters["jumps"] = static_cast<double>(jumps);
}

// quillon-list --tokenize without the process around it: the listing read
// from its file and tokenized, the program kept in memory. The listing of 780
// line numbers typed again and again fits MSX-BASIC's memory; the other one
// fails at its end, after every line is crunched, as too large.
void BM_TokenizeListing(benchmark::State& state) {
    const bool fits = state.range(1) != 0;
    const std::string& path = InputFile(fits ? 't' : 'a', static_cast<std::size_t>(state.range(0)));
    std::size_t programBytes = 0;
    for (auto _ : state) {
        BufferedFile file(path);
        const TokenizeResult result = TokenizeListing(file);
        if (fits && !result.Tokenized()) state.SkipWithError(result.Message().c_str());
        programBytes = result.program.size();
        benchmark::DoNotOptimize(result.program.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * FileSize(path));
    state.counters["program_bytes"] = static_cast<double>(programBytes);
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

// A listing of the size of a large disk's worth of programs, shown in a
// character set: plain ASCII lines, and lines of a game screen full of graphic
// pairs, accented letters and block graphics above U+FFFF (the worst case
// for the position map, which keeps an entry for each of those).
constexpr std::size_t ShownListingBytes = 12 << 20;

const std::string& ListingToShow(bool graphic) {
    static const std::string plain = bench::AsciiListing(ShownListingBytes);
    static const std::string screen = [] {
        std::string text;
        for (int line = 10; text.size() < ShownListingBytes; line += 10)
            text +=
                std::to_string(line) +
                " PRINT\"\x01\x58\x01\x57\x01\x57\x01\x59 \x91\x92\x80\xC3\xC5 \xA4\":GOTO 10\n";
        return text;
    }();
    return graphic ? screen : plain;
}

void BM_ListingAsUtf8(benchmark::State& state) {
    const std::string& listing = ListingToShow(state.range(0) != 0);
    for (auto _ : state) {
        std::string utf8 = ListingAsUtf8(listing, CharacterSet::International);
        benchmark::DoNotOptimize(utf8.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * listing.size()));
}

void BM_ShowListing(benchmark::State& state) {
    const std::string& listing = ListingToShow(state.range(0) != 0);
    for (auto _ : state) {
        Utf16Listing shown = ShowListing(listing, CharacterSet::International);
        benchmark::DoNotOptimize(shown.text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * listing.size()));
}

// One position each way, as a selection made by the navigation needs.
void BM_ShownOffsetLookup(benchmark::State& state) {
    const std::string& listing = ListingToShow(true);
    const Utf16Listing shown = ShowListing(listing, CharacterSet::International);
    std::size_t byte = 0;
    for (auto _ : state) {
        byte = (byte + 7919) % listing.size();
        benchmark::DoNotOptimize(shown.ByteOffset(shown.ShownOffset(byte)));
    }
}

BENCHMARK(BM_ListingAsUtf8)->ArgName("graphic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowListing)->ArgName("graphic")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShownOffsetLookup);

#define SIZES Arg(30 << 10)->Arg(1 << 20)->Arg(30 << 20)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_ReadTokenizedFile)->SIZES;
BENCHMARK(BM_DecodeTokenFile_Warm)->SIZES;
BENCHMARK(BM_DecodeTokenFile_FirstLoad)->SIZES;
BENCHMARK(BM_DecodeTokenFile_FirstLoadXref)->SIZES;
BENCHMARK(BM_ReadAsciiFile)->SIZES;
BENCHMARK(BM_LoadAsciiListing_Warm)->SIZES;
BENCHMARK(BM_LoadAsciiListing_FirstLoad)->SIZES;
BENCHMARK(BM_LoadAsciiListing_FirstLoadXref)->SIZES;
BENCHMARK(BM_MapTokenizedProgram)->SIZES;
BENCHMARK(BM_MapAsciiListing)->SIZES;
// shape: 0 spellings, 1 marked spellings, 2 jumps, 3 pointers, 4 ON lists.
#define MAP_SHAPES                                     \
    ArgNames({"shape", "MB"})                          \
        ->ArgsProduct({{0, 1, 2, 3, 4}, {1, 10, 100}}) \
        ->MinTime(0.5)                                 \
        ->Unit(benchmark::kMillisecond)
BENCHMARK(BM_CheckMapShape)->MAP_SHAPES;
BENCHMARK(BM_MapShape)->MAP_SHAPES;
BENCHMARK(BM_TokenizeListing)
    ->ArgNames({"bytes", "fits"})
    ->Args({30 << 20, 1})
    ->Args({30 << 20, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
