#include "systems/widgets/system_list_row_delegate.h"

#include "model/one_line_text.h"
#include "model/zozuvuzez_universe.h"
#include "systems/system_list_model.h"
#include "systems/widgets/summary_text_styles.h"
#include "widgets/chip_row.h"
#include "widgets/display_color.h"
#include "widgets/faction_category_symbol.h"
#include "widgets/form_kit.h"
#include "widgets/named_color.h"
#include "widgets/readable_text_color.h"
#include "widgets/symbol_icon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSet>
#include <QStaticText>
#include <QStyle>
#include <QTextLayout>
#include <QGuiApplication>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <array>
#include <memory>

namespace kelvara {

namespace {

constexpr int kItemSpacing = 2;
constexpr int kRowMargin = 2;
constexpr int kNameGap = 8;
constexpr int kProfileGap = 6;
constexpr int kChipSpacing = 5;
constexpr int kSectionSpacing = 5;
constexpr QMargins kChipPadding{5, 3, 5, 3};
constexpr int kSymbolGap = 3;
constexpr qreal kChipRadius = 5;
// Where a row's layout starts in its item's rectangle; as much space is kept on its right.
constexpr QPoint kRowOrigin{6, 0};

// The width a row's columns have in its item's rectangle.
int rowWidth(const QStyleOptionViewItem& option)
{
    return option.rect.width() - 2 * kRowOrigin.x();
}

struct RowFonts {
    QFont body;
    QFont bold;
    QFont callout;
    QFont caption;
    QFont monospaced;
    QFont monospacedCallout;
    QFont monospacedCaption;

    explicit RowFonts(const QFont& base)
        : body(base), bold(summarystyle::bold(base)), callout(summarystyle::subheadline(base)),
          caption(summarystyle::caption(base)), monospaced(summarystyle::monospaced(base)),
          monospacedCallout(summarystyle::monospacedSubheadline(base)),
          monospacedCaption(summarystyle::caption(summarystyle::monospaced(base)))
    {
    }
};

using ShownText = SystemListRowDelegate::ShownText;

// A chip's text on one line, its width with padding and symbol, and the text laid out for drawing.
struct ShapedChip {
    QString whole;
    int width = 0;
    QStaticText laidOut;
};

// Text wrapped at the width as a row shows notes: at word boundaries, and anywhere in a word
// wider than the width, so that nothing is cut at the row's edge; line breaks start new lines and
// tabs are spaces. Lines sit on whole pixels with the font's leading between them, as
// QFontMetrics::boundingRect places them.
struct WrappedText {
    std::shared_ptr<QTextLayout> layout;
    int height = 0;
};

WrappedText wrappedText(const QString& text, const QFont& font, int width)
{
    QString shown = text;
    for (QChar& c : shown) {
        if (c == u'\n')
            c = QChar::LineSeparator;
        else if (c == u'\r' || c == u'\t')
            c = u' ';
    }
    auto layout = std::make_shared<QTextLayout>(shown, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(QGuiApplication::layoutDirection());
    layout->setTextOption(option);
    layout->setCacheEnabled(true);
    const qreal leading = QFontMetricsF(font).leading();
    qreal y = -leading;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(std::max(0, width));
        y = std::ceil(y + leading);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout->endLayout();
    return WrappedText{std::move(layout), text.isEmpty() ? QFontMetrics(font).height() : int(std::ceil(y))};
}

// One-line texts of rows as shaped before, by their font, text and width: the shown text (cut to
// "…" where it is wider) laid out for drawing, the width of a whole text, the height of a wrapped
// one. A changed text is another entry; entries of fonts no longer used are forgotten.
class TextCache {
    // A text in one of the fonts kept, at a width (0 for none).
    struct Key {
        qsizetype font = 0;
        int width = 0;
        QString text;

        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) { return qHashMulti(seed, key.font, key.width, key.text); }
    };

    struct SymbolKey {
        QString name;
        QRgb color = 0;
        int side = 0;
        qreal ratio = 1;

        friend bool operator==(const SymbolKey&, const SymbolKey&) = default;
        friend size_t qHash(const SymbolKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.name, key.color, key.side, key.ratio);
        }
    };

public:
    struct Line {
        QString shown;
        QStaticText laidOut;
    };

    const Line& line(const QString& whole, const QFont& font, int width)
    {
        const Key key = keyOf(font, width, whole);
        auto found = m_lines.constFind(key);
        if (found != m_lines.constEnd())
            return *found;
        if (m_lines.size() >= 20000)
            m_lines.clear();
        Line made;
        made.shown = QFontMetrics(font).elidedText(whole, Qt::ElideRight, width);
        made.laidOut.setTextFormat(Qt::PlainText);
        made.laidOut.setText(made.shown);
        made.laidOut.prepare(QTransform(), font);
        return *m_lines.insert(key, std::move(made));
    }

