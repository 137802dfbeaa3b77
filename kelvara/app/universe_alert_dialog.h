// A small alert of the universe menu: a title, an optional message and name field, Cancel and one
// confirming button.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvara {

// Opened with open(), so the event loop keeps running. The confirming button emits confirmed()
// before the dialog closes; Cancel and Escape close it without.
class UniverseAlertDialog : public QDialog {
    Q_OBJECT

public:
    struct Setup {
        QString title;
        // Empty: no message line.
        QString message;
        bool hasNameField = false;
        QString confirmText;
        // AcceptRole for a plain button, DestructiveRole for one that destroys.
        QDialogButtonBox::ButtonRole confirmRole = QDialogButtonBox::AcceptRole;
    };

    explicit UniverseAlertDialog(const Setup& setup, QWidget* parent = nullptr);

    QString title() const { return windowTitle(); }
    QString message() const;
    bool hasMessage() const;
    void setMessage(const QString& message);
    // Null without a name field.
    QLineEdit* nameField() const { return m_nameField; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QPushButton* confirmButton() const { return m_confirmButton; }
    QDialogButtonBox::ButtonRole confirmRole() const { return m_confirmRole; }

signals:
    void confirmed();

private:
    QLabel* m_titleLabel;
    QLabel* m_messageLabel;
    QLineEdit* m_nameField = nullptr;
    QPushButton* m_cancelButton;
    QPushButton* m_confirmButton;
    QDialogButtonBox::ButtonRole m_confirmRole;
};

} // namespace kelvara
