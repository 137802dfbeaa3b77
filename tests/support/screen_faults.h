// What a window shows that doesn't fit, found by walking its widgets, whatever the screen: sideways
// scrolling, one-line texts and buttons cut without "…", chips cut or left out without a chip that
// counts them, item-view rows that reach past their list's edge, and widgets that leave the widget
// holding them; and, for a window that shows records' texts, those texts read as rich text, menus
// and tooltips wider than the screen, and cut rows with no tooltip; and any text shown, outside the
// fields that edit it, with a pile of combining marks longer than the program draws on one
// character. Each fault is one line naming the widget and its text.
#pragma once

#include "widgets/chip.h"
#include "widgets/elided_text.h"
#include "worlds/widgets/chip_strip.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPaintEngine>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kelvara::test {

// The widget's class, object name and accessible name.
inline std::string widgetName(const QWidget* widget)
{
    std::ostringstream text;
    text << widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        text << " \"" << widget->objectName().toStdString() << '"';
    if (!widget->accessibleName().isEmpty())
        text << " (" << widget->accessibleName().toStdString() << ')';
    return text.str();
}

inline std::string quoted(const QString& text)
{
    return '"' + text.toStdString() + '"';
}

namespace screen_faults_detail {

inline bool isScrollAreaViewport(const QWidget* widget)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget ? widget->parentWidget() : nullptr);
    return area && area->viewport() == widget;
}

// The number a chip that counts the chips left out stands for ("+3"); 0 for any other chip.
inline int countedBy(const QString& chipText)
{
    static const QRegularExpression count(QStringLiteral("^\\+(\\d+)$"));
    const QRegularExpressionMatch match = count.match(chipText);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

inline const QString& ellipsis()
{
    static const QString mark = QStringLiteral("…");
    return mark;
}

// What a text cut to "…" keeps of the whole text: the text before the mark, without the joiners and
// direction marks that shaping puts next to it.
inline QString elidedPrefix(const QString& shown)
{
    QString prefix = shown.chopped(ellipsis().size());
    while (!prefix.isEmpty() && prefix.back().category() == QChar::Other_Format)
        prefix.chop(1);
    return prefix;
}

// A text without the places to break and the marks that a tooltip of it may add.
inline QString withoutBreaks(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace() && c.category() != QChar::Other_Format)
            kept += c;
    return kept;
}

// Whether `toolTip` gives the whole text that `shown` cuts to "…": as plain text or escaped, and,
// for a text too long for any tooltip, as far as the tooltip goes before its own "…".
inline bool holdsWholeText(const QString& toolTip, const QString& shown)
{
    QString whole = toolTip;
    if (Qt::mightBeRichText(whole)) {
        QTextDocument document;
        document.setHtml(whole);
        whole = document.toPlainText();
    }
    whole = withoutBreaks(whole);
    const QString prefix = withoutBreaks(elidedPrefix(shown));
    if (whole.startsWith(prefix))
        return true;
    return whole.endsWith(ellipsis()) && whole.size() > 1 && prefix.startsWith(whole.chopped(ellipsis().size()));
}

// Whether a shown text holds a pile of combining marks on one character longer than the program
// draws (kDrawnMarkRun): shaping it whole costs a frame's work many times over.
inline bool holdsMarkPile(const QString& text)
{
    return withMarkRunsCut(text).size() != text.size();
}

inline std::string markPileFault(const std::string& where)
{
    return where + " shows a pile of more than " + std::to_string(kDrawnMarkRun) +
           " combining marks on one character";
}

inline bool isRichText(const QLabel& label)
{
    return label.textFormat() == Qt::RichText ||
           (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
}

// The width a label's text needs on one line, rich text included.
inline int textWidth(const QLabel& label)
{
    if (isRichText(label)) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        document.setDocumentMargin(0);
        document.setHtml(label.text());
        return int(std::ceil(document.idealWidth()));
    }
    int widest = 0;
    for (const QString& line : label.text().split(QLatin1Char('\n')))
        widest = std::max(widest, label.fontMetrics().horizontalAdvance(line));
    return widest;
}

// The room a label has for its text.
inline int textRoom(const QLabel& label)
{
    int room = label.contentsRect().width() - 2 * label.margin();
    if (label.indent() > 0)
        room -= label.indent();
    else if (label.indent() < 0 && label.frameWidth() > 0)
        room -= label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    return room;
}

