/*
 * Passes each gesture on to the wiring's callbacks and leaves out those that are not set. Pan and
 * zoom need both the reader and the writer of the transform, and call onInteract before they
 * write.
 */
#include "starmap/map_interaction_coordinator.h"

namespace kelvara {

void MapInteractionCoordinator::pan(double dx, double dy)
{
    if (!parent.transform || !parent.setTransform)
        return;
    if (parent.onInteract)
        parent.onInteract();
    parent.setTransform(parent.transform().panned(dx, 0));
    // The transform is read anew, so that this step builds on the horizontal one just written.
    parent.setTransform(parent.transform().panned(0, dy));
}

void MapInteractionCoordinator::zoom(double factor, QPointF anchor)
{
    if (!parent.transform || !parent.setTransform)
        return;
    const auto zoomed = parent.transform().zoomed(factor, anchor, parent.scaleBounds);
    if (!zoomed)
        return;
    if (parent.onInteract)
        parent.onInteract();
    parent.setTransform(*zoomed);
}

void MapInteractionCoordinator::doubleClick()
{
    if (parent.onDoubleClick)
        parent.onDoubleClick();
}

void MapInteractionCoordinator::click(QPointF at)
{
    if (parent.onClick)
        parent.onClick(at);
}

} // namespace kelvara
