#include "widgets/elided_text.h"

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace kelvara {

namespace {

const QChar kEllipsis(0x2026);
const QChar kLeftToRightIsolate(0x2066);
const QChar kRightToLeftIsolate(0x2067);
const QChar kFirstStrongIsolate(0x2068);
const QChar kPopDirectionalIsolate(0x2069);

// The most a tooltip shows of a text, in UTF-16 units and in lines.
constexpr qsizetype kToolTipLength = 1000;
constexpr int kToolTipLines = 20;
// The longest run of a tooltip's text without a place to break the line.
constexpr qsizetype kUnbrokenRun = 40;

// A position where the text may be cut without splitting a character or its marks.
qsizetype boundaryAtOrBefore(const QString& text, qsizetype at)
{
    at = std::clamp<qsizetype>(at, 0, text.size());
    while (at > 0 && at < text.size() && (text[at].isLowSurrogate() || text[at].category() == QChar::Mark_NonSpacing))
        --at;
    return at;
}

// The text with its isolates balanced: a closing one with nothing to close is left out, and each
// one left open is closed at the end. Wrapped in an isolate of its own, such a text ends every
// embedding and override it opens where the isolate ends.
QString balancedIsolates(const QString& text)
{
    QString balanced;
    balanced.reserve(text.size() + 2);
    int open = 0;
    for (const QChar c : text) {
        const QChar::Direction direction = c.direction();
        if (direction == QChar::DirLRI || direction == QChar::DirRLI || direction == QChar::DirFSI) {
            ++open;
        } else if (direction == QChar::DirPDI) {
            if (open == 0)
                continue;
            --open;
        }
        balanced += c;
    }
    balanced += QString(open, kPopDirectionalIsolate);
    return balanced;
}

} // namespace

ElidedText elidedText(const QString& text, const QFontMetrics& metrics, int width)
{
    width = std::max(0, width);
    // No more of a long text is shaped than could fill the width: beyond that the text is cut in
    // any case, and the part kept ends in "…" whatever follows it.
    const qsizetype enough = 2 * qsizetype(width) + 256;
    QString cut;
    if (text.size() > enough) {
        const qsizetype end = text[enough].isLowSurrogate() ? enough - 1 : enough;
        QString head = withMarkRunsCut(text.left(end));
        if (head.size() == end)
            head = text.left(boundaryAtOrBefore(text, enough));
        cut = metrics.elidedText(head + kEllipsis, Qt::ElideRight, width);
    } else {
        cut = metrics.elidedText(withMarkRunsCut(text), Qt::ElideRight, width);
        if (cut == text)
            return {text, QString(), false};
    }

    ElidedText result;
    result.elided = true;
    result.toolTip = plainToolTip(text);
    // QFontMetrics keeps the formatting characters that follow the cut after its "…".
    const qsizetype mark = cut.lastIndexOf(kEllipsis);
    if (mark < 0 || !hasBidiContent(cut)) {
        result.shown = cut;
        return result;
    }
    // The "…" goes inside an isolate of the whole text's direction, after the cut text in an
    // isolate of its own.
    const QChar outer = text.isRightToLeft() ? kRightToLeftIsolate : kLeftToRightIsolate;
    result.shown = QString(outer) + kFirstStrongIsolate + balancedIsolates(cut.left(mark)) + kPopDirectionalIsolate
                   + kEllipsis + kPopDirectionalIsolate;
    return result;
}

bool hasBidiContent(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        switch (QChar::direction(c)) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirPDF:
        case QChar::DirLRI:
        case QChar::DirRLI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return true;
        default:
            break;
        }
    }
    return false;
}

void drawElidedLine(QPainter& painter, const ElidedLine& line)
{
    painter.setFont(line.font);
    painter.drawText(line.rect, Qt::AlignLeft | Qt::AlignVCenter,
                     elidedText(line.text, QFontMetrics(line.font), line.rect.width()).shown);
}

