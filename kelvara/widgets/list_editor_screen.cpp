#include "widgets/list_editor_screen.h"

#include "widgets/editor_host.h"
#include "widgets/empty_state.h"
#include "widgets/form_kit.h"
#include "widgets/list_editor_model.h"
#include "widgets/list_editor_row_delegate.h"
#include "widgets/symbol_icon.h"

#include <QContextMenuEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace kelvara {

namespace {

const QString kNewKey = QStringLiteral("new");

QColor destructiveColor()
{
    return QColor(0xd7, 0x30, 0x2a);
}

} // namespace

ListEditorScreen::ListEditorScreen(ListEditorSource* source, QWidget* parent)
    : QWidget(parent), m_source(source), m_model(new ListEditorModel(*source, this)), m_listColumn(new QWidget),
      m_sectionHeader(new QLabel), m_list(new QListView), m_detail(new QStackedLayout), m_host(new EditorHost)
{
    const ListEditorSource::Texts texts = m_source->texts();
    m_placeholder = new EmptyState(texts.placeholderSymbol, texts.placeholderTitle, texts.placeholderDescription);

    m_sectionHeader->setText(texts.sectionHeader);
    m_sectionHeader->setObjectName(QStringLiteral("sectionHeader"));
    QFont headerFont = m_sectionHeader->font();
    headerFont.setBold(true);
    headerFont.setPointSizeF(headerFont.pointSizeF() * 0.85);
    m_sectionHeader->setFont(headerFont);
    QPalette headerPalette = m_sectionHeader->palette();
    // On the list's background a label draws in the Text role.
    headerPalette.setColor(QPalette::WindowText, secondaryTextColor(headerPalette));
    headerPalette.setColor(QPalette::Text, secondaryTextColor(headerPalette));
    m_sectionHeader->setPalette(headerPalette);
    m_sectionHeader->setContentsMargins(10, 8, 10, 2);

    m_list->setModel(m_model);
    m_list->setItemDelegate(new ListEditorRowDelegate(*m_model, m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setFrameShape(QFrame::NoFrame);
    // Record rows share one height, the creation row has its own (see ListEditorRowDelegate).
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);

    m_listColumn->setFixedWidth(kListWidth);
    // The header and whatever stands above the list sit on the list's own background.
    m_listColumn->setBackgroundRole(QPalette::Base);
    m_listColumn->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(m_listColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_sectionHeader);
    column->addWidget(m_list, 1);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setFixedWidth(1);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::WindowText, dividerPalette.color(QPalette::Mid));
    divider->setPalette(dividerPalette);

    m_detail->addWidget(m_host);
    m_detail->addWidget(m_placeholder);
    auto* detail = new QWidget;
    detail->setLayout(m_detail);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_listColumn);
    layout->addWidget(divider);
    layout->addWidget(detail, 1);

    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ListEditorScreen::onListSelectionChanged);
    connect(m_model, &ListEditorModel::sourceAboutToBeFollowed, this, [this] { m_marking = true; });
    connect(m_model, &ListEditorModel::sourceFollowed, this, &ListEditorScreen::onSourceChanged);

    showSelection();
}

ListEditorScreen::~ListEditorScreen()
{
    // The editors and the list read the source: they go first. The list's filters go before it,
    // since its viewport reports its own deletion after the list has stopped being a scroll area.
    m_list->viewport()->removeEventFilter(this);
    m_list->removeEventFilter(this);
    delete m_list;
    m_list = nullptr;
    delete m_host;
    m_host = nullptr;
}

void ListEditorScreen::addAboveList(QWidget* widget)
{
    auto* column = static_cast<QVBoxLayout*>(m_listColumn->layout());
    column->insertWidget(column->indexOf(m_sectionHeader), widget);
}

QString ListEditorScreen::selectedKey() const
{
    switch (m_selection) {
    case Selection::none:
        return {};
    case Selection::existing:
        return m_source->key(m_selectedRecord);
    case Selection::newRecord:
        break;
    }
    return kNewKey;
}

QWidget* ListEditorScreen::editor() const
{
    return m_selection == Selection::none ? nullptr : m_host->editor();
}

void ListEditorScreen::selectNew()
{
    m_selection = Selection::newRecord;
    m_selectedRecord = QVariant();
    showSelection();
}

void ListEditorScreen::selectRecordAt(int position)
{
    if (position < 0 || position >= m_source->count())
        return;
    m_selection = Selection::existing;
    m_selectedRecord = m_source->record(position);
    showSelection();
}

void ListEditorScreen::clearSelection()
{
    m_selection = Selection::none;
    m_selectedRecord = QVariant();
    showSelection();
}

void ListEditorScreen::deleteRecord(const QVariant& record)
{
    m_source->deleteRecord(record);
    selectNew();
}