inline QString plainText(const QLabel& label)
{
    if (isRichText(label)) {
        QTextDocument document;
        document.setHtml(label.text());
        return document.toPlainText();
    }
    return label.text();
}

// Gives a test the protected item options of any view, and the size of a list's content.
struct ViewOptions : QAbstractItemView {
    using QAbstractItemView::initViewItemOption;
};
struct ListContents : QListView {
    using QListView::contentsSize;
};

// The rect a view paints a row in: a list from top to bottom paints no row wider than its content
// or its viewport, whichever is wider.
inline QRect paintedRect(QAbstractItemView& view, const QModelIndex& index)
{
    QRect rect = view.visualRect(index);
    if (auto* list = qobject_cast<QListView*>(&view); list && list->flow() == QListView::TopToBottom) {
        const QSize contents = (list->*(&ListContents::contentsSize))();
        const int widest = std::max(list->viewport()->width(), contents.width()) - 2 * list->spacing();
        rect.setWidth(std::min(rect.width(), widest));
    }
    return rect;
}

// The columns of the image, as painted by a delegate, that hold any ink: the first and last, or
// an empty pair.
inline std::pair<int, int> inkedColumns(const QImage& image, int from, int to)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = std::max(0, from); x < std::min(image.width(), to); ++x) {
            if (qAlpha(line[x]) != 0) {
                first = first < 0 ? x : std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}


// A picture that keeps only the texts drawn on it, each run of text as the painter hands it on.
class DrawnTexts : public QPaintDevice {
public:
    QStringList texts;

    QPaintEngine* paintEngine() const override { return &m_engine; }

protected:
    int metric(PaintDeviceMetric asked) const override
    {
        switch (asked) {
        case PdmWidth:
        case PdmHeight:
            return 4000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return int(QGuiApplication::primaryScreen()->logicalDotsPerInch());
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    struct Engine : QPaintEngine {
        explicit Engine(QStringList& kept) : QPaintEngine(AllFeatures), texts(kept) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawRects(const QRect*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawLines(const QLine*, int) override {}
        void drawEllipse(const QRectF&) override {}
        void drawEllipse(const QRect&) override {}
        void drawPoints(const QPointF*, int) override {}
        void drawPoints(const QPoint*, int) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts.push_back(item.text()); }
        Type type() const override { return User; }
        QStringList& texts;
    };
    mutable Engine m_engine{texts};
};

// The texts that the view's delegate draws for the row at `index`, in the row's rect.
inline QStringList textsDrawn(QAbstractItemView& view, const QModelIndex& index)
{
    QStyleOptionViewItem option;
    (view.*(&ViewOptions::initViewItemOption))(&option);
    QRect rect = view.visualRect(index);
    if (rect.isEmpty())
        rect = QRect(QPoint(0, 0), view.itemDelegateForIndex(index)->sizeHint(option, index));
    option.rect = QRect(QPoint(0, 0), rect.size());
    DrawnTexts picture;
    {
        QPainter painter(&picture);
        view.itemDelegateForIndex(index)->paint(&painter, option, index);
    }
    return picture.texts;
}

// The rows of a list or tree, those of its branches too, as far as a window shows them, each as
// its delegate draws it: a pile of combining marks drawn in one of them.
inline std::vector<std::string> pilesInRows(QAbstractItemView& view)
{
    std::vector<std::string> found;
    const QAbstractItemModel& model = *view.model();
    int rows = 0;
    const std::function<void(const QModelIndex&)> walk = [&](const QModelIndex& parent) {
        for (int row = 0; row < model.rowCount(parent) && rows < 200; ++row, ++rows) {
            for (int column = 0; column < model.columnCount(parent); ++column) {
                for (const QString& drawn : textsDrawn(view, model.index(row, column, parent)))
                    if (holdsMarkPile(drawn))
                        found.push_back(markPileFault(widgetName(&view) + ", row " + std::to_string(row) + " column " +
                                                      std::to_string(column) + " " + quoted(drawn.left(40))));
            }
            walk(model.index(row, 0, parent));
        }
    };
    walk(view.rootIndex());
    return found;
}

} // namespace screen_faults_detail

// Sideways scrolling: a horizontal scroll bar on show, a scroll area whose content is wider than
// it with no bar to reach the rest, or one left scrolled sideways. A chip strip, which scrolls its
// one line of chips sideways by design, is left out.
inline std::vector<std::string> sidewaysScrolling(const QWidget& window)
{
    std::vector<std::string> found;
    for (const QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        if (!area->isVisible() || qobject_cast<const ChipStrip*>(area))
            continue;
        const QScrollBar* bar = area->horizontalScrollBar();
        std::ostringstream text;
        if (bar->isVisible())
            text << "a horizontal scroll bar shown on " << widgetName(area) << " (range " << bar->maximum()
                 << ", at " << bar->value() << ')';
        else if (bar->maximum() > 0)
            text << widgetName(area) << " is " << bar->maximum()
                 << " px narrower than its content and has no scroll bar to show the rest";
        else if (bar->value() != 0)
            text << widgetName(area) << " is left scrolled " << bar->value() << " px sideways";
        if (!text.str().empty())
            found.push_back(text.str());
    }
    return found;
}

// Visible widgets that leave the widget holding them sideways (the page inside a scroll area may be
// wider than the area: its scroll bar tells).
inline std::vector<std::string> widgetsOutOfTheirHolders(const QWidget& window)
{
    std::vector<std::string> found;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisible())
            continue;
        const QWidget* holder = widget->parentWidget();
        if (!holder || screen_faults_detail::isScrollAreaViewport(holder))
            continue;
        const QRect rect = widget->geometry();
        if (rect.left() < 0 || rect.right() >= holder->width()) {
            std::ostringstream text;
            text << widgetName(widget) << " spans x " << rect.left() << "…" << rect.right() << " in "
                 << widgetName(holder) << " of width " << holder->width();
            found.push_back(text.str());
        }
    }
    return found;
}

