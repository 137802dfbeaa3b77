/*
 * Draws each visible label in two ways: on an image with an upright, even scale it copies a cached
 * picture, and otherwise, or when the picture would be too large, it draws the text through a
 * turned painter. Labels pass a rough distance test and then an exact box test before a picture is
 * made. The box from extent serves both that test and the picture's size, so it must cover what
 * drawText draws. The caches change inside const methods.
 */
#include "starmap/label_layer.h"

#include "starmap/layer_font.h"
#include "starmap/map_frame.h"
#include "starmap/map_palette.h"
#include "starmap/map_scene.h"
#include "starmap/map_state.h"
#include "starmap/sprite_blend.h"

#include <QFontMetricsF>
#include <QHashFunctions>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kelvara {

namespace {

// Pictures are placed to this fraction of a device pixel.
constexpr int kPhases = 4;
// Labels larger than this many device pixels are drawn directly; more pictures than this and the
// cache starts afresh.
constexpr double kLargestPicture = 1024.0 * 1024.0;
constexpr size_t kMaxPictures = 4096;

} // namespace

size_t LabelLayer::PictureKeyHash::operator()(const PictureKey& key) const noexcept
{
    return qHashMulti(0, key.text, key.family, key.size, key.color, key.degrees, key.ratio, key.phaseX, key.phaseY);
}

size_t LabelLayer::ExtentKeyHash::operator()(const ExtentKey& key) const noexcept
{
    return qHashMulti(0, key.text, key.family, key.pointSize, key.width, key.turned);
}

void LabelLayer::drawText(QPainter& painter, const QFont& font, const QString& text, const QColor& color,
                          double width) const
{
    // The shadow goes first so that the text covers it. Its offset is in the painter's own axes,
    // so it turns with the label.
    painter.setPen(QColor::fromRgbF(0, 0, 0, 0.6f));
    m_texts.drawCentered(painter, font, QPointF(1, 1), text, width);
    painter.setPen(color);
    m_texts.drawCentered(painter, font, QPointF(0, 0), text, width);
}

QSizeF LabelLayer::extent(const ExtentKey& key, const QFont& font) const
{
    const auto found = m_extents.find(key);
    if (found != m_extents.end())
        return found->second;
    // The limit on pictures serves for measured boxes too. Boxes are returned by value, so
    // clearing here leaves earlier results intact.
    if (m_extents.size() >= kMaxPictures)
        m_extents.clear();
    const QFontMetricsF metrics(font);
    // Measures the text as cut to the width, not the full one. The 6 points leave 3 on each side
    // once the box is centred.
    const QSizeF made(metrics.horizontalAdvance(mapShownText(key.text, metrics, key.width)) + 6,
                      metrics.ascent() + metrics.descent() + 6);
    return m_extents.emplace(key, made).first->second;
}

