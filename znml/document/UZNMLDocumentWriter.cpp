#include "znml/document/UZNMLDocumentWriter.h"

#include "canvas/UCADCanvas.h"
#include "core/model/UTextCompare.h"
#include "znml/document/UZNMLDocumentState.h"
#include "znml/document/UZNMLEntityKinds.h"
#include "znml/document/UZNMLFileOutput.h"
#include "znml/document/UZNMLGzip.h"
#include "znml/elements/UZNMLSettings.h"
#include "znml/elements/UZNMLThumbnail.h"
#include "znml/elements/UZNMLValues.h"
#include "znml/tables/UZNMLLayers.h"
#include "znml/tables/UZNMLMaterials.h"
#include "znml/tables/UZNMLTextStyles.h"
#include "znml/tables/UZNMLUcsTable.h"

#include <QDate>

#include <pugixml.hpp>

#include <array>
#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>

namespace ordax {

namespace {

constexpr size_t OutputBufferBytes = 64 * 1024;

// The text of the document goes through a 64 KiB buffer to the file, or to
// the deflater whose output goes to the file. A failure raises from the
// stream's write (its exception mask makes the stream pass it on).
class TDocumentBuffer : public std::streambuf {
public:
    TDocumentBuffer(TZNMLFileOutput& file, bool compressed) : FFile(file)
    {
        if (compressed)
            FDeflater.emplace([this](std::string_view bytes) { FFile.Write(bytes); });
        setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    }

    // Everything written, and the gzip trailer when compressed.
    void Finish()
    {
        Drain();
        if (FDeflater)
            FDeflater->Finish();
    }

protected:
    int_type overflow(int_type ch) override
    {
        Drain();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    std::streamsize xsputn(const char* data, std::streamsize count) override
    {
        if (count > epptr() - pptr()) {
            Drain();
            if (count >= static_cast<std::streamsize>(FBuffer.size())) {
                Emit(std::string_view(data, static_cast<size_t>(count)));
                return count;
            }
        }
        std::copy(data, data + count, pptr());
        pbump(static_cast<int>(count));
        return count;
    }

private:
    TZNMLFileOutput& FFile;
    std::optional<TGzipDeflater> FDeflater;
    std::array<char, OutputBufferBytes> FBuffer{};

    void Emit(std::string_view bytes)
    {
        if (FDeflater)
            FDeflater->Write(bytes);
        else
            FFile.Write(bytes);
    }

    void Drain()
    {
        Emit(std::string_view(pbase(), static_cast<size_t>(pptr() - pbase())));
        setp(FBuffer.data(), FBuffer.data() + FBuffer.size());
    }
};

bool IsTemplateName(const std::string& fileName)
{
    return SameTextAscii(std::filesystem::path(fileName).extension().string(), ".znt");
}

void WriteTemplateElement(pugi::xml_node root, const TCADCanvas& canvas, const std::string& fileName)
{
    if (!IsTemplateName(fileName) && canvas.TemplateDescription.empty())
        return;
    pugi::xml_node element = root.append_child("Template");
    WriteIntAttr(element, "version", 1);
    WriteAttr(element, "description", canvas.TemplateDescription);
}

// The head rows in document order; each writer leaves its element out when
// it has nothing to say.
void WriteHead(pugi::xml_node root, TCADCanvas& canvas, const std::string& fileName)
{
    WriteZNMLSettings(root, canvas);
    WriteZNMLThumbnail(root, canvas);
    WriteTemplateElement(root, canvas, fileName);
    WriteLayersElement(root, canvas);
    WriteLinetypesElement(root, canvas);
    WriteTextStylesElement(root, canvas);
    WriteMaterialsElement(root, canvas);
    WriteZNMLUcsTable(root, canvas);
    if (ZNMLSaveHook)
        ZNMLSaveHook(canvas);
}

std::string SerializedHead(TCADCanvas& canvas, const std::string& fileName)
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("ZNMLDocument");
    WriteAttr(root, "date", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    WriteAttr(root, "version", "1.0");
    WriteAttr(root, "lineweightUnit", "100mm");
    WriteHead(root, canvas, fileName);
    return SerializeZNMLHead(document);
}

void WriteEntities(std::ostream& out, TCADCanvas& canvas)
{
    const TDrawObjectList& objects = *canvas.Objects;
    const int32_t count = objects.Count();
    out << "<Entities count=\"" << count << "\">" << ZNMLLineEnd;
    for (int32_t i = 0; i < count; ++i) {
        if (ZNMLProgressHook && IsZNMLProgressStep(i))
            ZNMLProgressHook(i, count);
        TDrawObject* object = objects.Get(i);
        if (const TZNMLEntityKind* kind = ZNMLKindOfObject(*object))
            kind->Write(out, *object);
    }
    out << "</Entities>" << ZNMLLineEnd;
}

} // namespace

bool IsCompressedZNMLName(const std::string& fileName)
{
    const std::string extension = std::filesystem::path(fileName).extension().string();
    return SameTextAscii(extension, ".znz") || SameTextAscii(extension, ".znt");
}

void WriteZNMLDocument(TCADCanvas& canvas, const std::string& fileName)
{
    ZNMLDocumentFolder = ZNMLFolderOf(fileName);
    const std::string head = SerializedHead(canvas, fileName);

    TZNMLFileOutput file(fileName);
    TDocumentBuffer buffer(file, IsCompressedZNMLName(fileName));
    std::ostream out(&buffer);
    out.exceptions(std::ios::badbit | std::ios::failbit);
    out << head;
    WriteEntities(out, canvas);
    out << "</ZNMLDocument>" << ZNMLLineEnd;
    buffer.Finish();
    file.Commit();
}

} // namespace ordax
