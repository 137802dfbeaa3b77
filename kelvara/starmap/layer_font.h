// Fonts of the star map's layers sized in view points on the painter's device.
#pragma once

#include <QFont>
#include <QString>

class QPainter;

namespace kelvara {

// A font of the family whose size is `pixels` view points; sizes below 0.01 are taken as 0.01.
QFont layerFont(const QString& family, double pixels, const QPainter& painter, QFont::Weight weight = QFont::Normal);

} // namespace kelvara