// One-line labels, buttons and chips whose text is cut: a label narrower than its text (whether it
// ends in "…" or not, since a cut "…" doesn't show either), a label ending in "…" without its whole
// text as tooltip, a button narrower than it asks for, and a chip cut without "…".
inline std::vector<std::string> silentlyCutTexts(const QWidget& window)
{
    using namespace screen_faults_detail;
    std::vector<std::string> found;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // A tooltip is a window of its own, checked as it shows.
        if (!label->isVisible() || label->isWindow() || label->wordWrap() || label->text().isEmpty())
            continue;
        const int needs = textWidth(*label);
        const int room = textRoom(*label);
        const QString plain = plainText(*label);
        if (needs > room) {
            std::ostringstream text;
            text << widgetName(label) << ": " << quoted(plain) << " is cut at " << room << " of " << needs << " px"
                 << (plain.endsWith(ellipsis()) ? " (its own … is cut off)" : " with no …");
            found.push_back(text.str());
        } else if (plain.endsWith(ellipsis()) && plain.size() > 1 && !holdsWholeText(label->toolTip(), plain)) {
            found.push_back(widgetName(label) + ": " + quoted(plain) +
                            " ends in … without its whole text as tooltip");
        }
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        const int wanted = button->minimumSizeHint().width();
        if (button->width() < wanted) {
            std::ostringstream text;
            text << widgetName(button) << ": " << quoted(button->text()) << " is cut at " << button->width() << " of "
                 << wanted << " px";
            found.push_back(text.str());
        }
    }
    for (const Chip* chip : window.findChildren<Chip*>()) {
        if (!chip->isVisible() || chip->text().isEmpty())
            continue;
        if (chip->width() < chip->sizeHint().width() && !chip->shownText().endsWith(ellipsis())) {
            std::ostringstream text;
            text << "the chip " << quoted(chip->text()) << " is cut at " << chip->width() << " of "
                 << chip->sizeHint().width() << " px without …, showing " << quoted(chip->shownText());
            found.push_back(text.str());
        }
    }
    return found;
}

