/*
 * Shows one title button with a lazily built body underneath. A click on the button and a call to
 * setExpanded() take the same path: the flag is stored first, then showBody() swaps the chevron
 * and creates, shows or hides the body. rebuild() discards an existing body and goes back through
 * showBody() only while the entry is open.
 */
#include "worlds/widgets/uwp_reference_view_entry.h"

#include "widgets/symbol_icon.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace kelvara {

UWPReferenceViewEntry::UWPReferenceViewEntry(const QString& title, std::function<QWidget*()> makeBody,
                                             QWidget* parent)
    : QWidget(parent), m_toggle(new QToolButton), m_layout(new QVBoxLayout(this)),
      m_makeBody(std::move(makeBody))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);

    m_toggle->setText(title);
    m_toggle->setAutoRaise(true);
    m_toggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toggle->setIconSize(QSize(12, 12));
    m_toggle->setIcon(symbolIcon(QStringLiteral("chevron.right")));
    m_toggle->setFocusPolicy(Qt::StrongFocus);
    m_toggle->setAccessibleName(title);
    QFont bold = m_toggle->font();
    bold.setBold(true);
    m_toggle->setFont(bold);
    m_layout->addWidget(m_toggle, 0, Qt::AlignLeft);

    // The button is not checkable, so m_expanded alone holds the state.
    connect(m_toggle, &QToolButton::clicked, this, [this] { setExpanded(!m_expanded); });
}

QString UWPReferenceViewEntry::title() const
{
    return m_toggle->text();
}

bool UWPReferenceViewEntry::isExpanded() const
{
    return m_expanded;
}

void UWPReferenceViewEntry::setExpanded(bool expanded)
{
    if (expanded == m_expanded)
        return;
    m_expanded = expanded;
    showBody(expanded);
}

void UWPReferenceViewEntry::showBody(bool expanded)
{
    m_toggle->setIcon(symbolIcon(expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right")));
    if (expanded && !m_body) {
        // The factory must return a widget, as the result is used at once; adding it to the layout
        // makes this entry its parent.
        m_body = m_makeBody();
        // Indented under the title, past the chevron.
        m_body->setContentsMargins(18, 0, 0, 6);
        m_layout->addWidget(m_body);
    }
    if (m_body)
        m_body->setVisible(expanded);
}

void UWPReferenceViewEntry::rebuild()
{
    if (!m_body)
        return;
    delete m_body;
    // showBody() makes a body only when this is null, so a closed entry gets fresh rows at its
    // next opening.
    m_body = nullptr;
    if (m_expanded)
        showBody(true);
}

} // namespace kelvara
