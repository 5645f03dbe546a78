#include "core/render/UCAD3DTextures.h"

#include <QImage>
#include <QOpenGLFunctions_3_3_Compatibility>

#include <cstring>

namespace ordax {

std::vector<uint8_t> BitmapTexturePixels(const QImage& bitmap)
{
    const QImage rgba = bitmap.convertToFormat(QImage::Format_RGBA8888);
    const int32_t width = rgba.width();
    const int32_t height = rgba.height();
    const size_t rowBytes = size_t(width) * 4;
    std::vector<uint8_t> pixels(rowBytes * size_t(height));
    for (int32_t row = 0; row < height; ++row)
        std::memcpy(pixels.data() + size_t(height - 1 - row) * rowBytes, rgba.constScanLine(row), rowBytes);
    return pixels;
}

uint32_t CreateBitmapTexture(QOpenGLFunctions_3_3_Compatibility& gl, const QImage& bitmap)
{
    const std::vector<uint8_t> pixels = BitmapTexturePixels(bitmap);
    GLuint texture = 0;
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of 4-byte pixels are always 4-aligned, but the caller's unpack
    // state may say otherwise.
    GLint alignment = 4;
    gl.glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width(), bitmap.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                    pixels.data());
    gl.glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return texture;
}

} // namespace ordax
