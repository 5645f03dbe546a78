#include "entities/table/UCADTableGrid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace ordax {

namespace {

const char* const RefError = "#REF";
const char* const CircError = "#CIRC";
const char* const DivError = "#DIV/0";
const char* const FormulaError = "#ERR";

bool IsAsciiLetter(char ch) { return std::isalpha(static_cast<unsigned char>(ch)) != 0; }
bool IsAsciiDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::string Trim(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return text.substr(first, last - first);
}

// The whole text read as a number with "." as the decimal separator.
bool ReadNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

std::string FormatNumber(double value) { return fmt::format("{:.15g}", value); }

// The value of a referenced cell inside the grid, as the text the formula
// language reads.
using TCellValueFunc = std::function<const std::string&(int32_t row, int32_t col)>;

bool IsFormulaCell(const TTableCell& cell) { return cell.IsFormula != 0; }

// The expression after the "=".
std::string FormulaExpression(const TTableCell& cell)
{
    return cell.content.empty() ? std::string() : cell.content.substr(1);
}

// One formula expression evaluated; referenced cells are asked for their
// values, which the caller has worked out already.
class TFormulaEvaluator {
public:
    TFormulaEvaluator(const TTableGrid& grid, const TCellValueFunc& cellValue) : FGrid(grid), FCellValue(cellValue)
    {
    }

    std::string Evaluate(const std::string& expression)
    {
        if (expression.empty())
            return FormulaError;
        return expression.find('(') != std::string::npos ? EvaluateFunction(expression)
                                                          : EvaluateArithmetic(expression);
    }

private:
    const TTableGrid& FGrid;
    const TCellValueFunc& FCellValue;

    std::string CellValue(int32_t row, int32_t col)
    {
        return FGrid.IsInside(row, col) ? FCellValue(row, col) : std::string(RefError);
    }

    std::string EvaluateFunction(const std::string& expression)
    {
        const size_t open = expression.find('(');
        std::string name = Trim(expression.substr(0, open));
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        std::string argument = expression.substr(open + 1);
        if (!expression.empty() && expression.back() == ')')
            argument.pop_back();
        int32_t r1, c1, r2, c2;
        if (!ParseCellRange(Trim(argument), r1, c1, r2, c2) || r1 < 0 || c1 < 0 || r2 >= FGrid.RowCount() ||
            c2 >= FGrid.ColCount())
            return RefError;
        double sum = 0.0;
        int32_t numbers = 0;
        int32_t filled = 0;
        for (int32_t r = r1; r <= r2; ++r)
            for (int32_t c = c1; c <= c2; ++c) {
                const TTableCell& cell = FGrid.GetCell(r, c);
                if (!cell.Covered && !cell.content.empty())
                    ++filled;
                if (name == "COUNT")
                    continue;
                double value;
                if (ReadNumber(CellValue(r, c), value)) {
                    sum += value;
                    ++numbers;
                }
            }
        if (name == "SUM")
            return FormatNumber(sum);
        if (name == "AVG")
            return numbers == 0 ? DivError : FormatNumber(sum / numbers);
        if (name == "COUNT")
            return std::to_string(filled);
        return FormulaError;
    }

