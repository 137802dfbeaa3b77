/*
 * Builds a column of icon, title and description once, in the constructor; the accessors for the
 * two texts read them back from the labels, so no second copy is kept. The symbol is stored as
 * given, since the icon label holds only its pixmap.
 */
#include "widgets/empty_state.h"

#include "widgets/form_kit.h"
#include "widgets/symbol_icon.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

namespace kelvara {

EmptyState::EmptyState(const QString& symbol, const QString& title, const QString& description,
                       QWidget* parent)
    : QWidget(parent), m_symbol(symbol), m_title(new QLabel(title)), m_description(new QLabel(description))
{
    const QColor secondary = secondaryTextColor(palette());

    auto* icon = new QLabel;
    // At a device pixel ratio of 2 this asks for 88 by 88 real pixels for a 44 by 44 icon.
    icon->setPixmap(symbolIcon(symbol, secondary).pixmap(QSize(44, 44), devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);

    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setAlignment(Qt::AlignCenter);
    // A title may quote what the user typed ("No Results for “…”").
    m_title->setTextFormat(Qt::PlainText);
    m_title->setObjectName(QStringLiteral("placeholderTitle"));

    m_description->setAlignment(Qt::AlignCenter);
    m_description->setWordWrap(true);
    m_description->setObjectName(QStringLiteral("placeholderDescription"));
    QPalette descriptionPalette = m_description->palette();
    descriptionPalette.setColor(QPalette::WindowText, secondary);
    m_description->setPalette(descriptionPalette);

    // The labels were made without a parent; adding them to this layout makes the widget their
    // owner.
    auto* layout = new QVBoxLayout(this);
    // This stretch and its twin at the end share the spare height equally, which centres the
    // group.
    layout->addStretch(1);
    layout->addWidget(icon);
    layout->addSpacing(6);
    layout->addWidget(m_title);
    layout->addWidget(m_description);
    layout->addStretch(1);
}

QString EmptyState::title() const
{
    return m_title->text();
}

QString EmptyState::description() const
{
    return m_description->text();
}

} // namespace kelvara
