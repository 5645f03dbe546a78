#include "core/text/UBatchSegments.h"

#include "core/model/UDrawObject.h"

#include <utility>

namespace ordax {

namespace {

struct TRegisteredSource {
    uint64_t Id = 0;
    TSegmentSource Source;
};

// Made on first use, so that registrations of any module's static objects
// find it, and destroyed after them.
std::vector<TRegisteredSource>& Sources()
{
    static std::vector<TRegisteredSource> sources;
    return sources;
}

uint64_t NextSourceId()
{
    static uint64_t next = 0;
    return ++next;
}

} // namespace

TSegmentSourceRegistration::TSegmentSourceRegistration(TSegmentSource source) : FId(NextSourceId())
{
    Sources().push_back({FId, std::move(source)});
}

TSegmentSourceRegistration::~TSegmentSourceRegistration()
{
    std::erase_if(Sources(), [this](const TRegisteredSource& entry) { return entry.Id == FId; });
}

bool GetObjectSegments(const TDrawObject* object, TBatchSegmentArray& segments)
{
    segments.clear();
    if (!object)
        return false;
    for (const TRegisteredSource& entry : Sources()) {
        if (!entry.Source.IsOfClass(*object))
            continue;
        if (entry.Source.Extract(*object, segments))
            return true;
        segments.clear();
        return false;
    }
    return false;
}

void AppendChainSegments(const TPoint3DArray& points, bool closed, TColor color, TBatchSegmentArray& segments)
{
    for (size_t i = 1; i < points.size(); ++i)
        segments.push_back({points[i - 1], points[i], color});
    if (closed && points.size() > 2)
        segments.push_back({points.back(), points.front(), color});
}

bool AppendFaceSegments(const TPoint3DArray& corners, uint8_t edgeFlags, TColor color, TBatchSegmentArray& segments)
{
    const size_t count = corners.size();
    if (count != 3 && count != 4)
        return false;
    // Edge k runs from corner k to the next corner; bit k hides it.
    for (size_t k = 0; k < count; ++k) {
        if ((edgeFlags & (1u << k)) == 0)
            segments.push_back({corners[k], corners[(k + 1) % count], color});
    }
    return true;
}

void AppendPolyfaceSegments(const TPoint3DArray& vertices, const TPolyfaceFaceArray& faces, TColor objectColor,
                            TBatchSegmentArray& segments)
{
    const auto vertexCount = int64_t(vertices.size());
    const auto valid = [vertexCount](int32_t index) { return index >= 1 && index <= vertexCount; };
    for (const TPolyfaceFaceRec& face : faces) {
        const int32_t corners = face.Indices[3] != 0 ? 4 : 3;
        const TColor color = face.Color == PolyfaceFaceColorNone || face.Color == 0 ? objectColor : face.Color;
        for (int32_t k = 0; k < corners; ++k) {
            const int32_t from = face.Indices[k];
            const int32_t to = face.Indices[(k + 1) % corners];
            if (face.EdgeVisible[k] && valid(from) && valid(to))
                segments.push_back({vertices[size_t(from - 1)], vertices[size_t(to - 1)], color});
        }
    }
}

} // namespace ordax
