#include "widgets/integer_field.h"

#include <QKeyEvent>
#include <QLocale>

#include <utility>

namespace kelvara {

IntegerField::IntegerField(QString placeholder, qint64 minimum, qint64 maximum, QWidget* parent)
    : QLineEdit(parent), m_minimum(std::min(minimum, maximum)), m_maximum(std::max(minimum, maximum))
{
    setPlaceholderText(placeholder);
    setAccessibleName(placeholder);
    connect(this, &QLineEdit::textEdited, this, &IntegerField::onTextEdited);
    connect(this, &QLineEdit::editingFinished, this, &IntegerField::showValue);
    showValue();
}

void IntegerField::setValue(qint64 value)
{
    m_value = value;
    // A host that hands the typed value straight back must not reformat the text under the cursor.
    bool ok = false;
    if (hasFocus() && QLocale().toLongLong(text().trimmed(), &ok) == value && ok) {
        setShowsValue(true);
        return;
    }
    showValue();
}

void IntegerField::onTextEdited(const QString& text)
{
    bool ok = false;
    const qint64 parsed = QLocale().toLongLong(text.trimmed(), &ok);
    if (!ok || parsed < m_minimum || parsed > m_maximum) {
        setShowsValue(false);
        return;
    }
    setShowsValue(true);
    if (parsed == m_value)
        return;
    m_value = parsed;
    emit valueChanged(m_value);
}

void IntegerField::keyPressEvent(QKeyEvent* event)
{
    // Escape gives up rejected text; with nothing to give up it goes on to the window.
    if (event->key() == Qt::Key_Escape && text() != QLocale().toString(m_value)) {
        showValue();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void IntegerField::showValue()
{
    const QString shown = QLocale().toString(m_value);
    if (text() != shown)
        setText(shown);
    setShowsValue(true);
}

void IntegerField::setShowsValue(bool showsValue)
{
    if (m_showsValue == showsValue)
        return;
    m_showsValue = showsValue;
    // An empty palette inherits every colour again; a rejected text is drawn in red.
    QPalette marked;
    if (!showsValue)
        marked.setColor(QPalette::Text, QColor(0xc0, 0x1c, 0x28));
    setPalette(marked);
}

} // namespace kelvara
