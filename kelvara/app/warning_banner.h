// A warning strip across the top of the main window, shown while a problem lasts.
#pragma once

#include <QFrame>

class QLabel;
class QToolButton;

namespace kelvara {

// Hidden until given a warning; stays, without blocking anything, until cleared or, when it is
// dismissible, until the user closes it.
class WarningBanner : public QFrame {
    Q_OBJECT

public:
    enum class Dismissal { byOwner, byUser };

    explicit WarningBanner(Dismissal dismissal, QWidget* parent = nullptr);

    void showWarning(const QString& text);
    void clear();
    QString text() const;
    // Null when only the owner clears the warning.
    QToolButton* closeButton() const { return m_close; }

private:
    QLabel* m_text;
    QToolButton* m_close = nullptr;
};

} // namespace kelvara
