// The language server as an editor meets it: the time from a change typed
// into an open listing to its diagnostics published, for a program of the
// size MSX-BASIC holds (32 KB) and for a listing of 1 MB. The memory the
// server holds is measured on the process itself: bench/lsp-memory.py.
#include <benchmark/benchmark.h>

#include <string>

#include "ProgramGenerator.h"
#include "lsp/LanguageServer.h"
#include "lsp/ListingCharset.h"

namespace {

using namespace quillon;

const char* const Uri = "file:///bench.asc";

// A didChange of the open listing: the columns from to end of line become text.
std::string ChangeMessage(int line, int from, int end, const std::string& text) {
    return Json{{"jsonrpc", "2.0"},
                {"method", "textDocument/didChange"},
                {"params",
                 {{"textDocument", {{"uri", Uri}}},
                  {"contentChanges",
                   {{{"range",
                      {{"start", {{"line", line}, {"character", from}}},
                       {"end", {{"line", line}, {"character", end}}}}},
                     {"text", text}}}}}}}
        .dump();
}

// One character typed and taken back, in turn, in the middle of the
// listing: each a didChange after which the server publishes the listing's
// diagnostics.
void BM_DiagnosticsAfterChange(benchmark::State& state) {
    // The generator's bytes are an MSX listing's; the editor holds their characters.
    const std::string listing =
        ListingCharset(CharacterSet::International)
            .TextOf(bench::AsciiListing(static_cast<std::size_t>(state.range(0))));
    std::size_t published = 0;
    std::size_t diagnostics = 0;
    // Counted by their severities' text: what the editor receives, not parsed here.
    LanguageServer server([&](std::string_view body) {
        if (body.find("textDocument/publishDiagnostics") == std::string_view::npos) return;
        ++published;
        diagnostics = 0;
        for (std::size_t at = body.find("\"severity\""); at != std::string_view::npos;
             at = body.find("\"severity\"", at + 1))
            ++diagnostics;
    });
    server.Receive(
        R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
    server.Receive(
        Json{{"jsonrpc", "2.0"},
             {"method", "textDocument/didOpen"},
             {"params", {{"textDocument", {{"uri", Uri}, {"version", 1}, {"text", listing}}}}}}
            .dump());
    int line = 0;
    for (const char c : listing) line += c == '\n' ? 1 : 0;
    line /= 2;
    int version = 1;
    // The messages are made before the clock runs: the editor's work, not the server's.
    const std::string typed = ChangeMessage(line, 3, 3, "X");
    const std::string erased = ChangeMessage(line, 3, 4, "");
    for (auto _ : state) server.Receive(++version % 2 == 0 ? typed : erased);
    if (published == 0) state.SkipWithError("no diagnostics published");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(listing.size()));
    state.counters["diagnostics"] = static_cast<double>(diagnostics);
    state.counters["listing_MiB"] = static_cast<double>(listing.size()) / (1 << 20);
}

}  // namespace

BENCHMARK(BM_DiagnosticsAfterChange)
    ->ArgName("bytes")
    ->Arg(32 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
