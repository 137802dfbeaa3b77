/*
 * Builds the tinted band and the pieces its subclasses lay out: a padded row, a bold title and a
 * wrapping value.
 */
#include "widgets/parameter_band.h"

#include "widgets/named_color.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kelvara {

ParameterBand::ParameterBand(QWidget* parent) : RoundedBox(namedColor(NamedColor::parameterBackground), 5, parent) {}

QHBoxLayout* ParameterBand::makePaddedRow()
{
    // The layout installs itself on the band, and a widget holds one layout, so a band calls this
    // once.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 2, 5, 2);
    return layout;
}

QLabel* ParameterBand::makeTitle(const QString& title)
{
    auto* label = new QLabel(title + QLatin1Char(':'));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QHBoxLayout* ParameterBand::layOutTitledValue(const QString& title, QLabel* value, int viewWidth)
{
    QLabel* titleLabel = makeTitle(title);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The title keeps its own width, and the value, added with stretch 1, takes the rest and wraps
    // there.
    titleLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);

    value->setTextFormat(Qt::PlainText);
    value->setWordWrap(true);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    QHBoxLayout* layout = makePaddedRow();
    layout->addWidget(titleLabel, 0, Qt::AlignTop);
    layout->addWidget(value, 1, Qt::AlignTop);
    // The padding comes on top: a viewWidth of 200 makes the band 5 + 200 + 5 = 210 wide.
    setFixedWidth(viewWidth + 10);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    return layout;
}

} // namespace kelvara
