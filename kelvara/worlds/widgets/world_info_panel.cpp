#include "worlds/widgets/world_info_panel.h"

#include "widgets/parameter_view.h"
#include "widgets/parameters_view.h"
#include "widgets/symbol_icon.h"

#include "worlds/world_info_row.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace kelvara {

namespace {

// Puts the named symbol into the value label that holds the placeholder, at the text's size.
void showInlineSymbol(QWidget* row, const QString& symbol)
{
    for (QLabel* label : row->findChildren<QLabel*>()) {
        const QString text = label->text();
        const qsizetype at = text.indexOf(WorldInfoRow::kSymbolPlaceholder);
        if (at < 0)
            continue;
        const int size = QFontMetrics(label->font()).ascent();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        const qreal ratio = label->devicePixelRatioF();
        QPixmap pixmap = symbolIcon(symbol, label->palette().color(QPalette::WindowText))
                             .pixmap(QSize(size, size), ratio);
        pixmap.save(&buffer, "PNG");
        const QString image = QStringLiteral("<img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%2\">")
                                  .arg(QString::fromLatin1(png.toBase64()))
                                  .arg(size);
        label->setTextFormat(Qt::RichText);
        label->setText(text.left(at).toHtmlEscaped() + image + text.mid(at + 1).toHtmlEscaped());
        label->setToolTip(text.left(at) + text.mid(at + 1));
        return;
    }
}

} // namespace

WorldInfoPanel::WorldInfoPanel(const WorldData& world, qint64 belts, qint64 gasGiants, int viewWidth,
                               QWidget* parent)
    : QWidget(parent), m_name(new QLabel(world.displayName())), m_race(new QLabel(worldInfoRaceText(world)))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);

    // The header: name and race side by side, centred over the sheet.
    QFont bold = m_name->font();
    bold.setBold(true);
    m_name->setFont(bold);
    m_name->setTextFormat(Qt::PlainText);
    m_race->setTextFormat(Qt::PlainText);
    QPalette secondary = m_race->palette();
    secondary.setColor(QPalette::WindowText, secondary.color(QPalette::PlaceholderText));
    m_race->setPalette(secondary);
    auto* header = new QWidget;
    header->setFixedWidth(viewWidth + 10);
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(0, 0, 0, 4);
    headerLayout->addStretch(1);
    headerLayout->addWidget(m_name);
    headerLayout->addWidget(m_race);
    headerLayout->addStretch(1);
    layout->addWidget(header);

    Q_UNUSED(belts); Q_UNUSED(gasGiants);

    for (const WorldInfoRow& row : worldInfoRows(world)) {
        QWidget* view = row.pairs ? static_cast<QWidget*>(new ParametersView(row.titles, row.values, viewWidth))
                                  : new ParameterView(row.titles.value(0), row.values.value(0), viewWidth);
        if (!row.symbol.isEmpty())
            showInlineSymbol(view, row.symbol);
        m_rows.append(view);
        layout->addWidget(view);
    }
}

} // namespace kelvara
