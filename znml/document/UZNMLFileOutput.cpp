#include "znml/document/UZNMLFileOutput.h"

#include <fmt/format.h>

namespace ordax {

namespace {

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

// Runs a step of the output, giving its failure the drawing's own sentence
// around the system's reason.
template <class TStep>
void SavingStep(const std::string& target, TStep&& step)
{
    try {
        step();
    } catch (const EFileReplaceError& error) {
        throw EZNMLWriteError(fmt::format("The drawing could not be saved to \"{}\": {}.", target, error.Reason));
    }
}

} // namespace

TZNMLFileOutput::TZNMLFileOutput(const std::string& target) : FTarget(target)
{
    SavingStep(target, [&] { FFile = std::make_unique<TFileReplacement>(target); });
}

TZNMLFileOutput::~TZNMLFileOutput() = default;

void TZNMLFileOutput::Write(std::string_view bytes)
{
    SavingStep(FTarget, [&] { FFile->Write(bytes); });
}

void TZNMLFileOutput::Commit()
{
    SavingStep(FTarget, [&] { FFile->Commit(); });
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
