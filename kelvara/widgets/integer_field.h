// A text field for one integer, written and read in the current locale's integer format.
#pragma once

#include <QLineEdit>
#include <QString>

namespace kelvara {

// The field keeps the last valid integer. Text that does not read as an integer of the field's
// range leaves the value as it was and is marked; when editing ends the field shows the kept value
// again. A value set by the program is kept even outside the range, like a loaded record's.
class IntegerField : public QLineEdit {
    Q_OBJECT

public:
    IntegerField(QString placeholder, qint64 minimum, qint64 maximum, QWidget* parent = nullptr);

    qint64 value() const { return m_value; }
    // Shows the value in the locale's format, unless the user is typing text that reads as it;
    // emits nothing.
    void setValue(qint64 value);

    qint64 minimum() const { return m_minimum; }
    qint64 maximum() const { return m_maximum; }
    // True when the text reads as the kept value (false while typed text is rejected).
    bool showsValue() const { return m_showsValue; }

signals:
    // When typed text gives another valid value.
    void valueChanged(qint64 value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onTextEdited(const QString& text);
    void showValue();
    void setShowsValue(bool showsValue);

    qint64 m_minimum;
    qint64 m_maximum;
    qint64 m_value = 0;
    bool m_showsValue = true;
};

// The range of the column and row fields: wide enough for every real sector, narrow enough that a
// typo cannot send the map tracing borders for seconds.
inline constexpr qint64 kCoordinateFieldMinimum = -9999;
inline constexpr qint64 kCoordinateFieldMaximum = 9999;

} // namespace kelvara