    // A chip's symbol as drawn in the colour at the side and device pixel ratio: symbols are
    // paths cut from paths, dear to draw again at each paint.
    const QPixmap& symbol(const QString& name, const QColor& color, int side, qreal ratio)
    {
        const SymbolKey key{name, color.rgba(), side, ratio};
        auto found = m_symbols.constFind(key);
        if (found != m_symbols.constEnd())
            return *found;
        if (m_symbols.size() >= 1024)
            m_symbols.clear();
        QPixmap drawn(QSize(side, side) * ratio);
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        {
            QPainter painter(&drawn);
            symbolIcon(name, color).paint(&painter, QRect(0, 0, side, side));
        }
        return *m_symbols.insert(key, drawn);
    }

    int advance(const QString& whole, const QFont& font)
    {
        return cachedNumber(m_advances, keyOf(font, 0, whole),
                            [&] { return QFontMetrics(font).horizontalAdvance(whole); });
    }

    const WrappedText& wrapped(const QString& text, const QFont& font, int width)
    {
        const Key key = keyOf(font, width, text);
        auto found = m_wrapped.constFind(key);
        if (found != m_wrapped.constEnd())
            return *found;
        // Only the rows on screen are painted: a few thousand notes hold them many times over.
        if (m_wrapped.size() >= 4096)
            m_wrapped.clear();
        return *m_wrapped.insert(key, wrappedText(text, font, width));
    }

private:
    template <typename Measure>
    int cachedNumber(QHash<Key, int>& numbers, const Key& key, Measure measure)
    {
        auto found = numbers.constFind(key);
        if (found != numbers.constEnd())
            return *found;
        if (numbers.size() >= 20000)
            numbers.clear();
        return *numbers.insert(key, measure());
    }

    Key keyOf(const QFont& font, int width, const QString& text)
    {
        qsizetype slot = m_fonts.indexOf(font);
        if (slot < 0) {
            if (m_fonts.size() >= 32) {
                m_fonts.clear();
                m_lines.clear();
                m_advances.clear();
                m_wrapped.clear();
            }
            slot = m_fonts.size();
            m_fonts.append(font);
        }
        return Key{slot, width, text};
    }

    QList<QFont> m_fonts;
    QHash<Key, Line> m_lines;
    QHash<Key, int> m_advances;
    QHash<Key, WrappedText> m_wrapped;
    QHash<SymbolKey, QPixmap> m_symbols;
};

// Draws, or only measures, the items of a row from top to bottom; lists what it shows when asked.
// Texts are shaped through `texts` when given, so that texts drawn before are not shaped again.
class RowPainter {
public:
    RowPainter(const QPalette& palette, QPainter* painter, std::vector<ShownText>* shown = nullptr,
               TextCache* texts = nullptr)
        : m_palette(palette), m_painter(painter), m_shown(shown), m_texts(texts)
    {
    }

    QColor primary() const { return m_palette.color(QPalette::Text); }
    QColor secondary() const { return secondaryTextColor(m_palette); }

    // One line of text, ending in "…" where it is wider than the width; returns its height.
    int line(const QString& text, const QFont& font, const QColor& color, QPoint at, int width) const
    {
        const QFontMetrics metrics(font);
        if ((m_painter || m_shown) && width > 0) {
            const QString whole = oneLineText(text);
            const TextCache::Line* cached = m_texts ? &m_texts->line(whole, font, width) : nullptr;
            const QString shown = cached ? cached->shown : metrics.elidedText(whole, Qt::ElideRight, width);
            const QRect area(at, QSize(width, metrics.height()));
            if (m_painter) {
                m_painter->setFont(font);
                m_painter->setPen(color);
                if (cached)
                    m_painter->drawStaticText(at, cached->laidOut);
                else
                    m_painter->drawText(area, Qt::AlignLeft | Qt::AlignTop, shown);
            }
            if (m_shown && !whole.isEmpty())
                m_shown->push_back(ShownText{area, shown, shown == whole ? QString() : whole});
        }
        return metrics.height();
    }

    // Text that wraps at the width (notes); returns its height. Only the lines in the painter's
    // clip are drawn, however long the text.
    int wrapped(const QString& text, const QFont& font, const QColor& color, QPoint at, int width) const
    {
        const WrappedText made = m_texts ? WrappedText() : wrappedText(text, font, width);
        const WrappedText& laidOut = m_texts ? m_texts->wrapped(text, font, width) : made;
        if (m_painter) {
            m_painter->setFont(font);
            m_painter->setPen(color);
            const QRectF area(at, QSizeF(width, laidOut.height));
            const QRectF shown = m_painter->hasClipping() ? m_painter->clipBoundingRect().intersected(area) : area;
            if (!shown.isEmpty())
                laidOut.layout->draw(m_painter, at, {}, shown);
        }
        return laidOut.height;
    }

