// Cuts a line to a rectangle, so that the painter is never handed points far beyond the view.
#pragma once

#include <QLineF>
#include <QRectF>

#include <optional>

namespace kelvara {

// The part of the line inside the rectangle; none when no part is, or a point is not finite.
std::optional<QLineF> clipLine(const QLineF& line, const QRectF& rect);

} // namespace kelvara
