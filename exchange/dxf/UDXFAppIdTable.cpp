#include "exchange/dxf/UDXFWriter2018.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UCADBlock.h"
#include "core/model/UCADDimStyle.h"
#include "core/model/UCADTextStyle.h"
#include "core/model/UDXFGroupCodes.h"
#include "core/model/UDrawObject.h"
#include "entities/paper/UCADLayout.h"

#include <array>

namespace ordax {

namespace {

constexpr std::string_view AppIdTableHandle = "9";
constexpr std::string_view AcadAppIdHandle = "12";
constexpr std::string_view ExtendedDataAppCode = "1001";

constexpr std::array<std::string_view, 12> DimStyleAppIds{
    "ACAD_DSTYLE_DIMJAG",          "ACAD_DSTYLE_DIMTALN",
    "ACAD_DSTYLE_DIMBREAK",        "ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL",
    "ACAD_DSTYLE_DIMEXT_ENABLED",  "ACAD_DSTYLE_DIMEXT_LENGTH",
    "ACAD_DSTYLE_DIM_LINETYPE",    "ACAD_DSTYLE_DIM_EXT1_LINETYPE",
    "ACAD_DSTYLE_DIM_EXT2_LINETYPE", "AcadAnnotative",
    "ACAD_DSTYLE_DIMJAG_POSITION", "ACAD_DSTYLE_DIMRADIAL_EXTENSION",
};

void AddAppId(TAppIdList& list, std::string_view name)
{
    const std::string_view trimmed = TrimmedDxfValue(name);
    if (!trimmed.empty() && !SameTextAscii(trimmed, "ACAD"))
        list.emplace(trimmed);
}

void CollectListAppIds(const TDrawObjectList* objects, TAppIdList& list)
{
    if (objects == nullptr)
        return;
    for (int32_t i = 0; i < objects->Count(); ++i)
        if (const TDrawObject* object = objects->Get(i))
            CollectEntityAppIds(*object, list);
}

} // namespace

void CollectEntityAppIds(const TDrawObject& entity, TAppIdList& list)
{
    if (!entity.GetName().empty() && !entity.IsCustomObject())
        list.emplace("ORDAX_NAME");
    // Extended data lines are "code|value".
    for (const std::string& line : entity.xdata) {
        const size_t bar = line.find('|');
        if (bar != std::string::npos && std::string_view(line).substr(0, bar) == ExtendedDataAppCode)
            AddAppId(list, std::string_view(line).substr(bar + 1));
    }
}

void TDXFExporter2018::CollectAppIds(TAppIdList& list) const
{
    CollectListAppIds(ModelObjects, list);
    if (Blocks != nullptr)
        for (int32_t i = 0; i < Blocks->Count(); ++i)
            if (const TCADBlock* block = Blocks->Get(i))
                CollectListAppIds(&block->Entities, list);
    if (Layouts != nullptr)
        for (const auto& layout : *Layouts)
            if (layout != nullptr && layout->PaperCanvas != nullptr)
                CollectListAppIds(layout->PaperCanvas->ModelObjectList(), list);
    if (DimStyles != nullptr && DimStyles->Count() > 0) {
        for (const std::string_view name : DimStyleAppIds)
            list.emplace(name);
        for (int32_t i = 0; i < DimStyles->Count(); ++i)
            for (const TOpaquePair& pair : DimStyles->GetStyle(i)->OpaquePairs)
                if (pair.Code == 1001 && pair.Kind == opkString)
                    AddAppId(list, pair.StringValue);
    }
}

void TDXFExporter2018::WriteAppIdTable()
{
    TDXFWriter& w = *Writer;
    TAppIdList names;
    CollectAppIds(names);
    WriteTableHead("APPID", AppIdTableHandle, static_cast<int32_t>(names.size()) + 1);
    const auto writeRecord = [&](const std::string& handle, const std::string& name) {
        WriteTableRecordHead("APPID", handle, AppIdTableHandle, "AcDbRegAppTableRecord");
        w.WriteString(2, name);
        w.WriteInteger(70, 0);
    };
    writeRecord(std::string(AcadAppIdHandle), "ACAD");
    std::string handle;
    for (const std::string& name : names) {
        NextHandle(handle);
        writeRecord(handle, name);
    }
    w.WriteString(0, "ENDTAB");
}

} // namespace ordax
