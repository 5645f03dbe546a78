#pragma once

// The release reader's state for one import: the group list through which
// every record is read, the queries that record readers use on it, the
// progress report, the HEADER section, the properties every entity receives
// and the counting of inserted and skipped entities behind the summary.

#include "core/model/UDrawObject.h"
#include "exchange/dxf/UDXFUcs.h"

#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ordax {

class TCADCanvas;
class TCADDimStyle;
class TCADHatch;
class TCADMText;
class TCADMultileader;
class TCADDimension;
class TCADTable;
class TCADAcisEntity;
class TCADImage;
class TCADText;
class THatchPatternDef;
class TCADDrawingVars;
class TDXFTokenizer;
class TCADTextStyle;
class TLinetypeEntry;

// A VIEWPORT entity of paper space, kept until the layouts are built.
struct TDXFPendingViewport {
    std::string Handle;      // trimmed, upper case
    std::string OwnerHandle;
    std::string BlockName;   // the paper-space block being read
    double CenterX = 0, CenterY = 0;
    double Width = 0, Height = 0;
    double ViewCenterX = 0, ViewCenterY = 0;
    double ViewHeight = 0;
    TPoint3D ViewDirection{0.0, 0.0, 1.0};
    double TwistAngle = 0;
    int32_t StatusFlags = 0;
    int32_t ViewportId = 0;
    std::string ClipBoundaryHandle; // trimmed, upper case
    std::vector<std::string> FrozenLayerHandles; // file order
};

// A paper-space entity, kept until the layouts are built.
struct TDXFPendingEntity {
    std::unique_ptr<TDrawObject> Entity;
    std::string Handle;      // trimmed, upper case
    std::string OwnerHandle;
    std::string BlockName;   // the paper-space block it was read in; empty in ENTITIES
};

// A multileader or table whose style is named by a handle of the OBJECTS
// section; applied once the style objects are known.
struct TDXFPendingMultileader {
    TCADMultileader* Multileader;
    std::string StyleHandle; // upper case
    // Which of its values the record gave itself, so the style keeps off them.
    bool TextHeightGiven = false;
    bool LandingGiven = false;
    bool ArrowGiven = false;
};

struct TDXFPendingTable {
    TCADTable* Table;
    std::string StyleHandle;   // 342, upper case
    std::string ContentHandle; // 360, upper case
};

// An IMAGE entity waiting for its IMAGEDEF object.
struct TDXFPendingImage {
    TCADImage* Image;
    std::string DefinitionHandle; // 340, upper case
};

// The bytes of hexadecimal text, two digits a byte (a pair that is no
// hexadecimal number gives 0), at most `limit` of them.
std::vector<uint8_t> DxfHexBytes(std::string_view hex, size_t limit = SIZE_MAX);

// A BLOCK_RECORD of the file.
struct TDXFBlockRecord {
    std::string Handle; // trimmed, upper case
    std::string Name;
    bool LayoutBlock = false; // "*Model_Space" or "*Paper_Space..."
};

struct TDXFLayerHandleEntry {
    std::string Handle; // trimmed, upper case
    std::string LayerName;
};

// What one reading of the TABLES section keeps until its end: shape files
// by STYLE handle, and the linetypes whose elements name STYLE records.
struct TDXFTablesState {
    std::vector<std::pair<std::string, std::string>> ShapeFiles; // handle, file
    struct TPendingLinetype {
        TLinetypeEntry* Entry;
        std::vector<std::string> StyleHandles; // one per element, upper case
    };
    std::vector<TPendingLinetype> ComplexLinetypes;
    // Handle groups (340 to 347) of dimension styles, named at the end.
    struct TDimStyleHandle {
        TCADDimStyle* Style;
        int32_t Code;
        std::string Handle; // upper case
    };
    std::vector<TDimStyleHandle> DimStyleHandles;
};

// The colour of a DXF colour index: 0 ByBlock, 1 to 255 the standard
// palette, anything else ByLayer.
int32_t AciIndexToColor(int32_t index);

struct TDimHeaderVariable;

// One dimension setting from the text of its value, in the form its kind
// gives; post texts are split into prefix and suffix.
void ApplyDimSetting(TCADDimStyle& style, const TDimHeaderVariable& variable, std::string_view value);

