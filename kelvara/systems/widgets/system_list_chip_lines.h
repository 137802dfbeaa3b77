// The chip lines of the system list's rows, measured and shaped once for the paints that follow.
#pragma once

#include "model/one_line_text.h"
#include "systems/widgets/system_list_row_style.h"
#include "widgets/chip_geometry.h"
#include "widgets/chip_row.h"
#include "widgets/elided_text.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QStaticText>
#include <QString>
#include <QStringList>

#include <vector>

namespace kelvara {

// What a chip of a row shows.
struct SystemListChipLook {
    QString symbol;
    QString text;
    QColor fill;
    QColor textColor;
    // The tooltip of a chip that has one of its own: a faction's name.
    QString toolTip;
};

// A chip's text on one line (its marks as withMarkRunsCut draws them), its width with padding and
// symbol, and the text laid out for drawing.
struct SystemListShapedChip {
    QString whole;
    int width = 0;
    QStaticText laidOut;
};

// Chip lines measured and laid out in the caption font, kept by their chips' texts: a line painted
// again, as each scroll step paints the rows it shows, is neither measured nor shaped again. A
// changed text is another line; a change of font forgets them all.
class SystemListChipLines {
public:
    struct Line {
        std::vector<SystemListShapedChip> chips;
        QList<int> widths;
        // The width of the first chip cut to "…".
        int narrowest = 0;
        // How the line fits, by the room it was given.
        QHash<int, ChipLineFit> fits;
    };

    // The line of these chips, measured the first time it is asked for. Valid until the next call.
    Line& line(const std::vector<SystemListChipLook>& chips, const QFont& font)
    {
        forgetUnless(font);
        // Each chip's symbol and text, each its own element: no text can run into the next.
        QStringList key;
        key.reserve(qsizetype(2 * chips.size()));
        for (const SystemListChipLook& chip : chips)
            key << chip.symbol << chip.text;
        auto found = m_lines.find(key);
        if (found != m_lines.end())
            return *found;
        // A bound on the memory kept: the lines on screen come back soon enough.
        if (m_lines.size() >= 4096)
            m_lines.clear();
        const QFontMetrics metrics(font);
        Line made;
        for (const SystemListChipLook& chip : chips) {
            SystemListShapedChip shaped;
            shaped.whole = withMarkRunsCut(oneLineText(chip.text));
            shaped.width = chipWidth(metrics, !chip.symbol.isEmpty(), shaped.whole, systemlistrow::kChipPadding);
            // Laid out by its first paint: a chip too wide for its row is drawn cut, and a text
            // wider than any screen is never laid out whole.
            shaped.laidOut.setTextFormat(Qt::PlainText);
            shaped.laidOut.setText(shaped.whole);
            made.widths << shaped.width;
            made.chips.push_back(std::move(shaped));
        }
        if (!chips.empty())
            made.narrowest = chipWidth(metrics, !chips.front().symbol.isEmpty(), QStringLiteral("…"),
                                       systemlistrow::kChipPadding);
        return *m_lines.insert(key, std::move(made));
    }

    // How the line fits in `room`.
    ChipLineFit fit(Line& line, int room)
    {
        auto found = line.fits.constFind(room);
        if (found == line.fits.constEnd())
            found = line.fits.insert(room, fitChipLine(line.widths, systemlistrow::kChipSpacing, room, line.narrowest,
                                                       [this](int n) { return countWidth(n); }));
        return *found;
    }

    // The width of the chip that counts `counted` chips left out.
    int countWidth(int counted)
    {
        auto found = m_countWidths.constFind(counted);
        if (found == m_countWidths.constEnd())
            found = m_countWidths.insert(
                counted, chipWidth(QFontMetrics(m_font), false, chipCountText(counted), systemlistrow::kChipPadding));
        return *found;
    }

    void forgetUnless(const QFont& font)
    {
        if (font == m_font)
            return;
        m_font = font;
        m_lines.clear();
        m_countWidths.clear();
    }

private:
    QFont m_font;
    QHash<QStringList, Line> m_lines;
    QHash<int, int> m_countWidths;
};

} // namespace kelvara
