#include "exchange/dxf/UDXFWriter2018.h"

#include "core/model/UCADBlock.h"
#include "entities/paper/UCADLayout.h"

namespace ordax {

namespace {

constexpr std::string_view BlockRecordTableHandle = "1";
constexpr std::string_view ModelSpaceRecordHandle = "1F";
constexpr std::string_view ModelLayoutHandle = "1E";
constexpr std::string_view DefaultPaperRecordHandle = "23";
constexpr std::string_view DefaultPaperLayoutHandle = "26";
constexpr std::string_view PaperSpaceBlockName = "*Paper_Space";

} // namespace

std::string PaperSpaceBlockNameAt(int32_t position)
{
    return position < 1 ? std::string(PaperSpaceBlockName)
                        : std::string(PaperSpaceBlockName) + std::to_string(position - 1);
}

void TDXFExporter2018::WriteBlockRecord(const std::string& handle, const std::string& name,
                                        const std::string& layoutHandle)
{
    WriteTableRecordHead("BLOCK_RECORD", handle, BlockRecordTableHandle, "AcDbBlockTableRecord");
    Writer->WriteString(2, name);
    WriteLayoutBlockRecordTail(layoutHandle);
}

void TDXFExporter2018::WriteBlockRecordTable()
{
    const int32_t layoutCount = Layouts != nullptr ? static_cast<int32_t>(Layouts->size()) : 0;
    const int32_t blockCount = Blocks != nullptr ? Blocks->Count() : 0;
    WriteTableHead("BLOCK_RECORD", BlockRecordTableHandle, 1 + std::max(layoutCount, 1) + blockCount);
    WriteBlockRecord(std::string(ModelSpaceRecordHandle), "*Model_Space", std::string(ModelLayoutHandle));
    if (layoutCount == 0)
        WriteBlockRecord(std::string(DefaultPaperRecordHandle), std::string(PaperSpaceBlockName),
                         std::string(DefaultPaperLayoutHandle));

    PaperBlockRecordHandles.clear();
    LayoutObjectHandles.clear();
    std::string recordHandle;
    std::string layoutHandle;
    for (int32_t i = 0; i < layoutCount; ++i) {
        NextHandle(recordHandle);
        NextHandle(layoutHandle);
        PaperBlockRecordHandles.push_back(recordHandle);
        LayoutObjectHandles.push_back(layoutHandle);
        WriteBlockRecord(recordHandle, PaperSpaceBlockNameAt(i), layoutHandle);
    }

    BlockRecordHandles.clear();
    for (int32_t i = 0; i < blockCount; ++i) {
        const TCADBlock* block = Blocks->Get(i);
        const std::string name = block != nullptr ? block->name : std::string();
        recordHandle = block != nullptr ? block->handle : std::string();
        if (recordHandle.empty())
            recordHandle = BlockNameHandles.Find(name);
        if (recordHandle.empty())
            NextHandle(recordHandle);
        BlockRecordHandles.push_back(recordHandle);
        WriteBlockRecord(recordHandle, name, "0");
    }
    Writer->WriteString(0, "ENDTAB");
}

} // namespace ordax
