/*
 * Lays out one title and value label per title, then fills the values by position; the labels last
 * as long as the strip and only their texts change.
 */
#include "widgets/parameter_strip.h"

#include <QHBoxLayout>
#include <QLabel>

#include <utility>

namespace kelvara {

ParameterStrip::ParameterStrip(QStringList titles, QStringList parameters, int viewWidth, QWidget* parent)
    : ParameterBand(parent), m_titles(std::move(titles))
{
    QHBoxLayout* layout = makePaddedRow();
    for (qsizetype i = 0; i < m_titles.size(); ++i) {
        QLabel* title = makeTitle(m_titles.at(i));
        auto* value = new QLabel;
        value->setTextFormat(Qt::PlainText);
        m_values << value;
        layout->addWidget(title);
        layout->addWidget(value);
        layout->addStretch(1);
    }
    if (m_titles.isEmpty())
        layout->addStretch(1);
    // Needs the value labels made above, since it writes only to those in m_values.
    setParameters(parameters);
    setFixedSize(viewWidth + 10, 20 + 4);
}

QStringList ParameterStrip::parameters() const
{
    QStringList texts;
    for (const QLabel* value : m_values)
        texts << value->text();
    return texts;
}

void ParameterStrip::setParameters(const QStringList& parameters)
{
    // With three titles and two parameters, the third value is cleared, so no text from an earlier
    // call stays behind.
    for (qsizetype i = 0; i < m_values.size(); ++i)
        m_values.at(i)->setText(i < parameters.size() ? parameters.at(i) : QString());
}

} // namespace kelvara
