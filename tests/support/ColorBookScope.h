#pragma once

// The program's colour books replaced, for one test, by books written to a
// folder of their own; none are left loaded afterwards.

#include "core/render/UCADColorBooks.h"

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace ordax::test {

struct TBookColor {
    std::string Name;
    TColor Color;
};

// Each book as its name and colours, on one page.
using TBookSet = std::vector<std::pair<std::string, std::vector<TBookColor>>>;

class ColorBookScope {
public:
    explicit ColorBookScope(const TBookSet& books)
    {
        int32_t number = 0;
        for (const auto& [name, colors] : books) {
            std::ofstream file(Folder.path().toStdString() + "/book" + std::to_string(number++) + ".acb");
            file << "<?xml version=\"1.0\"?><colorBook><bookName>" << name << "</bookName><colorPage>";
            for (const TBookColor& color : colors)
                file << "<colorEntry><colorName>" << color.Name << "</colorName><RGB8><red>" << (color.Color & 0xFF)
                     << "</red><green>" << ((color.Color >> 8) & 0xFF) << "</green><blue>"
                     << ((color.Color >> 16) & 0xFF) << "</blue></RGB8></colorEntry>";
            file << "</colorPage></colorBook>";
        }
        ColorBooks().LoadFolders({Folder.path().toStdString()});
    }
    ~ColorBookScope() { ColorBooks().Clear(); }
    ColorBookScope(const ColorBookScope&) = delete;
    ColorBookScope& operator=(const ColorBookScope&) = delete;

private:
    QTemporaryDir Folder;
};

} // namespace ordax::test
