// Small premultiplied pictures laid onto the painter's image at whole device pixels, as
// QPainter::drawImage lays them, without the painter's cost per call.
#pragma once

#include <QPoint>

class QImage;
class QPainter;

namespace kelvara {

// Whether the painter draws plainly onto a premultiplied ARGB32 image: no clip, source over, full
// opacity. Check once before many blends; the painter's state must not change in between.
bool canBlendSprites(const QPainter& painter);

// Lays `sprite` (premultiplied ARGB32, at most 64 × 64 pixels) over the painter's image with its
// top-left pixel at device pixel `at`, source over, cut to the image: pixel for pixel what
// QPainter::drawImage gives at that whole pixel. For a painter canBlendSprites accepts; a larger
// or other sprite is handed to drawImage.
void blendSprite(QPainter& painter, QPoint at, const QImage& sprite);

} // namespace kelvara
