/*
 * Shows one warning at a time in a coloured strip that starts hidden. showWarning() replaces the
 * text and reveals the strip; clear() hides and empties it, and the optional close button runs
 * that same clear(), so text() is empty after either way of closing.
 */
#include "app/warning_banner.h"

#include "widgets/symbol_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace kelvara {

WarningBanner::WarningBanner(Dismissal dismissal, QWidget* parent) : QFrame(parent), m_text(new QLabel)
{
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xfd, 0xe8, 0xc8));
    colours.setColor(QPalette::WindowText, QColor(0x5a, 0x32, 0x00));
    // The label texts inherit these colours, and the automatic fill paints the Window one.
    setPalette(colours);

    auto* icon = new QLabel;
    icon->setPixmap(symbolIcon(QStringLiteral("exclamationmark.triangle.fill"), QColor(0xc2, 0x6a, 0x00))
                        .pixmap(QSize(20, 20), devicePixelRatioF()));
    m_text->setWordWrap(true);
    // Otherwise QLabel guesses the format, and a text that looks like markup would lose its tags.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    if (dismissal == Dismissal::byUser) {
        m_close = new QToolButton;
        m_close->setAutoRaise(true);
        m_close->setText(QStringLiteral("×"));
        m_close->setToolTip(QStringLiteral("Close"));
        layout->addWidget(m_close, 0, Qt::AlignTop);
        connect(m_close, &QToolButton::clicked, this, &WarningBanner::clear);
    }
    // An explicit hide keeps the strip hidden when its parent is shown.
    hide();
}

void WarningBanner::showWarning(const QString& text)
{
    m_text->setText(text);
    show();
}

void WarningBanner::clear()
{
    hide();
    m_text->clear();
}

QString WarningBanner::text() const
{
    return m_text->text();
}

} // namespace kelvara