// The face name a style's font file stands for ("ARIAL.TTF" gives "Arial");
// an SHX file keeps its file name and sets `isShx`; no file gives "Arial".
std::string MapFontFileToFaceName(std::string_view fontFile, bool& isShx);

class TDXFReader2018 {
public:
    TDXFReader2018();
    ~TDXFReader2018();
    TDXFReader2018(const TDXFReader2018&) = delete;
    TDXFReader2018& operator=(const TDXFReader2018&) = delete;

    // The next pair of the tokenizer, reporting progress now and then.
    bool NextPair(int32_t& code, std::string_view& value);
    // Fills the group list with the pairs up to the next code 0 pair, whose
    // trimmed, upper-case value becomes NextRecordName (empty at the end).
    void ReadEntityGroups();

    int32_t GroupCount() const { return static_cast<int32_t>(FCodes.size()); }
    int32_t GroupCode(int32_t index) const { return FCodes[static_cast<size_t>(index)]; }
    // The raw value, exactly as the tokenizer delivered it.
    std::string_view GroupValue(int32_t index) const;

    // Queries on the group list; text trimmed, numbers falling back to the
    // default when missing or malformed.
    std::string GetStr(int32_t code, const std::string& fallback = {}) const;
    double GetDouble(int32_t code, double fallback) const;
    int32_t GetInt(int32_t code, int32_t fallback) const;
    // The index-th (from 0) pair with the code.
    double GetDoubleN(int32_t code, int32_t index, double fallback) const;
    int32_t CountCode(int32_t code) const;
    // A count the record states (a vertex count, say): the stated value when
    // it is at least `minimum`, else all that are present; never more than
    // are present, so no stated count sizes or drives anything by itself.
    int32_t StatedCount(int32_t code, size_t present, int32_t minimum) const;
    // The first 330 outside an application group ("{ACAD_REACTORS" ...),
    // trimmed and upper-cased.
    std::string GetOwnerHandle() const;
    std::string GetXDataAppName() const;
    std::string GetXDataString(int32_t index, const std::string& fallback = {}) const;
    int32_t GetXDataInt(int32_t index, int32_t fallback) const;
    // The point of the first code, code + 10 and code + 20 pairs.
    TPoint3D GetPoint(int32_t code, const TPoint3D& fallback = {}) const;
    // (210, 220, 230), the Z axis when all three vanish.
    TPoint3D GetExtrusion() const;
    // An extrusion straight down: the object coordinate system mirrors X.
    bool IsMirroredExtrusion() const;
    static TPoint3D MirrorOcsPoint(const TPoint3D& point, bool mirrored);
    static double MirrorOcsAngle(double angle, bool mirrored);

    // Reads the HEADER section up to its ENDSEC into the canvas's drawing
    // variables, the UCS record and the tokenizer's code page.
    void ReadHeaderSection(TCADCanvas& canvas);
    // One $DIM... variable into HeaderDimStyle; names the header table does
    // not list and groups of another kind are ignored.
    void ReadDimVariable(std::string_view name, int32_t code, std::string_view value);

    // Handle, owner, layer, linetype scale, colour, linetype, lineweight,
    // visibility, transparency and extended data from the group list.
    void ApplyCommonProperties(TDrawObject& entity, TCADCanvas& canvas) const;
    void ApplyXData(TDrawObject& entity) const;

    void ReadPaperViewport();