void showCutLineToolTip(const QHelpEvent& event, QWidget* widget, const QList<ElidedLine>& lines)
{
    for (const ElidedLine& line : lines) {
        if (line.rect.contains(event.pos())
            && showCutTextToolTip(event, widget, line.rect, line.text, QFontMetrics(line.font)))
            return;
    }
    QToolTip::hideText();
}

bool showCutTextToolTip(const QHelpEvent& event, QWidget* widget, const QRect& line, const QString& text,
                        const QFontMetrics& metrics)
{
    const ElidedText fitted = elidedText(text, metrics, line.width());
    if (!fitted.elided)
        return false;
    QToolTip::showText(event.globalPos(), fitted.toolTip, widget, line);
    return true;
}

QString plainToolTip(const QString& typed)
{
    // Marks drawn as everywhere else: a tooltip shows a pile of them by its first kDrawnMarkRun.
    const QString text = withMarkRunsCut(typed);
    qsizetype length = std::min(text.size(), kToolTipLength);
    int lines = 1;
    for (qsizetype i = 0; i < length; ++i) {
        if (text[i] == QLatin1Char('\n') && ++lines > kToolTipLines) {
            length = i;
            break;
        }
    }
    length = boundaryAtOrBefore(text, length);
    const bool bounded = length < text.size();

    qsizetype run = 0;
    qsizetype longestRun = 0;
    for (qsizetype i = 0; i < length; ++i) {
        run = text[i].isSpace() ? 0 : run + 1;
        longestRun = std::max(longestRun, run);
    }
    if (!bounded && longestRun <= kUnbrokenRun && !Qt::mightBeRichText(text))
        return text;

    // Escaped, so that nothing in the text is read as markup, with a place to break after every
    // run of letters too long for a line.
    QString shown = text.left(length);
    if (bounded)
        shown += kEllipsis;
    QString escaped;
    escaped.reserve(shown.size() + shown.size() / 4 + 64);
    escaped += QStringLiteral("<p style=\"white-space:pre-wrap\">");
    run = 0;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QChar c = shown[i];
        run = c.isSpace() ? 0 : run + 1;
        switch (c.unicode()) {
        case '<': escaped += QStringLiteral("&lt;"); break;
        case '>': escaped += QStringLiteral("&gt;"); break;
        case '&': escaped += QStringLiteral("&amp;"); break;
        case '"': escaped += QStringLiteral("&quot;"); break;
        default: escaped += c; break;
        }
        if (run >= kUnbrokenRun && boundaryAtOrBefore(shown, i + 1) == i + 1 && i + 1 < shown.size()) {
            escaped += QChar(0x200B);
            run = 0;
        }
    }
    escaped += QStringLiteral("</p>");
    return escaped;
}

QString shownNotes(const QString& notes)
{
    if (notes.size() <= kShownNotesLength)
        return withMarkRunsCut(notes);
    qsizetype cut = kShownNotesLength;
    if (notes.at(cut - 1).isHighSurrogate())
        --cut;
    return withMarkRunsCut(notes.left(cut)) + kEllipsis;
}

int boundedAdvance(const QFontMetrics& metrics, const QString& text)
{
    // A whole 100,000-character text takes many frames to shape. Its beginning is measured a piece
    // of 4,000 characters at a time, up to four pieces: in a caption's small font 4,000 letters can
    // fall short of the widest screen, where two pieces fill it; only a text narrower than that
    // (characters that draw nothing) is measured whole. Piles of marks are measured as drawn.
    constexpr qsizetype kMeasuredWhole = 4000;
    constexpr int kMeasuredPieces = 4;
    constexpr int kWiderThanAnyScreen = 1 << 14;
    int beginning = 0;
    qsizetype from = 0;
    for (int piece = 0; piece < kMeasuredPieces && text.size() - from > kMeasuredWhole; ++piece) {
        qsizetype cut = from + kMeasuredWhole;
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        beginning += metrics.horizontalAdvance(withMarkRunsCut(text.mid(from, cut - from)));
        if (beginning >= kWiderThanAnyScreen)
            return beginning;
        from = cut;
    }
    return metrics.horizontalAdvance(withMarkRunsCut(text));
}

} // namespace kelvara
