#include "core/render/UCADColorBooks.h"

#include "core/model/UTextCompare.h"
#include "core/model/UUnitFormat.h"
#include "core/text/UResourceManager.h"
#include "platform/Exception.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QString>

#include <fmt/format.h>
#include <pugixml.hpp>

#include <algorithm>
#include <charconv>

namespace ordax {

namespace {

std::string Trim(const std::string& text)
{
    return std::string(TrimBlanks(text));
}

// Names of books and colours compare ignoring case the way the user's locale
// folds letters.
bool SameName(const std::string& a, const std::string& b)
{
    return QString::compare(QString::fromStdString(a), QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The first child element of that name, ignoring ASCII case.
pugi::xml_node Child(const pugi::xml_node& parent, const char* name)
{
    for (const pugi::xml_node& child : parent.children())
        if (child.type() == pugi::node_element && SameTextAscii(child.name(), name))
            return child;
    return {};
}

std::string ChildText(const pugi::xml_node& parent, const char* name)
{
    return Trim(Child(parent, name).text().as_string());
}

// A whole decimal integer from 0 to 255.
bool ReadColorByte(const pugi::xml_node& rgb, const char* name, int32_t& value)
{
    std::string text = ChildText(rgb, name);
    if (!text.empty() && text.front() == '+')
        text.erase(0, 1);
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return !text.empty() && error == std::errc() && stop == end && value >= 0 && value <= 255;
}

bool ReadEntryColor(const pugi::xml_node& entry, TColor& color)
{
    const pugi::xml_node rgb = Child(entry, "RGB8");
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    if (!rgb || !ReadColorByte(rgb, "red", red) || !ReadColorByte(rgb, "green", green) ||
        !ReadColorByte(rgb, "blue", blue))
        return false;
    color = red | (green << 8) | (blue << 16);
    return true;
}

} // namespace

// ---- TColorBook

TColorBookEntry TColorBook::GetEntry(int32_t index) const
{
    if (index < 0 || index >= EntryCount())
        throw Exception(fmt::format("List index ({}) out of bounds.", index));
    return Entries[static_cast<size_t>(index)];
}

int32_t TColorBook::IndexOfColor(const std::string& name) const
{
    const std::string wanted = Trim(name);
    for (size_t i = 0; i < Entries.size(); ++i)
        if (SameName(Entries[i].Name, wanted))
            return static_cast<int32_t>(i);
    return -1;
}

bool TColorBook::FindColor(const std::string& name, TColor& color) const
{
    const int32_t index = IndexOfColor(name);
    color = index < 0 ? ColorBookNoColor : Entries[static_cast<size_t>(index)].Color;
    return index >= 0;
}

// ---- TColorBookList

TColorBook* TColorBookList::GetBook(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw Exception(fmt::format("List index ({}) out of bounds.", index));
    return FBooks[static_cast<size_t>(index)].get();
}

TColorBook* TColorBookList::FindBook(const std::string& name) const
{
    const std::string wanted = Trim(name);
    for (const auto& book : FBooks)
        if (SameName(book->BookName, wanted))
            return book.get();
    return nullptr;
}

void TColorBookList::LoadAll()
{
    std::vector<std::string> folders;
    if (const TResourceManager* resources = ResourceManager())
        folders = resources->PathScanner.Paths;
    folders.push_back(ProgramFolder() + "/resources/colorbooks");
    LoadFolders(folders);
}

void TColorBookList::LoadFolders(const std::vector<std::string>& folders)
{
    Clear();
    for (const std::string& folder : folders)
        LoadFolder(folder);
}

void TColorBookList::LoadFolder(const std::string& folder)
{
    const QDir dir(QString::fromStdString(folder));
    if (folder.empty() || !dir.exists())
        return;
    QStringList paths;
    for (const QFileInfo& file : dir.entryInfoList({QStringLiteral("*.acb")}, QDir::Files))
        paths.push_back(file.absoluteFilePath());
    std::sort(paths.begin(), paths.end(),
              [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    for (const QString& path : paths)
        LoadBookFile(path.toStdString());
}

void TColorBookList::LoadBookFile(const std::string& fileName)
{
    pugi::xml_document document;
    if (!QFileInfo(QString::fromStdString(fileName)).isFile() || !document.load_file(fileName.c_str()))
        return;
    const pugi::xml_node root = document.document_element();
    if (!SameTextAscii(root.name(), "colorBook"))
        return;
    auto book = std::make_unique<TColorBook>();
    book->FileName = fileName;
    book->BookName = ChildText(root, "bookName");
    if (book->BookName.empty())
        book->BookName = QFileInfo(QString::fromStdString(fileName)).completeBaseName().toStdString();
    for (const pugi::xml_node& page : root.children()) {
        if (page.type() != pugi::node_element || !SameTextAscii(page.name(), "colorPage"))
            continue;
        for (const pugi::xml_node& entry : page.children()) {
            if (entry.type() != pugi::node_element || !SameTextAscii(entry.name(), "colorEntry"))
                continue;
            TColorBookEntry kept{ChildText(entry, "colorName"), 0, book->PageCount};
            if (kept.Name.empty() || !ReadEntryColor(entry, kept.Color)) {
                ++book->SkippedCount;
                continue;
            }
            book->Entries.push_back(std::move(kept));
        }
        ++book->PageCount;
    }
    book->Entries.shrink_to_fit();
    if (book->Entries.empty() || FindBook(book->BookName))
        return;
    FBooks.push_back(std::move(book));
}

TColorBookList& ColorBooks()
{
    static TColorBookList books = [] {
        TColorBookList loaded;
        loaded.LoadAll();
        return loaded;
    }();
    return books;
}

// ---- the text form

std::string MakeBookColorText(const std::string& bookName, const std::string& colorName)
{
    return bookName + "$" + colorName;
}

bool ParseBookColorText(const std::string& text, TColor& color, std::string& bookName, std::string& colorName)
{
    color = ColorBookNoColor;
    bookName.clear();
    colorName.clear();
    const std::string trimmed = Trim(text);
    const size_t split = trimmed.find('$');
    if (split == std::string::npos || split == 0 || split + 1 >= trimmed.size())
        return false;
    const TColorBook* book = ColorBooks().FindBook(trimmed.substr(0, split));
    if (!book)
        return false;
    const int32_t index = book->IndexOfColor(trimmed.substr(split + 1));
    if (index < 0)
        return false;
    const TColorBookEntry& entry = book->Entries[static_cast<size_t>(index)];
    bookName = book->BookName;
    colorName = entry.Name;
    color = entry.Color;
    return true;
}

bool TryParseBookColor(const std::string& text, TColor& color)
{
    std::string bookName;
    std::string colorName;
    return ParseBookColorText(text, color, bookName, colorName);
}

bool LookupBookColor(const std::string& bookName, const std::string& colorName, TColor& color)
{
    color = ColorBookNoColor;
    const TColorBook* book = ColorBooks().FindBook(bookName);
    return book && book->FindColor(colorName, color);
}

} // namespace ordax
