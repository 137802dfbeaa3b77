// The pop-up menu with which the rutter editor chooses a rutter's owner.
#pragma once

#include <QComboBox>
#include <QPointer>

namespace kelvara {

// As wide as its longest faction name where the form has room; where it has not, the chosen name
// is cut at its end with "…", never in its middle. Its list shows the names as a menu of record
// names does: cut with "…" to a bounded width, whole in their tooltips, the list no wider than
// the picker or that width.
class FactionPicker : public QComboBox {
    Q_OBJECT

public:
    explicit FactionPicker(QWidget* parent = nullptr);

    // The chosen entry's text as painted.
    QString shownText() const;

    // As wide as the longest name, but never wider than the screen.
    QSize sizeHint() const override;
    // Narrower than the longest name: a narrow form cuts the name rather than grow.
    QSize minimumSizeHint() const override;

    void showPopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The room the longest entry asks for, before the style adds its frame and arrow: measured
    // once per change of the entries, font or style.
    QSize contentsHint() const;
    QSize styledHint(QSize contents) const;
    void forgetHint() const;

    mutable QSize m_contentsHint;
    mutable QPointer<QAbstractItemModel> m_measuredModel;
};

} // namespace kelvara
