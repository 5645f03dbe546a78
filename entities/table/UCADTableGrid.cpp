#include "entities/table/UCADTableGrid.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

namespace ordax {

namespace {

const char* const RefError = "#REF";
const char* const CircError = "#CIRC";
const char* const DivError = "#DIV/0";
const char* const FormulaError = "#ERR";
// Deeper chains of formula references give an error instead of exhausting the stack.
constexpr int32_t MaxFormulaDepth = 256;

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

// One evaluation of a formula cell, with the flags of the cells being
// evaluated on the way down.
class TFormulaEvaluator {
public:
    explicit TFormulaEvaluator(const TTableGrid& grid)
        : FGrid(grid), FBusy(static_cast<size_t>(grid.RowCount()) * static_cast<size_t>(grid.ColCount()), false)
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
    std::vector<bool> FBusy;
    int32_t FDepth = 0;

    std::string CellValue(int32_t row, int32_t col)
    {
        if (!FGrid.IsInside(row, col))
            return RefError;
        const size_t flag = static_cast<size_t>(row) * static_cast<size_t>(FGrid.ColCount()) + static_cast<size_t>(col);
        if (FBusy[flag])
            return CircError;
        const TTableCell& cell = FGrid.GetCell(row, col);
        if (cell.IsFormula == 0)
            return cell.content;
        if (FDepth >= MaxFormulaDepth)
            return FormulaError;
        FBusy[flag] = true;
        ++FDepth;
        std::string result = Evaluate(cell.content.substr(1));
        --FDepth;
        FBusy[flag] = false;
        return result;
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
    for (int32_t r = 0; r < FRowCount; ++r)
        for (int32_t c = 0; c < FColCount; ++c) {
            TTableCell& cell = GetCell(r, c);
            if (cell.IsFormula == 1)
                cell.DisplayText = TFormulaEvaluator(*this).Evaluate(cell.content.substr(1));
        }
}

} // namespace ordax