    // The entity the record in the group list makes through the reader its
    // type registered (Recognised tells whether there is one), or nothing.
    std::unique_ptr<TDrawObject> ReadEntity(std::string_view typeName, TCADCanvas& canvas);
    std::unique_ptr<TCADText> ReadAttrib(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadLine(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadArc(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadCircle(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadPoint(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadText(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadAttDef(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadMText(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadEllipse(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadInsert(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> Read3DFace(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadSolid(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadXLine(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadShape(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadSectionPlane(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadLwPolyline(TCADCanvas& canvas);
    // Reads its VERTEX records and SEQEND too.
    std::unique_ptr<TDrawObject> ReadPolyline(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadSpline(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadMLine(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadMesh(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadHatch(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadDimension(TCADCanvas& canvas);
    // The "ACAD" "DSTYLE" extended data as the dimension's style overrides;
    // handle-valued ones by the names the TABLES section gave.
    void ReadDimensionOverrides(TCADDimension& dimension) const;
    // A multileader from its two ends, or a polyline when they coincide.
    std::unique_ptr<TDrawObject> ReadLeader(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadMultileader(TCADCanvas& canvas);
    // For records the context reader cannot build: the landing, the arrow
    // and the sizes the record gives, or a polyline through its line points.
    std::unique_ptr<TDrawObject> ReadMLeaderFallback(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadAcadTable(TCADCanvas& canvas);
    // The first value of the code behind the "AcDbTable" marker (0 when
    // there is none behind it); without the marker the first anywhere.
    int32_t GetTableInt(int32_t code) const;
    // 3DSOLID, REGION, BODY and the surface kinds, with their SAT text.
    std::unique_ptr<TDrawObject> ReadAcisEntity(TCADCanvas& canvas, std::string_view typeName);
    // The ACDSDATA section up to its ENDSEC: each ASM_Data record's bytes
    // go to the body of its handle.
    void ReadAcdsData();
    std::unique_ptr<TDrawObject> ReadImage(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadWipeout(TCADCanvas& canvas);
    // An embedded spreadsheet as a table, a picture as an image, anything
    // else as a labelled one-cell table.
    std::unique_ptr<TDrawObject> ReadOleFrame(TCADCanvas& canvas);
    std::unique_ptr<TCADTable> MakeOlePlaceholder(TCADCanvas& canvas, const std::string& text, const TPoint3D& corner,
                                                  double width, double height) const;
    // Always nothing: the record updates the canvas's material list.
    std::unique_ptr<TDrawObject> ReadMaterial(TCADCanvas& canvas);
    // The boundary loop being read: the outer one (the hatch's points) or an island.
    void AddHatchLoopPoint(const TPoint3D& point);
    // Angles and parameters in degrees; both ends are added.
    void AddHatchArcEdge(double cx, double cy, double radius, double start, double end, bool counterClockwise);
    void AddHatchEllipseEdge(double cx, double cy, double majorX, double majorY, double ratio, double start,
                             double end, bool counterClockwise);
    void ReadHatchGradient(TCADHatch& hatch) const;
    void ReadHatchOrigin(TCADHatch& hatch) const;
    // Every value of the code in file order, in one walk of the group list;
    // malformed values take the fallback.
    std::vector<double> CodeValues(int32_t code, double fallback) const;
    // The points of the i-th pairs of code, code + 10 and code + 20, as many
    // as the x and y pairs give (a z missing takes 0).
    TPoint3DArray CodePoints(int32_t code) const;

    // Read the BLOCKS and ENTITIES sections up to their ENDSEC.
    void ReadBlocksSection(TCADCanvas& canvas);
    void ReadEntitiesSection(TCADCanvas& canvas);

    // Imports the file into the canvas. False when there is no such file.
    // A file that ends early, holds bytes that are no group pair or lacks
    // its EOF keeps what was read, and ErrorMessage (and the summary) says
    // where it ended.
    bool ImportFile(const std::string& fileName, TCADCanvas& canvas);

    // Reads the TABLES section up to its ENDSEC into the drawing and the
    // handle lists later sections use.
    void ReadTablesSection(TCADCanvas& canvas);
    void ReadLayerRecord(TCADCanvas& canvas);
    void ReadLinetypeRecord(TCADCanvas& canvas, TDXFTablesState& state);

    static bool IsStructuralName(std::string_view name);
    void CountSkipped(std::string_view typeName);
    void ResetCounters();
    // Empty when nothing was skipped.
    std::string SkippedSummary() const;
    // The counts, the skipped types and, for an incomplete file, ErrorMessage.
    std::string ImportSummary(const std::string& caption) const;

    TDXFTokenizer* Tokenizer = nullptr; // not owned
    std::string NextRecordName;
    int32_t PsLtScale = 1;
    TDxfUcsRead UcsRead;
    int32_t VersionIndex = 6;
    // The dimension settings of the header, for the DIMSTYLE table.
    std::unique_ptr<TCADDimStyle> HeaderDimStyle;

    std::function<void(int64_t position, int64_t total)> OnProgress;
    int64_t FileSize = 0;
    int64_t LastProgressPos = 0;

    // Upper-case type name to the number of its records not read.
    std::map<std::string, int32_t> SkippedTypes;
    int32_t SkippedCount = 0;
    int32_t InsertedCount = 0;
    bool Recognised = false;
    std::string CurrentPaperBlock;
    std::vector<TDXFPendingViewport> PendingViewports;
    std::vector<TDXFPendingEntity> PendingEntities;
    // Handle of an MTEXT record holding a further column to the MTEXT that
    // listed it; made by the first MTEXT with columns.
    std::unique_ptr<std::map<std::string, TCADMText*>> MTextColumns;
    // The folder of the file being imported, with a trailing separator.
    std::string FileFolder;
    // Why the last import is incomplete; empty when it read the whole file.
    std::string ErrorMessage;
    // Block references dropped because their block would contain itself.
    int32_t RefusedSelfReferences = 0;
    // "S:", "L:" or "B:" and an upper-case handle to the name of the text
    // style, linetype or block record.
    std::map<std::string, std::string> HandleNames;
    std::vector<TDXFBlockRecord> BlockRecords;
    std::vector<TDXFLayerHandleEntry> LayerHandles;
    // Upper-case handle to the dimension read under it.
    std::map<std::string, TCADDimension*> DimensionsByHandle;
    std::vector<TDXFPendingMultileader> PendingMultileaders;
    std::vector<TDXFPendingTable> PendingTables;
    std::vector<TDXFPendingImage> PendingImages;
    // Upper-case handle to the body read under it, for the ACDSDATA section.
    std::map<std::string, TCADAcisEntity*> AcisEntities;

private:
    // Reads pairs up to the next code 0; its trimmed, upper-case value, or
    // empty when the file ends first.
    std::string SkipToNextRecord();
    std::string ReadBlockRecordTable();
    // The section loop; true when it met the EOF record.
    bool ReadSections(TCADCanvas& canvas);
    // Passes over a section the reader does not read, up to its ENDSEC.
    void SkipSection();
    // An INSERT with 66 = 1 takes the ATTRIB records behind it, and their SEQEND.
    void ReadInsertAttributes(TDrawObject& entity, TCADCanvas& canvas);
    // A paper-space entity, with its attributes, waits for the layouts.
    void AddPendingEntity(std::unique_ptr<TDrawObject> entity, const std::string& blockName, TCADCanvas& canvas);
    std::unique_ptr<TCADText> ReadTextLike(TCADCanvas& canvas, bool attributeDefinition);
    // The VERTEX records behind a POLYLINE, each read into the group list
    // and handed to the visitor, then its SEQEND.
    template <typename TVisit>
    void ReadVertices(TVisit&& visit);
    std::unique_ptr<TDrawObject> Read2DPolyline(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> Read3DPolyline(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadPolyfaceMesh(TCADCanvas& canvas);
    std::unique_ptr<TDrawObject> ReadPolygonMesh(TCADCanvas& canvas);
    // One boundary path from the group after its 92; the group after it.
    int32_t ReadHatchPolylinePath(int32_t at);
    int32_t ReadHatchEdgePath(int32_t at);
    std::unique_ptr<THatchPatternDef> ReadHatchPatternLines(const std::string& name) const;
    std::string ReadDimStyleTable(TCADCanvas& canvas, TDXFTablesState& state);
    std::string ReadStyleTable(TCADCanvas& canvas, TDXFTablesState& state);
    void CommitTextStyle(TCADCanvas& canvas, TDXFTablesState& state, std::unique_ptr<TCADTextStyle> style,
                         const std::string& handle, const std::string& fontFile);
    void ReadActiveViewport(TCADCanvas& canvas);
    void ReadViewRecord(TCADCanvas& canvas);
    void ReadUcsRecord(TCADCanvas& canvas);
    void ResolveLinetypeReferences(const TDXFTablesState& state) const;
    void ResolveDimStyleHandles(const TDXFTablesState& state) const;

    // The first pair with the code, or -1.
    int32_t FindCode(int32_t code, int32_t occurrence = 0) const;

    std::vector<int32_t> FCodes;
    std::vector<size_t> FValueEnds; // end of each value in FValues
    std::string FValues;            // the record's values one after another
    uint32_t FPairCounter = 0;
    // The HATCH being read, its loop number (0 the outer boundary) and the
    // island being collected.
    TCADHatch* FHatch = nullptr;
    int32_t FHatchLoop = 0;
    TPoint3DArray FHatchIsland;
};

} // namespace ordax
