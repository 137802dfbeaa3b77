// One line of chips in the width it is given: chips that don't fit are counted, never dropped
// without a sign.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace kelvara {

class Chip;

// How many chips of a line show in a width. When they don't all fit, the first `shown` chips are
// followed by a count chip ("+3") for the rest. A first chip too wide to show whole beside the
// count, or alone, is narrowed to `firstWidth` and its text ends in "…".
struct ChipLineFit {
    int shown = 0;
    // The first chip's width; narrower than asked when it is cut.
    int firstWidth = 0;
    // The number of chips left out, counted by the last chip; 0 when every chip shows.
    int counted = 0;

    bool operator==(const ChipLineFit&) const = default;
};

// `widths` are the chips' own widths, `countWidth` the width of the count chip for a number of
// chips. A chip narrower than `narrowest` would show no letter, so the count stands alone then.
ChipLineFit fitChipLine(const QList<int>& widths, int spacing, int room, int narrowest,
                        const std::function<int(int counted)>& countWidth);

// The text of the chip that counts `counted` chips left out: "+3".
QString chipCountText(int counted);
// The count chip's tooltip: what every chip of the line stands for, one a line.
QString chipListText(const QStringList& descriptions);

// The chips, `spacing` apart from the left, as many as the width holds: the rest are hidden and
// counted by a last chip in the world-tag colours, whose tooltip lists every chip. The row is as
// high as its tallest chip and asks for the width of all of them.
class ChipRow : public QWidget {
    Q_OBJECT

public:
    explicit ChipRow(int spacing, QWidget* parent = nullptr);

    // Replaces the chips; the row owns them.
    void setChips(const QList<Chip*>& chips);
    QList<Chip*> chips() const { return m_chips; }
    // The chip that counts the hidden ones; hidden while every chip shows.
    Chip* countChip() const { return m_count; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeChips();

    int m_spacing;
    QList<Chip*> m_chips;
    Chip* m_count;
};

} // namespace kelvara
