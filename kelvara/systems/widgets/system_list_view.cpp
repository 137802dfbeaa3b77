/*
 * Keeps the pages in one stack and their toolbars in another, under a bar with the back button,
 * the title and the current toolbar. The constructor pushes the list as the root; a hex chosen
 * there pushes its detail, and the detail's edit request pushes what the editor factory makes.
 * push() and goBack() change both stacks together, so that an index means the same page in each,
 * and then call updateBar(), which reads what has become current.
 */
#include "systems/widgets/system_list_view.h"

#include "systems/widgets/system_detail_view.h"
#include "systems/widgets/system_list_memory.h"
#include "systems/widgets/system_list_page.h"
#include "widgets/eliding_label.h"
#include "widgets/symbol_icon.h"

#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace kelvara {

namespace {

// The width of the detail's column.
constexpr int kDetailWidth = 500;

} // namespace

// The other constructor only borrows the memory it is given; this one makes it a child afterwards,
// so who owns m_memory depends on the constructor used.
SystemListView::SystemListView(ZozuvuzezUniverse& universe, OpenWindowAction& openWindow, RandomSource& random,
                               SystemEditorFactory editor, QWidget* parent)
    : SystemListView(*new SystemListMemory(universe), openWindow, random, std::move(editor), parent)
{
    // The memory made for this view alone goes with it, after the list.
    m_memory->setParent(this);
}

SystemListView::SystemListView(SystemListMemory& memory, OpenWindowAction& openWindow, RandomSource& random,
                               SystemEditorFactory editor, QWidget* parent)
    : QWidget(parent), m_universe(memory.universe()), m_memory(&memory), m_editor(std::move(editor)),
      m_back(new QToolButton), m_title(new ElidingLabel), m_toolbars(new QStackedWidget),
      m_pages(new QStackedWidget), m_listPage(new SystemListPage(memory, openWindow, random))
{
    setObjectName(QStringLiteral("systemListView"));
    m_back->setObjectName(QStringLiteral("backButton"));
    m_back->setIcon(symbolIcon(QStringLiteral("chevron.backward")));
    m_back->setText(QStringLiteral("Back"));
    m_back->setAccessibleName(QStringLiteral("Back"));
    m_back->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_back->setAutoRaise(true);
    connect(m_back, &QToolButton::clicked, this, &SystemListView::goBack);

    m_title->setObjectName(QStringLiteral("navigationTitle"));
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
    titleFont.setBold(true);
    m_title->setFont(titleFont);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    bar->addWidget(m_back);
    // A long title gives way to the page's toolbar and ends in "…"; it never widens the column.
    bar->addWidget(m_title);
    bar->addSpacing(12);
    bar->addWidget(m_toolbars, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_pages, 1);

    connect(m_listPage, &SystemListPage::hexChosen, this, &SystemListView::showDetail);
    // Comes last: push() runs updateBar(), which needs the bar's widgets and a current page to
    // take the title from.
    push(m_listPage, m_listPage->toolbar());
}

void SystemListView::keyPressEvent(QKeyEvent* event)
{
    // Pages leave these keys to the stack.
    const bool escape = event->key() == Qt::Key_Escape;
    if (escape && m_editorPage && currentPage() == m_editorPage) {
        event->accept();
        return;
    }
    if (depth() > 1 && (escape || event->matches(QKeySequence::Back))) {
        goBack();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

int SystemListView::depth() const
{
    return m_pages->count();
}

QWidget* SystemListView::currentPage() const
{
    return m_pages->currentWidget();
}

QString SystemListView::title() const
{
    return m_title->fullText();
}

void SystemListView::showDetail(const HexData& hex)
{
    auto* detail = new SystemDetailView(m_universe, hex, kDetailWidth);
    connect(detail, &SystemDetailView::editRequested, this, &SystemListView::showEditor);
    auto* toolbar = new QWidget;
    auto* layout = new QHBoxLayout(toolbar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    // Adding the button to this layout makes it a child of the toolbar, so it is deleted with the
    // toolbar and not with the detail.
    layout->addWidget(detail->editButton());
    push(detail, toolbar);
}

void SystemListView::showEditor(const HexData& hex)
{
    // The editor may close itself only while it is the top page.
    auto editorPage = std::make_shared<QPointer<QWidget>>();
    // The factory needs this callback before the editor exists, hence the shared pointer, filled
    // once the factory has returned. Called before that, or again after the editor was popped, it
    // does nothing.
    auto dismiss = [this, editorPage] {
        if (*editorPage && currentPage() == *editorPage)
            goBack();
    };
    QWidget* editor = m_editor(m_universe, hex, dismiss);
    *editorPage = editor;
    m_editorPage = editor;
    push(editor, nullptr);
}

void SystemListView::goBack()
{
    if (m_pages->count() <= 1)
        return;
    QWidget* page = m_pages->widget(m_pages->count() - 1);
    QWidget* toolbar = m_toolbars->widget(m_toolbars->count() - 1);
    // Taking out the last page makes the one before it current: of 3 pages, index 2 goes and index
    // 1 shows. The page stays a child of the stack until it is deleted, so it is hidden below.
    m_pages->removeWidget(page);
    m_toolbars->removeWidget(toolbar);
    page->removeEventFilter(this);
    page->hide();
    // Deleted later because the call can come from the page itself, as through the editor's
    // dismiss callback.
    page->deleteLater();
    toolbar->deleteLater();
    updateBar();
    if (m_pages->count() == 1)
        m_listPage->listView()->setFocus();
    else
        m_pages->currentWidget()->setFocus();
}

// Follows the title of the top page; a title changed on a lower page is read when goBack()
// uncovers it.
bool SystemListView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::WindowTitleChange && watched == m_pages->currentWidget())
        updateBar();
    return QWidget::eventFilter(watched, event);
}

void SystemListView::push(QWidget* page, QWidget* toolbar)
{
    // A page without a toolbar gets an empty one, since goBack() removes the last widget of each
    // stack and would otherwise take a lower page's toolbar.
    if (!toolbar)
        toolbar = new QWidget;
    m_pages->addWidget(page);
    m_toolbars->addWidget(toolbar);
    m_pages->setCurrentWidget(page);
    m_toolbars->setCurrentWidget(toolbar);
    page->installEventFilter(this);
    updateBar();
    page->setFocus();
}

void SystemListView::updateBar()
{
    m_back->setVisible(m_pages->count() > 1);
    m_title->setFullText(m_pages->currentWidget()->windowTitle());
    // The bar asks for the width of the toolbar it shows, not of the widest one below it (the
    // list's search field), so that the title has the room the shown toolbar leaves it.
    for (int i = 0; i < m_toolbars->count(); ++i) {
        // QStackedWidget asks for its widest widget but counts an Ignored one as 0 wide: with
        // toolbars of 300 and 60 and the second shown, it asks for 60. The policy stays on the
        // toolbar, so one shown again must get Preferred back.
        QWidget* toolbar = m_toolbars->widget(i);
        QSizePolicy policy = toolbar->sizePolicy();
        policy.setHorizontalPolicy(toolbar == m_toolbars->currentWidget() ? QSizePolicy::Preferred
                                                                          : QSizePolicy::Ignored);
        toolbar->setSizePolicy(policy);
    }
}

} // namespace kelvara
