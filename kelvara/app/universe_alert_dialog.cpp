#include "app/universe_alert_dialog.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// What a window manager's title bar takes beside the title: the window's icon, its buttons
// (close, and often minimize and maximize) and the bar's margins.
constexpr int kTitleBarAllowance = 160;

} // namespace

UniverseAlertDialog::UniverseAlertDialog(const Setup& setup, QWidget* parent)
    : QDialog(parent), m_titleLabel(new QLabel(setup.title)), m_messageLabel(new QLabel(setup.message)),
      m_confirmRole(setup.confirmRole)
{
    setWindowTitle(setup.title);
    setModal(true);
    // The message may name a universe, whose name is the user's text, not markup.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setTextFormat(Qt::PlainText);

    QFont titleFont = m_titleLabel->font();
    titleFont.setBold(true);
    m_titleLabel->setFont(titleFont);
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setVisible(!setup.message.isEmpty());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_messageLabel);

    if (setup.hasNameField) {
        m_nameField = new QLineEdit;
        m_nameField->setPlaceholderText(QStringLiteral("Name"));
        m_nameField->setAccessibleName(QStringLiteral("Name"));
        m_nameField->setMinimumWidth(240);
        layout->addWidget(m_nameField);
    }

    auto* buttons = new QDialogButtonBox;
    // In the dialog before any button becomes its default: a default chosen outside the dialog
    // is not known to it, and the dialog would pick one of its own when it shows.
    layout->addWidget(buttons);
    m_cancelButton = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    m_confirmButton = buttons->addButton(setup.confirmText, setup.confirmRole);
    // Return confirms a name; it never deletes. The Delete button takes no Return even when it
    // has the focus (Space still presses it), and the focus starts on Cancel.
    const bool destructive = setup.confirmRole == QDialogButtonBox::DestructiveRole;
    if (destructive) {
        QPalette warning = m_confirmButton->palette();
        warning.setColor(QPalette::ButtonText, QColor(0xc0, 0x1c, 0x28));
        m_confirmButton->setPalette(warning);
        m_confirmButton->setAutoDefault(false);
        m_cancelButton->setDefault(true);
        m_cancelButton->setFocus();
    } else {
        m_confirmButton->setDefault(true);
        if (m_nameField)
            m_nameField->setFocus();
    }

    // Wide enough for the window manager to show the whole title, which title bars draw in bold.
    QFont titleBarFont = font();
    titleBarFont.setBold(true);
    setMinimumWidth(QFontMetrics(titleBarFont).horizontalAdvance(setup.title) + kTitleBarAllowance);

    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_confirmButton, &QPushButton::clicked, this, [this] {
        emit confirmed();
        accept();
    });
}

QString UniverseAlertDialog::message() const
{
    return m_messageLabel->text();
}

bool UniverseAlertDialog::hasMessage() const
{
    return !m_messageLabel->text().isEmpty();
}

void UniverseAlertDialog::setMessage(const QString& message)
{
    m_messageLabel->setText(message);
    m_messageLabel->setVisible(!message.isEmpty());
}

} // namespace kelvara
