// A warning strip across the top of the main window, shown while a problem lasts.
#pragma once

#include <QFrame>

class QLabel;

namespace kelvara {

// Hidden until given a warning; stays, without blocking anything, until cleared.
class WarningBanner : public QFrame {
    Q_OBJECT

public:
    explicit WarningBanner(QWidget* parent = nullptr);

    void showWarning(const QString& text);
    void clear();
    QString text() const;

private:
    QLabel* m_text;
};

} // namespace kelvara
