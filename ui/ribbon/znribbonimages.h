#pragma once

// An image list as the ribbon uses it: images of one nominal size, each able
// to give a rendition of another size and a greyed one for disabled items.

#include <QIcon>

#include <cstdint>
#include <vector>

namespace ordax {

class TZNImageList {
public:
    TZNImageList(int32_t width, int32_t height) : FWidth(width), FHeight(height) {}
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    int32_t Count() const { return static_cast<int32_t>(FImages.size()); }
    int32_t Add(const QIcon& image)
    {
        FImages.push_back(image);
        return Count() - 1;
    }
    const QIcon& operator[](int32_t index) const { return FImages[static_cast<size_t>(index)]; }

private:
    int32_t FWidth;
    int32_t FHeight;
    std::vector<QIcon> FImages;
};

} // namespace ordax