    std::string EvaluateArithmetic(const std::string& expression)
    {
        std::vector<double> values;
        std::vector<char> operators;
        bool expectValue = true;
        bool alternates = true;
        bool anyToken = false;
        size_t i = 0;
        while (i < expression.size()) {
            const char ch = expression[i];
            if (ch == '+' || ch == '-' || ch == '*' || ch == '/') {
                anyToken = true;
                alternates = alternates && !expectValue;
                expectValue = true;
                operators.push_back(ch);
                ++i;
                continue;
            }
            size_t end = i;
            double value = 0.0;
            if (IsAsciiDigit(ch) || ch == '.') {
                while (end < expression.size() && (IsAsciiDigit(expression[end]) || expression[end] == '.'))
                    ++end;
                if (!ReadNumber(expression.substr(i, end - i), value))
                    return FormulaError;
            } else if (IsAsciiLetter(ch)) {
                while (end < expression.size() && IsAsciiLetter(expression[end]))
                    ++end;
                while (end < expression.size() && IsAsciiDigit(expression[end]))
                    ++end;
                int32_t row, col;
                if (!ParseCellRef(expression.substr(i, end - i), row, col))
                    return RefError;
                const std::string text = CellValue(row, col);
                if (!text.empty() && text.front() == '#')
                    return text;
                if (!ReadNumber(text, value))
                    return FormulaError;
            } else {
                ++i; // spaces and anything else are skipped
                continue;
            }
            anyToken = true;
            alternates = alternates && expectValue;
            expectValue = false;
            values.push_back(value);
            i = end;
        }
        if (!anyToken || !alternates || values.size() != operators.size() + 1)
            return FormulaError;
        // Products and quotients first, then sums, each from left to right.
        std::vector<double> terms{values[0]};
        std::vector<char> signs;
        for (size_t k = 0; k < operators.size(); ++k) {
            const double next = values[k + 1];
            if (operators[k] == '*') {
                terms.back() *= next;
            } else if (operators[k] == '/') {
                if (next == 0.0)
                    return DivError;
                terms.back() /= next;
            } else {
                signs.push_back(operators[k]);
                terms.push_back(next);
            }
        }
        double result = terms[0];
        for (size_t k = 0; k < signs.size(); ++k)
            result = signs[k] == '+' ? result + terms[k + 1] : result - terms[k + 1];
        return FormatNumber(result);
    }
};

// All formula cells of the grid evaluated in one pass. Each cell's value
// is worked out once, after the formula cells it refers to (a depth-first
// walk over the references with an explicit stack, so long chains cannot
// exhaust the call stack). The walk finds the groups of cells that reach
// one another (Tarjan's components): the cells of such a cycle, or a cell
// that refers to itself, show "#CIRC".
class TFormulaPass {
public:
    explicit TFormulaPass(TTableGrid& grid)
        : FGrid(grid), FCellCount(static_cast<size_t>(grid.RowCount()) * static_cast<size_t>(grid.ColCount())),
          FState(FCellCount, vsUnvisited), FOrder(FCellCount, 0), FLowest(FCellCount, 0), FCyclic(FCellCount, false)
    {
    }

    void Run()
    {
        for (size_t cell = 0; cell < FCellCount; ++cell)
            if (FState[cell] == vsUnvisited && IsFormulaCell(CellAt(cell)))
                Walk(cell);
    }

private:
    enum TVisit : uint8_t { vsUnvisited, vsVisiting, vsDone };

    struct TFrame {
        size_t Cell;
        std::vector<size_t> References;
        size_t Next = 0;
    };

    TTableGrid& FGrid;
    const size_t FCellCount;
    std::vector<TVisit> FState;
    std::vector<size_t> FOrder;  // when the walk reached the cell
    std::vector<size_t> FLowest; // the earliest visiting cell it reaches
    std::vector<bool> FCyclic;
    std::vector<size_t> FVisiting; // cells reached whose values are not yet known
    std::vector<TFrame> FFrames;
    size_t FReached = 0;

    TTableCell& CellAt(size_t cell)
    {
        const auto cols = static_cast<size_t>(FGrid.ColCount());
        return FGrid.GetCell(static_cast<int32_t>(cell / cols), static_cast<int32_t>(cell % cols));
    }
    size_t IndexOf(int32_t row, int32_t col) const
    {
        return static_cast<size_t>(row) * static_cast<size_t>(FGrid.ColCount()) + static_cast<size_t>(col);
    }

