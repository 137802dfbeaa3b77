/*
 * Keeps a warning strip in step with the universe's save signals. A failure fills in the text and
 * shows the strip, a repeated failure replaces the text, and a success hides and clears it.
 * Failures from before the banner was made are not looked up.
 */
#include "app/save_failure_banner.h"

#include "model/zozuvuzez_universe.h"
#include "widgets/symbol_icon.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>

namespace kelvara {

SaveFailureBanner::SaveFailureBanner(ZozuvuzezUniverse& universe, QWidget* parent)
    : QFrame(parent), m_text(new QLabel)
{
    setObjectName(QStringLiteral("saveFailureBanner"));
    setFrameShape(QFrame::StyledPanel);
    // A child widget does not paint its palette's Window colour unless this is set.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xfd, 0xe8, 0xc8));
    colours.setColor(QPalette::WindowText, QColor(0x5a, 0x32, 0x00));
    setPalette(colours);

    auto* icon = new QLabel;
    icon->setPixmap(symbolIcon(QStringLiteral("exclamationmark.triangle.fill"), QColor(0xc2, 0x6a, 0x00))
                        .pixmap(QSize(20, 20), devicePixelRatioF()));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(m_text, 1);
    // An explicit hide keeps the strip hidden when its parent is shown.
    hide();

    connect(&universe, &ZozuvuzezUniverse::saveFailed, this,
            [this, &universe](const QString& filePath, const QString& reason) {
                // The name is read at the moment of failure, so a renamed universe appears under
                // its current name.
                m_text->setText(warningText(universe.name(), filePath, reason));
                show();
            });
    connect(&universe, &ZozuvuzezUniverse::saveSucceeded, this, [this] {
        hide();
        m_text->clear();
    });
}

QString SaveFailureBanner::text() const
{
    return m_text->text();
}

QString SaveFailureBanner::warningText(const QString& universeName, const QString& filePath,
                                       const QString& reason)
{
    // One arg() call inserts the three values in a single pass, so a “%2” inside a name or path is
    // left alone.
    return QStringLiteral("Couldn’t save “%1” to %2: %3. Your changes are still open here; the next "
                          "successful save writes them.")
        .arg(universeName, QDir::toNativeSeparators(filePath), reason);
}

} // namespace kelvara
