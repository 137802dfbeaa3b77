// A paint device that keeps a list of what was drawn on it instead of pixels.
#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QTextItem>

#include <memory>
#include <vector>

namespace kelvara::test {

// Captures painting as data, so a test can ask which texts, lines and shapes were drawn and where.
// A QPainter opened on the device fetches its engine, which turns each drawing call into an entry
// of the device's list. The engine remembers the latest pen and transform from state changes,
// because the drawing calls bring untransformed coordinates and no pen. Tests read the list once
// painting has ended.
struct DrawnText {
    // Empty for glyphs drawn without their characters (a glyph run).
    QString text;
    // The start of the baseline, in device coordinates.
    QPointF position;
    QColor color;
    double pixelSize = 0;
};

struct DrawList {
    std::vector<DrawnText> texts;
    std::vector<QLineF> lines;
    std::vector<QRectF> ellipses;
    // Where images (disc sprites among them) were drawn, in device coordinates.
    std::vector<QRectF> images;
    int paths = 0;

    // The match is exact, including case. The pointers lead into `texts`, so they hold while this
    // list lives and gains no further text.
    std::vector<const DrawnText*> textsNamed(const QString& text) const
    {
        std::vector<const DrawnText*> found;
        for (const DrawnText& drawn : texts)
            if (drawn.text == text)
                found.push_back(&drawn);
        return found;
    }
    int glyphRuns() const
    {
        int count = 0;
        for (const DrawnText& drawn : texts)
            count += drawn.text.isEmpty() ? 1 : 0;
        return count;
    }
};

class RecordingPaintEngine : public QPaintEngine {
public:
    // Claiming every feature keeps QPainter from emulating any itself, so calls arrive in logical
    // coordinates and the engine has to map them.
    explicit RecordingPaintEngine(DrawList& list) : QPaintEngine(AllFeatures), m_list(list) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }
    // Clip, brush and opacity changes are dropped, so a shape outside the clip is still recorded.
    void updateState(const QPaintEngineState& changed) override
    {
        if (changed.state() & DirtyPen)
            m_pen = changed.pen();
        if (changed.state() & DirtyTransform)
            m_transform = changed.transform();
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        // A font sized in points reports no positive pixel size and is converted at the device's
        // 96 dpi: 12 points become 16 pixels. The painter's scale is not applied to the size, only
        // to the position.
        m_list.texts.push_back(DrawnText{item.text(), m_transform.map(p), m_pen.color(), item.font().pixelSize() > 0
                                                                                      ? double(item.font().pixelSize())
                                                                                      : item.font().pointSizeF() * 96 / 72});
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_list.lines.push_back(m_transform.map(lines[i]));
    }
    void drawLines(const QLine* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            m_list.lines.push_back(m_transform.map(QLineF(lines[i])));
    }
    // Under a rotation mapRect gives the bounding box: a 10 × 10 rectangle turned by 45° is kept
    // about 14.14 wide.
    void drawEllipse(const QRectF& rect) override { m_list.ellipses.push_back(m_transform.mapRect(rect)); }
    void drawPath(const QPainterPath&) override { ++m_list.paths; }
    // Polygons and polylines count as paths too, without their points.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++m_list.paths; }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { m_list.images.push_back(m_transform.mapRect(r)); }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        m_list.images.push_back(m_transform.mapRect(r));
    }

private:
    DrawList& m_list;
    QPen m_pen;
    QTransform m_transform;
};

class RecordingPaintDevice : public QPaintDevice {
public:
    // `list` is declared before `m_engine`, so it exists when the engine binds its reference and
    // outlives the engine on destruction.
    explicit RecordingPaintDevice(QSize size) : m_size(size), m_engine(std::make_unique<RecordingPaintEngine>(list)) {}
    ~RecordingPaintDevice() override = default;

    DrawList list;

    QPaintEngine* paintEngine() const override { return m_engine.get(); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // The ratio of 1 again, in the fixed-point form Qt uses for fractional ratios.
            return int(QPaintDevice::devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0;
        case PdmWidthMM:
            // 25.4 mm per 96 pixels in whole numbers, rounded down: 800 pixels give 211 mm.
            return m_size.width() * 254 / 960;
        case PdmHeightMM:
            return m_size.height() * 254 / 960;
        }
        return 0;
    }

private:
    QSize m_size;
    std::unique_ptr<RecordingPaintEngine> m_engine;
};

} // namespace kelvara::test