    // The formula cells the cell's expression reads, found by evaluating it
    // once with every reference read as 0.
    std::vector<size_t> FormulaReferences(size_t cell)
    {
        static const std::string Placeholder = "0";
        std::vector<size_t> references;
        const TCellValueFunc collect = [&](int32_t row, int32_t col) -> const std::string& {
            if (IsFormulaCell(FGrid.GetCell(row, col)))
                references.push_back(IndexOf(row, col));
            return Placeholder;
        };
        TFormulaEvaluator(FGrid, collect).Evaluate(FormulaExpression(CellAt(cell)));
        return references;
    }

    void Enter(size_t cell)
    {
        FState[cell] = vsVisiting;
        FOrder[cell] = FLowest[cell] = FReached++;
        FVisiting.push_back(cell);
        FFrames.push_back(TFrame{cell, FormulaReferences(cell)});
    }

    void Walk(size_t start)
    {
        Enter(start);
        while (!FFrames.empty()) {
            TFrame& frame = FFrames.back();
            if (frame.Next < frame.References.size()) {
                const size_t cell = frame.Cell;
                const size_t reference = frame.References[frame.Next++];
                if (reference == cell)
                    FCyclic[cell] = true;
                if (FState[reference] == vsUnvisited)
                    Enter(reference); // frame is no longer valid
                else if (FState[reference] == vsVisiting)
                    FLowest[cell] = std::min(FLowest[cell], FOrder[reference]);
                continue;
            }
            const size_t cell = frame.Cell;
            FFrames.pop_back();
            if (!FFrames.empty())
                FLowest[FFrames.back().Cell] = std::min(FLowest[FFrames.back().Cell], FLowest[cell]);
            if (FLowest[cell] == FOrder[cell])
                Settle(cell);
        }
    }

    // The cell heads a group: it and the cells reached after it that are
    // still open refer to one another, and everything else they read is known.
    void Settle(size_t head)
    {
        // The head is the group's earliest cell: search from the newest end.
        const auto first = std::find(FVisiting.rbegin(), FVisiting.rend(), head).base() - 1;
        const bool cycle = FVisiting.end() - first > 1 || FCyclic[head];
        for (auto it = first; it != FVisiting.end(); ++it) {
            TTableCell& cell = CellAt(*it);
            cell.DisplayText = cycle ? std::string(CircError) : Value(cell);
            FState[*it] = vsDone;
        }
        FVisiting.erase(first, FVisiting.end());
    }

    std::string Value(const TTableCell& cell)
    {
        const TCellValueFunc known = [this](int32_t row, int32_t col) -> const std::string& {
            static const std::string Circular = CircError;
            const TTableCell& referenced = FGrid.GetCell(row, col);
            if (!IsFormulaCell(referenced))
                return referenced.content;
            return FState[IndexOf(row, col)] == vsDone ? referenced.DisplayText : Circular;
        };
        return TFormulaEvaluator(FGrid, known).Evaluate(FormulaExpression(cell));
    }
};

double NewRowHeight(int32_t row)
{
    return row == 0 ? TTableGrid::DefaultFirstRowHeight : TTableGrid::DefaultRowHeight;
}

} // namespace

int32_t ColumnLettersToIndex(const std::string& letters)
{
    if (letters.empty())
        return -1;
    int64_t value = 0;
    for (const char ch : letters) {
        if (!IsAsciiLetter(ch))
            return -1;
        value = value * 26 + (std::toupper(static_cast<unsigned char>(ch)) - 'A' + 1);
        if (value > std::numeric_limits<int32_t>::max())
            return -1;
    }
    return static_cast<int32_t>(value - 1);
}

bool ParseCellRef(const std::string& text, int32_t& row, int32_t& col)
{
    size_t digits = 0;
    while (digits < text.size() && IsAsciiLetter(text[digits]))
        ++digits;
    if (digits == 0 || digits == text.size())
        return false;
    col = ColumnLettersToIndex(text.substr(0, digits));
    int32_t number = -1;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data() + digits, end, number);
    if (result.ec != std::errc() || result.ptr != end || number < 1 || col < 0)
        return false;
    row = number - 1;
    return true;
}