void ListEditorScreen::deleteRows(const QList<int>& positions)
{
    m_source->deleteRows(positions);
    selectNew();
}

void ListEditorScreen::showSelection()
{
    if (m_selection == Selection::none) {
        // The editor goes with the selection; a later selection makes a fresh one.
        m_host->show(QString(), {});
        m_detail->setCurrentWidget(m_placeholder);
    } else {
        const QVariant record = m_selectedRecord;
        m_host->show(selectedKey(), [this, record] { return m_source->makeEditor(record); });
        m_detail->setCurrentWidget(m_host);
    }
    markSelectedRow();
}

void ListEditorScreen::markSelectedRow()
{
    int row = -1;
    if (m_selection == Selection::newRecord) {
        row = m_model->creationRow();
    } else if (m_selection == Selection::existing) {
        for (int position = 0; position < m_source->count(); ++position) {
            if (m_source->lists(position, m_selectedRecord)) {
                row = position;
                break;
            }
        }
    }
    m_marking = true;
    QItemSelectionModel* selection = m_list->selectionModel();
    if (row >= 0) {
        const QModelIndex index = m_model->index(row);
        // A screen opens at the top of its list: the row marked before the list is first shown
        // (the creation row, below every record) is not scrolled into view when it shows.
        const bool autoScroll = m_list->hasAutoScroll();
        m_list->setAutoScroll(autoScroll && m_list->isVisible());
        selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        m_list->setAutoScroll(autoScroll);
    } else {
        selection->clearSelection();
    }
    m_marking = false;
}

void ListEditorScreen::onSourceChanged()
{
    m_sectionHeader->setText(m_source->texts().sectionHeader);
    // The rows that came and went are placed now, as a reset placed them, not at the next turn of
    // the event loop: what is shown or grabbed before then is the new list.
    m_list->doItemsLayout();
    markSelectedRow();
}

void ListEditorScreen::onListSelectionChanged()
{
    if (m_marking)
        return;
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        clearSelection();
        return;
    }
    const int row = selected.first().row();
    switch (m_model->kind(row)) {
    case ListEditorModel::RowKind::record:
        selectRecordAt(m_model->recordPosition(row));
        break;
    case ListEditorModel::RowKind::creation:
        selectNew();
        break;
    case ListEditorModel::RowKind::emptyList:
        markSelectedRow();
        break;
    }
}

QMenu* ListEditorScreen::makeRowMenu(int row)
{
    if (row < 0 || row >= m_model->rowCount() || m_model->kind(row) != ListEditorModel::RowKind::record)
        return nullptr;
    // The copy of the record as the row shows it when the menu opens.
    const QVariant record = m_source->record(m_model->recordPosition(row));
    auto* menu = new QMenu(this);
    QAction* remove = menu->addAction(symbolIcon(QStringLiteral("trash"), destructiveColor()), QStringLiteral("Delete"));
    remove->setObjectName(QStringLiteral("deleteRow"));
    connect(remove, &QAction::triggered, this, [this, record] { deleteRecord(record); });
    return menu;
}

bool ListEditorScreen::eventFilter(QObject* watched, QEvent* event)
{
    // A right click only opens the menu of the row under the pointer: were the list to select that
    // row first, the open editor and its unsaved edits would give way to the row's editor even when
    // the menu is then closed without a choice.
    if (m_list && watched == m_list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
                return true;
            break;
        default:
            break;
        }
    }
    // A click reaches the viewport; the menu key reaches the list, which has the focus.
    if (m_list && (watched == m_list->viewport() || watched == m_list) && event->type() == QEvent::ContextMenu) {
        auto* contextEvent = static_cast<QContextMenuEvent*>(event);
        QModelIndex index = m_list->indexAt(contextEvent->pos());
        // The menu key opens the menu of the current row.
        if (contextEvent->reason() == QContextMenuEvent::Keyboard)
            index = m_list->currentIndex();
        std::unique_ptr<QMenu> menu(index.isValid() ? makeRowMenu(index.row()) : nullptr);
        if (menu) {
            const QPoint at = contextEvent->reason() == QContextMenuEvent::Keyboard
                                  ? m_list->viewport()->mapToGlobal(m_list->visualRect(index).center())
                                  : contextEvent->globalPos();
            menu->exec(at);
        }
        return true;
    }
    if (m_list && watched == m_list && event->type() == QEvent::KeyPress && m_deleteKeyEnabled) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            QList<int> positions;
            for (const QModelIndex& index : m_list->selectionModel()->selectedIndexes()) {
                if (m_model->kind(index.row()) == ListEditorModel::RowKind::record)
                    positions << m_model->recordPosition(index.row());
            }
            if (!positions.isEmpty())
                deleteRows(positions);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kelvara
