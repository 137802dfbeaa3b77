// Small filled discs drawn fast: each is rendered once into a little image per radius, colour and
// quarter-pixel position, and later discs copy that image.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>

#include <array>
#include <optional>
#include <unordered_map>

class QPainter;

namespace kelvara {

struct BlendTarget;

// The copy shows the same antialiased disc that QPainter::drawEllipse draws, placed to a quarter
// of a device pixel. Discs too large to gain from it, and painters that rotate or shear, draw the
// ellipse directly. Holds its images between frames; use it on one thread.
class DiscSprites {
public:
    // Discs of a larger radius in device pixels are drawn directly.
    static constexpr double largestRadius = 6;

    void draw(QPainter& painter, QPointF center, double radius, const QColor& color);

    // Where the disc's image goes on a target that sprites are blended onto: none when the disc
    // is too large (draw it), no image when it lies nowhere on a device.
    struct Placed {
        const QImage* image = nullptr;
        QPoint topLeft;
    };
    std::optional<Placed> place(const BlendTarget& target, QPointF center, double radius, const QColor& color);

private:
    struct Key {
        quint32 radius;  // in 1/256 device pixels
        QRgb color;
        quint8 phaseX;
        quint8 phaseY;
        quint16 pixelRatio;  // in 1/16
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };

    // The image of the disc of that radius and colour centred at a device point; its top-left
    // device pixel goes to `topLeft`.
    const QImage& spriteAt(QPointF at, double deviceRadius, const QColor& color, double pixelRatio, QPoint& topLeft);
    // The image of a disc for a device of the given pixel ratio.
    const QImage& sprite(const Key& key, double pixelRatio);

    std::unordered_map<Key, QImage, KeyHash> m_sprites;
    // The images of the last radius, colour and pixel ratio asked for, by phase: most discs of a
    // frame share them.
    struct Recent {
        quint32 radius = 0;
        QRgb color = 0;
        quint16 pixelRatio = 0;
        std::array<const QImage*, 16> byPhase{};
    } m_recent;
};

} // namespace kelvara
