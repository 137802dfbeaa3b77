// A warning strip that stays in the main window while the universe's last save failed.
#pragma once

#include <QFrame>

class QLabel;

namespace kelvara {

class ZozuvuzezUniverse;

// Hidden until a save of the universe fails; then names the file and the reason until the next
// save that writes the file.
class SaveFailureBanner : public QFrame {
    Q_OBJECT

public:
    explicit SaveFailureBanner(ZozuvuzezUniverse& universe, QWidget* parent = nullptr);

    QString text() const;

    static QString warningText(const QString& universeName, const QString& filePath, const QString& reason);

private:
    QLabel* m_text;
};

} // namespace kelvara