// Chips left out without a sign. Each line of chips (the chips of one holder at one height) shows
// the chips that fit whole, the first of them cut to "…" when it is too wide alone, and counts the
// rest by a last chip "+N": so a chip that is hidden must be counted, and a chip cut short that
// isn't its line's first squeezes the line instead of counting.
inline std::vector<std::string> uncountedChips(const QWidget& window)
{
    using namespace screen_faults_detail;
    std::vector<std::string> found;
    std::map<const QWidget*, std::vector<const Chip*>> byHolder;
    for (const Chip* chip : window.findChildren<Chip*>())
        if (chip->parentWidget() && chip->parentWidget()->isVisible())
            byHolder[chip->parentWidget()].push_back(chip);
    for (const auto& [holder, chips] : byHolder) {
        int hidden = 0;
        int counted = 0;
        std::map<int, std::vector<const Chip*>> lines;
        for (const Chip* chip : chips) {
            const int count = countedBy(chip->text());
            if (chip->isHidden()) {
                // A count chip is hidden, with no text or its last count, while nothing is left out.
                if (count == 0 && !chip->text().isEmpty())
                    ++hidden;
                continue;
            }
            counted += count;
            if (count == 0)
                lines[chip->geometry().center().y()].push_back(chip);
        }
        if (hidden != counted) {
            std::ostringstream text;
            text << widgetName(holder) << ": " << hidden << " chips hidden but " << counted << " counted";
            found.push_back(text.str());
        }
        for (auto& [y, line] : lines) {
            std::ranges::sort(line, {}, [](const Chip* chip) { return chip->x(); });
            QStringList squeezed;
            for (size_t i = 1; i < line.size(); ++i)
                if (line[i]->isElided())
                    squeezed << QStringLiteral("\"%1\" as \"%2\"").arg(line[i]->text(), line[i]->shownText());
            if (!squeezed.isEmpty())
                found.push_back(widgetName(holder) + ": " + std::to_string(squeezed.size()) +
                                " chips squeezed instead of counted by a \"+N\" chip: " +
                                squeezed.join(QStringLiteral(", ")).toStdString());
        }
    }
    return found;
}

// The rows of item views that paint past the view's visible width: a text, chip or symbol that
// the view's edge cuts, without "…". Each row is painted by its delegate where the view lays it
// out, into a picture wider than the view on either side.
inline std::vector<std::string> rowsPastTheirView(const QWidget& window)
{
    using namespace screen_faults_detail;
    std::vector<std::string> found;
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) {
        if (!view->isVisible() || !view->model())
            continue;
        const QWidget* viewport = view->viewport();
        const int width = viewport->width();
        const QAbstractItemModel& model = *view->model();
        int reported = 0;
        for (int row = 0; row < model.rowCount(view->rootIndex()) && reported < 10; ++row) {
            const QModelIndex index = model.index(row, 0, view->rootIndex());
            const QRect rect = paintedRect(*view, index);
            if (rect.isEmpty() || rect.bottom() < 0 || rect.top() >= viewport->height())
                continue;
            const QString shown = index.data(Qt::DisplayRole).toString();
            std::ostringstream text;
            text << widgetName(view) << ", row " << row;
            if (!shown.isEmpty())
                text << " " << quoted(shown.section(QLatin1Char('\n'), 0, 0));
            QStyleOptionViewItem option;
            (view->*(&ViewOptions::initViewItemOption))(&option);
            constexpr int margin = 400;
            option.rect = QRect(rect.left() + margin, 0, rect.width(), rect.height());
            QImage image(width + 2 * margin, rect.height(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            {
                QPainter painter(&image);
                view->itemDelegateForIndex(index)->paint(&painter, option, index);
            }
            const auto [leftFirst, leftLast] = inkedColumns(image, 0, margin);
            const auto [rightFirst, rightLast] = inkedColumns(image, margin + width, image.width());
            if (leftFirst >= 0 || rightFirst >= 0) {
                text << " paints past the view's edges:";
                if (leftFirst >= 0)
                    text << " x " << leftFirst - margin << "…" << leftLast - margin;
                if (rightFirst >= 0)
                    text << " x " << rightFirst - margin << "…" << rightLast - margin;
                text << " in a view " << width << " px wide";
                found.push_back(text.str());
                ++reported;
            }
        }
    }
    return found;
}

// Labels that Qt reads as rich text while they show a record's markup (one of `markup`, such as
// "<b>"): their format lets Qt guess, and the guess takes the user's text for markup. A record's
// text is the user's, shown as typed; an escaped text holds no markup. (Tooltips are checked as
// they show, by toolTipFaults.)
inline std::vector<std::string> recordMarkupReadAsRich(const QWidget& window, const QStringList& markup)
{
    using namespace screen_faults_detail;
    std::vector<std::string> found;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->inherits("QTipLabel") || !isRichText(*label))
            continue;
        if (std::ranges::any_of(markup, [&](const QString& piece) { return label->text().contains(piece); }))
            found.push_back(widgetName(label) + " reads a record's markup as rich text: " +
                            quoted(label->text().left(120)));
    }
    return found;
}

