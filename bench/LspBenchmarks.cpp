// The language server as an editor meets it: the time from a change typed
// into an open listing to its diagnostics published, for a program of the
// size MSX-BASIC holds (32 KB) and for a listing of 1 MB; and the memory the
// server holds for an open listing, against the listing's size.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "ProgramGenerator.h"
#include "lsp/LanguageServer.h"
#include "lsp/ListingCharset.h"

namespace {

using namespace quillon;

const char* const Uri = "file:///bench.asc";

// The resident memory of the process, in bytes, from /proc.
double ResidentBytes() {
    std::ifstream status("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    status >> pages >> resident;
    return static_cast<double>(resident) * 4096.0;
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
    LanguageServer server([&](const Json& message) {
        if (message.value("method", "") != "textDocument/publishDiagnostics") return;
        ++published;
        diagnostics = message["params"]["diagnostics"].size();
    });
    server.Receive(
        R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"capabilities":{}}})");
    const double before = ResidentBytes();
    server.Receive(
        Json{{"jsonrpc", "2.0"},
             {"method", "textDocument/didOpen"},
             {"params", {{"textDocument", {{"uri", Uri}, {"version", 1}, {"text", listing}}}}}}
            .dump());
    const double held = ResidentBytes() - before;
    int line = 0;
    for (const char c : listing) line += c == '\n' ? 1 : 0;
    line /= 2;
    int version = 1;
    // The messages are made before the clock runs: the editor's work, not the server's.
    const std::string typed = Json{
        {"jsonrpc", "2.0"},
        {"method", "textDocument/didChange"},
        {"params",
         {{"textDocument", {{"uri", Uri}}},
          {"contentChanges",
           {{{"range",
              {{"start", {{"line", line}, {"character", 3}}},
               {"end", {{"line", line}, {"character", 3}}}}},
             {"text", "X"}}}}}}}.dump();
    const std::string erased = Json{
        {"jsonrpc", "2.0"},
        {"method", "textDocument/didChange"},
        {"params",
         {{"textDocument", {{"uri", Uri}}},
          {"contentChanges",
           {{{"range",
              {{"start", {{"line", line}, {"character", 3}}},
               {"end", {{"line", line}, {"character", 4}}}}},
             {"text", ""}}}}}}}.dump();
    for (auto _ : state) server.Receive(++version % 2 == 0 ? typed : erased);
    if (published == 0) state.SkipWithError("no diagnostics published");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(listing.size()));
    state.counters["diagnostics"] = static_cast<double>(diagnostics);
    state.counters["listing_MiB"] = static_cast<double>(listing.size()) / (1 << 20);
    state.counters["held_MiB"] = held / (1 << 20);
}

}  // namespace

BENCHMARK(BM_DiagnosticsAfterChange)
    ->ArgName("bytes")
    ->Arg(32 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
