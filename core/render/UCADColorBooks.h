#pragma once

// Colour books: named collections of named colours read from ".acb" files
// (XML) in the support folders and the program's "resources/colorbooks"
// folder, held in one program-wide list loaded on first use, and the text
// form "Book$Colour" by which drawings and commands name a book colour.

#include "core/render/UGraphics.h"

#include <memory>
#include <string>
#include <vector>

namespace ordax {

// A failed lookup's colour.
inline constexpr TColor ColorBookNoColor = 0x1FFFFFFF;

struct TColorBookEntry {
    std::string Name;
    TColor Color = 0;
    int32_t Page = 0; // counting from 0
};

class TColorBook {
public:
    std::string BookName;
    std::string FileName;
    std::vector<TColorBookEntry> Entries;
    int32_t PageCount = 0;
    // Colour entries dropped for a missing name or a missing or bad RGB colour.
    int32_t SkippedCount = 0;

    int32_t EntryCount() const { return static_cast<int32_t>(Entries.size()); }
    // Throws when the index lies outside the entries.
    TColorBookEntry GetEntry(int32_t index) const;
    // The trimmed name compared ignoring case; -1 when absent.
    int32_t IndexOfColor(const std::string& name) const;
    bool FindColor(const std::string& name, TColor& color) const;
};

class TColorBookList {
public:
    int32_t Count() const { return static_cast<int32_t>(FBooks.size()); }
    // Throws when the index lies outside the books.
    TColorBook* GetBook(int32_t index) const;
    // The trimmed name compared ignoring case; null when absent.
    TColorBook* FindBook(const std::string& name) const;
    void Clear() { FBooks.clear(); }
    // The support folders of the resource manager, then the program's own
    // "resources/colorbooks" folder.
    void LoadAll();
    // Each folder in turn; a book name met earlier hides later books of it.
    void LoadFolders(const std::vector<std::string>& folders);
    // The folder's ".acb" files, in path order ignoring case.
    void LoadFolder(const std::string& folder);
    // Missing, unreadable and foreign files and books without a colour are
    // skipped silently.
    void LoadBookFile(const std::string& fileName);

private:
    std::vector<std::unique_ptr<TColorBook>> FBooks;
};

// The program's books, loaded by the first call.
TColorBookList& ColorBooks();

std::string MakeBookColorText(const std::string& bookName, const std::string& colorName);
// "Book$Colour" split at the first "$" (the text trimmed; neither part
// empty), both looked up; the stored names and colour come back.
bool ParseBookColorText(const std::string& text, TColor& color, std::string& bookName, std::string& colorName);
bool TryParseBookColor(const std::string& text, TColor& color);
bool LookupBookColor(const std::string& bookName, const std::string& colorName, TColor& color);

} // namespace ordax
