// A small edit button that shows only a pencil and opens a menu of choices or toggles.
#pragma once

#include <QList>
#include <QString>
#include <QToolButton>
#include <QVariant>

class QMenu;

namespace kelvara {

class PencilMenuButton : public QToolButton {
    Q_OBJECT

public:
    struct Choice {
        QString text;
        QVariant value;
    };

    explicit PencilMenuButton(QWidget* parent = nullptr);

    // Exclusive entries: the one whose value equals `current` is checked (none when no value
    // does); choosing one emits `chosen`. The title names the menu (tooltip and accessible name).
    void setChoices(const QString& title, const QList<Choice>& choices, const QVariant& current);
    // Entries that switch on and off each by itself; choosing one emits `toggled` with its value.
    void setToggles(const QList<Choice>& choices, const QList<QVariant>& checkedValues);

    // The value of the checked exclusive entry, or an invalid value.
    QVariant current() const;

signals:
    void chosen(const QVariant& value);
    void toggled(const QVariant& value);

private:
    QMenu* freshMenu();

    QMenu* m_menu = nullptr;
};

} // namespace kelvara
