#include "znml/document/UZNMLFileOutput.h"

#include <QSaveFile>
#include <QString>

#include <fmt/format.h>

namespace ordax {

namespace {

constexpr size_t WriteChunkBytes = 1 << 20;
constexpr std::string_view Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
constexpr const char* Indent = "  ";

// pugixml writes LF line breaks; the document uses CR LF. Line feeds inside
// values are written as character references, so every LF here ends a line.
class TCrLfWriter : public pugi::xml_writer {
public:
    std::string Text;

    void write(const void* data, size_t size) override
    {
        const char* bytes = static_cast<const char*>(data);
        for (size_t i = 0; i < size; ++i) {
            if (bytes[i] == '\n')
                Text += ZNMLLineEnd;
            else
                Text += bytes[i];
        }
    }
};

std::string SaveWithDepth(pugi::xml_node node, unsigned int depth)
{
    TCrLfWriter writer;
    node.print(writer, Indent, pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8, depth);
    return writer.Text;
}

std::string SaveError(const std::string& target, const QSaveFile& file)
{
    return fmt::format("The drawing could not be saved to \"{}\": {}.", target, file.errorString().toStdString());
}

} // namespace

TZNMLFileOutput::TZNMLFileOutput(const std::string& target)
    : FTarget(target), FFile(std::make_unique<QSaveFile>(QString::fromStdString(target)))
{
    // A drawing is replaced only by a complete file, never written in place.
    FFile->setDirectWriteFallback(false);
    if (!FFile->open(QIODevice::WriteOnly))
        throw EZNMLWriteError(SaveError(target, *FFile));
}

TZNMLFileOutput::~TZNMLFileOutput()
{
    if (FFile->isOpen())
        FFile->cancelWriting();
}

void TZNMLFileOutput::Write(std::string_view bytes)
{
    FBuffer.append(bytes);
    if (FBuffer.size() >= WriteChunkBytes)
        Flush();
}

void TZNMLFileOutput::Flush()
{
    if (FBuffer.empty())
        return;
    const qint64 size = static_cast<qint64>(FBuffer.size());
    // A short write is a failure too (a full disk, a file-size limit).
    const qint64 written = FFile->write(FBuffer.data(), size);
    FBuffer.clear();
    if (written != size || !FFile->flush()) {
        const std::string message = SaveError(FTarget, *FFile);
        FFile->cancelWriting();
        throw EZNMLWriteError(message);
    }
}

void TZNMLFileOutput::Commit()
{
    Flush();
    if (!FFile->commit())
        throw EZNMLWriteError(SaveError(FTarget, *FFile));
}

std::string SerializeZNMLHead(const pugi::xml_document& document)
{
    const pugi::xml_node root = document.document_element();
    std::string text = std::string(Declaration) + std::string(ZNMLLineEnd) + SaveWithDepth(root, 0);
    const std::string endTag = "</" + std::string(root.name()) + ">" + std::string(ZNMLLineEnd);
    if (text.size() >= endTag.size() && text.compare(text.size() - endTag.size(), endTag.size(), endTag) == 0) {
        text.resize(text.size() - endTag.size());
        return text;
    }
    // A root without children is printed in its empty form; reopen it.
    const std::string emptyEnd = " />" + std::string(ZNMLLineEnd);
    text.replace(text.size() - emptyEnd.size(), emptyEnd.size(), ">" + std::string(ZNMLLineEnd));
    return text;
}

std::string SerializeZNMLRootChild(pugi::xml_node element)
{
    std::string text = SaveWithDepth(element, 1);
    // The start tag goes to column 0; the lines inside keep their depth.
    const size_t indent = std::char_traits<char>::length(Indent);
    if (text.compare(0, indent, Indent) == 0)
        text.erase(0, indent);
    return text;
}

} // namespace ordax
