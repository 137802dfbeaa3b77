/*
 * Puts a page into a resizable scroll area that fills its owner, and lets the viewport rather than
 * the page paint the background.
 */
#include "widgets/scrolling_page.h"

#include "widgets/named_color.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace kelvara {

QScrollArea* fillWithScrollingPage(QWidget* owner, QWidget* page)
{
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(page);
    QPalette background = owner->palette();
    background.setColor(QPalette::Window, namedColor(NamedColor::mainBackground));
    scroll->viewport()->setPalette(background);
    scroll->viewport()->setAutoFillBackground(true);
    // setWidget() switches the page's own background filling on, so this has to come after it;
    // otherwise the page would cover the viewport's colour.
    page->setAutoFillBackground(false);

    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    return scroll;
}

} // namespace kelvara
