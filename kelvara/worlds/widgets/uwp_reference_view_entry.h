// One collapsible entry of the world-profile reference: a title that opens and closes its rows.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace kelvara {

// Starts closed. The rows are made the first time the entry opens, and made again by rebuild()
// when what they show has changed.
class UWPReferenceViewEntry : public QWidget {
    Q_OBJECT

public:
    UWPReferenceViewEntry(const QString& title, std::function<QWidget*()> makeBody,
                          QWidget* parent = nullptr);

    QString title() const;
    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The rows; none until the entry has been opened once.
    QWidget* body() const { return m_body; }
    // Makes the rows anew if they exist; a closed entry that never opened stays as it is.
    void rebuild();
    QToolButton* toggle() const { return m_toggle; }

private:
    void showBody(bool expanded);

    QToolButton* m_toggle;
    QVBoxLayout* m_layout;
    std::function<QWidget*()> m_makeBody;
    QWidget* m_body = nullptr;
    bool m_expanded = false;
};

} // namespace kelvara
