#include "factions/widgets/faction_picker.h"

#include "widgets/elided_text.h"
#include "widgets/record_name_delegate.h"
#include "widgets/system_menu_button.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>
#include <QScreen>
#include <QStyleOptionComboBox>

#include <QtMath>

#include <algorithm>

namespace kelvara {

namespace {

// The width of `text`'s ink, as QComboBox measures its entries; a text far longer than any screen
// is wide is measured by its beginning alone, which then lies beyond any screen.
int boundedInkWidth(const QFontMetrics& metrics, const QString& text)
{
    constexpr qsizetype kMeasuredWhole = 4000;
    constexpr int kWiderThanAnyScreen = 1 << 14;
    if (text.size() > kMeasuredWhole) {
        const qsizetype cut = text.at(kMeasuredWhole - 1).isHighSurrogate() ? kMeasuredWhole - 1 : kMeasuredWhole;
        const int beginning = metrics.boundingRect(text.left(cut)).width();
        if (beginning >= kWiderThanAnyScreen)
            return beginning;
    }
    return metrics.boundingRect(text).width();
}

} // namespace

FactionPicker::FactionPicker(QWidget* parent) : QComboBox(parent)
{
    // Sized to its contents by its own measure (contentsHint); QComboBox's own adjusting to its
    // contents measures every name whole, and resizes the box to its hint a moment after a change,
    // past the width its layout gave it.
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    setItemDelegate(new RecordNameDelegate(view()));
}

QString FactionPicker::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return elidedComboText(*this, option);
}

void FactionPicker::forgetHint() const
{
    m_contentsHint = QSize();
}

QSize FactionPicker::contentsHint() const
{
    if (m_measuredModel != model()) {
        if (m_measuredModel)
            disconnect(m_measuredModel, nullptr, this, nullptr);
        m_measuredModel = model();
        m_contentsHint = QSize();
        if (QAbstractItemModel* entries = model()) {
            const auto forget = [this] {
                forgetHint();
                const_cast<FactionPicker*>(this)->updateGeometry();
            };
            connect(entries, &QAbstractItemModel::rowsInserted, this, forget);
            connect(entries, &QAbstractItemModel::rowsRemoved, this, forget);
            connect(entries, &QAbstractItemModel::dataChanged, this, forget);
            connect(entries, &QAbstractItemModel::modelReset, this, forget);
            connect(entries, &QAbstractItemModel::layoutChanged, this, forget);
        }
    }
    if (m_contentsHint.isValid())
        return m_contentsHint;

    // As QComboBox sizes a box adjusted to its contents, each entry measured by its beginning
    // alone where that is wider than any screen: a name of any length costs no more than one that
    // fills the screen.
    const QFontMetrics& metrics = fontMetrics();
    const QSize icons = iconSize();
    bool hasIcon = false;
    int width = 0;
    if (count() == 0)
        width = 7 * metrics.horizontalAdvance(u'x');
    for (int i = 0; i < count(); ++i) {
        const int text = boundedInkWidth(metrics, withMarkRunsCut(itemText(i)));
        if (!itemIcon(i).isNull()) {
            hasIcon = true;
            width = std::max(width, text + icons.width() + 4);
        } else {
            width = std::max(width, text);
        }
    }
    if (minimumContentsLength() > 0)
        width = std::max(width, minimumContentsLength() * metrics.horizontalAdvance(u'X')
                                    + (hasIcon ? icons.width() + 4 : 0));
    if (!placeholderText().isEmpty())
        width = std::max(width, boundedInkWidth(metrics, placeholderText()));
    int height = std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2;
    if (hasIcon)
        height = std::max(height, icons.height() + 2);
    m_contentsHint = QSize(width, height);
    return m_contentsHint;
}

QSize FactionPicker::styledHint(QSize contents) const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

QSize FactionPicker::sizeHint() const
{
    // A name wider than the screen is shown cut in any case; a picker as wide as a whole
    // 100,000-character name took a fifth of a second to paint.
    QSize whole = styledHint(contentsHint());
    if (const QScreen* shown = screen())
        whole.setWidth(std::min(whole.width(), shown->availableGeometry().width()));
    return whole;
}

QSize FactionPicker::minimumSizeHint() const
{
    constexpr int kNarrowest = 120;
    const QSize whole = styledHint(contentsHint());
    return {std::min(whole.width(), kNarrowest), whole.height()};
}

void FactionPicker::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        forgetHint();
        updateGeometry();
    }
    QComboBox::changeEvent(event);
}

void FactionPicker::showPopup()
{
    // The list takes the width of its widest whole name unless its frame holds it to the width
    // its rows ask for, which the delegate bounds.
    QAbstractItemView* list = view();
    int rows = list->sizeHintForColumn(modelColumn());
    rows += 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width();
    if (QWidget* frame = list->parentWidget()) {
        const QMargins margins = frame->contentsMargins();
        frame->setMaximumWidth(std::max(width(), rows + margins.left() + margins.right()));
    }
    QComboBox::showPopup();
}

void FactionPicker::paintEvent(QPaintEvent*)
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    paintElidedComboBox(*this, option);
}

} // namespace kelvara
