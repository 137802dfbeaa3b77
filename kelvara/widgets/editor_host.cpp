#include "widgets/editor_host.h"

#include <QVBoxLayout>

namespace kelvara {

EditorHost::EditorHost(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void EditorHost::show(const QString& key, const std::function<QWidget*()>& makeEditor)
{
    if (m_editor && key == m_key)
        return;
    if (m_editor) {
        // The old editor may be the sender of the signal that led here: it goes once control
        // has returned to the event loop.
        m_editor->hide();
        layout()->removeWidget(m_editor);
        m_editor->deleteLater();
    }
    m_key = key;
    m_editor = makeEditor ? makeEditor() : nullptr;
    if (m_editor) {
        m_editor->setParent(this);
        layout()->addWidget(m_editor);
        m_editor->show();
    }
}

} // namespace kelvara
