// An empty state: a large symbol, a title and one line of description, centred.
#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace kelvara {

// Shown where there is nothing to show yet: no selection, no records.
class EmptyState : public QWidget {
    Q_OBJECT

public:
    EmptyState(const QString& symbol, const QString& title, const QString& description,
               QWidget* parent = nullptr);

    QString symbol() const { return m_symbol; }
    QString title() const;
    QString description() const;

private:
    QString m_symbol;
    QLabel* m_title;
    QLabel* m_description;
};

} // namespace kelvara