namespace screen_faults_detail {

inline QRect screenRoom(const QWidget& widget)
{
    const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
    return screen->availableGeometry();
}

// The tooltip on show: Qt's own label, a window of its own.
inline QLabel* shownToolTip()
{
    if (!QToolTip::isVisible())
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    return nullptr;
}

// The faults of a menu: wider than the screen's room, or an entry cut mid-letter by it. Its
// submenus are built as they would be on opening.
inline void checkMenu(QMenu& menu, const std::string& where, std::vector<std::string>& found, int depth = 0)
{
    const QRect room = screenRoom(menu);
    const int width = std::max(menu.isVisible() ? menu.width() : 0, menu.sizeHint().width());
    if (width > room.width()) {
        std::ostringstream text;
        text << where << ": the menu is " << width << " px wide on a screen of " << room.width() << " px";
        found.push_back(text.str());
    }
    for (const QAction* action : menu.actions())
        if (holdsMarkPile(action->text()) || holdsMarkPile(action->iconText()) || holdsMarkPile(action->toolTip()))
            found.push_back(markPileFault(where + ": the menu entry " + quoted(action->text().left(40))));
    if (depth > 1)
        return;
    for (QAction* action : menu.actions()) {
        if (QMenu* submenu = action->menu()) {
            emit submenu->aboutToShow();
            checkMenu(*submenu, where + " › " + action->text().left(40).toStdString(), found, depth + 1);
        }
    }
}

} // namespace screen_faults_detail

// What the user meets in popups while `open` runs and right after it: each menu or popup that
// opens (by exec or by popup) is checked by checkMenu and closed. Runs the event loop.
inline void checkPopupsWhile(const std::function<void()>& open, const std::string& where,
                             std::vector<std::string>& found)
{
    using namespace screen_faults_detail;
    std::set<const QWidget*> seen;
    const auto inspect = [&] {
        for (int i = 0; i < 4; ++i) {
            QWidget* popup = QApplication::activePopupWidget();
            if (!popup)
                return;
            if (seen.insert(popup).second) {
                if (auto* menu = qobject_cast<QMenu*>(popup))
                    checkMenu(*menu, where, found);
                else if (popup->width() > screenRoom(*popup).width())
                    found.push_back(where + ": the popup " + widgetName(popup) + " is " +
                                    std::to_string(popup->width()) + " px wide, wider than the screen");
                // A combo box's list of entries.
                for (QAbstractItemView* view : popup->findChildren<QAbstractItemView*>())
                    if (view->model())
                        for (std::string& fault : pilesInRows(*view))
                            found.push_back(where + ": " + fault);
            }
            popup->close();
        }
    };
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, inspect);
    timer.start();
    open();
    QCoreApplication::processEvents();
    inspect();
    timer.stop();
}

// Opens every menu of the window's visible buttons and the popup of each combo box (which may be a
// menu made as it opens), and checks each (checkPopupsWhile).
inline std::vector<std::string> menuFaults(QWidget& window)
{
    std::vector<std::string> found;
    std::vector<QPointer<QComboBox>> boxes;
    for (QComboBox* box : window.findChildren<QComboBox*>())
        boxes.emplace_back(box);
    for (const QPointer<QComboBox>& box : boxes)
        if (box && box->isVisible() && box->isEnabled())
            checkPopupsWhile([box] { box->showPopup(); },
                             widgetName(box) + " " + quoted(box->currentText().left(40)), found);
    std::vector<QPointer<QAbstractButton>> buttons;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>())
        buttons.emplace_back(button);
    for (const QPointer<QAbstractButton>& button : buttons) {
        if (!button || !button->isVisible() || !button->isEnabled())
            continue;
        if (auto* push = qobject_cast<QPushButton*>(button.data()); push && push->menu())
            checkPopupsWhile([push] { push->showMenu(); }, widgetName(push) + " " + quoted(push->text().left(40)), found);
        else if (auto* tool = qobject_cast<QToolButton*>(button.data()); tool && tool->menu())
            checkPopupsWhile([tool] { tool->showMenu(); }, widgetName(tool) + " " + quoted(tool->text().left(40)), found);
    }
    return found;
}

