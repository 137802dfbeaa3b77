// A read-only band that shows one title and its value on a tinted, rounded background.
#pragma once

#include "widgets/parameter_band.h"

#include <QString>

class QLabel;

namespace kelvara {

// The title followed by ":" in bold, then the value, which wraps onto as many lines as it needs;
// the content is `viewWidth` wide, padded 5 pixels left and right and 2 above and below.
class ParameterLabel : public ParameterBand {
    Q_OBJECT

public:
    ParameterLabel(QString title, QString parameter, int viewWidth, QWidget* parent = nullptr);

    QString title() const { return m_title; }
    QString parameter() const;
    void setParameter(const QString& parameter);

private:
    QString m_title;
    QLabel* m_value;
};

} // namespace kelvara