    // A text, then a gap, then a second text on the same line; returns the line's height.
    int pair(const QString& first, const QFont& firstFont, const QColor& firstColor, int gap,
             const QString& second, const QFont& secondFont, const QColor& secondColor, QPoint at, int width) const
    {
        // A pixel of slack keeps rounding on the painter's device from eliding a text that fits.
        const QString whole = oneLineText(first);
        const int advance = m_texts ? m_texts->advance(whole, firstFont) : QFontMetrics(firstFont).horizontalAdvance(whole);
        const int firstWidth = std::min(advance + 1, width);
        int height = line(first, firstFont, firstColor, at, firstWidth);
        if (!second.isNull())
            height = std::max(height, line(second, secondFont, secondColor, at + QPoint(firstWidth + gap, 0),
                                           width - firstWidth - gap));
        return height;
    }

    // One chip: an optional symbol and a text on a rounded rectangle, its own width or narrower
    // with its text ending in "…"; returns its size. Its tooltip, when it has one, is `toolTip`,
    // or else the whole text when it is cut. `shaped`, when given, holds the chip's width and its
    // text as measured and laid out before in the same font.
    QSize chip(const QString& symbol, const QString& chipText, const QColor& fill, const QColor& textColor,
               const QFont& font, QPoint at, int narrowedTo = -1, const QString& toolTip = QString(),
               const ShapedChip* shaped = nullptr) const
    {
        const QString whole = shaped ? shaped->whole : oneLineText(chipText);
        const QFontMetrics metrics(font);
        const int side = metrics.height();
        QSize size(shaped ? shaped->width : chipWidth(symbol, whole, metrics),
                   side + kChipPadding.top() + kChipPadding.bottom());
        QString text = whole;
        const bool cut = narrowedTo >= 0 && narrowedTo < size.width();
        if (cut) {
            const int textRoom = narrowedTo - (size.width() - metrics.horizontalAdvance(whole));
            text = metrics.elidedText(whole, Qt::ElideRight, std::max(0, textRoom));
            size.setWidth(narrowedTo);
        }
        if (m_shown)
            m_shown->push_back(ShownText{QRect(at, size), text,
                                         !toolTip.isEmpty() ? toolTip : text == whole ? QString() : whole, true});
        if (m_painter) {
            m_painter->save();
            m_painter->setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(at, size), kChipRadius, kChipRadius);
            m_painter->fillPath(shape, fill);
            int x = at.x() + kChipPadding.left();
            const int y = at.y() + kChipPadding.top();
            if (!symbol.isEmpty()) {
                const QRect symbolArea(x, y, side, side);
                if (m_texts)
                    m_painter->drawPixmap(symbolArea, m_texts->symbol(symbol, textColor, side,
                                                                      m_painter->device()->devicePixelRatioF()));
                else
                    symbolIcon(symbol, textColor).paint(m_painter, symbolArea);
                x += side + kSymbolGap;
            }
            m_painter->setFont(font);
            m_painter->setPen(textColor);
            if (shaped && !cut)
                m_painter->drawStaticText(QPoint(x, y), shaped->laidOut);
            else
                m_painter->drawText(QRect(x, y, size.width(), side), Qt::AlignLeft | Qt::AlignTop, text);
            m_painter->restore();
        }
        return size;
    }

    // A chip's own width: its padding, its symbol when it has one, and its one-line text.
    static int chipWidth(const QString& symbol, const QString& whole, const QFontMetrics& metrics)
    {
        int content = symbol.isEmpty() ? 0 : metrics.height();
        if (!whole.isEmpty())
            content += (content > 0 ? kSymbolGap : 0) + metrics.horizontalAdvance(whole);
        return content + kChipPadding.left() + kChipPadding.right();
    }

private:
    const QPalette& m_palette;
    QPainter* m_painter;
    std::vector<ShownText>* m_shown;
    TextCache* m_texts;
};

struct ChipLook {
    QString symbol;
    QString text;
    QColor fill;
    QColor textColor;
    // The tooltip of a chip that has one of its own: a faction's name.
    QString toolTip;
};

// Chip lines measured and laid out in the caption font, kept by their chips' texts: a line painted
// again, as each scroll step paints the rows it shows, is neither measured nor shaped again. A
// changed text is another line; a change of font forgets them all.
class ChipLineCache {
public:
    struct Line {
        std::vector<ShapedChip> chips;
        QList<int> widths;
        // The width of the first chip cut to "…".
        int narrowest = 0;
        // How the line fits, by the room it was given.
        QHash<int, ChipLineFit> fits;
    };

