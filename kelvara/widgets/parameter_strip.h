// A read-only band of title and value pairs side by side in one line, on a tinted background.
#pragma once

#include "widgets/parameter_band.h"

#include <QList>
#include <QStringList>

class QLabel;

namespace kelvara {

// Each title followed by ":" in bold, then its value; the free width is shared equally between the
// gaps after every pair, so the pairs start at the leading edge. The content is `viewWidth` wide
// and 20 pixels high, padded 5 pixels left and right and 2 above and below. Values beyond the
// number of titles are not shown; a title without a value shows an empty one.
class ParameterStrip : public ParameterBand {
    Q_OBJECT

public:
    ParameterStrip(QStringList titles, QStringList parameters, int viewWidth, QWidget* parent = nullptr);

    QStringList titles() const { return m_titles; }
    QStringList parameters() const;
    void setParameters(const QStringList& parameters);

private:
    QStringList m_titles;
    QList<QLabel*> m_values;
};

} // namespace kelvara
