// The system list tool: a navigation stack whose root is the list of systems, with the detail of a
// chosen system above it and the editor of that system above the detail.
#pragma once

#include "model/hex_data.h"
#include "systems/widgets/system_editor_factory.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QToolButton;

namespace kelvara {

class ElidingLabel;
class OpenWindowAction;
class RandomSource;
class SystemListMemory;
class SystemListPage;
class ZozuvuzezUniverse;

// The bar above the pages shows the back button (below the root), the top page's window title
// and its toolbar. Escape and the platform's Back keys go back one page from the detail; on the
// editor, whose unsaved edits going back would drop, Escape only closes an open menu or popup (which
// takes the key before the view) and otherwise does nothing. The search text, order and subsector of
// the list live as long as this view.
class SystemListView : public QWidget {
    Q_OBJECT

public:
    // `openWindow` and `random` must outlive the view. The detail's "Edit" opens what `editor`
    // makes.
    SystemListView(ZozuvuzezUniverse& universe, OpenWindowAction& openWindow, RandomSource& random,
                   SystemEditorFactory editor, QWidget* parent = nullptr);
    // The list is made over what `memory` keeps of its universe, which must outlive the view; a
    // view made over the universe alone works everything out anew.
    SystemListView(SystemListMemory& memory, OpenWindowAction& openWindow, RandomSource& random,
                   SystemEditorFactory editor, QWidget* parent = nullptr);

    SystemListPage* listPage() const { return m_listPage; }
    // The number of pages on the stack, the list included.
    int depth() const;
    QWidget* currentPage() const;
    QToolButton* backButton() const { return m_back; }
    // The top page's whole title; the bar shows it cut with "…" when it has no room for it.
    QString title() const;
    ElidingLabel* titleLabel() const { return m_title; }

    // Pushes the detail of the record.
    void showDetail(const HexData& hex);
    // Pushes the editor of the record.
    void showEditor(const HexData& hex);
    // Pops the top page; nothing at the root.
    void goBack();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void push(QWidget* page, QWidget* toolbar);
    void updateBar();

    ZozuvuzezUniverse& m_universe;
    SystemListMemory* m_memory;
    SystemEditorFactory m_editor;
    QToolButton* m_back;
    ElidingLabel* m_title;
    QStackedWidget* m_toolbars;
    QStackedWidget* m_pages;
    SystemListPage* m_listPage;
    QPointer<QWidget> m_editorPage;
};

} // namespace kelvara
