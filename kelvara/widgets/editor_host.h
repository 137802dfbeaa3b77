// A holder of one editor that makes the editor afresh only when the record it edits changes.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace kelvara {

// The key is "new" for an editor that creates a record, or the edited record's identifier text.
// Showing another key discards the old editor and its unsaved values; showing the same key again
// keeps the editor as it is.
class EditorHost : public QWidget {
    Q_OBJECT

public:
    explicit EditorHost(QWidget* parent = nullptr);

    void show(const QString& key, const std::function<QWidget*()>& makeEditor);
    QWidget* editor() const { return m_editor; }
    QString key() const { return m_key; }

    using QWidget::show;

private:
    QString m_key;
    QPointer<QWidget> m_editor;
};

} // namespace kelvara