    // The line of these chips, measured the first time it is asked for. Valid until the next call.
    Line& line(const std::vector<ChipLook>& chips, const QFont& font)
    {
        forgetUnless(font);
        // Each chip's symbol and text, each its own element: no text can run into the next.
        QStringList key;
        key.reserve(qsizetype(2 * chips.size()));
        for (const ChipLook& chip : chips)
            key << chip.symbol << chip.text;
        auto found = m_lines.find(key);
        if (found != m_lines.end())
            return *found;
        // A bound on the memory kept: the lines on screen come back soon enough.
        if (m_lines.size() >= 4096)
            m_lines.clear();
        const QFontMetrics metrics(font);
        Line made;
        for (const ChipLook& chip : chips) {
            ShapedChip shaped;
            shaped.whole = oneLineText(chip.text);
            shaped.width = RowPainter::chipWidth(chip.symbol, shaped.whole, metrics);
            shaped.laidOut.setTextFormat(Qt::PlainText);
            shaped.laidOut.setText(shaped.whole);
            shaped.laidOut.prepare(QTransform(), font);
            made.widths << shaped.width;
            made.chips.push_back(std::move(shaped));
        }
        if (!chips.empty())
            made.narrowest = RowPainter::chipWidth(chips.front().symbol, QStringLiteral("…"), metrics);
        return *m_lines.insert(key, std::move(made));
    }

    // How the line fits in `room`.
    ChipLineFit fit(Line& line, int room)
    {
        auto found = line.fits.constFind(room);
        if (found == line.fits.constEnd())
            found = line.fits.insert(
                room, fitChipLine(line.widths, kChipSpacing, room, line.narrowest, [this](int n) { return countWidth(n); }));
        return *found;
    }

    // The width of the chip that counts `counted` chips left out.
    int countWidth(int counted)
    {
        auto found = m_countWidths.constFind(counted);
        if (found == m_countWidths.constEnd())
            found = m_countWidths.insert(
                counted, RowPainter::chipWidth(QString(), chipCountText(counted), QFontMetrics(m_font)));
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

// The width a line of chips of these widths takes when all of them show.
int chipLineWidth(const QList<int>& widths)
{
    int width = 0;
    for (int chip : widths)
        width += chip + kChipSpacing;
    return std::max(0, width - kChipSpacing);
}

int headingWidth(const QString& heading, const RowFonts& fonts)
{
    return QFontMetrics(fonts.monospacedCaption).horizontalAdvance(heading);
}

// A caption heading above one row of chips, 5 points apart, as many as the width holds: the rest
// are counted by a last chip in the world-tag colours, whose tooltip lists every chip.
QSize chipSection(const RowPainter& rows, const QString& heading, const std::vector<ChipLook>& chips,
                  const RowFonts& fonts, QPoint at, int width, ChipLineCache& cache)
{
    const int headingHeight = rows.line(heading, fonts.monospacedCaption, rows.primary(), at, width);
    const QPoint chipsAt = at + QPoint(0, headingHeight + kSectionSpacing);
    const QColor countFill = namedColor(NamedColor::worldTag);
    const QColor countText = namedColor(NamedColor::smallTitle);
    ChipLineCache::Line& line = cache.line(chips, fonts.caption);
    const ChipLineFit fit = cache.fit(line, width);
    int x = 0;
    int chipHeight = 0;
    for (int i = 0; i < fit.shown; ++i) {
        const ChipLook& chip = chips[size_t(i)];
        const QSize size = rows.chip(chip.symbol, chip.text, chip.fill, chip.textColor, fonts.caption,
                                     chipsAt + QPoint(x, 0), i == 0 ? fit.firstWidth : -1, chip.toolTip,
                                     &line.chips[size_t(i)]);
        x += size.width() + kChipSpacing;
        chipHeight = std::max(chipHeight, size.height());
    }
    if (fit.counted > 0) {
        // The count's tooltip names every chip of the line; made only for a line that has a count.
        QStringList descriptions;
        for (const ChipLook& chip : chips)
            descriptions << (chip.toolTip.isEmpty() ? oneLineText(chip.text) : chip.toolTip);
        const QSize size = rows.chip(QString(), chipCountText(fit.counted), countFill, countText, fonts.caption,
                                     chipsAt + QPoint(x, 0), -1, chipListText(descriptions));
        x += size.width() + kChipSpacing;
        chipHeight = std::max(chipHeight, size.height());
    }
    return QSize(std::max(0, x - kChipSpacing), headingHeight + kSectionSpacing + chipHeight);
}

std::vector<ChipLook> tagChips(const QStringList& tagNames)
{
    std::vector<ChipLook> chips;
    for (const QString& tag : tagNames)
        chips.push_back(ChipLook{QString(), tag, namedColor(NamedColor::worldTag), namedColor(NamedColor::smallTitle), QString()});
    return chips;
}

std::vector<ChipLook> factionChips(const std::vector<Faction>& factions)
{
    std::vector<ChipLook> chips;
    for (const Faction& faction : factions) {
        const QColor fill = displayColor(color(faction.color));
        chips.push_back(ChipLook{factionCategorySymbol(faction.category), faction.shortName, fill,
                                 readableTextColor(fill), oneLineText(faction.name)});
    }
    return chips;
}

} // namespace

class SystemListRowDelegate::ChipLines : public ChipLineCache, public TextCache {};

SystemListRowDelegate::SystemListRowDelegate(SystemListModel& model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model), m_factionCodes(factionCodes(model.universe())),
      m_chipLines(std::make_shared<ChipLines>())
{
    connect(&m_model, &SystemListModel::recordsChanged, this, &SystemListRowDelegate::followRecords);
    connect(&m_model, &SystemListModel::factionsChanged, this, &SystemListRowDelegate::followFactions);
}

SystemListRowDelegate::FactionCodes SystemListRowDelegate::factionCodes(const ZozuvuzezUniverse& universe)
{
    FactionCodes codes;
    codes.reserve(universe.factions().size());
    for (const Faction& faction : universe.factions())
        codes.emplace_back(faction.id, faction.shortName);
    return codes;
}

void SystemListRowDelegate::followRecords(const CollectionChange& change)
{
    switch (change.kind) {
    case CollectionChange::Kind::reset:
        m_sizes.clear();
        return;
    case CollectionChange::Kind::inserted:
        for (int position : change.rows)
            if (size_t(position) <= m_sizes.size())
                m_sizes.insert(m_sizes.begin() + position, Measured{});
        break;
    case CollectionChange::Kind::replaced:
        for (int position : change.rows)
            if (size_t(position) < m_sizes.size())
                m_sizes[size_t(position)].stale = true;
        break;
    case CollectionChange::Kind::removed:
        eraseRows(m_sizes, change.rows);
        break;
    }
    // Sizes that were never measured, or out of step with the records, are measured anew.
    if (m_sizes.size() != m_model.universe().data().size())
        m_sizes.clear();
}

void SystemListRowDelegate::followFactions()
{
    FactionCodes codes = factionCodes(m_model.universe());
    if (codes == m_factionCodes)
        return;
    // A row measures the chips of the first faction with each identifier its main world names.
    const auto firstCodes = [](const FactionCodes& all) {
        QHash<QUuid, QString> first;
        for (const auto& [id, code] : all)
            if (!first.contains(id))
                first.insert(id, code);
        return first;
    };
    const QHash<QUuid, QString> before = firstCodes(m_factionCodes);
    const QHash<QUuid, QString> after = firstCodes(codes);
    QSet<QUuid> changed;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()) || after.value(it.key()) != it.value())
            changed.insert(it.key());
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            changed.insert(it.key());
    m_factionCodes = std::move(codes);
    ++m_factionsSeen;
    if (changed.isEmpty())
        return;
    const std::vector<HexData>& hexes = m_model.universe().data();
    for (size_t position = 0; position < m_sizes.size() && position < hexes.size(); ++position) {
        const WorldData* main = hexes[position].starSystem.mainWorld();
        if (main && std::ranges::any_of(main->factionIDs, [&](const QUuid& id) { return changed.contains(id); }))
            m_sizes[position].stale = true;
    }
}