// Opens the context menu of each item view's first rows and of the window's other widgets that
// offer one, and checks each menu (checkPopupsWhile).
inline std::vector<std::string> contextMenuFaults(QWidget& window)
{
    std::vector<std::string> found;
    std::vector<QPointer<QWidget>> targets;
    for (QWidget* widget : window.findChildren<QWidget*>())
        if (widget->contextMenuPolicy() == Qt::CustomContextMenu || widget->contextMenuPolicy() == Qt::ActionsContextMenu ||
            qobject_cast<QAbstractItemView*>(widget))
            targets.emplace_back(widget);
    for (const QPointer<QWidget>& target : targets) {
        if (!target || !target->isVisible())
            continue;
        std::vector<QPoint> points;
        QWidget* receiver = target;
        if (auto* view = qobject_cast<QAbstractItemView*>(target.data())) {
            receiver = view->viewport();
            if (!view->model())
                continue;
            for (int row = 0; row < std::min(view->model()->rowCount(view->rootIndex()), 3); ++row) {
                const QRect rect = view->visualRect(view->model()->index(row, 0, view->rootIndex()));
                if (!rect.isEmpty() && rect.intersects(view->viewport()->rect()))
                    points.push_back(rect.intersected(view->viewport()->rect()).center());
            }
        } else {
            points.push_back(target->rect().center());
        }
        for (const QPoint point : points) {
            checkPopupsWhile(
                [receiver, point] {
                    QContextMenuEvent event(QContextMenuEvent::Mouse, point, receiver->mapToGlobal(point));
                    QCoreApplication::sendEvent(receiver, &event);
                },
                widgetName(target) + " context menu", found);
        }
    }
    return found;
}

namespace screen_faults_detail {

// The tooltip that a help event at `point` of `receiver` shows, or null; the tooltip stays shown.
// Qt hides a tooltip a moment after it is asked to; this hides it at once, so that the last one
// does not pass for the next.
inline void hideToolTip()
{
    QToolTip::hideText();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel"))
            widget->hide();
}

inline QLabel* toolTipAt(QWidget& receiver, QPoint point)
{
    hideToolTip();
    QHelpEvent event(QEvent::ToolTip, point, receiver.mapToGlobal(point));
    QCoreApplication::sendEvent(&receiver, &event);
    return shownToolTip();
}

inline void checkToolTip(const QLabel& tip, const std::string& where, const QStringList& markup,
                         std::vector<std::string>& found)
{
    const QRect room = screenRoom(tip);
    const QSize size = tip.isVisible() ? tip.size() : tip.sizeHint();
    if (size.width() > room.width() || size.height() > room.height()) {
        std::ostringstream text;
        text << where << ": the tooltip is " << size.width() << " x " << size.height() << " px on a screen of "
             << room.width() << " x " << room.height();
        found.push_back(text.str());
    }
    if (tip.textFormat() != Qt::PlainText && Qt::mightBeRichText(tip.text()) &&
        std::ranges::any_of(markup, [&](const QString& piece) { return tip.text().contains(piece); }))
        found.push_back(where + ": the tooltip reads a record's markup as rich text: " + quoted(tip.text().left(120)));
    if (holdsMarkPile(tip.text()))
        found.push_back(markPileFault(where + ": the tooltip"));
}

} // namespace screen_faults_detail

// Shows, through real help events, the tooltip of every visible widget that has one and of each
// item view's visible rows, and checks each tooltip shown: not larger than the screen, and no
// record's markup (one of `markup`) read as rich text. A row whose one-line text is wider than the
// row must show a tooltip: "a cut row without a tooltip".
inline std::vector<std::string> toolTipFaults(QWidget& window, const QStringList& markup)
{
    using namespace screen_faults_detail;
    std::vector<std::string> found;
    std::vector<QPointer<QWidget>> widgets;
    for (QWidget* widget : window.findChildren<QWidget*>())
        widgets.emplace_back(widget);
    for (const QPointer<QWidget>& widget : widgets) {
        if (!widget || !widget->isVisible())
            continue;
        if (!widget->toolTip().isEmpty()) {
            if (QLabel* tip = toolTipAt(*widget, widget->rect().center()))
                checkToolTip(*tip, widgetName(widget), markup, found);
        }
        auto* view = qobject_cast<QAbstractItemView*>(widget.data());
        if (!view || !view->model())
            continue;
        const QAbstractItemModel& model = *view->model();
        int shown = 0;
        for (int row = 0; row < model.rowCount(view->rootIndex()) && shown < 12; ++row) {
            const QModelIndex index = model.index(row, 0, view->rootIndex());
            const QRect rect = view->visualRect(index).intersected(view->viewport()->rect());
            if (rect.isEmpty())
                continue;
            ++shown;
            const std::string where = widgetName(view) + ", row " + std::to_string(row);
            QLabel* tip = toolTipAt(*view->viewport(), rect.center());
            if (tip) {
                checkToolTip(*tip, where, markup, found);
                continue;
            }
            const QString line = index.data(Qt::DisplayRole).toString().section(QLatin1Char('\n'), 0, 0);
            const QFont font = index.data(Qt::FontRole).isValid() ? index.data(Qt::FontRole).value<QFont>() : view->font();
            // The row's room: its own width, or what the view's edge leaves of it.
            const QRect whole = view->visualRect(index);
            const int room = std::min(whole.width(), view->viewport()->width() - whole.left());
            if (!line.isEmpty() && QFontMetrics(font).horizontalAdvance(line) > room)
                found.push_back(where + " " + quoted(line.left(60)) + " is cut and shows no tooltip");
        }
    }
    hideToolTip();
    return found;
}

