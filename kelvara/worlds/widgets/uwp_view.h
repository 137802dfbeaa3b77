// The world-profile line labelled "UWP:" on its tinted, rounded band.
#pragma once

#include "model/uwp.h"
#include "model/world_data.h"

#include <QWidget>

class QLabel;

namespace kelvara {

// Shows uwpLineText() in a monospaced face; a line too long for the width wraps instead of being
// cut. The band is `viewWidth` wide plus its padding of 5 pixels left and right.
class UWPView : public QWidget {
    Q_OBJECT

public:
    UWPView(const UWP& uwp, int belts, int gasGiants, const WorldData& world, bool twoLines,
            int viewWidth, QWidget* parent = nullptr);

    void setContent(const UWP& uwp, int belts, int gasGiants, const WorldData& world);
    // The line as shown.
    QString lineText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_twoLines;
    // The width left for the line beside its label.
    int m_lineRoom = 0;
    QLabel* m_line;
};

} // namespace kelvara
