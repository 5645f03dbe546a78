// MText reading: every multi-line text is read into runs whenever its layout
// is regenerated, and the in-place editor reloads and rewrites its document
// on every keystroke, so both run for each text of a large drawing.

#include "core/text/UMTextDocument.h"
#include "core/text/UMTextParser.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace ordax;

namespace {

// A note with paragraph codes, fonts, heights, colours, a fraction and
// special characters, repeated to the requested number of paragraphs.
std::string MakeNote(int64_t paragraphs)
{
    std::string text = "\\pxi-1,l1,t2,4;";
    for (int64_t i = 0; i < paragraphs; ++i) {
        if (i > 0)
            text += "\\P";
        text += "{\\fArial|b1|i0|c0|p34;\\H2.5;Station} 12+340.50 {\\C1;cut} %%d\t"
                "\\S1/2; slope {\\L\\H0.8x;verify} on site \\U+00B1 0.05";
    }
    return text;
}

void BM_ParseMTextRuns(benchmark::State& state)
{
    const std::string text = MakeNote(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseMTextRuns(text, 2.5, 1.0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseMTextRuns)->Arg(1)->Arg(100);

// A table laid out with tabs: a paragraph of 64 tab stops and the requested
// number of tab characters, each of which becomes a run of its own.
void BM_ParseMTextTabs(benchmark::State& state)
{
    std::string text = "\\pt";
    for (int stop = 1; stop <= 64; ++stop)
        text += std::to_string(stop) + ",";
    text += ";";
    text.append(static_cast<size_t>(state.range(0)), '\t');
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseMTextRuns(text, 2.5, 1.0));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseMTextTabs)->Arg(1000)->Arg(100000);

void BM_MTextDocumentRoundTrip(benchmark::State& state)
{
    const std::string text = MakeNote(state.range(0));
    TMTextDocument document;
    for (auto _ : state) {
        document.LoadFromMText(text);
        benchmark::DoNotOptimize(document.ToMText());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MTextDocumentRoundTrip)->Arg(1)->Arg(100);

void BM_MTextToPlainText(benchmark::State& state)
{
    const std::string text = MakeNote(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(MTextToPlainText(text));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_MTextToPlainText)->Arg(100);

} // namespace
