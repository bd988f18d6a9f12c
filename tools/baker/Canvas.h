#pragma once

#include <cairo.h>

#include <string>

namespace baker {

/// A premultiplied ARGB picture with a cairo context on it. Owns both.
class Canvas final {
public:
    Canvas(int width, int height);
    /// Takes over an existing surface (one reference).
    explicit Canvas(cairo_surface_t* surface);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    int width() const { return m_width; }
    int height() const { return m_height; }
    cairo_t* cr() const { return m_cr; }
    cairo_surface_t* surface() const { return m_surface; }

    /// Straight (not premultiplied) RGBA bytes, row by row.
    std::string rgba() const;
    /// Writes PNG (with alpha) or, for a ".jpg" path, JPEG (alpha dropped, so
    /// the picture should be opaque). Creates missing folders.
    bool save(const std::string& path) const;

private:
    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    int m_width = 0;
    int m_height = 0;
};

/// Creates every missing folder of the path's parent.
bool makeParentDirs(const std::string& path);
bool writeFile(const std::string& path, const std::string& bytes);

} // namespace baker