SystemListRowDelegate::Columns SystemListRowDelegate::columns(const SystemListRowContent& content, const QFont& body,
                                                              int width, ChipLines* chipLines)
{
    ChipLines local;
    ChipLineCache& cache = chipLines ? *chipLines : local;
    const RowFonts fonts(body);
    cache.forgetUnless(fonts.caption);
    Columns columns{mainColumnWidth, tagColumnWidth, 0};
    int tagsLeast = headingWidth(QStringLiteral("World Tags"), fonts);
    if (!content.tagNames.isEmpty())
        tagsLeast = std::max(tagsLeast, cache.countWidth(int(content.tagNames.size())));
    tagsLeast = std::min(tagsLeast, tagColumnWidth);
    const int beforeTags = mainColumnWidth + mainColumnSpacing;
    if (content.factions.empty()) {
        columns.tags = std::clamp(width - beforeTags, tagsLeast, tagColumnWidth);
        return columns;
    }
    // Before the faction column gives way, the tag column keeps its first chip whole beside the
    // chip that counts the rest, as far as its own width holds them: many factions never leave the
    // tags a chip cut down to a letter.
    int tagsReadable = tagsLeast;
    if (!content.tagNames.isEmpty()) {
        QList<int> firstAndCount{cache.line(tagChips(content.tagNames), fonts.caption).widths.front()};
        if (content.tagNames.size() > 1)
            firstAndCount << cache.countWidth(int(content.tagNames.size()) - 1);
        tagsReadable = std::clamp(chipLineWidth(firstAndCount), tagsLeast, tagColumnWidth);
    }
    // The faction column is as wide as its chips, or its heading, where there is room.
    const int heading = headingWidth(QStringLiteral("Factions"), fonts);
    const int own = std::max(heading, chipLineWidth(cache.line(factionChips(content.factions), fonts.caption).widths));
    const int least = std::max(heading, std::min(own, cache.countWidth(int(content.factions.size()))));
    const int room = width - beforeTags - mainColumnSpacing;
    columns.tags = std::clamp(room - own, tagsReadable, tagColumnWidth);
    columns.factions = std::max(least, std::min(own, room - columns.tags));
    // Narrower still, the tag column gives way again, down to its heading or its count.
    if (columns.tags + columns.factions > room)
        columns.tags = std::max(tagsLeast, room - columns.factions);
    return columns;
}

