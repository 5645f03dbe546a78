// Opening a DXF file whose OBJECTS section holds many groups: unnamed ones,
// which the reader names one after another, and one group with very many
// members, each to be held once. The time should grow with the count, not
// with its square.

#include "BenchCanvasApplication.h"
#include "exchange/dxf/UDXFReader2018.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>

using namespace ordax;

namespace {

// `groups` unnamed groups of three members, then one group of `members` members.
std::string GroupsFile(const QTemporaryDir& folder, int64_t groups, int64_t members)
{
    const std::string path = folder.filePath("groups.dxf").toStdString();
    std::ofstream out(path, std::ios::binary);
    out << "0\nSECTION\n2\nOBJECTS\n";
    for (int64_t i = 0; i < groups; ++i)
        out << "0\nGROUP\n5\n" << std::hex << 0x1000 + i << std::dec << "\n70\n1\n340\nA1\n340\nA2\n340\nA3\n";
    out << "0\nGROUP\n5\n10\n";
    for (int64_t i = 0; i < members; ++i)
        out << "340\n" << std::hex << 0x100000 + i << std::dec << "\n";
    out << "0\nENDSEC\n0\nEOF\n";
    return path;
}

void BM_DXFOpenGroups(benchmark::State& state)
{
    bench::Application();
    QTemporaryDir folder;
    const std::string path = GroupsFile(folder, state.range(0), state.range(0));
    for (auto _ : state) {
        auto canvas = std::make_unique<TCADCanvas>();
        TDXFReader2018 reader;
        if (!reader.ImportFile(path, *canvas) || !reader.ErrorMessage.empty()) {
            state.SkipWithError("the file did not open completely");
            return;
        }
        state.PauseTiming();
        canvas.reset();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_DXFOpenGroups)->Unit(benchmark::kMillisecond)->RangeMultiplier(4)->Range(4096, 65536)->Complexity();