// Texts shown with a pile of more combining marks on one character than the program draws
// (kDrawnMarkRun): window titles, visible labels, buttons, tabs and chips, the rows of item views
// as their delegates draw them, combo boxes that aren't edited as they paint their entry,
// read-only text fields, and widgets' tooltips. (Menus, combo boxes' lists and the tooltips that
// show are checked as they open, by menuFaults and toolTipFaults.) A field that edits a record's
// text holds it whole and is left out.
inline std::vector<std::string> markPilesShown(const QWidget& window)
{
    using namespace screen_faults_detail;
    std::vector<std::string> found;
    const auto check = [&](const QString& text, const std::function<std::string()>& where) {
        if (holdsMarkPile(text))
            found.push_back(markPileFault(where()));
    };
    QList<const QWidget*> widgets = {&window};
    for (const QWidget* widget : window.findChildren<QWidget*>())
        widgets.push_back(widget);
    for (const QWidget* widget : widgets) {
        if (widget->isWindow())
            check(widget->windowTitle(), [&] { return "the title of " + widgetName(widget); });
        if (!widget->isVisible())
            continue;
        check(widget->toolTip(), [&] { return "the tooltip of " + widgetName(widget); });
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            check(label->text(), [&] { return widgetName(label) + " " + quoted(label->text().left(40)); });
        else if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
            check(button->text(), [&] { return widgetName(button) + " " + quoted(button->text().left(40)); });
        else if (const auto* chip = qobject_cast<const Chip*>(widget))
            check(chip->shownText(), [&] { return "the chip " + quoted(chip->text().left(40)); });
        else if (const auto* line = qobject_cast<const QLineEdit*>(widget); line && line->isReadOnly())
            check(line->text(), [&] { return "the read-only " + widgetName(line); });
        else if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget); plain && plain->isReadOnly())
            check(plain->toPlainText(), [&] { return "the read-only " + widgetName(plain); });
        else if (const auto* rich = qobject_cast<const QTextEdit*>(widget); rich && rich->isReadOnly())
            check(rich->toPlainText(), [&] { return "the read-only " + widgetName(rich); });
        else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int tab = 0; tab < tabs->count(); ++tab)
                check(tabs->tabText(tab), [&] { return widgetName(tabs) + ", tab " + std::to_string(tab); });
        } else if (auto* box = qobject_cast<QComboBox*>(const_cast<QWidget*>(widget)); box && !box->isEditable()) {
            // The box as it paints its entry; its popup is checked as it opens (menuFaults).
            DrawnTexts picture;
            box->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
            for (const QString& drawn : picture.texts)
                check(drawn, [&] { return widgetName(box) + " " + quoted(box->currentText().left(40)); });
        }
        auto* view = qobject_cast<QAbstractItemView*>(const_cast<QWidget*>(widget));
        if (!view || !view->model())
            continue;
        for (std::string& fault : pilesInRows(*view))
            found.push_back(std::move(fault));
    }
    return found;
}

// Every fault above.
inline std::vector<std::string> screenFaults(const QWidget& window)
{
    std::vector<std::string> found;
    for (auto check :
         {sidewaysScrolling, widgetsOutOfTheirHolders, silentlyCutTexts, uncountedChips, rowsPastTheirView,
          markPilesShown})
        for (std::string& fault : check(window))
            found.push_back(std::move(fault));
    return found;
}

} // namespace kelvara::test