QSize SystemListRowDelegate::layoutRow(const SystemListRowContent& content, bool rutterSection, const QFont& body,
                                       const QPalette& palette, QPainter* painter, QPoint origin, int width,
                                       std::vector<ShownText>* shown, ChipLines* chipLines)
{
    ChipLines local;
    ChipLines& cache = chipLines ? *chipLines : local;
    const Columns widths = columns(content, body, width, &cache);
    const RowFonts fonts(body);
    const RowPainter rows(palette, painter, shown, &cache);
    const QPoint top = origin + QPoint(0, kRowMargin);

    // The main column.
    int y = 0;
    auto next = [&y](int height) { y += height + kItemSpacing; };
    const int mainWidth = widths.main;
    next(rows.pair(content.addressText, fonts.monospaced, rows.secondary(), kNameGap, content.title, fonts.bold,
                   rows.primary(), top + QPoint(0, y), mainWidth));
    if (!content.notes.isEmpty())
        next(rows.wrapped(content.notes, fonts.caption, rows.secondary(), top + QPoint(0, y), mainWidth));
    next(rows.pair(content.mainWorldName, fonts.callout, rows.primary(), kProfileGap,
                   content.mainWorldProfile.value_or(QString()), fonts.monospacedCallout, rows.secondary(),
                   top + QPoint(0, y), mainWidth));
    if (!content.mainWorldNotes.isEmpty())
        next(rows.wrapped(content.mainWorldNotes, fonts.caption, rows.secondary(), top + QPoint(0, y), mainWidth));
    for (const NamedWorldLine& world : content.namedWorlds) {
        next(rows.pair(world.name, fonts.callout, rows.primary(), kProfileGap, world.profileLine,
                       fonts.monospacedCallout, rows.secondary(), top + QPoint(0, y), mainWidth));
        if (!world.notes.isEmpty())
            next(rows.wrapped(world.notes, fonts.caption, rows.secondary(), top + QPoint(0, y), mainWidth));
    }
    int mainHeight = y - kItemSpacing;

    // The tag column.
    const QPoint tagsAt = top + QPoint(widths.main + mainColumnSpacing, 0);
    int tagHeight;
    if (content.tagNames.isEmpty()) {
        tagHeight = rows.line(QStringLiteral("No World Tags selected"), fonts.caption, rows.primary(), tagsAt,
                              widths.tags);
    } else {
        tagHeight = chipSection(rows, QStringLiteral("World Tags"), tagChips(content.tagNames), fonts, tagsAt, widths.tags,
                                cache).height();
    }
    int rowWidth = widths.main + mainColumnSpacing + widths.tags;

    // The faction column, only for a main world with factions.
    int factionHeight = 0;
    if (!content.factions.empty()) {
        const QPoint factionsAt = top + QPoint(rowWidth + mainColumnSpacing, 0);
        const std::vector<ChipLook> chips = factionChips(content.factions);
        factionHeight = chipSection(rows, QStringLiteral("Factions"), chips, fonts, factionsAt, widths.factions, cache).height();
        const int columnWidth = widths.factions;
        rowWidth += mainColumnSpacing + columnWidth;
    }

    int height = std::max({mainHeight, tagHeight, factionHeight});

    // The rutters of the hex under the three columns.
    if (rutterSection) {
        std::vector<ChipLook> chips;
        for (const RutterDestination& destination : content.rutterDestinations) {
            const QColor fill = displayColor(color(destination.color));
            chips.push_back(ChipLook{QString(), destination.chipText(), fill, readableTextColor(fill), QString()});
        }
        // Without the destinations at hand (measuring), the section is as high as one chip row.
        if (chips.empty())
            chips.push_back(ChipLook{QString(), QStringLiteral(" "), QColor(), QColor(), QString()});
        const QSize section = chipSection(rows, content.rutterHeading, chips, fonts,
                                          top + QPoint(0, height + kItemSpacing), std::min(rowWidth, width), cache);
        height += kItemSpacing + section.height();
    }
    return QSize(rowWidth, height + 2 * kRowMargin);
}

struct SystemListRowDelegate::Metrics {
    explicit Metrics(const QFont& base) : body(base), fonts(base)
    {
        nameLine = std::max(QFontMetrics(fonts.monospaced).height(), QFontMetrics(fonts.bold).height());
        calloutLine = QFontMetrics(fonts.callout).height();
        worldLine = std::max(calloutLine, QFontMetrics(fonts.monospacedCallout).height());
        captionLine = QFontMetrics(fonts.caption).height();
        headingLine = QFontMetrics(fonts.monospacedCaption).height();
        symbolSide = captionLine;
        chipHeight = captionLine + kChipPadding.top() + kChipPadding.bottom();
        factionsHeading = QFontMetrics(fonts.monospacedCaption).horizontalAdvance(QStringLiteral("Factions"));
        const QFontMetricsF caption(fonts.caption);
        for (char16_t c = 0x20; c < 0x7f; ++c)
            asciiAdvance[c] = caption.horizontalAdvance(QChar(c));
    }

