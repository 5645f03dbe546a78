// Tables in civil drawings carry quantity take-offs: columns of formulas
// that read one another and totals over long ranges. Every edit of a cell
// evaluates the whole table again.

#include "entities/table/UCADTableGrid.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace ordax;

namespace {

std::string Ref(char column, int64_t row) { return column + std::to_string(row + 1); }

// range(0) rows: column A holds numbers; B adds the row's A to the B above
// (a running total that reads the one before it twice, through C); C doubles
// B; D totals all of A above it; the last row sums B and D down the table.
void BM_TableFormulaTakeOff(benchmark::State& state)
{
    const auto rows = static_cast<int32_t>(state.range(0));
    TTableGrid grid(rows + 1, 4);
    for (int32_t r = 0; r < rows; ++r) {
        grid.SetCellText(r, 0, std::to_string(r % 17 + 1));
        grid.SetCellText(r, 1, r == 0 ? "=A1" : "=" + Ref('A', r) + "+" + Ref('C', r - 1) + "-" + Ref('B', r - 1));
        grid.SetCellText(r, 2, "=" + Ref('B', r) + "*2");
        grid.SetCellText(r, 3, "=SUM(A1:" + Ref('A', r) + ")");
    }
    grid.SetCellText(rows, 1, "=SUM(B1:" + Ref('B', rows - 1) + ")");
    grid.SetCellText(rows, 3, "=SUM(D1:" + Ref('D', rows - 1) + ")");
    for (auto _ : state) {
        grid.EvaluateFormulas();
        benchmark::DoNotOptimize(grid.GetDisplayText(rows, 3));
    }
    state.SetItemsProcessed(state.iterations() * rows * 3);
}
BENCHMARK(BM_TableFormulaTakeOff)->Arg(26)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
