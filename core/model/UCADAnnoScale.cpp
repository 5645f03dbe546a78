#include "core/model/UCADAnnoScale.h"

#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace ordax {

namespace {

constexpr char RepSeparator = '|';
constexpr char ValueSeparator = ';';
constexpr size_t RepValueCount = 12;

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to)
{
    size_t at = 0;
    while ((at = text.find(from, at)) != std::string::npos) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

std::string Escape(const std::string& text)
{
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "%", "%25"), ";", "%3B"), "|", "%7C");
}

std::string Unescape(const std::string& text)
{
    return ReplaceAll(ReplaceAll(ReplaceAll(text, "%7C", "|"), "%3B", ";"), "%25", "%");
}

std::string_view Trimmed(std::string_view text)
{
    text = TrimBlanks(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}

// Whole-text conversions; anything unreadable gives 0.
template <typename T>
T ReadNumber(const std::string& text)
{
    const std::string_view value = Trimmed(text);
    T result{};
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (value.empty() || error != std::errc() || end != value.data() + value.size())
        return T{};
    return result;
}

std::string WriteReal(double value)
{
    return fmt::format("{:.17g}", value);
}

void CheckIndex(const TAnnoReps& reps, int32_t index)
{
    if (index < 0 || index >= reps.Count())
        throw EAnnoScale(fmt::format("Annotation representation {} out of range", index));
}

} // namespace

TAnnoRep TAnnoReps::GetRep(int32_t index) const
{
    CheckIndex(*this, index);
    return Items[index];
}

void TAnnoReps::SetRep(int32_t index, const TAnnoRep& rep)
{
    CheckIndex(*this, index);
    Items[index] = rep;
}

void TAnnoReps::SetCurrent(int32_t index)
{
    if (index >= 0 && index < Count())
        Current = index;
}

int32_t TAnnoReps::IndexOfScale(const std::string& name) const
{
    for (int32_t i = 0; i < Count(); ++i)
        if (SameTextAscii(Items[i].Name, name))
            return i;
    return -1;
}

int32_t TAnnoReps::ResolveIndex(const std::string& name, bool fallBack) const
{
    if (Items.empty())
        return -1;
    if (name.empty())
        return Current;
    const int32_t index = IndexOfScale(name);
    if (index >= 0 || !fallBack)
        return index;
    return Current;
}

int32_t TAnnoReps::AddRep(const std::string& name, double scale, const TAnnoRep& templ)
{
    const int32_t existing = IndexOfScale(name);
    if (existing >= 0)
        return existing;
    TAnnoRep rep = templ;
    rep.Name = name;
    rep.Scale = scale;
    rep.IsDefault = false;
    rep.Extra.clear();
    if (templ.Scale > 0 && scale > 0)
        rep.Size = templ.Size * scale / templ.Scale;
    Items.push_back(std::move(rep));
    return Count() - 1;
}

void TAnnoReps::Delete(int32_t index)
{
    if (index < 0 || index >= Count())
        return;
    Items.erase(Items.begin() + index);
    if (index < Current)
        --Current;
    else if (index == Current)
        Current = 0;
    if (Current > Count() - 1)
        Current = 0;
}

bool TAnnoReps::RemoveScale(const std::string& name)
{
    const int32_t index = IndexOfScale(name);
    if (index < 0 || Count() < 2)
        return false;
    Delete(index);
    return true;
}

bool TAnnoReps::RenameScale(const std::string& oldName, const std::string& newName)
{
    const int32_t index = IndexOfScale(oldName);
    if (index < 0)
        return false;
    Items[index].Name = newName;
    return true;
}

void TAnnoReps::TransformOthers(const TMatrix& matrix, double angle)
{
    for (int32_t i = 0; i < Count(); ++i) {
        if (i == Current)
            continue;
        TAnnoRep& rep = Items[i];
        rep.Position = TransformPoint(matrix, rep.Position);
        rep.Position2 = TransformPoint(matrix, rep.Position2);
        rep.Rotation += angle;
    }
}

void TAnnoReps::SyncPositionsFrom(int32_t index)
{
    if (index < 0 || index >= Count())
        return;
    const TAnnoRep source = Items[index];
    for (TAnnoRep& rep : Items) {
        rep.Position = source.Position;
        rep.Position2 = source.Position2;
        rep.Rotation = source.Rotation;
    }
}

void TAnnoReps::Assign(const TAnnoReps* other)
{
    if (other == nullptr || other == this)
        return;
    Items = other->Items;
    Current = other->Current;
    PaperHeight = other->PaperHeight;
}

std::unique_ptr<TAnnoReps> TAnnoReps::Clone() const
{
    auto copy = std::make_unique<TAnnoReps>();
    copy->Assign(this);
    return copy;
}

std::string TAnnoReps::SaveToString() const
{
    std::string text = WriteReal(PaperHeight) + RepSeparator + std::to_string(Current);
    for (const TAnnoRep& rep : Items) {
        const std::string values[RepValueCount] = {
            Escape(rep.Name),       WriteReal(rep.Scale),       rep.IsDefault ? "1" : "0",
            WriteReal(rep.Position.x),  WriteReal(rep.Position.y),  WriteReal(rep.Position.z),
            WriteReal(rep.Position2.x), WriteReal(rep.Position2.y), WriteReal(rep.Position2.z),
            WriteReal(rep.Rotation),    WriteReal(rep.Size),        Escape(rep.Extra)};
        text += RepSeparator;
        for (size_t i = 0; i < RepValueCount; ++i) {
            if (i > 0)
                text += ValueSeparator;
            text += values[i];
        }
    }
    return text;
}

std::unique_ptr<TAnnoReps> TAnnoReps::LoadFromString(const std::string& text)
{
    if (text.empty())
        return nullptr;
    const std::vector<std::string> pieces = Split(text, RepSeparator);
    if (pieces.size() <= 2)
        return nullptr;
    auto reps = std::make_unique<TAnnoReps>();
    reps->PaperHeight = ReadNumber<double>(pieces[0]);
    for (size_t i = 2; i < pieces.size(); ++i) {
        const std::vector<std::string> v = Split(pieces[i], ValueSeparator);
        if (v.size() != RepValueCount)
            continue;
        TAnnoRep rep;
        rep.Name = Unescape(v[0]);
        rep.Scale = ReadNumber<double>(v[1]);
        rep.IsDefault = ReadNumber<int64_t>(v[2]) != 0;
        rep.Position = {ReadNumber<double>(v[3]), ReadNumber<double>(v[4]), ReadNumber<double>(v[5])};
        rep.Position2 = {ReadNumber<double>(v[6]), ReadNumber<double>(v[7]), ReadNumber<double>(v[8])};
        rep.Rotation = ReadNumber<double>(v[9]);
        rep.Size = ReadNumber<double>(v[10]);
        rep.Extra = Unescape(v[11]);
        reps->Items.push_back(std::move(rep));
    }
    if (reps->Items.empty())
        return nullptr;
    const int32_t current = ReadNumber<int32_t>(pieces[1]);
    reps->Current = (current < 0 || current >= reps->Count()) ? 0 : current;
    return reps;
}

std::string TAnnoReps::ScaleNames() const
{
    std::string names;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (i > 0)
            names += ", ";
        names += Items[i].Name;
    }
    return names;
}

TAnnoRep CopyRepWithScale(const TAnnoRep& rep, double scale)
{
    TAnnoRep copy = rep;
    copy.Scale = scale;
    return copy;
}

bool SameScaleValue(double a, double b)
{
    return std::fabs(a - b) <= std::max(std::fabs(a), std::fabs(b)) * 1e-9;
}

} // namespace ordax