    // The height QFontMetrics::boundingRect gives the notes wrapped at the main column's width. Laying
    // text out is the dearest part of measuring a row, so plain ASCII notes whose every line is well
    // short of the width (the sum of its characters' advances at most nine tenths of it, which no
    // kerning undoes) count one line per line, and the height of that shape of lines is laid out
    // once; any other text is laid out.
    int wrappedHeight(const QString& text) const
    {
        // The shape: one bit per line, set for a line with text, below the number of lines.
        quint64 lines = 0;
        int count = 0;
        qreal line = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            if (u == u'\n') {
                lines |= quint64(line > 0) << count;
                ++count;
                line = 0;
            } else if (u >= 0x20 && u < 0x7f) {
                line += asciiAdvance[u];
                if (line > 0.9 * mainColumnWidth)
                    return laidOutHeight(text);
            } else {
                return laidOutHeight(text);
            }
        }
        lines |= quint64(line > 0) << count;
        ++count;
        if (count > 56)
            return laidOutHeight(text);
        const quint64 key = lines | quint64(count) << 56;
        auto found = shapeHeights.constFind(key);
        if (found == shapeHeights.constEnd()) {
            QStringList shape;
            for (int i = 0; i < count; ++i)
                shape << ((lines >> i) & 1 ? QStringLiteral("x") : QString());
            found = shapeHeights.insert(key, laidOutHeight(shape.join(QLatin1Char('\n'))));
        }
        return *found;
    }

    // The width of a chip's text; a universe has few faction codes, so each is measured once.
    int chipTextWidth(const QString& text) const
    {
        auto found = chipTextWidths.constFind(text);
        if (found == chipTextWidths.constEnd())
            found = chipTextWidths.insert(text, QFontMetrics(fonts.caption).horizontalAdvance(oneLineText(text)));
        return *found;
    }

    // The width of the chip of the first faction with the identifier, or -1 where there is none.
    // Worked out for all factions at once, again for each new `factionsSeen`.
    int factionChipWidth(const std::vector<Faction>& factions, int factionsSeen, const QUuid& id) const
    {
        if (factionChipsSeen != factionsSeen) {
            factionChipWidths.clear();
            factionChipWidths.reserve(qsizetype(factions.size()));
            for (const Faction& faction : factions)
                if (!factionChipWidths.contains(faction.id)) {
                    int content = symbolSide;
                    if (!faction.shortName.isEmpty())
                        content += kSymbolGap + chipTextWidth(faction.shortName);
                    factionChipWidths.insert(faction.id, content + kChipPadding.left() + kChipPadding.right());
                }
            factionChipsSeen = factionsSeen;
        }
        return factionChipWidths.value(id, -1);
    }

    int laidOutHeight(const QString& text) const { return wrappedText(text, fonts.caption, mainColumnWidth).height; }

    QFont body;
    RowFonts fonts;
    std::array<qreal, 0x7f> asciiAdvance{};
    mutable QHash<quint64, int> shapeHeights;
    mutable QHash<QString, int> chipTextWidths;
    mutable QHash<QUuid, int> factionChipWidths;
    // The factions the chip widths are of, as counted by the delegate; none yet.
    mutable int factionChipsSeen = -1;
    int nameLine = 0;
    int calloutLine = 0;
    int worldLine = 0;
    int captionLine = 0;
    int headingLine = 0;
    int chipHeight = 0;
    int symbolSide = 0;
    int factionsHeading = 0;
};

QSize SystemListRowDelegate::measureRow(const ZozuvuzezUniverse& universe, const HexData& hex, bool rutterSection,
                                        const QFont& body) const
{
    if (!m_metrics || m_metrics->body != body)
        m_metrics = std::make_shared<Metrics>(body);
    const Metrics& metrics = *m_metrics;
    auto wrapped = [&metrics](const QString& text) { return metrics.wrappedHeight(text); };

    const StarSystem& system = hex.starSystem;
    const WorldData* main = system.mainWorld();
    int mainHeight = metrics.nameLine;
    if (!hex.notes.isEmpty())
        mainHeight += kItemSpacing + wrapped(hex.notes);
    // Without a main world the line holds "—" alone, no profile in the monospaced face.
    mainHeight += kItemSpacing + (main ? metrics.worldLine : metrics.calloutLine);
    if (main && !main->notes.isEmpty())
        mainHeight += kItemSpacing + wrapped(main->notes);
    for (const WorldData* world : namedWorlds(system)) {
        mainHeight += kItemSpacing + metrics.worldLine;
        if (!world->notes.isEmpty())
            mainHeight += kItemSpacing + wrapped(world->notes);
    }

    const bool tags = main && !main->worldTags.empty();
    const int tagHeight = tags ? metrics.headingLine + kSectionSpacing + metrics.chipHeight : metrics.captionLine;

    int rowWidth = mainColumnWidth + mainColumnSpacing + tagColumnWidth;
    int factionHeight = 0;
    if (main) {
        int chipsWidth = 0;
        int count = 0;
        for (const QUuid& id : main->factionIDs) {
            const int chip = metrics.factionChipWidth(universe.factions(), m_factionsSeen, id);
            if (chip < 0)
                continue;
            chipsWidth += chip + kChipSpacing;
            ++count;
        }
        if (count > 0) {
            factionHeight = metrics.headingLine + kSectionSpacing + metrics.chipHeight;
            rowWidth += mainColumnSpacing + std::max(chipsWidth - kChipSpacing, metrics.factionsHeading);
        }
    }

    int height = std::max({mainHeight, tagHeight, factionHeight});
    if (rutterSection)
        height += kItemSpacing + metrics.headingLine + kSectionSpacing + metrics.chipHeight;
    return QSize(rowWidth, height + 2 * kRowMargin);
}

void SystemListRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &background, painter, widget);

    const HexData& hex = m_model.hex(index.row());
    const SystemListRowContent content = SystemListRowContent::of(m_model.universe(), hex, m_model.rutterIndex());
    QPalette palette = option.palette;
    if (option.state & QStyle::State_Selected) {
        palette.setColor(QPalette::Text, option.palette.color(QPalette::HighlightedText));
        palette.setColor(QPalette::PlaceholderText, option.palette.color(QPalette::HighlightedText));
    }
    painter->save();
    painter->setClipRect(option.rect);
    layoutRow(content, !content.rutterDestinations.empty(), option.font, palette, painter,
              option.rect.topLeft() + kRowOrigin, rowWidth(option), nullptr, m_chipLines.get());
    // A hairline between rows.
    painter->setPen(option.palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}

bool SystemListRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const HexData& hex = m_model.hex(index.row());
    const SystemListRowContent content = SystemListRowContent::of(m_model.universe(), hex, m_model.rutterIndex());
    std::vector<ShownText> shown;
    layoutRow(content, !content.rutterDestinations.empty(), option.font, option.palette, nullptr,
              option.rect.topLeft() + kRowOrigin, rowWidth(option), &shown, m_chipLines.get());
    for (const ShownText& text : shown)
        if (!text.toolTip.isEmpty() && text.area.contains(event->pos())) {
            QToolTip::showText(event->globalPos(), text.toolTip, view, text.area);
            return true;
        }
    QToolTip::hideText();
    return true;
}

QSize SystemListRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = measured(option, index.row());
    // The list lays its rows out in its width (it passes the width in the option): a row asks for
    // no more, its columns giving way instead, so that the list never scrolls sideways. Nor for
    // the room of a vertical scroll bar, which a long list shows only after its first layout: the
    // rows then fit beside it without being laid out again. The list makes its rows as wide as
    // its viewport all the same.
    if (option.rect.width() > 0) {
        if (m_scrollBarExtent < 0) {
            const QWidget* widget = option.widget;
            const QStyle* style = widget ? widget->style() : QApplication::style();
            m_scrollBarExtent = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
        }
        size.setWidth(std::min(size.width(), option.rect.width() - m_scrollBarExtent));
    }
    return size;
}

QSize SystemListRowDelegate::measured(const QStyleOptionViewItem& option, int row) const
{
    const ZozuvuzezUniverse& universe = m_model.universe();
    // Sizes measured with another font, or never, are measured anew.
    if (m_sizes.size() != universe.data().size() || (m_metrics && m_metrics->body != option.font))
        m_sizes.assign(universe.data().size(), Measured{});
    const int position = m_model.dataIndex(row);
    // A row whose record is being removed has none to measure.
    if (position < 0 || size_t(position) >= m_sizes.size())
        return QSize(0, 0);
    Measured& entry = m_sizes[size_t(position)];
    const bool rutters = m_model.hasRutters(row);
    if (entry.size.isValid() && !entry.stale && entry.rutters == rutters)
        return entry.size;
    const QSize size = measureRow(universe, m_model.hex(row), rutters, option.font) + QSize(2 * kRowOrigin.x(), 1);
    entry = Measured{size, rutters, false};
    return size;
}

bool SystemListRowDelegate::keepsSizes(const QStyleOptionViewItem& option, int first, int last) const
{
    if (m_sizes.size() != m_model.universe().data().size() || !m_metrics || m_metrics->body != option.font)
        return false;
    for (int row = first; row <= last; ++row) {
        const int position = m_model.dataIndex(row);
        if (position < 0 || size_t(position) >= m_sizes.size())
            return false;
        const Measured before = m_sizes[size_t(position)];
        if (!before.size.isValid())
            return false;
        if ((before.stale || before.rutters != m_model.hasRutters(row)) && measured(option, row) != before.size)
            return false;
    }
    return true;
}

} // namespace kelvara
