/*
 * Shows a searchable list in a popup frame and reports the coordinates of the entry that is
 * chosen. Names pass from a string list model through a filter proxy to the view, while the
 * coordinates sit in a parallel vector indexed by source row. Hiding the popup empties both, so
 * setEntries() has to run before each popUp(). The search field holds the keyboard focus, and an
 * event filter on it passes movement keys to the list and turns Return and Escape into choosing
 * and closing.
 */
#include "widgets/system_picker_popup.h"

#include "widgets/record_name_delegate.h"
#include "widgets/symbol_icon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

#include <utility>

namespace kelvara {

SystemPickerPopup::SystemPickerPopup(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      m_search(new QLineEdit),
      m_list(new QListView),
      m_names(new QStringListModel(this)),
      m_shown(new QSortFilterProxyModel(this))
{
    setFrameShape(QFrame::StyledPanel);
    // A window does not take over its parent's font and palette unless this attribute is set.
    setAttribute(Qt::WA_WindowPropagation);

    m_search->setPlaceholderText(QStringLiteral("Search"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(symbolIcon(QStringLiteral("magnifyingglass")), QLineEdit::LeadingPosition);
    m_search->installEventFilter(this);

    m_shown->setSourceModel(m_names);
    m_shown->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_list->setModel(m_shown);
    // The view measures one row and assumes that height for the rest, which keeps a very long list
    // quick; a delegate with rows of varying height would break this.
    m_list->setUniformItemSizes(true);
    m_list->setItemDelegate(new RecordNameDelegate(m_list));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A click in the list must not take the focus, or typing would stop reaching the search field
    // and its event filter.
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(m_search);
    layout->addWidget(m_list);

    // The first match becomes current after each change of the text, so Return takes it at once.
    // With no match the selection is cleared and Return does nothing.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_shown->setFilterFixedString(text);
        selectRow(m_shown->rowCount() > 0 ? 0 : -1);
    });
    connect(m_list, &QListView::clicked, this, &SystemPickerPopup::chooseIndex);
}

void SystemPickerPopup::setEntries(const QStringList& names, std::vector<GalacticCoordinates> coordinates)
{
    // Entry i of the names belongs to coordinate i; chooseIndex() relies on this pairing.
    m_coordinates = std::move(coordinates);
    m_names->setStringList(names);
}

void SystemPickerPopup::popUp(QWidget* anchor, int currentRow)
{
    m_anchor = anchor;
    // Clearing an already empty field emits no textChanged, so the filter is reset separately.
    // With it empty, shown rows equal source rows, which lets currentRow be used on the proxy
    // below.
    m_search->clear();
    m_shown->setFilterFixedString(QString());
    const int width = std::max(anchor->width(), 280);
    const int rowHeight = m_shown->rowCount() > 0 ? m_list->sizeHintForRow(0) : fontMetrics().height() + 4;
    // Three entries give a list three rows high and 500 give one of 14 rows that scrolls; an empty
    // list still gets the height of one row.
    const int rows = std::clamp(m_shown->rowCount(), 1, 14);
    const QMargins margins = layout()->contentsMargins();
    resize(width, margins.top() + m_search->sizeHint().height() + layout()->spacing() + rows * rowHeight
                      + 2 * m_list->frameWidth() + margins.bottom() + 2 * frameWidth());

    QPoint position = anchor->mapToGlobal(QPoint(0, anchor->height()));
    if (const QScreen* screen = anchor->screen()) {
        const QRect available = screen->availableGeometry();
        // Where the popup would pass the bottom of the screen, it goes above the anchor instead.
        if (position.y() + height() > available.bottom())
            position.setY(anchor->mapToGlobal(QPoint(0, 0)).y() - height());
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // requires; a popup wider than the screen starts at its left edge.
        position.setX(std::clamp(position.x(), available.left(), std::max(available.left(), available.right() - width)));
    }
    move(position);
    show();
    selectRow(currentRow);
    if (currentRow >= 0)
        m_list->scrollTo(m_shown->index(currentRow, 0), QAbstractItemView::PositionAtCenter);
    m_search->setFocus(Qt::PopupFocusReason);
}

int SystemPickerPopup::shownCount() const
{
    return m_shown->rowCount();
}

QString SystemPickerPopup::shownName(int row) const
{
    return m_shown->index(row, 0).data().toString();
}

void SystemPickerPopup::choose(int row)
{
    chooseIndex(m_shown->index(row, 0));
}

void SystemPickerPopup::chooseIndex(const QModelIndex& shownIndex)
{
    // The view's index counts filtered rows, while the coordinates follow the unfiltered order.
    const QModelIndex source = m_shown->mapToSource(shownIndex);
    if (!source.isValid() || size_t(source.row()) >= m_coordinates.size())
        return;
    // This has to be a copy taken before hide(), because hideEvent() clears the vector.
    const GalacticCoordinates coordinates = m_coordinates[size_t(source.row())];
    hide();
    emit chosen(coordinates);
}

void SystemPickerPopup::selectRow(int row)
{
    if (row < 0) {
        m_list->clearSelection();
        m_list->setCurrentIndex(QModelIndex());
        return;
    }
    m_list->setCurrentIndex(m_shown->index(row, 0));
}

bool SystemPickerPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // The list moves its current row; the search field keeps the focus.
            QKeyEvent forwarded(key->type(), key->key(), key->modifiers());
            // The event is delivered before sendEvent() returns, so a local object is enough.
            QApplication::sendEvent(m_list, &forwarded);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            chooseIndex(m_list->currentIndex());
            return true;
        case Qt::Key_Escape:
            hide();
            return true;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void SystemPickerPopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

void SystemPickerPopup::mousePressEvent(QMouseEvent* event)
{
    // A click on the button that opened the list only closes it, instead of closing and opening
    // it again.
    if (m_anchor && !rect().contains(event->position().toPoint())
        && QRect(m_anchor->mapToGlobal(QPoint(0, 0)), m_anchor->size()).contains(event->globalPosition().toPoint()))
        setAttribute(Qt::WA_NoMouseReplay);
    // The base handler closes a popup on a press outside it, so the attribute above must be set
    // first.
    QFrame::mousePressEvent(event);
}

void SystemPickerPopup::hideEvent(QHideEvent* event)
{
    // The list is made afresh for every opening; nothing of it is kept in between.
    m_names->setStringList({});
    m_coordinates.clear();
    QFrame::hideEvent(event);
}

} // namespace kelvara
