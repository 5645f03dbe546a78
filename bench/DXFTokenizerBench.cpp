// Opening a large DXF file starts with splitting it into group pairs and
// parsing every real: the yardstick for the whole open is a program that
// does only that, so the tokenizer must cost little more. With the variable
// ORDAX_BENCH_DXF naming a file, that file is read; otherwise a drawing of
// survey lines is written to memory first.

#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDXFWriter.h"
#include "exchange/dxf/UDXFTokenizer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

using namespace ordax;

namespace {

constexpr int32_t SyntheticLines = 200000;

// Lines in survey coordinates, each with its layer, handle and colour.
template <typename TWriter>
std::string SyntheticDrawing(bool binary)
{
    std::ostringstream out;
    TWriter writer(out);
    if (binary)
        writer.WriteSentinel();
    writer.WriteString(0, "SECTION");
    writer.WriteString(2, "ENTITIES");
    for (int32_t i = 0; i < SyntheticLines; ++i) {
        writer.WriteString(0, "LINE");
        writer.WriteString(5, writer.NextHandle());
        writer.WriteString(100, "AcDbEntity");
        writer.WriteString(8, "KERB");
        writer.WriteInteger(62, i % 255 + 1);
        writer.WriteDouble(10, 2500000.0 + i * 0.125);
        writer.WriteDouble(20, 5700000.0 + i * 0.0625);
        writer.WriteDouble(30, 312.5);
        writer.WriteDouble(11, 2500001.0 + i * 0.125);
        writer.WriteDouble(21, 5700001.0 + i * 0.0625);
        writer.WriteDouble(31, 312.75);
    }
    writer.WriteString(0, "ENDSEC");
    writer.WriteEOF();
    return out.str();
}

std::string FileOrSynthetic(bool binary)
{
    const char* path = std::getenv("ORDAX_BENCH_DXF");
    if (path != nullptr && !binary) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }
    return binary ? SyntheticDrawing<TDXFBinaryWriter>(true) : SyntheticDrawing<TDXFAsciiWriter>(false);
}

void Tokenize(benchmark::State& state, bool binary)
{
    const std::string bytes = FileOrSynthetic(binary);
    for (auto _ : state) {
        std::istringstream stream(bytes);
        auto tokenizer = CreateDxfTokenizer(stream);
        int32_t code = 0;
        std::string_view value;
        double sum = 0.0;
        int64_t pairs = 0;
        while (tokenizer->ReadPair(code, value)) {
            if (IsDxfDoubleCode(code))
                sum += DxfReal(value);
            ++pairs;
        }
        benchmark::DoNotOptimize(sum);
        state.counters["pairs"] = static_cast<double>(pairs);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

void BM_DXFTokenizeText(benchmark::State& state) { Tokenize(state, false); }
void BM_DXFTokenizeBinary(benchmark::State& state) { Tokenize(state, true); }

} // namespace

BENCHMARK(BM_DXFTokenizeText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DXFTokenizeBinary)->Unit(benchmark::kMillisecond);