const LabelLayer::Picture* LabelLayer::picture(const PictureKey& key, QSizeF extent, const QFont& font,
                                               const QColor& color, double scale) const
{
    const auto found = m_pictures.find(key);
    if (found != m_pictures.end()) {
        // Marks the picture as used at this scale, so that the clearing out below spares it while
        // the map stays at this zoom.
        found->second.scale = scale;
        return &found->second;
    }
    if (m_pictures.size() >= kMaxPictures) {
        // Those of other zooms go first: zooming steadily, the current one's are drawn again.
        std::erase_if(m_pictures, [scale](const auto& entry) { return entry.second.scale != scale; });
        // Still full means that all the pictures belong to the current scale, so none can be
        // preferred.
        if (m_pictures.size() >= kMaxPictures)
            m_pictures.clear();
    }

    // The text's box turned, on the device, at the phase.
    QTransform turn;
    turn.scale(key.ratio, key.ratio);
    turn.rotate(key.degrees);
    const QPointF shift(double(key.phaseX) / kPhases, double(key.phaseY) / kPhases);
    // The extra point to the right and below follows the shadow's offset. The painter below must
    // use the same phase, ratio and angle, or the text would leave this box.
    const QRectF box =
        turn.mapRect(QRectF(-extent.width() / 2, -extent.height() / 2, extent.width() + 1, extent.height() + 1))
            .translated(shift);
    // Written as a negated comparison so that an area that is not a number is refused too. A box
    // of 2000 by 500 pixels passes, one of 2000 by 600 does not.
    if (!(box.width() * box.height() <= kLargestPicture))
        return nullptr;
    // Usually negative, as the box surrounds the centre. A box from −20.3 to 20.8 gives origin −21
    // and a width of 21 + 21 + 1 = 43 pixels.
    const QPoint origin(int(std::floor(box.left())), int(std::floor(box.top())));
    Picture made{QImage(int(std::ceil(box.right())) - origin.x() + 1, int(std::ceil(box.bottom())) - origin.y() + 1,
                        QImage::Format_ARGB32_Premultiplied),
                 origin, scale};
    made.image.fill(Qt::transparent);
    QPainter painter(&made.image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Puts the label's centre at its place in the image: with origin −21 and a phase of a quarter,
    // at 21.25.
    painter.translate(shift - QPointF(origin));
    painter.scale(key.ratio, key.ratio);
    painter.rotate(key.degrees);
    // This is the same width that paint computes from the size, which is why the key holds the
    // size and no width.
    drawText(painter, font, key.text, color, longestInSizes * key.size);
    // The painter must let go of the image before it is moved into the cache.
    painter.end();
    // The pointer lasts until a later call clears the entry out; adding other entries does not
    // move it.
    return &m_pictures.emplace(key, std::move(made)).first->second;
}

std::optional<double> LabelLayer::fontSize(double size, double scale)
{
    if (!std::isfinite(size) || !std::isfinite(scale))
        return std::nullopt;
    // Two finite factors can still overflow to infinity, which the clamp turns into the largest
    // size. Size 12 at scale 0.5 gives 6 and is raised to 18; at scale 2 it gives 24.
    const double scaled = size * scale;
    if (std::isnan(scaled))
        return std::nullopt;
    return std::clamp(scaled, smallestSize, largestSize);
}

std::optional<double> LabelLayer::rotationDegrees(double radians)
{
    if (!std::isfinite(radians))
        return std::nullopt;
    // Takes off the nearest whole number of turns, so equal directions share a picture more often:
    // 3π/2 becomes −π/2, or −90 degrees.
    return std::remainder(radians, 2 * M_PI) * 180 / M_PI;
}

void LabelLayer::paint(QPainter& painter, const MapFrame& frame) const
{
    const double hexRadius = frame.state->hexRadius;
    const QTransform& device = painter.deviceTransform();
    const double ratio = device.m11();
    const bool pictured = painter.device() && painter.device()->devType() == QInternal::Image
        && device.type() <= QTransform::TxScale && device.m22() == ratio && ratio > 0;
    for (const StarmapLabel* label : frame.scene->visibleLabels()) {
        if (label->text.isEmpty())
            continue;
        const auto size = fontSize(label->size, frame.transform.scale);
        const auto degrees = rotationDegrees(label->angle);
        if (!size || !degrees)
            continue;
        const QPointF center = frame.transform.screenCenter(label->position, hexRadius);
        // However it turns, the text stays within its length in font sizes of its centre, and
        // within the longest a label is drawn.
        const double width = longestInSizes * *size;
        // Needs no font or measuring, so far labels cost little. At size 20, ten characters reach
        // 20 × 12 = 240 points, and a text of 32 or more stops at 680.
        const double reach = *size * (std::min(double(label->text.size()), longestInSizes) + 2);
        if (!frame.viewport.adjusted(-reach, -reach, reach, reach).contains(center))
            continue;
        QFont font = layerFont(frame.mapFontFamily, *size, painter);
        const bool turned = *degrees != 0;
        // Set before measuring, since hinting can change the glyphs' widths; for that reason the
        // measured box is also kept per turned or upright text.
        if (turned)
            font.setHintingPreference(QFont::PreferNoHinting);
        const QSizeF extent =
            this->extent(ExtentKey{label->text, frame.mapFontFamily, font.pointSizeF(), width, turned}, font);
        const QRectF box = QTransform()
                               .rotate(*degrees)
                               .mapRect(QRectF(-extent.width() / 2, -extent.height() / 2, extent.width() + 1,
                                               extent.height() + 1))
                               .translated(center);
        if (!box.intersects(frame.viewport))
            continue;
        const QColor color = mapColor(label->color);
        if (pictured) {
            // The nearest quarter of a device pixel, split into the whole pixel and the phase.
            const QPointF device4 = device.map(center) * kPhases;
            // Counted in quarters: 42.4 rounds to 42, so pixel 10 and phase 2. Left of zero, −1.2
            // rounds to −1, and flooring gives pixel −1 and phase 3, never a negative phase.
            const QPointF at(std::round(spritePosition(device4.x())), std::round(spritePosition(device4.y())));
            const QPointF whole(std::floor(at.x() / kPhases), std::floor(at.y() / kPhases));
            const PictureKey key{label->text,
                                 frame.mapFontFamily,
                                 *size,
                                 color.rgba(),
                                 *degrees,
                                 ratio,
                                 int(at.x() - whole.x() * kPhases),
                                 int(at.y() - whole.y() * kPhases)};
            if (const Picture* made = picture(key, extent, font, color, frame.transform.scale)) {
                drawDevicePixels(painter, QPointF(whole.x() + made->origin.x(), whole.y() + made->origin.y()),
                                 made->image);
                continue;
            }
        }
        // Restoring matters to the labels that follow, whose placing relies on the transform read
        // before the loop.
        painter.save();
        painter.translate(center);
        painter.rotate(*degrees);
        drawText(painter, font, label->text, color, width);
        painter.restore();
    }
}

} // namespace kelvara
