// A screen whose page scrolls on the "mainBackground" colour.
#pragma once

class QScrollArea;
class QWidget;

namespace kelvara {

// Lays `owner` out as one frameless scroll area, edge to edge, holding `page`, which takes the
// area's width; the area shows the "mainBackground" colour wherever the page leaves it bare.
QScrollArea* fillWithScrollingPage(QWidget* owner, QWidget* page);

} // namespace kelvara
