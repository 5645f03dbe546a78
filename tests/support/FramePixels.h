#pragma once

// Counting pixels of a frame read back from a canvas.

#include <QImage>
#include <QRect>

#include <functional>

namespace ordax::test {

// Pixels of the image inside the rectangle that pass the test.
inline int CountPixels(const QImage& image, QRect area, const std::function<bool(QRgb)>& test)
{
    area = area.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    return count;
}

} // namespace ordax::test