bool ParseCellRange(const std::string& text, int32_t& row1, int32_t& col1, int32_t& row2, int32_t& col2)
{
    const size_t colon = text.find(':');
    return colon != std::string::npos && ParseCellRef(text.substr(0, colon), row1, col1) &&
           ParseCellRef(text.substr(colon + 1), row2, col2);
}

TTableGrid::TTableGrid(int32_t rows, int32_t cols)
{
    SetSize(rows, cols);
}

void TTableGrid::SetCellText(int32_t row, int32_t col, const std::string& text)
{
    if (!IsInside(row, col))
        return;
    TTableCell& cell = GetCell(row, col);
    cell.content = text;
    cell.IsFormula = !text.empty() && text.front() == '=' ? 1 : 0;
    cell.DisplayText = cell.IsFormula != 0 ? std::string() : text;
}

std::string TTableGrid::GetDisplayText(int32_t row, int32_t col) const
{
    if (!IsInside(row, col))
        return {};
    const TTableCell& cell = GetCell(row, col);
    if (cell.Covered)
        return IsInside(cell.OwnerRow, cell.OwnerCol) ? GetCell(cell.OwnerRow, cell.OwnerCol).DisplayText
                                                      : std::string();
    return cell.IsFormula != 0 ? cell.DisplayText : cell.content;
}

void TTableGrid::MergeCells(int32_t row1, int32_t col1, int32_t row2, int32_t col2)
{
    if ((row1 == row2 && col1 == col2) || row1 < 0 || col1 < 0 || row2 >= FRowCount || col2 >= FColCount ||
        row2 < row1 || col2 < col1)
        return;
    for (int32_t r = row1; r <= row2; ++r)
        for (int32_t c = col1; c <= col2; ++c) {
            TTableCell& cell = GetCell(r, c);
            const bool origin = r == row1 && c == col1;
            cell.Covered = !origin;
            cell.OwnerRow = origin ? -1 : row1;
            cell.OwnerCol = origin ? -1 : col1;
            cell.mergeRight = origin ? col2 - col1 : 0;
            cell.mergeDown = origin ? row2 - row1 : 0;
        }
}

void TTableGrid::UnmergeCells(int32_t row, int32_t col)
{
    if (!IsInside(row, col))
        return;
    const TTableCell& origin = GetCell(row, col);
    if (origin.mergeRight <= 0 && origin.mergeDown <= 0)
        return;
    const int32_t lastRow = std::min(row + origin.mergeDown, FRowCount - 1);
    const int32_t lastCol = std::min(col + origin.mergeRight, FColCount - 1);
    for (int32_t r = row; r <= lastRow; ++r)
        for (int32_t c = col; c <= lastCol; ++c) {
            TTableCell& cell = GetCell(r, c);
            cell.Covered = false;
            cell.OwnerRow = -1;
            cell.OwnerCol = -1;
            cell.mergeRight = 0;
            cell.mergeDown = 0;
        }
}

void TTableGrid::SetSize(int32_t rows, int32_t cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == FRowCount && cols == FColCount)
        return;
    std::vector<TTableCell> cells(static_cast<size_t>(rows) * static_cast<size_t>(cols));
    for (int32_t r = 0; r < std::min(rows, FRowCount); ++r)
        for (int32_t c = 0; c < std::min(cols, FColCount); ++c)
            cells[static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)] =
                std::move(GetCell(r, c));
    FCells = std::move(cells);
    for (int32_t r = FRowCount; r < rows; ++r)
        RowHeights.push_back(NewRowHeight(r));
    RowHeights.resize(static_cast<size_t>(rows));
    ColWidths.resize(static_cast<size_t>(cols), DefaultColumnWidth);
    FRowCount = rows;
    FColCount = cols;
}

void TTableGrid::EvaluateFormulas()
{
    TFormulaPass(*this).Run();
}

} // namespace ordax
